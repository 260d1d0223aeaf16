// The file types the client keeps, edited through Tools > Options: the
// Preferences list with New, Properties and Delete, the sheet of one file
// type with its general page and its three application lists, and what the
// sheet's OK stores, in which order, and what it tells when the store
// refuses a step.

#include "ControlsFixture.h"
#include "MergeViewFixture.h"
#include "VROMIMEAppConfig.h"
#include "VROOptionsConfig.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXMIMEAppPropSheet.h"
#include "VWXMIMEAppPropSheetGenPg.h"
#include "VWXMIMEAppsPropSheet.h"
#include "VWXMIMEAppsPropSheetDiffPg.h"
#include "VWXMIMEAppsPropSheetEditorPg.h"
#include "VWXMIMEAppsPropSheetGenPg.h"
#include "VWXMIMEAppsPropSheetMergePg.h"
#include "VWXOptionsPropSheet.h"
#include "VWXOptionsPropSheetMIMEPg.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treebook.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KOLVEX;
using namespace KOLVEX::VWX;
using TEST::CModalDriver;
using namespace KOLVEX::VWX::FrameDefs;

namespace {

// Drives the file type dialogs as a user would and compares what they show and report with what
// ends up in the options file. A test seeds the store through CMIMEAppConfig, queues its steps and
// message box answers with m_pDriver, and then opens a modal dialog, which runs those steps before
// control returns. Results are read back through fresh config objects, from the raw file, or from
// the list of recorded setter calls. Because opening a dialog blocks, scripts and answers have to
// be queued before the press or command that needs them. Call recording is static state shared
// between tests, so the fixture's TearDown switches it off.
VRO::TMIMEAppFilter Key(const wchar_t* pszType, const wchar_t* pszSubType, const wchar_t* pszExtension)
{
  VRO::TMIMEAppFilter filter;
  filter.strType = pszType;
  filter.strSubType = pszSubType;
  filter.strExtension = pszExtension;
  return filter;
}

// The path follows from the name: App(L"vim") gives /usr/bin/vim with the one-file parameter %1. A
// test that needs two entries with equal names changes strPath afterwards.
VRO::TMIMEApp App(const wchar_t* pszName)
{
  VRO::TMIMEApp app;
  app.strName = pszName;
  app.strPath = wxString(L"/usr/bin/") + pszName;
  app.strParams = L"%1";
  return app;
}

// Reads the options file raw, so comparing two snapshots shows any change in content, even in keys
// the config classes do not read. A file that cannot be opened gives an empty string.
std::string FileBytes()
{
  std::ifstream file(VRO::COptionsConfig::GetOptionsPath().ToUTF8String(), std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The first call fixes the kind and the key, and GetNextMIMEApp takes neither, so the position
// lives in the config object and the whole walk has to use the same one. The names come back in
// stored order, which the tests compare as well.
std::vector<std::string> Listed(VRO::CMIMEAppConfig::TAppKind nKind, const VRO::TMIMEAppFilter& filter)
{
  VRO::CMIMEAppConfig config;
  std::vector<std::string> aNames;
  VRO::TMIMEApp app;
  // A kind other than APP_DIFF and APP_MERGE falls through to the editors.
  bool bMore = nKind == VRO::CMIMEAppConfig::APP_DIFF    ? config.GetFirstMIMEDiffApp(filter, app)
               : nKind == VRO::CMIMEAppConfig::APP_MERGE ? config.GetFirstMIMEMergeApp(filter, app)
                                                         : config.GetFirstMIMEEditorApp(filter, app);
  for (; bMore; bMore = config.GetNextMIMEApp(app))
    aNames.push_back(app.strName.ToUTF8String());
  return aNames;
}

// Gives the keys in stored order, in the form "text/x-c c". A key without an extension has no
// trailing blank, as in "text/plain".
std::vector<std::string> StoredKeys()
{
  VRO::CMIMEAppConfig config;
  std::vector<std::string> aKeys;
  VRO::TMIMEAppFilter filter;
  for (bool b = config.GetFirstMIMEFilter(filter); b; b = config.GetNextMIMEFilter(filter))
    aKeys.push_back(filter.GetString().ToUTF8String());
  return aKeys;
}

// Goes past CMIMEAppConfig to the file, so that a missing key can be told from a stored number. It
// returns false both when the type has no SyntaxHighlighting entry and when the type is not stored
// at all, and nValue then keeps what the caller put in it.
bool HasHighlighting(const VRO::TMIMEAppFilter& filter, long& nValue)
{
  std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
  // The groups are numbered from 1, and the loop ends at the first missing number, so it relies on
  // the numbering having no gaps.
  for (int n = 1; pFile->HasGroup(wxString::Format("/FileTypes/Type%d", n)); ++n)
  {
    const wxString strGroup = wxString::Format("/FileTypes/Type%d", n);
    // The extension is not compared. Two stored types that differ in nothing else would both be
    // answered from the one with the lower number.
    if (pFile->Read(strGroup + "/Type", wxString()) == wxString(filter.strType) &&
        pFile->Read(strGroup + "/SubType", wxString()) == wxString(filter.strSubType))
      return pFile->Read(strGroup + "/SyntaxHighlighting", &nValue);
  }
  return false;
}

// Column 1 is the subtype in the Preferences list and the path in the application lists. A null
// list gives no rows.
std::vector<std::string> ListRows(wxListCtrl* pList, int nColumn = 0)
{
  std::vector<std::string> aRows;
  for (long n = 0; pList != nullptr && n < pList->GetItemCount(); ++n)
    aRows.push_back(pList->GetItemText(n, nColumn).utf8_string());
  return aRows;
}

// Gives -1 when no row is selected, which is why callers start their result at -2: a script that
// did not run then looks different from an empty selection.
long SelectedRow(wxListCtrl* pList)
{
  return pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

// Clears the rows first, so that a row of -1 leaves the list with no selection.
void Select(wxListCtrl* pList, long nRow)
{
  for (long n = 0; n < pList->GetItemCount(); ++n)
    pList->SetItemState(n, 0, wxLIST_STATE_SELECTED);
  if (nRow >= 0)
    pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

// Gives null when no child has that XRC name or when the child is not a T. Callers use the result
// directly, so a renamed control or a changed control class stops the test here.
template <class T> T* Find(wxWindow& tParent, const char* pszName)
{
  return wxDynamicCast(tParent.FindWindow(XRCID(pszName)), T);
}

// Update handlers normally run at idle time, so they are forced here before the state is read;
// otherwise the answer could be that of the previous selection. A missing control also counts as
// not enabled.
bool IsEnabled(wxWindow& tParent, int nId)
{
  tParent.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxWindow* pCtrl = tParent.FindWindow(nId);
  return pCtrl != nullptr && pCtrl->IsEnabled();
}

// Sends the event straight to the button's handler, so it arrives even when the button is
// disabled. The tests use this to press Up and Down where they must have no effect. The handler
// runs before Click returns, including any message box it shows.
void Click(wxWindow& tPage, int nId)
{
  wxCommandEvent tEvent(wxEVT_BUTTON, nId);
  tEvent.SetEventObject(tPage.FindWindow(nId));
  tPage.FindWindow(nId)->GetEventHandler()->ProcessEvent(tEvent);
}

// The captions of the tree, categories' pages indented by two blanks.
std::vector<std::string> TreeCaptions(wxTreebook* pBook)
{
  std::vector<std::string> aCaptions;
  for (size_t n = 0; pBook != nullptr && n < pBook->GetPageCount(); ++n)
  {
    const bool bSub = pBook->GetPageParent(n) != wxNOT_FOUND;
    aCaptions.push_back((bSub ? "  " : "") + pBook->GetPageText(n).utf8_string());
  }
  return aCaptions;
}

// Adds the two stock keys and the helpers that run a sheet to the controls fixture, from which the
// dialog driver comes.
class FileTypesTest : public TEST::CControlsFixture
{
protected:
  // The menu event is processed synchronously. Command(ID_OPTIONS) therefore returns once the
  // Options dialog has closed, and the values its script collected can be checked right after.
  static void Command(int nId)
  {
    wxCommandEvent tEvent(wxEVT_MENU, nId);
    tEvent.SetEventObject(&TEST::MainFrame());
    TEST::MainFrame().GetEventHandler()->ProcessEvent(tEvent);
  }

  // The store a few of the tests start from: text/x-c "c" with two
  // editors and a tab size, and text/plain.
  void StoreTwoTypes()
  {
    VRO::CMIMEAppConfig config;
    // The order matters to the tests: text/x-c becomes Type1 in the file and row 0 in the
    // Preferences list, text/plain becomes Type2 and row 1.
    ASSERT_TRUE(config.AddMIMEFilter(m_tC));
    ASSERT_TRUE(config.AddMIMEFilter(m_tPlain));
    VCM::CArray<VRO::TMIMEApp> aEditors;
    aEditors.Add(App(L"vim"));
    aEditors.Add(App(L"emacs"));
    ASSERT_TRUE(config.SetEditorApps(m_tC, aEditors));
    ASSERT_TRUE(config.SetMIMETabSize(m_tC, 8));
  }

  // Runs the sheet of the key over the main frame with the steps, then
  // Cancel when the steps left it open; the sheet's result.
  int RunSheet(const VRO::TMIMEAppFilter& filter, const std::function<void(CMIMEAppsPropSheet&)>& pfnSteps)
  {
    // Built before the script is queued, because the steps work on the sheet itself and its pages
    // rather than on the plain wxDialog they are handed.
    CMIMEAppsPropSheet tSheet(&TEST::MainFrame(), filter);
    m_pDriver->Script({[&](wxDialog& tDialog) {
      pfnSteps(tSheet);
      // An accepted OK has already ended the modal loop, and ending it twice is an error in
      // wxWidgets. A refused OK leaves the sheet modal, so wxID_CANCEL as the result means that no
      // OK went through.
      if (tDialog.IsModal())
        tDialog.EndModal(wxID_CANCEL);
    }});
    return tSheet.RunPropertySheet();
  }

  // Presses OK with every message box answered and seen.
  void PressOk(CMIMEAppsPropSheet& tSheet, std::vector<std::string>& aTold, int nBoxes)
  {
    // The answers go in ahead of the press, since the boxes appear while OK is still being
    // handled. Passing 0 states that no box is expected, and aTold collects the texts in the order
    // shown.
    for (int n = 0; n < nBoxes; ++n)
      m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { aTold.push_back(TEST::CMergeLook::MessageOf(tBox)); });
    CModalDriver::PressId(wxID_OK)(tSheet);
  }

  // Writes to the controls and not to members of the page, so the key takes the same way through
  // the sheet as typed text. An empty extension is a valid part of a key.
  static void SetKey(CMIMEAppsPropSheet& tSheet, const wchar_t* pszType, const wchar_t* pszSubType,
                     const wchar_t* pszExtension)
  {
    Find<wxComboBox>(*tSheet.m_pGenPg, "cmbType")->SetValue(pszType);
    Find<wxTextCtrl>(*tSheet.m_pGenPg, "edtSubtype")->SetValue(pszSubType);
    Find<wxTextCtrl>(*tSheet.m_pGenPg, "edtExtension")->SetValue(pszExtension);
  }

  void TearDown() override
  {
    // A failed ASSERT leaves a test body before its own RecordCalls(false), and the setting would
    // then carry over into the next test.
    VRO::CMIMEAppConfig::RecordCalls(false);
    TEST::CControlsFixture::TearDown();
  }

  // The two stock keys cover a type with an extension and one without, which differ in their text
  // form and in the sheet's title.
  const VRO::TMIMEAppFilter m_tC = Key(L"text", L"x-c", L"c");
  const VRO::TMIMEAppFilter m_tPlain = Key(L"text", L"plain", L"");
};

} // namespace

// Two modal dialogs are nested here: the outer script runs in the Options dialog and queues the
// inner one for the sheet that the New button opens.
TEST_F(FileTypesTest, ToolsOptionsLeadsToPreferencesAndNewCreatesAFileType)
{
  std::vector<std::string> aOptionsTree, aColumns, aSheetTree, aTypes, aRowsAfter;
  std::string strOptionsTitle, strSheetTitle;
  // Each flag starts at the opposite of its expected value, so a script that did not run cannot
  // pass for a correct result.
  bool bNewEnabled = false, bPropertiesEnabled = true, bDeleteEnabled = true;
  long nRowsBefore = -1;
  m_pDriver->Script({[&](wxDialog& tDialog) {
    auto& tOptions = dynamic_cast<COptionsPropSheet&>(tDialog);
    strOptionsTitle = tOptions.GetTitle().utf8_string();
    aOptionsTree = TreeCaptions(wxDynamicCast(tOptions.GetBookCtrl(), wxTreebook));
    COptionsPropSheetMIMEPg& tPage = *tOptions.GetMIMEPage();
    wxListCtrl* pList = tPage.GetListCtrl();
    ASSERT_NE(pList, nullptr);
    for (int n = 0; n < pList->GetColumnCount(); ++n)
    {
      wxListItem tColumn;
      // GetColumn fills in just the fields named in the mask, so both the text and the width have
      // to be asked for.
      tColumn.SetMask(wxLIST_MASK_TEXT | wxLIST_MASK_WIDTH);
      pList->GetColumn(n, tColumn);
      aColumns.push_back(tColumn.GetText().utf8_string() + " " + std::to_string(tColumn.GetWidth()));
    }
    nRowsBefore = pList->GetItemCount();
    bNewEnabled = IsEnabled(tPage, XRCID("btnNew"));
    bPropertiesEnabled = IsEnabled(tPage, XRCID("btnProperties"));
    bDeleteEnabled = IsEnabled(tPage, XRCID("btnDelete"));
    // Queued before btnNew is pressed, because that press does not return until the sheet has
    // closed again.
    m_pDriver->Script({[&](wxDialog& tInner) {
      auto& tSheet = dynamic_cast<CMIMEAppsPropSheet&>(tInner);
      strSheetTitle = tSheet.GetTitle().utf8_string();
      aSheetTree = TreeCaptions(wxDynamicCast(tSheet.GetBookCtrl(), wxTreebook));
      wxComboBox* pType = Find<wxComboBox>(*tSheet.m_pGenPg, "cmbType");
      for (unsigned n = 0; n < pType->GetCount(); ++n)
        aTypes.push_back(pType->GetString(n).utf8_string());
      SetKey(tSheet, L"text", L"markdown", L"md");
      CModalDriver::PressId(wxID_OK)(tSheet);
    }});
    CModalDriver::Press("btnNew")(tOptions);
    // Read while the Options dialog is still open, to show that the list picks up the new type
    // without being reopened.
    aRowsAfter = ListRows(pList, 1);
    // Cancelling the Options dialog does not take the new type back. The sheet stored it with its
    // own OK, and the checks after the dialog still find it.
    CModalDriver::PressId(wxID_CANCEL)(tOptions);
  }});
  Command(ID_OPTIONS);

  EXPECT_EQ(strOptionsTitle, "Kolvex Options");
  EXPECT_EQ(aOptionsTree,
            (std::vector<std::string>{"Workspace", "Submit", "Update", "Adding Files", "SCC", "Fetch Counts", "File",
                                      "  Preferences", "  Colours", "Find", "Window"}));
  EXPECT_EQ(aColumns, (std::vector<std::string>{"Type 100", "Subtype 200", "Extension 200"}));
  EXPECT_EQ(nRowsBefore, 0);
  EXPECT_TRUE(bNewEnabled);
  EXPECT_FALSE(bPropertiesEnabled);
  EXPECT_FALSE(bDeleteEnabled);
  // The title of an empty key: type, subtype and extension are blank, and the separators around
  // them remain. With text/plain the same pattern reads 'text/plain *.'.
  EXPECT_EQ(strSheetTitle, "'/ *.' Options");
  EXPECT_EQ(aSheetTree, (std::vector<std::string>{"General", "Editors", "Diff", "  Options", "  Apps", "  Fonts",
                                                  "Merge", "  Apps", "  Fonts"}));
  EXPECT_EQ(aTypes,
            (std::vector<std::string>{"text", "multipart", "message", "application", "image", "audio", "video"}));
  EXPECT_EQ(aRowsAfter, (std::vector<std::string>{"markdown"})) << "the list is refilled after OK";

  const VRO::TMIMEAppFilter md = Key(L"text", L"markdown", L"md");
  // The steps did not touch the application pages, so these lists are the defaults that creating a
  // type stores along with it.
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_EDITOR, md),
            (std::vector<std::string>{"Kolvex Editor", "Default Editor"}));
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_DIFF, md), (std::vector<std::string>{"Kolvex Diff"}));
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_MERGE, md), (std::vector<std::string>{"Kolvex Merge"}));
  // False here means no entry rather than no type, since the list has just shown markdown as
  // stored.
  long nValue = 0;
  EXPECT_FALSE(HasHighlighting(md, nValue)) << "the server's highlighting holds";
}

