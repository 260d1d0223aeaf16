// The diff fonts page of a file type, reached as a user reaches it: the
// Options command of an open diff window, its Fonts page. What the page
// reads from the store, the nine style buttons and their dialogs, what a
// scheme choice replaces, what OK stores, and what the window paints after.
// Also the diff options page's number boxes.

#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "PerspectiveFixture.h"
#include "TextDiffFixture.h"
#include "ToolkitDialogAnswers.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VWXDiff.h"
#include "VWXMappingFileNode.h"
#include "VWXDiffOptions.h"
#include "VWXMIMEAppsPropSheetDiffFontsPg.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextFontSelDlg.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextPreviewCtrl.h"
#include "WaitFor.h"

#include <wx/choice.h>
#include <wx/fileconf.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <iterator>


namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VWX::CMIMEAppsPropSheetDiffFontsPg;
using VWX::CTextDiffCtrl;
typedef CMIMEAppsPropSheetDiffFontsPg::TRow TRow;

// Indexed by TRow, so the order must follow that enumeration. A name too many does not compile,
// but a name too few would leave a null pointer at the end.
const char* const BUTTONS[CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT] = {
  "btnSelectMatchingFont",      "btnSelectModifiedFont",      "btnSelectAddedFont",
  "btnSelectDeletedFont",       "btnSelectMissingFont",       "btnSelectConflictFont",
  "btnSelectIntraMatchingFont", "btnSelectIntraModifiedFont", "btnSelectSelectedFont"};

// In the same row order as BUTTONS. ExpectDefaultScheme compares the whole list with the names of
// the previews, so a swapped pair fails there.
const char* const PLACEHOLDERS[CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT] = {
  "wndPreviewMatchingFont",      "wndPreviewModifiedFont",      "wndPreviewAddedFont",
  "wndPreviewDeletedFont",       "wndPreviewMissingFont",       "wndPreviewConflictFont",
  "wndPreviewIntraMatchingFont", "wndPreviewIntraModifiedFont", "wndPreviewSelectedFont"};

// Carries the three channels over into the toolkit's colour type, so that a stored colour can be
// compared with a window's background.
wxColour Shown(const VRO::CColour& colour)
{
  return wxColour(colour.Red(), colour.Green(), colour.Blue());
}

// Gives null when the dialog is some other one than the options sheet, and callers check for that
// before they use the page.
CMIMEAppsPropSheetDiffFontsPg* FontsPage(wxDialog& tDialog)
{
  VWX::CDiffOptions* pSheet = dynamic_cast<VWX::CDiffOptions*>(&tDialog);
  return pSheet != nullptr ? pSheet->GetFontsPage() : nullptr;
}

// Looks the list up by window name and gives null when there is none or when the window of that
// name is no choice.
wxChoice* Schemes(wxWindow& tPage)
{
  return dynamic_cast<wxChoice*>(tPage.FindWindow(L"cmbSchemes"));
}

// A click of the page's button, as the toolkit delivers it.
void Click(wxWindow& tPage, const char* pszButton)
{
  // XRCID turns the resource name into the numeric id that this FindWindow overload searches for.
  // A failed check below leaves Click alone, and the calling test goes on.
  wxWindow* pButton = tPage.FindWindow(XRCID(pszButton));
  ASSERT_NE(pButton, nullptr) << pszButton;
  wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
  tEvent.SetEventObject(pButton);
  // The handler runs within this call. When the button opens a modal dialog, Click returns only
  // after that dialog has ended, so its steps must be scripted beforehand.
  pButton->ProcessWindowEvent(tEvent);
}

// A choice of the scheme list, as the toolkit delivers it.
void ChooseScheme(wxChoice& tChoice, int nScheme)
{
  // SetSelection changes the list but sends no event, so the event is built by hand. Selection and
  // event carry the same index, whichever of them a handler reads.
  tChoice.SetSelection(nScheme);
  wxCommandEvent tEvent(wxEVT_CHOICE, tChoice.GetId());
  tEvent.SetInt(nScheme);
  tEvent.SetEventObject(&tChoice);
  tChoice.ProcessWindowEvent(tEvent);
}

