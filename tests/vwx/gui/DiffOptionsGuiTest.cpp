// The "Diff & Merge Options" sheet of a file type: its title, pages and
// settings group, what OK stores, what a refused value leaves, and a diff
// window that closes after the sheet changed its options.

#include "DiffOwnerFixture.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VWXDiffOptions.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;

// The values a run types into the sheet.
struct TEntry
{
  bool bShowLineNo = true;
  bool bShowWhitespace = true;
  bool bIgnoreWhitespace = false;
  bool bIgnoreCase = true;
  bool bInsertSpaces = false;
  // This value and the next differ from the 4 and 70 that the tests find stored at first, so an
  // option that was not written shows up.
  const wchar_t* pszTabSize = L"8";
  const wchar_t* pszPercent = L"40";
  // An index into the scheme list. The default 0 is Custom, so a run with an unchanged entry
  // stores the font styles as well as the number.
  int nScheme = 0;
  bool bHideOnFind = true;
  bool bFindSelected = true;
};

// Searches the sheet by window name, which also finds boxes on pages that are not in front.
// SetValue sends no event, so this suits options that are read when OK is pressed.
void Check(wxDialog& tDialog, const wchar_t* pszName, bool bValue)
{
  wxCheckBox* pBox = dynamic_cast<wxCheckBox*>(tDialog.FindWindow(pszName));
  ASSERT_NE(pBox, nullptr) << wxString(pszName).utf8_str();
  pBox->SetValue(bValue);
}

// ChangeValue passes by the key filter of the number boxes, which lets a test enter a text such as
// "abc".
void Type(wxDialog& tDialog, const wchar_t* pszName, const wchar_t* pszText)
{
  wxTextCtrl* pText = dynamic_cast<wxTextCtrl*>(tDialog.FindWindow(pszName));
  ASSERT_NE(pText, nullptr) << wxString(pszName).utf8_str();
  pText->ChangeValue(pszText);
}

// The entry is captured by copy because the step runs later, when a temporary such as the one in
// Enter(TEntry()) is gone. The text pointers in it stay good, since they point to string literals.
CModalDriver::TStep Enter(const TEntry& tEntry)
{
  return [tEntry](wxDialog& tDialog) {
    Check(tDialog, L"chkShowLineNo", tEntry.bShowLineNo);
    Check(tDialog, L"chkShowWhitespace", tEntry.bShowWhitespace);
    Check(tDialog, L"chkIgnoreWhitespace", tEntry.bIgnoreWhitespace);
    Check(tDialog, L"chkIgnoreCase", tEntry.bIgnoreCase);
    Check(tDialog, L"chkInsertSpaces", tEntry.bInsertSpaces);
    Type(tDialog, L"edtTabSize", tEntry.pszTabSize);
    Type(tDialog, L"edtIntralinePercent", tEntry.pszPercent);
    wxChoice* pSchemes = dynamic_cast<wxChoice*>(tDialog.FindWindow(L"cmbSchemes"));
    ASSERT_NE(pSchemes, nullptr);
    // Chosen as a user chooses it: the page follows the choice's event.
    pSchemes->SetSelection(tEntry.nScheme);
    wxCommandEvent tChosen(wxEVT_CHOICE, pSchemes->GetId());
    tChosen.SetInt(tEntry.nScheme);
    tChosen.SetEventObject(pSchemes);
    pSchemes->ProcessWindowEvent(tChosen);
    Check(tDialog, L"chkHideOnMatch", tEntry.bHideOnFind);
    Check(tDialog, L"chkUseSelectedText", tEntry.bFindSelected);
  };
}

class DiffOptionsTest : public TEST::CDiffOwnerFixture
{
protected:
  // The steps are queued before the sheet runs, because RunPropertySheet returns only when the
  // sheet has ended. The sheet is destroyed on return, so tests look at the store and not at the
  // controls. Without a parent the fixture's host window is used.
  int Run(const std::vector<CModalDriver::TStep>& aSteps, wxWindow* pParent = nullptr)
  {
    VWX::CDiffOptions tSheet(pParent != nullptr ? pParent : m_pHost, TextPlain());
    m_pDriver->Script(aSteps);
    return tSheet.RunPropertySheet();
  }
};

TEST_F(DiffOptionsTest, TitlePagesAndSettings)
{
  // The sheet is built but never run, so no steps are needed. Its pages must be filled by
  // construction alone.
  VWX::CDiffOptions tSheet(m_pHost, TextPlain());
  EXPECT_EQ(tSheet.GetTitle(), L"'text/plain' Diff & Merge Options");
  EXPECT_EQ(tSheet.GetSettings().GetGroupName(), L"DiffOptionsPropSheet");
  wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
  ASSERT_NE(pBook, nullptr);
  // Asserted, because the page texts below are asked for by index.
  ASSERT_EQ(pBook->GetPageCount(), 3u);
  EXPECT_EQ(pBook->GetPageText(0), L"Options");
  EXPECT_EQ(pBook->GetPageText(1), L"Fonts");
  EXPECT_EQ(pBook->GetPageText(2), L"Find");
  EXPECT_EQ(pBook->GetSelection(), 0);
  // The pages show what is stored.
  wxTextCtrl* pTab = dynamic_cast<wxTextCtrl*>(tSheet.FindWindow(L"edtTabSize"));
  ASSERT_NE(pTab, nullptr);
  EXPECT_EQ(pTab->GetValue(), L"4");
  wxChoice* pSchemes = dynamic_cast<wxChoice*>(tSheet.FindWindow(L"cmbSchemes"));
  ASSERT_NE(pSchemes, nullptr);
  // Index 1 is Default, between Custom at 0 and the other built-in schemes.
  EXPECT_EQ(pSchemes->GetSelection(), 1);
  EXPECT_EQ(pSchemes->GetString(0), L"Custom");
  EXPECT_EQ(pSchemes->GetString(4), L"Dark");
}