// Covers the refusal at the creation step, before any setting of the new type is written.
TEST_F(FileTypesTest, ANewTypeIsRefusedForAStoredKeyAndCancelWritesNothing)
{
  StoreTwoTypes();
  // Taken after the two types are stored, so that the later comparison covers the sheet's work
  // alone.
  const std::string strBefore = FileBytes();
  std::vector<std::string> aTold;
  bool bStillOpen = false;
  std::vector<std::string> aShownEditors;
  EXPECT_EQ(RunSheet(VRO::TMIMEAppFilter(),
                     [&](CMIMEAppsPropSheet& tSheet) {
                       aShownEditors = ListRows(tSheet.m_pEditorPg->GetListCtrl());
                       // Differs from the stored text/x-c c in letter case only, so the refusal
                       // shows that keys are compared without regard to case.
                       SetKey(tSheet, L"text", L"X-C", L"C");
                       PressOk(tSheet, aTold, 1);
                       // Has to be read inside the steps, because RunSheet cancels a sheet that is
                       // still open as soon as they return.
                       bStillOpen = tSheet.IsModal();
                     }),
            wxID_CANCEL);
  EXPECT_EQ(aTold, (std::vector<std::string>{"Unable to create file type filter.\nCheck that a filter with this "
                                             "type and subtype does not already exist."}));
  EXPECT_TRUE(bStillOpen);
  EXPECT_EQ(aShownEditors, (std::vector<std::string>{"Kolvex Editor", "Default Editor"}));
  EXPECT_EQ(FileBytes(), strBefore) << "neither the refused OK nor Cancel wrote anything";
}

