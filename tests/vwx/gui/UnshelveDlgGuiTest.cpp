// Getting a shelved changeset from the workspace's "Local Changesets" in
// the full client against the local server: the dialog's tree and list,
// the OK button and the ownership box by the row selected, a shelveset
// brought in, and the failures that keep the dialog open with their
// message and leave the workspace as it was.

#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VROUnshelveState.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNode.h"
#include "VWXFilterCtrl.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXNode.h"
#include "VWXProjectsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamTypeNode.h"
#include "VWXUnshelveDlg.h"
#include "VWXUnshelveList.h"
#include "VWXUnshelveTreeView.h"
#include "VWXWsPsp.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// Passed to the local server as its "--repository" argument by most tests here. The tree test and
// the project items test use demo:0x100080 instead, which adds a "Projects" entry to the dialog's
// tree.
const char CHANGES[] = "demo:0x80";
// Sent both as the update-UI question and as the command itself, so the two have to name the same
// ID.
const unsigned int CMD_UNSHELVE = 20200;

// Null when the modal dialog is of another class. The callers dereference the result at once, so
// only steps scripted for the unshelve dialog itself may use it.
CUnshelveDlg* AsUnshelve(wxDialog& tDlg)
{
  return dynamic_cast<CUnshelveDlg*>(&tDlg);
}

// The entries directly below the root, in the tree's order; the root's own text and all deeper
// levels are left out.
std::vector<std::string> TopLevel(wxTreeCtrl& tTree)
{
  std::vector<std::string> aNames;
  wxTreeItemIdValue cookie;
  // GetNextChild carries on from the cookie GetFirstChild filled, so both calls have to share one
  // variable.
  for (wxTreeItemId item = tTree.GetFirstChild(tTree.GetRootItem(), cookie); item.IsOk();
       item = tTree.GetNextChild(tTree.GetRootItem(), cookie))
    aNames.push_back(tTree.GetItemText(item).utf8_string());
  return aNames;
}

// Each row's cells joined by "|", over every column the list has.
std::vector<std::string> Rows(wxListCtrl& tList)
{
  // One string per row in list order; an empty list gives an empty vector, which the tests compare
  // with to say that an entry lists nothing.
  std::vector<std::string> aRows;
  for (long i = 0; i < tList.GetItemCount(); ++i)
  {
    std::string strRow;
    // The bar goes before every cell but the first, so three columns give "shelveset/2|Move
    // b.txt|lead@buildhost" with no bar at either end. Code that cuts at the first "|" gets the
    // reference alone.
    for (int nColumn = 0; nColumn < tList.GetColumnCount(); ++nColumn)
      strRow += (nColumn > 0 ? "|" : "") + tList.GetItemText(i, nColumn).utf8_string();
    aRows.push_back(strRow);
  }
  return aRows;
}

// The user's own list and a stream's list have different columns, so the headers tell which of the
// two layouts the list is showing.
std::vector<std::string> Headers(wxListCtrl& tList)
{
  std::vector<std::string> aHeaders;
  for (int i = 0; i < tList.GetColumnCount(); ++i)
  {
    wxListItem column;
    // The mask tells GetColumn which fields to fetch; without the text bit the title would come
    // back empty.
    column.SetMask(wxLIST_MASK_TEXT);
    tList.GetColumn(i, column);
    aHeaders.push_back(column.GetText().utf8_string());
  }
  return aHeaders;
}

// Writes the selected state of every row, not only of the one wanted, so a row left from an
// earlier call is cleared and exactly one stays selected. A row number the list does not have
// clears the whole selection.
void SelectRow(CUnshelveDlg& tDlg, long nRow)
{
  wxListCtrl& tList = *tDlg.GetList();
  for (long i = 0; i < tList.GetItemCount(); ++i)
    tList.SetItemState(i, i == nRow ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
  // Runs the update-UI handlers now. Otherwise they would wait for idle time, and a button or box
  // read right after the selection could still show the state for the previous row.
  tDlg.UpdateWindowUI(wxUPDATE_UI_RECURSE);
}

// The button's own state: a node refresh that asked the server leaves the
// dialog disabled until the next idle pass, which IsEnabled would read.
bool OkEnabled(CUnshelveDlg& tDlg)
{
  // Brings the button's state up to date first, so callers may ask right after changing the
  // selection or, as the first test does, before any row is selected.
  tDlg.UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return wxWindow::FindWindowById(XRCID("btnOK"), &tDlg)->IsThisEnabled();
}

// The workspace's Local Changesets command, its update-UI checked first.
bool RunFromLocalChangesets(TTwoUsers& t, CWsPsp& tPsp)
{
  // The smart pointer stays in scope for the whole function, so the node behind the raw pointer is
  // held while the command runs. The dialog has been opened and closed by the time the command
  // returns; a test therefore scripts its CModalDriver before this call and reads what the steps
  // captured after it.
  CMyChangesetsNodePtr node = t.pFactoryA->GetMyChangesetsNode();
  CMyChangesetsNode* pNode = static_cast<CMyChangesetsNode*>(node);
  return pNode != nullptr && pNode->OnTreeUpdateUI(CMD_UNSHELVE) &&
         pNode->OnTreeCmd(CMD_UNSHELVE, CPerspectivePtr(&tPsp));
}

// Built from a new CLocalChanges on every call, so a list taken before a command can be compared
// with one taken after it. Order and duplicates are kept, which makes comparing two whole lists a
// strict check that nothing was added.
std::vector<std::string> LocalDescriptions(TTwoUsers& t)
{
  std::vector<std::string> aNames;
  for (const VDB::TChangeRecord& record : VRW::CLocalChanges(*t.wsA.GetObject()).Changes())
    aNames.push_back(record.Description.utf8_string());
  return aNames;
}

// Shelvesets 60, 61, ... of demo_dev for the clients given, described
// "Work 61", "Work 62", ..., owned by user 99 in workspace 5.
void AddShelvesets(TTwoUsers& t, const std::vector<std::string>& aClients)
{
  // The ID and the number in the description differ by one: index 0 gives shelveset 60 described
  // "Work 61", index 3 gives shelveset 63 described "Work 64". Each call starts at 60 again, so a
  // test names all its clients in one call. The names go into the SQL text as they are and must
  // not contain a quote.
  for (size_t i = 0; i < aClients.size(); ++i)
    t.a.tServer.Exec("INSERT INTO shelveset (id, repository_id, stream_id, kind, description, client_name, "
                     "owner_user_id, owner_workspace_id, time) VALUES (" +
                     std::to_string(60 + i) + ", 1, 2, 0, 'Work " + std::to_string(61 + i) + "', '" + aClients[i] +
                     "', 99, 5, 0)");
}

// The first entry of the tree selected, as a click does.
void SelectFirstEntry(CUnshelveDlg& tDlg)
{
  // The first entry is "My Shelved Changesets" when the user has a shelveset from this host, and
  // "Streams" when there is none and the repository has no projects. Callers that want the user's
  // list add a shelveset before the dialog opens.
  wxTreeCtrl& tTree = *tDlg.GetTree();
  wxTreeItemIdValue cookie;
  tTree.SelectItem(tTree.GetFirstChild(tTree.GetRootItem(), cookie));
}

// An empty string when the tree has no entries. For the user's own list the text carries the
// count, as in "My Shelved Changesets (1)", so it also shows whether the title was brought up to
// date.
std::string FirstEntry(CUnshelveDlg& tDlg)
{
  wxTreeCtrl& tTree = *tDlg.GetTree();
  wxTreeItemIdValue cookie;
  const wxTreeItemId first = tTree.GetFirstChild(tTree.GetRootItem(), cookie);
  return first.IsOk() ? tTree.GetItemText(first).utf8_string() : std::string();
}

// Collects the static texts of the window and of all windows nested in it, each followed by "|",
// so that a message can be searched for without knowing which panel holds it.
std::string LabelsOf(wxWindow& tWindow)
{
  std::string strTexts;
  for (wxWindow* pChild : tWindow.GetChildren())
  {
    // wxDynamicCast gives null for a child of another class; such a child adds no text of its own
    // but is still searched below.
    if (wxStaticText* pText = wxDynamicCast(pChild, wxStaticText))
    {
      wxString strLabel = pText->GetLabel();
      // A message broken over several lines holds line breaks in its label. Turning them into
      // spaces lets a search for the whole sentence succeed wherever it was wrapped.
      strLabel.Replace("\n", " ");
      strTexts += strLabel.utf8_string() + "|";
    }
    strTexts += LabelsOf(*pChild);
  }
  return strTexts;
}

// Every item below "Streams", depth first.
void StreamItems(wxTreeCtrl& tTree, const wxTreeItemId& parent, std::vector<wxTreeItemId>& aItems)
{
  // The cookie is local to each call, so walking an item's children does not disturb the loop over
  // its siblings one level up. Only items already in the tree are found: the tree fills a level
  // when it is first opened, so callers expand everything beforehand.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(parent, cookie); item.IsOk(); item = tTree.GetNextChild(parent, cookie))
  {
    // Added before its own children, so a parent precedes everything below it in the result.
    aItems.push_back(item);
    StreamItems(tTree, item, aItems);
  }
}

// The nodes deleted while a test watches, by type and ID.
std::vector<std::pair<int, uint32_t>>* g_pGone = nullptr;

// A plain function cannot capture a test's vector, so it reaches it through g_pGone. With that
// pointer null a deletion is ignored. The type and ID are copied because the node itself is gone
// when the test looks.
void NoteNodeGone(const CNode* pNode)
{
  if (g_pGone != nullptr)
    g_pGone->push_back({pNode->GetType(), pNode->GetNodeID()});
}

} // namespace

