// A stream's and a stream folder's context menu and commands in the full
// client against the local server's demo: the menu of each kind of node,
// locking and unlocking with the server's refusals, deleting a stream, a
// folder and several streams with the questions before and the rows after,
// the custom actions offered on streams, synchronising, and an idle pass
// that asks the server nothing.

#include "CustomActionRecords.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "OtherUserView.h"
#include "RepositoryPspDriver.h"
#include "StreamSelectorPick.h"
#include "VCMArray.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROComponentEnum.h"
#include "VROCustomActionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXMsgBoxBase.h"
#include "VWXReposNodeFactory.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamNode.h"
#include "VWXPspCtrler.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "VWXStreamsNode.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::TDemoRepos;

// Command IDs the tests hand straight to a node's OnTreeCmd, OnListMultiCmd or
// OnListMultiUpdateUI, without a menu click. All of them lie within the range 20100 to 20310 that
// the idle test at the end sweeps.
enum : unsigned int
{
  CMD_SYNCHRONISE = 20101,
  CMD_CREATE_WORKSPACE = 20123,
  CMD_CUSTOM_ACTIONS = 20154,
  CMD_PROPERTIES = 20164,
  CMD_DELETE = 20166,
  CMD_LOCK = 20189,
  CMD_UNLOCK = 20190
};

// Value of the server's --repository argument: the repository's name, a colon and its flags.
// Compared with "demo:2", these flags add Lock and Custom Actions to demo_rel's menu, as the cases
// of the first test expect, so the lock tests depend on them.
const char DEMO_FLAGS[] = "demo:0x28002";
// The probe records a box's style beside its text, which lets a test tell a plain warning with an
// OK button from the links question with OK and Cancel.
const long WARNING_STYLE = wxOK | wxICON_EXCLAMATION;
// The demo's ID for demo_rel. The SQL texts below repeat it as "stream_id = 5", so the two have to
// change together.
const unsigned int DEMO_REL = 5;

// Looks the stream up by name at the time of the call; ID 0 stands for "no such stream" and gives
// null, which the callers assert on before they use the node. The cast is unchecked and relies on
// the factory holding a CStreamNode for a stream's ID.
CStreamNode* Node(TDemoRepos& t, const wchar_t* pszName)
{
  const VRO::TStream stream = TEST::StreamNamed(t, pszName);
  if (stream.nID == 0)
    return nullptr;
  return static_cast<CStreamNode*>(t.pFactory->GetStreamNode(stream.nID));
}

// The node's parent in the tree: the folder that holds it, else the
// Streams node.
CNodePtr ParentOf(TDemoRepos& t, const VRO::TStream& stream)
{
  // Parent ID 0 marks a top-level stream, the same value the folder test passes to MoveStream to
  // take demo_old out of its folder.
  if (stream.nParentID != 0)
    return CNodePtr(t.pFactory->GetStreamNode(stream.nParentID));
  return CNodePtr(t.pFactory->GetStreamsNode());
}

// Walks the menu depth first and records the leaves alone. A submenu's label becomes a prefix, so
// item X in submenu S is listed as "S/X" and an empty submenu leaves no trace. GetItemLabel keeps
// the "&" of the mnemonic, which is why the expected labels carry it.
void Collect(wxMenu* pMenu, const std::string& strPath, std::vector<std::string>& aLabels)
{
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->IsSeparator())
      continue;
    const std::string strLabel = strPath + pItem->GetItemLabel().utf8_string();
    if (pItem->GetSubMenu() != nullptr)
      Collect(pItem->GetSubMenu(), strLabel + "/", aLabels);
    else
      aLabels.push_back(strLabel);
  }
}

// The context menu as the tree shows it: the node's items, the common
// ones, and only those enabled or kept by the framework.
std::vector<std::string> MenuOf(TDemoRepos& t, CStreamNode& node)
{
  CCommonMenu tMenu(&TEST::MainFrame(), false, false, false);
  node.PopulateTreeMenu(tMenu);
  // Has to follow PopulateTreeMenu and come before Collect: the menu is complete only once it is
  // finalised, and the labels are compared with what the user would see.
  tMenu.Finalise(CNodePtr(&node), ParentOf(t, node.GetStreamFactory()->GetStream()), nullptr);
  std::vector<std::string> aLabels;
  Collect(&tMenu, "", aLabels);
  return aLabels;
}

// Compares whole labels, mnemonic included, so a search for "&Lock" is not satisfied by "&Unlock".
// The lock tests rely on this when they expect one and rule out the other.
bool Has(const std::vector<std::string>& aLabels, const char* pszLabel)
{
  return std::find(aLabels.begin(), aLabels.end(), pszLabel) != aLabels.end();
}

