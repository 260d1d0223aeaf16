// Message boxes on the test display: the remembered answer and its check
// box, the answers replayed and the damaged ones not trusted, confirmation
// boxes, the focus, the stock dialog and its move to the client's dialog,
// check-box values in the settings file, and a theme without the resource.

#include "KitFixture.h"
#include "ResourceArchive.h"
#include "VWXDlgConfig.h"
#include "VWXMainFrame.h"
#include "VWXMsgBox.h"
#include "VWXMsgBoxDialog.h"

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <utility>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CMessageBox;
using VWX::CMessageBoxBase;

// The tests share one pattern: a script of actions is handed to m_pDriver, ShowModal() then blocks
// while the actions run against the open box, and the last action closes it. What the actions see
// is copied into locals and judged after ShowModal() has returned.
class MsgBoxTest : public TEST::CKitFixture
{
};

// Finds a control by its name in the dialog resource, which XRC maps to a numeric id. The result
// is null when the dialog has no such control, and most callers use it unchecked.
wxWindow* Child(wxDialog& tDialog, const char* pszName)
{
  return tDialog.FindWindow(wxXmlResource::GetXRCID(pszName));
}

// Check boxes are looked up by the number the code gave them, not by a resource name. The cast
// gives null both for a missing window and for one that is no check box.
wxCheckBox* Box(wxDialog& tDialog, int nId)
{
  return wxDynamicCast(tDialog.FindWindow(nId), wxCheckBox);
}

TEST_F(MsgBoxTest, TickedAnswerIsRememberedAndReplayedWithoutAWindow)
{
  // These locals are captured by reference, so they must be declared before the script and live
  // until ShowModal() has returned.
  wxSize tSize;
  bool bBoxUnticked = false;
  wxString strBoxLabel;
  wxWindow* pFocus = nullptr;
  wxWindow* pNo = nullptr;
  CMessageBox tBox(nullptr, L"Kit", L"Replace the file?", wxYES_NO | wxICON_QUESTION, L"MsgKitTest");
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       tSize = tDialog.GetSize();
                       wxCheckBox* pBox = Box(tDialog, CMessageBoxBase::ID_DONT_SHOW_AGAIN);
                       // A failed ASSERT returns from this lambda, not from the test; it is here
                       // to guard the dereference that follows.
                       ASSERT_NE(pBox, nullptr);
                       bBoxUnticked = !pBox->GetValue();
                       strBoxLabel = pBox->GetLabel();
                       pFocus = wxWindow::FindFocus();
                       pNo = Child(tDialog, "btnNo");
                     },
                     CModalDriver::Screenshot("msgbox-yes-no"),
                     CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
  EXPECT_EQ(tBox.ShowModal(), wxID_YES);
  EXPECT_EQ(tSize.x, 620);
  EXPECT_TRUE(bBoxUnticked);
  EXPECT_EQ(strBoxLabel, "Don't show this dialog again");
  EXPECT_EQ(pFocus, pNo);

  // The answer is stored in the group named Dlgs/ plus the box's name: show=0 suppresses the box
  // and retcode holds the button's id, 5103 being wxID_YES.
  const std::string strText = SettingsText();
  EXPECT_TRUE(TEST::HasLine(strText, "[Dlgs/MsgKitTest]")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "show=0")) << strText;
  EXPECT_TRUE(TEST::HasLine(strText, "retcode=5103")) << strText;

  // The first box has already been entered in the driver's list, so the count is taken here and
  // must be the same after the second one.
  const size_t nShown = m_pDriver->GetEntered().size();
  CMessageBox tAgain(nullptr, L"Kit", L"Replace the file?", wxYES_NO | wxICON_QUESTION, L"MsgKitTest");
  EXPECT_EQ(tAgain.ShowModal(), wxID_YES);
  EXPECT_EQ(m_pDriver->GetEntered().size(), nShown) << "no window";
  // The dialog object is created even for a replayed answer; it is just not shown.
  EXPECT_FALSE(tAgain.GetDialog()->IsShown());
}

