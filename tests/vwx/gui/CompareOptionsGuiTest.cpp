// The comparer options sheet in the full client, each case in a fresh
// HOME: what its pages show of the stored options, what OK stores and Cancel does not, the schemes and
// the styles chosen by hand, and a store that does not take the values.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VROCompareSchemes.h"
#include "VROOptionsConfig.h"
#include "VWCOptions.h"
#include "VWCOptionsFontPg.h"
#include "VWCOptionsGenPg.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextPreviewCtrl.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWC::COptions;
using VWC::COptionsFontPg;

// Every label of the window and its children.
std::string Labels(wxWindow* pWindow)
{
  std::string strText;
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    // Only static texts add their label, one to a line, but the search goes down into every child,
    // so a text inside nested panels is found. The window's own label is not included.
    if (dynamic_cast<wxStaticText*>(pChild) != nullptr)
      strText += pChild->GetLabel().utf8_string() + "\n";
    strText += Labels(pChild);
  }
  return strText;
}

// The sheet run over the main window with the steps; its result.
int RunSheet(const std::vector<CModalDriver::TStep>& aSteps, COptions** ppSheet = nullptr)
{
  // The steps are queued before the sheet runs, because the modal run returns only once the sheet
  // has closed. The last step therefore has to close it.
  CModalDriver tDriver;
  tDriver.Script(aSteps);
  COptions tSheet(&TEST::MainWindow());
  // The sheet is a local, so the caller's pointer is valid only while the steps run. It is set
  // before the run for them to use and cleared after it, before the sheet is destroyed.
  if (ppSheet != nullptr)
    *ppSheet = &tSheet;
  const int nResult = tSheet.RunPropertySheet();
  if (ppSheet != nullptr)
    *ppSheet = nullptr;
  return nResult;
}

// The Fonts page selected, as a click on its entry would, then the scheme.
CModalDriver::TStep ChooseScheme(const wchar_t* pszScheme)
{
  // The step keeps the pointer and not a copy of the text, so the name must live until the step
  // has run; the callers pass literals.
  return [pszScheme](wxDialog& tDialog) {
    COptions* pSheet = dynamic_cast<COptions*>(&tDialog);
    ASSERT_NE(pSheet, nullptr);
    ASSERT_TRUE(pSheet->SetSelectedPage(pSheet->GetFontPage()));
    wxChoice* pChoice = dynamic_cast<wxChoice*>(tDialog.FindWindow(L"cmbSchemes"));
    ASSERT_NE(pChoice, nullptr);
    const int nAt = pChoice->FindString(pszScheme);
    ASSERT_NE(nAt, wxNOT_FOUND) << wxString(pszScheme);
    pChoice->SetSelection(nAt);
    // SetSelection sends no event by itself. The event a user's choice would cause is built and
    // processed by hand, or the page would not learn of the new scheme.
    wxCommandEvent event(wxEVT_CHOICE, pChoice->GetId());
    event.SetInt(nAt);
    event.SetEventObject(pChoice);
    pChoice->ProcessWindowEvent(event);
  };
}

std::string SchemeShown(wxDialog& tDialog)
{
  wxChoice* pChoice = dynamic_cast<wxChoice*>(tDialog.FindWindow(L"cmbSchemes"));
  // A missing choice gives a text that no scheme has, so a comparison fails with a readable value.
  return pChoice != nullptr ? pChoice->GetStringSelection().utf8_string() : "<none>";
}

bool Ticked(wxDialog& tDialog, const char* pszName)
{
  wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(tDialog.FindWindow(wxXmlResource::GetXRCID(pszName)));
  // A missing box counts as not ticked, so finding five ticked boxes also proves that all five
  // exist.
  return pBox != nullptr && pBox->GetValue();
}

