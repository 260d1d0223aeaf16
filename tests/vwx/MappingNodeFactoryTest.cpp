// The workspace node factory's getters, lookups, access and the issue
// offer: one table over the cases of its caches.

#include "MappingNodeFactoryFixture.h"
#include "TempHome.h"
#include "VCMArray.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWXChangesetMyTasksNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistoryNode.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

TEST(MappingNodeFactory, AFreshFactoryIsEmptyAndEachKindFillsIt)
{
  for (const TMappingKind& kind : MappingKinds())
  {
    // A new factory for each kind, so IsEmpty is tested against that kind's cache alone. A kind
    // that IsEmpty forgot to look at would fail the last check of its round.
    CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
    EXPECT_TRUE(factory.IsEmpty());
    CNode* pNode = kind.get(factory);
    ASSERT_NE(pNode, nullptr) << kind.nType;
    EXPECT_EQ(pNode->GetType(), kind.nType);
    EXPECT_EQ(pNode->GetNodeFactory(), &factory);
    EXPECT_FALSE(factory.IsEmpty()) << kind.nType;
  }
}

TEST(MappingNodeFactory, EveryKindButTheChangesetWindowIsHandedOutAgain)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  for (const TMappingKind& kind : MappingKinds())
  {
    // All kinds share this factory, so a later request also has to find its node among those of
    // the kinds before it.
    CNode* pFirst = kind.get(factory);
    CNode* pSecond = kind.get(factory);
    if (kind.nType == NODE_TYPE_WS_CHANGESET_DLG)
      EXPECT_NE(pFirst->GetNodeID(), pSecond->GetNodeID()) << "each request adds a window's node";
    else
      EXPECT_EQ(pFirst, pSecond) << kind.nType;
  }
}

TEST(MappingNodeFactory, TheSameFileRecordMeetsTheSameNodeWithTheNewerRecordAndPath)
{
  // Notes the making of a node under its class name and each update under the method's name, which
  // shows whether a second request made a node or refreshed one.
  CCallLog log;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VRO::TFile file = Named<VRO::TFile>(4, L"a.txt");
  CMappingFileNode* pFirst =
    static_cast<CMappingFileNode*>(factory.GetMappingFileNode(file, 2, VCM::CFilePath(L"a.txt"), true));
  file.strName = L"b.txt";
  // The ID is still 4, while the name, the folder and the path differ. The name and path are taken
  // over; the folder stays 2 although 9 is passed, because the update leaves the parent folder
  // alone.
  CMappingFileNode* pSecond =
    static_cast<CMappingFileNode*>(factory.GetMappingFileNode(file, 9, VCM::CFilePath(L"dir/b.txt"), true));
  EXPECT_EQ(pFirst, pSecond);
  EXPECT_EQ(pSecond->GetFile().strName, "b.txt");
  EXPECT_EQ(pSecond->GetPath().GeneratePath(), "dir/b.txt");
  EXPECT_EQ(pSecond->GetParentFolderID(), 2u) << "the folder it was made below";
  EXPECT_EQ(log.aCalls, (std::vector<std::string>{"CMappingFileNode", "UpdateFile"}));
}

TEST(MappingNodeFactory, AnUncachedFileAskedNotToBeMadeGivesAnEmptyHandle)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  // The false as last argument turns the getter into a lookup: with nothing under key 4 it hands
  // back an empty handle and adds no entry.
  EXPECT_EQ(NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), false)), nullptr);
  EXPECT_TRUE(factory.IsEmpty());
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFileNode(4)), nullptr);
}