TEST_F(MsgBoxTest, RememberedAnswerFollowsTheCurrentStyle)
{
  // A stored answer that the style still offers comes back as it is, and otherwise the positive
  // button of the present style stands in. For example wxID_OK stored for what is now a Yes/No box
  // gives wxID_YES, and wxID_YES for a box with just OK gives wxID_OK.
  const struct
  {
    long nStored;
    unsigned int nStyle;
    int nExpected;
  } aCases[] = {
    {wxID_NO, wxYES_NO, wxID_NO},
    {wxID_NO, wxYES_NO | wxCANCEL, wxID_NO},
    // The box no longer offers No: the positive answer of its style.
    {wxID_NO, wxOK | wxCANCEL, wxID_OK},
    {wxID_YES, wxYES_NO, wxID_YES},
    {wxID_OK, wxYES_NO, wxID_YES},
    {wxID_YES, wxOK, wxID_OK},
  };
  for (const auto& tCase : aCases)
  {
    // The rows share one group, so both values are rewritten for each row, before its box is
    // created.
    VWX::CDlgConfig tConfig(L"MsgKitStored", 0, 0);
    tConfig.Write(L"show", false);
    tConfig.Write(L"retcode", tCase.nStored);
    CMessageBox tBox(nullptr, L"Kit", L"Again?", tCase.nStyle, L"MsgKitStored");
    EXPECT_EQ(tBox.ShowModal(), tCase.nExpected) << tCase.nStored << " style " << tCase.nStyle;
  }
  // No script was set up for these boxes; an empty list shows that all the rows were replayed and
  // none opened a window.
  EXPECT_TRUE(m_pDriver->GetEntered().empty());
}

// A suppressed box is replayed only with an answer it could have given;
// anything else shows it again, with the choice offered afresh.
TEST_F(MsgBoxTest, SuppressedBoxWithoutAValidAnswerIsShown)
{
  // One defect per entry: no answer at all, an id that is no button, 5101 (Cancel, which a Yes/No
  // box does not offer), a valid answer with show=1, and a valid answer without a show line.
  const char* aStored[] = {"show=0\n", "show=0\nretcode=42\n", "show=0\nretcode=5101\n", "show=1\nretcode=5103\n",
                           "retcode=5103\n"};
  for (const char* pszStored : aStored)
  {
    // The text goes to the file directly instead of through CDlgConfig, so a line can be left out
    // or hold a senseless value.
    WriteSettings(std::string("[Dlgs/MsgKitDamaged]\n") + pszStored);
    bool bUnticked = false;
    CMessageBox tBox(nullptr, L"Kit", L"Delete everything?", wxYES_NO | wxICON_EXCLAMATION, L"MsgKitDamaged");
    m_pDriver->Script({[&](wxDialog& tDialog) {
                         wxCheckBox* pBox = Box(tDialog, CMessageBoxBase::ID_DONT_SHOW_AGAIN);
                         ASSERT_NE(pBox, nullptr);
                         // The box has to start unticked even where show=0 was stored; otherwise
                         // the No pressed next would be remembered without the user having asked
                         // for it.
                         bUnticked = !pBox->GetValue();
                       },
                       CModalDriver::Press("btnNo")});
    EXPECT_EQ(tBox.ShowModal(), wxID_NO) << pszStored;
    EXPECT_TRUE(bUnticked) << pszStored;
  }
  // One window for each of the five stored texts, so none of them was replayed.
  EXPECT_EQ(m_pDriver->GetEntered().size(), 5u);
}

