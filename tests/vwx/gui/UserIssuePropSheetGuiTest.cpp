// The issue property sheet of servers before 2006.2, whose issue forms are
// records of positioned controls: reached from My Issues' New on a server
// of the 2006/1 profile, and its pages, coordinates, values, styles,
// attachments, history, read-only mode and geometry over forms a test
// writes into the server's store.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IssueFormSteps.h"
#include "ModalDriver.h"
#include "TempDir.h"
#include "ToolbarClick.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueFormCtrl.h"
#include "VWXChangesetDlg.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXIssueFilesNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXSplitPspTB.h"
#include "VWXUserIssueFilesCtrl.h"
#include "VWXUserIssueFilesPg.h"
#include "VWXUserIssueHistoryCtrl.h"
#include "VWXUserIssueHistoryPg.h"
#include "VWXUserIssuePropSheet.h"
#include "VWXUserIssuePropSheetPg.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/treebook.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using namespace VWX;

// Drives CUserIssuePropSheet over demo servers that RunOnDemoRepos sets up, and compares its
// pages, the recorded message boxes and the rows read back from the server's store. Some tests
// build a sheet and call its pages directly with CreateCtrl and OnOk; the others script a
// CModalDriver before the sheet opens, because a modal dialog blocks until a step closes it.
// Types, forms and fields written by SQL are followed by Refetch before a sheet or check relies on
// them. The message box record is shared, so it is cleared just before an action whose messages
// are compared.
const uint32_t BUG = 1;
const uint32_t SUMMARY = 1;
const uint32_t SEVERITY = 2;
const std::vector<std::string> OLD_SERVER = {"--profile", "2006/1"};

// A null node gives an empty string, so a polled comparison simply stays false instead of
// crashing. The text goes through wxString to UTF-8, which lets it be compared with narrow
// literals.
std::string Text(CNodePtr node)
{
  return node ? wxString(node->GetTreeTxt().wc_str()).utf8_string() : std::string();
}

// The tree book's page titles in order, "|" between them.
std::string PageTitles(CUserIssuePropSheet& tSheet)
{
  std::string strTitles;
  wxBookCtrlBase* pBook = tSheet.GetBookCtrl();
  // Without a book control the loop ends at once and the result is empty. Pages General and Files
  // give "General|Files", so one comparison checks the titles, their count and their order.
  for (size_t i = 0; pBook != nullptr && i < pBook->GetPageCount(); ++i)
    strTitles += (i == 0 ? "" : "|") + pBook->GetPageText(i).utf8_string();
  return strTitles;
}

// With these arguments issue 1, a Bug, is there from the start and is opened as BUG-1. With
// OLD_SERVER alone there is none yet, and the first issue created gets ID 1.
const std::vector<std::string> OLD_SERVER_BUG_1 = {"--profile", "2006/1",        "--add-user",
                                                   "B",         "--seed-issues", "demo:1:A"};

// The sheet's constructor takes this ID as an argument. The pointers on the way are used
// unchecked, so it needs a connection that is online.
uint32_t UserID(TDemoRepos& t)
{
  return t.pServer->GetConnection()->GetConnectionOnline()->GetUserID();
}

// What a test wrote into the store, as the client reads it next.
void Refetch(TDemoRepos& t)
{
  // The SQL changes the store without the client's knowledge, so what the client holds of types,
  // forms and fields has to be read anew.
  t.pServer->GetConnection()->GetConnectionOnline()->Refresh();
}

// Writes the form's row and no controls, which is enough for tests of page titles and order. The
// caller picks an unused nID and calls Refetch once after its last form.
void AddForm(TDemoRepos& t, int nID, int nType, const char* pszName, int nOrder, bool bNewOnly)
{
  t.tServer.Exec("INSERT INTO issue_form (id, type_id, name, sort_order, new_only, width, height) VALUES (" +
                 std::to_string(nID) + ", " + std::to_string(nType) + ", '" + pszName + "', " + std::to_string(nOrder) +
                 ", " + (bNewOnly ? "1" : "0") + ", 200, 100)");
}

// Fields of Bug beside the demo's: integers, a date, custom values.
void AddFields(TDemoRepos& t)
{
  // The tests use these IDs as literals. Estimate takes -5 to 10. Zero has 0 as both limits, and
  // they count as real limits there: 1 is refused. Gone, field 9, exists only to be deleted under
  // a control already bound to it. The refetch is included, so a sheet can be built right after
  // this call.
  t.tServer.Exec("INSERT INTO issue_field (id, type_id, name, label, value_type, min_value, max_value, custom_values) "
                 "VALUES (4, 1, 'Estimate', 'Estimate', 1, -5, 10, ''), (5, 1, 'Zero', 'Zero', 1, 0, 0, ''), "
                 "(6, 1, 'Due', 'Due', 4, 0, 0, ''), (7, 1, 'Pick', 'Pick', 3, 0, 0, 'One;Two;Three'), "
                 "(8, 1, 'Rank', 'Rank', 3, 0, 0, 'A;B'), (9, 1, 'Gone', 'Gone', 0, 0, 0, '')");
  Refetch(t);
}

