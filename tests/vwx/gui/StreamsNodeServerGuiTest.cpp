// The Streams node, stream folders and a stream's folders against the demo
// of the local server on 127.0.0.1: what each lists in the tree and in the
// list, their status texts and headers, the search for a stream node and
// the count of a folder's streams, and a search that asks nothing again.

#include "DemoViewFactory.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "OtherUserView.h"
#include "ToolsOptions.h"
#include "VRMConnectionProxy.h"
#include "VROFile.h"
#include "VROFileEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWObjectInvokeRef.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

#include <wx/checkbox.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// The demo's streams: 4 "releases" holds 5 "demo_rel" and 6 "archive",
// which holds 7 "demo_old".
const unsigned int RELEASES = 4;
const unsigned int DEMO_REL = 5;
const unsigned int DEMO_OLD = 7;

// Runs the test body as user "ann" with the node factory alone, the two proxies being left out.
// The flags go to the view factory, and the tests that give the server a feature word pass the
// same number here.
void WithDemo(const TEST::CLocalServer& tServer, const std::function<void(CReposNodeFactory&)>& test,
              uint32_t nFlags = 0)
{
  TEST::WithDemoViewFactory(
    TEST::LocalRegistration(tServer.Port(), L"ann"),
    [&](VRM::CConnectionProxy*, VRO::CReposViewProxy*, CReposNodeFactory& tRepos) { test(tRepos); }, nFlags);
}

// Each walk's children, by their tree texts, in order.
template <class TNode>
std::vector<std::string> Walk(TNode& node, bool bTree)
{
  // The cursor carries the position from one call to the next, so First and Next must come from
  // the same pair: bTree picks the tree walk or the list walk for both. A node without children
  // gives an empty vector.
  std::vector<std::string> aNames;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = bTree ? node.GetFirstTreeChildItem(child, nCursor) : node.GetFirstListChildItem(child, nCursor);
       bMore; bMore = bTree ? node.GetNextTreeChildItem(child, nCursor) : node.GetNextListChildItem(child, nCursor))
    aNames.push_back(child->GetTreeTxt().ToStdString());
  return aNames;
}

std::vector<std::string> Headers(CNode& node)
{
  std::vector<std::string> aHeaders;
  for (int n = 0; n < node.GetListColCount(); ++n)
    aHeaders.push_back(node.GetListColHeader(n).ToStdString());
  return aHeaders;
}

// Turns the handle into a raw pointer that can be compared with nullptr, which is how a search
// that found nothing shows up. The handle is gone on return, so the result holds no reference to
// the node.
CStreamNode* StreamOf(CStreamNodePtr node)
{
  return static_cast<CStreamNode*>(node);
}

// The status text counts the folder like a stream: six streams and "releases" make "7 Items". The
// expected order is that of the IDs, which is why "releases", with ID 4, stands fourth.
TEST(StreamsNodeServerGuiTest, TheTopLevelListsStreamsAndTheFolderInIdOrder)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    CStreamsNode* pStreams = static_cast<CStreamsNode*>(tRepos.GetStreamsNode());
    ASSERT_NE(pStreams, nullptr);
    pStreams->Refresh(0, true, false);
    EXPECT_EQ(Walk(*pStreams, true), (std::vector<std::string>{"demo", "demo_dev", "demo_test", "releases",
                                                                "compare_left", "compare_right", "demo_release"}));
    EXPECT_EQ(Headers(*pStreams), (std::vector<std::string>{"Stream", "Description"}));
    EXPECT_EQ(pStreams->GetStatusText(), VCM::CString(L"7 Items"));
    // The one different image, 19 at index 3, belongs to "releases", the only folder at this
    // level.
    const std::vector<int> aImages = {31, 31, 31, 19, 31, 31, 31};
    for (int n = 0; n < pStreams->GetChildren().GetCount(); ++n)
      EXPECT_EQ(static_cast<int>(pStreams->GetChildren()[n]->GetTreeImage(false)), aImages[n]) << n;
  });
}