TEST_F(MsgBoxTest, CancelIsNeverRemembered)
{
  CMessageBox tBox(nullptr, L"Kit", L"Save first?", wxYES_NO | wxCANCEL, L"MsgKitCancel");
  m_pDriver->Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnCancel")});
  EXPECT_EQ(tBox.ShowModal(), wxID_CANCEL);
  // The tick is still readable after the box has closed. It shows that the missing settings below
  // come from the answer being Cancel, not from a tick that failed to register.
  EXPECT_TRUE(tBox.GetCheckboxValue(CMessageBoxBase::ID_DONT_SHOW_AGAIN)) << "ticked all the same";
  EXPECT_EQ(SettingsText().find("MsgKitCancel"), std::string::npos) << SettingsText();
}

TEST_F(MsgBoxTest, ConfirmationBoxMustBeTickedBeforeYes)
{
  wxColour tMessageColour;
  bool bUnticked = false;
  std::vector<std::pair<bool, bool>> aYesNoEnabled;
  // Records the enabled state as a (Yes, No) pair. It runs three times in the script, so the
  // vector holds the history in order.
  auto pfnRecord = [&](wxDialog& tDialog) {
    aYesNoEnabled.emplace_back(Child(tDialog, "btnYes")->IsEnabled(), Child(tDialog, "btnNo")->IsEnabled());
  };
  // The sixth argument is the label of the confirmation check box; giving one is enough to get the
  // resource dialog even though the name is empty.
  CMessageBoxBase tBox(nullptr, L"Kit", L"This removes the stream for good.", wxYES_NO | wxICON_EXCLAMATION, L"",
                       L"I understand", L"");
  // The buttons follow the tick when the update-UI events are processed, so an UpdateUI step
  // stands between a tick and the look at its effect. The first press of btnYes happens while Yes
  // is disabled and must do nothing: had it closed the box, the second and third records would be
  // missing.
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       tMessageColour = Child(tDialog, "stcMessage")->GetForegroundColour();
                       wxCheckBox* pBox = Box(tDialog, CMessageBoxBase::ID_CONFIRM);
                       ASSERT_NE(pBox, nullptr);
                       bUnticked = !pBox->GetValue();
                     },
                     CModalDriver::UpdateUI(), pfnRecord, CModalDriver::Screenshot("msgbox-confirm"),
                     CModalDriver::Press("btnYes"), CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM),
                     CModalDriver::UpdateUI(), pfnRecord, CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, false),
                     CModalDriver::UpdateUI(), pfnRecord, CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM),
                     CModalDriver::UpdateUI(), CModalDriver::Press("btnYes")});
  EXPECT_EQ(tBox.ShowModal(), wxID_YES);
  EXPECT_EQ(tMessageColour, *wxRED);
  EXPECT_TRUE(bUnticked);
  // Unticked, ticked, unticked again: Yes follows the tick in both directions while No stays
  // enabled throughout.
  const std::vector<std::pair<bool, bool>> aExpected = {{false, true}, {true, true}, {false, true}};
  EXPECT_EQ(aYesNoEnabled, aExpected);
}

TEST_F(MsgBoxTest, ConfirmationNeverHoldsBackNo)
{
  CMessageBoxBase tBox(nullptr, L"Kit", L"Remove?", wxYES_NO, L"", L"I understand", L"");
  // UpdateUI comes first so that No is pressed after the missing tick has had its effect on the
  // buttons.
  m_pDriver->Script({CModalDriver::UpdateUI(), CModalDriver::Press("btnNo")});
  EXPECT_EQ(tBox.ShowModal(), wxID_NO);
}

// Asks the owner's question once and refuses the first positive answer.
class CRefusingBox : public CMessageBox
{
public:
  CRefusingBox(unsigned int nStyle) : CMessageBox(nullptr, L"Kit", L"Sure?", nStyle, L"MsgKitRefuse") {}
  // The counter is raised before the comparison: the first call gives 1 > 1 and refuses, the
  // second 2 > 1 and accepts. It is not reset, so a test that needs a refusal needs a new box.
  bool ValidateOK() override { return ++m_nAsked > 1; }
  // Keeps the reports in the order they arrive, which lets a test notice a missing, extra or
  // misplaced one.
  void CheckboxClicked(const int& nId, bool bChecked) override { m_aClicks.emplace_back(nId, bChecked); }

