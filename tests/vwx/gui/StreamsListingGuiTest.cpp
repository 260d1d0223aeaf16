// The Streams perspective's tree as it fills from listings that take long:
// the repository's listing fetched on a worker over a session of its own
// while the window turns, a folder of more streams than one slice made and
// put in the tree a slice at a time, and what is dropped once the tree no
// longer waits for it. The store of the local server is the oracle for
// what is listed.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "RepositoryPspDriver.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXNode.h"
#include "VWXPspCtrler.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamsNode.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace KOLVEX {
namespace {

using TEST::CRepositoryPspDriver;
using TEST::MainFrame;
using TEST::TDemoRepos;
using TEST::WaitFor;
using namespace VWX;

// The seeded folder's streams: more than two slices, and not a multiple.
const char SEEDED[] = "demo:1234:1";
const size_t SEEDED_STREAMS = 1234;

// The texts of the item's children, ";" between them, as the store's rows.
std::string ChildTexts(CTreeView& tTree, const wxTreeItemId& item)
{
  std::string strTexts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    strTexts += (strTexts.empty() ? "" : ";") + tTree.GetItemText(child).utf8_string();
  return strTexts;
}

wxTreeItemId ChildNamed(CTreeView& tTree, const wxTreeItemId& item, const std::string& strName)
{
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tTree.GetFirstChild(item, cookie); child.IsOk(); child = tTree.GetNextChild(item, cookie))
    if (tTree.GetItemText(child).utf8_string() == strName)
      return child;
  return wxTreeItemId();
}

CTreeView* TreeOf(CRepositoryPspDriver& tPsp)
{
  return tPsp.GetPerspective() != nullptr ? tPsp.GetPerspective()->GetCtrler()->GetTreeView() : nullptr;
}

// The top-level item of the folder the seed filled last, whose name goes
// to strFolder.
wxTreeItemId SeededFolder(TDemoRepos& t, CTreeView& tTree, std::string& strFolder)
{
  strFolder =
    t.tServer.Rows("SELECT name FROM stream WHERE folder_id IS NULL AND is_folder = 1 ORDER BY id DESC LIMIT 1");
  return ChildNamed(tTree, tTree.GetRootItem(), strFolder);
}

CStreamsNode* StreamsOf(TDemoRepos& t)
{
  return static_cast<CStreamsNode*>(t.pFactory->GetStreamsNode());
}

// The sessions that sent frames in the log from nFrom on.
std::set<std::string> SessionsSending(const std::string& strLog, size_t nFrom)
{
  std::set<std::string> setSessions;
  size_t nAt = strLog.find('\n', nFrom == 0 ? 0 : nFrom - 1);
  for (size_t nLine = nFrom; nLine < strLog.size(); nLine = nAt + 1)
  {
    nAt = strLog.find('\n', nLine);
    if (nAt == std::string::npos)
      nAt = strLog.size();
    const std::string strLine = strLog.substr(nLine, nAt - nLine);
    const size_t nClient = strLine.find("client=");
    if (strLine.rfind("recv ", 0) == 0 && nClient != std::string::npos)
      setSessions.insert(strLine.substr(nClient, strLine.find(' ', nClient) - nClient));
  }
  return setSessions;
}

TEST(StreamsListingGuiTest, TheRepositorysListingComesOnAWorkerAndTheTopLevelFollowsTheStore)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamsNode* pStreams = StreamsOf(t);
    ASSERT_NE(pStreams, nullptr);
    const std::set<std::string> setBefore = SessionsSending(t.tServer.Log(), 0);
    const size_t nFrom = t.tServer.Log().size();
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady()) << "the tree shown and its listing in";
    CTreeView* pTree = TreeOf(tPsp);
    EXPECT_EQ(ChildTexts(*pTree, pTree->GetRootItem()),
              t.tServer.Rows("SELECT name FROM stream WHERE folder_id IS NULL ORDER BY id"));
    EXPECT_FALSE(pStreams->IsListingPending());
    const std::set<std::string> setAfter = SessionsSending(t.tServer.Log(), nFrom);
    bool bNewSession = false;
    for (const std::string& strSession : setAfter)
      bNewSession = bNewSession || setBefore.count(strSession) == 0;
    EXPECT_TRUE(bNewSession) << "the listing was fetched over a clone of the connection";

    // The records came with the worker and stand as the main session's
    // listing: a search below the top level asks the server nothing.
    const unsigned int nRelease =
      static_cast<unsigned int>(std::stoul(t.tServer.Rows("SELECT id FROM stream WHERE name = 'demo_rel'")));
    const std::string strBefore = t.tServer.Log();
    CStreamNode* pRelease = static_cast<CStreamNode*>(pStreams->FindStreamNode(nRelease));
    ASSERT_NE(pRelease, nullptr);
    EXPECT_EQ(pRelease->GetTreeTxt(), VCM::CString(L"demo_rel"));
    EXPECT_EQ(t.tServer.Log(), strBefore) << "the search read the listing the worker fetched";
  });
}

