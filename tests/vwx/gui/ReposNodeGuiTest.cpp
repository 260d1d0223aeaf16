// Repository nodes in the full client against the local server on
// 127.0.0.1: the branches the repository's flags list, the menu, and the
// delete, rename and custom-action commands.

#include "CustomActionRecords.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "VDBIterator.h"
#include "VDBMappingRecord.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VROCustomActionEnum.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXLoaderSession.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXMsgBoxBase.h"
#include "VWXPerspective.h"
#include "VWXReposImportWizard.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXServerNodeFactory.h"
#include "VRWWorkspace.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::IdleUntil;
using TEST::LocalRegistration;
using TEST::MainFrame;
using TEST::RunInFullClient;

// Holds the extra client connection that some tests open beside the tree's own, to look at or
// change the server's state from outside the tree under test.
typedef VRW::TObjectInvokeRef<VRM::CConnectionProxy> TProxyRef;

// These are six bits, and the test that passes them expects six branches more than the two that
// flags of 0 give. The value reaches the server in decimal, as 4727330, while other tests pass
// their flags in hex.
const uint32_t ALL_BRANCHES = 0x2 | 0x20 | 0x200 | 0x2000 | 0x400000 | 0x80000;

// What RunOnDemo hands to a test. Nothing here is owned: the server is a local of RunOnDemo and
// the nodes belong to the running client, so neither may be kept once the callback has returned.
struct TConnected
{
  CConnectionNode* pServer;
  CReposNode* pRepos;
  CLocalServer& tServer;
};

// In the full client, with alice connected to a local server started with
// aExtra, and the node of its repository "demo".
void RunOnDemo(const std::vector<std::string>& aExtra, const std::function<void(TConnected&)>& fnTest)
{
  // Declared first because locals are destroyed in reverse order: the home then outlives both the
  // server and the client that run on it.
  TEST::CGuiHome tHome;
  CLocalServer tServer(aExtra, "alice");
  // A failed ASSERT only returns from the function or lambda it stands in. Here that skips the
  // whole test body, so no client is started against a server without a port.
  ASSERT_NE(tServer.Port(), 0);
  RunInFullClient([&] {
    // The registration is built from the port the server really got, and is stored before the
    // factory is asked for its node.
    VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"alice");
    ASSERT_TRUE(info.Add());
    CConnectionNode* pServer = static_cast<CConnectionNode*>(wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
    pServer->Connect();
    ASSERT_TRUE(pServer->GetConnection()->IsConnected());
    VRO::CReposViewProxy* pView = nullptr;
    // Fills pView with the connection's view of the repository; the connection's own factory then
    // turns that view into the tree node the tests work on.
    ASSERT_TRUE(pServer->GetConnection()->GetReposByName(L"demo", pView));
    CReposNode* pRepos = static_cast<CReposNode*>(pServer->GetConnectionFactory()->GetReposNode(pView));
    ASSERT_NE(pRepos, nullptr);
    TConnected tConnected{pServer, pRepos, tServer};
    fnTest(tConnected);
    // Runs after a failed ASSERT in fnTest too, since that leaves only the callback. Some tests
    // have gone offline themselves by then, so this can be the second call.
    pServer->GetConnection()->GoOffline();
  });
}

// The tree labels of the node's children in tree order. The node is refreshed first, so the names
// show its present state and not what an earlier call had loaded.
std::vector<std::string> ChildNames(CNode& node)
{
  node.Refresh(0, true, false);
  std::vector<std::string> aNames;
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    aNames.push_back(node.GetChildren()[i]->GetTreeTxt().ToUTF8String());
  return aNames;
}

// The log pane's rows, without their time.
std::vector<std::string> LogRows()
{
  // Handles events that are still queued, so that a row whose logging was posted as an event is in
  // the list before it is read.
  wxTheApp->ProcessPendingEvents();
  std::vector<std::string> aRows;
  CListLog* pLog = MainFrame().GetListLog();
  // Without a log pane the loop does not run and the result is empty, so Logged then reports false
  // instead of crashing.
  for (long i = 0; pLog != nullptr && i < pLog->GetItemCount(); ++i)
  {
    const std::string strRow = pLog->GetItemText(i).utf8_string();
    // Cuts through the first " - " only, 3 being its length: "<time> - Repository 'demo' has been
    // deleted" becomes "Repository 'demo' has been deleted". A later " - " inside the message
    // stays, and a row without one is kept whole.
    const size_t nDash = strRow.find(" - ");
    aRows.push_back(nDash == std::string::npos ? strRow : strRow.substr(nDash + 3));
  }
  return aRows;
}