  int m_nAsked = 0;
  std::vector<std::pair<int, bool>> m_aClicks;
};

TEST_F(MsgBoxTest, RefusedValidationKeepsTheBoxOpen)
{
  const struct
  {
    unsigned int nStyle;
    const char* pszButton;
    int nExpected;
  } aCases[] = {{wxYES_NO, "btnYes", wxID_YES}, {wxOK | wxCANCEL, "btnOK", wxID_OK}};
  for (const auto& tCase : aCases)
  {
    // A new box for each row starts the question count at zero. The rows can share a stored name
    // because the check box is not ticked and so nothing is replayed.
    CRefusingBox tBox(tCase.nStyle);
    bool bOpenAfterRefusal = false;
    // The same button is pressed twice with a look in between. IsModal() is still true there only
    // if the refusal kept the modal loop running.
    m_pDriver->Script({CModalDriver::Press(tCase.pszButton),
                       [&](wxDialog& tDialog) { bOpenAfterRefusal = tDialog.IsModal(); },
                       CModalDriver::Press(tCase.pszButton)});
    EXPECT_EQ(tBox.ShowModal(), tCase.nExpected);
    EXPECT_TRUE(bOpenAfterRefusal) << tCase.pszButton;
    // One question per press, for Yes as well as for OK.
    EXPECT_EQ(tBox.m_nAsked, 2);
  }
}

TEST_F(MsgBoxTest, CheckBoxesReachTheOwnerAndANewerBoxTakesTheId)
{
  CRefusingBox tBox(wxYES_NO);
  // Two boxes get the id 7 on purpose. From the second call on, lookups by that id must reach the
  // newer box, whose label is checked below.
  tBox.AddCheckbox(7, L"Older", false);
  tBox.AddCheckbox(7, L"Also keep the workspace", false);
  tBox.AddCheckbox(8, L"Disabled", false);
  tBox.EnableCheckbox(8, false);
  // Setting a value from code is not reported to CheckboxClicked(): the expected list below has no
  // {7, true}.
  tBox.SetCheckboxValue(7, true);
  wxCheckBox* pNewer = tBox.GetDialog()->GetCheckbox(7);
  ASSERT_NE(pNewer, nullptr);
  EXPECT_EQ(pNewer->GetLabel(), "Also keep the workspace");
  EXPECT_TRUE(tBox.GetCheckboxValue(7));
  bool bSameSizer = false;
  // The newer box is unticked through its pointer, the others are addressed by id. Ticking 8 is an
  // attempt on a disabled box, which must change nothing and report nothing.
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       bSameSizer = pNewer->GetContainingSizer() == Child(tDialog, "stcExtra")->GetContainingSizer();
                       CModalDriver::Click(pNewer, false);
                     },
                     CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Tick(8),
                     CModalDriver::Screenshot("msgbox-checkboxes"), CModalDriver::Press("btnNo")});
  // A single press of No is enough although this class refuses the first positive answer:
  // ValidateOK() does not hold back a negative one.
  EXPECT_EQ(tBox.ShowModal(), wxID_NO);
  EXPECT_TRUE(bSameSizer);
  EXPECT_FALSE(tBox.GetCheckboxValue(7));
  EXPECT_FALSE(tBox.GetCheckboxValue(8)) << "a disabled box cannot be ticked";
  // An id that was not added reads as unticked instead of failing.
  EXPECT_FALSE(tBox.GetCheckboxValue(99));
  const std::vector<std::pair<int, bool>> aExpected = {{7, false}, {CMessageBoxBase::ID_DONT_SHOW_AGAIN, true}};
  EXPECT_EQ(tBox.m_aClicks, aExpected);
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "retcode=5104")) << "a remembered No";
}

