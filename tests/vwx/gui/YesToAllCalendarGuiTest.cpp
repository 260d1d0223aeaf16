// The yes-to-all and calendar dialogs on the test display, and both without
// their resources.

#include "KitFixture.h"
#include "ResourceArchive.h"
#include "VWXCalendarDlg.h"
#include "VWXMainFrame.h"
#include "VWXYesToAllDlg.h"

#include <wx/calctrl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CCalendarDlg;
using VWX::CYesToAllDlg;

class YesToAllCalendarTest : public TEST::CKitFixture
{
};

// The null name marks the row that closes the dialog instead of pressing a button. Each row gets a
// new dialog, so no answer carries over from the row before.
TEST_F(YesToAllCalendarTest, EachButtonGivesItsAnswerAndACloseCancels)
{
  const struct
  {
    const char* pszButton;
    int nExpected;
  } aCases[] = {{"btnYes", 0}, {"btnYesToAll", 1}, {"btnNo", 2}, {"btnNoToAll", 3}, {nullptr, wxID_CANCEL}};
  for (const auto& tCase : aCases)
  {
    CYesToAllDlg tDialog(nullptr, L"Replace File", L"The file 'a.txt' already exists. Replace it?");
    EXPECT_EQ(tDialog.GetTitle(), "Replace File");
    // The script has to be in place before ShowModal, which does not return until the dialog has
    // been answered.
    if (tCase.pszButton != nullptr)
      m_pDriver->Script({CModalDriver::Screenshot("yes-to-all"), CModalDriver::Press(tCase.pszButton)});
    else
      m_pDriver->Script({CModalDriver::Close()});
    // The row is named in the failure text; "close" replaces the null pointer, which must not be
    // streamed as a string.
    EXPECT_EQ(tDialog.ShowModal(), tCase.nExpected) << (tCase.pszButton ? tCase.pszButton : "close");
  }
}

TEST_F(YesToAllCalendarTest, LongerQuestionSetBeforeShowingWidensTheDialog)
{
  CYesToAllDlg tDialog(nullptr, L"Replace File", L"Replace 'a'?");
  // The width for the short question is taken before the label changes, as the baseline for the
  // comparison at the end.
  const int nNarrow = tDialog.GetSize().x;
  wxStaticText* pMessage = wxDynamicCast(tDialog.FindWindow(XRCID("txtMsg")), wxStaticText);
  ASSERT_NE(pMessage, nullptr);
  EXPECT_EQ(pMessage->GetLabelText(), "Replace 'a'?");
  pMessage->SetLabelText("The file '/home/user/workspaces/main/src/very/deep/folder/file.cpp' already exists but "
                         "is deleted. Would you like to reinstate it?");
  // The width is read by the first scripted step, while the dialog is up, so it includes any
  // layout done on showing.
  int nShown = 0;
  m_pDriver->Script({[&](wxDialog& tShown) { nShown = tShown.GetSize().x; }, CModalDriver::Screenshot("yes-to-all-long"),
                     CModalDriver::Press("btnNo")});
  EXPECT_EQ(tDialog.ShowModal(), 2);
  EXPECT_GT(nShown, nNarrow);
}

TEST_F(YesToAllCalendarTest, CalendarShowsItsDateAndAnswersOKOrCancel)
{
  const wxDateTime tLeapDay(29, wxDateTime::Feb, 2024);
  const struct
  {
    const char* pszButton;
    int nExpected;
  } aCases[] = {{"btnOK", wxID_OK}, {"btnCancel", wxID_CANCEL}};
  for (const auto& tCase : aCases)
  {
    CCalendarDlg tDialog(nullptr, tLeapDay);
    ASSERT_NE(tDialog.GetCalendar(), nullptr);
    // Filled inside the modal loop, so it holds the date the user would see and not just the
    // constructor's argument.
    wxDateTime tShown;
    m_pDriver->Script({[&](wxDialog&) { tShown = tDialog.GetCalendar()->GetDate(); },
                       CModalDriver::Screenshot("calendar"), CModalDriver::Press(tCase.pszButton)});
    EXPECT_EQ(tDialog.ShowModal(), tCase.nExpected);
    EXPECT_TRUE(tShown.IsSameDate(tLeapDay)) << tShown.FormatISODate().utf8_string();
  }
}

TEST_F(YesToAllCalendarTest, WithoutTheirResourcesNeitherDialogIsShown)
{
  // Must be ready before the dialogs are constructed, and stays in scope until the last check.
  TEST::CArchiveWithout tArchive(HomePath(), {"YesToAllDlg.xrc", "Calendar.xrc"});
  ASSERT_TRUE(tArchive.IsReady());
  CYesToAllDlg tYes(nullptr, L"Replace File", L"Replace?");
  EXPECT_EQ(tYes.ShowModal(), wxID_CANCEL);
  CCalendarDlg tCalendar(nullptr, wxDateTime::Today());
  EXPECT_EQ(tCalendar.GetCalendar(), nullptr);
  EXPECT_EQ(tCalendar.ShowModal(), wxID_CANCEL);
  // A refused ShowModal must not leave the frame counting an open modal dialog.
  EXPECT_EQ(VWX::GetMainFrameBase()->HaveModalDialogs(), 0);
  // No script was set, so a dialog that did open would show up here as entered.
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
  EXPECT_FALSE(m_pLog->GetErrors().empty());
}

TEST_F(YesToAllCalendarTest, DefaultYesToAllDialogHasNoWindow)
{
  // Built without parent, title or message; ShowModal must still return, with the same answer as a
  // cancel.
  CYesToAllDlg tDialog;
  EXPECT_EQ(tDialog.ShowModal(), wxID_CANCEL);
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
}

} // namespace
} // namespace KOLVEX