TEST(MappingNodeFactory, HistoryRevisionAndTaskNodesOfOneKeyStayAsMade)
{
  CCallLog log;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  // Unlike file nodes, these are not updated by a later request. The second call passes another
  // path and image 8 for the same key 4, and the node keeps path "a" and image 13.
  CWSFileHistoryNode* pHistory = static_cast<CWSFileHistoryNode*>(
    factory.GetWSFileHistoryNode(VCM::CFilePath(L"a"), 4, static_cast<EImageId>(13)));
  EXPECT_EQ(static_cast<CWSFileHistoryNode*>(
              factory.GetWSFileHistoryNode(VCM::CFilePath(L"other"), 4, static_cast<EImageId>(8))),
            pHistory);
  EXPECT_EQ(pHistory->GetPath().GeneratePath(), "a");
  EXPECT_EQ(pHistory->GetFileImage(), static_cast<EImageId>(13));

  CWSFileHistoryLocalRevNode* pRevision = static_cast<CWSFileHistoryLocalRevNode*>(
    factory.GetFileHistoryLocalRevNode(Revision(1, 2, 3), VCM::CFilePath(L"a")));
  // This record differs from the first in its time, 9 instead of 3, and below in its size, 7
  // instead of 0. Neither is part of the key, so the first row comes back.
  VDB::TFileRevRecord later = Revision(1, 2, 9);
  later.Size = 7;
  EXPECT_EQ(static_cast<CWSFileHistoryLocalRevNode*>(factory.GetFileHistoryLocalRevNode(later, VCM::CFilePath(L"b"))),
            pRevision)
    << "file, stream and revision make the key";
  EXPECT_EQ(pRevision->GetRevision().Time, 3u);
  EXPECT_EQ(pRevision->GetRevision().Size, 0u) << "the row keeps the record it was made with";
  // The opposite case: the time and numbers are those of the first record and just the file
  // differs, which is enough for a row of its own.
  VDB::TFileRevRecord other = Revision(1, 2, 3);
  other.FileID = 99;
  EXPECT_NE(static_cast<CWSFileHistoryLocalRevNode*>(factory.GetFileHistoryLocalRevNode(other, VCM::CFilePath(L"b"))),
            pRevision)
    << "another file's revision of the same number and time";
  EXPECT_NE(static_cast<CWSFileHistoryLocalRevNode*>(
              factory.GetFileHistoryLocalRevNode(Revision(1, 3, 3), VCM::CFilePath(L"a"))),
            pRevision);

  CChangesetMyTasksNode* pTasks = static_cast<CChangesetMyTasksNode*>(factory.GetChangesetMyTasksNode(6));
  EXPECT_EQ(static_cast<CChangesetMyTasksNode*>(factory.GetChangesetMyTasksNode(6)), pTasks);
  // Three revision rows were made: the first, the one of file 99 and the one from Revision(1, 3,
  // 3). The repeated requests leave no entry at all.
  EXPECT_EQ(log.aCalls,
            (std::vector<std::string>{"CWSFileHistoryNode", "CWSFileHistoryLocalRevNode", "CWSFileHistoryLocalRevNode",
                                      "CWSFileHistoryLocalRevNode", "CChangesetMyTasksNode"}))
    << "no update call";
}

TEST(MappingNodeFactory, LookupsByChangeTextMakeNothing)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  // With a text these getters are pure lookups, while the overloads that take a change record make
  // a missing node. Hence the factory must still be empty after the three calls.
  EXPECT_EQ(NodeOf(factory.GetIntegChangesetNode(VCM::CString(L"s9"))), nullptr);
  EXPECT_EQ(NodeOf(factory.GetPendingChangesetNode(VCM::CString(L"p9"))), nullptr);
  EXPECT_EQ(NodeOf(factory.GetCurrentChangesetNode()), nullptr);
  EXPECT_TRUE(factory.IsEmpty());

  CNode* pSubmitted = NodeOf(factory.GetIntegChangesetNode(Change(2, L"s2")));
  EXPECT_EQ(NodeOf(factory.GetIntegChangesetNode(VCM::CString(L"s2"))), pSubmitted);
  // A cached changeset is not enough for the call without arguments: it looks for one whose record
  // is marked as default, which change 1 is not.
  NodeOf(factory.GetCurrentChangesetNode(Change(1, L"a")));
  EXPECT_EQ(NodeOf(factory.GetCurrentChangesetNode()), nullptr) << "no default changeset cached";
  VRO::TChange defaults = Change(3, L"b");
  defaults.bIsDefault = true;
  CNode* pDefault = NodeOf(factory.GetCurrentChangesetNode(defaults));
  EXPECT_EQ(NodeOf(factory.GetCurrentChangesetNode()), pDefault);
}

TEST(MappingNodeFactory, ACachedChangesetOrItemTakesTheFresherRecord)
{
  CCallLog log;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  CCurrentChangesetNode* pChange =
    static_cast<CCurrentChangesetNode*>(factory.GetCurrentChangesetNode(Change(1, L"c1", L"old")));
  // The returned handle is not needed: the check reads the first pointer, so it proves that the
  // cached node itself took the new description.
  factory.GetCurrentChangesetNode(Change(1, L"c1", L"new"));
  EXPECT_EQ(pChange->GetChange().pszDescription, "new");
  CCurrentChangesetFileItemNode* pItem =
    static_cast<CCurrentChangesetFileItemNode*>(factory.GetCurrentChangesetFileItemNode(FileItem(4, L"a")));
  // The same ID 4 with path "b" instead of "a": an item that was moved keeps its node and takes
  // the new path.
  factory.GetCurrentChangesetFileItemNode(FileItem(4, L"b"));
  EXPECT_EQ(pItem->GetChangeItem().pszPath.GeneratePath(), "b");
  EXPECT_EQ(log.aCalls, (std::vector<std::string>{"CCurrentChangesetNode", "UpdateChange",
                                                  "CCurrentChangesetFileItemNode", "UpdateFileChangeItem"}));
}