TEST(StreamsNodeServerGuiTest, AFolderListsWhatItHoldsAndIsSearchedOnceFromTheTop)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    CStreamsNode* pStreams = static_cast<CStreamsNode*>(tRepos.GetStreamsNode());
    // The Streams node has not been refreshed here, so the search has to list the levels it passes
    // through by itself.
    CStreamNode* pReleases = StreamOf(pStreams->FindStreamNode(RELEASES));
    ASSERT_NE(pReleases, nullptr);
    pReleases->Refresh(0, true, false);
    EXPECT_EQ(Walk(*pReleases, true), (std::vector<std::string>{"demo_rel", "archive"}));
    EXPECT_EQ(Walk(*pReleases, false), (std::vector<std::string>{"demo_rel", "archive"}));
    EXPECT_EQ(pReleases->GetStatusText(), VCM::CString(L"2 Items"));
    EXPECT_EQ(Headers(*pReleases), (std::vector<std::string>{"Stream", "Description"}));
    // Folders are walked through but not counted: "archive" adds the one stream it holds and
    // nothing for itself.
    EXPECT_EQ(pReleases->GetChildStreamsCount(), 2) << "demo_rel, and demo_old in archive";

    CStreamNode* pOld = StreamOf(pStreams->FindStreamNode(DEMO_OLD));
    ASSERT_NE(pOld, nullptr);
    EXPECT_EQ(pOld->GetTreeTxt(), VCM::CString(L"demo_old"));
    // An ID that no stream has makes the search look through all the folders before it gives up.
    EXPECT_EQ(StreamOf(pStreams->FindStreamNode(999)), nullptr);
    // The log is copied only after the searches above, so a request they made cannot be mistaken
    // for one made by the repeated search. That search must also give the very same node, not an
    // equal one.
    const std::string strBefore = tServer.Log();
    EXPECT_EQ(StreamOf(pStreams->FindStreamNode(DEMO_OLD)), pOld);
    EXPECT_EQ(tServer.Log(), strBefore) << "a second search asks the server nothing";
  });
}

// The Workspace page's "show deletes" box, set through Tools > Options
// against what was stored, is what a stream folder's next listing follows.
TEST(StreamsNodeServerGuiTest, TheWorkspacePagesShowDeletesBoxDecidesWhetherAStreamListsItsDeletedItems)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    for (bool bDeleted : {true, false})
    {
      SCOPED_TRACE(bDeleted ? "ticked" : "unticked");
      // The opposite value is stored first, so the listing below can come out right only if the
      // click and OK really wrote the option. In the first round false is stored and the box is
      // ticked.
      VRO::COptionsConfig().SetShowDeletedMappingItems(!bDeleted);
      EXPECT_TRUE(TEST::OkToolsOptions("Workspace", [&](COptionsPropSheet& tSheet) {
        auto* pBox = wxDynamicCast(tSheet.FindWindow("chkShowDeletes"), wxCheckBox);
        // These assertions leave only the lambda; the test itself goes on, and the EXPECT_TRUE
        // around the call checks the outcome of the dialog.
        ASSERT_NE(pBox, nullptr);
        ASSERT_TRUE(pBox->IsEnabled());
        TEST::CModalDriver::Click(pBox, bDeleted);
      }));
      CStreamNode* pRel = StreamOf(tRepos.GetStreamNode(DEMO_REL));
      ASSERT_NE(pRel, nullptr);
      // The option takes effect when the stream is listed, so the refresh has to follow the
      // closing of the dialog.
      pRel->Refresh(0, true, false);
      EXPECT_EQ(Walk(*pRel, false),
                bDeleted ? (std::vector<std::string>{"src", "old", "logo.png", "notes.txt", "readme", "retired.txt"})
                         : (std::vector<std::string>{"src", "logo.png", "notes.txt", "readme"}));
    }
  });
}