// True when a whole row equals the text; a part of a row is not enough. It looks through the
// entire log, so a row written by an earlier command counts as well.
bool Logged(const std::string& strText)
{
  for (const std::string& strRow : LogRows())
    if (strRow == strText)
      return true;
  return false;
}

// ---- Children ----------------------------------------------------------------------------------

TEST(ReposNodeGuiTest, TheRepositoryListsTheBranchesItsFlagsOffer)
{
  // The option takes the repository's name and its flag word, split by a colon. With no flag set,
  // the two branches expected here are those that depend on none of the bits.
  RunOnDemo({"--repository", "demo:0"}, [](TConnected& t) {
    EXPECT_EQ(t.pRepos->GetTitle(), VCM::CString(L"Repository 'demo'"));
    EXPECT_EQ(ChildNames(*t.pRepos), (std::vector<std::string>{"Streams", "Shared Folders"}));
  });
  RunOnDemo({"--repository", "demo:" + std::to_string(ALL_BRANCHES)}, [](TConnected& t) {
    EXPECT_EQ(ChildNames(*t.pRepos),
              (std::vector<std::string>{"Streams", "All Changesets", "File Types", "Issue Views", "Scripts", "Reports",
                                        "Merge Rules", "Shared Folders"}));
  });
}

// A workspace of the repository on this machine, a row of the connection
// database's mapping table.
void AddWorkspace(TConnected& t, uint32_t nID, const wchar_t* pszFriendly)
{
  // A failed ASSERT leaves only this helper and not the test that called it; the test would then
  // go on and fail at its list of children.
  VRM::CConnectDB* pDB = VRM::CConnectDB::GetDB();
  ASSERT_NE(pDB, nullptr);
  // Keeps the database attached until the end of the function. The iterator is declared after it
  // and so is destroyed first, while the database is still attached.
  VRM::CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TMappingRecord> it(pDB->GetMappingTable(), 0, nullptr);
  VDB::TMappingRecord row;
  // This becomes the workspace's ID: a row added with 7 is what ChildKinds reports as "workspace
  // 7".
  row.MappingID = nID;
  // The connection and repository IDs are read from the live nodes, as they tie the row to this
  // repository; with other IDs the workspace would not belong under its node.
  row.ConnectionID = t.pServer->GetConnection()->GetServerInfo().GetConnectionID();
  row.ReposID = t.pRepos->GetFactory()->GetReposView()->GetReposID();
  row.StreamID = 1;
  row.Name = L"ws";
  row.FriendlyName = pszFriendly;
  // The two arrays are filled in step, one stream path and the local folder $HOME/ws that goes
  // with it. HOME must be set, because a std::string cannot be built from a null pointer.
  VCM::CArray<VCM::CFilePath> aStream;
  VCM::CArray<VCM::CFilePath> aLocal;
  aStream.Add(VCM::CFilePath(L""));
  aLocal.Add(VCM::CFilePath(wxString::FromUTF8(std::string(std::getenv("HOME")) + "/ws")));
  row.SetMultiPathEntries(aStream, aLocal);
  ASSERT_TRUE(it.Add(&row, false));
}

// The workspace IDs of the leading workspace folders, then the other
// branches' names.
std::vector<std::string> ChildKinds(CNode& node)
{
  // Loads the children anew, so rows that AddWorkspace has just written to the database are taken
  // into account.
  node.Refresh(0, true, false);
  std::vector<std::string> aKinds;
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
  {
    CNode* pChild = node.GetChildren()[i];
    // The type is checked before the static_cast below, which is valid for mapping folder nodes
    // only. Other branches are recorded by their label and skipped.
    if (pChild->GetType() != NODE_TYPE_MAPPING_FOLDER)
    {
      aKinds.push_back(pChild->GetTreeTxt().ToUTF8String());
      continue;
    }
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(pChild);
    // A folder whose workspace is not OK is written as "workspace 0", so it shows up as a mismatch
    // in the expected list instead of being dereferenced.
    const VRW::CWorkspacePtr& workspace = pFolder->GetMappingFactory()->GetWorkspace();
    aKinds.push_back("workspace " + std::to_string(workspace.IsOk() ? workspace.GetObject()->GetWorkspaceID() : 0) +
                     (pFolder->IsTopLevelFolder() ? "" : " (not its root)"));
  }
  return aKinds;
}