TEST(MappingNodeFactory, AChangeItemLinksToTheWorkspaceNodeItStandsForWithoutMakingOne)
{
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  // The items are made before the nodes they stand for. This order shows that the link is looked
  // up when asked for and not fixed when the item is made.
  CCurrentChangesetFileItemNode* pFileItem =
    static_cast<CCurrentChangesetFileItemNode*>(factory.GetCurrentChangesetFileItemNode(FileItem(4, L"a")));
  CCurrentChangesetFolderItemNode* pFolderItem =
    static_cast<CCurrentChangesetFolderItemNode*>(factory.GetCurrentChangesetFolderItemNode(FileItem(2, L"d")));
  // Asking must not load the file either, since the lookup leaves the workspace tree as it is and
  // gives an empty handle.
  EXPECT_EQ(static_cast<CNode*>(pFileItem->GetLinkNode()), nullptr) << "the file is not loaded";
  EXPECT_EQ(static_cast<CNode*>(pFolderItem->GetLinkNode()), nullptr);
  // Once nodes with the same IDs exist, 4 for the file and 2 for the folder, the same items find
  // them without being told.
  CNode* pFile = NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), true));
  CNode* pFolder = NodeOf(factory.GetMappingFolderNode(Folder(2), 1, VCM::CFilePath(L"d")));
  EXPECT_EQ(static_cast<CNode*>(pFileItem->GetLinkNode()), pFile);
  EXPECT_EQ(static_cast<CNode*>(pFolderItem->GetLinkNode()), pFolder);
}

TEST(MappingNodeFactory, TheRootLivesUnderFolderKeyZero)
{
  CStoredWorkspace stored;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr(stored.pWorkspace));
  // Gives null instead of making the root, so a caller can ask whether a root is there without
  // causing one.
  EXPECT_EQ(factory.GetHeldMappingNode(), nullptr);
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(factory.GetMappingNode());
  EXPECT_EQ(factory.GetHeldMappingNode(), pRoot);
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFolderNode(0)), pRoot);
  EXPECT_TRUE(pRoot->IsTopLevelFolder());
  EXPECT_EQ(static_cast<CMappingFolderNode*>(factory.GetMappingNode()), pRoot);
  // The stored workspace's root folder has ID 5. A lookup by that ID finds nothing, so code that
  // looks for the root has to use key 0.
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFolderNode(5)), nullptr) << "not under its folder ID";
  // Set by hand so that the reset has something to clear; a new root would not show whether the
  // reset reached it.
  pRoot->SetCustomActionsLoaded(true);
  factory.ResetCustomActions();
  EXPECT_FALSE(pRoot->AreCustomActionsLoaded());
}

TEST(MappingNodeFactory, TheSynchronisedChangesetIsAskedUntilKnown)
{
  CMappingNodeFactory none(nullptr, VRW::CWorkspacePtr());
  // Without a workspace the answer is 0, which means not known. Since 0 is not kept, a later call
  // asks again.
  EXPECT_EQ(none.GetSynchronisedChangesetRef(), 0u);
  EXPECT_EQ(none.GetSynchronisedChangesetRef(), 0u) << "0 is not remembered";

  CStoredWorkspace stored;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr(stored.pWorkspace));
  EXPECT_EQ(factory.GetSynchronisedChangesetRef(), 9u);
  CNode* pSubmitted = NodeOf(factory.GetIntegChangesetsNode());
  // Attached before the reset, as it counts the dirty marks set from now on. The expected 1 means
  // that the node is marked, and marked once.
  CDirtyProbe probe(pSubmitted);
  factory.ResetSynchronisedChangesetRef();
  EXPECT_EQ(probe.Count(), 1) << "the submitted changesets redraw";
  // The reset forgets the kept number, and this call fetches it from the workspace anew, with 9
  // again as the result.
  EXPECT_EQ(factory.GetSynchronisedChangesetRef(), 9u);
}