// One refresh feeds both walks: the tree walk gives folders only, the list walk gives folders and
// then files. The option for deleted items changes both walks but leaves the status text alone.
TEST(StreamsNodeServerGuiTest, AStreamShowsItsFoldersInTheTreeAndItsFilesInTheList)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    for (bool bDeleted : {false, true})
    {
      VRO::COptionsConfig().SetShowDeletedMappingItems(bDeleted);
      CStreamNode* pRel = StreamOf(tRepos.GetStreamNode(DEMO_REL));
      ASSERT_NE(pRel, nullptr);
      pRel->Refresh(0, true, false);
      EXPECT_EQ(Walk(*pRel, true), bDeleted ? (std::vector<std::string>{"src", "old"})
                                            : (std::vector<std::string>{"src"}))
        << "the folders, and with the option the deleted one; never a file";
      EXPECT_EQ(Headers(*pRel),
                (std::vector<std::string>{"Name", "Revision", "Size", "Modified", "Used By", "File Type"}));
      // With deleted items shown, the list has six rows, yet the text still counts four: the
      // folder "src" and the files logo.png, notes.txt and readme.
      EXPECT_EQ(pRel->GetStatusText(), VCM::CString(L"1 Folders 3 Files")) << "deleted items never count";
      std::vector<std::string> aList = Walk(*pRel, false);
      EXPECT_EQ(aList, bDeleted ? (std::vector<std::string>{"src", "old", "logo.png", "notes.txt", "readme",
                                                            "retired.txt"})
                                : (std::vector<std::string>{"src", "logo.png", "notes.txt", "readme"}))
        << "each kind in the listing's order, the deleted ones after the live ones";

      // Index 0 is "src" in both rounds, because the live folder comes before the deleted "old".
      // The inner cast takes the plain node pointer out of the handle, and the outer one goes down
      // to the folder type.
      CStreamFolderNode* pSrc = static_cast<CStreamFolderNode*>(static_cast<CNode*>(pRel->GetChildren()[0]));
      ASSERT_EQ(pSrc->GetTreeTxt(), VCM::CString(L"src"));
      pSrc->Refresh(0, true, false);
      EXPECT_EQ(pSrc->GetStatusText(), VCM::CString(L"1 Folders 1 Files"));
      // Folders come before files among the children, so the first child of "src" is its one
      // folder and not its one file.
      CStreamFolderNode* pLib = static_cast<CStreamFolderNode*>(static_cast<CNode*>(pSrc->GetChildren()[0]));
      pLib->Refresh(0, true, false);
      EXPECT_EQ(pLib->GetStatusText(), VCM::CString(L"1 Files"));
      // The folder does hold a file, as its status text has just shown, so the empty walk proves
      // that files are kept out of the tree.
      EXPECT_EQ(Walk(*pLib, true), std::vector<std::string>()) << "no file in a tree";
    }
  });
}

// The nodes of "releases" and of demo_rel, found from the top.
struct TReleaseNodes
{
  CStreamsNode* pStreams;
  CStreamNode* pReleases;
  CStreamNode* pRel;
};

TReleaseNodes ReleaseNodes(CReposNodeFactory& tRepos)
{
  CStreamsNode* pStreams = static_cast<CStreamsNode*>(tRepos.GetStreamsNode());
  // The values are given by position and must keep the order of the struct's members. Both
  // searches start at the top, so "releases" and the stream inside it are reached without a
  // refresh by the caller.
  return {pStreams, StreamOf(pStreams->FindStreamNode(RELEASES)), StreamOf(pStreams->FindStreamNode(DEMO_REL))};
}