TEST_F(MsgBoxTest, FocusStartsOnTheMostCautiousAnswerAndOnlyTheStyleButtonsShow)
{
  // With three buttons No comes before Cancel for the focus. The names in aShown must stand in the
  // order in which the loop below asks for them: Yes, No, OK, Cancel.
  const struct
  {
    unsigned int nStyle;
    const char* pszFocus;
    std::vector<const char*> aShown;
  } aCases[] = {
    {wxYES_NO, "btnNo", {"btnYes", "btnNo"}},
    {wxOK | wxCANCEL, "btnCancel", {"btnOK", "btnCancel"}},
    {wxOK, "btnOK", {"btnOK"}},
    {wxYES_NO | wxCANCEL, "btnNo", {"btnYes", "btnNo", "btnCancel"}},
  };
  for (const auto& tCase : aCases)
  {
    wxWindow* pFocus = nullptr;
    wxWindow* pExpected = nullptr;
    std::vector<std::string> aShown;
    CMessageBox tBox(nullptr, L"Kit", L"Which?", tCase.nStyle, L"MsgKitFocus");
    m_pDriver->Script({[&](wxDialog& tDialog) {
      pFocus = wxWindow::FindFocus();
      pExpected = Child(tDialog, tCase.pszFocus);
      for (const char* pszName : {"btnYes", "btnNo", "btnOK", "btnCancel"})
        if (Child(tDialog, pszName)->IsShown())
          aShown.push_back(pszName);
      // Ends the box without pressing a button, which works for a style without Cancel too.
      // Nothing is remembered, so the next row shows its box although the name is the same.
      tDialog.EndModal(wxID_CANCEL);
    }});
    tBox.ShowModal();
    EXPECT_EQ(pFocus, pExpected) << tCase.pszFocus;
    // Both sides are compared as std::string, since const char* elements would be compared by
    // address.
    EXPECT_EQ(aShown, std::vector<std::string>(tCase.aShown.begin(), tCase.aShown.end())) << tCase.pszFocus;
  }
}

// Asking No as the default makes it the button Enter presses; a box that
// does not ask keeps no default button of its own.
TEST_F(MsgBoxTest, NoIsTheDefaultButtonOnlyWhenTheStyleAsksIt)
{
  const struct
  {
    unsigned int nStyle;
    const char* pszDefault;
  } aCases[] = {
    {wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, "btnNo"},
    {wxYES_NO | wxCANCEL | wxNO_DEFAULT, "btnNo"},
    {wxYES_NO, nullptr},
    {wxYES_NO | wxCANCEL, nullptr},
    // No is not offered: nothing to make the default.
    {wxOK | wxCANCEL | wxNO_DEFAULT, nullptr},
  };
  for (const auto& tCase : aCases)
  {
    // The checks below print just pointers, so the style is added to the failure text to tell the
    // rows apart.
    SCOPED_TRACE(tCase.nStyle);
    wxWindow* pDefault = nullptr;
    wxWindow* pExpected = nullptr;
    wxWindow* pFocus = nullptr;
    CMessageBox tBox(nullptr, L"Kit", L"Which?", tCase.nStyle, L"MsgKitDefault");
    m_pDriver->Script({[&](wxDialog& tDialog) {
      pDefault = tDialog.GetDefaultItem();
      // A null expectation is a check as well: GetDefaultItem() must then report no default
      // button.
      pExpected = tCase.pszDefault != nullptr ? Child(tDialog, tCase.pszDefault) : nullptr;
      pFocus = wxWindow::FindFocus();
      tDialog.EndModal(wxID_CANCEL);
    }});
    tBox.ShowModal();
    EXPECT_EQ(pDefault, pExpected);
    if (pExpected != nullptr)
    {
      EXPECT_EQ(pFocus, pExpected);
    }
  }
}