// The rows go in as 7 "Seven" and then 3 "Three", yet 3 is expected first. That order is neither
// the order of adding nor the alphabetical one, since "Seven" sorts before "Three", so the IDs
// decide.
TEST(ReposNodeGuiTest, TheFullClientListsTheWorkspacesFirstAndOtherModesNone)
{
  RunOnDemo({"--repository", "demo:0"}, [](TConnected& t) {
    AddWorkspace(t, 7, L"Seven");
    AddWorkspace(t, 3, L"Three");
    EXPECT_EQ(ChildKinds(*t.pRepos),
              (std::vector<std::string>{"workspace 3", "workspace 7", "Streams", "Shared Folders"}));
    EXPECT_EQ(ChildKinds(*t.pRepos),
              (std::vector<std::string>{"workspace 3", "workspace 7", "Streams", "Shared Folders"}))
      << "the same folders at the next refresh";

    // The mode belongs to the application and not to the node, so it is put back two lines below.
    // The check between them is an EXPECT, which does not return, so a failure cannot skip the
    // reset.
    wxGetApp().SetAppMode(CApplication::APP_MODE_HOSTED);
    EXPECT_EQ(ChildKinds(*t.pRepos), (std::vector<std::string>{"Streams", "Shared Folders"}));
    wxGetApp().SetAppMode(CApplication::APP_MODE_GUI);
  });
}

// A navigation workspace item without a folder adds nothing to a menu.
TEST(ReposNodeGuiTest, AWorkspaceItemWithoutAFolderHasAnEmptyMenu)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    CNavWorkspaceNode tBlank(nullptr);
    CCommonMenu tTree(nullptr, false, false, false);
    const size_t nTreeItems = tTree.GetMenuItemCount();
    tBlank.PopulateTreeMenu(tTree);
    EXPECT_EQ(tTree.GetMenuItemCount(), nTreeItems) << "what every menu starts with, nothing more";
    CCommonMenu tList(nullptr, false, false, true);
    const size_t nListItems = tList.GetMenuItemCount();
    tBlank.PopulateMultiListMenu(tList, VCM::CArray<CNodePtr>());
    EXPECT_EQ(tList.GetMenuItemCount(), nListItems);
  });
}
// ---- Menu --------------------------------------------------------------------------------------

struct TMenuRow
{
  // "-" for a separator, otherwise the label with its "&" mnemonic mark, which GetItemLabel keeps.
  std::string strLabel;
  std::string strHelp;
  bool bPicture;
};

// Returns only what the node itself adds. A new menu already has entries, so their number is taken
// before PopulateTreeMenu and the reading starts there: with 3 common entries and 10 added ones,
// positions 3 to 12 are returned. This relies on the node appending its entries at the end.
std::vector<TMenuRow> MenuOf(CNode& node)
{
  CCommonMenu tMenu(&MainFrame(), false, false, false);
  const size_t nCommon = tMenu.GetMenuItemCount();
  node.PopulateTreeMenu(tMenu);
  std::vector<TMenuRow> aRows;
  for (size_t i = nCommon; i < tMenu.GetMenuItemCount(); ++i)
  {
    wxMenuItem* pItem = tMenu.FindItemByPosition(i);
    aRows.push_back({pItem->IsSeparator() ? "-" : pItem->GetItemLabel().utf8_string(), pItem->GetHelp().utf8_string(),
                     pItem->GetBitmap().IsOk()});
  }
  return aRows;
}

