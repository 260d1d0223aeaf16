// The workspace node factory's removal of nodes, its own deletion when the
// last has gone, and its teardown: each node goes exactly once, no entry
// is left to hand out or delete again, and the workspace is let go.

#include "MappingNodeFactoryFixture.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyChangesetsNode.h"
#include "VWXReposNodeFactory.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// A heap factory registered with its repository factory as the workspace
// getter registers one.
class MappingRemoval : public ::testing::Test
{
protected:
  MappingRemoval() : m_tRepos(nullptr, nullptr) {}

  // The factory is on the heap because it deletes itself when its last node is removed. The owner
  // keeps it under key 3. After that last removal the returned pointer must not be used; tests
  // look at the owner's count instead.
  CMappingNodeFactory* Registered(const VRW::CWorkspacePtr& workspace = VRW::CWorkspacePtr())
  {
    CMappingNodeFactory* pFactory = new CMappingNodeFactory(&m_tRepos, workspace);
    m_tRepos.SetMappingFactory(3, pFactory);
    return pFactory;
  }
  // Read from the owner, so it can be asked after the factory has gone: 1 while it is registered,
  // 0 once it has left.
  int Registrations() const { return m_tRepos.GetMappingFactories().GetCount(); }

  CReposNodeFactory m_tRepos;
};

TEST_F(MappingRemoval, EveryKindLeavesItsEntryAndIsMadeAnewOnce)
{
  CDestructionLog log;
  CMappingNodeFactory* pFactory = Registered();
  // The root keeps the factory alive through every removal.
  pFactory->GetMappingNode();
  for (const TMappingKind& kind : MappingKinds())
  {
    CNode* pFirst = kind.get(*pFactory);
    // The ID is read before the removal, since the node is gone afterwards. IDs are compared
    // rather than addresses, because a new node may be given the memory of the old one.
    const uint32_t nFirst = pFirst->GetNodeID();
    pFactory->RemoveNode(pFirst);
    EXPECT_EQ(log.TimesGone(nFirst), 1) << kind.nType;
    CNode* pAgain = kind.get(*pFactory);
    EXPECT_NE(pAgain->GetNodeID(), nFirst) << "a fresh node for " << kind.nType;
    // The second node is removed too, so at the end the root is what still holds the factory.
    pFactory->RemoveNode(pAgain);
  }
  EXPECT_EQ(Registrations(), 1);
  // GetHeldMappingNode hands out the root without making one. Once this call returns, pFactory
  // points to a deleted object, so just the owner is asked below.
  pFactory->RemoveNode(pFactory->GetHeldMappingNode());
  EXPECT_EQ(Registrations(), 0) << "the last node took the factory with it";
}

TEST_F(MappingRemoval, TheOnlyNodeTakesTheFactoryOneOfTwoLeavesIt)
{
  CDestructionLog log;
  CMappingNodeFactory* pFactory = Registered();
  // Two nodes of one cache: the first removal must take the entry with key 4 and leave the one
  // with key 5, which keeps the factory alive.
  CNode* pFile = NodeOf(pFactory->GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), true));
  CNode* pOther = NodeOf(pFactory->GetMappingFileNode(Named<VRO::TFile>(5, L"b"), 2, VCM::CFilePath(L"b"), true));
  pFactory->RemoveNode(pFile);
  EXPECT_EQ(Registrations(), 1);
  EXPECT_FALSE(pFactory->IsEmpty());
  EXPECT_EQ(static_cast<CNode*>(pFactory->FindMappingFileNode(4)), nullptr);
  // Read while the node still exists; the next removal deletes both the node and the factory.
  const uint32_t nOther = pOther->GetNodeID();
  pFactory->RemoveNode(pOther);
  EXPECT_EQ(Registrations(), 0);
  EXPECT_EQ(log.TimesGone(nOther), 1);
}

TEST_F(MappingRemoval, ASingleKindWhoseMemberHoldsAnotherNodeKeepsTheMember)
{
  CDestructionLog log;
  // This factory is on the stack and so must not be emptied by a removal, which would make it
  // delete itself. The held node below prevents that.
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  CNode* pHeld = NodeOf(factory.GetMyChangesetsNode());
  // Made directly and not through the getter, so it has the type of the held node but is not the
  // one in the member. Clearing the member by type alone would lose pHeld.
  CMyChangesetsNode* pStranger = new CMyChangesetsNode(&factory);
  const uint32_t nStranger = pStranger->GetNodeID();
  factory.RemoveNode(pStranger);
  EXPECT_EQ(log.TimesGone(nStranger), 1);
  EXPECT_EQ(NodeOf(factory.GetMyChangesetsNode()), pHeld);
}