TEST_F(DiffOptionsTest, OkStoresTheOptionsTheSchemeAndCustomFonts)
{
  ASSERT_EQ(Run({Enter(TEntry()), CModalDriver::PressId(wxID_OK)}), wxID_OK);
  // Made after the sheet has closed, so that it reads what OK stored.
  const VRO::CMIMEAppConfig config;
  const VRO::TMIMEAppFilter filter = TextPlain();
  EXPECT_TRUE(config.ShowMIMELineNo(filter));
  EXPECT_TRUE(config.ShowMIMEWhitespace(filter));
  EXPECT_FALSE(config.IgnoreMIMEWhitespace(filter));
  EXPECT_TRUE(config.IgnoreMIMECase(filter));
  EXPECT_FALSE(config.InsertTabSpaces(filter));
  EXPECT_EQ(config.GetMIMETabSize(filter), 8);
  EXPECT_EQ(config.GetMIMEIntraLinePercent(filter), 40);
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(filter), 0);
  VRO::TDiffFonts fonts;
  ASSERT_TRUE(config.GetMIMEDiffFonts(filter, fonts)) << "the custom scheme stores the fonts";
  // The page opened on Default, and choosing Custom keeps what is shown, so the stored custom set
  // equals the default one.
  EXPECT_TRUE(fonts == VRO::CMIMEAppConfig::GetDiffDefaultFontsScheme()) << "the fonts the page held";
  // The two find options are read without a file type: they belong to the general options, not to
  // the text/plain entry.
  const VRO::COptionsConfig options;
  EXPECT_TRUE(options.HideOnFind());
  EXPECT_TRUE(options.FindSelected());
}

TEST_F(DiffOptionsTest, ABuiltInSchemeStoresItsNumberOnly)
{
  TEntry tEntry;
  tEntry.nScheme = 2;
  tEntry.pszTabSize = L"abc";
  tEntry.bHideOnFind = false;
  ASSERT_EQ(Run({Enter(tEntry), CModalDriver::PressId(wxID_OK)}), wxID_OK);
  const VRO::CMIMEAppConfig config;
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(TextPlain()), 2);
  VRO::TDiffFonts fonts;
  // False means that no custom set is stored. Scheme 2 is found by its number, so there is nothing
  // more to write.
  EXPECT_FALSE(config.GetMIMEDiffFonts(TextPlain(), fonts));
  EXPECT_EQ(config.GetMIMETabSize(TextPlain()), 0) << "a text that is no number is 0";
  EXPECT_FALSE(VRO::COptionsConfig().HideOnFind());
}

// A tab size out of range: the sheet stays open, the options after it are
// not stored, the scheme is.
TEST_F(DiffOptionsTest, ARefusedValueKeepsTheSheetOpen)
{
  TEntry tEntry;
  tEntry.pszTabSize = L"100";
  tEntry.pszPercent = L"40";
  tEntry.nScheme = 3;
  bool bStillOpen = false;
  // The third step runs after the OK press and finds the sheet still modal, which proves the
  // refusal. The last step is needed to end the run, and its button gives the cancel result.
  const int nResult = Run({Enter(tEntry), CModalDriver::PressId(wxID_OK),
                           [&](wxDialog& tDialog) { bStillOpen = tDialog.IsShown() && tDialog.IsModal(); },
                           CModalDriver::PressId(wxID_CANCEL)});
  EXPECT_EQ(nResult, wxID_CANCEL);
  EXPECT_TRUE(bStillOpen);
  const VRO::CMIMEAppConfig config;
  // Cancel takes nothing back. The options written before the refused tab size stay, the 40 typed
  // behind it never arrives and 70 remains, while the scheme of the other page is stored.
  EXPECT_TRUE(config.IgnoreMIMECase(TextPlain())) << "stored before the refusal";
  EXPECT_EQ(config.GetMIMETabSize(TextPlain()), 4);
  EXPECT_EQ(config.GetMIMEIntraLinePercent(TextPlain()), 70) << "not stored after it";
  EXPECT_EQ(config.GetMIMEDiffFontsScheme(TextPlain()), 3);
}

// Window A reads tab size 4; the sheet opened from window B stores 8; A
// closes and the 8 stays.
TEST_F(DiffOptionsTest, AWindowClosedAfterTheSheetKeepsTheSheetsValues)
{
  m_pOwner->Compare(L"a\n", L"b\n");
  // Confirms that the window holds the old value 4 in its own options, since otherwise closing it
  // could not put the wrong number back.
  ASSERT_EQ(m_pOwner->GetOptions().nTabSize, 4);
  // A parent other than the diff window, so the sheet is not opened from the window whose options
  // it changes.
  wxFrame* pOther = new wxFrame(nullptr, wxID_ANY, L"B");
  pOther->Show();
  TEntry tEntry;
  tEntry.pszTabSize = L"8";
  ASSERT_EQ(Run({Enter(tEntry), CModalDriver::PressId(wxID_OK)}, pOther), wxID_OK);
  pOther->Destroy();
  // The step under test: the window closes with the options it read at the start. If it wrote
  // those back, the tab size would be 4 again.
  CloseOwner();
  const VRO::CMIMEAppConfig config;
  EXPECT_EQ(config.GetMIMETabSize(TextPlain()), 8);
  EXPECT_TRUE(config.ShowMIMELineNo(TextPlain()));
  EXPECT_EQ(config.GetMIMEIntraLinePercent(TextPlain()), 40);
}

} // namespace
} // namespace KOLVEX