// The search goes on one character after the last hit, not after its end, so overlapping hits
// count too: "aa" is found twice in "aaa".
size_t Count(const std::string& strText, const std::string& strPart)
{
  size_t nCount = 0;
  for (size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
    ++nCount;
  return nCount;
}

// Reads the log pane at the time of the call and keeps the order of its rows, so a test can
// compare several messages in the order in which they were logged.
std::vector<std::string> RowsWith(const char* pszText)
{
  std::vector<std::string> aRows;
  for (const std::string& strRow : TEST::LogPaneRows())
    if (strRow.find(pszText) != std::string::npos)
      aRows.push_back(strRow);
  return aRows;
}

// The stream's own stream list: the user may read it and nothing more.
void ReadOnlyFor(TDemoRepos& t, unsigned int nStreamID)
{
  // The two arrays run in parallel: the right at an index belongs to the ID at the same index. A
  // failed ASSERT leaves this helper alone, not the calling test, which goes on but is already
  // marked as failed.
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VCM::CArray<unsigned int> aIDs, aRights;
  aIDs.Add(0);
  aRights.Add(0x2);
  ASSERT_EQ(view->SetStreamPermissions(nStreamID, aIDs, aRights), 0);
}

// A message box's caption and text on one line.
std::string TitleAndText(wxDialog& tDialog)
{
  wxWindow* pText = wxWindow::FindWindowByName("stcMessage", &tDialog);
  const wxString strText = pText != nullptr ? pText->GetLabel() : wxString("<none>");
  return tDialog.GetTitle().utf8_string() + ": " + strText.utf8_string();
}

// The labels of every window shown on the screen.
void ShownLabels(wxWindow* pWindow, std::vector<std::string>& aLabels)
{
  // A hidden window ends the walk for everything below it. Its children must not be asked, because
  // IsShown reports a window's own state and stays true for a child whose parent is hidden.
  if (!pWindow->IsShown())
    return;
  aLabels.push_back(pWindow->GetLabel().utf8_string());
  for (wxWindow* pChild : pWindow->GetChildren())
    ShownLabels(pChild, aLabels);
}

// Starts from the application's top-level windows, so a notice is found whether it is a window of
// its own or a child of another one.
std::vector<std::string> ShownLabels()
{
  std::vector<std::string> aLabels;
  for (wxWindow* pWindow : wxTopLevelWindows)
    ShownLabels(pWindow, aLabels);
  return aLabels;
}

// The streams hold one shared-folder link each while it lives.
class CForcedLinks
{
public:
  // The link's ID is derived from the stream's, so links of different streams differ: stream 5
  // gets link 105. The two paths are the same for every stream.
  explicit CForcedLinks(const std::vector<unsigned int>& aStreamIDs)
  {
    for (unsigned int nID : aStreamIDs)
    {
      VRO::TComponent link;
      link.nID = 100 + nID;
      link.tPath = VCM::CFilePath(L"shared");
      link.tSourcePath = VCM::CFilePath(L"lib");
      VRO::CComponentEnum::ForceComponents(nID, {link});
    }
  }
  // The links are forced through static calls rather than on an object of the test. Taking them
  // back in the destructor also covers a test that an ASSERT ends early.
  ~CForcedLinks() { VRO::CComponentEnum::ClearForcedComponents(); }
  CForcedLinks(const CForcedLinks&) = delete;
  CForcedLinks& operator=(const CForcedLinks&) = delete;
};

// The application's message boxes answer this while it lives (-1: they
// are shown, for the test's modal driver), recorded from a fresh record.
class CLinksAnswer
{
public:
  // Emptying both records first is what lets a test compare them as a whole: they then hold just
  // the boxes raised since this object was made.
  explicit CLinksAnswer(int nAnswer)
  {
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    CProbe::Record().nMessageBoxAnswer = nAnswer;
  }
  // Puts back the fixed answer wxID_OK, not the one found at construction, so two of these objects
  // should not be nested.
  ~CLinksAnswer() { CProbe::Record().nMessageBoxAnswer = wxID_OK; }
  CLinksAnswer(const CLinksAnswer&) = delete;
  CLinksAnswer& operator=(const CLinksAnswer&) = delete;
};

// The text both forms of the question share. For one stream it is the whole message; for a
// selection the box adds a blank line, a heading and the names of the streams that hold links.
const char LINKS_TEXT[] = "This stream contains shared folder links.\nThey will be removed if the stream is deleted.";
const long LINKS_STYLE = wxOK | wxCANCEL | wxICON_EXCLAMATION;

// ---- The menu of each kind ------------------------------------------------------------------

TEST(StreamCommandsGuiTest, EachKindOfNodeShowsItsCommandsInTheirOrder)
{
  struct TCase
  {
    const char* pszWhat;
    const wchar_t* pszName;
    std::vector<std::string> aLabels;
  };
  // The server's start, then the nodes asked under it.
  struct TServer
  {
    std::vector<std::string> aArgs;
    std::vector<TCase> aCases;
  };
  // The server cases differ from the first in one respect each. Flags "demo:2" drop Lock and
  // Custom Actions, profile 2008/1 drops Synchronise and Lock, and profile 2008/2 drops
  // Synchronise but keeps Lock. A folder has just four items of its own, with nothing to merge,
  // compare or lock.
  const std::vector<TServer> aServers = {
    {{"--repository", DEMO_FLAGS},
     {{"a folder", L"releases", {"&Move/Rename", "Custom &Actions", "&Properties", "&Delete"}},
      {"a stream",
       L"demo_rel",
       {"Create &Workspace", "&Merge Changes Into", "S&ynchonise With Stream", "Merge All Changes Into &Parent",
        "Compare With", "&Lock", "&Move/Rename", "Custom &Actions", "&Properties", "&Delete"}}}},
    {{"--repository", "demo:2"},
     {{"the seed's flags",
       L"demo_rel",
       {"Create &Workspace", "&Merge Changes Into", "S&ynchonise With Stream", "Merge All Changes Into &Parent",
        "Compare With", "&Move/Rename", "&Properties", "&Delete"}}}},
    {{"--profile", "2008/1", "--repository", DEMO_FLAGS},
     {{"a server before 2008/2",
       L"demo_rel",
       {"Create &Workspace", "&Merge Changes Into", "Merge All Changes Into &Parent", "Compare With", "&Move/Rename",
        "Custom &Actions", "&Properties", "&Delete"}}}},
    {{"--profile", "2008/2", "--repository", DEMO_FLAGS},
     {{"a server of 2008/2",
       L"demo_rel",
       {"Create &Workspace", "&Merge Changes Into", "Merge All Changes Into &Parent", "Compare With", "&Lock",
        "&Move/Rename", "Custom &Actions", "&Properties", "&Delete"}}}},
  };
  // Profile and flags are arguments of the server's start, so each entry needs a run of its own.
  // An ASSERT inside the lambda ends that run and the loop goes on with the next server.
  for (const TServer& tServer : aServers)
    TEST::RunOnDemoRepos(tServer.aArgs, [&](TDemoRepos& t) {
      for (const TCase& tCase : tServer.aCases)
      {
        CStreamNode* pNode = Node(t, tCase.pszName);
        ASSERT_NE(pNode, nullptr) << tCase.pszWhat;
        // The common menu's head, then the node's items.
        std::vector<std::string> aExpected = {"&New", "&Open", "Open in New &Tab", "Open in New &Window"};
        aExpected.insert(aExpected.end(), tCase.aLabels.begin(), tCase.aLabels.end());
        // Comparing whole vectors checks the order and also catches an item too many, which a
        // search for single labels would miss.
        EXPECT_EQ(MenuOf(t, *pNode), aExpected) << tCase.pszWhat;
      }
    });
}

// The README's road: the repository flags tools/run.sh gives the demo
// offer a new user the stream lock and the custom actions.
TEST(StreamCommandsGuiTest, TheRunScriptsDemoOffersLockAndCustomActions)
{
  std::ifstream tScript(KOLVEX_TEST_RUN_SCRIPT);
  // The text needs a named variable that outlives tFlags, since a match holds iterators into the
  // string it was found in. If the script cannot be opened the text stays empty and the regex
  // assertion below fails.
  const std::string strScript((std::istreambuf_iterator<char>(tScript)), std::istreambuf_iterator<char>());
  std::smatch tFlags;
  ASSERT_TRUE(std::regex_search(strScript, tFlags, std::regex("--repository (demo:0x[0-9A-Fa-f]+)")));
  TEST::RunOnDemoRepos({"--repository", tFlags[1].str()}, [](TDemoRepos& t) {
    CStreamNode* pRel = Node(t, L"demo_rel");
    ASSERT_NE(pRel, nullptr);
    const std::vector<std::string> aMenu = MenuOf(t, *pRel);
    EXPECT_TRUE(Has(aMenu, "&Lock"));
    EXPECT_TRUE(Has(aMenu, "Custom &Actions"));
  });
}

// Create Workspace opens the new-workspace sheet with the stream chosen.
TEST(StreamCommandsGuiTest, CreateWorkspaceOpensTheWorkspaceSheet)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    CStreamNode* pRel = Node(t, L"demo_rel");
    ASSERT_NE(pRel, nullptr);
    CModalDriver tDriver;
    std::string strTitle;
    // The answer has to be queued before the command is sent: the sheet is modal, so OnTreeCmd
    // does not return until something has closed it.
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); });
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_CREATE_WORKSPACE, CPerspectivePtr()));
    EXPECT_NE(strTitle.find("Workspace"), std::string::npos) << strTitle;
    EXPECT_TRUE(tDriver.AllUsed());
    // The return value tells whether the node takes the command, not whether it succeeds: the
    // refused lock and the refused delete further down return true as well.
    EXPECT_FALSE(pRel->OnTreeCmd(20120, CPerspectivePtr())) << "a stream makes no new stream";
    EXPECT_TRUE(pRel->OnTreeCmd(20121, CPerspectivePtr()));
    EXPECT_FALSE(pRel->OnTreeCmd(20999, CPerspectivePtr())) << "an unknown command";
  });
}