// demo_rel locked through the enumeration, then unlocked: its node shows the
// padlock only after the next refresh of the view and of its folder.
void ExpectThePadlockFollowsTheLock(VRO::CStreamEnum& tEnum, CReposNodeFactory& tRepos, const char* pszWho)
{
  // The enumeration may belong to another user's view than the nodes do. The lock is made through
  // the first and looked for through the second, so the same steps serve one user and two.
  const TReleaseNodes t = ReleaseNodes(tRepos);
  ASSERT_NE(t.pReleases, nullptr);
  ASSERT_NE(t.pRel, nullptr);
  EXPECT_EQ(static_cast<int>(t.pRel->GetTreeImage(false)), 31);
  // Locking comes first and unlocking second, so each round starts from the state the last one
  // left, and the stream ends unlocked.
  for (const bool bLock : {true, false})
  {
    // LockStream returning false is what counts as success here.
    ASSERT_FALSE(tEnum.LockStream(DEMO_REL, bLock)) << pszWho << (bLock ? " locked" : " unlocked");
    // The image still shows the state before the call: 31 just after locking, 84 just after
    // unlocking.
    EXPECT_EQ(static_cast<int>(t.pRel->GetTreeImage(false)), bLock ? 31 : 84) << "until the next refresh";
    // The view is refreshed before the folder, so that the folder is listed again from a view that
    // has taken in the change. The image is then read from the node found at the start, not from a
    // newly searched one.
    tRepos.GetReposView()->Refresh();
    t.pReleases->Refresh(0, true, false);
    EXPECT_EQ(static_cast<int>(t.pRel->GetTreeImage(false)), bLock ? 84 : 31) << pszWho;
  }
}

// The lock is made through the view the nodes themselves stand on, and even then the padlock has
// to wait for a refresh.
TEST(StreamsNodeServerGuiTest, ALockedStreamShowsThePadlockAfterTheNextRefreshUntilUnlocked)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = tRepos.GetReposView()->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    ASSERT_NE(view->GetStreamEnum(), nullptr);
    ExpectThePadlockFollowsTheLock(*view->GetStreamEnum(), tRepos, "ann");
  });
}

TEST(StreamsNodeServerGuiTest, WithTheServerGoneTheStreamsAndAFolderAreOfflineAndListNothing)
{
  TEST::CGuiHome tHome;
  // Held by pointer so that the server can be stopped in the middle of the test body, while the
  // view and its nodes are still in use.
  auto pServer = std::make_unique<TEST::CLocalServer>();
  WithDemo(*pServer, [&](CReposNodeFactory& tRepos) {
    CStreamsNode* pStreams = static_cast<CStreamsNode*>(tRepos.GetStreamsNode());
    // Found while the server still answers, since the search may have to ask it for the listing.
    CStreamNode* pReleases = StreamOf(pStreams->FindStreamNode(RELEASES));
    ASSERT_NE(pReleases, nullptr);
    pServer.reset();
    tRepos.GetReposView()->GoOffline();
    // The casts give both entries one type, without which the braced list could not be looped
    // over.
    for (CNode* pNode : {static_cast<CNode*>(pStreams), static_cast<CNode*>(pReleases)})
    {
      pNode->Refresh(0, true, false);
      EXPECT_TRUE(pNode->IsOffline()) << pNode->GetTreeTxt();
      EXPECT_EQ(pNode->GetChildren().GetCount(), 0) << pNode->GetTreeTxt();
    }
  });
}

