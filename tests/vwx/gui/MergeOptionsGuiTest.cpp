// The merge tool's File Type sheet: its title, settings and pages, the
// merge fonts page with its font and colour choices, what OK stores and
// tells when the store refuses, and a cancelled sheet.

#include "ControlsFixture.h"
#include "MergeViewFixture.h"
#include "ToolkitDialogAnswers.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VWXMIMEAppsPropSheetDiffFontsPg.h"
#include "VWXMIMEAppsPropSheetMergeFontsPg.h"
#include "VWXMergeOptions.h"
#include "VWXTextPreviewCtrl.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using TEST::CToolkitDialogAnswers;
using VRO::TMergeFonts;
using VWX::CMIMEAppsPropSheetMergeFontsPg;

// The entry most tests open the sheet for. SetUp puts it into the store first, so a sheet made for
// it finds stored options and a setter has an entry to write to.
VRO::TMIMEAppFilter TextPlain()
{
  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  return filter;
}

// Turns a stored colour into the toolkit's type, so that it can be compared directly with what a
// control reports as its background.
wxColour Shown(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue());
}

// Sends the button's event straight to its handler, so the button's page need not be the selected
// one. The handler runs before this returns, with any modal dialog it opens: the dialog's answer
// must therefore be queued before the call. A missing button fails the test but ends only this
// helper, and the caller goes on.
void Click(wxWindow& tPage, const char* pszButton)
{
  wxWindow* pButton = tPage.FindWindow(XRCID(pszButton));
  ASSERT_NE(pButton, nullptr) << pszButton;
  wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
  tEvent.SetEventObject(pButton);
  pButton->ProcessWindowEvent(tEvent);
}