// ---- Locking --------------------------------------------------------------------------------

TEST(StreamCommandsGuiTest, LockLeavesTheLockWithTheUserAndUnlockGivesItBack)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    CStreamNode* pRel = Node(t, L"demo_rel");
    ASSERT_NE(pRel, nullptr);
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_LOCK, CPerspectivePtr()));
    // Asks the server's own table, so the test does not rest on what the client believes about the
    // lock.
    EXPECT_EQ(t.tServer.Rows("SELECT user_id FROM stream_lock WHERE stream_id = 5"), "1");
    // 84 is the tree image with the padlock; 31, expected after unlocking, is the one without it.
    EXPECT_EQ(static_cast<int>(pRel->GetTreeImage(false)), 84);
    std::vector<std::string> aMenu = MenuOf(t, *pRel);
    EXPECT_TRUE(Has(aMenu, "&Unlock"));
    EXPECT_FALSE(Has(aMenu, "&Lock"));

    EXPECT_TRUE(pRel->OnTreeCmd(CMD_UNLOCK, CPerspectivePtr()));
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM stream_lock"), "0");
    EXPECT_EQ(static_cast<int>(pRel->GetTreeImage(false)), 31);
    // The labels are a copy taken when the menu was built, so the menu must be built again to show
    // the state after unlocking.
    aMenu = MenuOf(t, *pRel);
    EXPECT_TRUE(Has(aMenu, "&Lock"));
    EXPECT_FALSE(Has(aMenu, "&Unlock"));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