TEST_F(MappingRemoval, ANodeOfAnUncachedTypeOnlyGoes)
{
  CDestructionLog log;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
  CNode* pFile = NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), true));
  // The factory is named as the node's owner, but it has no cache for this type. The removal
  // therefore has no entry to take out and just deletes the node.
  CTestNode* pStranger = new CTestNode(L"stranger", 0, CTestNode::DEFAULT_TYPE, &factory);
  const uint32_t nStranger = pStranger->GetNodeID();
  factory.RemoveNode(pStranger);
  EXPECT_EQ(log.TimesGone(nStranger), 1);
  // One entry in the log means that the file node was not deleted along with the stranger.
  EXPECT_EQ(log.aGone.size(), 1u);
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFileNode(4)), pFile);
}

// The root is cached under key 0 only; once it knows its folder ID (5
// here) its removal must still take the key-0 entry, or the next request
// would meet a freed node.
TEST_F(MappingRemoval, ARemovedRootLeavesKeyZeroAndANewRootIsMade)
{
  CDestructionLog log;
  CStoredWorkspace stored;
  CMappingNodeFactory* pFactory = Registered(VRW::CWorkspacePtr(stored.pWorkspace));
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(pFactory->GetMappingNode());
  const uint32_t nRoot = pRoot->GetNodeID();
  // Besides lying below folder 5, this file keeps the factory alive: without it the root would be
  // the last node, and its removal would delete the factory used in the lines after it.
  pFactory->GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 5, VCM::CFilePath(L"a"), true);
  pFactory->RemoveNode(pRoot);
  EXPECT_EQ(log.TimesGone(nRoot), 1);
  // Asked before the root is requested again, because GetMappingNode would make a new one and hide
  // an entry left behind.
  EXPECT_EQ(pFactory->GetHeldMappingNode(), nullptr);
  CMappingFolderNode* pNewRoot = static_cast<CMappingFolderNode*>(pFactory->GetMappingNode());
  EXPECT_NE(pNewRoot->GetNodeID(), nRoot);
  EXPECT_TRUE(pNewRoot->IsTopLevelFolder());
  EXPECT_EQ(Registrations(), 1);
}

// A folder listed under the root's own ID is another entry: removing it
// leaves the root under key 0.
TEST_F(MappingRemoval, AFolderUnderTheRootsIDLeavesTheRootAlone)
{
  CStoredWorkspace stored;
  CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr(stored.pWorkspace));
  // The root's own folder ID is 5, but its entry is under key 0. The folder made next gets key 5,
  // so two nodes stand for the same folder ID.
  CNode* pRoot = NodeOf(factory.GetMappingNode());
  CNode* pFolder = NodeOf(factory.GetMappingFolderNode(Folder(5), 0, VCM::CFilePath()));
  factory.RemoveNode(pFolder);
  EXPECT_EQ(static_cast<CNode*>(factory.GetHeldMappingNode()), pRoot);
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFolderNode(5)), nullptr);
  // The folder is made again for the opposite case: removing the root, whose ID is 5, must clear
  // key 0 and not key 5. It also keeps this stack factory from becoming empty.
  CNode* pAgain = NodeOf(factory.GetMappingFolderNode(Folder(5), 0, VCM::CFilePath()));
  factory.RemoveNode(pRoot);
  EXPECT_EQ(factory.GetHeldMappingNode(), nullptr);
  EXPECT_EQ(static_cast<CNode*>(factory.FindMappingFolderNode(5)), pAgain) << "the entry of another node stays";
}

TEST_F(MappingRemoval, TheLastRemovalOfAFactoryTheOwnerForgotStillDeletesIt)
{
  CDestructionLog log;
  CMappingNodeFactory* pFactory = Registered();
  // The owner's entry is taken out first, so the count is 0 before any node is removed. The last
  // removal then finds no registration to undo and must still run to its end.
  m_tRepos.RemoveMappingFactory(pFactory);
  EXPECT_EQ(Registrations(), 0);
  CNode* pFile = NodeOf(pFactory->GetMappingFileNode(Named<VRO::TFile>(4, L"a"), 2, VCM::CFilePath(L"a"), true));
  pFactory->RemoveNode(pFile);
  EXPECT_EQ(log.aGone.size(), 1u);
}