TEST(MappingNodeFactory, CompareFilePathsPutsTheDeepestFirst)
{
  VCM::CArray<VCM::CFilePath> aPaths;
  aPaths.Add(VCM::CFilePath(L"a"));
  aPaths.Add(VCM::CFilePath(L"a/b/c"));
  aPaths.Add(VCM::CFilePath(L"a/b"));
  // The comparison goes by the number of path elements, here 1, 3 and 2, and puts the larger
  // first. A folder's contents thus come before the folder itself.
  aPaths.Sort(&CMappingNodeFactory::CompareFilePaths);
  EXPECT_EQ(aPaths[0].GeneratePath(), "a/b/c");
  EXPECT_EQ(aPaths[1].GeneratePath(), "a/b");
  EXPECT_EQ(aPaths[2].GeneratePath(), "a");
  const VCM::CFilePath one(L"x"), other(L"y");
  // Both paths have one element and therefore count as equal, although their texts differ. The
  // order of equally deep paths is not settled by this function.
  EXPECT_EQ(CMappingNodeFactory::CompareFilePaths(&one, &other), 0);
}

// A repository with issue tracking and a workspace's check for active
// issues, without a display: no dialog can be made, so no list of issues
// is offered. The answer of the offer is kept in the options file: each
// test has a HOME of its own. What the dialog's answers do is tested in
// its window tests.
class ActiveIssues : public ::testing::Test
{
protected:
  // Declared first, so the test's own HOME is in place before the constructor's body writes an
  // option, and is still there when the destructor's body does.
  TEST::CTempHome m_tHome;
  ActiveIssues()
    : m_pView(new VRO::CReposViewProxy(nullptr, VDB::TUserReposRecord())), m_tRepos(nullptr, m_pView.GetObject()),
      m_tFactory(&m_tRepos, VRW::CWorkspacePtr())
  {
    // The view starts with bit 0x2 set, and the offer is switched on, so no earlier answer can
    // stop the check before it looks for issues.
    m_pView->SetReposFlags(0x2);
    VRO::COptionsConfig().SetPromptActiveIssueCreate(true);
  }
  ~ActiveIssues() override { VRO::COptionsConfig().SetPromptActiveIssueCreate(true); }

  VRW::TObjectInvokeRef<VRO::CReposViewProxy> m_pView;
  CReposNodeFactory m_tRepos;
  CMappingNodeFactory m_tFactory;
};

TEST_F(ActiveIssues, WithNoIssueToOfferTheChangeGoesOnAndTheOfferStays)
{
  // The two values reach the same result by different ways: with 0x2 there is issue tracking but
  // no dialog to show, with 0x80 there is no issue tracking. Neither may hold up the change.
  for (const uint32_t nFlags : {0x2u, 0x80u})
  {
    m_pView->SetReposFlags(nFlags);
    EXPECT_TRUE(m_tFactory.CheckActiveIssues()) << nFlags;
    // A newly made options object is asked, so the answer is the one that was kept and not a value
    // left over in the factory.
    EXPECT_TRUE(VRO::COptionsConfig().PromptActiveIssueCreate()) << "only Cancel stops the offer";
  }
}

} // namespace
} // namespace KOLVEX

