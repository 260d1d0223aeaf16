// The client side's chooser, as the connection layer asks for it when the
// user picks an application: the toolkit's choice dialog on a display with
// a window manager, its caption, prompt and entries, the first entry
// selected, resizable; OK answers the entry selected, Cancel -1; and GTK
// says nothing while it comes up.

#include "GuiHarness.h"
#include "ManagedDisplay.h"
#include "ModalDriver.h"
#include "StderrCapture.h"
#include "VRMClientSide.h"
#include "VWXMainFrame.h"

#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;

// What the dialog showed when its script began.
struct TShown
{
  bool bChoiceDialog = false;
  std::string strTitle;
  std::vector<std::string> aTexts;
  std::vector<std::string> aEntries;
  // Starts at -2, which is neither an index nor wxNOT_FOUND (-1), so a dialog without a list box
  // can't pass for one with its first entry selected.
  int nSelection = -2;
  bool bResizable = false;
};

// The step holds a reference, so tShown has to outlive the script. It appends to the vectors and
// looks at the dialog's direct children only.
CModalDriver::TStep Note(TShown& tShown)
{
  return [&tShown](wxDialog& tDialog) {
    tShown.bChoiceDialog = dynamic_cast<wxSingleChoiceDialog*>(&tDialog) != nullptr;
    tShown.strTitle = tDialog.GetTitle().utf8_string();
    tShown.bResizable = tDialog.HasFlag(wxRESIZE_BORDER);
    for (wxWindow* pChild : tDialog.GetChildren())
    {
      if (wxStaticText* pText = dynamic_cast<wxStaticText*>(pChild))
        tShown.aTexts.push_back(pText->GetLabel().utf8_string());
      if (wxListBox* pList = dynamic_cast<wxListBox*>(pChild))
      {
        for (unsigned int i = 0; i < pList->GetCount(); ++i)
          tShown.aEntries.push_back(pList->GetString(i).utf8_string());
        tShown.nSelection = pList->GetSelection();
      }
    }
  };
}

// SetSelection sends no event, unlike a user's click, so the pick counts only through what the
// list holds when the button is pressed.
CModalDriver::TStep Select(int nEntry)
{
  return [nEntry](wxDialog& tDialog) {
    for (wxWindow* pChild : tDialog.GetChildren())
    {
      if (wxListBox* pList = dynamic_cast<wxListBox*>(pChild))
        pList->SetSelection(nEntry);
    }
  };
}

// nAnswer is the index the call returns, or -1 for Cancel.
struct TCase
{
  const char* pszName;
  int nSelect;
  int nButton;
  int nAnswer;
};

// Found by gtest through the argument's namespace, so a failure prints the case's name instead of
// its bytes.
void PrintTo(const TCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

class ChooserTest : public ::testing::TestWithParam<TCase>
{
};

TEST_P(ChooserTest, OffersTheEntriesAndAnswersThePick)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  const TCase tCase = GetParam();
  TShown tShown;
  // A call that never ran leaves -2, which can't be taken for Cancel's -1.
  int nAnswer = -2;
  std::vector<std::string> aGtkMessages;
  TEST::RunInFullClient([&] {
    // A failed ASSERT leaves only this lambda; the checks after the run still execute, on the
    // starting values.
    ASSERT_TRUE(TEST::WaitFor([] { return TEST::MainWindow().IsShownOnScreen(); }));
    CModalDriver tDriver;
    // Scripted before the call, which blocks while the dialog is up. Note runs ahead of Select to
    // record the dialog's own selection: in "OkOnTheLast" it reads 0, then Select moves to 2 and
    // OK answers 2.
    tDriver.Script({Note(tShown), Select(tCase.nSelect), CModalDriver::Screenshot("chooser"),
                    CModalDriver::PressId(tCase.nButton)});
    TEST::CStderrCapture tCapture;
    // Zulu ahead of Alpha would expose a sorted list, and Grüße a name damaged in conversion.
    nAnswer = VRM::ClientSide().ChooseFromList(&TEST::MainWindow(), VCM::CString(L"Diff Application Selection Dialog"),
                                               VCM::CString(L"Please select the diff application."),
                                               {VCM::CString(L"Zulu"), VCM::CString(L"Alpha"), VCM::CString(L"Grüße")});
    aGtkMessages = tCapture.GtkMessages();
    EXPECT_TRUE(tDriver.AllUsed());
  });
  EXPECT_TRUE(tShown.bChoiceDialog);
  EXPECT_EQ(tShown.strTitle, "Diff Application Selection Dialog");
  EXPECT_EQ(tShown.aTexts, std::vector<std::string>{"Please select the diff application."});
  EXPECT_EQ(tShown.aEntries, (std::vector<std::string>{"Zulu", "Alpha", "Grüße"}));
  EXPECT_EQ(tShown.nSelection, 0);
  EXPECT_TRUE(tShown.bResizable);
  EXPECT_EQ(nAnswer, tCase.nAnswer);
  EXPECT_EQ(aGtkMessages, std::vector<std::string>());
}

// Cancel runs with entry 1 selected, so -1 shows that the selection is ignored. The names become
// part of the test names, hence no spaces.
INSTANTIATE_TEST_SUITE_P(Picks, ChooserTest,
                         ::testing::Values(TCase{"OkOnTheFirst", 0, wxID_OK, 0}, TCase{"OkOnTheLast", 2, wxID_OK, 2},
                                           TCase{"Cancel", 1, wxID_CANCEL, -1}),
                         [](const ::testing::TestParamInfo<TCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
