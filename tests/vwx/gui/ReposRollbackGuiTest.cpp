// Rolling back a changeset in the full client against the local server on
// 127.0.0.1: the interactive merge of the changeset back into its own
// stream, shown in one modal floating frame, and each way it fails.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ReposChain.h"
#include "VCMArray.h"
#include "VROChange.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXFloatingFrame.h"
#include "VWXMainFrame.h"
#include "VWXReposNodeFactory.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <wx/msgdlg.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CProbe;
using TEST::MainFrameBase;
using TEST::TDemoRepos;

// Both the source and the target of a rollback, which is why the server's log is expected to say
// "from stream 2" and "into stream 2".
const unsigned int DEMO_DEV = 2;
// The style expected of the failure boxes, except for the one about the server's version, which
// uses an exclamation mark.
const long ERROR_STYLE = wxOK | wxICON_ERROR;

// A changeset of "demo_dev" by its number, which is its ID text too.
VRO::TChange Change(unsigned int nID)
{
  // Only these three fields are set, and the text is made from the number, so Change(3) has nID 3
  // and pszID "3".
  VRO::TChange change;
  change.nID = nID;
  change.pszID = VCM::CString(std::to_wstring(nID).c_str());
  change.nStreamID = DEMO_DEV;
  return change;
}

// The floating frames the main frame knows of.
std::vector<CFloatingFrame*> FloatingFrames()
{
  // The main frame gives window IDs, not pointers. An ID whose window is gone or is no floating
  // frame yields null from the cast and is left out, so the result holds live frames only.
  std::vector<CFloatingFrame*> aFrames;
  const VCM::CArray<long>& aIDs = MainFrameBase().GetFloatingFrames();
  for (int i = 0; i < aIDs.GetCount(); ++i)
    if (CFloatingFrame* pFrame = dynamic_cast<CFloatingFrame*>(wxWindow::FindWindowById(aIDs[i])))
      aFrames.push_back(pFrame);
  return aFrames;
}


// Follows a rollback from the request through the server's log to the frame and the merge node it
// shows, and then closes the frame without a connection.
TEST(ReposRollbackGuiTest, TheRollbackIsAMergeIntoItsOwnStreamShownInOneModalFrame)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    ASSERT_TRUE(FloatingFrames().empty());
    // Returns true while the modal frame is still open, so the checks below can look at the frame
    // without a script that closes it.
    EXPECT_TRUE(t.pFactory->RollbackChangeset(DEMO_DEV, Change(3)));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    // The server notes the start in its own time, so the log is polled; if the wait fails, the
    // whole log is printed.
    EXPECT_TRUE(TEST::WaitFor([&] {
      return t.tServer.LogHas("slow merge start from stream 2 references '3' into stream 2, rollback 1");
    })) << t.tServer.Log();

    const std::vector<CFloatingFrame*> aFrames = FloatingFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    EXPECT_TRUE(aFrames[0]->IsModal());
    EXPECT_TRUE(aFrames[0]->IsShown());
    CNodePtr shown = aFrames[0]->GetNode();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.GetType(), NODE_TYPE_SLOW_MERGE_CHANGESET);
    // Named after its changeset window.
    EXPECT_EQ(shown->GetTreeTxt().utf8_string().rfind("Resolve changeset '", 0), 0u) << shown->GetTreeTxt();
    CStreamNode* pStream = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV));
    ASSERT_NE(pStream, nullptr);
    CSlowMergeChangesetNode* pMerge = static_cast<CSlowMergeChangesetNode*>(static_cast<CNode*>(shown));
    // Comparing the factories shows that the merge node was taken from the stream it merges into
    // and not made separately.
    EXPECT_EQ(pMerge->GetStreamFactory(), pStream->GetStreamFactory()) << "the stream's own merge node";
    EXPECT_EQ(pMerge->GetDstStreamID(), DEMO_DEV);
    ASSERT_EQ(pMerge->GetChangeIDs().GetCount(), 1);
    EXPECT_EQ(pMerge->GetChangeIDs()[0], VCM::CString(L"3"));
    EXPECT_FALSE(pMerge->InUse()) << "the window took the merge over";

    // The window outlives the connection: closed afterwards, it lets the
    // merge go without the server.
    t.pServer->GetConnection()->GoOffline();
    // The frame is forced to close, but wxWidgets destroys top-level windows later, when idle, so
    // the next line waits for it to leave the list.
    aFrames[0]->Close(true);
    EXPECT_TRUE(TEST::IdleUntil([] { return FloatingFrames().empty(); }));
  });
}