// What the page shows, read while its sheet is up.
struct TShownPage
{
  // Copies of the values, not pointers to the windows, because they are compared after the sheet
  // has closed. Read appends to these lists, so an object is good for one reading.
  std::vector<std::string> aNames;
  std::vector<std::string> aSamples;
  std::vector<int> aSizes;
  std::vector<wxColour> aBackgrounds;
  std::vector<std::string> aSchemes;
  // Stays -1 when the reading stopped before the scheme list was reached.
  int nSelected = -1;

  // A failed assertion returns from Read only and leaves the lists short. ExpectDefaultScheme then
  // fails on the comparison of the lists.
  void Read(CMIMEAppsPropSheetDiffFontsPg& tPage)
  {
    for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
    {
      VWX::CTextPreviewCtrl* pPreview = tPage.GetPreview(static_cast<TRow>(i));
      ASSERT_NE(pPreview, nullptr);
      // The preview is expected to carry the name of the placeholder it replaced, which is how the
      // test knows that it landed in the right spot.
      aNames.push_back(pPreview->GetName().utf8_string());
      aSamples.push_back(pPreview->GetValue().utf8_string());
      aSizes.push_back(pPreview->GetFont().GetPointSize());
      aBackgrounds.push_back(pPreview->GetBackgroundColour());
    }
    wxChoice* pSchemes = Schemes(tPage);
    ASSERT_NE(pSchemes, nullptr);
    for (unsigned int i = 0; i < pSchemes->GetCount(); ++i)
      aSchemes.push_back(pSchemes->GetString(i).utf8_string());
    nSelected = pSchemes->GetSelection();
  }

  // Nine previews in their placeholders at 10 points, the five schemes,
  // Default chosen and shown.
  void ExpectDefaultScheme() const
  {
    EXPECT_EQ(aNames, std::vector<std::string>(std::begin(PLACEHOLDERS), std::end(PLACEHOLDERS)))
      << "each preview took its placeholder's place";
    EXPECT_EQ(aSamples, (std::vector<std::string>{"Matching Text", "Modified Text", "Added Text", "Deleted Text",
                                                  "Missing Line", "Conflict Line", "Intra-Line Matching Text",
                                                  "Intra-Line Modified Text", "Selected Text"}));
    EXPECT_EQ(aSizes, std::vector<int>(9, 10));
    EXPECT_EQ(aSchemes, (std::vector<std::string>{"Custom", "Default", "Classic", "Gray", "Dark"}));
    // The index counts from 0 in the list above: 0 is Custom and 1 is Default.
    EXPECT_EQ(nSelected, 1);
    // The background list is indexed without a bounds check below, so its length has to be settled
    // first.
    ASSERT_EQ(aBackgrounds.size(), 9u);
    EXPECT_EQ(aBackgrounds[CMIMEAppsPropSheetDiffFontsPg::ROW_MATCHING], wxColour(L"#FFFFFF"));
    EXPECT_EQ(aBackgrounds[CMIMEAppsPropSheetDiffFontsPg::ROW_MODIFIED], wxColour(L"#FFF8C8"));
    EXPECT_EQ(aBackgrounds[CMIMEAppsPropSheetDiffFontsPg::ROW_ADDED], wxColour(L"#D6F5D6"));
    // In decimals this is 250, 214, 214, the colour that the fallback cases of the stored-scheme
    // test expect.
    EXPECT_EQ(aBackgrounds[CMIMEAppsPropSheetDiffFontsPg::ROW_DELETED], wxColour(L"#FAD6D6"));
    EXPECT_EQ(aBackgrounds[CMIMEAppsPropSheetDiffFontsPg::ROW_SELECTED], wxColour(L"#3366CC"));
  }
};