// In the Streams perspective: demo_rel clicked in the tree, its context
// menu built as the tree builds it, and the menu's item sent to the tree,
// which routes it to the node; the tree item shows the padlock after.
TEST(StreamCommandsGuiTest, TheTreesContextMenuLocksTheSelectedStream)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("releases/demo_rel"));
    CTreeView* pTree = tPsp.GetPerspective()->GetCtrler()->GetTreeView();
    CNodePtr node = pTree->GetSelectedNode();
    ASSERT_TRUE(node);
    CCommonMenu tMenu(pTree, false, false, false);
    node->PopulateTreeMenu(tMenu);
    tMenu.Finalise(node, pTree->GetNode(), pTree);
    // Finds the ID by the label in the finished menu instead of using CMD_LOCK, so the event below
    // carries what a click on that item would send.
    const int nLock = tMenu.FindItem("&Lock");
    ASSERT_NE(nLock, wxNOT_FOUND);
    wxCommandEvent tEvent(wxEVT_MENU, nLock);
    tEvent.SetEventObject(pTree);
    // ProcessEvent runs the handlers before it returns, so the lock can be read from the server on
    // the next line. The tree's image may follow later and is waited for with idle passes.
    pTree->ProcessEvent(tEvent);
    EXPECT_EQ(t.tServer.Rows("SELECT user_id FROM stream_lock WHERE stream_id = 5"), "1");
    EXPECT_TRUE(TEST::IdleUntil([&] {
      // The item is looked up anew at every check instead of being kept, and IsOk covers a moment
      // in which the tree has no item for the node.
      const wxTreeItemId item = pTree->FindItem(node);
      return item.IsOk() && pTree->GetItemImage(item) == 84;
    })) << "the padlock in the tree";
  });
}

TEST(StreamCommandsGuiTest, ALockAnotherUserHoldsAndARefusedUnlockShowTheirWarnings)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS, "--add-user", "bob"}, [](TDemoRepos& t) {
    CStreamNode* pRel = Node(t, L"demo_rel");
    ASSERT_NE(pRel, nullptr);
    TEST::COtherUserView bob(t.tServer.Port(), L"bob", L"pw");
    ASSERT_TRUE(bob.View().IsOk());
    // The other user's lock is taken through that user's own view, past the tree nodes, so the two
    // recorded boxes come from the commands below: the first from the refused lock, the second
    // from the refused unlock.
    ASSERT_EQ(bob.View()->GetStreamEnum()->LockStream(DEMO_REL, true), 0);

    EXPECT_TRUE(pRel->OnTreeCmd(CMD_LOCK, CPerspectivePtr()));
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_UNLOCK, CPerspectivePtr()));
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              (std::vector<std::string>{"Failed to lock the stream. Please see the event lock for more details.",
                                        "Failed to unlock the stream. Please see the event lock for more details."}));
    EXPECT_EQ(CProbe::Record().aMessageStyles, (std::vector<long>{WARNING_STYLE, WARNING_STYLE}));
    EXPECT_EQ(t.tServer.Rows("SELECT user_id FROM stream_lock WHERE stream_id = 5"), "2") << "still bob's";
  }, "ann", "pw\n");
}

// ---- Deleting -------------------------------------------------------------------------------