// Leaves out help and picture, so that a menu's labels, order and separators can be compared in a
// single expression.
std::vector<std::string> Labels(const std::vector<TMenuRow>& aRows)
{
  std::vector<std::string> aLabels;
  for (const TMenuRow& row : aRows)
    aLabels.push_back(row.strLabel);
  return aLabels;
}

// The flag 0x20000 makes the difference between the two runs: with it the menu has ten rows, and
// without it eight, as "Custom &Actions" and the separator after it are missing.
TEST(ReposNodeGuiTest, TheMenuOffersCustomActionsOnlyWhereTheRepositoryHasThem)
{
  RunOnDemo({"--repository", "demo:0x20000"}, [](TConnected& t) {
    const std::vector<TMenuRow> aMenu = MenuOf(*t.pRepos);
    EXPECT_EQ(Labels(aMenu), (std::vector<std::string>{"Create &Workspace", "Update All Workspaces", "-",
                                                       "Show Stream &Hierarchy", "-", "&Rename Repository",
                                                       "&Import Repository", "-", "Custom &Actions", "-"}));
    // An ASSERT, because the loop below uses the menu's size to index the list of ten help texts
    // and would run past its end with a longer menu.
    ASSERT_EQ(aMenu.size(), 10u);
    const std::vector<std::string> aHelps = {"Create a new workspace", "Update all workspaces in this repos.", "",
                                             "Show the stream hierarchy", "", "Rename the repository",
                                             "Import from an external repository", "", "Launch custom actions", ""};
    for (size_t i = 0; i < aMenu.size(); ++i)
      EXPECT_EQ(aMenu[i].strHelp, aHelps[i]) << aMenu[i].strLabel;
    // Rows 0, 1 and 3 are creating a workspace, updating all of them and the stream hierarchy; row
    // 2 is the separator between them.
    EXPECT_TRUE(aMenu[0].bPicture && aMenu[1].bPicture && aMenu[3].bPicture);
  });
  RunOnDemo({"--repository", "demo:0"}, [](TConnected& t) {
    EXPECT_EQ(Labels(MenuOf(*t.pRepos)), (std::vector<std::string>{"Create &Workspace", "Update All Workspaces", "-",
                                                                     "Show Stream &Hierarchy", "-",
                                                                     "&Rename Repository", "&Import Repository", "-"}));
    // 20154 is the command that opens the custom action selection. It is asked about directly
    // although this menu does not list it, which shows that listing and enabling are decided
    // separately.
    EXPECT_TRUE(t.pRepos->OnTreeUpdateUI(20154)) << "the state still follows the server";
  });
}

// The command is wired to the wizard, but stays disabled while the wizard
// cannot import.
TEST(ReposNodeGuiTest, ImportRunsTheImportWizardForTheRepository)
{
  // No repository is named on the command line here, and the server still has one called "demo",
  // which RunOnDemo needs to find.
  RunOnDemo({"--connection-access", "0x8"}, [](TConnected& t) {
    EXPECT_FALSE(t.pRepos->OnTreeUpdateUI(20142)) << "an import that imports nothing is not offered";
    EXPECT_TRUE(t.pRepos->OnTreeUpdateUI(20165)) << "beside it, renaming, which needs the same right, is";
    // The wizard's runs are read through the class and not through an object, so earlier runs may
    // already be recorded. The test therefore checks that the number grows by one.
    const size_t nRuns = CReposImportWizard::GetRuns().size();
    // Calling the command directly goes past the disabled state, which only keeps the user from
    // choosing it, and so the wiring can be tested anyway.
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20142, CPerspectivePtr()));
    // Has to hold before back() is called below, which is undefined on an empty list.
    ASSERT_EQ(CReposImportWizard::GetRuns().size(), nRuns + 1);
    EXPECT_EQ(CReposImportWizard::GetRuns().back(), "demo");
  });
}

// ---- Delete ------------------------------------------------------------------------------------

const char NOTICE[] =
  "The Repository 'demo' has been removed.\n\nIf you need to recreate the repository do this by adding a repository "
  "with exactly the same name.alternatively if the repository is no longer needed please manually delete the Server "
  "database files from the Kolvex data directory.";