// Reads in binary mode, so two readings can be compared byte for byte. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string FileText(const std::string& strPath)
{
  std::ifstream tFile(strPath, std::ios::binary);
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

class MergeOptionsTest : public TEST::CControlsFixture
{
protected:
  void SetUp() override
  {
    TEST::CControlsFixture::SetUp();
    ASSERT_TRUE(VRO::CMIMEAppConfig().AddMIMEFilter(TextPlain()));
  }
  void TearDown() override
  {
    // The recording switch is static and outlives a test. A test that an ASSERT ended early would
    // otherwise leave it on for the next one.
    VRO::CMIMEAppConfig::RecordCalls(false);
    TEST::CControlsFixture::TearDown();
  }

  static std::string OptionsFile() { return FileText(std::string(VRO::COptionsConfig::GetOptionsPath().utf8_str())); }
  // The stored value of a key of the text/plain entry's group, "" when none.
  static std::string Stored(const wxString& strKey)
  {
    // Opened anew on each call, so the answer comes from the file on disk and not from values a
    // sheet or a config object still holds.
    wxFileConfig tFile(wxEmptyString, wxEmptyString, wxString(VRO::COptionsConfig::GetOptionsPath()), wxEmptyString,
                       wxCONFIG_USE_LOCAL_FILE);
    wxString strValue;
    // The entry's number is not known here, so Type0 to Type19 are tried in turn. An entry with a
    // higher number would be reported as having no value.
    for (int i = 0; i < 20; ++i)
    {
      const wxString strGroup = wxString::Format(L"/FileTypes/Type%d/", i);
      // Matches on the subtype alone. The second read is false when the key is absent, so a plain
      // entry without the key is passed over and the search goes on.
      if (tFile.Read(strGroup + L"SubType", wxString()) == L"plain" && tFile.Read(strGroup + strKey, &strValue))
        return strValue.utf8_string();
    }
    return std::string();
  }
};

TEST_F(MergeOptionsTest, TitleSettingsAndPages)
{
  // A second subtype that this test does not add to the store: the title must stay the same for it
  // too.
  VRO::TMIMEAppFilter other = TextPlain();
  other.strSubType = L"x-c";
  for (const VRO::TMIMEAppFilter& filter : {TextPlain(), other})
  {
    SCOPED_TRACE(wxString(filter.strSubType).utf8_string());
    VWX::CMergeOptions tSheet(m_pHost, filter);
    EXPECT_EQ(tSheet.GetTitle(), L"File Type") << "whatever the file type";
    EXPECT_EQ(tSheet.GetSettings().GetGroupName(), L"MergeOptionsPropSheet");
    wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
    ASSERT_NE(pBook, nullptr);
    std::vector<std::string> aPages;
    // Collected in book order, so the comparison below checks the order of the pages as well as
    // their names.
    for (size_t i = 0; i < pBook->GetPageCount(); ++i)
      aPages.push_back(pBook->GetPageText(i).utf8_string());
    EXPECT_EQ(aPages, (std::vector<std::string>{"Options", "Diff Fonts", "Merge Fonts", "Find"}));
    EXPECT_EQ(pBook->GetSelection(), 0);
  }
}

TEST_F(MergeOptionsTest, TheMergeFontsPageShowsTheFontOnEachBackground)
{
  VWX::CMergeOptions tSheet(m_pHost, TextPlain());
  CMIMEAppsPropSheetMergeFontsPg* pPage = tSheet.GetMergeFontsPage();
  // The expected backgrounds come from the store's own default scheme, so a changed default colour
  // needs no change in this test.
  const TMergeFonts defaults = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  // Listed in the order of the colour indexes, since entry i is compared with preview i and with
  // colour i of the scheme.
  const char* const SAMPLES[TMergeFonts::COLOUR_COUNT] = {"Base Text", "File 1 Text", "File 2 Text",
                                                          "File 1 & 2 Text", "Conflict Text"};
  for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
  {
    SCOPED_TRACE(SAMPLES[i]);
    VWX::CTextPreviewCtrl* pPreview = pPage->GetPreview(i);
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetValue().utf8_string(), SAMPLES[i]);
    EXPECT_EQ(pPreview->GetFont().GetPointSize(), 10);
    EXPECT_EQ(pPreview->GetBackgroundColour(), Shown(defaults.aColours[i]));
    EXPECT_EQ(pPreview->GetForegroundColour(), *wxBLACK);
  }
  // Found by its resource name. The cast gives null both for a missing control and for one of
  // another class, and the ASSERT then stops before it is used.
  wxChoice* pSchemes = dynamic_cast<wxChoice*>(pPage->FindWindow(L"cmbSchemes"));
  ASSERT_NE(pSchemes, nullptr);
  ASSERT_EQ(pSchemes->GetCount(), 2u);
  EXPECT_EQ(pSchemes->GetString(0), L"Custom");
  EXPECT_EQ(pSchemes->GetString(1), L"Default");
  // The position in the list is also the scheme's number: 0 is Custom and 1 is Default, as
  // GetScheme returns them in the tests below.
  EXPECT_EQ(pSchemes->GetSelection(), 1);
}

// A stored scheme the merge view does not know opens as Default; custom
// colours that are stored open as Custom.
TEST_F(MergeOptionsTest, TheStoredMergeSchemeIsReadWithItsFallbacks)
{
  // A copy of the defaults with one colour changed, so a base of (5, 6, 7) can be seen only where
  // the stored custom colours are really used.
  TMergeFonts custom = VRO::CMIMEAppConfig::GetMergeDefaultFontsScheme();
  custom.aColours[TMergeFonts::COLOUR_BASE] = VRO::CColour(5, 6, 7);
  // Three ways to open: scheme 2 falls back to 1 although custom colours are stored; scheme 0
  // falls back to 1 because no colours are stored for it; scheme 0 with stored colours stays 0 and
  // shows (5, 6, 7). The grey 224 is the default base.
  const struct
  {
    int nStored;
    bool bCustomStored;
    int nShown;
    wxColour tBase;
  } CASES[] = {{2, true, 1, wxColour(224, 224, 224)},
               {0, false, 1, wxColour(224, 224, 224)},
               {0, true, 0, wxColour(5, 6, 7)}};
  int nCase = 0;
  for (const auto& tCase : CASES)
  {
    SCOPED_TRACE(testing::Message() << tCase.nStored << " " << tCase.bCustomStored);
    VRO::TMIMEAppFilter filter = TextPlain();
    // A new entry for each case, x-case0 to x-case2. With a shared one, the colours stored by the
    // first case would still be there in the second, which needs none.
    filter.strSubType = wxString::Format(L"x-case%d", nCase++);
    VRO::CMIMEAppConfig config;
    ASSERT_TRUE(config.AddMIMEFilter(filter));
    if (tCase.bCustomStored)
    {
      ASSERT_TRUE(config.SetMIMEMergeFonts(filter, custom));
    }
    // Written after the colours, so the number under test is the one left in the store whatever
    // storing the colours does to the scheme.
    ASSERT_TRUE(config.SetMIMEMergeFontsScheme(filter, tCase.nStored));
    VWX::CMergeOptions tSheet(m_pHost, filter);
    CMIMEAppsPropSheetMergeFontsPg* pPage = tSheet.GetMergeFontsPage();
    EXPECT_EQ(pPage->GetScheme(), tCase.nShown);
    EXPECT_EQ(pPage->GetPreview(TMergeFonts::COLOUR_BASE)->GetBackgroundColour(), tCase.tBase);
  }
}