// The dialog opens on the workspace's stream with its shelved changesets
// then its review; the box follows the row; OK brings shelveset 1 in as a
// new local changeset and the server's shelveset keeps its owner.
TEST(UnshelveDlgGuiTest, TheWorkspacesStreamIsListedAndOkBringsTheShelvesetIn)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    EXPECT_TRUE(t.pRootA->OnTreeUpdateUI(CMD_UNSHELVE)) << "the top folder offers it too";
    // Read before the command so that the last check can show that bringing the shelveset in did
    // not change its owner on the server.
    const std::string strOwner = t.a.tServer.Rows("SELECT owner_user_id FROM shelveset WHERE id = 1");
    CModalDriver tDriver;
    std::vector<std::string> aTop, aRows, aHeaders;
    std::string strSelected;
    std::vector<std::pair<bool, bool>> aStates;
    // The first step only looks and selects; the second presses OK on the same dialog. Everything
    // the test wants to know about the dialog is copied out here, because the dialog is gone when
    // the command returns.
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      aTop = TopLevel(*tUnshelve.GetTree());
                      strSelected = tUnshelve.GetTree()->GetItemText(tUnshelve.GetTree()->GetSelection()).utf8_string();
                      aRows = Rows(*tUnshelve.GetList());
                      aHeaders = Headers(*tUnshelve.GetList());
                      // No row, then each row: OK and the box.
                      aStates.push_back({OkEnabled(tUnshelve), tUnshelve.EnableOwnershipCheckbox()});
                      // Only the two shelved changesets are tried: row 0 has no owner, row 1
                      // belongs to lead. The review in row 2 is checked by its reference alone.
                      for (long nRow = 0; nRow < 2; ++nRow)
                      {
                        SelectRow(tUnshelve, nRow);
                        // OkEnabled runs the update-UI pass first, and the box's own flag is read
                        // after it. The braces guarantee that order, since the elements of a
                        // braced list are evaluated from left to right.
                        aStates.push_back({OkEnabled(tUnshelve), tUnshelve.GetOwnershipBox()->IsThisEnabled()});
                      }
                      // The loop ends with row 1 selected. OK acts on the selected row, so row 0
                      // is selected again to bring in shelveset 1.
                      SelectRow(tUnshelve, 0);
                    },
                    CModalDriver::Press("btnOK")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_EQ(aTop, (std::vector<std::string>{"Streams"}))
      << "ann has no shelveset of this host: her own list is not shown";
    EXPECT_EQ(strSelected, "demo_dev");
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"Ref No", "Description", "Client"}));
    // An assertion rather than an expectation, because the checks below index the rows and would
    // read past the end of a shorter list.
    ASSERT_EQ(aRows.size(), 3u);
    EXPECT_EQ(aRows[0], "shelveset/1|Try a longer greeting|lead@buildhost");
    EXPECT_EQ(aRows[1], "shelveset/2|Move b.txt|lead@buildhost");
    EXPECT_EQ(aRows[2].substr(0, aRows[2].find('|')), "shelveset/3") << "the review after the shelved";
    EXPECT_EQ(aStates, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}, {true, false}}))
      << "no row; no owner: offered; lead's: not offered";
    EXPECT_TRUE(tDriver.AllUsed());
    const std::vector<std::string> aChanges = LocalDescriptions(t);
    // The new local changeset takes over the shelveset's description, and that is how it is
    // recognised among the others.
    EXPECT_NE(std::find(aChanges.begin(), aChanges.end(), "Try a longer greeting"), aChanges.end());
    // The file on disk has to hold the shelved text too; a local changeset alone would not show
    // that the content arrived.
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "a 5, and a longer greeting\n");
    // None of the scripted steps changes the ownership box, so the owner has to read as it did
    // before.
    EXPECT_EQ(t.a.tServer.Rows("SELECT owner_user_id FROM shelveset WHERE id = 1"), strOwner);
  });
}