// The custom styles are read under scheme 0, so the stored number is set to 0 for the read and put
// back afterwards. Callers can check the scheme number before or after this call.
VRO::TCompareFonts StoredCustom(bool& bStored)
{
  VRO::COptionsConfig options;
  const int nScheme = options.GetCompareFontsScheme();
  options.SetCompareFontsScheme(0);
  // The styles start as the built-in defaults, so the result counts as stored custom styles only
  // when bStored is true.
  VRO::TCompareFonts fonts = VRO::s_tCompDefaultFontsScheme;
  bStored = VRO::COptionsConfig().GetCompareFonts(fonts, 0, 0, VCM::CString(), false);
  options.SetCompareFontsScheme(nScheme);
  return fonts;
}

TEST(CompareOptionsGuiTest, TheGeneralPageShowsTheStoredListAndOkStoresTheTicks)
{
  const TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    ASSERT_TRUE(VRO::COptionsConfig().GetCompareAutoLoad()) << "on until set";
    ASSERT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 15);
    struct TCase
    {
      const char* pszBox;
      int nStored;
    };
    // Each box stands for one bit of the list value: matching 1, modified 2, new left 4, new right
    // 8. Clearing one box takes its bit from 15, so unticking modified leaves 15 - 2 = 13.
    const TCase aCases[] = {{"chkShowModified", 13}, {"chkShowMatching", 14}, {"chkShowNewLeft", 11},
                            {"chkShowNewRight", 7}};
    for (const TCase& tCase : aCases)
    {
      // Back to all four bits in each round, or the bit cleared by the round before would still be
      // missing.
      ASSERT_TRUE(VRO::COptionsConfig().SetCompareListOptions(15));
      std::vector<std::string> aTicked;
      const int nResult = RunSheet({[&](wxDialog& tDialog) {
                                      for (const char* pszBox : {"chkShowMatching", "chkShowModified", "chkShowNewLeft",
                                                                 "chkShowNewRight", "chkAutoLoad"})
                                        if (Ticked(tDialog, pszBox))
                                          aTicked.push_back(pszBox);
                                    },
                                    CModalDriver::Tick(wxXmlResource::GetXRCID(tCase.pszBox), false),
                                    CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(nResult, wxID_OK);
      EXPECT_EQ(aTicked.size(), 5u) << "15 and auto-load: every box ticked";
      EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), tCase.nStored) << tCase.pszBox;
      EXPECT_TRUE(VRO::COptionsConfig().GetCompareAutoLoad());
    }
    // Auto-load cleared; the list as stored comes back into the boxes.
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareListOptions(5));
    // Both start as the opposite of what is expected, so the checks fail if the step never runs.
    // The stored 5 is 1 + 4, matching and new left, so modified must come up clear.
    bool bModified = true, bMatching = false;
    RunSheet({[&](wxDialog& tDialog) {
                bModified = Ticked(tDialog, "chkShowModified");
                bMatching = Ticked(tDialog, "chkShowMatching");
              },
              CModalDriver::Tick(wxXmlResource::GetXRCID("chkAutoLoad"), false), CModalDriver::PressId(wxID_OK)});
    EXPECT_FALSE(bModified);
    EXPECT_TRUE(bMatching);
    EXPECT_FALSE(VRO::COptionsConfig().GetCompareAutoLoad());
    // OK writes the list from the boxes again, and as only auto-load was touched it must come out
    // as the same 5.
    EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 5);
  });
}