namespace KOLVEX {
namespace {

using namespace VWX;

// Answers the tree update-UI of the commands it enables, and notes each
// question.
class CAskedNode : public CNode
{
public:
  CAskedNode(std::vector<std::string>& aAsked, const char* pszName, bool bEnable)
    : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION, VCM::CString(), 0),
      m_aAsked(aAsked), m_strName(pszName), m_bEnable(bEnable)
  {
  }
  bool OnTreeUpdateUI(unsigned int nCommand) override
  {
    // An entry is the node's name and the command, such as "a:20195". All nodes of a test write
    // into one list, so it also shows the order in which they were asked.
    m_aAsked.push_back(m_strName + ":" + std::to_string(nCommand));
    return m_bEnable;
  }

private:
  // A reference, so the list has to outlive the nodes; the tests declare it before them.
  std::vector<std::string>& m_aAsked;
  std::string m_strName;
  bool m_bEnable;
};

TEST(MappingItemMultiUpdateUI, SingleItemCommandsAreOffNoOneAskedOthersFollowTheItems)
{
  std::vector<std::string> aAsked;
  CAskedNode a(aAsked, "a", true), b(aAsked, "b", true), no(aAsked, "no", false);
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VCM::CArray<CNodePtr> aBoth;
  aBoth.Add(&a);
  aBoth.Add(&b);
  // Both nodes would answer true, so a false for these commands comes from the factory alone. The
  // empty selection is tried too, because for other commands it gives true.
  for (unsigned int nCommand : {20110u, 20111u, 20115u, 20129u, 20130u, 20134u, 20159u, 20165u, 20181u, 20182u, 20183u,
                                20184u, 20185u, 20186u, 20118u, 20126u, 20138u, 20150u, 20158u, 20177u, 20193u, 20201u,
                                20202u, 20300u})
  {
    EXPECT_FALSE(factory.OnMappingItemMultiUpdateUI(nCommand, aBoth)) << nCommand;
    EXPECT_FALSE(factory.OnMappingItemMultiUpdateUI(nCommand, VCM::CArray<CNodePtr>())) << nCommand;
  }
  EXPECT_TRUE(aAsked.empty()) << "no item is asked about those";
  for (unsigned int nCommand : {20141u, 20191u, 20195u, 20169u})
  {
    // Cleared for each command, so the comparison below holds exactly the two questions of this
    // round.
    aAsked.clear();
    EXPECT_TRUE(factory.OnMappingItemMultiUpdateUI(nCommand, aBoth)) << nCommand;
    const std::string strCommand = std::to_string(nCommand);
    // Both items are asked, in the order of the selection and with the command unchanged.
    EXPECT_EQ(aAsked, (std::vector<std::string>{"a:" + strCommand, "b:" + strCommand}));
  }
  // No item is there to answer false, so the result stays true. A caller that needs at least one
  // item has to check for that itself.
  EXPECT_TRUE(factory.OnMappingItemMultiUpdateUI(20195, VCM::CArray<CNodePtr>())) << "an empty selection enables";
}

TEST(MappingItemMultiUpdateUI, TheFirstFalseOrEmptyHandleDisablesAndEndsTheQuestions)
{
  std::vector<std::string> aAsked;
  // The refusing node stands between two willing ones: a must be asked before it, and b must not
  // be asked after it.
  CAskedNode a(aAsked, "a", true), no(aAsked, "no", false), b(aAsked, "b", true);
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  VCM::CArray<CNodePtr> aNodes;
  aNodes.Add(&a);
  aNodes.Add(&no);
  aNodes.Add(&b);
  EXPECT_FALSE(factory.OnMappingItemMultiUpdateUI(20195, aNodes));
  EXPECT_EQ(aAsked, (std::vector<std::string>{"a:20195", "no:20195"}));
  aAsked.clear();
  VCM::CArray<CNodePtr> aWithEmpty;
  aWithEmpty.Add(&a);
  // An empty handle counts as a refusal. It has no node to ask, so the walk has to stop before
  // calling through it, and b is again left out.
  aWithEmpty.Add(CNodePtr());
  aWithEmpty.Add(&b);
  EXPECT_FALSE(factory.OnMappingItemMultiUpdateUI(20195, aWithEmpty));
  EXPECT_EQ(aAsked, (std::vector<std::string>{"a:20195"}));
}

} // namespace
} // namespace KOLVEX

namespace KOLVEX {
namespace {

using namespace VWX;

TEST(MappingNodeFactoryAccess, WithoutAnOnlineRepositoryThereIsNoStreamFactoryNorConnection)
{
  // With no repository factory at all, the three getters have nothing to go through and give null.
  CMappingNodeFactory orphan(nullptr, VRW::CWorkspacePtr());
  EXPECT_EQ(orphan.GetStreamFactory(), nullptr);
  EXPECT_EQ(orphan.GetConnection(), nullptr);
  EXPECT_EQ(orphan.GetConnectionFactory(), nullptr);
  VRW::TObjectInvokeRef<VRO::CReposViewProxy> view(new VRO::CReposViewProxy(nullptr, VDB::TUserReposRecord()));
  CReposNodeFactory repos(nullptr, view.GetObject());
  // Here both the repository factory and a workspace are present, so the missing stream factory is
  // down to the repository being offline and not to a null pointer on the way.
  CMappingNodeFactory offline(&repos, VRW::CWorkspacePtr(new VRW::CWorkspace));
  EXPECT_FALSE(view->IsOnline());
  EXPECT_EQ(offline.GetStreamFactory(), nullptr) << "the repository is offline";
  EXPECT_EQ(offline.GetReposFactory(), &repos);
  EXPECT_EQ(offline.GetConnection(), nullptr);
}

} // namespace
} // namespace KOLVEX