// Each failure shows its message and the dialog stays for another try;
// the workspace gains nothing.
TEST(UnshelveDlgGuiTest, FailuresKeepTheDialogOpenWithTheirMessage)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    // Taken once before both cases and compared after both, so a changeset left behind by either
    // failure shows up.
    const std::vector<std::string> aBefore = LocalDescriptions(t);
    const std::string strA = ReadFile(t.strFolderA + "/a.txt");
    struct TCase
    {
      // The failure to force, handed to ForceNextStart; one case makes the start fail, the other
      // makes it throw, and each leads to a message of its own.
      int nForced;
      const char* pszMessage;
    };
    const TCase aCases[] = {
      {VRO::CUnshelveState::FORCE_FAIL,
       "Failed to get shelved changeset 'shelveset/1'. See the event log for more details."},
      {VRO::CUnshelveState::FORCE_THROW, "The shelved changeset could not be read."},
    };
    // Every case opens the dialog again with a driver of its own, in the same client and
    // workspace.
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.nForced);
      CModalDriver tDriver;
      // The checks below compare the whole record with a single entry, so boxes from the set-up or
      // from the previous case have to be dropped first.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      bool bStillShown = false;
      tDriver.Script({[&](wxDialog& tDlg) {
                        SelectRow(*AsUnshelve(tDlg), 0);
                        // Set from inside the open dialog, just before OK is pressed, so that the
                        // forced failure is met by the start that OK makes and not by anything
                        // done while the dialog was opening.
                        VRO::CUnshelveState::ForceNextStart(tCase.nForced);
                      },
                      CModalDriver::Press("btnOK"),
                      [&](wxDialog& tDlg) {
                        // This step runs only if a dialog is still up after OK. Had OK closed the
                        // dialog, the step would be left over and AllUsed would fail as well.
                        bStillShown = tDlg.IsShown();
                        // Leaves the modal loop without another try, so that the command can
                        // return and the next case can begin.
                        tDlg.EndModal(wxID_CANCEL);
                      }});
      ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
      // Takes back a failure that was not used up, for instance because OK did not get as far as
      // the start; otherwise it would leak into the next case.
      VRO::CUnshelveState::ForceNextStart(VRO::CUnshelveState::FORCE_NONE);
      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszMessage});
      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{0x204});
      EXPECT_TRUE(bStillShown);
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_EQ(LocalDescriptions(t), aBefore);
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), strA);
  });
}

// "My Shelved Changesets" lists the shelvesets of every stream whose client
// is the user on this host: the user exactly, the host in any case; its
// rows offer the box whoever owns them. Offline, OK says so and stays.
TEST(UnshelveDlgGuiTest, MyShelvedChangesetsAreTheUsersOwnOnThisHost)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    const std::string strHost = wxGetFullHostName().Lower().utf8_string();
    const std::string strUpper = wxGetFullHostName().Upper().utf8_string();
    // Shelvesets 60, 61 and 63 are ann's: the user part matches exactly and the host matches in
    // any case. Shelveset 62 differs in the case of the user part and 64 is bob's, so both are
    // left out and the title has to say 3.
    AddShelvesets(t, {"ann@" + strHost, "ann@" + strHost, "Ann@" + strHost, "ann@" + strUpper, "bob@" + strHost});
    CModalDriver tDriver;
    std::vector<std::string> aMine, aHeaders;
    std::string strTitle;
    // Starts as the wrong answer, so the check for "not bold" can pass only if the step really
    // read the item.
    bool bBold = true;
    bool bBoxOffered = false;
    std::string strClient;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      strClient = tUnshelve.GetClientName().utf8_string();
                      wxTreeCtrl& tTree = *tUnshelve.GetTree();
                      wxTreeItemIdValue cookie;
                      const wxTreeItemId mine = tTree.GetFirstChild(tTree.GetRootItem(), cookie);
                      strTitle = tTree.GetItemText(mine).utf8_string();
                      bBold = tTree.IsBold(mine);
                      // Selecting the entry is what fills the list; until then it shows the
                      // workspace's stream, with that list's columns.
                      tTree.SelectItem(mine);
                      aMine = Rows(*tUnshelve.GetList());
                      aHeaders = Headers(*tUnshelve.GetList());
                      SelectRow(tUnshelve, 0);
                      // The order matters: OkEnabled brings the dialog up to date for the selected
                      // row, then the box is asked. Both have to be true for the row to count as
                      // offered.
                      bBoxOffered = OkEnabled(tUnshelve) && tUnshelve.EnableOwnershipCheckbox();
                      // Done last, because everything above needs the rows already read from the
                      // server. The OK that follows then meets a dead connection, and Cancel
                      // closes the dialog that OK left open.
                      t.a.pServer->GetConnection()->GoOffline();
                    },
                    CModalDriver::Press("btnOK"), CModalDriver::Press("btnCancel")});
    // The check below compares the complete list of messages, so anything shown earlier has to be
    // dropped.
    CProbe::Record().aMessageBoxes.clear();
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_EQ(strClient, "ann@" + strHost);
    EXPECT_EQ(strTitle, "My Shelved Changesets (3)");
    EXPECT_FALSE(bBold);
    EXPECT_EQ(aHeaders, (std::vector<std::string>{"Reference", "Description", "Stream", "User"}));
    // The number 62 is missing between 61 and 63, which shows that the rows are filtered and not
    // merely cut off at three.
    EXPECT_EQ(aMine, (std::vector<std::string>{"shelveset/60|Work 61|demo_dev|ann@" + strHost,
                                               "shelveset/61|Work 62|demo_dev|ann@" + strHost,
                                               "shelveset/63|Work 64|demo_dev|ann@" + strUpper}));
    EXPECT_TRUE(bBoxOffered) << "a row of the user's own list, though another user owns it";
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"You must be connected to the server to get a shelved changeset."});
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// The box on a row of the workspace's stream, one row selected at a time:
// offered for the workspace's own client, its host in any case, and for a
// shelveset nobody owns; not for another client that has an owner, a
// user part differing in case among them.
TEST(UnshelveDlgGuiTest, TheBoxOnAStreamRowFollowsItsClientAndOwner)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    const std::string strHost = wxGetFullHostName().Lower().utf8_string();
    const std::string strUpper = wxGetFullHostName().Upper().utf8_string();
    struct TCase
    {
      std::string strClient;
      bool bOwned;
      bool bOffered;
    };
    // Case i becomes shelveset 60 + i, so the order here fixes the IDs. The first two differ from
    // the workspace's client only in letter case, one in the host and one in the user part; the
    // last two have the same foreign client and differ only in having an owner.
    const std::vector<TCase> aCases = {
      {"ann@" + strUpper, true, true},
      {"Ann@" + strHost, true, false},
      {"bob@" + strHost, true, false},
      {"bob@" + strHost, false, true},
    };
    std::vector<std::string> aClients;
    for (const TCase& tCase : aCases)
      aClients.push_back(tCase.strClient);
    AddShelvesets(t, aClients);
    // AddShelvesets gives every shelveset the owner 99 in workspace 5. The cases without an owner
    // are set back to 0 for both, the same state that removing the ownership leaves behind.
    for (size_t i = 0; i < aCases.size(); ++i)
      if (!aCases[i].bOwned)
        t.a.tServer.Exec("UPDATE shelveset SET owner_user_id = 0, owner_workspace_id = 0 WHERE id = " +
                         std::to_string(60 + i));
    CModalDriver tDriver;
    std::string strClient, strSelected;
    std::vector<std::string> aRows;
    std::vector<int> aOk, aOffered;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      strClient = tUnshelve.GetClientName().utf8_string();
                      strSelected = tUnshelve.GetTree()->GetItemText(tUnshelve.GetTree()->GetSelection()).utf8_string();
                      aRows = Rows(*tUnshelve.GetList());
                      for (size_t i = 0; i < aCases.size(); ++i)
                      {
                        // The closing "|" makes the match exact: without it "shelveset/60" would
                        // also match a row for "shelveset/600".
                        const std::string strRef = "shelveset/" + std::to_string(60 + i) + "|";
                        long nRow = -1;
                        // The demo's own shelvesets share this list, so a case's row is found by
                        // its reference and not by its position.
                        for (size_t r = 0; r < aRows.size(); ++r)
                          if (aRows[r].compare(0, strRef.size(), strRef) == 0)
                            nRow = static_cast<long>(r);
                        // A missing row adds no result, which leaves the vectors shorter than the
                        // cases. The size check after the command catches that and prints the rows
                        // that were there.
                        if (nRow < 0)
                          continue;
                        SelectRow(tUnshelve, nRow);
                        aOk.push_back(OkEnabled(tUnshelve) ? 1 : 0);
                        aOffered.push_back(tUnshelve.GetOwnershipBox()->IsThisEnabled() ? 1 : 0);
                      }
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strClient, "ann@" + strHost);
    EXPECT_EQ(strSelected, "demo_dev");
    // Has to hold before the loop below indexes the results by case: with a row skipped, every
    // later result would be read against the wrong case.
    ASSERT_EQ(aOffered.size(), aCases.size()) << ::testing::PrintToString(aRows);
    for (size_t i = 0; i < aCases.size(); ++i)
    {
      SCOPED_TRACE(aCases[i].strClient + (aCases[i].bOwned ? " owned" : " without an owner"));
      // OK is enabled for every one of these rows; only the ownership box depends on the client
      // and the owner.
      EXPECT_EQ(aOk[i], 1);
      EXPECT_EQ(aOffered[i], aCases[i].bOffered ? 1 : 0);
    }
  });
}