// The default place and the size have bit 15 clear and so are plain pixels. Tests that need dialog
// units or a window style change the returned copy. The width of 120 is relied on by the check of
// the list's column width.
VRO::TIssueFormCtrl Control(uint32_t nKind, uint32_t nFieldID, uint16_t nX = 4, uint16_t nY = 4)
{
  VRO::TIssueFormCtrl ctrl;
  ctrl.nKind = nKind;
  ctrl.nFieldID = nFieldID;
  ctrl.nX = nX;
  ctrl.nY = nY;
  ctrl.nWidth = 120;
  ctrl.nHeight = 60;
  ctrl.strLabel = L"Label";
  return ctrl;
}

// Returns a copy, so messages saved during a modal step survive a later clearing of the record.
std::vector<std::string> Messages()
{
  return CProbe::Record().aMessageBoxes;
}

// Within the window, not in the top-level windows it owns.
template <class T>
T* FindBelow(wxWindow* pWindow)
{
  // The window itself is tried first, so a search may start at a top-level window; below it the
  // search goes depth first and returns the first match.
  if (T* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  // Frames and dialogs are also listed as children of the window that owns them. Without this
  // test, a search from the main window would reach into a floating frame, and the main window
  // would pass for the holder of what is inside it.
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = pChild->IsTopLevel() ? nullptr : FindBelow<T>(pChild))
      return pFound;
  return nullptr;
}

// Gives null both when the page has no control for the field and when that control is of another
// class, so a test that asserts non-null checks the class as well.
template <class T>
T* Bound(CUserIssuePropSheetPg* pPage, uint32_t nFieldID)
{
  CUserIssuePropSheetPg::TCtrlData data;
  return pPage->GetControls().GetAt(nFieldID, data) ? dynamic_cast<T*>(data.pCtrl) : nullptr;
}

// The steps that type the summary, go to the Files page and add there the
// file the browser answers, until the list shows it; pList is that list.
std::vector<CModalDriver::TStep> AddAttachmentSteps(CUserIssuePropSheet& tSheet, const wchar_t* pszSummary,
                                                    CListView*& pList)
{
  // The steps capture tSheet and pList by reference and run only once the dialog is open, so both
  // must outlive the run. pList has no useful value before the third step sets it.
  return {
    [&tSheet, pszSummary](wxDialog&) { Bound<wxTextCtrl>(tSheet.GetFormPages()[0], SUMMARY)->SetValue(pszSummary); },
    [&tSheet](wxDialog&) { tSheet.SetSelectedPage(tSheet.GetFilesPage()); },
    [&tSheet, &pList](wxDialog&) {
      ASSERT_NE(tSheet.GetFilesPage()->GetFilesCtrl(), nullptr);
      pList = tSheet.GetFilesPage()->GetFilesCtrl()->GetListView();
      // Sends New as a menu command from the list itself, without going through a popup menu.
      wxCommandEvent event(wxEVT_MENU, CIssueFilesNode::CMD_NEW);
      event.SetEventObject(pList);
      pList->GetEventHandler()->ProcessEvent(event);
      // What the command only queued is handled within this step rather than at some later idle
      // time.
      wxTheApp->ProcessPendingEvents();
    },
    [&pList](wxDialog&) {
      // The new file has to reach the list before the following step presses OK, or there might be
      // no attachment to commit.
      ASSERT_TRUE(IdleUntil([&] { return pList->GetItemCount() == 1; }));
      // Starts an empty record, so that a test sees only the messages of the OK that follows.
      CProbe::Record().aMessageBoxes.clear();
    }};
}