// A folder of more streams than one slice: the expansion returns before
// they are all in, the tree grows over several turns of the loop, and it
// ends with every stream in ID order, each item on its own node.
TEST(StreamsListingGuiTest, AFolderOfManyStreamsComesIntoTheTreeASliceAtATime)
{
  TEST::RunOnDemoRepos({"--seed-streams", SEEDED}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CTreeView* pTree = TreeOf(tPsp);
    std::string strFolder;
    const wxTreeItemId folder = SeededFolder(t, *pTree, strFolder);
    ASSERT_TRUE(folder.IsOk()) << strFolder;
    CStreamNode* pFolder = static_cast<CStreamNode*>(static_cast<CNode*>(pTree->GetNodeFromItemId(folder)));
    ASSERT_FALSE(pFolder->IsInitialised());

    pTree->Expand(folder);
    EXPECT_LT(pTree->GetChildrenCount(folder, false), SEEDED_STREAMS) << "not made in one go";
    std::set<size_t> setCounts;
    ASSERT_TRUE(WaitFor([&] {
      setCounts.insert(pTree->GetChildrenCount(folder, false));
      return !pTree->HasPendingChildren();
    }));
    EXPECT_GT(setCounts.size(), 2u) << "the tree was seen part filled";
    const std::string strExpected =
      t.tServer.Rows(("SELECT s.name FROM stream s JOIN stream f ON s.folder_id = f.id WHERE f.name = '" + strFolder +
                      "' ORDER BY s.id")
                       .c_str());
    EXPECT_EQ(ChildTexts(*pTree, folder), strExpected);
    ASSERT_EQ(pTree->GetChildrenCount(folder, false), SEEDED_STREAMS);
    ASSERT_EQ(pFolder->GetChildren().GetCount(), static_cast<int>(SEEDED_STREAMS));
    wxTreeItemIdValue cookie;
    int nAt = 0;
    for (wxTreeItemId child = pTree->GetFirstChild(folder, cookie); child.IsOk();
         child = pTree->GetNextChild(folder, cookie), ++nAt)
      ASSERT_EQ(static_cast<CNode*>(pTree->GetNodeFromItemId(child)),
                static_cast<CNode*>(pFolder->GetChildren()[nAt]))
        << nAt;
    EXPECT_EQ(pFolder->GetChildStreamsCount(), static_cast<int>(SEEDED_STREAMS));
  });
}

// A tree emptied while it waits: the folder's making and the rest of its
// items are dropped, and the folder, not listed, lists whole on its next
// walk. The Streams node's listing, dropped the same way, leaves the node
// to list on its own connection.
TEST(StreamsListingGuiTest, WhatATreeNoLongerWaitsForIsDropped)
{
  TEST::RunOnDemoRepos({"--seed-streams", SEEDED}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CTreeView* pTree = TreeOf(tPsp);
    std::string strFolder;
    const wxTreeItemId folder = SeededFolder(t, *pTree, strFolder);
    ASSERT_TRUE(folder.IsOk()) << strFolder;
    const CNodePtr node = pTree->GetNodeFromItemId(folder);
    CStreamNode* pFolder = static_cast<CStreamNode*>(static_cast<CNode*>(node));
    pTree->Expand(folder);
    ASSERT_TRUE(pFolder->IsMakingInSlices());
    pTree->Empty();
    EXPECT_TRUE(WaitFor([&] { return !pFolder->IsMakingInSlices() && !pTree->HasPendingChildren(); }));
    EXPECT_FALSE(pFolder->IsInitialised()) << "the rest was dropped";
    EXPECT_EQ(pTree->GetCount(), 0u);
    EXPECT_EQ(pFolder->GetChildCount(), static_cast<int>(SEEDED_STREAMS)) << "the walk lists it whole";

    CStreamsNode* pStreams = StreamsOf(t);
    pStreams->Empty();
    ASSERT_FALSE(pStreams->IsInitialised());
    pTree->SetNode(CNodePtr(pStreams));
    pTree->Populate();
    ASSERT_TRUE(pStreams->IsListingPending());
    pTree->Empty();
    EXPECT_TRUE(WaitFor([&] { return !pStreams->IsListingPending(); }));
    EXPECT_FALSE(pStreams->IsInitialised()) << "no window waited for the listing";
  });
}

void FramePass()
{
  wxIdleEvent tIdle;
  MainFrame().GetEventHandler()->ProcessEvent(tIdle);
}

// The connection's status changes while idle work is held, as while a
// worker lists the streams for a window, so the server's refresh waits for
// a free pass. The Streams node listed before the change is listed again
// by it; one first listed after the change (the window's listing coming
// in) already holds the new state and is not fetched a second time.
TEST(StreamsListingGuiTest, AServersRefreshQueuedAtAStatusChangeListsAgainOnlyWhatWasListedBeforeIt)
{
  for (const bool bListedBefore : {true, false})
  {
    TEST::RunOnDemoRepos({}, [&](TDemoRepos& t) {
      CStreamsNode* pStreams = StreamsOf(t);
      ASSERT_NE(pStreams, nullptr);
      // Listed, as the tree shows them, so that the server's refresh reaches
      // the Streams node.
      t.pServer->Refresh(0, true, false);
      t.pRepos->Refresh(0, true, false);
      ASSERT_TRUE(t.pRepos->IsInitialised());
      pStreams->Refresh(0, true, false);
      if (!bListedBefore)
        pStreams->Empty();
      ASSERT_EQ(pStreams->IsInitialised(), bListedBefore);
      wxGetApp().IncrementWaitCount();
      MainFrame().NtfConnectionStatus();
      FramePass();
      EXPECT_GT(MainFrame().GetRecursiveRefreshNodes().GetCount(), 0) << "the server's refresh waits";
      if (!bListedBefore)
        pStreams->Refresh(0, true, false);
      ASSERT_TRUE(pStreams->IsInitialised());
      const uint16_t nHandle = t.pView->GetReposViewOnline()->GetStreamEnum()->GetHandle();
      const size_t nFrom = t.tServer.Log().size();
      wxGetApp().DecrementWaitCount();
      FramePass();
      EXPECT_EQ(MainFrame().GetRecursiveRefreshNodes().GetCount(), 0);
      EXPECT_EQ(TEST::FetchesOf(t.tServer.Log().substr(nFrom), nHandle), bListedBefore ? 1u : 0u)
        << (bListedBefore ? "listed before the change" : "first listed after it");
    });
  }
}

} // namespace
} // namespace KOLVEX