// The font dialog offers the merge font at the previews' size only; a
// bold 20-point answer changes the face and weight, never the size.
TEST_F(MergeOptionsTest, TheMergeFontKeepsThePreviewSize)
{
  VWX::CMergeOptions tSheet(m_pHost, TextPlain());
  // Filled while the sheet is open and checked after it has closed. It must be declared outside
  // the step to live that long.
  wxFontData tOffered;
  const wxFont tChosen(wxFontInfo(20).FaceName(L"DejaVu Serif").Bold());
  m_pDriver->Script({[&](wxDialog&) {
                       CMIMEAppsPropSheetMergeFontsPg* pPage = tSheet.GetMergeFontsPage();
                       // Queued before the click, because Click does not return until the font
                       // dialog has been answered.
                       CToolkitDialogAnswers::Cancel(*m_pDriver);
                       Click(*pPage, "btnSelectFont");
                       EXPECT_EQ(pPage->GetScheme(), 1) << "a cancelled font dialog changes nothing";
                       CToolkitDialogAnswers::AnswerFont(*m_pDriver, tChosen, &tOffered);
                       Click(*pPage, "btnSelectFont");
                       for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
                       {
                         const wxFont tShown = pPage->GetPreview(i)->GetFont();
                         EXPECT_EQ(tShown.GetPointSize(), 10) << i;
                         EXPECT_EQ(tShown.GetFaceName(), tChosen.GetFaceName()) << i;
                         EXPECT_EQ(tShown.GetWeight(), wxFONTWEIGHT_BOLD) << i;
                       }
                       wxChoice* pSchemes = dynamic_cast<wxChoice*>(pPage->FindWindow(L"cmbSchemes"));
                       ASSERT_NE(pSchemes, nullptr);
                       // The scheme was 1 before the font was chosen; choosing one moves the list
                       // to 0 without the user touching it.
                       EXPECT_EQ(pSchemes->GetSelection(), 0) << "Custom";
                     },
                     CModalDriver::PressId(wxID_OK)});
  ASSERT_EQ(tSheet.RunPropertySheet(), wxID_OK);
  // The dialog was opened with the previews' 10 points, and the 20 points of the answer reach
  // neither the previews nor the store.
  EXPECT_EQ(tOffered.GetInitialFont().GetPointSize(), 10);
  EXPECT_FALSE(tOffered.GetEnableEffects());
  EXPECT_EQ(Stored(L"MergeFontsScheme"), "0");
  const std::string strFont = Stored(L"MergeFonts/Font");
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(strFont.rfind("90,92,0,", 0), 0u) << "weight 92 and no size: " << strFont;
  EXPECT_NE(strFont.find(",DejaVu Serif"), std::string::npos) << strFont;
}