class DiffFontsPageTest : public TEST::CTextDiffFixture
{
protected:
  // The right file has one line more, "b", between two lines that match. It is the second row of
  // the right side, where the painting test looks for its colour.
  void OpenDiff() { Open(Write("left.txt", "a\nc\n"), Write("right.txt", "a\nb\nc\n")); }

  // The window's Options command with the steps run on the sheet, ended
  // with the given button.
  void RunOptions(const CModalDriver::TStep& pfnOnSheet, int nEnd = wxID_OK)
  {
    // Queued before the command, since Command does not return until the sheet has ended.
    // Variables that the step fills by reference are therefore set when RunOptions returns, and
    // AllUsed tells that the sheet came up and took both steps.
    m_pDriver->Script({pfnOnSheet, CModalDriver::PressId(nEnd)});
    Command(CTextDiffCtrl::ID_OPTIONS);
    EXPECT_TRUE(m_pDriver->AllUsed());
  }

  // The stored value of a key of the text/plain entry's group, "" when none.
  static std::string Stored(const wxString& strKey)
  {
    // Opened anew on each call, so the value comes from the file as it is at that moment and not
    // from an object that read it earlier.
    wxFileConfig tFile(wxEmptyString, wxEmptyString, wxString(VRO::COptionsConfig::GetOptionsPath()), wxEmptyString,
                       wxCONFIG_USE_LOCAL_FILE);
    wxString strValue;
    // Tries the groups Type0 to Type19 and takes the first whose SubType is "plain" and which has
    // the key. A "plain" group without the key is passed over, and the search goes on behind it.
    for (int i = 0; i < 20; ++i)
    {
      const wxString strGroup = wxString::Format(L"/FileTypes/Type%d/", i);
      if (tFile.Read(strGroup + L"SubType", wxString()) == L"plain" && tFile.Read(strGroup + strKey, &strValue))
        return strValue.utf8_string();
    }
    return std::string();
  }
};

TEST_F(DiffFontsPageTest, TheFontsPageShowsNinePreviewsOfTheDefaultScheme)
{
  OpenDiff();
  TShownPage tShown;
  RunOptions([&](wxDialog& tDialog) {
    CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
    ASSERT_NE(pPage, nullptr);
    tShown.Read(*pPage);
  });
  tShown.ExpectDefaultScheme();
}

// The same page on the user's road in the full client: a workspace file
// of type text/plain compared with its downloaded revision in the built-in
// diff, shown in a perspective, its Options command, its Fonts page.
TEST(DiffFontsPageFullClientTest, AWorkspaceFilesDiffWindowShowsTheFontsPage)
{
  TEST::RunOnFileWs([](TEST::TFileWs& ws) {
    TEST::UseBuiltInDiff();
    // Stores scheme 1, Default, beforehand, so the expectations at the end do not depend on what
    // the file type had before.
    ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEDiffFontsScheme(TEST::CTextDiffDriver::Filter(L"text", L"plain"), 1));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "mine\n", false));
    TEST::CPanelPerspective tPerspective;
    // The perspective is handed over with the command, and the diff is then looked for in that
    // perspective's container panel.
    ASSERT_TRUE(ws.File(L"a.txt")->OnTreeCmd(20183, VWX::CPerspectivePtr(&tPerspective)));
    VWX::CDiff* pDiff = nullptr;
    // The diff window may appear some time after the command has returned, so the condition is
    // polled. It holds only when the panel has exactly one item, that item is a CDiff and its
    // inner text diff window exists, because the next lines use it.
    ASSERT_TRUE(TEST::WaitFor([&] {
      wxSizer* pSizer = tPerspective.GetContainerPanel()->GetSizer();
      if (pSizer != nullptr && pSizer->GetItemCount() == 1)
        pDiff = dynamic_cast<VWX::CDiff*>(pSizer->GetItem(static_cast<size_t>(0))->GetWindow());
      return pDiff != nullptr && pDiff->GetTextDiffWnd() != nullptr;
    })) << "no diff window in the perspective";
    CTextDiffCtrl* pCtrl = pDiff->GetTextDiffWnd()->GetDiffCtrl();
    ASSERT_NE(pCtrl, nullptr);
    TShownPage tShown;
    // This test has no fixture that supplies a driver, so it makes its own, which must exist
    // before the command opens the sheet.
    TEST::CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
                      ASSERT_NE(pPage, nullptr);
                      tShown.Read(*pPage);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    wxCommandEvent tEvent(wxEVT_MENU, CTextDiffCtrl::ID_OPTIONS);
    tEvent.SetEventObject(pCtrl);
    // Handled within this call: the sheet is opened, read and cancelled before ProcessEvent
    // returns, so tShown is filled when it is compared.
    pCtrl->GetEventHandler()->ProcessEvent(tEvent);
    EXPECT_TRUE(tDriver.AllUsed());
    tShown.ExpectDefaultScheme();
  });
}