// Runs the sheet three times on the same type: to store a choice, to remove it again, and to open
// on a number outside the list. Each run starts from what the one before left in the file.
TEST_F(FileTypesTest, HighlightingIsTheServersOrTheChosenRow)
{
  StoreTwoTypes();
  bool bTicked = false, bChoiceEnabledBefore = true, bChoiceEnabledAfter = false;
  std::vector<std::string> aTold;
  EXPECT_EQ(RunSheet(m_tPlain,
                     [&](CMIMEAppsPropSheet& tSheet) {
                       wxCheckBox* pServer = Find<wxCheckBox>(*tSheet.m_pGenPg, "chkServerHighlighting");
                       wxComboBox* pChoice = Find<wxComboBox>(*tSheet.m_pGenPg, "cmbHighlight");
                       bTicked = pServer->GetValue();
                       bChoiceEnabledBefore = pChoice->IsEnabled();
                       // The choice is disabled while the server box is ticked, so the box has to
                       // be unticked before a row is picked.
                       CModalDriver::Click(pServer, false);
                       bChoiceEnabledAfter = pChoice->IsEnabled();
                       // The row index is itself the stored number: row 6 is read back as 6.
                       pChoice->SetSelection(6);
                       PressOk(tSheet, aTold, 0);
                     }),
            wxID_OK);
  EXPECT_TRUE(bTicked);
  EXPECT_FALSE(bChoiceEnabledBefore);
  EXPECT_TRUE(bChoiceEnabledAfter) << "unticking enables the choice at once";
  long nValue = -1;
  EXPECT_TRUE(HasHighlighting(m_tPlain, nValue));
  EXPECT_EQ(nValue, 6);

  EXPECT_EQ(RunSheet(m_tPlain,
                     [&](CMIMEAppsPropSheet& tSheet) {
                       CModalDriver::Click(Find<wxCheckBox>(*tSheet.m_pGenPg, "chkServerHighlighting"), true);
                       PressOk(tSheet, aTold, 0);
                     }),
            wxID_OK);
  EXPECT_FALSE(HasHighlighting(m_tPlain, nValue)) << "ticked again: the key is removed";
  EXPECT_TRUE(aTold.empty());

  // A value outside the list, as a hand-edited file may hold.
  {
    // The block limits the life of this config object, so it is gone before the sheet opens the
    // file. Type2 is text/plain, the second type that StoreTwoTypes adds.
    std::unique_ptr<wxFileConfig> pFile = VRO::COptionsConfig::OpenFile();
    ASSERT_TRUE(pFile->Write("/FileTypes/Type2/SyntaxHighlighting", 9L));
    ASSERT_TRUE(VRO::COptionsConfig::SaveFile(*pFile));
  }
  int nShownRow = -1;
  bool bServerTicked = true;
  EXPECT_EQ(RunSheet(m_tPlain,
                     [&](CMIMEAppsPropSheet& tSheet) {
                       nShownRow = Find<wxComboBox>(*tSheet.m_pGenPg, "cmbHighlight")->GetSelection();
                       bServerTicked = Find<wxCheckBox>(*tSheet.m_pGenPg, "chkServerHighlighting")->GetValue();
                       PressOk(tSheet, aTold, 0);
                     }),
            wxID_OK);
  // The stored 9 matches no row, so the sheet falls back to row 1. It still counts as a choice of
  // the type's own, which is why the server box is not ticked.
  EXPECT_EQ(nShownRow, 1) << "Detect";
  EXPECT_FALSE(bServerTicked);
  EXPECT_TRUE(HasHighlighting(m_tPlain, nValue));
  // OK writes back the row shown, so a plain OK turns the 9 in the file into 1.
  EXPECT_EQ(nValue, 1);
}