namespace {

// One command on the first row of the user's list, with the answer given and the state expected on
// the server, in the list and in the log pane.
struct TRowCommandCase
{
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from case to case.
  const char* pszName;
  unsigned int nCommand;
  // The question's button; "" when none is asked.
  const char* pszButton;
  // The shelveset is gone from the server before the command: a refusal.
  bool bGoneFirst;
  // Shelveset 60 on the server afterwards: "gone" or "owner,workspace".
  const char* pszAfter;
  // The rows left in the user's list.
  size_t nRowsAfter;
  // The row the log pane has to hold afterwards. With "" the log pane is not checked at all, so
  // such a case does not prove that it stayed quiet.
  const char* pszWarning;
};

// GoogleTest finds this by the parameter's namespace and uses it in its messages; without it a
// case would be printed as raw bytes.
void PrintTo(const TRowCommandCase& tCase, std::ostream* pStream)
{
  *pStream << tCase.pszName;
}

// Has no set-up of its own; it ties the parameter type to the TEST_P below, which does all the
// work through RunWithTwoUsers.
class UnshelveRowCommand : public ::testing::TestWithParam<TRowCommandCase>
{};

const unsigned int ID_DELETE = 20166;
const unsigned int ID_REMOVE_OWNERSHIP = 20209;

} // namespace

// Delete and Remove ownership on a row of the user's own list, chosen from
// the row's menu: the question with No the default, the server's answer,
// and the list read again.
TEST_P(UnshelveRowCommand, TheServerAnswersAndTheListIsReadAgain)
{
  const TRowCommandCase& tCase = GetParam();
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    const std::string strHost = wxGetFullHostName().Lower().utf8_string();
    // Two shelvesets, so that a delete leaves one behind: a list with one row can be told from a
    // list that was merely emptied.
    AddShelvesets(t, {"ann@" + strHost, "ann@" + strHost});
    CModalDriver tDriver;
    std::string strCaption, strTexts, strFocus, strTitle;
    std::vector<std::string> aRows;
    bool bTaken = false;
    // Where a question is asked, this step is suspended inside ProcessWindowEvent until the
    // question has been answered, and the rows and title it reads afterwards already reflect the
    // answer.
    std::vector<CModalDriver::TStep> aSteps = {[&](wxDialog& tDlg) {
      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
      SelectFirstEntry(tUnshelve);
      SelectRow(tUnshelve, 0);
      // Deleted only after the row is on screen and selected. The list still offers the shelveset,
      // and the command then meets a server that no longer has it.
      if (tCase.bGoneFirst)
        t.a.tServer.Exec("DELETE FROM shelveset WHERE id = 60");
      // The menu choice is sent to the dialog as an event, with no popup menu shown. That
      // exercises the handler, not the building of the menu.
      wxCommandEvent tChoice(wxEVT_MENU, static_cast<int>(tCase.nCommand));
      tChoice.SetEventObject(&tDlg);
      // True when a handler took the event; an ID the dialog does not handle would give false and
      // fail the case even where nothing else was expected to change.
      bTaken = tDlg.ProcessWindowEvent(tChoice);
      aRows = Rows(*tUnshelve.GetList());
      strTitle = FirstEntry(tUnshelve);
    }};
    aSteps.push_back(CModalDriver::Press("btnCancel"));
    // The dialog's steps are scripted first and the question's separately below, because the
    // question is a second dialog that opens while the first step is still running.
    tDriver.Script(aSteps);
    // The question comes up inside the menu choice, over the dialog.
    if (*tCase.pszButton != '\0')
      tDriver.Script({[&](wxDialog& tBox) {
                        strCaption = tBox.GetTitle().utf8_string();
                        strTexts = LabelsOf(tBox);
                        // Without a focused window the name stays empty, and the comparison with
                        // "btnNo" below fails with a readable message instead of a crash.
                        wxWindow* pFocus = wxWindow::FindFocus();
                        strFocus = pFocus != nullptr ? pFocus->GetName().utf8_string() : std::string();
                      },
                      CModalDriver::Press(tCase.pszButton)});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bTaken);
    if (*tCase.pszButton != '\0')
    {
      EXPECT_EQ(strCaption, "Delete Shelved Changeset");
      EXPECT_NE(strTexts.find("Are you sure you want to delete the shelved changeset 'Work 61'?"), std::string::npos)
        << strTexts;
      EXPECT_EQ(strFocus, "btnNo") << "No is the default";
    }
    // The two columns are joined in SQL, so an owned shelveset reads "99,5" and a released one
    // "0,0". A deleted one has no row and gives an empty string, which is what "gone" is turned
    // into below.
    const std::string strAfter =
      t.a.tServer.Rows("SELECT owner_user_id || ',' || owner_workspace_id FROM shelveset WHERE id = 60");
    EXPECT_EQ(strAfter, std::string(tCase.pszAfter) == "gone" ? "" : tCase.pszAfter);
    // In the two refused cases shelveset 60 is already gone from the server, yet both rows are
    // expected to stay: after a refusal the list is left as it was. A release also keeps both
    // rows, since the client name still makes them the user's own.
    EXPECT_EQ(aRows.size(), tCase.nRowsAfter);
    EXPECT_EQ(strTitle, "My Shelved Changesets (" + std::to_string(tCase.nRowsAfter) + ")");
    const std::vector<std::string> aLog = LogPaneRows();
    if (*tCase.pszWarning != '\0')
    {
      EXPECT_NE(std::find(aLog.begin(), aLog.end(), tCase.pszWarning), aLog.end());
    }
  });
}