TEST(StreamCommandsGuiTest, DeleteAsksWithItsBoxThenTheServerAndTheFolderLoseTheStream)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    CStreamNode* pOld = Node(t, L"demo_old");
    CStreamNode* pArchive = Node(t, L"archive");
    ASSERT_TRUE(pOld != nullptr && pArchive != nullptr);
    // Loads the folder's children before the delete. The count of 1 is the baseline without which
    // the later wait for 0 would prove nothing.
    pArchive->Refresh(0, true, false);
    ASSERT_EQ(pArchive->GetChildren().GetCount(), 1);

    CModalDriver tDriver;
    tDriver.Answer(wxID_CANCEL);
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    // The server's log is searched for the trace of a delete request; finding none shows that the
    // cancelled box stopped the command before anything was sent.
    EXPECT_FALSE(t.tServer.LogHas(" delete: status")) << "Cancel sends nothing";

    std::string strCaption, strConfirm;
    // Starts as true, the value the test rejects, so the check below also fails if the step that
    // reads the button did not run.
    bool bOKBefore = true;
    // The order of the steps matters. The update-UI pass comes first so that the OK button has its
    // state for the unticked box, then that state is read, and only after the tick can OK be
    // pressed.
    tDriver.Script({CModalDriver::UpdateUI(),
                    [&](wxDialog& tDialog) {
                      strCaption = tDialog.GetTitle().utf8_string();
                      wxCheckBox* pBox = wxDynamicCast(tDialog.FindWindow(CMessageBoxBase::ID_CONFIRM), wxCheckBox);
                      strConfirm = pBox != nullptr ? pBox->GetLabel().utf8_string() : "<none>";
                      bOKBefore = wxWindow::FindWindowByName("btnOK", &tDialog)->IsEnabled();
                    },
                    CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strCaption, "Delete Stream 'demo_old'");
    EXPECT_EQ(strConfirm, "&Permanently delete stream 'demo_old'.");
    EXPECT_FALSE(bOKBefore);
    // The folder's list may catch up after the command has returned, so it is given idle passes;
    // the stream itself is looked up right after.
    EXPECT_TRUE(TEST::IdleUntil([&] { return pArchive->GetChildren().GetCount() == 0; }));
    EXPECT_EQ(TEST::StreamNamed(t, L"demo_old").nID, 0u);
    EXPECT_EQ(t.tServer.Rows("SELECT name FROM event WHERE name LIKE 'Stream %'"), "Stream 'demo_old' deleted");
    EXPECT_TRUE(RowsWith("Failed to delete").empty());
  });
}

TEST(StreamCommandsGuiTest, ARefusedDeleteSaysWhyAndKeepsTheStream)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    // Makes the two refusals differ: demo_old fails for want of permission, while demo_dev keeps
    // its rights and fails because other streams were made from it.
    ReadOnlyFor(t, TEST::StreamNamed(t, L"demo_old").nID);
    for (const wchar_t* pszName : {L"demo_old", L"demo_dev"})
    {
      CStreamNode* pNode = Node(t, pszName);
      ASSERT_NE(pNode, nullptr);
      CModalDriver tDriver;
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
      EXPECT_TRUE(pNode->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
      EXPECT_NE(TEST::StreamNamed(t, pszName).nID, 0u) << wxString(pszName);
    }
    // Both messages are compared in the order of the loop. The missing permission is named in the
    // row itself; for the other reason the row sends the user to the event log.
    EXPECT_EQ(RowsWith("Failed to delete"),
              (std::vector<std::string>{
                "Failed to delete stream 'demo_old'. You do not have the necessary permissions.",
                "Failed to delete stream 'demo_dev'. Check the event log for further details."}));
    // The pattern matches deleted and not deleted streams alike, so this single row also shows
    // that demo_old's refusal left no such event.
    EXPECT_EQ(t.tServer.Rows("SELECT name FROM event WHERE name LIKE 'Stream %deleted%'"),
              "Stream 'demo_dev' not deleted: streams were made from it");
  });
}

// The notice is looked for from inside the delete call, before its request
// goes out, so what the test sees is what the user sees while it runs.
TEST(StreamCommandsGuiTest, DeletingStreamShowsWhileTheRequestRunsAndGoesAfter)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    CStreamNode* pOld = Node(t, L"demo_old");
    ASSERT_NE(pOld, nullptr);
    bool bRan = false;
    std::vector<std::string> aDuring;
    // The callback runs inside the delete, while OnTreeCmd has not yet returned; that is the one
    // point at which the test can see the notice. bRan tells a callback that did not run from a
    // notice that was not shown.
    VRO::CStreamEnum::RunInNextDelete([&] {
      bRan = true;
      aDuring = ShownLabels();
    });
    // Baseline: the label must be absent beforehand, or finding it during the delete would say
    // nothing.
    EXPECT_FALSE(Has(ShownLabels(), "Deleting Stream..."));
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    // Removes the callback in case the delete did not reach it. It refers to local variables of
    // this test and must not be called once they are gone.
    VRO::CStreamEnum::RunInNextDelete(nullptr);
    EXPECT_TRUE(bRan);
    EXPECT_TRUE(Has(aDuring, "Deleting Stream..."));
    EXPECT_FALSE(Has(ShownLabels(), "Deleting Stream...")) << "the notice goes with the answer";
    EXPECT_EQ(TEST::StreamNamed(t, L"demo_old").nID, 0u);
  });
}