// Feeds one character outside ASCII, 0xE9, to each field. No OK is pressed, so the sheet is
// cancelled and the emptied fields are not stored.
TEST_F(FileTypesTest, TypedTextKeepsToAsciiButTheTypeTakesAnything)
{
  StoreTwoTypes();
  struct TCase
  {
    const char* pszCtrl;
    bool bKept;
  };
  const TCase aCases[] = {{"edtSubtype", false}, {"edtExtension", false}, {"edtPreprocess", false}, {"cmbType", true}};
  RunSheet(m_tPlain, [&](CMIMEAppsPropSheet& tSheet) {
    for (const TCase& c : aCases)
    {
      SCOPED_TRACE(c.pszCtrl);
      wxWindow* pCtrl = tSheet.m_pGenPg->FindWindow(XRCID(c.pszCtrl));
      ASSERT_NE(pCtrl, nullptr);
      pCtrl->SetFocus();
      wxTextEntry* pEntry = dynamic_cast<wxTextEntry*>(pCtrl);
      ASSERT_NE(pEntry, nullptr);
      // Empties the field without sending a text event, so that whatever it holds at the end came
      // from the one character.
      pEntry->ChangeValue(wxString());
      // A typed character goes through the control's key handling, where
      // its validator may refuse it.
      wxKeyEvent tKey(wxEVT_CHAR);
      // Both the Unicode value and the key code are set, so the character reads the same whichever
      // of them a handler looks at.
      tKey.m_uniChar = 0xE9;
      tKey.m_keyCode = 0xE9;
      tKey.SetEventObject(pCtrl);
      // A made-up key event inserts no text by itself. If no handler consumed it, or one passed it
      // on with Skip, the native control would have taken the character, so the test writes it in
      // that case. A validator that refuses it consumes the event, and the field stays empty.
      if (pCtrl->GetEventHandler()->ProcessEvent(tKey) == false || tKey.GetSkipped())
        pEntry->WriteText(wxString(wxUniChar(0xE9)));
      // Compares two booleans: for cmbType the field must hold exactly the character, and for the
      // other three it must not.
      EXPECT_EQ(pEntry->GetValue() == wxString(wxUniChar(0xE9)), c.bKept);
    }
  });
}