// Sets up by hand a merge that has been loaded but not yet shown. The rollback needs the same node
// of the stream, so it has to fail and leave everything about the earlier merge as it was.
TEST(ReposRollbackGuiTest, WhileTheMergeNodeIsInUseTheRollbackFailsAndLeavesIt)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // An earlier merge of changeset 2 that no window took over yet.
    CStreamNode* pStream = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(DEMO_DEV));
    ASSERT_NE(pStream, nullptr);
    VCM::CArray<VCM::CString> aEarlier;
    aEarlier.Add(VCM::CString(L"2"));
    // The earlier merge goes from "demo_dev" into stream 1, unlike the rollback, which goes into
    // stream 2. A change of target or changeset by the rollback would therefore show in the checks
    // below.
    CSlowMergeChangesetNode* pMerge =
      static_cast<CSlowMergeChangesetNode*>(pStream->GetStreamFactory()->GetSlowMergeChangesetNode(1, aEarlier));
    ASSERT_NE(pMerge, nullptr);
    auto pLoaded = std::make_unique<CSlowMergeChangesetNode::TLoadedMerge>();
    pLoaded->nDstStreamID = 1;
    pLoaded->astrChangeIDs = aEarlier;
    // Taken before the move, which hands the object to the node. It serves only for comparing
    // addresses.
    const CSlowMergeChangesetNode::TLoadedMerge* pEarlier = pLoaded.get();
    pMerge->KeepLoadedMerge(std::move(pLoaded));

    EXPECT_FALSE(t.pFactory->RollbackChangeset(DEMO_DEV, Change(3)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"Failed to rollback changeset. Failed to initialize the changeset."});
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{ERROR_STYLE});
    EXPECT_TRUE(FloatingFrames().empty());
    // The same address means that the loaded merge was not replaced, not even by an equal one.
    EXPECT_EQ(pMerge->GetLoadedMerge(), pEarlier) << "the earlier merge stays loaded";
    EXPECT_EQ(pMerge->GetDstStreamID(), 1u);
    ASSERT_EQ(pMerge->GetChangeIDs().GetCount(), 1);
    EXPECT_EQ(pMerge->GetChangeIDs()[0], VCM::CString(L"2"));
    EXPECT_FALSE(t.tServer.LogHas("slow merge start")) << "nothing asked of the server";
  });
}

// The three cases fail at different points: when the merge is initialised, when stream 99 is
// looked up, and at the check of the server's version.
TEST(ReposRollbackGuiTest, EachFailureSaysWhatFailedAndOpensNothing)
{
  const struct
  {
    std::vector<std::string> aServer;
    unsigned int nStreamID;
    std::vector<std::string> aMessages;
    std::vector<long> aStyles;
  } cases[] = {
    {{"--force-answer", "46:2:1"},
     DEMO_DEV,
     {"Failed to rollback changeset. Failed to initialize the merge."},
     {ERROR_STYLE}},
    {{}, 99, {"Failed to rollback changeset. Couldn't find the correct stream."}, {ERROR_STYLE}},
    {{"--profile", "2008/4"},
     DEMO_DEV,
     {"You can only rollback a changeset on the server with the 2009/2 Kolvex Server or later. Either upgrade the "
      "server or rollback the changeset within a workspace."},
     {wxOK | wxICON_EXCLAMATION}},
  };
  for (const auto& test : cases)
  {
    // Names the running case by its message, as the loop would otherwise not tell which one
    // failed.
    SCOPED_TRACE(test.aMessages[0]);
    // A new server is started for each case, because the options that cause the failure are given
    // to it at the start.
    TEST::RunOnDemoRepos(test.aServer, [&](TDemoRepos& t) {
      EXPECT_FALSE(t.pFactory->RollbackChangeset(test.nStreamID, Change(3)));
      // The whole list is compared, so a second box after the right one would fail the case as
      // well.
      EXPECT_EQ(CProbe::Record().aMessageBoxes, test.aMessages);
      EXPECT_EQ(CProbe::Record().aMessageStyles, test.aStyles);
      EXPECT_TRUE(FloatingFrames().empty());
    });
  }
}

// Being offline is not reported as an error: the caller gets false, and neither a box nor a
// request to the server follows.
TEST(ReposRollbackGuiTest, OfflineItIsFalseWithoutAWord)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    t.pView->GoOffline();
    EXPECT_FALSE(t.pFactory->RollbackChangeset(DEMO_DEV, Change(3)));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_TRUE(FloatingFrames().empty());
    EXPECT_FALSE(t.tServer.LogHas("slow merge start"));
  });
}

// A server too old for rollbacks says so, but one that cannot be reached
// tells no version at all: that is offline, not too old.
TEST(ReposRollbackGuiTest, AnUnreachableServerIsOfflineNotTooOld)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([] {
    // No local server runs in this test. The chain's proxy takes its version and connection state
    // from plain fields, so each can be changed on its own.
    TEST::CReposChain tChain(TEST::WHOLE, 0);
    tChain.Proxy().nYear = 2008;
    tChain.Proxy().nRevision = 4;
    tChain.Proxy().bConnected = false;
    CReposNodeFactory* pFactory = tChain.Node()->GetFactory();
    ASSERT_NE(pFactory, nullptr);
    // Emptied by hand, so that boxes recorded while the client was starting do not count.
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_FALSE(pFactory->RollbackChangeset(DEMO_DEV, Change(3)));
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());

    // Only the connection state changes between the two calls. The version was 2008/4 all along,
    // so the silent first call shows that the connection is checked before the version is judged.
    tChain.Proxy().bConnected = true;
    EXPECT_FALSE(pFactory->RollbackChangeset(DEMO_DEV, Change(3)));
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{"You can only rollback a changeset on the server with the 2009/2 Kolvex Server "
                                       "or later. Either upgrade the server or rollback the changeset within a "
                                       "workspace."});
  });
}

} // namespace
} // namespace KOLVEX