// Links the stream holds go only after their own question, after the
// delete box: Cancel keeps the stream and asks the server nothing. An OK
// remembered silences the question for later deletes.
TEST(StreamCommandsGuiTest, AStreamHoldingLinksIsDeletedOnlyAfterTheLinksQuestion)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS, "--stream", "demo:stream:s2:releases:demo"}, [](TDemoRepos& t) {
    CStreamNode* pOld = Node(t, L"demo_old");
    CStreamNode* pS2 = Node(t, L"s2");
    ASSERT_TRUE(pOld != nullptr && pS2 != nullptr);
    // Forces one link on each of the two streams, so s2 would raise the links question as well if
    // the remembered OK did not silence it.
    CForcedLinks tLinks({TEST::StreamNamed(t, L"demo_old").nID, TEST::StreamNamed(t, L"s2").nID});
    // With -1 the links question is a real dialog, which the driver has to answer; its "don't show
    // again" box can be ticked only that way.
    CLinksAnswer tShown(-1);
    const CModalDriver::TStep fnConfirm = CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true);

    CModalDriver tDriver;
    std::string strBox;
    // Answers are used in the order they are queued: this one serves the delete box, the next one
    // the links question that follows it.
    tDriver.Script({fnConfirm, CModalDriver::Press("btnOK")});
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { strBox = TitleAndText(tDialog); });
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strBox, "Delete Stream with Shared Folder Links: " + std::string(LINKS_TEXT));
    EXPECT_NE(TEST::StreamNamed(t, L"demo_old").nID, 0u);
    EXPECT_FALSE(t.tServer.LogHas(" delete: status")) << "Cancel sends nothing";

    tDriver.Script({fnConfirm, CModalDriver::Press("btnOK")});
    tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN, true), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    // One script for s2, since just its delete box is expected. A links question here would be a
    // further dialog and would raise the count checked below.
    tDriver.Script({fnConfirm, CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pS2->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    // Two dialogs for the cancelled try, two for the confirmed one and one for s2 make 5: three
    // delete boxes and two links questions.
    EXPECT_EQ(tDriver.GetEntered().size(), 5u) << "three delete boxes, the links question for demo_old only";
    EXPECT_EQ(TEST::StreamNamed(t, L"demo_old").nID, 0u);
    EXPECT_EQ(TEST::StreamNamed(t, L"s2").nID, 0u);
  });
}

// One box for the whole selection, naming only the streams holding links;
// Cancel deletes none of them, the ones without links either.
TEST(StreamCommandsGuiTest, SeveralStreamsAreAskedAboutTheirLinksInOneBox)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS, "--stream", "demo:stream:s2:releases:demo"}, [](TDemoRepos& t) {
    CStreamNode* pReleases = Node(t, L"releases");
    CStreamNode* pRel = Node(t, L"demo_rel");
    CStreamNode* pS2 = Node(t, L"s2");
    ASSERT_TRUE(pReleases != nullptr && pRel != nullptr && pS2 != nullptr);
    CForcedLinks tLinks({TEST::StreamNamed(t, L"s2").nID});
    VCM::CArray<CNodePtr> aStreams;
    aStreams.Add(CNodePtr(pRel));
    aStreams.Add(CNodePtr(pS2));
    // Cancel has to come first. An OK would delete the streams the second round needs, and its
    // trace would stay in the server's log, where the first round expects none.
    for (const int nAnswer : {wxID_CANCEL, wxID_OK})
    {
      CLinksAnswer tAnswer(nAnswer);
      CModalDriver tDriver;
      // The driver answers the delete box alone; the links question gets its answer from the probe
      // and opens no dialog, so one script per round is enough.
      tDriver.Script({CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
      EXPECT_TRUE(pReleases->OnListMultiCmd(CMD_DELETE, aStreams, CPerspectivePtr()));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                std::vector<std::string>{std::string(LINKS_TEXT) + "\n\nStreams with shared folder links:\ns2"});
      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{LINKS_STYLE});
      const bool bGone = nAnswer == wxID_OK;
      for (const wchar_t* pszName : {L"demo_rel", L"s2"})
        EXPECT_EQ(TEST::StreamNamed(t, pszName).nID == 0, bGone) << wxString(pszName) << " " << nAnswer;
      // The log keeps earlier entries, so this holds for the Cancel round only while no delete has
      // been sent since the server started.
      EXPECT_EQ(t.tServer.LogHas(" delete: status"), bGone) << nAnswer;
    }
  });
}