TEST_F(MsgBoxTest, PictureAndExtraTextShowWhenThereAreAny)
{
  CMessageBox tBox(nullptr, L"Kit", L"Files & folders will be updated.", wxOK | wxICON_INFORMATION, L"MsgKitExtra",
                   L"", L"The update can take a few minutes on a large workspace; the files stay usable meanwhile.");
  bool bExtraShown = false;
  wxString strMessage;
  bool bPictureShown = false;
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       bExtraShown = Child(tDialog, "stcExtra")->IsShown();
                       // GetLabelText() drops a lone ampersand as a mnemonic mark, so the text
                       // comes back whole only if the box escaped it when setting the label.
                       strMessage = wxDynamicCast(Child(tDialog, "stcMessage"), wxStaticText)->GetLabelText();
                       bPictureShown = Child(tDialog, "bmpImage")->IsShown();
                     },
                     CModalDriver::Screenshot("msgbox-extra"), CModalDriver::Press("btnOK")});
  EXPECT_EQ(tBox.ShowModal(), wxID_OK);
  EXPECT_TRUE(bExtraShown);
  EXPECT_EQ(strMessage, "Files & folders will be updated.") << "an ampersand is text";
  // Whether there is a picture depends on the theme in use, so the expectation is taken from the
  // main frame instead of being fixed to true.
  EXPECT_EQ(bPictureShown, VWX::GetMainFrameBase()->GetMessageBoxBitmap(wxICON_INFORMATION).IsOk());

  CMessageBox tPlain(nullptr, L"Kit", L"No extra.", wxOK, L"MsgKitExtra");
  m_pDriver->Script({[&](wxDialog& tDialog) {
    // bExtraShown is still true from the first box; this assignment is what lets the check after
    // it fail or pass for the second.
    bExtraShown = Child(tDialog, "stcExtra")->IsShown();
    tDialog.EndModal(wxID_OK);
  }});
  tPlain.ShowModal();
  EXPECT_FALSE(bExtraShown);
}

TEST_F(MsgBoxTest, UnnamedBoxUsesTheStockDialogUntilACheckBoxIsAdded)
{
  // No name, no confirmation label and so no check box: the stock dialog can do the job, and
  // GetDialog() stays null.
  CMessageBoxBase tBox(nullptr, L"Kit title", L"Kit message", wxYES_NO, L"", L"", L"Kit extra");
  ASSERT_NE(tBox.GetStockDialog(), nullptr);
  EXPECT_EQ(tBox.GetDialog(), nullptr);
  EXPECT_NE(tBox.GetStockDialog()->GetMessageDialogStyle() & wxSTAY_ON_TOP, 0);
  wxString strExtended;
  // The stock dialog is answered with a return code, not by pressing buttons named in the
  // resource. The lambda looks at it first.
  m_pDriver->Answer(wxID_NO, [&](wxDialog& tDialog) {
    strExtended = wxDynamicCast(&tDialog, wxMessageDialog)->GetExtendedMessage();
  });
  EXPECT_EQ(tBox.ShowModal(), wxID_NO);
  EXPECT_EQ(strExtended, "Kit extra");
  EXPECT_FALSE(tBox.GetCheckboxValue(7));

  // The stock dialog cannot hold a check box, so this call replaces it by the resource dialog and
  // carries over title, message and extra text. A pointer taken from GetStockDialog() earlier must
  // not be used after it.
  tBox.AddCheckbox(7, L"Also", true);
  EXPECT_EQ(tBox.GetStockDialog(), nullptr);
  VWX::CMessageBoxDialog* pDialog = tBox.GetDialog();
  ASSERT_NE(pDialog, nullptr);
  EXPECT_EQ(pDialog->GetTitle(), "Kit title");
  EXPECT_EQ(wxDynamicCast(Child(*pDialog, "stcMessage"), wxStaticText)->GetLabelText(), "Kit message");
  EXPECT_EQ(wxDynamicCast(Child(*pDialog, "stcExtra"), wxStaticText)->GetLabelText(), "Kit extra");
  EXPECT_TRUE(tBox.GetCheckboxValue(7));
  m_pDriver->Script({CModalDriver::Screenshot("msgbox-moved"), CModalDriver::Press("btnYes")});
  EXPECT_EQ(tBox.ShowModal(), wxID_YES);
  EXPECT_FALSE(SettingsExist()) << "nothing is remembered without a name";
}