// The generator at the end takes the name from the case, which gives test names such as
// UnshelveDlgGuiTest/UnshelveRowCommand.TheServerAnswersAndTheListIsReadAgain/delete_refused
// instead of ones ending in an index.
INSTANTIATE_TEST_SUITE_P(
  UnshelveDlgGuiTest, UnshelveRowCommand,
  ::testing::Values(TRowCommandCase{"delete_answered_no", ID_DELETE, "btnNo", false, "99,5", 2, ""},
                    TRowCommandCase{"delete_answered_yes", ID_DELETE, "btnYes", false, "gone", 1, ""},
                    TRowCommandCase{"delete_refused", ID_DELETE, "btnYes", true, "gone", 2,
                                    "Failed to delete shelved changeset. See the event log for more details"},
                    TRowCommandCase{"release", ID_REMOVE_OWNERSHIP, "", false, "0,0", 2, ""},
                    TRowCommandCase{
                      "release_refused", ID_REMOVE_OWNERSHIP, "", true, "gone", 2,
                      "Failed to remove shelved changeset ownership. See the event log for more details"}),
  [](const ::testing::TestParamInfo<TRowCommandCase>& tInfo) { return std::string(tInfo.param.pszName); });

// With the repository's view offline the user's list is offline, which its
// window shows as the offline page; with the connection down it is empty
// and not offline, and a dialog opened then does not show it.
TEST(UnshelveDlgGuiTest, MyShelvedChangesetsWithoutTheServer)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    AddShelvesets(t, {"ann@" + wxGetFullHostName().Lower().utf8_string()});
    VRO::CReposViewProxy* pView = t.wsA.GetObject()->GetReposViewProxy();
    // What the node of the user's list reports at one moment. The row count starts at -1 so that a
    // state that was not looked at cannot pass for an empty list.
    struct TSeen
    {
      std::string strFirst;
      bool bOffline = false;
      int nRows = -1;
    };
    TSeen tOnline, tViewOffline, tDown;
    // Refreshes the node before reading it, so each look shows the state under the current
    // connection and not what an earlier look left behind.
    auto fnSee = [](CNodePtr mine, TSeen& tSeen) {
      mine->Refresh(0, true, false);
      tSeen.bOffline = mine->IsOffline();
      tSeen.nRows = mine->GetChildren().GetSize();
    };
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      CNodePtr mine = tUnshelve.GetMyShelvesets();
                      // A failed assertion leaves only this lambda. The Cancel step still follows
                      // and closes the dialog, so the test does not hang in the modal loop.
                      ASSERT_TRUE(mine);
                      tOnline.strFirst = FirstEntry(tUnshelve);
                      fnSee(mine, tOnline);
                      pView->GoOffline();
                      fnSee(mine, tViewOffline);
                      // The view goes back online before the connection is taken down, so that the
                      // third look differs from the first in the connection alone.
                      pView->GoOnline();
                      t.a.pServer->GetConnection()->GoOffline();
                      fnSee(mine, tDown);
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(tOnline.strFirst, "My Shelved Changesets (1)");
    EXPECT_FALSE(tOnline.bOffline);
    EXPECT_EQ(tOnline.nRows, 1);
    EXPECT_TRUE(tViewOffline.bOffline);
    EXPECT_EQ(tViewOffline.nRows, 0);
    EXPECT_FALSE(tDown.bOffline) << "no offline page while the connection is down";
    EXPECT_EQ(tDown.nRows, 0);
  });
}

// Selecting streams over and over reuses the dialog's one changesets
// node: no node is made or deleted per selection, and that one node goes
// when the dialog does.
TEST(UnshelveDlgGuiTest, StreamSelectionsMakeNoNodeEach)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    std::vector<std::pair<int, uint32_t>> aGone;
    // The vector is in place before the observer is set, and the observer before the dialog opens,
    // so every node deleted during the dialog's life is noted.
    g_pGone = &aGone;
    CNode::SetDestructionObserver(&NoteNodeGone);
    uint32_t nFirstID = 0;
    std::vector<uint32_t> aOtherIDs;
    size_t nGoneWhileOpen = 0;
    size_t nStreamItems = 0;
    std::vector<std::string> aFirstRows, aLastRows;
    std::vector<uint32_t> aFirstRowIDs, aLastRowIDs;
    // The ID of the node behind each row, or 0 for a row without one. Equal texts could come from
    // copies; equal IDs show that the same nodes are listed again.
    auto fnRowIDs = [](CUnshelveDlg& tDlg) {
      std::vector<uint32_t> aIDs;
      for (long i = 0; i < tDlg.GetList()->GetItemCount(); ++i)
      {
        CNodePtr row = tDlg.GetList()->GetRowNode(i);
        aIDs.push_back(row ? row->GetNodeID() : 0);
      }
      return aIDs;
    };
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      wxTreeCtrl& tTree = *tUnshelve.GetTree();
                      // The stream the dialog opened on; every second selection below returns to
                      // it.
                      const wxTreeItemId start = tTree.GetSelection();
                      ASSERT_TRUE(tUnshelve.GetStreamChangesets());
                      nFirstID = tUnshelve.GetStreamChangesets()->GetNodeID();
                      aFirstRows = Rows(*tUnshelve.GetList());
                      aFirstRowIDs = fnRowIDs(tUnshelve);
                      // The tree lists a level when it is first opened: every
                      // level opened first, so that the items selected stay.
                      tTree.ExpandAllChildren(tTree.GetRootItem());
                      std::vector<wxTreeItemId> aItems;
                      StreamItems(tTree, tTree.GetRootItem(), aItems);
                      nStreamItems = aItems.size();
                      // Even steps select the next item, odd ones go back to the start. With 5
                      // items, step 0 takes item 0, step 2 takes item 1 and step 10 is at item 0
                      // again. The last step, 499, is odd, so the loop ends on the stream it began
                      // with and the rows can be compared.
                      for (int i = 0; i < 500; ++i)
                      {
                        tTree.SelectItem(i % 2 == 0 ? aItems[static_cast<size_t>(i / 2) % aItems.size()] : start);
                        // Not every item need be a stream, so the node is checked before use. The
                        // size check for 500 then shows that it was there after each selection.
                        if (tUnshelve.GetStreamChangesets())
                          aOtherIDs.push_back(tUnshelve.GetStreamChangesets()->GetNodeID());
                      }
                      aLastRows = Rows(*tUnshelve.GetList());
                      aLastRowIDs = fnRowIDs(tUnshelve);
                      // Counted while the dialog is still open, because closing it deletes the
                      // changesets node, which belongs to the total checked at the end.
                      nGoneWhileOpen = aGone.size();
                    },
                    CModalDriver::Press("btnCancel")});
    // Kept in a variable and asserted later. An assertion here could leave the function with the
    // observer still set and g_pGone pointing at a vector that no longer exists.
    const bool bRan = RunFromLocalChangesets(t, *pPsp);
    // Runs events still waiting in the queue while the observer is set, so a node released by one
    // of them is counted too.
    wxTheApp->ProcessPendingEvents();
    CNode::SetDestructionObserver(nullptr);
    g_pGone = nullptr;
    ASSERT_TRUE(bRan);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_GT(nStreamItems, 2u) << "the demo offers several streams to select";
    EXPECT_EQ(aOtherIDs.size(), 500u);
    EXPECT_TRUE(std::all_of(aOtherIDs.begin(), aOtherIDs.end(), [&](uint32_t nID) { return nID == nFirstID; }))
      << "every stream is listed by the same node";
    EXPECT_EQ(nGoneWhileOpen, 0u) << "no node made and dropped per selection";
    EXPECT_EQ(aLastRows, aFirstRows);
    EXPECT_EQ(aLastRowIDs, aFirstRowIDs) << "the rows are the stream's own nodes, not copies per selection";
    // One deletion in all, counting both the 500 selections and the closing of the dialog.
    EXPECT_EQ(aGone.size(), 1u);
    EXPECT_EQ(
      std::count(aGone.begin(), aGone.end(), std::make_pair(static_cast<int>(NODE_TYPE_UNSHELVE_CHANGESETS), nFirstID)),
      1)
      << "the one changesets node goes with the dialog";
  });
}