// The road: My Issues' New Bug on the old server opens the sheet of the
// stored form "General"; OK creates the issue with the typed summary and
// the default severity, and My Issues counts it.
TEST(UserIssuePropSheetGuiTest, NewOnAnOldServerCreatesTheIssueThroughTheFormSheet)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      CIssuesPsp* pPsp = PressIssuesTool(t);
      ASSERT_NE(pPsp, nullptr);
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(t.pFactory->GetMyIssuesNode());
      ASSERT_NE(pMine, nullptr);
      // Polled, since the command's state may depend on answers of the server that are still on
      // their way.
      ASSERT_TRUE(WaitFor([&] { return pMine->OnTreeUpdateUI(CMyIssuesNode::N_FIRST_NEW_CMD); }))
        << "New Bug is enabled on the old server";
      // Filled inside the dialog's step and compared after it has closed, when its windows can no
      // longer be asked.
      std::string strTitle, strPages;
      wxPoint tSummaryAt, tExpectedAt;
      CModalDriver tDriver;
      // The script has to be in place before the tool is clicked, because the click opens a modal
      // sheet.
      tDriver.Script({[&](wxDialog& tDialog) {
                        CUserIssuePropSheet* pSheet = dynamic_cast<CUserIssuePropSheet*>(&tDialog);
                        ASSERT_NE(pSheet, nullptr);
                        strTitle = pSheet->GetTitle().utf8_string();
                        strPages = PageTitles(*pSheet);
                        ASSERT_EQ(pSheet->GetFormPages().size(), 1u);
                        CUserIssuePropSheetPg* pPage = pSheet->GetFormPages()[0];
                        wxTextCtrl* pSummary = Bound<wxTextCtrl>(pPage, SUMMARY);
                        ASSERT_NE(pSummary, nullptr);
                        tSummaryAt = pSummary->GetPosition();
                        // The page does the conversion itself, because the size of a dialog unit
                        // depends on the window's font.
                        tExpectedAt = pPage->ConvertDialogToPixels(wxPoint(60, 4));
                        ASSERT_NE(Bound<wxChoice>(pPage, SEVERITY), nullptr);
                        EXPECT_EQ(Bound<wxChoice>(pPage, SEVERITY)->GetStringSelection().utf8_string(), "Medium");
                        pSummary->SetValue(L"Old crash");
                      },
                      CModalDriver::Screenshot("old-issue-sheet"), CModalDriver::PressId(wxID_OK)});
      ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD)));
      // Exactly one dialog was entered and none is open: the store is read only after the sheet
      // has finished, and an unexpected second dialog makes the wait fail.
      ASSERT_TRUE(WaitFor([&] { return tDriver.GetEntered().size() == 1 && tDriver.GetOpen() == 0; }));
      EXPECT_EQ(strTitle, "New Bug");
      EXPECT_EQ(strPages, "General|Files") << "no History for a new issue";
      EXPECT_EQ(tSummaryAt, tExpectedAt) << "(60, 4) dialog units";
      // Rows puts "|" between columns and ";" between rows. The script never touches Severity, so
      // the stored "Medium" shows that the preselected choice is saved like a typed value.
      EXPECT_EQ(t.tServer.Rows("SELECT field_id, value FROM issue_value WHERE issue_id = 1 ORDER BY field_id"),
                "1|Old crash;2|Medium");
      EXPECT_EQ(ReadIssue(t, 1).strRef.ToUTF8String(), "BUG-1");
      // The count in the tree follows the new issue with a delay, hence the wait.
      EXPECT_TRUE(WaitFor([&] { return Text(CNodePtr(pMine)) == "My Issues (1)"; })) << Text(CNodePtr(pMine));
    },
    "A");
}

// Which pages a sheet has, over forms of the test: order values first,
// the server's order among equal ones; new-issue-only forms alone for a
// new issue and never for an existing one; types the sheet cannot open.
TEST(UserIssuePropSheetGuiTest, FormsBecomePagesInTheirOrderAndSheetsWithoutFormsOrActionRefuse)
{
  RunOnDemoRepos(
    OLD_SERVER_BUG_1,
    [](TDemoRepos& t) {
      // Each refusal gets a type with a single cause: type 7 has a form but no creation action,
      // type 8 has the action but no form.
      t.tServer.Exec("INSERT INTO issue_type (id, name, creation_action) VALUES (7, 'NoAction', 0), "
                     "(8, 'Formless', 1), (9, 'Paged', 1)");
      // Inserted out of order on purpose. By sort order 1, 2, 2 "First" moves to the front, and
      // "Second A" stays before "Second B" because equal values keep the server's order.
      AddForm(t, 11, 9, "Second A", 2, false);
      AddForm(t, 12, 9, "First", 1, false);
      AddForm(t, 13, 9, "Second B", 2, false);
      // Bug now has both General and this form. A new Bug shows Intake and not General; BUG-1
      // shows General and not Intake.
      AddForm(t, 14, 1, "Intake", 5, true);
      AddForm(t, 15, 7, "Unused", 1, false);
      Refetch(t);
      // An nIssue of 0 means a new issue. A null pszRefusal marks the sheets that are built and
      // compared but never run.
      const struct
      {
        const char* pszCase;
        uint32_t nType;
        uint32_t nIssue;
        const char* pszPages;
        const char* pszRefusal;
      } aCases[] = {
        {"three forms", 9, 0, "First|Second A|Second B|Files", nullptr},
        {"a new Bug with a new-issue-only form", BUG, 0, "Intake|Files", nullptr},
        {"BUG-1", BUG, 1, "General|Files|History", nullptr},
        {"a type without forms", 8, 0, "Files",
         "Unable to launch the issue property sheet because no forms have been defined.\n"
         "Please consult your issue setup manager."},
        {"a type without a creation action", 7, 0, "Unused|Files",
         "Unable to launch the issue property sheet because the issue data is not correct.\n"
         "Please consult your issue setup manager."},
      };
      for (const auto& tCase : aCases)
      {
        CUserIssuePropSheet tSheet(&MainWindow(), L"Sheet", t.pFactory, tCase.nType, UserID(t), tCase.nIssue, false);
        // The constructor alone makes the pages, so their titles can be compared without showing
        // the sheet, even for types it will refuse to open.
        EXPECT_EQ(PageTitles(tSheet), tCase.pszPages) << tCase.pszCase;
        EXPECT_EQ(tSheet.GetHistoryPage() != nullptr, tCase.nIssue != 0) << tCase.pszCase;
        if (tCase.nIssue != 0)
        {
          ASSERT_NE(tSheet.GetHistoryPage()->GetHistoryCtrl(), nullptr);
          EXPECT_EQ(tSheet.GetHistoryPage()->GetHistoryCtrl()->GetParent(), tSheet.GetHistoryPage());
        }
        if (tCase.pszRefusal == nullptr)
          continue;
        CProbe::Record().aMessageBoxes.clear();
        // No driver is scripted here. A refused sheet must return by itself, with this result and
        // one message, and without having been shown.
        EXPECT_EQ(tSheet.RunPropertySheet(), 5115) << tCase.pszCase;
        EXPECT_EQ(Messages(), std::vector<std::string>{tCase.pszRefusal}) << tCase.pszCase;
        EXPECT_FALSE(tSheet.IsShown()) << tCase.pszCase;
      }
    },
    "A", "secret\n");
}