// Pins down which setters a plain OK calls, and in which order, by comparing the whole recorded
// list.
TEST_F(FileTypesTest, AnUnchangedTypeStoresNoListAndNoRename)
{
  StoreTwoTypes();
  {
    VRO::CMIMEAppConfig config;
    // Gives the type a scheme that is stored as a number alone, so no further font or colour calls
    // enter the expected list.
    ASSERT_TRUE(config.SetMIMEDiffFontsScheme(m_tC, 3));
  }
  // Starts after the preparation, so the calls that stored the two types are not in the list.
  VRO::CMIMEAppConfig::RecordCalls(true);
  std::vector<std::string> aTold;
  EXPECT_EQ(RunSheet(m_tC, [&](CMIMEAppsPropSheet& tSheet) { PressOk(tSheet, aTold, 0); }), wxID_OK);
  const std::vector<std::wstring> aCalls = VRO::CMIMEAppConfig::GetRecordedCalls();
  VRO::CMIMEAppConfig::RecordCalls(false);
  // UpdateMIMEFilter and the three setters for the application lists are absent, because neither
  // the key nor a list was changed. The options are written even when unchanged: general ones
  // first, then the diff options, then the two font schemes.
  const std::vector<std::wstring> aExpected = {
    L"SetDiffPreProcessCmd", L"SetFormatXML",          L"DeleteEntry",       L"SetShowMIMELineNo",
    L"SetShowMIMEWhitespace", L"SetIgnoreMIMEWhitespace", L"SetIgnoreMIMECase", L"SetInsertTabSpaces",
    L"SetMIMETabSize",        L"SetMIMEIntraLinePercent", L"SetMIMEDiffFontsScheme", L"SetMIMEMergeFontsScheme"};
  EXPECT_EQ(aCalls, aExpected) << "a predefined diff scheme stores its number only";
  EXPECT_TRUE(aTold.empty());
}

// Has two parts: a rename to a free key, then an attempt to rename the result to the key of the
// other stored type.
TEST_F(FileTypesTest, ARenameMovesEverySettingAndARefusedOneKeepsBothKeys)
{
  StoreTwoTypes();
  VRO::CMIMEAppConfig::RecordCalls(true);
  std::vector<std::string> aTold;
  EXPECT_EQ(RunSheet(m_tC,
                     [&](CMIMEAppsPropSheet& tSheet) {
                       SetKey(tSheet, L"text", L"x-csrc", L"c");
                       PressOk(tSheet, aTold, 0);
                     }),
            wxID_OK);
  const std::vector<std::wstring> aCalls = VRO::CMIMEAppConfig::GetRecordedCalls();
  VRO::CMIMEAppConfig::RecordCalls(false);
  ASSERT_FALSE(aCalls.empty());
  // The rename has to come first, because the setters after it address the type by its new key.
  EXPECT_EQ(aCalls.front(), L"UpdateMIMEFilter");
  const VRO::TMIMEAppFilter csrc = Key(L"text", L"x-csrc", L"c");
  // The editor list was not changed on its page, so it is under the new key because the rename
  // carried it along.
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_EDITOR, csrc), (std::vector<std::string>{"vim", "emacs"}));
  EXPECT_EQ(VRO::CMIMEAppConfig().GetMIMETabSize(csrc), 8);
  // The renamed type keeps its place ahead of text/plain and is not appended as a new one.
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"text/x-csrc c", "text/plain"}));

  const std::string strBefore = FileBytes();
  bool bStillOpen = false;
  RunSheet(csrc, [&](CMIMEAppsPropSheet& tSheet) {
    SetKey(tSheet, L"text", L"plain", L"");
    PressOk(tSheet, aTold, 1);
    bStillOpen = tSheet.IsModal();
  });
  EXPECT_EQ(aTold, (std::vector<std::string>{"Unable to update file type filter.\nCheck that a filter with this "
                                             "type and subtype does not already exist."}));
  EXPECT_TRUE(bStillOpen);
  // A refused key stops the whole OK, so no setting is written. This differs from a setter that
  // fails later, after which the remaining groups are still stored.
  EXPECT_EQ(FileBytes(), strBefore);
}

// Each setter failing once, on a new type or on text/x-c with every list
// changed: its message once, and the sheet open.
TEST_F(FileTypesTest, EachRefusedStepIsToldOnceAndKeepsTheSheetOpen)
{
  // One refused step: the setter to fail, whether the sheet creates a type or edits text/x-c, and
  // the exact text to be shown.
  struct TCase
  {
    const wchar_t* pszSetter;
    bool bCreate;
    const char* pszMessage;
  };
  // The application lists have separate texts for creating and updating, while the option groups
  // use the same text for both. The three general setters share one message, since the user is
  // told about the group and not the single call.
  const TCase aCases[] = {
    {L"SetEditorApps", true, "Unable to set editors for file type."},
    {L"SetDiffApps", true, "Unable to set diff applications for file type."},
    {L"SetMergeApps", true, "Unable to set merge applications for MIME type."},
    {L"SetEditorApps", false, "Unable to update editors for file type."},
    {L"SetDiffApps", false, "Unable to update diff applications for file type."},
    {L"SetMergeApps", false, "Unable to update merge applications for file type."},
    {L"SetDiffPreProcessCmd", false, "Unable to set general options for file type."},
    {L"SetFormatXML", true, "Unable to set general options for file type."},
    {L"DeleteEntry", false, "Unable to set general options for file type."},
    {L"SetIgnoreMIMECase", false, "Unable to set diff options for file type."},
    {L"SetMIMEDiffFontsScheme", true, "Unable to set diff fonts and colours for file type."},
    {L"SetMIMEMergeFontsScheme", false, "Unable to set merge fonts and colours for file type."},
  };
  StoreTwoTypes();
  int nNew = 0;
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(wxString(c.pszSetter).utf8_string() + (c.bCreate ? " create" : " update"));
    // The type itself is created before the later step fails, and it stays in the store. Each case
    // therefore needs an unused subtype, or the next creation would be refused as a duplicate. The
    // counter also moves on for update cases, so the SetFormatXML case, the eighth, uses new7.
    const wxString strSubType = wxString::Format(L"new%d", nNew++);
    std::vector<std::string> aTold;
    bool bStillOpen = false;
    VRO::CMIMEAppConfig::RecordCalls(true);
    // An empty key makes the sheet create a type, and a stored key makes it edit that one.
    RunSheet(c.bCreate ? VRO::TMIMEAppFilter() : m_tC, [&](CMIMEAppsPropSheet& tSheet) {
      if (c.bCreate)
        SetKey(tSheet, L"text", strSubType.wc_str(), L"");
      // An unchanged list is not stored when a type is edited. Without the flag the list setters
      // would not be called in the update cases, and the armed failure would not be reached.
      for (CMIMEAppsPropSheetAppPgBase* pPage :
           std::initializer_list<CMIMEAppsPropSheetAppPgBase*>{tSheet.m_pEditorPg, tSheet.m_pDiffPg, tSheet.m_pMergePg})
        pPage->m_bModified = true;
      VRO::CMIMEAppConfig::FailNextCall(c.pszSetter);
      PressOk(tSheet, aTold, 1);
      bStillOpen = tSheet.IsModal();
    });
    const std::vector<std::wstring> aCalls = VRO::CMIMEAppConfig::GetRecordedCalls();
    VRO::CMIMEAppConfig::RecordCalls(false);
    EXPECT_EQ(aTold, (std::vector<std::string>{c.pszMessage}));
    EXPECT_TRUE(bStillOpen);
    // The later groups still ran: the merge fonts are always stored last.
    ASSERT_FALSE(aCalls.empty());
    // This also holds for the case in which that setter is the one refused, because a failing call
    // is recorded too.
    EXPECT_EQ(aCalls.back(), L"SetMIMEMergeFontsScheme");
  }
}