namespace {

// The top level's texts and, below "Streams" with every level opened,
// the kinds of node shown: true when each is a stream or stream folder.
struct TTreeSeen
{
  std::vector<std::string> aTop;
  // Read it together with nBelowStreams: the check behind it is also true when there are no items
  // at all.
  bool bStreamsOnly = false;
  size_t nBelowStreams = 0;
  // The "?" marks a list that was never read. An entry missing from the tree thus fails the
  // comparison with an empty list instead of passing it.
  std::vector<std::string> aFolderRows = {"?"};
  std::vector<std::string> aProjectsRows = {"?"};
};

// Gives the first child whose text begins with the name, so an entry with a count behind it is
// found by its bare title. Of two children with the same beginning the upper one wins; with no
// match the item returned is not valid and the caller has to test it.
wxTreeItemId ChildNamed(wxTreeCtrl& tTree, const wxTreeItemId& parent, const std::string& strName)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = tTree.GetFirstChild(parent, cookie); item.IsOk(); item = tTree.GetNextChild(parent, cookie))
  {
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (tTree.GetItemText(item).utf8_string().rfind(strName, 0) == 0)
      return item;
  }
  return wxTreeItemId();
}

// The top level is read before anything is opened or selected, so it shows the tree as the user
// first meets it. Without a "Streams" entry the function stops there, and the defaults left in the
// result fail the checks.
void SeeTree(CUnshelveDlg& tDlg, TTreeSeen& tSeen)
{
  CUnshelveTreeView& tTree = *tDlg.GetTreeView();
  tSeen.aTop = TopLevel(tTree);
  const wxTreeItemId streams = ChildNamed(tTree, tTree.GetRootItem(), "Streams");
  if (!streams.IsOk())
    return;
  // Opened before the items are collected, because a level the tree has not opened yet has no
  // items to walk.
  tTree.ExpandAllChildren(streams);
  std::vector<wxTreeItemId> aItems;
  StreamItems(tTree, streams, aItems);
  tSeen.nBelowStreams = aItems.size();
  tSeen.bStreamsOnly = std::all_of(aItems.begin(), aItems.end(), [&](const wxTreeItemId& item) {
    // An item without a node counts as a foreign one, so it turns the answer to false and is not
    // dereferenced.
    CNodePtr node = tTree.GetNodeFromItemId(item);
    return node && node->GetType() == NODE_TYPE_STREAM;
  });
  const wxTreeItemId folder = ChildNamed(tTree, streams, "releases");
  if (folder.IsOk())
  {
    tTree.SelectItem(folder);
    tSeen.aFolderRows = Rows(*tDlg.GetList());
  }
  // Missing in a repository without projects; the "?" then stays in place and the test does not
  // look at it.
  const wxTreeItemId projects = ChildNamed(tTree, tTree.GetRootItem(), "Projects");
  if (projects.IsOk())
  {
    tTree.SelectItem(projects);
    tSeen.aProjectsRows = Rows(*tDlg.GetList());
  }
}

} // namespace

// The tree shows the user's own list, the projects only where the
// repository has them, and the streams; below "Streams" only streams and
// stream folders, and a folder or the projects entry lists nothing.
TEST(UnshelveDlgGuiTest, TheTreeShowsTheUsersListTheProjectsAndTheStreams)
{
  struct TCase
  {
    const char* pszRepository;
    std::vector<std::string> aTop;
  };
  const TCase aCases[] = {
    {"demo:0x80", {"My Shelved Changesets (1)", "Streams"}},
    {"demo:0x100080", {"My Shelved Changesets (1)", "Projects", "Streams"}},
  };
  // Each case starts a server and client of its own, since the repository is chosen by the
  // server's arguments.
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszRepository);
    RunWithTwoUsers({"--repository", tCase.pszRepository}, [&](TTwoUsers& t) {
      CWsPsp* pPsp = OpenWsPsp(t);
      ASSERT_NE(pPsp, nullptr);
      AddShelvesets(t, {"ann@" + wxGetFullHostName().Lower().utf8_string()});
      TTreeSeen tSeen;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& tDlg) { SeeTree(*AsUnshelve(tDlg), tSeen); }, CModalDriver::Press("btnCancel")});
      ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(tSeen.aTop, tCase.aTop);
      EXPECT_GT(tSeen.nBelowStreams, 4u) << "the demo's streams and its folders";
      EXPECT_TRUE(tSeen.bStreamsOnly) << "no folder or file of a stream";
      EXPECT_EQ(tSeen.aFolderRows, std::vector<std::string>{}) << "a stream folder lists nothing";
      // Three entries at the top mark the case with projects. In the other case there was no
      // projects entry to select.
      if (tCase.aTop.size() == 3)
      {
        EXPECT_EQ(tSeen.aProjectsRows, std::vector<std::string>{}) << "the projects entry lists nothing";
      }
    });
  }
}