// Dialog units by bit 15 of either value of a pair, the tenths flag, and
// the kinds that make nothing.
TEST(UserIssuePropSheetGuiTest, ControlsStandWhereTheirUnitsSayAndUnknownKindsMakeNothing)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CUserIssuePropSheetPg* pPage = tSheet.GetFormPages()[0];
      // The position under test is x = 0x8014, which is bit 15 plus 20, and y = 10 without the
      // bit. One flagged value is enough for the pair, so both count as dialog units: (20, 10).
      const wxPoint tDialog = pPage->ConvertDialogToPixels(wxPoint(20, 10));
      const wxSize tSize = pPage->ConvertDialogToPixels(wxSize(40, 12));
      const struct
      {
        const char* pszCase;
        bool bTenths;
        uint16_t nWidth;
        wxPoint tAt;
        wxSize tSize;
      } aCases[] = {
        {"dialog units", false, 0x8000 | 40, tDialog, tSize},
        {"tenths", true, 0x8000 | 40, wxPoint(tDialog.x / 10, tDialog.y / 10), wxSize(tSize.x / 10, tSize.y / 10)},
        {"pixels", false, 40, tDialog, wxSize(40, 12)},
      };
      for (const auto& tCase : aCases)
      {
        VRO::TIssueFormCtrl ctrl = Control(1, 0, 0x8014, 10);
        ctrl.bTenths = tCase.bTenths;
        ctrl.nWidth = tCase.nWidth;
        // Keeps the height in the same units as the width: a width of 40 goes with 12 pixels, and
        // a width of 0x8028 with a height of 0x800C.
        ctrl.nHeight = tCase.nWidth == 40 ? 12 : 0x8000 | 12;
        wxWindow* pCtrl = pPage->CreateCtrl(ctrl);
        ASSERT_NE(pCtrl, nullptr) << tCase.pszCase;
        EXPECT_EQ(pCtrl->GetPosition(), tCase.tAt) << tCase.pszCase;
        if (!tCase.bTenths)
        {
          EXPECT_EQ(pCtrl->GetSize(), tCase.tSize) << tCase.pszCase;
        }
      }
      // Counted before the kinds that make nothing, so a window left behind on the page is noticed
      // even when CreateCtrl returns null.
      const size_t nChildren = pPage->GetChildren().GetCount();
      for (uint32_t nKind : {0u, 3u, 8u, 9u})
        EXPECT_EQ(pPage->CreateCtrl(Control(nKind, SUMMARY)), nullptr) << "kind " << nKind;
      EXPECT_EQ(pPage->GetChildren().GetCount(), nChildren);
      // The form's width and height are taken as they stand, without the dialog unit conversion
      // its controls go through.
      EXPECT_EQ(pPage->GetMinSize(), wxSize(240, 120)) << "the form's own pixels";
    },
    "A");
}

