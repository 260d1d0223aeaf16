// "Specify which Files to Include/Exclude" in the full client: its two
// pages of filters, "Add Filter", editing and deleting rows, named filter
// sets saved and loaded through "Load Filters", and what OK and Cancel
// leave in the options file.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "PathArrays.h"
#include "TwoUsersFixture.h"
#include "VROOptionsConfig.h"
#include "VRWConsistencyCheck.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyFilterAddDlg.h"
#include "VWXConsistencyFilterAddGenPg.h"
#include "VWXConsistencyFilterSetSelectionDlg.h"
#include "VWXConsistencyFilterSetSelectionGenPg.h"
#include "VWXConsistencyFiltersCtrl.h"
#include "VWXConsistencyFiltersPg.h"
#include "VWXConsistencyFiltersPropSheet.h"
#include "VWXConsistencyWelcomeWizPage.h"
#include "VWXConsistencyWizard.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using TEST::CModalDriver;
using VRO::COptionsConfig;
using VWX::CConsistencyFiltersCtrl;
using VWX::CConsistencyFiltersPropSheet;

// UTF-8 strings in a vector, so gtest compares whole lists, order included, and prints both sides
// when they differ.
typedef std::vector<std::string> TTexts;

// The ID the lists are stored under in the tests that run without a workspace object. It only has
// to be the same for writing, for the sheet and for reading back.
const unsigned int WORKSPACE_ID = 7;

VCM::CArray<VCM::CFilePath> Patterns(const TTexts& aTexts)
{
  // One array entry for each text. Nothing is split here, so a text with a comma in it goes in as
  // a single pattern.
  VCM::CArray<VCM::CFilePath> aPatterns;
  for (const std::string& strText : aTexts)
    aPatterns.Add(VCM::CFilePath(wxString::FromUTF8(strText)));
  return aPatterns;
}

TTexts Texts(const VCM::CArray<VCM::CFilePath>& aPatterns)
{
  return TEST::PathTexts(aPatterns);
}

TTexts Stored(unsigned int nWorkspaceID, bool bInclude)
{
  VCM::CArray<VCM::CFilePath> aPatterns;
  // A temporary store is made for each call, so the answer does not come from an object that the
  // test itself wrote through.
  COptionsConfig().GetConsistencyFilters(nWorkspaceID, bInclude, aPatterns);
  return Texts(aPatterns);
}

TTexts StoredSet(bool bInclude, const wchar_t* pszName)
{
  VCM::CArray<VCM::CFilePath> aFilters;
  COptionsConfig().GetFilterSet(bInclude, pszName, aFilters);
  return Texts(aFilters);
}

TTexts Rows(CConsistencyFiltersCtrl* pCtrl)
{
  // One text for each row as the list box shows it. A row holding "a; b" counts once here, though
  // storing may turn it into two patterns.
  TTexts aRows;
  for (unsigned int i = 0; i < pCtrl->GetList()->GetCount(); ++i)
    aRows.push_back(pCtrl->GetList()->GetString(i).utf8_string());
  return aRows;
}

// Has a side effect: the sheet is left on the page asked for. Code that wants to know which page
// was open must look before calling this.
CConsistencyFiltersCtrl* Ctrl(wxDialog& tDialog, bool bInclude)
{
  auto* pSheet = dynamic_cast<CConsistencyFiltersPropSheet*>(&tDialog);
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function with a
  // result cannot do. The null is therefore returned by hand, and callers may test for it.
  EXPECT_NE(pSheet, nullptr);
  if (pSheet == nullptr)
    return nullptr;
  // The page the user turns to.
  pSheet->SetSelectedPage(bInclude ? pSheet->GetIncludePage() : pSheet->GetExcludePage());
  return (bInclude ? pSheet->GetIncludePage() : pSheet->GetExcludePage())->GetFiltersCtrl();
}

// A click on the control's button, as a user's would: nothing while it is
// disabled. A dialog it opens runs before this returns.
void Click(wxWindow* pParent, const char* pszName)
{
  wxWindow* pButton = pParent->FindWindow(wxXmlResource::GetXRCID(pszName));
  // Ends this function only; the calling step goes on after a failure here.
  ASSERT_NE(pButton, nullptr) << pszName;
  // Enabling by UI update events normally waits for idle time. Forcing it here makes IsEnabled()
  // reflect a selection that the test changed a moment ago.
  pParent->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  // A disabled button is passed over without a failure, so a test has to check the effect of the
  // click and not just make it.
  if (!pButton->IsEnabled())
    return;
  wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
  // An event built by hand carries no sender; handlers that ask for the event object need it set.
  // ProcessWindowEvent then lets the command travel up to the parent windows as a real click does.
  tEvent.SetEventObject(pButton);
  pButton->ProcessWindowEvent(tEvent);
}