// A workspace stream the tree cannot reach falls back to the first entry,
// which is selected and listed at once.
TEST(UnshelveDlgGuiTest, AStreamWithoutAnItemSelectsTheFirstEntry)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    // Makes the user's own list the first entry of the tree, so the fallback lands on an entry
    // that has a row to show.
    AddShelvesets(t, {"ann@" + wxGetFullHostName().Lower().utf8_string()});
    bool bFound = true;
    std::string strSelected;
    std::vector<std::string> aRows;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      // A stream in a folder the repository does not hold.
                      VRO::TStream folder;
                      // The records are built by hand and exist only here; the stream names the
                      // folder as its parent, so the tree is led to a folder it has no item for.
                      folder.nID = 9001;
                      folder.bFolder = true;
                      folder.strName = L"gone";
                      VRO::TStream stream;
                      stream.nID = 9002;
                      stream.nParentID = 9001;
                      stream.strName = L"lost";
                      VCM::CArray<VRO::TStream> aPath;
                      // The path holds the folders above the stream and not the stream itself.
                      aPath.Add(folder);
                      // The answer is false although the selection does move. A caller therefore
                      // learns that the stream was not found, while the user still has an entry
                      // selected.
                      bFound = tUnshelve.GetTreeView()->SelectStream(stream, aPath);
                      strSelected = tUnshelve.GetTree()->GetItemText(tUnshelve.GetTree()->GetSelection()).utf8_string();
                      aRows = Rows(*tUnshelve.GetList());
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_FALSE(bFound);
    EXPECT_EQ(strSelected, "My Shelved Changesets (1)");
    // One row, shelveset 60, shows that the list followed the selection: the workspace's stream
    // would have listed the demo's own shelvesets as well.
    ASSERT_EQ(aRows.size(), 1u);
    EXPECT_EQ(aRows[0].substr(0, aRows[0].find('|')), "shelveset/60");
  });
}

// What is typed in the filter bar narrows the list once the bar applies
// it; emptied, the list is whole again.
TEST(UnshelveDlgGuiTest, TheFilterBarNarrowsTheList)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    std::vector<std::string> aBefore, aFiltered, aAfter;
    bool bEnabled = false;
    CModalDriver tDriver;
    // Sets the text and then sends the Enter event that makes the bar apply it. Events the bar has
    // queued are run before the lambda returns, so the rows read next are the filtered ones.
    auto fnApply = [](CUnshelveDlg& tDlg, const wxString& strText) {
      CFilterCtrl& tBar = *tDlg.GetFilterBar();
      tBar.SetValue(strText);
      wxCommandEvent tEnter(wxEVT_TEXT_ENTER, tBar.GetId());
      tEnter.SetEventObject(&tBar);
      tEnter.SetString(strText);
      tBar.ProcessWindowEvent(tEnter);
      wxTheApp->ProcessPendingEvents();
    };
    tDriver.Script({[&](wxDialog& tDlg) {
                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                      aBefore = Rows(*tUnshelve.GetList());
                      // A bar without a filter would have nothing to apply, so this tells a
                      // disabled bar apart from a filter that matched everything.
                      bEnabled = tUnshelve.GetFilterBar()->GetFilter() != nullptr;
                      fnApply(tUnshelve, L"greeting");
                      aFiltered = Rows(*tUnshelve.GetList());
                      fnApply(tUnshelve, L"");
                      aAfter = Rows(*tUnshelve.GetList());
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bEnabled) << "the stream's list takes the bar";
    ASSERT_EQ(aBefore.size(), 3u);
    // "greeting" occurs in the description of shelveset 1 only; "Move b.txt" and the review drop
    // out.
    EXPECT_EQ(aFiltered, std::vector<std::string>{"shelveset/1|Try a longer greeting|lead@buildhost"});
    EXPECT_EQ(aAfter, aBefore);
  });
}

// The sash the user leaves is where the next dialog starts.
TEST(UnshelveDlgGuiTest, TheSplitterIsWhereItWasLeft)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    int nFirst = -1;
    int nSecond = -1;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& tDlg) {
                      wxSplitterWindow& tSplitter = *AsUnshelve(tDlg)->GetSplitter();
                      // Picks a position the sash is not at: 300, or 301 when it already stands at
                      // 300. Otherwise a dialog that forgets the position could pass by opening at
                      // that same default.
                      nFirst = tSplitter.GetSashPosition() == 300 ? 301 : 300;
                      tSplitter.SetSashPosition(nFirst);
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    // The command runs a second time and makes a new dialog, whose sash is read before anything
    // has moved it.
    tDriver.Script({[&](wxDialog& tDlg) { nSecond = AsUnshelve(tDlg)->GetSplitter()->GetSashPosition(); },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(nSecond, nFirst);
  });
}

// A row's activation (a double-click or Enter) does what OK does: the
// shelveset comes in and the dialog closes with OK.
TEST(UnshelveDlgGuiTest, ActivatingARowBringsItsShelvesetIn)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    bool bClosed = false;
    CModalDriver tDriver;
    // No button step follows: the activation itself has to end the dialog.
    tDriver.Script({[&](wxDialog& tDlg) {
      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
      SelectRow(tUnshelve, 0);
      wxListEvent tActivated(wxEVT_LIST_ITEM_ACTIVATED, tUnshelve.GetList()->GetId());
      tActivated.SetEventObject(tUnshelve.GetList());
      // The index is what the handler gets from the event, so it has to name the row that was
      // selected above.
      tActivated.m_itemIndex = 0;
      tUnshelve.GetList()->ProcessWindowEvent(tActivated);
      // Read inside the step, while the dialog still exists; the command's own result would not
      // tell OK from Cancel.
      bClosed = tDlg.GetReturnCode() == wxID_OK;
    }});
    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bClosed);
    const std::vector<std::string> aChanges = LocalDescriptions(t);
    EXPECT_NE(std::find(aChanges.begin(), aChanges.end(), "Try a longer greeting"), aChanges.end());
  });
}

namespace {

// The texts of the item's children in the tree, the item opened first.
std::vector<std::string> ChildTexts(CUnshelveTreeView& tTree, const wxTreeItemId& item)
{
  // An item that is not valid gives an empty list, so an entry missing from the tree shows up as a
  // failed comparison of its children.
  std::vector<std::string> aNames;
  if (!item.IsOk())
    return aNames;
  // The children are made when an item is first opened, so an unopened item would seem to have
  // none.
  tTree.Expand(item);
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    aNames.push_back(tTree.GetItemText(child).utf8_string());
  return aNames;
}

// The stream record of the repository's stream of that ID, as the tree's
// factory has it.
VRO::TStream StreamOf(CReposNodeFactory& tRepos, uint32_t nStreamID)
{
  // An ID the repository does not know gives a default stream record instead of a null access.
  CStreamNodePtr node = tRepos.GetStreamNode(nStreamID);
  CStreamNode* pNode = static_cast<CStreamNode*>(node);
  return pNode != nullptr ? pNode->GetStreamFactory()->GetStream() : VRO::TStream();
}

} // namespace