// Every text a dialog shows, in window order.
void CollectTexts(wxWindow* pWindow, std::string& strTexts)
{
  // Goes depth first, each child before its own children. It also goes into a hidden child, as
  // IsShown tells about that window itself and the recursion does not depend on it.
  for (wxWindow* pChild : pWindow->GetChildren())
  {
    if (pChild->IsShown() && (dynamic_cast<wxStaticText*>(pChild) != nullptr || dynamic_cast<wxCheckBox*>(pChild) != nullptr))
    {
      std::string strLabel = pChild->GetLabel().utf8_string();
      // A text broken into lines compares like the same text on one line, so the expected strings
      // need not know where a dialog wraps: "database\nfiles" becomes "database files".
      std::replace(strLabel.begin(), strLabel.end(), '\n', ' ');
      // Each text gets its "|" in front, so after the title, which the caller puts first, the
      // result reads "title|text|text".
      strTexts += "|" + strLabel;
    }
    CollectTexts(pChild, strTexts);
  }
}

// The confirmation's title and texts; OK waits for its box to be ticked.
std::vector<CModalDriver::TStep> Confirmation(std::string& strTexts, bool bTick, int nAnswer)
{
  // The steps run later, when the dialog is open, and write through the captured reference, so the
  // caller's string has to live until then.
  std::vector<CModalDriver::TStep> aSteps = {[&strTexts](wxDialog& tDialog) {
                                               strTexts = tDialog.GetTitle().utf8_string();
                                               CollectTexts(&tDialog, strTexts);
                                             },
                                             CModalDriver::UpdateUI(), [](wxDialog& tDialog) {
                                               // The UpdateUI step just before this one lets the
                                               // dialog work out the button's state; only after it
                                               // does the state say anything about the box.
                                               wxWindow* pOK = tDialog.FindWindow("btnOK");
                                               ASSERT_NE(pOK, nullptr);
                                               EXPECT_FALSE(pOK->IsEnabled()) << "OK waits for the box";
                                             }};
  // The callers pair a tick with wxID_OK and no tick with wxID_CANCEL, since the step above shows
  // that OK is disabled while the box is empty.
  if (bTick)
    aSteps.push_back(CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM));
  // Ticking alone does not enable OK. This second update lets the dialog notice the tick before
  // the button is pressed.
  aSteps.push_back(CModalDriver::UpdateUI());
  aSteps.push_back(CModalDriver::Press(nAnswer == wxID_OK ? "btnOK" : "btnCancel"));
  return aSteps;
}

// The registered perspectives that show the repository.
int PerspectivesOf(CReposNode* pRepos)
{
  int nCount = 0;
  const VCM::CArray<CPerspective*>& aPerspectives = MainFrame().GetPerspectives();
  // Nodes are compared by address and not by name, so the count still works after a deletion has
  // emptied the node's name.
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
    nCount += aPerspectives[i]->GetReposNode().operator->() == pRepos ? 1 : 0;
  return nCount;
}

// Has the form that Confirmation collects: the title, the question, the explanation and the label
// of the box, with "|" between them and line breaks turned into spaces.
const char CONFIRMATION[] =
  "Delete Repository|Are you sure you want to delete the repository?|This will not delete the actual database "
  "files, so the repository could be recreated. All existing workspaces will need to be recreated though.|Delete the "
  "repository";

// The server's note on the first session that connected after nFrom, as
// "note client=N "; empty when none did.
std::string FirstSessionAfter(const std::string& strLog, size_t nFrom)
{
  // Finds the first " connected" line after nFrom, then goes back to the start of its note. In
  // "note client=3 connected" the match is at 13, so 14 characters are returned, "note client=3 ".
  // The space at the end keeps client 3 from matching client 31.
  const size_t nAt = strLog.find(" connected\n", nFrom);
  const size_t nStart = nAt == std::string::npos ? nAt : strLog.rfind("note client=", nAt);
  return nStart == std::string::npos ? std::string() : strLog.substr(nStart, nAt + 1 - nStart);
}