bool Enabled(wxWindow* pParent, const char* pszName)
{
  pParent->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxWindow* pButton = pParent->FindWindow(wxXmlResource::GetXRCID(pszName));
  // False both for a disabled button and for a name that is not found among the parent's windows.
  return pButton != nullptr && pButton->IsEnabled();
}

void SelectRows(wxListBox* pList, std::initializer_list<int> aRows)
{
  // In a list box with multiple selection SetSelection adds to what is selected, so the old
  // selection has to go first. An empty list of rows leaves nothing selected.
  pList->DeselectAll();
  for (int nRow : aRows)
    pList->SetSelection(nRow);
}

// The texts of a dialog's static labels, joined: a text entry's prompt.
std::string Prompt(wxDialog& tDialog)
{
  std::string strPrompt;
  // Looks at direct children only, in the order they were added to the dialog.
  for (wxWindow* pChild : tDialog.GetChildren())
    if (auto* pText = dynamic_cast<wxStaticText*>(pChild))
      strPrompt += pText->GetLabel().utf8_string();
  return strPrompt;
}

// Answers a text entry with the text; the shown caption, prompt and value
// are kept as "caption|prompt|value".
CModalDriver::TStep Enter(const wchar_t* pszText, std::string* pShown = nullptr)
{
  // The step runs later, when the dialog is up, and holds both pointers as they are: the text and
  // the string behind pShown must live until then. It reads and types but does not close the
  // dialog.
  return [pszText, pShown](wxDialog& tDialog) {
    auto* pEntry = dynamic_cast<wxTextEntryDialog*>(&tDialog);
    ASSERT_NE(pEntry, nullptr) << tDialog.GetTitle().utf8_string();
    // Must come before SetValue, or the value kept would be the typed one and not the one the
    // dialog offered.
    if (pShown != nullptr)
      *pShown = pEntry->GetTitle().utf8_string() + "|" + Prompt(tDialog) + "|" + pEntry->GetValue().utf8_string();
    pEntry->SetValue(pszText);
  };
}

// The message boxes shown since the last call, each "style: text"; the
// client's probe answers them (5100 unless a test says otherwise).
TTexts TakeMessages()
{
  // The record is shared by the whole client, so a call made only to drop its result gives a test
  // a clean start.
  TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
  TTexts aMessages;
  // Texts and styles are parallel arrays: the same index means the same box. Both are cleared
  // together below to keep them in step.
  for (size_t i = 0; i < tRecord.aMessageBoxes.size(); ++i)
    aMessages.push_back(std::to_string(tRecord.aMessageStyles[i]) + ": " + tRecord.aMessageBoxes[i]);
  tRecord.aMessageBoxes.clear();
  tRecord.aMessageStyles.clear();
  return aMessages;
}

std::string OptionsBytes()
{
  // Binary mode leaves line ends alone, and ISO 8859-1 maps each byte to one character and back.
  // Any change in the file therefore shows, even where its bytes are not valid UTF-8.
  wxFFile tFile(wxString(COptionsConfig::GetOptionsPath()), L"rb");
  wxString strBytes;
  // A file that cannot be opened gives an empty string and no failure, so callers should check
  // that their first reading is not empty.
  if (tFile.IsOpened())
    tFile.ReadAll(&strBytes, wxConvISO8859_1);
  return strBytes.ToStdString(wxConvISO8859_1);
}

// The values index RADIOS and FIELDS below. A new form needs an entry in both arrays at the same
// position.
enum TForm
{
  kExtension,
  kFolder,
  kExpression
};

// The XRC names of the radio buttons, in the order of TForm.
const char* const RADIOS[] = {"btnExtension", "btnFolder", "btnExpression"};
const char* const FIELDS[] = {"edtExtension", "edtFolder", "edtExpression"};

// Chooses the form as a click on its radio button would and types the text.
void Fill(VWX::CConsistencyFilterAddGenPg& tPage, TForm nForm, const wchar_t* pszText)
{
  auto* pRadio = wxDynamicCast(tPage.FindWindow(wxXmlResource::GetXRCID(RADIOS[nForm])), wxRadioButton);
  ASSERT_NE(pRadio, nullptr);
  // Setting the value from code sends no event, so the page would not learn of the choice. The
  // event that follows tells it.
  pRadio->SetValue(true);
  wxCommandEvent tEvent(wxEVT_RADIOBUTTON, pRadio->GetId());
  tEvent.SetEventObject(pRadio);
  pRadio->ProcessWindowEvent(tEvent);
  wxTextCtrl* pField = tPage.GetField(FIELDS[nForm]);
  ASSERT_NE(pField, nullptr);
  // SetValue would write into a disabled field as well; this check is what makes the line below
  // stand for typing by a user.
  ASSERT_TRUE(pField->IsEnabled()) << "the chosen form's field is open to typing";
  pField->SetValue(pszText);
}

} // namespace