// Within a group the first failure ends the group, while the groups after it still run.
TEST_F(FileTypesTest, AFailedDiffOptionLeavesTheRestOfThemUnstoredButTheFontsStored)
{
  StoreTwoTypes();
  VRO::CMIMEAppConfig::RecordCalls(true);
  std::vector<std::string> aTold;
  RunSheet(m_tC, [&](CMIMEAppsPropSheet& tSheet) {
    // This is the second diff option in order, after SetShowMIMELineNo, so the calls behind it
    // show whether the group was cut short.
    VRO::CMIMEAppConfig::FailNextCall(L"SetShowMIMEWhitespace");
    PressOk(tSheet, aTold, 1);
  });
  std::vector<std::wstring> aCalls = VRO::CMIMEAppConfig::GetRecordedCalls();
  VRO::CMIMEAppConfig::RecordCalls(false);
  // Two of the options that follow the failed one stand for the skipped rest, and the two font
  // schemes for the later groups.
  EXPECT_EQ(std::count(aCalls.begin(), aCalls.end(), L"SetIgnoreMIMECase"), 0);
  EXPECT_EQ(std::count(aCalls.begin(), aCalls.end(), L"SetMIMETabSize"), 0);
  EXPECT_EQ(std::count(aCalls.begin(), aCalls.end(), L"SetMIMEDiffFontsScheme"), 1);
  EXPECT_EQ(std::count(aCalls.begin(), aCalls.end(), L"SetMIMEMergeFontsScheme"), 1);
  EXPECT_EQ(aTold, (std::vector<std::string>{"Unable to set diff options for file type."}));
}

// The first OK creates the type and then fails at its diff list. The second has to treat the type
// as existing, because creating it again would be refused as a duplicate.
TEST_F(FileTypesTest, ASecondOkAfterALaterRefusalUpdatesTheCreatedType)
{
  std::vector<std::string> aTold;
  const int nResult = RunSheet(VRO::TMIMEAppFilter(), [&](CMIMEAppsPropSheet& tSheet) {
    SetKey(tSheet, L"text", L"markdown", L"md");
    VRO::CMIMEAppConfig::FailNextCall(L"SetDiffApps");
    PressOk(tSheet, aTold, 1);
    // The failure was armed for one call, so this time the diff list goes through and no box is
    // expected.
    PressOk(tSheet, aTold, 0);
  });
  EXPECT_EQ(nResult, wxID_OK) << "the second OK stored everything";
  EXPECT_EQ(aTold, (std::vector<std::string>{"Unable to set diff applications for file type."}));
  // A single key shows that the second OK added no further type.
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"text/markdown md"}));
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_DIFF, Key(L"text", L"markdown", L"md")),
            (std::vector<std::string>{"Kolvex Diff"}));
}

// One table over the three application pages of a new type.
TEST_F(FileTypesTest, ApplicationPagesShowTheirDefaultsAndMoveEntries)
{
  std::vector<std::vector<std::string>> aSeen;
  RunSheet(VRO::TMIMEAppFilter(), [&](CMIMEAppsPropSheet& tSheet) {
    for (CMIMEAppsPropSheetAppPgBase* pPage :
         std::initializer_list<CMIMEAppsPropSheetAppPgBase*>{tSheet.m_pEditorPg, tSheet.m_pDiffPg, tSheet.m_pMergePg})
    {
      SCOPED_TRACE(pPage->GetHeading().ToUTF8String());
      wxListCtrl* pList = pPage->GetListCtrl();
      // Builds one empty string per row, so the comparison fits lists of different lengths.
      EXPECT_EQ(ListRows(pList, 1), std::vector<std::string>(pList->GetItemCount(), "")) << "built-in paths empty";
      // Up and Down without a selection, Up on the first and Down on the
      // last row change nothing.
      const std::vector<std::string> aBefore = ListRows(pList);
      // Up is wxID_FORWARD and Down is wxID_BACKWARD on these pages.
      Select(pList, -1);
      Click(*pPage, wxID_FORWARD);
      Click(*pPage, wxID_BACKWARD);
      Select(pList, 0);
      EXPECT_FALSE(IsEnabled(*pPage, wxID_OPEN)) << "the built-in tool is not edited";
      EXPECT_FALSE(IsEnabled(*pPage, wxID_CLEAR)) << "nor deleted";
      Click(*pPage, wxID_FORWARD);
      // The diff and merge lists have one row, which is first and last at once, so neither
      // direction may move it.
      Select(pList, pList->GetItemCount() - 1);
      Click(*pPage, wxID_BACKWARD);
      EXPECT_EQ(ListRows(pList), aBefore);
      // A move without effect must not mark the page, because a marked page has its list stored on
      // OK.
      EXPECT_FALSE(pPage->m_bModified);
      aSeen.push_back(ListRows(pList));
      // One placeholder per file the tool is given: one for an editor, two for a diff, three for a
      // merge.
      EXPECT_EQ(pPage->GetDefaultParams().ToUTF8String(),
                pPage == tSheet.m_pEditorPg ? "%1" : pPage == tSheet.m_pDiffPg ? "%1 %2" : "%1 %2 %3");
    }
    EXPECT_EQ(tSheet.m_pEditorPg->GetHeading().ToUTF8String(), "Editors");
    EXPECT_EQ(tSheet.m_pDiffPg->GetHeading().ToUTF8String(), "Diff Applications");
    EXPECT_EQ(tSheet.m_pMergePg->GetHeading().ToUTF8String(), "Merge Applications");
  });
  // Must hold before the rows are indexed, since a step that ended early would leave fewer than
  // three.
  ASSERT_EQ(aSeen.size(), 3u);
  EXPECT_EQ(aSeen[0], (std::vector<std::string>{"Kolvex Editor", "Default Editor"}));
  EXPECT_EQ(aSeen[1], (std::vector<std::string>{"Kolvex Diff"}));
  EXPECT_EQ(aSeen[2], (std::vector<std::string>{"Kolvex Merge"}));
}