// The count comes from the server as it is at the question, not from
// what the folder listed before: a stream another client moved in since
// is counted, and an empty folder is asked about too.
TEST(StreamCommandsGuiTest, AFolderIsDeletedOnlyAfterAQuestionWithTheCountReadFresh)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS, "--add-user", "bob"}, [](TDemoRepos& t) {
    const unsigned int nOld = TEST::StreamNamed(t, L"demo_old").nID;
    const unsigned int nArchive = TEST::StreamNamed(t, L"archive").nID;
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    // Parent 0 moves demo_old to the top level, which empties the archive folder. The refresh
    // below then makes the client list it as empty.
    ASSERT_EQ(view->GetStreamEnum()->MoveStream(nOld, 0, L"demo_old"), 0);
    CStreamNode* pArchive = Node(t, L"archive");
    ASSERT_NE(pArchive, nullptr);
    pArchive->Refresh(0, true, false);
    ASSERT_EQ(pArchive->GetChildren().GetCount(), 0) << "shown empty";
    TEST::COtherUserView bob(t.tServer.Port(), L"bob", L"pw");
    ASSERT_TRUE(bob.View().IsOk());
    // Moves the stream back through the other user's view, after the client's refresh. The client
    // still lists 0 children while the server has 1, so the number in the question shows which of
    // the two was used.
    ASSERT_EQ(bob.View()->GetStreamEnum()->MoveStream(nOld, nArchive, L"demo_old"), 0);

    CModalDriver tDriver;
    std::vector<std::string> aMessages;
    // Serves both as the look at the cancelled box and as the first step of the confirmed one.
    // Line breaks become spaces so that the expected texts can be written on one line.
    const auto fnMessage = [&](wxDialog& tDialog) {
      wxWindow* pText = wxWindow::FindWindowByName("stcMessage", &tDialog);
      wxString strText = pText != nullptr ? pText->GetLabel() : wxString("<none>");
      strText.Replace("\n", " ");
      aMessages.push_back(tDialog.GetTitle().utf8_string() + ": " + strText.utf8_string());
    };
    tDriver.Answer(wxID_CANCEL, fnMessage);
    EXPECT_TRUE(pArchive->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    EXPECT_NE(TEST::StreamNamed(t, L"demo_old").nID, 0u) << "Cancel deletes nothing";
    EXPECT_FALSE(t.tServer.LogHas(" delete: status"));

    // Takes the stream out again before the real delete: the question must now say 0, and demo_old
    // must outlive the folder.
    ASSERT_EQ(bob.View()->GetStreamEnum()->MoveStream(nOld, 0, L"demo_old"), 0);
    tDriver.Script({fnMessage, CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pArchive->OnTreeCmd(CMD_DELETE, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    const std::string strTail =
      " child streams. Deleting a stream will permanently delete any data associated with this stream.";
    // The counts 1 and then 0 follow the other user's two moves. The listing made before them
    // would have given 0 both times.
    EXPECT_EQ(aMessages, (std::vector<std::string>{
                           "Delete Stream Folder: Deleting this stream folder will delete 1" + strTail,
                           "Delete Stream Folder: Deleting this stream folder will delete 0" + strTail}));
    EXPECT_EQ(TEST::StreamNamed(t, L"archive").nID, 0u);
    EXPECT_NE(TEST::StreamNamed(t, L"demo_old").nID, 0u);
    EXPECT_EQ(t.tServer.Rows("SELECT name FROM event WHERE name LIKE 'Stream folder %'"),
              "Stream folder 'archive' deleted");
  }, "ann", "pw\n");
}

TEST(StreamCommandsGuiTest, SeveralStreamsGoOneByOneAndAFolderInTheSelectionStopsThem)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS, "--stream", "demo:stream:s2:releases:demo"}, [](TDemoRepos& t) {
    CStreamNode* pReleases = Node(t, L"releases");
    CStreamNode* pRel = Node(t, L"demo_rel");
    CStreamNode* pS2 = Node(t, L"s2");
    CStreamNode* pArchive = Node(t, L"archive");
    ASSERT_TRUE(pReleases != nullptr && pRel != nullptr && pS2 != nullptr && pArchive != nullptr);
    VCM::CArray<CNodePtr> aWithFolder;
    aWithFolder.Add(CNodePtr(pRel));
    aWithFolder.Add(CNodePtr(pArchive));
    // Delete stays enabled although a folder is selected; the refusal comes when the command runs,
    // as a row in the log pane. Properties is disabled for this selection.
    EXPECT_TRUE(pReleases->OnListMultiUpdateUI(CMD_DELETE, aWithFolder));
    EXPECT_FALSE(pReleases->OnListMultiUpdateUI(CMD_PROPERTIES, aWithFolder));
    CModalDriver tDriver;
    // demo_rel stands before the folder in the selection and still is not deleted: the selection
    // is turned down as a whole before a box opens or a request goes out.
    EXPECT_TRUE(pReleases->OnListMultiCmd(CMD_DELETE, aWithFolder, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "nothing asked";
    EXPECT_EQ(RowsWith("Please delete"), std::vector<std::string>{"Please delete any stream folders separately."});
    EXPECT_FALSE(t.tServer.LogHas(" delete: status"));

    // Makes the second of the two streams fail, to show that the deletes are independent: demo_rel
    // goes, and s2's refusal neither brings it back nor hides its own message.
    ReadOnlyFor(t, TEST::StreamNamed(t, L"s2").nID);
    VCM::CArray<CNodePtr> aStreams;
    aStreams.Add(CNodePtr(pRel));
    aStreams.Add(CNodePtr(pS2));
    std::string strCaption;
    tDriver.Script({[&](wxDialog& tDialog) { strCaption = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(CMessageBoxBase::ID_CONFIRM, true), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pReleases->OnListMultiCmd(CMD_DELETE, aStreams, CPerspectivePtr()));
    EXPECT_EQ(strCaption, "Delete Multiple Streams");
    EXPECT_EQ(TEST::StreamNamed(t, L"demo_rel").nID, 0u);
    EXPECT_NE(TEST::StreamNamed(t, L"s2").nID, 0u);
    EXPECT_EQ(RowsWith("Failed to delete"),
              std::vector<std::string>{"Failed to delete stream 's2'. You do not have the necessary permissions."});
    // releases held demo_rel, archive and s2; with demo_rel gone, 2 children are left.
    EXPECT_TRUE(TEST::IdleUntil([&] { return pReleases->GetChildren().GetCount() == 2; }))
      << "releases lists s2 and archive";
  });
}

// ---- Custom actions, synchronise, idle --------------------------------------------------------

TEST(StreamCommandsGuiTest, CustomActionsListThoseOfStreamsAndAreFetchedAgainAfterProperties)
{
  TEST::RunOnDemoRepos({"--repository", "demo:0x20002"}, [](TDemoRepos& t) {
    CStreamNode* pRel = Node(t, L"demo_rel");
    ASSERT_NE(pRel, nullptr);
    CModalDriver tDriver;
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no action of streams: nothing opens";

    VRW::TObjectInvokeRef<VRM::CConnection> connection = t.pServer->GetConnection()->GetConnectionOnline();
    ASSERT_TRUE(connection.IsOk());
    VRO::CCustomActionEnum* pActions = connection->GetCustomActionEnum(t.pView->GetReposID(), DEMO_REL, true);
    ASSERT_NE(pActions, nullptr);
    // Two actions with different flags: the list further down must show the one with 0x4 and leave
    // out the one with 0x1.
    TEST::AddCustomActions(*pActions, {{L"on streams", 0x4}, {L"on servers", 0x1}});
    // The first command already fetched an empty list, and that list is still in use, so the new
    // actions go unseen until ResetCustomActions drops it.
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "the empty list is kept until a reset";
    pRel->GetStreamFactory()->ResetCustomActions();

    std::vector<std::string> aListed;
    std::string strTitle;
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) {
      strTitle = tDialog.GetTitle().utf8_string();
      // The cast to a reference throws if another kind of dialog has opened, so the list of a
      // wrong dialog cannot be read by mistake.
      wxListBox* pList = dynamic_cast<CSelectCustomActionDlg&>(tDialog).GetList();
      for (unsigned int i = 0; i < pList->GetCount(); ++i)
        aListed.push_back(pList->GetString(i).utf8_string());
    });
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_EQ(strTitle, "Select Action");
    EXPECT_EQ(aListed, std::vector<std::string>{"on streams"});

    // Properties OK resets them: the next command fetches them once more.
    tDriver.Answer(wxID_OK);
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_PROPERTIES, CPerspectivePtr()));
    // Taken after Properties and before the command, so that a fetch made by the sheet itself is
    // not counted; the difference of 1 belongs to the command alone.
    const size_t nBefore = TEST::FetchesOf(t.tServer.Log(), pActions->GetHandle());
    tDriver.Answer(wxID_CANCEL);
    EXPECT_TRUE(pRel->OnTreeCmd(CMD_CUSTOM_ACTIONS, CPerspectivePtr()));
    EXPECT_EQ(TEST::FetchesOf(t.tServer.Log(), pActions->GetHandle()), nBefore + 1);
  });
}