// Runs each case in a sheet of its own: adds one filter, reads the rows, then cancels. As Cancel
// stores nothing, the next case starts from an empty list under the same ID.
TEST(ConsistencyFiltersGuiTest, AddFilterBuildsRowsFromEachFormAndRefusesBadInput)
{
  struct TCase
  {
    bool bInclude;
    TForm nForm;
    const wchar_t* pszText;
    TTexts aRows;
    // The refusal shown on OK, the dialog then still open; empty for none.
    std::string strRefusal;
  };
  const TCase aCases[] = {
    {true, kExtension, L"txt", {"**/*.txt"}, ""},
    {false, kExtension, L"c", {"**/*.c"}, ""},
    {true, kFolder, L"src", {"**/src/**"}, ""},
    {false, kExpression, L"*.h, *.cpp", {"*.h", "*.cpp"}, ""},
    {true, kExpression, L"a;b", {"a;b"}, ""},
    {false, kExtension, L"mp3", {}, "An extension must only contains characters (e.g. 'txt', 'doc' or 'c')."},
    {true, kFolder, L"a,b", {}, "A folder name must not contain ',' or ';'."},
    {false, kFolder, L"", {}, ""},
    {true, kExtension, L"", {}, ""},
  };
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    for (const TCase& tCase : aCases)
    {
      // Names the typed text in any failure inside the loop, as the assertions are shared by all
      // cases.
      SCOPED_TRACE(wxString(tCase.pszText).utf8_string());
      CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
      TTexts aLabels, aRows;
      // Drops boxes left from earlier, so that the check at the end of the case sees its own
      // messages only.
      TakeMessages();
      bool bOpenAfterRefusal = false;
      CModalDriver tDriver;
      // This step runs while the sheet is modal. It scripts the inner dialog first and clicks
      // afterwards, because the click does not return until that dialog has closed. The sheet's
      // own Cancel follows when the step is done.
      tDriver.Script({[&](wxDialog& tDialog) {
                        CConsistencyFiltersCtrl* pCtrl = Ctrl(tDialog, tCase.bInclude);
                        ASSERT_NE(pCtrl, nullptr);
                        VWX::CConsistencyFilterAddDlg* pAdd = nullptr;
                        std::vector<CModalDriver::TStep> aSteps{[&](wxDialog& tAdd) {
                          pAdd = dynamic_cast<VWX::CConsistencyFilterAddDlg*>(&tAdd);
                          ASSERT_NE(pAdd, nullptr);
                          aLabels.push_back(tAdd.GetTitle().utf8_string());
                          for (wxRadioButton* pRadio : {pAdd->GetPage()->GetExtensionButton(),
                                                        pAdd->GetPage()->GetFolderButton(),
                                                        pAdd->GetPage()->GetExpressionButton()})
                            aLabels.push_back(pRadio->GetLabel().utf8_string());
                          Fill(*pAdd->GetPage(), tCase.nForm, tCase.pszText);
                        },
                                                                CModalDriver::PressId(wxID_OK)};
                        // A refused OK leaves the dialog up, so two more steps are needed: one
                        // notes that it is still modal, one cancels it. In the other cases OK has
                        // closed it, and these steps would be left over.
                        if (!tCase.strRefusal.empty())
                          aSteps.insert(aSteps.end(), {[&](wxDialog& tAdd) { bOpenAfterRefusal = tAdd.IsModal(); },
                                                       CModalDriver::PressId(wxID_CANCEL)});
                        tDriver.Script(aSteps);
                        Click(pCtrl, "btnAdd");
                        // Read after the click has returned, when the inner dialog is gone and any
                        // new rows are in the list.
                        aRows = Rows(pCtrl);
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
      const std::string strVerb = tCase.bInclude ? "Include" : "Exclude";
      EXPECT_EQ(aLabels, (TTexts{"Add Filter", strVerb + " files with this extension:",
                                 strVerb + " files within this folder:",
                                 strVerb + " files matching this regular expression:"}));
      // The rows of a refused case are an empty list, so this also proves that a refused text was
      // not added.
      EXPECT_EQ(aRows, tCase.aRows);
      if (tCase.strRefusal.empty())
        EXPECT_TRUE(TakeMessages().empty());
      else
      {
        EXPECT_EQ(TakeMessages(), TTexts{"260: " + tCase.strRefusal});
        EXPECT_TRUE(bOpenAfterRefusal);
      }
      // Fails if a scripted step was never reached, for example because a dialog did not open.
      EXPECT_TRUE(tDriver.AllUsed());
    }
  });
}

// Rows typed into the exclude page, stored by OK and shown again on the
// next opening; the include list of the same ID is stored too.
TEST(ConsistencyFiltersGuiTest, OkStoresBothListsAndAReopenedSheetShowsEachPatternOnARow)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    // Stored before the sheet is made, so that the include page has a row to show and to write
    // back.
    COptionsConfig().SetConsistencyFilters(WORKSPACE_ID, true, Patterns({"**/*.c"}));
    std::string strEdit;
    TTexts aShown, aBeforeOk;
    {
      // The inner scope destroys this sheet and its driver before the second opening makes new
      // ones, so nothing shown there can come from the first.
      CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
      CModalDriver tDriver;
      tDriver.Script(
        {[&](wxDialog& tDialog) {
           // Turns to the include page, then the next line to the exclude page, so both have been
           // visited before OK.
           aShown = Rows(Ctrl(tDialog, true));
           CConsistencyFiltersCtrl* pCtrl = Ctrl(tDialog, false);
           // Scripted before the click on "btnAdd", which blocks until the add dialog is closed.
           // The cast to a reference throws if some other dialog comes up.
           tDriver.Script({[](wxDialog& tAdd) {
                             Fill(*dynamic_cast<VWX::CConsistencyFilterAddDlg&>(tAdd).GetPage(), kExpression,
                                  L"*.h, *.cpp");
                           },
                           CModalDriver::PressId(wxID_OK)});
           Click(pCtrl, "btnAdd");
           // A double click on the second row edits it.
           tDriver.Answer(wxID_OK, Enter(L"**/*.h; **/*.HPP", &strEdit));
           wxCommandEvent tDouble(wxEVT_LISTBOX_DCLICK, pCtrl->GetList()->GetId());
           tDouble.SetEventObject(pCtrl->GetList());
           // Rows count from 0, so 1 is the second row, "*.cpp". The value kept in strEdit
           // confirms that this was the row opened for editing.
           tDouble.SetInt(1);
           pCtrl->GetList()->ProcessWindowEvent(tDouble);
           aBeforeOk = Rows(pCtrl);
           // Changed behind the sheet's back: OK writes its own rows again.
           COptionsConfig().SetConsistencyFilters(WORKSPACE_ID, true, Patterns({"changed/*"}));
         },
         CModalDriver::PressId(wxID_OK)});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(aShown, TTexts{"**/*.c"});
    EXPECT_EQ(strEdit, "Kolvex|Please enter the filter ( e.g. **\\*.cpp, src\\**\\file?.* )|*.cpp");
    EXPECT_EQ(aBeforeOk, (TTexts{"*.h", "**/*.h; **/*.HPP"})) << "an edited row stays one row";
    EXPECT_EQ(Stored(WORKSPACE_ID, true), TTexts{"**/*.c"});
    EXPECT_EQ(Stored(WORKSPACE_ID, false), (TTexts{"*.h", "**/*.h", "**/*.hpp"}));
    EXPECT_TRUE(Stored(COptionsConfig::ALL_WORKSPACES, false).empty()) << "the lists of no workspace are apart";

    TTexts aReopened;
    // The split shows only now: the row that stayed whole while editing comes back as two, since
    // the new sheet fills its list from the stored patterns.
    CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) { aReopened = Rows(Ctrl(tDialog, false)); },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(aReopened, (TTexts{"*.h", "**/*.h", "**/*.hpp"}));
  });
}