// The listing's files through the core: the head revision, the time of
// its changeset, the lock lead holds from the build machine.
TEST(StreamsNodeServerGuiTest, AListedFileCarriesItsTimeLockAndHolder)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = tRepos.GetReposView()->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_REL, VCM::CString(), false, false);
    ASSERT_TRUE(files.IsOk());
    struct TSeen
    {
      uint32_t nRevision;
      int64_t nTime;
      bool bLocked;
      std::string strLockedBy;
      // EXPECT_EQ needs this to compare a whole entry at once.
      bool operator==(const TSeen& o) const
      {
        return nRevision == o.nRevision && nTime == o.nTime && bLocked == o.bLocked && strLockedBy == o.strLockedBy;
      }
    };
    std::map<std::string, TSeen> aSeen;
    VRO::TFile file;
    // One record is filled again for each file, so the wanted values are copied out under the
    // file's name before the next call.
    for (bool bMore = files->GetFirstFile(file); bMore; bMore = files->GetNextFile(file))
      aSeen[file.strName.ToStdString()] = {file.nHeadRevision, file.tModTime.IsSet() ? file.tModTime.GetUTC() : -1,
                                           (file.nState & VRO::TFile::STATE_LOCKED_BY_OTHERS) != 0,
                                           file.strLockedBy.ToStdString()};
    files->Release();
    const int64_t nStart = 1704067200; // the demo's first changeset; the others an hour apart
    // Ten hours after the start is 1704067200 + 36000 = 1704103200. If the listing lacked the
    // name, the map would add an entry of zeros here, and the comparison would fail instead of
    // reading something that is not there.
    EXPECT_EQ(aSeen["notes.txt"], (TSeen{2, nStart + 10 * 3600, true, "lead@buildhost"}));
    EXPECT_EQ(aSeen["readme"], (TSeen{1, nStart + 9 * 3600, false, ""}));
  });
}

// The view went offline while the server stayed: each node refreshes to
// nothing, flagged offline, and grows its children back once the view is
// online again.
TEST(StreamsNodeServerGuiTest, BackOnlineTheStreamsAFolderAndAStreamsFolderGrowTheirChildrenAgain)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer;
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    const TReleaseNodes t = ReleaseNodes(tRepos);
    ASSERT_NE(t.pReleases, nullptr);
    ASSERT_NE(t.pRel, nullptr);
    CStreamNode* pRel = t.pRel;
    // The stream is listed while online, because its "src" node must exist before the view goes
    // offline.
    pRel->Refresh(0, true, false);
    ASSERT_EQ(Walk(*pRel, true), std::vector<std::string>{"src"});
    CNode* pSrc = static_cast<CNode*>(pRel->GetChildren()[0]);
    // A node with the tree texts it has to show again once the view is back online.
    struct TGrown
    {
      CNode* pNode;
      std::vector<std::string> aTree;
    };
    const std::vector<TGrown> aNodes = {{t.pStreams, {"demo", "demo_dev", "demo_test", "releases", "compare_left",
                                                      "compare_right", "demo_release"}},
                                        {t.pReleases, {"demo_rel", "archive"}},
                                        {pSrc, {"lib"}}};
    tRepos.GetReposView()->GoOffline();
    // Within the loop, t is an entry of the table and hides the nodes of the same name above.
    for (const TGrown& t : aNodes)
    {
      t.pNode->Refresh(0, true, false);
      EXPECT_TRUE(t.pNode->IsOffline()) << t.pNode->GetTreeTxt();
      EXPECT_EQ(t.pNode->GetChildren().GetCount(), 0) << t.pNode->GetTreeTxt();
    }
    tRepos.GetReposView()->GoOnline();
    for (const TGrown& t : aNodes)
    {
      // Going online does not bring the children back by itself in this test; each node is
      // refreshed first, from the top level down.
      t.pNode->Refresh(0, true, false);
      EXPECT_FALSE(t.pNode->IsOffline()) << t.pNode->GetTreeTxt();
      EXPECT_EQ(Walk(*t.pNode, true), t.aTree) << t.pNode->GetTreeTxt();
    }
  });
}

// A second user locks demo_rel through the landed stream lock: the first
// user's node shows the padlock after its next refresh, and loses it after
// the second user unlocks.
TEST(StreamsNodeServerGuiTest, ALockBySecondUserShowsOnTheFirstUsersNodeAfterTheNextRefresh)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer({"--add-user", "bob"}, "ann", std::string(), true, "pw\n");
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    // The second user has a view of his own, so the lock can reach the first user's nodes only by
    // way of the server.
    TEST::COtherUserView bob(tServer.Port(), L"bob", L"pw");
    ASSERT_TRUE(bob.View().IsOk());
    ASSERT_NE(bob.View()->GetStreamEnum(), nullptr);
    ExpectThePadlockFollowsTheLock(*bob.View()->GetStreamEnum(), tRepos, "bob");
  });
}