// The command runs twice on the same node. The first time it is cancelled and must leave no trace
// on the server; the second time it is confirmed, and then the notice, log, perspectives, context,
// node, server tree and loader session are checked in turn.
TEST(ReposNodeGuiTest, ADeletedRepositoryLeavesTheServerAndTheTree)
{
  RunOnDemo({"--connection-access", "0x8"}, [](TConnected& t) {
    // A loader session the repository keeps, logged in and free, as a
    // window's load leaves it.
    const size_t nFrom = t.tServer.Log().size();
    CReposNodeFactory* pFactory = t.pRepos->GetFactory();
    // Takes a session from the repository's own factory; asking it for the online view below makes
    // it connect, which leaves the note in the server's log.
    std::shared_ptr<CLoaderLease> pLease = pFactory->GetLoaderSession().Take(pFactory->GetReposView());
    ASSERT_NE(pLease->GetView(), nullptr);
    ASSERT_TRUE(pLease->GetView()->GetReposViewOnline().IsOk());
    // Hands the session back without closing it, so it stays connected under the repository. Only
    // the deletion should end it.
    pLease->End();
    // Kept as the key to this one session in the log; the last wait below uses it to tell its end
    // from that of other connections.
    const std::string strSession = FirstSessionAfter(t.tServer.Log(), nFrom);
    ASSERT_FALSE(strSession.empty());
    MainFrame().SetReposContext(CReposNodePtr(t.pRepos), false);
    MainFrame().CreateStreamsPerspective(CReposNodePtr(t.pRepos));
    ASSERT_EQ(PerspectivesOf(t.pRepos), 2) << "the Workspaces perspective the context restored, and Streams";
    CModalDriver tDriver;
    std::string strTexts;
    // Boxes recorded earlier would upset the two checks below, which compare the whole list.
    TEST::CProbe::Record().aMessageBoxes.clear();
    tDriver.Script(Confirmation(strTexts, false, wxID_CANCEL));
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20166, CPerspectivePtr()));
    EXPECT_EQ(strTexts, CONFIRMATION);
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty()) << "cancelled: no notice";
    EXPECT_FALSE(t.tServer.LogHas("method 6")) << "the server is not asked";

    // The server then has no repository: creating one is offered first,
    // and cancelled, the user chooses.
    std::vector<std::string> aTitles;
    // Everything is queued before the command, because modal dialogs open while OnTreeCmd is still
    // running. The confirmation takes the first script and the two dialogs after it the two
    // cancels, in that order.
    tDriver.Script(Confirmation(strTexts, true, wxID_OK));
    for (int i = 0; i < 2; ++i)
      tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { aTitles.push_back(tDialog.GetTitle().utf8_string()); });
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20166, CPerspectivePtr()));
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{NOTICE});
    EXPECT_TRUE(Logged("Repository 'demo' has been deleted")) << ::testing::PrintToString(LogRows());
    EXPECT_EQ(PerspectivesOf(t.pRepos), 0) << "the repository's perspectives went";
    EXPECT_EQ(aTitles, (std::vector<std::string>{"Create Repository", "Repository Selection"}))
      << "the user chooses another repository";
    EXPECT_EQ(static_cast<CReposNode*>(MainFrame().GetReposContext()), nullptr);
    // The node object is still there for whoever holds it, but it has let go of its factory and
    // name and enables no command asked of it here.
    EXPECT_EQ(t.pRepos->GetFactory(), nullptr);
    EXPECT_TRUE(t.pRepos->GetTreeTxt().empty());
    EXPECT_FALSE(t.pRepos->OnTreeUpdateUI(20001));
    // The connection's list of repositories may change only after the command has returned, so the
    // test polls. The view it fills is not used; only the result counts.
    EXPECT_TRUE(IdleUntil([&] {
      VRO::CReposViewProxy* pView = nullptr;
      return !t.pServer->GetConnection()->GetReposByName(L"demo", pView);
    }));
    EXPECT_TRUE(ChildNames(*t.pServer).empty()) << "the server node drops it";
    // The server may note the end of the session as a closed connection or as a failed read, so
    // both are accepted, but only for the client number kept in strSession.
    EXPECT_TRUE(IdleUntil([&] {
      return t.tServer.LogHas(strSession + "client closed the connection") ||
             t.tServer.LogHas(strSession + "read failed: ");
    }))
      << "the repository's loader session is closed";
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// The connection access is the same as in the successful deletion, so the client offers the
// command. The user has no rights on the server, so the refusal comes from there, after the user
// has confirmed.
TEST(ReposNodeGuiTest, ARefusedDeleteChangesNothing)
{
  RunOnDemo({"--connection-access", "0x8", "--user-rights", "none"}, [](TConnected& t) {
    MainFrame().SetReposContext(CReposNodePtr(t.pRepos), false);
    MainFrame().CreateStreamsPerspective(CReposNodePtr(t.pRepos));
    CModalDriver tDriver;
    // Answers the confirmation with OK directly, without the tick that Confirmation goes through.
    tDriver.Answer(wxID_OK);
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20166, CPerspectivePtr()));
    EXPECT_TRUE(Logged("Failed to delete repository 'demo'.  You must enable the 'Repos Admin' policy."))
      << ::testing::PrintToString(LogRows());
    EXPECT_EQ(PerspectivesOf(t.pRepos), 2) << "its perspectives stay";
    EXPECT_EQ(static_cast<CReposNode*>(MainFrame().GetReposContext()), t.pRepos) << "the context stays";
    EXPECT_EQ(t.pRepos->GetTreeTxt(), VCM::CString(L"demo"));
    // Still enabled after the refusal: a refused deletion does not take the commands away from the
    // node.
    EXPECT_TRUE(t.pRepos->OnTreeUpdateUI(20166));
    EXPECT_TRUE(t.pRepos->OnTreeUpdateUI(20165));
    EXPECT_TRUE(tDriver.AllUsed()) << "no selection opened";

    // Offline: the server is not asked.
    t.pServer->GetConnection()->GoOffline();
    tDriver.Answer(wxID_OK);
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20166, CPerspectivePtr()));
    // Waits until the server has noted its answer to the first request; without it the log could
    // be read too early.
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("method 6: status 4"); }));
    const std::string strLog = t.tServer.Log();
    // The first and the last match are at the same place only if there is one match. A request
    // from the offline attempt would move the last one further down.
    EXPECT_EQ(strLog.find("method 6: status"), strLog.rfind("method 6: status")) << "asked once";
  });
}