TEST(StreamCommandsGuiTest, SynchroniseAsksTheLandedConfirmationAndYesWritesOneChangeset)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    CStreamNode* pTest = Node(t, L"demo_test");
    ASSERT_NE(pTest, nullptr);
    const std::string strBefore = t.tServer.Rows("SELECT count(*) FROM changeset WHERE stream_id = 3");
    CModalDriver tDriver;
    tDriver.Script({TEST::PickStream(L"/demo/demo_dev"), CModalDriver::PressId(wxID_OK)});
    // Must be set before the command, because the confirmation is answered by the probe at once.
    // The driver's script handles just the stream selector that comes before it.
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    EXPECT_TRUE(pTest->OnTreeCmd(CMD_SYNCHRONISE, CPerspectivePtr()));
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks how the message begins and
    // leaves the rest of its text open.
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0].rfind("Are you sure you want to synchronise this stream with "
                                                      "'/demo/demo_dev'?",
                                                      0),
              0u);
    // The changesets are compared as a difference, so the test does not depend on how many the
    // demo starts with: 4 before would require 5 after.
    EXPECT_EQ(t.tServer.Rows("SELECT count(*) FROM changeset WHERE stream_id = 3"),
              std::to_string(std::stoi(strBefore) + 1));
  });
}

// The update-UI rows of a selected stream run at every idle pass: with
// demo_rel selected in the Streams perspective, idle passes (the frame's
// update-UI of its menus and tools, and every row of the node asked
// besides) send the server nothing once the first pass is over.
TEST(StreamCommandsGuiTest, IdlePassesWithAStreamSelectedSendNoRequest)
{
  TEST::RunOnDemoRepos({"--repository", DEMO_FLAGS}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    ASSERT_TRUE(tPsp.ClickItem("releases/demo_rel"));
    CNodePtr node = tPsp.GetPerspective()->GetCtrler()->GetTreeView()->GetSelectedNode();
    ASSERT_TRUE(node);
    // One round of pending events and idle work before the count is taken, so that requests caused
    // by the click itself are not held against the passes below.
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    const size_t nSent = Count(t.tServer.Log(), "recv ");
    for (int nPass = 0; nPass < 200; ++nPass)
    {
      // Asks 211 IDs in each of the 200 passes, 42,200 calls in all, whether or not the node knows
      // the command. If one of them asked the server, the count below would differ.
      for (unsigned int nID = 20100; nID <= 20310; ++nID)
        node->OnTreeUpdateUI(nID);
      // With the recurse flag the update also reaches the frame's child windows, not just the
      // frame itself.
      TEST::MainFrame().UpdateWindowUI(wxUPDATE_UI_RECURSE);
      wxTheApp->ProcessPendingEvents();
      wxTheApp->ProcessIdle();
    }
    EXPECT_EQ(Count(t.tServer.Log(), "recv "), nSent);
  });
}

} // namespace
} // namespace KOLVEX