// Takes three selections in turn (none, one row, two rows), notes which buttons are enabled for
// each, then deletes with the last selection and cancels.
TEST(ConsistencyFiltersGuiTest, TheButtonsFollowTheSelectionAndDeleteRemovesTheSelectedRows)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    COptionsConfig().SetConsistencyFilters(WORKSPACE_ID, true, Patterns({"a/*", "b/*", "c/*", "d/*"}));
    // The order here is the order of the flags in each expected state below.
    const char* const BUTTONS[] = {"btnUpdate", "btnDelete", "btnSave", "btnLoad"};
    std::vector<std::vector<bool>> aStates;
    TTexts aAfterDelete;
    CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      CConsistencyFiltersCtrl* pCtrl = Ctrl(tDialog, true);
                      for (std::initializer_list<int> aRows : {std::initializer_list<int>{}, {2}, {1, 3}})
                      {
                        SelectRows(pCtrl->GetList(), aRows);
                        std::vector<bool> aState;
                        for (const char* pszButton : BUTTONS)
                          aState.push_back(Enabled(pCtrl, pszButton));
                        aStates.push_back(aState);
                      }
                      Click(pCtrl, "btnDelete");
                      aAfterDelete = Rows(pCtrl);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    // Update wants exactly one row and Delete at least one, while Save and Load do not depend on
    // the selection.
    EXPECT_EQ(aStates, (std::vector<std::vector<bool>>{
                         {false, false, true, true}, {true, true, true, true}, {false, true, true, true}}));
    EXPECT_EQ(aAfterDelete, (TTexts{"a/*", "c/*"}));
    EXPECT_EQ(Stored(WORKSPACE_ID, true), (TTexts{"a/*", "b/*", "c/*", "d/*"})) << "Cancel stores nothing";
  });
}