// Values read back and checked on a new Bug's page, one row per value.
TEST(UserIssuePropSheetGuiTest, ValuesAreCheckedAgainstTheirFieldsLimits)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      AddFields(t);
      CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CUserIssuePropSheetPg* pPage = tSheet.GetFormPages()[0];
      // CreateCtrl adds to the page the sheet has already built and binds the control to its
      // field, so OnOk checks these two together with the form's own controls.
      wxTextCtrl* pEstimate = dynamic_cast<wxTextCtrl*>(pPage->CreateCtrl(Control(2, 4)));
      wxTextCtrl* pZero = dynamic_cast<wxTextCtrl*>(pPage->CreateCtrl(Control(2, 5)));
      ASSERT_TRUE(pEstimate != nullptr && pZero != nullptr);
      wxTextCtrl* pSummary = Bound<wxTextCtrl>(pPage, SUMMARY);
      ASSERT_NE(pSummary, nullptr);
      const struct
      {
        wxTextCtrl* pCtrl;
        std::string strText;
        const char* pszMessage;
      } aCases[] = {
        {pSummary, std::string(101, 'x'), "The Summary value may contain no more than 100 characters."},
        {pSummary, std::string(100, 'x'), nullptr},
        {pEstimate, "-6", "The Estimate value must be more than or equal to '-5'."},
        {pEstimate, "11", "The Estimate value must be less than or equal to '10'."},
        {pEstimate, "abc", "The Estimate value is not a valid number."},
        {pEstimate, "-5", nullptr},
        {pZero, "", nullptr},
        {pZero, "0", nullptr},
        {pZero, "1", "The Zero value must be less than or equal to '0'."},
      };
      for (const auto& tCase : aCases)
      {
        // OnOk checks the whole page, so all three texts go back to valid values first and only
        // the row's own value can be refused. ChangeValue sets the text without sending a text
        // event.
        pSummary->ChangeValue(L"Fine");
        pEstimate->ChangeValue(L"0");
        pZero->ChangeValue(L"0");
        tCase.pCtrl->ChangeValue(wxString::FromUTF8(tCase.strText));
        CProbe::Record().aMessageBoxes.clear();
        // Used only in failure output, where the long rows would otherwise print a hundred
        // characters.
        const std::string strCase = tCase.strText.substr(0, 8);
        EXPECT_EQ(pPage->OnOk(), tCase.pszMessage == nullptr) << strCase;
        EXPECT_EQ(Messages(),
                  tCase.pszMessage != nullptr ? std::vector<std::string>{tCase.pszMessage} : std::vector<std::string>())
          << strCase;
        wxString strStored;
        if (tCase.pszMessage == nullptr)
        {
          // An accepted value must be found under its field's ID exactly as typed: "-5" under 4,
          // an empty text or "0" under 5.
          EXPECT_TRUE(pPage->GetValues().GetAt(tCase.pCtrl == pSummary ? SUMMARY
                                               : tCase.pCtrl == pZero  ? 5
                                                                       : 4,
                                               strStored) &&
                      strStored.utf8_string() == tCase.strText)
            << strCase;
        }
      }
      // A field the server no longer has.
      pZero->ChangeValue(L"0");
      // The control is made while field 9 still exists and the field is deleted afterwards, so the
      // missing field is first met when OnOk checks the values.
      ASSERT_NE(pPage->CreateCtrl(Control(2, 9)), nullptr);
      t.tServer.Exec("DELETE FROM issue_field WHERE id = 9");
      Refetch(t);
      CProbe::Record().aMessageBoxes.clear();
      EXPECT_FALSE(pPage->OnOk());
      EXPECT_EQ(Messages(), std::vector<std::string>{"An issue field with id '9' does not exist."});
    },
    "A");
}

// BUG-1's stored values as the page shows and reads them: a choice's
// number, a list's "-1", a date that is none, and a field the state does
// not let change.
TEST(UserIssuePropSheetGuiTest, StoredValuesFillTheirControlsAndAFieldTheStateKeepsIsStoredAsItWas)
{
  RunOnDemoRepos(
    OLD_SERVER_BUG_1,
    [](TDemoRepos& t) {
      AddFields(t);
      // Each value is an edge case for its control: a position instead of a choice's text, "-1"
      // for no choice, a date with month 13 and day 45, and letters in an integer field. They have
      // to be stored before the sheet is built, as its controls are filled from them.
      t.tServer.Exec("INSERT INTO issue_value (issue_id, field_id, value) VALUES (1, 7, '2'), (1, 8, '-1'), "
                     "(1, 6, '2026/13/45'), (1, 4, 'abc')");
      CUserIssuePropSheet tSheet(&MainWindow(), L"BUG-1", t.pFactory, BUG, UserID(t), 1, false);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CUserIssuePropSheetPg* pPage = tSheet.GetFormPages()[0];
      wxChoice* pPick = dynamic_cast<wxChoice*>(pPage->CreateCtrl(Control(5, 7)));
      VRO::TIssueFormCtrl list = Control(6, 8);
      // Asks for a virtual list as well, to show that this one style is dropped while report mode
      // is kept.
      list.nWindowStyle = wxLC_REPORT | wxLC_VIRTUAL | wxLC_SORT_ASCENDING;
      wxListCtrl* pRank = dynamic_cast<wxListCtrl*>(pPage->CreateCtrl(list));
      wxDatePickerCtrl* pDue = dynamic_cast<wxDatePickerCtrl*>(pPage->CreateCtrl(Control(7, 6)));
      wxTextCtrl* pEstimate = dynamic_cast<wxTextCtrl*>(pPage->CreateCtrl(Control(2, 4)));
      ASSERT_TRUE(pPick != nullptr && pRank != nullptr && pDue != nullptr && pEstimate != nullptr);
      // For "One;Two;Three", position 0 is One, 1 is Two and 2 is Three.
      EXPECT_EQ(pPick->GetStringSelection().utf8_string(), "Three") << "\"2\" counts the values from 0";
      EXPECT_FALSE(pRank->HasFlag(wxLC_VIRTUAL)) << "a virtual list could not be filled";
      EXPECT_TRUE(pRank->HasFlag(wxLC_REPORT));
      EXPECT_EQ(pRank->GetItemCount(), 3) << "the empty row, A and B";
      // The empty row comes first and moves the field's values down by one, so a stored "-1"
      // selects row 0, A is row 1 and B is row 2.
      EXPECT_EQ(pRank->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED), 0) << "\"-1\" is the empty row";
      EXPECT_EQ(pRank->GetColumnWidth(0), 120 - 4);
      EXPECT_FALSE(pDue->GetValue().IsValid()) << "not a date";
      EXPECT_EQ(pDue->GetName().utf8_string(), "datectrl");
      EXPECT_EQ(pEstimate->GetValue().utf8_string(), "abc");
      // Open lets Summary, Severity and Details change only.
      EXPECT_TRUE(Bound<wxTextCtrl>(pPage, SUMMARY)->IsEnabled());
      for (wxWindow* pCtrl : {static_cast<wxWindow*>(pPick), static_cast<wxWindow*>(pRank),
                              static_cast<wxWindow*>(pDue), static_cast<wxWindow*>(pEstimate)})
        EXPECT_FALSE(pCtrl->IsEnabled()) << pCtrl->GetName();
      CProbe::Record().aMessageBoxes.clear();
      // Succeeds although Estimate holds "abc", a text that is refused when the field may be
      // changed: a control the state keeps disabled does not block OK.
      ASSERT_TRUE(pPage->OnOk()) << (Messages().empty() ? "" : Messages()[0]);
      const struct
      {
        // The texts the page holds after OK. The choice gives "Three" rather than its stored
        // number, while the invalid date and the empty row both give an empty text.
        uint32_t nField;
        const char* pszValue;
      } aStored[] = {{4, "abc"}, {6, ""}, {7, "Three"}, {8, ""}};
      for (const auto& tStored : aStored)
      {
        // A marker that differs from an empty text, so that a field without an entry is not
        // mistaken for one stored empty.
        wxString strValue = L"<none>";
        pPage->GetValues().GetAt(tStored.nField, strValue);
        EXPECT_EQ(strValue.utf8_string(), tStored.pszValue) << "field " << tStored.nField;
      }
    },
    "A", "secret\n");
}