// The node types a walk gives, in order.
template <class TNode>
std::vector<int> Types(TNode& node, bool bTree)
{
  // Walks as Walk does, but keeps the type of each child, which tells a changeset list from a
  // folder whatever text it shows.
  std::vector<int> aTypes;
  CNodePtr child;
  unsigned int nCursor = 0;
  for (bool bMore = bTree ? node.GetFirstTreeChildItem(child, nCursor) : node.GetFirstListChildItem(child, nCursor);
       bMore; bMore = bTree ? node.GetNextTreeChildItem(child, nCursor) : node.GetNextListChildItem(child, nCursor))
    aTypes.push_back(static_cast<int>(child.GetType()));
  return aTypes;
}

// The changeset lists the repository's feature word offers, before the
// folders in the tree and never in the list: demo_dev's tree by word. The
// demo holds a review of demo_dev, so the reviews bit (2) shows its list.
struct TFeatureCase
{
  // Goes both to the server, as the repository's feature word, and to the view factory, so the two
  // sides agree.
  uint32_t nFlags;
  std::vector<int> aTree;
};

class StreamFeatureLists : public ::testing::TestWithParam<TFeatureCase>
{
};

TEST_P(StreamFeatureLists, ComeBeforeTheFoldersInTheTreeOnly)
{
  TEST::CGuiHome tHome;
  // The word is written in decimal: 0x22 becomes "demo:34".
  TEST::CLocalServer tServer({"--repository", "demo:" + std::to_string(GetParam().nFlags)});
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    CStreamNode* pDev = StreamOf(tRepos.GetStreamNode(2u));
    ASSERT_NE(pDev, nullptr);
    pDev->Refresh(0, true, false);
    EXPECT_EQ(Types(*pDev, true), GetParam().aTree);
    // Files may appear in the list, so the types are checked against the two allowed ones and not
    // against a fixed sequence.
    for (int nType : Types(*pDev, false))
      EXPECT_TRUE(nType == NODE_TYPE_STREAM_FOLDER || nType == NODE_TYPE_STREAM_FILE) << nType;
  }, GetParam().nFlags);
}

// The reviews bit is tried beside two other bits: 0x22 is 0x20 with 2 added, which puts the review
// list after the archived one. In 0x1002 the bit 0x20 is off, so the archived list is missing, and
// the current and shelved lists come before the reviews.
INSTANTIATE_TEST_SUITE_P(
  Words, StreamFeatureLists,
  ::testing::Values(TFeatureCase{0, {NODE_TYPE_STREAM_FOLDER}},
                    TFeatureCase{0x20, {NODE_TYPE_ARCHIVED_CHANGESETS, NODE_TYPE_STREAM_FOLDER}},
                    TFeatureCase{0x22, {NODE_TYPE_ARCHIVED_CHANGESETS, NODE_TYPE_REVIEW_CHANGESETS,
                                          NODE_TYPE_STREAM_FOLDER}},
                    TFeatureCase{0x1002, {NODE_TYPE_SERVER_CURRENT_CHANGESETS, NODE_TYPE_SHELVE_CHANGESETS,
                                            NODE_TYPE_REVIEW_CHANGESETS, NODE_TYPE_STREAM_FOLDER}}),
  [](const ::testing::TestParamInfo<TFeatureCase>& info) {
    // Test names may hold only letters, digits and underscores, so the index is used: Word0 to
    // Word3.
    return std::string("Word") + std::to_string(info.index);
  });