// Cancel leaves the options file as it was to the byte, whatever was
// loaded into the rows.
TEST(ConsistencyFiltersGuiTest, CancelAfterLoadingASetChangesNothingOnDisk)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    COptionsConfig().SetConsistencyFilters(WORKSPACE_ID, true, Patterns({"keep/*"}));
    COptionsConfig().AddFilterSet(true, L"Docs", Patterns({"**/*.txt"}));
    // Taken after the setup has written and before the sheet is made, so a write during opening
    // would be noticed too.
    const std::string strBefore = OptionsBytes();
    // Without this, a file that could not be read either time would compare as equal.
    ASSERT_FALSE(strBefore.empty());
    TTexts aLoaded;
    CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDialog) {
                      CConsistencyFiltersCtrl* pCtrl = Ctrl(tDialog, true);
                      // OK straight away loads the set that is selected when the dialog opens,
                      // here "Docs", the only one.
                      tDriver.Script({CModalDriver::PressId(wxID_OK)});
                      Click(pCtrl, "btnLoad");
                      aLoaded = Rows(pCtrl);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(aLoaded, TTexts{"**/*.txt"});
    // Compared inside EXPECT_TRUE, so a failure does not print the whole options file twice.
    EXPECT_TRUE(OptionsBytes() == strBefore);
  });
}