// ---- Rename ------------------------------------------------------------------------------------

CModalDriver::TStep Enter(const wchar_t* pszName, std::string* pShown = nullptr)
{
  // The pointers are copied into the step and used when the dialog opens, so both targets must
  // live until then; the callers pass literals and locals of the test. What the dialog shows is
  // read before it is overwritten, giving for example "Rename Repository|demo".
  return [pszName, pShown](wxDialog& tDialog) {
    wxTextEntryDialog* pEntry = dynamic_cast<wxTextEntryDialog*>(&tDialog);
    ASSERT_NE(pEntry, nullptr);
    if (pShown != nullptr)
      *pShown = pEntry->GetTitle().utf8_string() + "|" + pEntry->GetValue().utf8_string();
    pEntry->SetValue(pszName);
  };
}

// One node goes through four attempts in turn: an invalid name, a taken one, a good one and one
// made offline. Each starts from the name the previous one left, so their order matters.
TEST(ReposNodeGuiTest, RenameAsksUntilTheNameIsValidAndTakesItOnceTheServerDid)
{
  RunOnDemo({"--connection-access", "0x8", "--repository", "extra:0"}, [](TConnected& t) {
    MainFrame().SetReposContext(CReposNodePtr(t.pRepos), false);
    CModalDriver tDriver;
    std::string strFirst, strSecond;
    // Both scripts serve a single command: OK on "a/b" makes it ask again, and cancelling the
    // second dialog ends it. The second Enter is there mainly to record which name the dialog
    // offers.
    tDriver.Script({Enter(L"a/b", &strFirst), CModalDriver::PressId(wxID_OK)});
    tDriver.Script({Enter(L"a/b", &strSecond), CModalDriver::PressId(wxID_CANCEL)});
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20165, CPerspectivePtr()));
    EXPECT_EQ(strFirst, "Rename Repository|demo");
    EXPECT_EQ(strSecond, "Rename Repository|a/b") << "asked again with the invalid name";
    EXPECT_TRUE(Logged("'a/b' is not a valid repository name")) << ::testing::PrintToString(LogRows());
    EXPECT_EQ(t.pRepos->GetTreeTxt(), VCM::CString(L"demo"));

    // The server was started with a repository called "extra", so this name differs from it only
    // in case and still counts as taken.
    tDriver.Script({Enter(L"EXTRA"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20165, CPerspectivePtr()));
    EXPECT_TRUE(Logged("Failed to rename repository. Please check the event log for more details"));
    EXPECT_EQ(t.pRepos->GetTreeTxt(), VCM::CString(L"demo")) << "a taken name changes nothing";

    tDriver.Script({Enter(L"fresh"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20165, CPerspectivePtr()));
    EXPECT_EQ(t.pRepos->GetTreeTxt(), VCM::CString(L"fresh"));
    EXPECT_EQ(MainFrame().GetTitle().utf8_string(), "Repository 'fresh' - Kolvex") << "the context's title follows";
    // A separate connection gets its names from the server itself, so finding "fresh" there proves
    // more than the new label in the tree.
    TProxyRef other(new VRM::CConnectionProxy(LocalRegistration(t.tServer.Port(), L"alice"), false));
    ASSERT_TRUE(other->Connect());
    VRO::CReposViewProxy* pView = nullptr;
    EXPECT_TRUE(IdleUntil([&] { return other->GetReposByName(L"fresh", pView); })) << "the server's name";
    other->GoOffline();

    // Counted before going offline, so neither the disconnection nor the failed renaming may add a
    // row.
    const size_t nRows = LogRows().size();
    t.pServer->GetConnection()->GoOffline();
    tDriver.Script({Enter(L"later"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20165, CPerspectivePtr()));
    EXPECT_EQ(t.pRepos->GetTreeTxt(), VCM::CString(L"fresh")) << "offline: no change";
    EXPECT_EQ(LogRows().size(), nRows) << "and no message";
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// ---- Custom actions ----------------------------------------------------------------------------

TEST(ReposNodeGuiTest, TheRepositoryKeepsItsOwnLevelsActionsNumberedFrom20001)
{
  RunOnDemo({"--repository", "demo:0x20000"}, [](TConnected& t) {
    // Added through another client, as an administrator would.
    TProxyRef other(new VRM::CConnectionProxy(LocalRegistration(t.tServer.Port(), L"alice"), false));
    ASSERT_TRUE(other->Connect());
    VRW::TObjectInvokeRef<VRM::CConnection> connection = other->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    VRO::CCustomActionEnum* pActions = connection->GetCustomActionEnum(0, 0, true);
    ASSERT_NE(pActions, nullptr);
    // Each pair is a name and a level, 0x1 for the server and 0x2 for the repository. Only the
    // second one should appear under the repository node.
    const std::pair<const wchar_t*, uint32_t> aActions[] = {{L"server", 0x1}, {L"repository", 0x2}};
    TEST::AddCustomActions(*pActions, {std::begin(aActions), std::end(aActions)});
    other->GoOffline();
    // Loads the list only now, after the other client has added the actions and left, so they must
    // have come by way of the server.
    t.pRepos->GetCustomActions();
    ASSERT_TRUE(t.pRepos->AreCustomActionsLoaded());
    ASSERT_EQ(t.pRepos->GetCustomActionList().GetCount(), 1);
    EXPECT_EQ(t.pRepos->GetCustomActionList()[0].strName, VCM::CString(L"repository"));
    ASSERT_EQ(t.pRepos->GetCustomActionIDs().GetCount(), 1);
    // The ID list runs parallel to the action list. "repository" was added second and still gets
    // the first number, so the server's action, which is left out, uses none up.
    EXPECT_EQ(t.pRepos->GetCustomActionIDs()[0], 20001u);

    CModalDriver tDriver;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(t.pRepos->OnTreeCmd(20154, CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Select Action");

    // The actions were loaded a moment ago; asking again offline has to clear that state and not
    // keep the old list as loaded.
    t.pServer->GetConnection()->GoOffline();
    t.pRepos->GetCustomActions();
    EXPECT_FALSE(t.pRepos->AreCustomActionsLoaded()) << "offline: not loaded";
  });
}

} // namespace
} // namespace KOLVEX