// Two entries share the name X, so an entry found again by name after a move could be the wrong
// one.
TEST_F(FileTypesTest, UpKeepsTheMovedEntrySelectedAmongTwinsAndDeleteAsks)
{
  {
    VRO::CMIMEAppConfig config;
    ASSERT_TRUE(config.AddMIMEFilter(m_tC));
    VCM::CArray<VRO::TMIMEApp> aEditors;
    aEditors.Add(App(L"A"));
    aEditors.Add(App(L"X"));
    VRO::TMIMEApp tTwin = App(L"X");
    // The path is the sole difference between the twins, and the checks therefore read column 1.
    tTwin.strPath = L"/opt/X";
    aEditors.Add(tTwin);
    ASSERT_TRUE(config.SetEditorApps(m_tC, aEditors));
  }
  std::vector<std::string> aTold;
  std::vector<std::string> aTitles;
  RunSheet(m_tC, [&](CMIMEAppsPropSheet& tSheet) {
    CMIMEAppsPropSheetEditorPg& tPage = *tSheet.m_pEditorPg;
    wxListCtrl* pList = tPage.GetListCtrl();
    Select(pList, 2);
    // The row is selected once and moved twice: /opt/X goes from row 2 to 1 and then to 0. The
    // second press reaches the right entry only if the first left the moved entry selected and not
    // its twin.
    Click(tPage, wxID_FORWARD);
    Click(tPage, wxID_FORWARD);
    EXPECT_EQ(SelectedRow(pList), 0);
    EXPECT_EQ(ListRows(pList, 1), (std::vector<std::string>{"/opt/X", "/usr/bin/A", "/usr/bin/X"}));
    EXPECT_TRUE(tPage.m_bModified);

    // Row 1 is now /usr/bin/A, which the two moves pushed down from the top.
    Select(pList, 1);
    m_pDriver->Answer(wxID_CANCEL, [&](wxDialog& tBox) {
      aTold.push_back(TEST::CMergeLook::MessageOf(tBox));
      aTitles.push_back(tBox.GetTitle().utf8_string());
    });
    Click(tPage, wxID_CLEAR);
    EXPECT_EQ(pList->GetItemCount(), 3) << "cancelled";
    // Answers the second question without noting it, which is why aTold and aTitles hold one entry
    // each. The row is still selected after the cancelled attempt.
    m_pDriver->Answer(wxID_OK);
    Click(tPage, wxID_CLEAR);
    EXPECT_EQ(ListRows(pList, 1), (std::vector<std::string>{"/opt/X", "/usr/bin/X"}));
  });
  EXPECT_EQ(aTold, (std::vector<std::string>{"Are you sure you want to delete this application association?"}));
  EXPECT_EQ(aTitles, (std::vector<std::string>{"Delete Application Association"}));
}

// Being read-only does not stop the entry from being made the default, which is a matter of its
// place in the list.
TEST_F(FileTypesTest, ABuiltInEntryOpensReadOnlyAndDefaultMovesItToTheTop)
{
  bool bReadOnly = false;
  std::vector<std::string> aRows;
  RunSheet(VRO::TMIMEAppFilter(), [&](CMIMEAppsPropSheet& tSheet) {
    CMIMEAppsPropSheetEditorPg& tPage = *tSheet.m_pEditorPg;
    wxListCtrl* pList = tPage.GetListCtrl();
    Select(pList, 1);
    m_pDriver->Script({[&](wxDialog& tDialog) {
      auto& tApp = dynamic_cast<CMIMEAppPropSheet&>(tDialog);
      bReadOnly = tApp.m_bReadOnly;
      // Set in the member and then pushed to the controls, because a wxWidgets dialog normally
      // reads its controls back into the members on OK and would otherwise restore the old value.
      tApp.m_pGenPg->m_bDefault = true;
      tApp.m_pGenPg->TransferDataToWindow();
      CModalDriver::PressId(wxID_OK)(tApp);
    }});
    // Stands for a double click or Enter in the list. The event carries no row index, so the
    // selection made before decides which entry opens.
    wxListEvent tEvent(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
    tEvent.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(tEvent);
    aRows = ListRows(pList);
    EXPECT_TRUE(tPage.m_bModified);
  });
  EXPECT_TRUE(bReadOnly);
  // The default is simply the first row: Default Editor moves from row 1 to 0, and Kolvex Editor
  // slides down.
  EXPECT_EQ(aRows, (std::vector<std::string>{"Default Editor", "Kolvex Editor"}));
}

// Tries a cancelled deletion, one refused by the store and one that succeeds, all within the same
// open dialog.
TEST_F(FileTypesTest, PreferencesDeleteAsksRenumbersAndSelectsTheNewLastRow)
{
  StoreTwoTypes();
  {
    VRO::CMIMEAppConfig config;
    // A third type makes row 2 the last row, so its deletion still leaves two others.
    ASSERT_TRUE(config.AddMIMEFilter(Key(L"image", L"png", L"png")));
  }
  std::vector<std::string> aTold, aTitles, aRows;
  long nSelected = -2;
  m_pDriver->Script({[&](wxDialog& tDialog) {
    auto& tOptions = dynamic_cast<COptionsPropSheet&>(tDialog);
    COptionsPropSheetMIMEPg& tPage = *tOptions.GetMIMEPage();
    wxListCtrl* pList = tPage.GetListCtrl();
    // Queues one answer and notes the text and title of the box it meets, so the order of the
    // calls is the order in which the boxes must appear.
    auto answer = [&](int nAnswer) {
      m_pDriver->Answer(nAnswer, [&](wxDialog& tBox) {
        aTold.push_back(TEST::CMergeLook::MessageOf(tBox));
        aTitles.push_back(tBox.GetTitle().utf8_string());
      });
    };
    Select(pList, 0);
    answer(wxID_CANCEL);
    Click(tPage, XRCID("btnDelete"));
    EXPECT_EQ(pList->GetItemCount(), 3) << "cancelled";
    // The store refusing leaves the list.
    answer(wxID_OK);
    answer(wxID_OK);
    VRO::CMIMEAppConfig::FailNextCall(L"DeleteMIMEFilter");
    Click(tPage, XRCID("btnDelete"));
    EXPECT_EQ(pList->GetItemCount(), 3);
    Select(pList, 2);
    answer(wxID_OK);
    Click(tPage, XRCID("btnDelete"));
    // With row 2 gone, index 2 no longer exists, and the selection has to move back to row 1.
    aRows = ListRows(pList, 1);
    nSelected = SelectedRow(pList);
    CModalDriver::PressId(wxID_CANCEL)(tOptions);
  }});
  Command(ID_OPTIONS);
  const std::string strQuestion = "Are you sure you want to delete the file type filter 'text/x-c c'?";
  // Four texts from three presses: a question each time, and the failure message after the second.
  EXPECT_EQ(aTold, (std::vector<std::string>{strQuestion, strQuestion, "Failed to delete the file type filter.\n",
                                             "Are you sure you want to delete the file type filter 'image/png png'?"}));
  EXPECT_EQ(aTitles[0], "Delete Filter");
  EXPECT_EQ(aRows, (std::vector<std::string>{"x-c", "plain"}));
  EXPECT_EQ(nSelected, 1) << "the new last row";
  // The deletion reached the store at once, and cancelling the Options dialog did not bring the
  // type back.
  EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"text/x-c c", "text/plain"}));
}