// Saving, loading, renaming, editing and deleting sets from the include
// page; the exclude page has sets of its own.
TEST(ConsistencyFiltersGuiTest, FilterSetsAreSavedLoadedAndChangedAtOnce)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    // Stored first, so "Docs" is row 0 of the load dialog and the set saved later is row 1. The
    // steps below rely on these positions.
    COptionsConfig().AddFilterSet(true, L"Docs", Patterns({"**/*.txt"}));
    COptionsConfig().SetConsistencyFilters(WORKSPACE_ID, true, Patterns({"**/*.c", "**/*.h"}));
    TakeMessages();
    std::string strSaveName;
    TTexts aColumns, aRowsOfLoad, aExcludeSets, aLoaded;
    std::vector<int> aWidths;
    long nSelectedAtOpen = -1;
    std::string strRename, strEditFilters, strFiltersColumn;
    bool bSecondSave = false;
    CConsistencyFiltersPropSheet tSheet(&TEST::MainWindow(), WORKSPACE_ID);
    CModalDriver tDriver;
    tDriver.Script(
      {[&](wxDialog& tDialog) {
         CConsistencyFiltersCtrl* pCtrl = Ctrl(tDialog, true);
         // Saved as "C sources".
         tDriver.Answer(wxID_OK, Enter(L"C sources", &strSaveName));
         Click(pCtrl, "btnSave");
         // An empty name saves nothing.
         tDriver.Answer(wxID_OK, Enter(L""));
         Click(pCtrl, "btnSave");
         // Onto "Docs", answered Cancel: Docs keeps its filters.
         tDriver.Answer(wxID_OK, Enter(L"Docs"));
         // Answers the question whether to replace "Docs". The answer stays in the shared record,
         // so it is put back right after the click for the boxes that follow.
         TEST::CProbe::Record().nMessageBoxAnswer = wxID_CANCEL;
         Click(pCtrl, "btnSave");
         TEST::CProbe::Record().nMessageBoxAnswer = wxID_OK;
         bSecondSave = true;
         // Empties the rows, so that those read after the load can only have come from the chosen
         // set.
         pCtrl->GetList()->Clear();

         // Load: the list of both sets, the first selected; OK with none
         // and with two refused, a rename onto Docs refused, the set's
         // filters edited, then the row activated.
         tDriver.Script(
           {[&](wxDialog& tLoad) {
              auto* pPage = dynamic_cast<VWX::CConsistencyFilterSetSelectionDlg&>(tLoad).GetPage();
              wxListCtrl* pList = pPage->GetList();
              for (int c = 0; c < pList->GetColumnCount(); ++c)
              {
                wxListItem tColumn;
                // The mask tells GetColumn which fields to fill in; without it the text would stay
                // empty.
                tColumn.SetMask(wxLIST_MASK_TEXT);
                pList->GetColumn(c, tColumn);
                aColumns.push_back(tColumn.GetText().utf8_string());
                aWidths.push_back(pList->GetColumnWidth(c));
              }
              for (long i = 0; i < pList->GetItemCount(); ++i)
                aRowsOfLoad.push_back((pList->GetItemText(i, 0) + L" = " + pList->GetItemText(i, 1)).utf8_string());
              // Searching from -1 starts before the first row; the result is -1 if no row is
              // selected.
              nSelectedAtOpen = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
              // Clears the selection made at opening, so the OK that follows meets no selected set
              // and is refused. The dialog stays open, and the next steps work on the same one.
              pList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
            },
            CModalDriver::PressId(wxID_OK),
            [&](wxDialog& tLoad) {
              auto* pPage = dynamic_cast<VWX::CConsistencyFilterSetSelectionDlg&>(tLoad).GetPage();
              wxListCtrl* pList = pPage->GetList();
              // Selects both sets. Rename and Filters work on a single set and must be disabled;
              // the next OK is refused with the same message as for none.
              for (long i = 0; i < pList->GetItemCount(); ++i)
                pList->SetItemState(i, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
              EXPECT_FALSE(Enabled(pPage, "btnRename"));
              EXPECT_FALSE(Enabled(pPage, "btnFilters"));
            },
            CModalDriver::PressId(wxID_OK),
            [&](wxDialog& tLoad) {
              auto* pPage = dynamic_cast<VWX::CConsistencyFilterSetSelectionDlg&>(tLoad).GetPage();
              wxListCtrl* pList = pPage->GetList();
              // Both rows were selected by the step before. Dropping row 0 leaves "C sources" as
              // the one that Rename and Filters act on.
              pList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
              // Row 1 is used by number below, so the step stops here if the refused actions or
              // the order of the sets moved it.
              ASSERT_EQ(pList->GetItemText(1, 0), L"C sources");
              tDriver.Answer(wxID_OK, Enter(L"Docs", &strRename));
              Click(pPage, "btnRename");
              tDriver.Answer(wxID_OK, Enter(L"*.c; *.h", &strEditFilters));
              Click(pPage, "btnFilters");
              strFiltersColumn = pList->GetItemText(1, 1).utf8_string();
              // Activating a row loads its set and closes the dialog, which is why no OK is
              // scripted after this step.
              wxListEvent tActivate(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
              tActivate.SetEventObject(pList);
              tActivate.m_itemIndex = 1;
              pList->ProcessWindowEvent(tActivate);
            }});
         Click(pCtrl, "btnLoad");
         aLoaded = Rows(pCtrl);

         // The exclude page lists no include set.
         CConsistencyFiltersCtrl* pExclude = Ctrl(tDialog, false);
         // OK on the empty list is refused and leaves the dialog open, which is why a Cancel has
         // to follow. That refusal is the last of the six messages checked below.
         tDriver.Script({[&](wxDialog& tLoad) {
                           wxListCtrl* pList =
                             dynamic_cast<VWX::CConsistencyFilterSetSelectionDlg&>(tLoad).GetPage()->GetList();
                           for (long i = 0; i < pList->GetItemCount(); ++i)
                             aExcludeSets.push_back(pList->GetItemText(i, 0).utf8_string());
                                      },
                         CModalDriver::PressId(wxID_OK), CModalDriver::PressId(wxID_CANCEL)});
         Click(pExclude, "btnLoad");
       },
       CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tSheet.RunPropertySheet(), wxID_CANCEL);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bSecondSave);

    EXPECT_EQ(strSaveName, "Kolvex|What is the name for this set of filters?|");
    EXPECT_EQ(aColumns, (TTexts{"Filter Set Name", "Filters"}));
    EXPECT_EQ(aWidths, (std::vector<int>{200, 200}));
    // Saving joined the two rows of the include page with a comma and a space into the one text
    // shown in the second column.
    EXPECT_EQ(aRowsOfLoad, (TTexts{"Docs = **/*.txt", "C sources = **/*.c, **/*.h"}));
    EXPECT_EQ(nSelectedAtOpen, 0);
    EXPECT_EQ(strRename, "Kolvex|What is the new name for this set of filters?|C sources");
    EXPECT_EQ(strEditFilters, "Kolvex|Enter the filters of this set, separated by commas:|**/*.c, **/*.h");
    // The column keeps the text as typed, semicolon included, although it is stored as two
    // patterns, as the load and the fresh store show.
    EXPECT_EQ(strFiltersColumn, "*.c; *.h");
    EXPECT_EQ(aLoaded, (TTexts{"*.c", "*.h"})) << "the activated set replaced the rows";
    EXPECT_TRUE(aExcludeSets.empty());
    // In order: the save with no name, the save onto "Docs", OK with no set selected, OK with two,
    // the rename onto "Docs", and OK on the empty exclude list.
    EXPECT_EQ(TakeMessages(), (TTexts{"260: A filter set must have a name.",
                                      "1044: A filter set named 'Docs' already exists. Do you want to replace it?",
                                      "260: You must select one saved filter set.",
                                      "260: You must select one saved filter set.",
                                      "260: A filter set with this name already exists.",
                                      "260: You must select one saved filter set."}));
    // A fresh store: both sets, Docs untouched, the edit stored; Cancel
    // undid none of it.
    VCM::CArray<VCM::CString> aNames, aTexts;
    COptionsConfig().GetFilterSets(true, aNames, aTexts);
    ASSERT_EQ(aNames.GetCount(), 2);
    // Covers two refusals at once: neither the cancelled replacement nor the rename onto this name
    // touched the set.
    EXPECT_EQ(StoredSet(true, L"Docs"), TTexts{"**/*.txt"});
    EXPECT_EQ(StoredSet(true, L"C sources"), (TTexts{"*.c", "*.h"}));
    // The workspace's own list still has its old patterns: changes to sets are stored at once,
    // loaded rows only by the sheet's OK.
    EXPECT_EQ(Stored(WORKSPACE_ID, true), (TTexts{"**/*.c", "**/*.h"}));
  });
}