// Read-only: the bound controls disabled, the labels not, and Files
// offers no New.
TEST(UserIssuePropSheetGuiTest, AReadOnlySheetDisablesEveryBoundControlAndOffersNoNewAttachment)
{
  RunOnDemoRepos(
    OLD_SERVER_BUG_1,
    [](TDemoRepos& t) {
      CUserIssuePropSheet tSheet(&MainWindow(), L"BUG-1", t.pFactory, BUG, UserID(t), 1, true);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CUserIssuePropSheetPg* pPage = tSheet.GetFormPages()[0];
      // Only Summary and Severity are bound; the labels are children of the page but not in this
      // map.
      ASSERT_EQ(pPage->GetControls().GetCount(), 2);
      for (int i = 0; i < pPage->GetControls().GetCount(); ++i)
        EXPECT_FALSE(pPage->GetControls().GetValueAt(i).pCtrl->IsEnabled()) << pPage->GetControls().GetKeyAt(i);
      int nLabels = 0;
      for (wxWindow* pChild : pPage->GetChildren())
        if (dynamic_cast<wxStaticText*>(pChild) != nullptr)
          nLabels += pChild->IsEnabled() ? 1 : 100;
      EXPECT_EQ(nLabels, 2) << "both labels, enabled";
      CModalDriver tDriver;
      // Starts as true so that the final check also fails if the step that reads the state is
      // never reached.
      bool bNew = true;
      tDriver.Script({[&](wxDialog&) { tSheet.SetSelectedPage(tSheet.GetFilesPage()); },
                      [&](wxDialog&) {
                        ASSERT_NE(tSheet.GetFilesPage()->GetFilesCtrl(), nullptr);
                        CListView* pList = tSheet.GetFilesPage()->GetFilesCtrl()->GetListView();
                        ASSERT_NE(pList, nullptr);
                        // Asks the list for the command's state the way the toolkit does in idle
                        // time, so no menu has to be opened.
                        wxUpdateUIEvent event(CIssueFilesNode::CMD_NEW);
                        event.SetEventObject(pList);
                        pList->GetEventHandler()->ProcessEvent(event);
                        bNew = event.GetEnabled();
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      tSheet.RunPropertySheet();
      EXPECT_FALSE(bNew);
    },
    "A", "secret\n");
}

// The file browser answers with the path once.
struct TBrowserAnswer
{
  // The path is copied into the asker, which stays installed as long as this object lives. Keep
  // the object alive until the sheet has returned, since the question comes from inside its modal
  // loop.
  explicit TBrowserAnswer(const std::string& strPath)
  {
    CSavePathAsker::Set([strPath](CFileAsk&, wxString& strChosen) {
      strChosen = wxString::FromUTF8(strPath);
      return true;
    });
  }
  // Puts back an empty asker, so that the path does not answer a question in a later test.
  ~TBrowserAnswer() { CSavePathAsker::Set(CSavePathAsker::TAsk()); }
};

// An attachment added on a new Bug's Files page: the refused commit keeps
// the sheet open and says so; the next OK changes the created issue (no
// second one) and commits the attachment under its ID. The sheet is the
// same on any server; this one lists file types, which the attachment
// dialog needs and a 2006/1 server does not give it yet.
TEST(UserIssuePropSheetGuiTest, AttachmentsOfANewIssueAreCommittedUnderItsIDAndARefusalKeepsTheSheet)
{
  // Makes the first commit of the attachment fail; the second OK, on the same server, goes
  // through.
  const std::vector<std::string> aArgs = {"--force-answer", "36:18:1@1"};
  RunOnDemoRepos(
    aArgs,
    [](TDemoRepos& t) {
      // The toolkit notes the chosen file among the recent ones there.
      wxFileName::Mkdir(wxString::FromUTF8(t.strHome + "/.local/share"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
      CTempDir tDir;
      const std::string strPath = tDir.GetPath() + "/notes.txt";
      // The stream is a temporary, so the file is written and closed at the end of this statement,
      // before the sheet reads it.
      std::ofstream(strPath, std::ios::binary) << "kept";
      TBrowserAnswer tBrowser(strPath);
      CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CListView* pList = nullptr;
      std::vector<std::string> aAfterFirstOK;
      // Stays -1 if the step between the two presses of OK is never reached, which the later
      // comparison reports.
      int nIssuesAfterFirstOK = -1;
      CModalDriver tDriver;
      std::vector<CModalDriver::TStep> aSteps = AddAttachmentSteps(tSheet, L"With a file", pList);
      aSteps.push_back(CModalDriver::PressId(wxID_OK));
      // Runs while the sheet is still open after the refusal. It keeps the messages and the issue
      // count of that moment, which shows that the issue itself was already created.
      aSteps.push_back([&](wxDialog&) {
        aAfterFirstOK = Messages();
        nIssuesAfterFirstOK = std::stoi(t.tServer.Rows("SELECT COUNT(*) FROM issue"));
      });
      aSteps.push_back(CModalDriver::PressId(wxID_OK));
      tDriver.Script(aSteps);
      // The second script is for the attachment dialog, which New opens on top of the sheet while
      // the sheet's own script is still running.
      tDriver.Script({CModalDriver::Press("btnOK")});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_EQ(aAfterFirstOK, std::vector<std::string>{"Failed to commit issue file changes"});
      EXPECT_EQ(nIssuesAfterFirstOK, 1) << "the issue was created by the first OK";
      EXPECT_EQ(t.tServer.Rows("SELECT COUNT(*) FROM issue"), "1") << "no second issue";
      EXPECT_EQ(t.tServer.Rows("SELECT owner_id, name FROM issue_file"), "1|notes.txt");
      EXPECT_EQ(t.tServer.Rows("SELECT value FROM issue_value WHERE issue_id = 1 AND field_id = 1"), "With a file");
    },
    "A");
}

// On a server older than the connection's file-type list, the attachment
// dialog takes the file types of the repository view: New on the Files page
// offers them, picks the chosen file's, and OK stores the attachment with
// it under the new issue. The connection's own list stays closed there.
TEST(UserIssuePropSheetGuiTest, OnAnOldServerTheAttachmentDialogOffersTheViewsFileTypes)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      // The condition this test rests on: without a list at the connection, the types offered
      // below must come from elsewhere.
      EXPECT_EQ(t.pServer->GetConnection()->GetConnectionOnline()->GetMIMEEnum(), nullptr);
      wxFileName::Mkdir(wxString::FromUTF8(t.strHome + "/.local/share"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
      CTempDir tDir;
      const std::string strPath = tDir.GetPath() + "/old.txt";
      std::ofstream(strPath, std::ios::binary) << "from an old server";
      TBrowserAnswer tBrowser(strPath);
      CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
      ASSERT_EQ(tSheet.GetFormPages().size(), 1u);
      CListView* pList = nullptr;
      std::vector<std::string> aOffered;
      std::string strChosen;
      CModalDriver tDriver;
      std::vector<CModalDriver::TStep> aSteps = AddAttachmentSteps(tSheet, L"Old attachment", pList);
      aSteps.push_back(CModalDriver::PressId(wxID_OK));
      tDriver.Script(aSteps);
      tDriver.Script({[&](wxDialog& tDialog) {
                        wxChoice* pType =
                          wxDynamicCast(tDialog.FindWindow(wxXmlResource::GetXRCID("cmbFileType")), wxChoice);
                        ASSERT_NE(pType, nullptr);
                        for (unsigned int i = 0; i < pType->GetCount(); ++i)
                          aOffered.push_back(pType->GetString(i).utf8_string());
                        // Read before OK is pressed and without choosing anything, so it is the
                        // type the dialog picked by itself for "old.txt".
                        strChosen = pType->GetStringSelection().utf8_string();
                      },
                      CModalDriver::Press("btnOK")});
      EXPECT_EQ(tSheet.RunPropertySheet(), wxID_OK);
      EXPECT_NE(std::find(aOffered.begin(), aOffered.end(), "text/plain"), aOffered.end());
      EXPECT_EQ(strChosen, "text/plain") << "the type the file's name gives";
      EXPECT_EQ(Messages(), std::vector<std::string>{});
      // The cast turns the stored bytes into text, so that one comparison covers owner, name, type
      // and content.
      EXPECT_EQ(t.tServer.Rows("SELECT owner_id, name, mime_type, CAST(data AS TEXT) FROM issue_file"),
                "1|old.txt|text/plain|from an old server");
    },
    "A");
}

// An existing issue's History page, last, holds its history; a changeset
// opened there shows in a floating frame of its own.
TEST(UserIssuePropSheetGuiTest, TheHistoryPageOpensAnActionsChangesetInAFloatingFrame)
{
  RunOnDemoRepos(
    OLD_SERVER_BUG_1,
    [](TDemoRepos& t) {
      // Stored before the sheet is built, so its history list has one row to show. The row's
      // change_id of 7 is the changeset opened below.
      t.tServer.Exec("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, "
                     "time) VALUES (1, 1, " +
                     std::to_string(UserID(t)) + ", 7, 'Made', '', 1767000000)");
      // Where the user works: the Issues perspective.
      ASSERT_NE(PressIssuesTool(t), nullptr);
      CUserIssuePropSheet tSheet(&MainWindow(), L"BUG-1", t.pFactory, BUG, UserID(t), 1, false);
      EXPECT_EQ(PageTitles(tSheet), "General|Files|History");
      ASSERT_NE(tSheet.GetHistoryPage(), nullptr);
      CUserIssueHistoryCtrl* pHistory = tSheet.GetHistoryPage()->GetHistoryCtrl();
      ASSERT_NE(pHistory, nullptr);
      // The list fills while the application idles, so the row is waited for.
      ASSERT_TRUE(IdleUntil([&] { return pHistory->GetList()->GetItemCount() == 1; }));
      pHistory->ViewChangeset(7);
      wxWindow* pHolder = nullptr;
      CChangesetDlg* pChangeset = nullptr;
      // Sets both pointers together: the changeset window and the top-level window it is in.
      // FindBelow does not go into owned top-level windows, so the holder is the real one and not
      // merely the owner of that frame.
      EXPECT_TRUE(IdleUntil([&] {
        for (wxWindow* pTop : wxTopLevelWindows)
          if ((pChangeset = FindBelow<CChangesetDlg>(pTop)) != nullptr)
            return (pHolder = pTop) != nullptr;
        return false;
      }));
      ASSERT_NE(pChangeset, nullptr);
      // The quotes are part of the search, so a title with '17' would not match.
      EXPECT_NE(pChangeset->GetTitle().ToStdWstring().find(L"'7'"), std::wstring::npos) << pChangeset->GetTitle();
      EXPECT_NE(dynamic_cast<CFloatingFrame*>(pHolder), nullptr)
        << "a floating frame of its own, not " << pHolder->GetLabel().utf8_string();
      // Closes the frame without letting it object, so it does not stay open after the test. The
      // main window is left alone even when the check above has failed.
      if (pHolder != &MainWindow())
        pHolder->Close(true);
    },
    "A", "secret\n");
}

// The sheet's geometry is kept in its group of the settings: larger than it
// first opens, and smaller, down to what its pages need.
TEST(UserIssuePropSheetGuiTest, TheSheetOpensAtTheSizeItWasClosedAt)
{
  RunOnDemoRepos(
    OLD_SERVER,
    [](TDemoRepos& t) {
      wxSize tFirst;
      // The first turn enlarges the sheet, for example from 600 x 450 to 680 x 500. The second
      // ignores the first size and uses a fixed one, so the saved geometry must also be able to
      // shrink.
      const std::function<wxSize(const wxSize&)> aCloseAt[] = {
        [](const wxSize& tSize) { return tSize + wxSize(80, 50); },
        [](const wxSize&) { return wxSize(520, 420); },
      };
      for (const auto& fnCloseAt : aCloseAt)
      {
        wxSize tClosed;
        {
          // Lives in a block of its own, so this sheet is destroyed before the settings are looked
          // at and the next sheet is built.
          CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
          CModalDriver tDriver;
          tDriver.Script({[&](wxDialog& tDialog) {
                            // Taken once, in the first turn. In the second the sheet already opens
                            // at the size saved by the first, which is no longer the size it has
                            // by itself.
                            if (tFirst == wxSize())
                              tFirst = tDialog.GetSize();
                            tDialog.SetSize(fnCloseAt(tFirst));
                          },
                          [&](wxDialog& tDialog) { tClosed = tDialog.GetSize(); }, CModalDriver::PressId(wxID_CANCEL)});
          tSheet.RunPropertySheet();
        }
        EXPECT_EQ(tClosed, fnCloseAt(tFirst)) << "first " << tFirst.x << " x " << tFirst.y;
        EXPECT_NE(DialogSettingsText().find("UserIssuePropSheet"), std::string::npos);
        CUserIssuePropSheet tSheet(&MainWindow(), L"New Bug", t.pFactory, BUG, UserID(t), 0, false);
        CModalDriver tDriver;
        wxSize tOpened;
        // This sheet is never resized by the script, so the size it opens with can only match
        // through the saved geometry.
        tDriver.Script({[&](wxDialog& tDialog) { tOpened = tDialog.GetSize(); }, CModalDriver::PressId(wxID_CANCEL)});
        tSheet.RunPropertySheet();
        EXPECT_EQ(tOpened, tClosed);
      }
    },
    "A");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