// An OK in the sheet must leave the same row selected, although the dialog was opened from a list
// that may be refilled afterwards.
TEST_F(FileTypesTest, PropertiesOfARowKeepItsIndexSelected)
{
  StoreTwoTypes();
  std::string strSheetTitle;
  long nSelected = -2;
  m_pDriver->Script({[&](wxDialog& tDialog) {
    auto& tOptions = dynamic_cast<COptionsPropSheet&>(tDialog);
    COptionsPropSheetMIMEPg& tPage = *tOptions.GetMIMEPage();
    wxListCtrl* pList = tPage.GetListCtrl();
    Select(pList, 1);
    m_pDriver->Script({[&](wxDialog& tInner) {
      strSheetTitle = tInner.GetTitle().utf8_string();
      CModalDriver::PressId(wxID_OK)(tInner);
    }});
    // Opens the properties by activating the selected row instead of pressing the button.
    wxListEvent tEvent(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
    tEvent.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(tEvent);
    nSelected = SelectedRow(pList);
    CModalDriver::PressId(wxID_CANCEL)(tOptions);
  }});
  Command(ID_OPTIONS);
  EXPECT_EQ(strSheetTitle, "'text/plain *.' Options");
  EXPECT_EQ(nSelected, 1);
}

// Adds two applications to a new type and then follows the list into the store.
TEST_F(FileTypesTest, ANewApplicationGoesFirstWhenMarkedDefaultAndLastOtherwise)
{
  std::vector<std::string> aRows;
  const int nResult = RunSheet(VRO::TMIMEAppFilter(), [&](CMIMEAppsPropSheet& tSheet) {
    SetKey(tSheet, L"text", L"x-python", L"py");
    CMIMEAppsPropSheetDiffPg& tPage = *tSheet.m_pDiffPg;
    // Starting from Kolvex Diff alone, meld as default goes to the front and kdiff3 goes to the
    // end, giving meld, Kolvex Diff, kdiff3.
    for (const bool bDefault : {true, false})
    {
      const wchar_t* pszName = bDefault ? L"meld" : L"kdiff3";
      m_pDriver->Script({[&, bDefault, pszName](wxDialog& tDialog) {
        auto& tApp = dynamic_cast<CMIMEAppPropSheet&>(tDialog);
        // Checked before the fields are filled in, so it shows the parameters the page proposes
        // for a new entry.
        EXPECT_EQ(tApp.m_pGenPg->m_strParams, L"%1 %2") << "the diff page's parameters";
        tApp.m_pGenPg->m_strName = pszName;
        tApp.m_pGenPg->m_strPath = wxString(L"/usr/bin/") + pszName;
        tApp.m_pGenPg->m_bDefault = bDefault;
        tApp.m_pGenPg->TransferDataToWindow();
        CModalDriver::PressId(wxID_OK)(tApp);
      }});
      Click(tPage, wxID_NEW);
    }
    aRows = ListRows(tPage.GetListCtrl());
    EXPECT_TRUE(tPage.m_bModified);
    wxCheckBox* pServer = Find<wxCheckBox>(*tSheet.m_pGenPg, "chkServerHighlighting");
    CModalDriver::Click(pServer, false);
    Find<wxComboBox>(*tSheet.m_pGenPg, "cmbHighlight")->SetSelection(7);
    std::vector<std::string> aTold;
    PressOk(tSheet, aTold, 0);
  });
  EXPECT_EQ(nResult, wxID_OK);
  EXPECT_EQ(aRows, (std::vector<std::string>{"meld", "Kolvex Diff", "kdiff3"}));
  const VRO::TMIMEAppFilter py = Key(L"text", L"x-python", L"py");
  // The stored order must equal the order shown, since the first entry is the default.
  EXPECT_EQ(Listed(VRO::CMIMEAppConfig::APP_DIFF, py), aRows);
  long nValue = -1;
  EXPECT_TRUE(HasHighlighting(py, nValue)) << "a new type stores its own highlighting too";
  EXPECT_EQ(nValue, 7);
}