// Opens the load dialog by itself, without the filter sheet, on the exclude sets. Its changes are
// expected to outlast the Cancel that closes it.
TEST(ConsistencyFiltersGuiTest, SetsRenamedOrDeletedInLoadFiltersStayChangedAfterCancel)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    for (const wchar_t* pszName : {L"One", L"Two", L"Three"})
      COptionsConfig().AddFilterSet(false, pszName, Patterns({"**/obj/**"}));
    bool bDeleteEnabledWithNone = false;
    std::string strSame;
    // The false asks for the exclude sets, matching the flag the three sets were added with.
    VWX::CConsistencyFilterSetSelectionDlg tDlg(&TEST::MainWindow(), false);
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) {
                      wxListCtrl* pList = tDlg.GetPage()->GetList();
                      // The same name changes nothing; a new one renames.
                      tDriver.Answer(wxID_OK, Enter(L"One", &strSame));
                      Click(tDlg.GetPage(), "btnRename");
                      tDriver.Answer(wxID_OK, Enter(L"First"));
                      Click(tDlg.GetPage(), "btnRename");
                      pList->SetItemState(0, 0, wxLIST_STATE_SELECTED);
                      bDeleteEnabledWithNone = Enabled(tDlg.GetPage(), "btnDelete");
                      // Delete is enabled even with nothing selected, so this click does reach the
                      // handler. It must remove nothing.
                      Click(tDlg.GetPage(), "btnDelete");
                      // Rows 1 and 2 are "Two" and "Three", provided the delete before left all
                      // three sets in place. Both go with one click.
                      pList->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      pList->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                      Click(tDlg.GetPage(), "btnDelete");
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_EQ(tDlg.RunPropertySheet(), wxID_CANCEL);
    EXPECT_EQ(strSame, "Kolvex|What is the new name for this set of filters?|One");
    EXPECT_TRUE(bDeleteEnabledWithNone);
    VCM::CArray<VCM::CString> aNames, aTexts;
    COptionsConfig().GetFilterSets(false, aNames, aTexts);
    ASSERT_EQ(aNames.GetCount(), 1);
    EXPECT_EQ(aNames[0], VCM::CString(L"First"));
    // The filters moved along with the new name.
    EXPECT_EQ(StoredSet(false, L"First"), TTexts{"**/obj/**"});
  });
}

} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {
namespace {

// A click on a button of a wizard page that the page made in code.
void ClickButton(wxButton* pButton)
{
  ASSERT_NE(pButton, nullptr);
  // Stricter than Click: a hidden or disabled button fails here and is not passed over.
  ASSERT_TRUE(pButton->IsShown() && pButton->IsEnabled());
  wxCommandEvent tEvent(wxEVT_BUTTON, pButton->GetId());
  tEvent.SetEventObject(pButton);
  pButton->ProcessWindowEvent(tEvent);
}

} // namespace

// From the workspace folder's Check Consistency: the wizard's Filters...
// opens the sheet on the lists of A's workspace; its exclude rows then
// keep files out of the analysis.
TEST(ConsistencyFiltersRoadGuiTest, TheWizardsFiltersOpenTheWorkspacesListsWhichTheAnalysisHonours)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    const unsigned int nID = t.wsA.GetObject()->GetWorkspaceID();
    VRO::COptionsConfig().SetConsistencyCheckFlags(1);
    VRO::COptionsConfig().SetConsistencyFilters(nID, true, Patterns({"**/*.txt", "**/*.cpp"}));
    // A decoy under the ID for no workspace. If the wizard opened the sheet on the wrong ID,
    // "other" would turn up among the exclude rows.
    VRO::COptionsConfig().SetConsistencyFilters(VRO::COptionsConfig::ALL_WORKSPACES, false, Patterns({"other"}));
    for (const char* pszName : {"new.txt", "a.cpp", "B.CPP"})
      WriteFile(t.strFolderA + "/" + pszName, "new\n");

    std::string strSheet;
    TTexts aPages, aIncludes, aExcludes;
    int nSelected = -1;
    CBarePerspective tPsp;
    CModalDriver tDriver;
    // Three dialogs are nested: the wizard, the filter sheet and the add dialog. Each step scripts
    // the next dialog before the click that opens it, since that click returns only once the
    // dialog has closed.
    tDriver.Script({[&](wxDialog& tWizard) {
                      auto* pWizard = dynamic_cast<VWX::CConsistencyWizard*>(&tWizard);
                      ASSERT_NE(pWizard, nullptr);
                      tDriver.Script({[&](wxDialog& tDialog) {
                                        strSheet = tDialog.GetTitle().utf8_string();
                                        auto& tSheet = dynamic_cast<CConsistencyFiltersPropSheet&>(tDialog);
                                        for (size_t i = 0; i < tSheet.GetBookCtrl()->GetPageCount(); ++i)
                                          aPages.push_back(tSheet.GetBookCtrl()->GetPageText(i).utf8_string());
                                        // Must be read before Ctrl below turns the sheet to the
                                        // exclude page; afterwards it would no longer tell which
                                        // page the sheet opened on.
                                        nSelected = tSheet.GetBookCtrl()->GetSelection();
                                        // Goes to the page directly and not through Ctrl, which
                                        // would change the selected page.
                                        aIncludes = Rows(tSheet.GetIncludePage()->GetFiltersCtrl());
                                        CConsistencyFiltersCtrl* pExclude = Ctrl(tDialog, false);
                                        aExcludes = Rows(pExclude);
                                        tDriver.Script({[](wxDialog& tAdd) {
                                                          Fill(*dynamic_cast<VWX::CConsistencyFilterAddDlg&>(tAdd)
                                                                  .GetPage(),
                                                               kExpression, L"*.h, *.cpp");
                                                        },
                                                        CModalDriver::PressId(wxID_OK)});
                                        Click(pExclude, "btnAdd");
                                      },
                                      CModalDriver::PressId(wxID_OK)});
                      ClickButton(pWizard->GetWelcomePage()->GetFiltersButton());
                    },
                    CModalDriver::Press("btnCancel")});
    // Asks first whether the command is offered for the folder, as a menu would, and only then
    // runs it.
    ASSERT_TRUE(t.pRootA->OnTreeUpdateUI(20134));
    EXPECT_TRUE(t.pRootA->OnTreeCmd(20134, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strSheet, "Specify which Files to Include/Exclude");
    EXPECT_EQ(aPages, (TTexts{"Include Filters", "Exclude Filters"}));
    EXPECT_EQ(nSelected, 0);
    EXPECT_EQ(aIncludes, (TTexts{"**/*.txt", "**/*.cpp"}));
    EXPECT_TRUE(aExcludes.empty()) << "not the lists of no workspace";
    // The wizard itself was cancelled, yet the rows are stored: the sheet's own OK wrote them.
    EXPECT_EQ(Stored(nID, false), (TTexts{"*.h", "*.cpp"}));

    VCM::CArray<VCM::CFilePath> aIncludes2, aExcludes2;
    // The analysis takes the lists as arguments, so they are read back from the options as the
    // sheet left them.
    VRO::COptionsConfig().GetConsistencyFilters(nID, true, aIncludes2);
    VRO::COptionsConfig().GetConsistencyFilters(nID, false, aExcludes2);
    VRW::CConsistencyCheck check{VRW::CWorkspacePtr(t.wsA.GetObject())};
    VCM::CArray<VCM::CFilePath> aPaths;
    aPaths.Add(VCM::CFilePath());
    ASSERT_TRUE(check.Analyse(aPaths, VRW::CConsistencyCheck::CHECK_NEW, true, aIncludes2, aExcludes2));
    // The include patterns admit all three files. The exclude pattern "*.cpp" then drops a.cpp and
    // B.CPP, so exclusion wins over inclusion and only new.txt is left.
    EXPECT_EQ(Texts(check.m_aNewFiles), TTexts{"new.txt"}) << "B.CPP is excluded too: case is ignored";
  });
}

} // namespace TEST
} // namespace KOLVEX