// The File 1 background: only its preview changes; stored, it is what a
// new sheet shows.
TEST_F(MergeOptionsTest, ABackgroundColourIsStoredAndShownAgain)
{
  {
    // This sheet lives in its own block and is gone before the second one is made, so the second
    // can get the colour only from the store.
    VWX::CMergeOptions tSheet(m_pHost, TextPlain());
    std::vector<wxColour> aBefore, aAfter;
    wxColour tOffered;
    m_pDriver->Script({[&](wxDialog&) {
                         CMIMEAppsPropSheetMergeFontsPg* pPage = tSheet.GetMergeFontsPage();
                         for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
                           aBefore.push_back(pPage->GetPreview(i)->GetBackgroundColour());
                         // The answer is queued and the colour the dialog starts with is noted.
                         // The click that follows uses up the answer.
                         CToolkitDialogAnswers::AnswerColour(*m_pDriver, wxColour(10, 20, 30), &tOffered);
                         Click(*pPage, "btnSelectFile1Font");
                         for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
                           aAfter.push_back(pPage->GetPreview(i)->GetBackgroundColour());
                       },
                       CModalDriver::PressId(wxID_OK)});
    ASSERT_EQ(tSheet.RunPropertySheet(), wxID_OK);
    EXPECT_EQ(tOffered, wxColour(176, 223, 186)) << "the dialog starts at the current colour";
    // Checked before the indexing below. It also shows that the step ran to its end, so aBefore,
    // filled earlier in the same step, is complete too.
    ASSERT_EQ(aAfter.size(), size_t(TMergeFonts::COLOUR_COUNT));
    for (int i = 0; i < TMergeFonts::COLOUR_COUNT; ++i)
      EXPECT_EQ(aAfter[i], i == TMergeFonts::COLOUR_FILE1 ? wxColour(10, 20, 30) : aBefore[i]) << i;
  }
  EXPECT_EQ(Stored(L"MergeFontsScheme"), "0");
  // The colour (10, 20, 30) in hexadecimal: 0A, 14 and 1E.
  EXPECT_EQ(Stored(L"MergeFonts/File1"), "#0A141E");
  VWX::CMergeOptions tAgain(m_pHost, TextPlain());
  EXPECT_EQ(tAgain.GetMergeFontsPage()->GetPreview(TMergeFonts::COLOUR_FILE1)->GetBackgroundColour(),
            wxColour(10, 20, 30));
  EXPECT_EQ(tAgain.GetMergeFontsPage()->GetScheme(), 0);
}