// With projects, the Projects entry holds the repository's project items,
// each with the items made under it; the workspace's stream is found by
// the item it is linked to, through that item's parents when it is made
// under another, and the item lists its stream's changesets; an item
// without a stream lists nothing.
TEST(UnshelveDlgGuiTest, WithProjectsTheStreamsProjectItemIsSelected)
{
  RunWithTwoUsers({"--repository", "demo:0x100080", "--project-item", "demo:0:Demo Project", "--item-owner", "ann",
                   "--item-stream", "demo_dev", "--project-item", "demo:3:Loose task"},
                  [](TTwoUsers& t) {
                    CWsPsp* pPsp = OpenWsPsp(t);
                    ASSERT_NE(pPsp, nullptr);
                    // A version of the project, made at demo_dev's latest changeset.
                    VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
                    ASSERT_TRUE(view.IsOk());
                    const uint32_t nDev = t.wsA.GetObject()->GetStreamID();
                    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items = view->GetStreamDataEnum();
                    ASSERT_TRUE(items.IsOk());
                    // The item linked to demo_dev, set up through the server's arguments; 0 means
                    // that the stream has no item.
                    const unsigned int nProject = items->GetLinkedStreamDataID(nDev);
                    ASSERT_NE(nProject, 0u);
                    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = view->GetStreamChangeEnum(nDev);
                    VRO::TChange latest;
                    unsigned int nAt = 0;
                    ASSERT_TRUE(changes.IsOk() && changes->GetFirst(latest, nAt));
                    unsigned int nVersion = 0;
                    // Returns 0 when done and writes the new item's ID to the last argument. The
                    // version hangs below the project, and the release made further down hangs
                    // below this version.
                    ASSERT_EQ(items->AddLinkedItem(nProject, 1, latest.nID, L"Greeting version", nVersion), 0);
                    // And a release of the version, at the changeset that made its stream:
                    // two levels below the project.
                    auto fnStreamOf = [&](unsigned int nItem) {
                      // Gives the ID of the stream the item is linked to, or 0 when the item
                      // cannot be read or has no stream.
                      VRW::TObjectInvokeRef<VRO::CStreamDataEnum> item = view->GetStreamDataEnumForID(nItem, false);
                      VRO::TStreamData record;
                      return item.IsOk() && item->GetByID(nItem, record) ? record.nStreamId : 0u;
                    };
                    // The variable is used again here: from now on it holds a changeset of the
                    // version's own stream, which is where the release is made.
                    VRW::TObjectInvokeRef<VRO::CChangeEnum> made = view->GetStreamChangeEnum(fnStreamOf(nVersion));
                    ASSERT_TRUE(made.IsOk() && made->GetFirst(latest, nAt));
                    unsigned int nRelease = 0;
                    ASSERT_EQ(items->AddLinkedItem(nVersion, 4, latest.nID, L"Greeting release", nRelease), 0);
                    const uint32_t nReleaseStream = fnStreamOf(nRelease);
                    ASSERT_NE(nReleaseStream, 0u);

                    std::string strFirst, strVersion;
                    std::vector<std::string> aTop, aUnderProject, aFirstRows, aVersionRows, aLooseRows = {"?"};
                    bool bVersionFound = false;
                    // Starts as the answer that would be wrong, a plain stream, so the check
                    // passes only when the step has read the type of the selected node.
                    TNodeType nVersionType = NODE_TYPE_STREAM;
                    CModalDriver tDriver;
                    tDriver.Script({[&](wxDialog& tDlg) {
                                      CUnshelveDlg& tUnshelve = *AsUnshelve(tDlg);
                                      CUnshelveTreeView& tTree = *tUnshelve.GetTreeView();
                                      // Read before SelectStream below moves the selection, so
                                      // these are the entry and the rows the dialog opened with.
                                      strFirst = tTree.GetItemText(tTree.GetSelection()).utf8_string();
                                      aFirstRows = Rows(*tUnshelve.GetList());
                                      // The release's stream, before the project was ever
                                      // opened: found below the project and the version.
                                      CReposNodeFactory& tRepos = *t.pFactoryA->GetReposFactory();
                                      // The path is empty, so no folder helps: the stream has to
                                      // be found through its project item. This must run before
                                      // the children are listed further down, because listing them
                                      // opens the entries and would hide a search that works only
                                      // on levels already opened.
                                      bVersionFound = tTree.SelectStream(StreamOf(tRepos, nReleaseStream),
                                                                         VCM::CArray<VRO::TStream>());
                                      strVersion = tTree.GetItemText(tTree.GetSelection()).utf8_string();
                                      nVersionType = tTree.GetSelectedNode().GetType();
                                      aVersionRows = Rows(*tUnshelve.GetList());
                                      const wxTreeItemId projects = ChildNamed(tTree, tTree.GetRootItem(), "Projects");
                                      aTop = ChildTexts(tTree, projects);
                                      aUnderProject = ChildTexts(tTree, ChildNamed(tTree, projects, "Demo Project"));
                                      const wxTreeItemId loose = ChildNamed(tTree, projects, "Loose task");
                                      // If the item is missing, the "?" stays in aLooseRows and
                                      // the comparison with an empty list fails.
                                      if (loose.IsOk())
                                      {
                                        tTree.SelectItem(loose);
                                        aLooseRows = Rows(*tUnshelve.GetList());
                                      }
                                    },
                                    CModalDriver::Press("btnCancel")});
                    ASSERT_TRUE(RunFromLocalChangesets(t, *pPsp));
                    EXPECT_TRUE(tDriver.AllUsed());
                    EXPECT_EQ(strFirst, "Demo Project") << "the workspace's stream by its project item";
                    ASSERT_EQ(aFirstRows.size(), 3u) << "demo_dev's shelved changesets and its review";
                    EXPECT_EQ(aFirstRows[0].substr(0, aFirstRows[0].find('|')), "shelveset/1");
                    EXPECT_EQ(aTop, (std::vector<std::string>{"Demo Project", "Loose task"}));
                    // The release is not in this list because it is one level lower, below the
                    // version.
                    EXPECT_EQ(aUnderProject, std::vector<std::string>{"Greeting version"});
                    EXPECT_EQ(aLooseRows, std::vector<std::string>{}) << "an item without a stream lists nothing";
                    EXPECT_TRUE(bVersionFound);
                    EXPECT_EQ(strVersion, "Greeting release");
                    EXPECT_EQ(nVersionType, NODE_TYPE_STREAM_TYPE_ITEM) << "the item, not its stream of the same name";
                    EXPECT_EQ(aVersionRows, std::vector<std::string>{})
                      << "the release's new stream holds no shelveset";
                  });
}

} // namespace TEST
} // namespace KOLVEX