TEST(CompareOptionsGuiTest, ABuiltInSchemeStoresItsNumberAndLeavesTheCustomStylesAlone)
{
  const TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    // Starts true so that the check below depends on the helper having set it.
    bool bStored = true;
    StoredCustom(bStored);
    ASSERT_FALSE(bStored) << "no custom styles yet";
    struct TCase
    {
      const wchar_t* pszScheme;
      int nStored;
      const VRO::TCompareFonts* pColours;
    };
    // The rounds share one store. Default comes last, so its number 1 has to replace the 3 left by
    // Gray and cannot pass by being there already.
    const TCase aCases[] = {{L"Classic", 2, &VRO::s_tCompClassicFontsScheme},
                            {L"Gray", 3, &VRO::s_tCompGrayFontsScheme},
                            {L"Default", 1, &VRO::s_tCompDefaultFontsScheme}};
    const wxFont tGui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    for (const TCase& tCase : aCases)
    {
      // The step captures this variable by reference and reads it when it runs, by which time
      // RunSheet has filled it in. What the checks need is copied out there, since the sheet is
      // gone when RunSheet returns.
      COptions* pSheet = nullptr;
      std::string strFace;
      VRO::CColour changed;
      RunSheet({ChooseScheme(tCase.pszScheme),
                [&](wxDialog&) {
                  const VRO::CFontsInfo& style = pSheet->GetFontPage()->GetStyle(COptionsFontPg::styleChanged);
                  strFace = wxString(style.GetFace()).utf8_string();
                  changed = style.GetBackgroundColour();
                },
                CModalDriver::PressId(wxID_OK)},
               &pSheet);
      EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), tCase.nStored) << wxString(tCase.pszScheme);
      EXPECT_EQ(strFace, tGui.GetFaceName().utf8_string()) << "the GUI font, not the scheme's own face";
      EXPECT_TRUE(changed == tCase.pColours->Changed.GetBackgroundColour()) << wxString(tCase.pszScheme);
      // Called again for bStored alone: choosing a built-in scheme must write its number and no
      // styles.
      StoredCustom(bStored);
      EXPECT_FALSE(bStored) << "the custom styles untouched";
    }
  });
}

TEST(CompareOptionsGuiTest, AStyleChosenByHandTurnsTheSchemeToCustomAndOkStoresAllFour)
{
  const TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    struct TButton
    {
      const char* pszButton;
      const char* pszTitle;
      const char* pszSample;
    };
    // The names differ between button and dialog: the deleted button edits the missing style and
    // the modified button the changed one.
    const TButton aButtons[] = {
      {"btnSelectDeletedFont", "Select Missing Items Fonts and Colours", "Missing Text"},
      {"btnSelectModifiedFont", "Select Changed Items Fonts and Colours", "Changed Text"},
      {"btnSelectMatchingFont", "Select Matching Items Fonts and Colours", "Matching Items"},
      {"btnSelectAddedFont", "Select Added Items Fonts and Colours", "Added Items"},
    };
    for (const TButton& tButton : aButtons)
    {
      // The round before ended with scheme 0 stored. Starting again from 1 makes sure that
      // "Custom" and the 0 below come from this round's button.
      VRO::COptionsConfig().SetCompareFontsScheme(1);
      CModalDriver tDriver;
      std::string strTitle, strSample, strShown, strPreview;
      // RunSheet is not used here, since the driver also needs an answer for the font dialog that
      // opens over the sheet while the script is under way.
      COptions tSheet(&TEST::MainWindow());
      // Gray is chosen before the button is pressed, so the hand-made styles start from Gray's
      // colours. The third step runs once the font dialog has closed and sees the sheet already
      // turned to custom.
      tDriver.Script({ChooseScheme(L"Gray"), CModalDriver::Press(tButton.pszButton),
                      [&](wxDialog& tDialog) {
                        strShown = SchemeShown(tDialog);
                        strPreview = wxString(tSheet.GetFontPage()->GetPreview(COptionsFontPg::styleChanged)->GetValue())
                                       .utf8_string();
                      },
                      CModalDriver::PressId(wxID_OK)});
      tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) {
        strTitle = tDialog.GetTitle().utf8_string();
        // If another kind of dialog came up, the sample would stay empty and the comparison below
        // would fail.
        VWX::CTextFontSelDlg* pFonts = dynamic_cast<VWX::CTextFontSelDlg*>(&tDialog);
        if (pFonts != nullptr && pFonts->GetPreview() != nullptr)
          strSample = wxString(pFonts->GetPreview()->GetSample()).utf8_string();
      });
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_EQ(strTitle, tButton.pszTitle);
      EXPECT_EQ(strSample, tButton.pszSample);
      EXPECT_EQ(strShown, "Custom") << tButton.pszButton;
      EXPECT_EQ(strPreview, "Changed Items") << "the page's own sample";
      EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), 0);
      bool bStored = false;
      const VRO::TCompareFonts stored = StoredCustom(bStored);
      ASSERT_TRUE(bStored);
      const wxFont tGui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
      // Only one style went through the dialog, yet all four must be stored, each with the GUI
      // font's face.
      for (const VRO::CFontsInfo* pStyle : {&stored.Matching, &stored.Changed, &stored.Added, &stored.Missing})
        EXPECT_EQ(wxString(pStyle->GetFace()), tGui.GetFaceName()) << tButton.pszButton;
      // The dialog was closed with OK and nothing changed in it, so the stored backgrounds must
      // still be Gray's.
      EXPECT_TRUE(stored.Missing.GetBackgroundColour() == VRO::s_tCompGrayFontsScheme.Missing.GetBackgroundColour());
      EXPECT_TRUE(stored.Matching.GetBackgroundColour() == VRO::s_tCompGrayFontsScheme.Matching.GetBackgroundColour());
    }
  });
}