// Each refusal of the store: the setters called, in order, the one box
// that names the group, and the sheet still open.
TEST_F(MergeOptionsTest, ARefusedStoreIsToldAndKeepsTheSheetOpen)
{
  // The recorded calls include the failing one. A refusal ends its own group and the other groups
  // are still stored: when SetIgnoreMIMECase fails, the tab and percent setters are skipped, yet
  // both font schemes are written. SetMIMEDiffFonts is called only in the last case, where the
  // diff scheme is 0, Custom.
  const struct
  {
    const wchar_t* pszFailing;
    int nDiffScheme;
    std::vector<std::wstring> aCalls;
    std::vector<std::string> aTold;
  } CASES[] = {
    {L"SetIgnoreMIMECase",
     1,
     {L"SetShowMIMELineNo", L"SetShowMIMEWhitespace", L"SetIgnoreMIMEWhitespace", L"SetIgnoreMIMECase",
      L"SetMIMEDiffFontsScheme", L"SetMIMEMergeFontsScheme"},
     {"Unable to set diff options for file type."}},
    {L"SetMIMEMergeFontsScheme",
     2,
     {L"SetShowMIMELineNo", L"SetShowMIMEWhitespace", L"SetIgnoreMIMEWhitespace", L"SetIgnoreMIMECase",
      L"SetInsertTabSpaces", L"SetMIMETabSize", L"SetMIMEIntraLinePercent", L"SetMIMEDiffFontsScheme",
      L"SetMIMEMergeFontsScheme"},
     {"Unable to set merge fonts and colours for file type."}},
    {L"SetMIMEDiffFonts",
     0,
     {L"SetShowMIMELineNo", L"SetShowMIMEWhitespace", L"SetIgnoreMIMEWhitespace", L"SetIgnoreMIMECase",
      L"SetInsertTabSpaces", L"SetMIMETabSize", L"SetMIMEIntraLinePercent", L"SetMIMEDiffFontsScheme",
      L"SetMIMEDiffFonts", L"SetMIMEMergeFontsScheme"},
     {"Unable to set diff fonts and colours for file type."}},
  };
  for (const auto& tCase : CASES)
  {
    SCOPED_TRACE(wxString(tCase.pszFailing).utf8_string());
    VWX::CMergeOptions tSheet(m_pHost, TextPlain());
    std::vector<std::string> aTold;
    bool bStillOpen = false;
    int nPageShown = -1;
    m_pDriver->Script({[&](wxDialog& tDialog) {
                         // Leaves the first page, so that a sheet which jumps back to it after the
                         // refusal is noticed.
                         tSheet.GetBookCtrl()->SetSelection(1);
                         wxChoice* pSchemes = dynamic_cast<wxChoice*>(tSheet.GetDiffFontsPage()->FindWindow(L"cmbSchemes"));
                         ASSERT_NE(pSchemes, nullptr);
                         pSchemes->SetSelection(tCase.nDiffScheme);
                         // Setting a selection from code sends no event, so the page would not
                         // hear of the new scheme. The event a user's choice would cause is sent
                         // by hand.
                         wxCommandEvent tEvent(wxEVT_CHOICE, pSchemes->GetId());
                         tEvent.SetInt(tCase.nDiffScheme);
                         pSchemes->ProcessWindowEvent(tEvent);
                         wxCheckBox* pCase = dynamic_cast<wxCheckBox*>(tDialog.FindWindow(L"chkIgnoreCase"));
                         ASSERT_NE(pCase, nullptr);
                         pCase->SetValue(true);
                         // Armed with the sheet already open and changed, so that the failure and
                         // the recorded calls belong to OK and not to the loading of the pages.
                         VRO::CMIMEAppConfig::FailNextCall(tCase.pszFailing);
                         VRO::CMIMEAppConfig::RecordCalls(true);
                         m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { aTold.push_back(TEST::CMergeLook::MessageOf(tBox)); });
                       },
                       CModalDriver::PressId(wxID_OK),
                       [&](wxDialog& tDialog) {
                         // Runs after OK has been pressed. The starting values false and -1 make
                         // the checks below fail if this step is never reached.
                         bStillOpen = tDialog.IsShown() && tDialog.IsModal();
                         nPageShown = tSheet.GetBookCtrl()->GetSelection();
                       },
                       CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(VRO::CMIMEAppConfig::GetRecordedCalls(), tCase.aCalls);
    VRO::CMIMEAppConfig::RecordCalls(false);
    EXPECT_EQ(aTold, tCase.aTold) << "one box, naming the group";
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(nPageShown, 1) << "on the page the user was on";
    // Read through a new config object. The diff scheme written by the refused OK stays stored
    // even though the sheet was then cancelled: nothing is rolled back.
    EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMEDiffFontsScheme(TextPlain()), tCase.nDiffScheme);
  }
}

// Cancel stores nothing, the find page's options included.
TEST_F(MergeOptionsTest, ACancelledSheetLeavesTheOptionsFileAsItWas)
{
  // Gives the file some content first. Were it missing or empty, the comparison at the end could
  // succeed without proving anything.
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMETabSize(TextPlain(), 6));
  const std::string strBefore = OptionsFile();
  ASSERT_FALSE(strBefore.empty());
  VWX::CMergeOptions tSheet(m_pHost, TextPlain());
  m_pDriver->Script({[&](wxDialog& tDialog) {
                       // Each box is set to the opposite of what it shows, so there is a real
                       // change to throw away whatever the stored defaults are.
                       for (const wchar_t* pszBox : {L"chkIgnoreCase", L"chkHideOnMatch", L"chkUseSelectedText"})
                       {
                         wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(tDialog.FindWindow(pszBox));
                         ASSERT_NE(pBox, nullptr) << wxString(pszBox).utf8_string();
                         CModalDriver::Click(pBox, !pBox->GetValue());
                       }
                       // A changed background as well, so the merge fonts page also has something
                       // unsaved when the sheet is cancelled.
                       CToolkitDialogAnswers::AnswerColour(*m_pDriver, wxColour(1, 1, 1));
                       Click(*tSheet.GetMergeFontsPage(), "btnSelectConflictFont");
                     },
                     CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
  EXPECT_EQ(OptionsFile(), strBefore);
}

} // namespace
} // namespace KOLVEX