// What is stored decides what the page opens on; OK without changes
// stores what was shown.
TEST_F(DiffFontsPageTest, TheStoredSchemeIsReadWithItsFallbacks)
{
  // The gray scheme with one odd colour. The deleted background 9, 8, 7 differs from the 250, 214,
  // 214 of Default, so the last case cannot pass by a fallback.
  VRO::TDiffFonts custom = VRO::CMIMEAppConfig::GetDiffGrayFontsScheme();
  custom.aStyles[VRO::TDiffFonts::STYLE_DELETED].SetBackgroundColour(VRO::CColour(9, 8, 7));
  // The cases share one store, so their order counts. The case with stored custom styles comes
  // last, because those styles would stay and the first case needs a store without any.
  const struct
  {
    const char* pszName;
    int nStored;
    bool bCustomStored;
    int nShown;
    wxColour tDeleted;
    // What OK writes back, which is the scheme shown and not the one found: a stored 7 is shown as
    // 1, and 1 is in the store afterwards.
    int nStoredAfterOk;
  } CASES[] = {
    {"custom without stored styles", 0, false, 1, wxColour(250, 214, 214), 1},
    {"a number no scheme has", 7, false, 1, wxColour(250, 214, 214), 1},
    {"a built-in scheme", 4, false, 4, Shown(VRO::CMIMEAppConfig::GetDiffDarkFontsScheme()
                                              .aStyles[VRO::TDiffFonts::STYLE_DELETED]
                                              .GetBackgroundColour()),
     4},
    {"custom with stored styles", 0, true, 0, wxColour(9, 8, 7), 0},
  };
  OpenDiff();
  for (const auto& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    VRO::CMIMEAppConfig config;
    if (tCase.bCustomStored)
    {
      ASSERT_TRUE(config.SetMIMEDiffFonts(Filter(L"text", L"plain"), custom));
    }
    // Set after the styles, so that the scheme number is the tested one whatever storing the
    // styles does to it.
    ASSERT_TRUE(config.SetMIMEDiffFontsScheme(Filter(L"text", L"plain"), tCase.nStored));
    int nShown = -1;
    wxColour tDeleted;
    RunOptions([&](wxDialog& tDialog) {
      CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
      ASSERT_NE(pPage, nullptr);
      nShown = Schemes(*pPage)->GetSelection();
      tDeleted = pPage->GetPreview(CMIMEAppsPropSheetDiffFontsPg::ROW_DELETED)->GetBackgroundColour();
    });
    EXPECT_EQ(nShown, tCase.nShown);
    EXPECT_EQ(tDeleted, tCase.tDeleted);
    // Read through a new config object after the sheet has closed.
    EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMEDiffFontsScheme(Filter(L"text", L"plain")), tCase.nStoredAfterOk);
  }
}