TEST(CompareOptionsGuiTest, CancelStoresNothingAndAFailingStoreIsToldWithTheSheetOpen)
{
  const TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareListOptions(15));
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareFontsScheme(1));
    // One change on each page, so Cancel is shown to drop both the scheme and the list.
    EXPECT_EQ(RunSheet({ChooseScheme(L"Classic"), CModalDriver::Tick(wxXmlResource::GetXRCID("chkShowMatching"), false),
                        CModalDriver::PressId(wxID_CANCEL)}),
              wxID_CANCEL);
    EXPECT_EQ(VRO::COptionsConfig().GetCompareFontsScheme(), 1);
    EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 15);

    // The options file turned into a folder: no write can replace it.
    const wxString strPath = VRO::COptionsConfig::GetOptionsPath();
    // A later step deletes the file at this path, so the test stops here unless the path begins
    // with its own HOME.
    ASSERT_EQ(strPath.find(wxString::FromUTF8(tHome.GetPath())), 0u) << "only the test's own HOME is touched";
    bool bStillOpen = false;
    std::string strMessage;
    CModalDriver tDriver;
    // The order matters: the file becomes a folder only after the sheet has opened and the scheme
    // is chosen, so that just the write on OK fails. The sheet has to survive that OK for the next
    // step to see it shown, and the final Cancel ends the run.
    tDriver.Script({ChooseScheme(L"Classic"),
                    [&](wxDialog&) {
                      // The file has to go first, as a folder cannot be made where a file of that
                      // name exists.
                      wxRemoveFile(strPath);
                      ASSERT_TRUE(wxMkdir(strPath));
                    },
                    CModalDriver::PressId(wxID_OK), [&](wxDialog& tDialog) { bStillOpen = tDialog.IsShown(); },
                    CModalDriver::PressId(wxID_CANCEL)});
    // The toolkit tells of the file it could not write; the sheet's own
    // box is the client's, which the probe answers.
    tDriver.Answer(wxID_OK, [&](wxDialog& tDialog) { strMessage = Labels(&tDialog); });
    // Boxes recorded earlier are dropped, so the count of one below covers this sheet's run alone.
    TEST::CProbe::Record().aMessageBoxes.clear();
    COptions tSheet(&TEST::MainWindow());
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_TRUE(bStillOpen) << "OK kept the sheet open";
    EXPECT_NE(strMessage.find("Failed to update user configuration file."), std::string::npos) << strMessage;
    // Stops the test before the first entry is read from a list that might be empty.
    ASSERT_EQ(TEST::CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes[0], "Unable to store the comparer options.");
    EXPECT_TRUE(tDriver.AllUsed());
    // Frees the options path again while the client is still running.
    wxRmdir(strPath);
  });
}

} // namespace
} // namespace KOLVEX