TEST_F(MappingRemoval, TeardownDeletesEveryKindInOrderThenLetsTheWorkspaceGo)
{
  CDestructionLog log;
  CStoredWorkspace stored;
  VRW::CWorkspacePtr workspace(stored.pWorkspace);
  std::vector<uint32_t> aIDs;
  int nCountInside = 0;
  {
    CMappingNodeFactory factory(nullptr, workspace);
    // Read while the factory holds its reference and before any node is made. If the count is 3
    // here, it has to be 2 after the block, with the nodes and the factory gone.
    nCountInside = workspace.GetObject()->m_nRefCount.load();
    // The nodes are made in the reverse order of the table. Deletion in the order of making would
    // thus give a different list from the one expected below.
    for (auto it = MappingKinds().rbegin(); it != MappingKinds().rend(); ++it)
      aIDs.push_back(it->get(factory)->GetNodeID());
  }
  std::vector<int> aExpected;
  for (const TMappingKind& kind : MappingKinds())
  {
    aExpected.push_back(kind.nType);
    // The navigation node names the root, which it asked for: the root,
    // under key 0, goes with the folders.
    if (kind.nType == NODE_TYPE_MAPPING_FOLDER)
      aExpected.push_back(kind.nType);
  }
  EXPECT_EQ(log.Types(), aExpected);
  // The IDs are of the nodes asked for in the loop. The further root made for the navigation node
  // is covered by the list of types alone.
  for (uint32_t nID : aIDs)
    EXPECT_EQ(log.TimesGone(nID), 1);
  EXPECT_EQ(workspace.GetObject()->m_nRefCount.load(), nCountInside - 1);
}

TEST_F(MappingRemoval, EachCacheGoesInAscendingKeyOrderAndTheWindowsInListOrder)
{
  CDestructionLog log;
  // Each slot is the place in which the node should go, not the order in which it is made.
  std::vector<uint32_t> aIDs(5);
  {
    CMappingNodeFactory factory(nullptr, VRW::CWorkspacePtr());
    const VCM::CFilePath path(L"a");
    // The keys are made in the order 30, 10, 20 and must go as 10, 20, 30, so they fill slots 2, 0
    // and 1.
    aIDs[2] = NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(30, L"c"), 1, path, true))->GetNodeID();
    aIDs[0] = NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(10, L"a"), 1, path, true))->GetNodeID();
    aIDs[1] = NodeOf(factory.GetMappingFileNode(Named<VRO::TFile>(20, L"b"), 1, path, true))->GetNodeID();
    const VCM::CArray<unsigned int> aNone;
    // The windows are kept in a list and not by key: change 9 is asked for first and goes first,
    // before change 1. Sorting by key would swap slots 3 and 4.
    aIDs[3] = NodeOf(factory.GetWSChangesetDlgNode(Change(9, L"z"), CHANGESET_DLG_VIEW, aNone))->GetNodeID();
    aIDs[4] = NodeOf(factory.GetWSChangesetDlgNode(Change(1, L"a"), CHANGESET_DLG_VIEW, aNone))->GetNodeID();
  }
  // An ASSERT, since the loop reads the log by index and would run past its end if a node were
  // missing.
  ASSERT_EQ(log.aGone.size(), aIDs.size());
  for (size_t i = 0; i < aIDs.size(); ++i)
    EXPECT_EQ(log.aGone[i].nID, aIDs[i]) << i;
}

} // namespace
} // namespace KOLVEX

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Through the repository factory's own getter: the factory that went with
// its root is forgotten, and the next request makes a new factory and root.
TEST(MappingFactoryRegistration, TheNextRequestAfterTheLastRemovalMakesANewFactory)
{
  CDestructionLog log;
  CReposNodeFactory repos(nullptr, nullptr);
  VRW::CWorkspace* pWorkspace = new VRW::CWorkspace;
  VDB::TMappingRecord record;
  record.MappingID = 4;
  pWorkspace->SetFromRecord(record);
  // The test's own reference keeps the workspace while the first factory goes, so the second
  // request can hand in the same object.
  VRW::TObjectRef<VRW::CWorkspace> workspace(pWorkspace);
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(repos.GetMappingNode(workspace));
  ASSERT_NE(pRoot, nullptr);
  CMappingNodeFactory* pFactory = pRoot->GetMappingFactory();
  EXPECT_EQ(repos.GetMappingFactories().GetCount(), 1);
  const uint32_t nRoot = pRoot->GetNodeID();
  // The root is the factory's one node, so this call ends both. The factory pointer was fetched
  // from the root beforehand, and neither may be used afterwards.
  pFactory->RemoveNode(pRoot);
  EXPECT_EQ(log.TimesGone(nRoot), 1);
  EXPECT_EQ(repos.GetMappingFactories().GetCount(), 0);
  CMappingFolderNode* pNewRoot = static_cast<CMappingFolderNode*>(repos.GetMappingNode(workspace));
  ASSERT_NE(pNewRoot, nullptr);
  EXPECT_NE(pNewRoot->GetNodeID(), nRoot);
  EXPECT_EQ(repos.GetMappingFactories().GetCount(), 1);
  // The factory is new but serves the workspace of the first one.
  EXPECT_EQ(pNewRoot->GetMappingFactory()->GetWorkspace().GetObject(), pWorkspace);
}

} // namespace
} // namespace KOLVEX