// Each button opens the style dialog with its own title and sample, the
// row's style and the previews' size; cancelled, it changes nothing.
TEST_F(DiffFontsPageTest, EachStyleButtonOpensItsDialog)
{
  const VRO::TDiffFonts DEFAULTS = VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme();
  const struct
  {
    TRow nRow;
    const char* pszTitle;
    const char* pszSample;
    // The style that the dialog must open with. The added row goes with STYLE_INSERTED, and the
    // selected text has its own member tSelected outside the array of styles.
    VRO::CFontsInfo style;
  } CASES[] = {
    {CMIMEAppsPropSheetDiffFontsPg::ROW_MATCHING, "Select Matching Text Fonts and Colours", "Matching Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_MATCHING]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_MODIFIED, "Select Modifed Text Fonts and Colours", "Modified Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_MODIFIED]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_ADDED, "Select Inserted Text Fonts and Colours", "Inserted Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_INSERTED]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_DELETED, "Select Deleted Text Fonts and Colours", "Deleted Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_DELETED]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_MISSING, "Select Missing Lines Fonts and Colours", "Missing Lines", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_MISSING]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_CONFLICT, "Select Conflict Lines Fonts and Colours", "Conflict Lines", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_CONFLICT]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_INTRA_MATCHING, "Select Intra-Line Matching Text Fonts and Colours",
     "Intra-Line Matching Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_INTRA_MATCHING]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_INTRA_MODIFIED, "Select Intra-Line Modified Text Fonts and Colours",
     "Intra-Line Modified Text", DEFAULTS.aStyles[VRO::TDiffFonts::STYLE_INTRA_MODIFIED]},
    {CMIMEAppsPropSheetDiffFontsPg::ROW_SELECTED, "Select Selected Text Fonts and Colours", "Selected Text", DEFAULTS.tSelected},
  };
  OpenDiff();
  RunOptions(
    [&](wxDialog& tDialog) {
      CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
      ASSERT_NE(pPage, nullptr);
      for (const auto& tCase : CASES)
      {
        SCOPED_TRACE(tCase.pszTitle);
        // Taken anew for each row, so that a change is reported for the button that caused it.
        const VRO::TDiffFonts before = pPage->GetFonts();
        const wxColour tPreviewBefore = pPage->GetPreview(tCase.nRow)->GetBackgroundColour();
        std::string strTitle, strSample;
        int nSize = 0;
        bool bStartsAtRowStyle = false;
        // The answer has to be registered before the click, which blocks until the style dialog is
        // gone. The values are copied out here because that dialog cannot be asked afterwards.
        m_pDriver->Answer(wxID_CANCEL, [&](wxDialog& tStyleDialog) {
          // The cast to a reference throws when another kind of dialog comes up, so no wrong
          // window is read.
          VWX::CTextFontSelDlg& tStyle = dynamic_cast<VWX::CTextFontSelDlg&>(tStyleDialog);
          strTitle = tStyle.GetTitle().utf8_string();
          strSample = tStyle.GetPreview()->GetSample().utf8_string();
          nSize = tStyle.GetPreview()->GetFont().GetPointSize();
          bStartsAtRowStyle = tStyle.GetFonts() == tCase.style;
        });
        Click(*pPage, BUTTONS[tCase.nRow]);
        EXPECT_EQ(strTitle, tCase.pszTitle);
        // The dialog's sample is a text of its own and not always the one of the page's preview:
        // the added row shows "Added Text" on the page and "Inserted Text" here.
        EXPECT_EQ(strSample, tCase.pszSample);
        EXPECT_EQ(nSize, 10);
        EXPECT_TRUE(bStartsAtRowStyle);
        EXPECT_TRUE(pPage->GetFonts() == before) << "cancelled: the style stays";
        EXPECT_EQ(pPage->GetPreview(tCase.nRow)->GetBackgroundColour(), tPreviewBefore);
        // A cancelled style dialog must not turn the scheme into Custom, neither in the list nor
        // in the page's own value.
        EXPECT_EQ(Schemes(*pPage)->GetSelection(), 1);
        EXPECT_EQ(pPage->GetScheme(), 1);
      }
    },
    wxID_CANCEL);
}