TEST_F(MsgBoxTest, CheckBoxValuesLiveInTheBoxGroupOnlyWithAName)
{
  CMessageBox tNamed(nullptr, L"Kit", L"Values", wxOK, L"MsgKitValues");
  EXPECT_EQ(tNamed.GetConfigLabel(7), L"Checkbox7");
  // Nothing is stored yet, so the default passed in comes back.
  EXPECT_FALSE(tNamed.LoadValue(7, false));
  tNamed.SaveValue(7, true);
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "[Dlgs/MsgKitValues]")) << SettingsText();
  EXPECT_TRUE(TEST::HasLine(SettingsText(), "Checkbox7=1")) << SettingsText();
  // The default is false here, so true can come only from the stored value.
  EXPECT_TRUE(tNamed.LoadValue(7, false));
  // The file is removed so that SettingsExist() at the end speaks for the unnamed box alone.
  std::remove(SettingsPath().c_str());

  CMessageBoxBase tUnnamed(nullptr, L"Kit", L"Values", wxOK, L"", L"", L"");
  tUnnamed.SaveValue(7, true);
  // Without a name the saved true is dropped: LoadValue() hands back whichever default it is
  // given.
  EXPECT_TRUE(tUnnamed.LoadValue(7, true));
  EXPECT_FALSE(tUnnamed.LoadValue(7, false));
  EXPECT_FALSE(SettingsExist());
}

TEST_F(MsgBoxTest, DeleteAllShowsARememberedBoxAgain)
{
  VWX::CDlgConfig tConfig(L"MsgKitTest", 0, 0);
  tConfig.Write(L"show", false);
  tConfig.Write(L"retcode", 5103L);
  EXPECT_TRUE(tConfig.DeleteAll());
  CMessageBox tBox(nullptr, L"Kit", L"Again?", wxYES_NO, L"MsgKitTest");
  // The stored answer was Yes, so getting No proves that the box was really shown and not
  // replayed.
  m_pDriver->Script({CModalDriver::Press("btnNo")});
  EXPECT_EQ(tBox.ShowModal(), wxID_NO);
  EXPECT_EQ(m_pDriver->GetEntered().size(), 1u);
}

TEST_F(MsgBoxTest, WithoutTheResourceANamedBoxIsTheStockDialogAndRemembersNothing)
{
  // Must be in place before the box is created, as the box looks for its resource then.
  TEST::CArchiveWithout tArchive(HomePath(), {"MessageBox.xrc"});
  ASSERT_TRUE(tArchive.IsReady());
  // The name and the confirmation label both ask for a check box, yet without the resource the box
  // falls back to the stock dialog and still carries the extra text.
  CMessageBox tBox(nullptr, L"Kit", L"Replace the file?", wxYES_NO, L"MsgKitTest", L"I understand", L"More");
  EXPECT_EQ(tBox.GetDialog(), nullptr);
  ASSERT_NE(tBox.GetStockDialog(), nullptr);
  EXPECT_NE(tBox.GetStockDialog()->GetMessageDialogStyle() & wxSTAY_ON_TOP, 0);
  EXPECT_EQ(tBox.GetStockDialog()->GetExtendedMessage(), "More");
  m_pDriver->Answer(wxID_YES);
  EXPECT_EQ(tBox.ShowModal(), wxID_YES);
  EXPECT_EQ(tBox.GetStockDialog() != nullptr, true) << "still stock after the check box was asked for";
  EXPECT_FALSE(tBox.GetCheckboxValue(CMessageBoxBase::ID_DONT_SHOW_AGAIN));
  EXPECT_FALSE(SettingsExist());
  EXPECT_FALSE(m_pLog->GetErrors().empty()) << "the load failure is logged, not shown";
}

} // namespace
} // namespace KOLVEX