// A hostile listing: "releases" once more inside itself and inside
// "archive", the folder it holds, so that a walk down runs in a circle.
TEST(StreamsNodeServerGuiTest, OverAFolderListedInsideItselfTheSearchAndTheCountEnd)
{
  TEST::CGuiHome tHome;
  TEST::CLocalServer tServer({"--looped-stream-folder", "releases"});
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    const TReleaseNodes t = ReleaseNodes(tRepos);
    ASSERT_NE(t.pReleases, nullptr);
    // Finding nothing takes a full walk, which can end only if a folder already visited is not
    // entered again.
    EXPECT_EQ(StreamOf(t.pStreams->FindStreamNode(999)), nullptr) << "the search ends with nothing found";
    CStreamNode* pOld = StreamOf(t.pStreams->FindStreamNode(DEMO_OLD));
    ASSERT_NE(pOld, nullptr) << "found inside the circle";
    EXPECT_EQ(pOld->GetTreeTxt(), VCM::CString(L"demo_old"));
    EXPECT_EQ(t.pReleases->GetChildStreamsCount(), 2) << "demo_rel and demo_old, each counted once";
    // The same search started from a folder that is itself part of the circle.
    EXPECT_EQ(StreamOf(t.pReleases->FindStreamNode(999)), nullptr);
    t.pReleases->Refresh(0, true, false);
    // The server lists "releases" among its own children, and the walk must leave that entry out.
    EXPECT_EQ(Walk(*t.pReleases, true), (std::vector<std::string>{"demo_rel", "archive"})) << "not itself";
  });
}

// The unmerged list: on a server that merges (2008/4 and later) and with
// the repository's merging feature, under a stream a merge rule has as its
// destination (the demo's rule runs from demo_dev to demo), in the tree
// only; under no other stream.
struct TUnmergedCase
{
  const char* pszProfile;
  unsigned int nStream;
  bool bListed;
};

class StreamUnmergedList : public ::testing::TestWithParam<TUnmergedCase>
{
};

TEST_P(StreamUnmergedList, StandsUnderARulesDestinationOnAServerThatMerges)
{
  TEST::CGuiHome tHome;
  // Used twice, in decimal as the server's feature word ("demo:524288") and as the flags of the
  // view factory.
  const uint32_t nMerging = 0x80000;
  TEST::CLocalServer tServer({"--repository", "demo:" + std::to_string(nMerging), "--profile", GetParam().pszProfile});
  WithDemo(tServer, [&](CReposNodeFactory& tRepos) {
    CStreamNode* pStream = StreamOf(tRepos.GetStreamNode(GetParam().nStream));
    ASSERT_NE(pStream, nullptr);
    pStream->Refresh(0, true, false);
    const std::vector<int> aTree = Types(*pStream, true);
    // Counting, rather than looking for one, makes a list that appears twice fail as well.
    EXPECT_EQ(std::count(aTree.begin(), aTree.end(), static_cast<int>(NODE_TYPE_STREAM_PENDING_MERGES)),
              GetParam().bListed ? 1 : 0);
    // The empty case is tested first because back() on an empty vector is undefined.
    EXPECT_TRUE(aTree.empty() || aTree.back() == static_cast<int>(NODE_TYPE_STREAM_FOLDER)) << "the folders come last";
    for (int nType : Types(*pStream, false))
      EXPECT_NE(nType, static_cast<int>(NODE_TYPE_STREAM_PENDING_MERGES)) << "never in the list";
  }, nMerging);
}

// Stream 1 is the rule's destination, 2 its source, and 3 has no part in it. The last case repeats
// stream 1 on 2008/3, just below the first release that merges, so only the server's version can
// make the difference.
INSTANTIATE_TEST_SUITE_P(Cases, StreamUnmergedList,
                         ::testing::Values(TUnmergedCase{"2016/1", 1u, true}, TUnmergedCase{"2016/1", 3u, false},
                                           TUnmergedCase{"2016/1", 2u, false}, TUnmergedCase{"2008/3", 1u, false}),
                         [](const ::testing::TestParamInfo<TUnmergedCase>& info) {
                           // The profile's slash is not allowed in a test name, so the cases are
                           // numbered instead.
                           return std::string("Case") + std::to_string(info.index);
                         });

} // namespace
} // namespace KOLVEX