// The added-text style given background 1,2,3 and the conflict style
// hatched, through the style dialog's own buttons: only those previews
// change, the scheme becomes Custom, OK stores the whole set, and the
// window paints an added row in the new colour.
TEST_F(DiffFontsPageTest, EditedStylesAreStoredAsCustomAndPainted)
{
  OpenDiff();
  std::vector<wxColour> aBefore, aAfter;
  int nScheme = -1;
  VRO::TDiffFonts shown;
  RunOptions([&](wxDialog& tDialog) {
    CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
    ASSERT_NE(pPage, nullptr);
    for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
      aBefore.push_back(pPage->GetPreview(static_cast<TRow>(i))->GetBackgroundColour());
    // Two steps for the style dialog. The first opens the toolkit's colour dialog, whose answer is
    // registered separately on the next line, and the second accepts the style. Both must be in
    // place before the click.
    m_pDriver->Script({CModalDriver::Press("btnSelectBackgroundColour"), CModalDriver::Press("btnOK")});
    TEST::CToolkitDialogAnswers::AnswerColour(*m_pDriver, wxColour(1, 2, 3));
    Click(*pPage, "btnSelectAddedFont");
    m_pDriver->Script({CModalDriver::Tick(XRCID("chkCrosshatchBackground")), CModalDriver::Press("btnOK")});
    Click(*pPage, "btnSelectConflictFont");
    for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
      aAfter.push_back(pPage->GetPreview(static_cast<TRow>(i))->GetBackgroundColour());
    nScheme = Schemes(*pPage)->GetSelection();
    shown = pPage->GetFonts();
  });
  ASSERT_EQ(aAfter.size(), 9u);
  // The conflict row is expected to be unchanged here although it was edited, because the hatching
  // is a brush style and leaves the background colour as it was.
  for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
    if (i == CMIMEAppsPropSheetDiffFontsPg::ROW_ADDED)
      EXPECT_EQ(aAfter[i], wxColour(1, 2, 3));
    else
      EXPECT_EQ(aAfter[i], aBefore[i]) << "row " << i;
  EXPECT_EQ(nScheme, 0) << "Custom";
  EXPECT_EQ(Stored(L"DiffFontsScheme"), "0");
  // The colour 1, 2, 3 is stored in hexadecimal as #010203. The position is checked too, so the
  // colour has to be in its own field of the record and not just somewhere in it.
  EXPECT_EQ(Stored(L"DiffFonts/Inserted").find(",#010203,"), 15u) << Stored(L"DiffFonts/Inserted");
  EXPECT_NE(Stored(L"DiffFonts/Conflict").find(",113,"), std::string::npos) << Stored(L"DiffFonts/Conflict");
  VRO::TDiffFonts stored;
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEDiffFonts(Filter(L"text", L"plain"), stored));
  // The whole set is compared, since Custom stores every style of the page and not just the two
  // edited ones.
  EXPECT_TRUE(stored == shown) << "the other styles as shown";
  EXPECT_EQ(stored.aStyles[VRO::TDiffFonts::STYLE_CONFLICT].GetBrushStyle(), 113);

  // The window took the new style: an added row's background on screen.
  VWX::CTextCtrl* pRight = Ctrl()->GetRightCtrl();
  // The repaint may come after the sheet has closed, so the window is grabbed again until the
  // pixel has the new colour or the wait runs out.
  ASSERT_TRUE(TEST::WaitFor([&] {
    const wxImage tImage = Grab(pRight);
    // A point 30 pixels right of the text margin, meant to hit the row's background and not the
    // single letter at the start of the line.
    const int x = Ctrl()->GetTextMargin() + 30;
    // One line height and a half down is the middle of the second row, the added "b". With a line
    // height of 16 that is 24.
    const int y = Ctrl()->GetLineHeight() + Ctrl()->GetLineHeight() / 2;
    return tImage.IsOk() && tImage.GetRed(x, y) == 1 && tImage.GetGreen(x, y) == 2 && tImage.GetBlue(x, y) == 3;
  })) << "the added row is not painted 1,2,3";
}

// A built-in scheme after custom edits replaces every preview at once and
// stores its number only; Custom keeps what is shown and stores it.
TEST_F(DiffFontsPageTest, ASchemeReplacesEveryStyleAndCustomKeepsThem)
{
  // Puts a custom set in the store that differs from both Default and Classic, so it shows whether
  // a later OK leaves the set alone or overwrites it.
  VRO::TDiffFonts earlier = VRO::CMIMEAppConfig::GetDiffDarkFontsScheme();
  ASSERT_TRUE(VRO::CMIMEAppConfig().SetMIMEDiffFonts(Filter(L"text", L"plain"), earlier));
  OpenDiff();
  // Two records stand for the set: the first of the style rows and the selected text, which is
  // kept outside the style array.
  const std::string strGroupBefore = Stored(L"DiffFonts/Matching") + Stored(L"DiffFonts/Selected");
  const VRO::TDiffFonts classic = VRO::CMIMEAppConfig::GetDiffClassicFontsScheme();
  bool bAllClassic = false;
  RunOptions([&](wxDialog& tDialog) {
    CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
    ASSERT_NE(pPage, nullptr);
    // The matching style is edited first, so that the scheme chosen next has a change of the
    // user's to replace.
    m_pDriver->Script({CModalDriver::Press("btnSelectBackgroundColour"), CModalDriver::Press("btnOK")});
    TEST::CToolkitDialogAnswers::AnswerColour(*m_pDriver, wxColour(1, 2, 3));
    Click(*pPage, "btnSelectMatchingFont");
    // Index 2 of the list is Classic.
    ChooseScheme(*Schemes(*pPage), 2);
    // Evaluated while the sheet is up. The page's data is compared as a whole and the previews by
    // two rows, so a page that changed its data without repainting the previews would be noticed.
    bAllClassic = pPage->GetFonts() == classic &&
                  pPage->GetPreview(CMIMEAppsPropSheetDiffFontsPg::ROW_MATCHING)->GetBackgroundColour() ==
                    Shown(classic.aStyles[VRO::TDiffFonts::STYLE_MATCHING].GetBackgroundColour()) &&
                  pPage->GetPreview(CMIMEAppsPropSheetDiffFontsPg::ROW_SELECTED)->GetBackgroundColour() ==
                    Shown(classic.tSelected.GetBackgroundColour());
  });
  EXPECT_TRUE(bAllClassic);
  EXPECT_EQ(Stored(L"DiffFontsScheme"), "2");
  EXPECT_EQ(Stored(L"DiffFonts/Matching") + Stored(L"DiffFonts/Selected"), strGroupBefore)
    << "a built-in scheme leaves the custom set stored";

  // The second half builds on the first. The store now says Classic, so the sheet opens on it, and
  // the choice of Custom has to keep the Classic styles.
  VRO::TDiffFonts kept;
  std::vector<wxColour> aBefore, aAfter;
  RunOptions([&](wxDialog& tDialog) {
    CMIMEAppsPropSheetDiffFontsPg* pPage = FontsPage(tDialog);
    ASSERT_NE(pPage, nullptr);
    for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
      aBefore.push_back(pPage->GetPreview(static_cast<TRow>(i))->GetBackgroundColour());
    ChooseScheme(*Schemes(*pPage), 0);
    for (int i = 0; i < CMIMEAppsPropSheetDiffFontsPg::ROW_COUNT; ++i)
      aAfter.push_back(pPage->GetPreview(static_cast<TRow>(i))->GetBackgroundColour());
    kept = pPage->GetFonts();
  });
  EXPECT_EQ(aAfter, aBefore) << "Custom changes no preview";
  EXPECT_TRUE(kept == classic);
  VRO::TDiffFonts stored;
  // The custom set was Dark until now. Reading Classic back proves that OK with Custom chosen
  // wrote the shown styles over it.
  ASSERT_TRUE(VRO::CMIMEAppConfig().GetMIMEDiffFonts(Filter(L"text", L"plain"), stored));
  EXPECT_TRUE(stored == classic) << "the shown styles became the custom set";
  EXPECT_EQ(Stored(L"DiffFontsScheme"), "0");
}

// The number boxes of the Options page: typed keys through the toolkit,
// then what OK stores from the text.
TEST_F(DiffFontsPageTest, TheNumberBoxesTakeDigitsOnlyAndStoreWholeNumbers)
{
  // A known value for the first look at the box, which is read before anything is typed.
  VRO::CMIMEAppConfig().SetMIMETabSize(Filter(L"text", L"plain"), 4);
  OpenDiff();
  // The third case mixes both kinds of key: from "4:5" the colon is dropped and the digits around
  // it stay, which leaves "45".
  const struct
  {
    const char* pszName;
    const wchar_t* pszBox;
    const char* pszTyped;
    std::string strShown;
  } TYPING[] = {{"a colon is refused", L"edtTabSize", ":", ""},
                {"digits are taken", L"edtTabSize", "12", "12"},
                {"a colon in the percentage", L"edtIntralinePercent", "4:5", "45"}};
  std::string strFirst;
  RunOptions(
    [&](wxDialog& tDialog) {
      wxTextCtrl* pTab = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow(L"edtTabSize"));
      ASSERT_NE(pTab, nullptr);
      strFirst = pTab->GetValue().utf8_string();
      wxUIActionSimulator& tInput = TEST::Input();
      for (const auto& tCase : TYPING)
      {
        SCOPED_TRACE(tCase.pszName);
        wxTextCtrl* pBox = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow(tCase.pszBox));
        ASSERT_NE(pBox, nullptr);
        // Empties the box without sending a text event, so what an earlier case typed into it does
        // not count.
        pBox->ChangeValue(wxString());
        pBox->SetFocus();
        // The simulator types into whatever window has the focus, and the focus may arrive later
        // than the call that asks for it.
        ASSERT_TRUE(TEST::WaitFor([&] { return pBox->HasFocus(); }));
        tInput.Text(tCase.pszTyped);
        // The result of the wait is not used. The comparison below decides, and on a failure it
        // prints the text that was really in the box.
        TEST::WaitFor([&] { return pBox->GetValue().utf8_string() == tCase.strShown; });
        EXPECT_EQ(pBox->GetValue().utf8_string(), tCase.strShown);
      }
    },
    wxID_CANCEL);
  EXPECT_EQ(strFirst, "4");

  // ChangeValue puts the text in without any key press, so the digit filter does not apply and OK
  // gets to see such texts. An empty box is stored as 0, and "12.5" as its whole part 12.
  const struct
  {
    const wchar_t* pszText;
    int nStored;
  } STORING[] = {{L"", 0}, {L"12.5", 12}};
  for (const auto& tCase : STORING)
  {
    RunOptions([&](wxDialog& tDialog) {
      wxTextCtrl* pTab = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow(L"edtTabSize"));
      ASSERT_NE(pTab, nullptr);
      pTab->ChangeValue(tCase.pszText);
    });
    EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMETabSize(Filter(L"text", L"plain")), tCase.nStored)
      << wxString(tCase.pszText).utf8_string();
  }
}

} // namespace
} // namespace KOLVEX
