// The stream node factory's removal and teardown: every kind it caches
// leaves its cache on removal (those the removal table leaves out among
// them), so that the next request builds a new node and teardown deletes
// nothing twice; a linked shared folder leaves only its own cache; teardown
// deletes each node once, in its order, the stream node last. The
// sanitizer build runs these too, where a second delete or a node handed
// out after its delete fails the run.

#include "StreamNodeFactoryFixture.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROIssue.h"
#include "VROStreamData.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXChangesetNode.h"
#include "VWXClobberChangesetDlgNode.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXComponentNode.h"
#include "VWXComponentsNode.h"
#include "VWXDstMergeRulesNode.h"
#include "VWXImageFactory.h"
#include "VWXLinkedComponentNode.h"
#include "VWXLinkedFolderComponentNode.h"
#include "VWXLinkedFoldersComponentNode.h"
#include "VWXManageComponentsNode.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXReviewChangesetItemNode.h"
#include "VWXReviewChangesetNode.h"
#include "VWXReviewChangesetsNode.h"
#include "VWXServerCurrentChangesetItemNode.h"
#include "VWXServerCurrentChangesetNode.h"
#include "VWXServerCurrentChangesetsNode.h"
#include "VWXShelveChangesetItemNode.h"
#include "VWXShelveChangesetNode.h"
#include "VWXShelveChangesetsNode.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXSrcMergeRulesNode.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamDelFileNode.h"
#include "VWXStreamDelFolderNode.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXStreamFileNode.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"
#include "VWXStreamTypeChangesetsNode.h"
#include "VWXViewShelvesetChangesetDlgNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Drives a CStreamNodeFactory through one table of requests, a lambda for each node kind, and
// watches which nodes it deletes. The order of that table is also the expected teardown order, so
// a new kind has to be entered at the place where teardown reaches it. Where a test keeps a
// CDestructionLog, the log is declared before the factory and so outlives it and records its
// teardown. Nodes that may be gone are compared by ID, since a new node can be given a freed
// address; nodes that still live are compared by pointer.
typedef std::function<CNode*(CStreamNodeFactory&)> TGetter;

// One request of every kind the factory makes, by node type.
struct TKind
{
  // Each type occurs once in the table, so a kind can be looked up again by its type.
  int nType;
  TGetter get;
};

// The references of the slow merge request. Its callers pass stream 4 along with this same list,
// so that a repeated request asks for the same node.
VCM::CArray<VCM::CString> References()
{
  VCM::CArray<VCM::CString> astr;
  astr.Add(L"CS1");
  return astr;
}

// Built on the first call and kept, so that the tests can hold pointers to its entries. The tests
// request kinds in table order, in reverse or selectively, but the table itself must stay in
// teardown order.
const std::vector<TKind>& AllKinds()
{
  // Static, so the lambdas can use it without capturing it.
  static const VCM::CFilePath s_tPath(L"/dev/a.txt");
  static const std::vector<TKind> s_aKinds = {
    {NODE_TYPE_STREAM_FILE, [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamFileNode(Named<VRO::TFile>(1, L"f"), s_tPath)); }},
    {NODE_TYPE_STREAM_DEL_FILE,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamDelFileNode(Named<VRO::TDeletedFile>(2, L"d"), s_tPath)); }},
    {NODE_TYPE_STREAM_FOLDER, [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamFolderNode(VRO::TFolder(), s_tPath)); }},
    {NODE_TYPE_STREAM_DEL_FOLDER,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamDelFolderNode(Named<VRO::TDeletedFolder>(3, L"g"), s_tPath)); }},
    {NODE_TYPE_REVIEW_CHANGESET, [](CStreamNodeFactory& f) { return NodeOf(f.GetReviewChangesetNode(Change(4, L"R4"))); }},
    {NODE_TYPE_REVIEW_CHANGESET_ITEM,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetReviewChangesetItemNode(Item(L"R4", 1, L"i"))); }},
    {NODE_TYPE_SERVER_CURRENT_CHANGESET,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetServerCurrentChangesetNode(Change(5, L"S5"))); }},
    {NODE_TYPE_CLOBBER_CHANGESET, [](CStreamNodeFactory& f) { return NodeOf(f.GetClobberChangesetNode(6, L"clobber")); }},
    {NODE_TYPE_CHANGESET_LINKED_TASKS, [](CStreamNodeFactory& f) { return NodeOf(f.GetUnmergedDatasNode(7)); }},
    {NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetServerCurrentChangesetItemNode(Item(L"S5", 1, L"i"))); }},
    {NODE_TYPE_CLOBBER_CHANGESET_ITEM,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetClobberChangesetItemNode(Item(L"C6", 1, L"i"))); }},
    {NODE_TYPE_SHELVE_CHANGESET, [](CStreamNodeFactory& f) { return NodeOf(f.GetShelveChangesetNode(Change(8, L"H8"))); }},
    {NODE_TYPE_SHELVE_CHANGESET_ITEM,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetShelveChangesetItemNode(Item(L"H8", 1, L"i"))); }},
    {NODE_TYPE_STREAM_FILE_HISTORY,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamFileHistoryNode(s_tPath, 1, IMG_APPLICATION)); }},
    {NODE_TYPE_MERGE_PATH_CHANGESET,
     [](CStreamNodeFactory& f) {
       // The path from stream 3 to stream 4 gets ID 134, from 100 + 3 * 10 + 4. Changeset 9 is
       // also what two of the dialog requests and the plain changeset request ask for, so the same
       // change has to yield a separate node for each kind.
       return NodeOf(f.GetMergePathChangesetNode(Path(3, 4), Change(9, L"CS9"), VDB::MERGE_PATH_CHANGE_PENDING));
     }},
    {NODE_TYPE_STREAM_CHANGESET_DLG,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamChangesetDlgNode(Change(9, L"CS9"), CHANGESET_DLG_VIEW)); }},
    {NODE_TYPE_REVIEW_CHANGESET_DLG,
     [](CStreamNodeFactory& f) {
       return NodeOf(f.GetReviewChangesetDlgNode(Change(9, L"CS9"), CHANGESET_DLG_REVIEW, VRO::TIssue(), 1));
     }},
    {NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetViewShelvesetChangesetDlgNode(Change(8, L"H8"))); }},
    {NODE_TYPE_ARCHIVED_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetArchivedChangesetsNode()); }},
    {NODE_TYPE_REVIEW_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetReviewChangesetsNode()); }},
    {NODE_TYPE_SERVER_CURRENT_CHANGESETS,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetServerCurrentChangesetsNode()); }},
    {NODE_TYPE_SHELVE_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetShelveChangesetsNode()); }},
    {NODE_TYPE_MANAGE_COMPONENTS, [](CStreamNodeFactory& f) { return NodeOf(f.GetManageComponentsNode()); }},
    {NODE_TYPE_STREAM_PENDING_MERGES, [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamPendingMergesNode()); }},
    {NODE_TYPE_SRC_MERGE_RULES, [](CStreamNodeFactory& f) { return NodeOf(f.GetSrcMergeRulesNode()); }},
    {NODE_TYPE_DST_MERGE_RULES, [](CStreamNodeFactory& f) { return NodeOf(f.GetDstMergeRulesNode()); }},
    {NODE_TYPE_COMPONENTS, [](CStreamNodeFactory& f) { return NodeOf(f.GetComponentsNode()); }},
    {NODE_TYPE_SLOW_MERGE_CHANGESET,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetSlowMergeChangesetNode(4, References())); }},
    {NODE_TYPE_CLOBBER_CHANGESET_DLG,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetClobberChangesetDlgNode(1, L"a", L"b", L"c")); }},
    {NODE_TYPE_FILE_HISTORY_REV,
     [](CStreamNodeFactory& f) { return static_cast<CNode*>(f.GetFileHistoryItemNode(History(1, 1, 1), 1, s_tPath)); }},
    {NODE_TYPE_FILE_HISTORY_PARENT_STREAM,
     [](CStreamNodeFactory& f) { return static_cast<CNode*>(f.GetFileHistoryItemNode(History(2, 1, 1), 1, s_tPath)); }},
    {NODE_TYPE_FILE_HISTORY_CHILD_STREAM,
     [](CStreamNodeFactory& f) { return static_cast<CNode*>(f.GetFileHistoryItemNode(History(4, 1, 1), 1, s_tPath)); }},
    {NODE_TYPE_CHANGESET, [](CStreamNodeFactory& f) { return NodeOf(f.GetChangesetNode(Change(9, L"CS9"))); }},
    {NODE_TYPE_CHANGESET_ITEM, [](CStreamNodeFactory& f) { return NodeOf(f.GetChangesetItemNode(Item(L"CS9", 1, L"i"))); }},
    {NODE_TYPE_COMPONENT, [](CStreamNodeFactory& f) { return NodeOf(f.GetComponentNode(Component(11), L"shared")); }},
    {NODE_TYPE_LINKED_COMPONENT,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetLinkedComponentNode(Component(12), Component(11), L"linked")); }},
    {NODE_TYPE_LINKED_FOLDERS_COMPONENT,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetLinkedFoldersComponentNode(13, s_tPath)); }},
    {NODE_TYPE_LINKED_FOLDER_COMPONENT,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetLinkedFolderComponentNode(14, L"first", L"second")); }},
    {NODE_TYPE_STREAM_TYPE_CHANGESETS,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamTypeChangesetsNode(VRO::TStreamData())); }},
    {NODE_TYPE_STREAM, [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamNode()); }},
  };
  return s_aKinds;
}

// The kinds built anew on every request, which therefore cannot be compared with an earlier node.
// NODE_TYPE_CLOBBER_CHANGESET_DLG is left out although it is a dialog by name: asked again with
// the same arguments, the factory returns the node it already has.
bool IsDialog(int nType)
{
  return nType == NODE_TYPE_STREAM_CHANGESET_DLG || nType == NODE_TYPE_REVIEW_CHANGESET_DLG ||
         nType == NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG;
}

// Holds the repository factory that each test's stream node factory points to. As a fixture member
// it outlives the factories, which are locals of the test bodies.
class StreamFactoryRemoval : public ::testing::Test
{
protected:
  StreamFactoryRemoval() : m_tRepos(nullptr, nullptr) {}

  CReposNodeFactory m_tRepos;
};

TEST_F(StreamFactoryRemoval, EveryRemovedKindIsBuiltAnewAndDeletedOnce)
{
  CDestructionLog log;
  // IDs rather than pointers, as they are read after the nodes are deleted.
  std::vector<uint32_t> aRemoved, aRebuilt;
  {
    // The inner scope ends the factory before the final counts, so that they include its teardown.
    CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
    for (const TKind& kind : AllKinds())
    {
      // The stream node is not removed here; the test of the teardown order covers its deletion.
      if (kind.nType == NODE_TYPE_STREAM)
        continue;
      SCOPED_TRACE(kind.nType);
      CNode* pFirst = kind.get(factory);
      ASSERT_NE(pFirst, nullptr);
      ASSERT_EQ(pFirst->GetType(), kind.nType);
      // Must be read before RemoveNode, which deletes the node and leaves pFirst dangling.
      const uint32_t nFirstID = pFirst->GetNodeID();
      factory.RemoveNode(pFirst);
      // The node has to be gone when RemoveNode returns, not at some later time.
      EXPECT_EQ(log.TimesGone(nFirstID), 1);
      // Asks for exactly what was removed. A cache entry left behind would hand out the deleted
      // node here.
      CNode* pAgain = kind.get(factory);
      ASSERT_NE(pAgain, nullptr);
      EXPECT_NE(pAgain->GetNodeID(), nFirstID) << "a removed node is never handed out again";
      aRemoved.push_back(nFirstID);
      aRebuilt.push_back(pAgain->GetNodeID());
    }
  }
  // The count was 1 right after the removal, so a 2 here would come from a stale entry met by
  // teardown.
  for (uint32_t nID : aRemoved)
    EXPECT_EQ(log.TimesGone(nID), 1) << "teardown deletes no removed node again";
  // The rebuilt nodes were never removed, so their one deletion is the teardown's.
  for (uint32_t nID : aRebuilt)
    EXPECT_EQ(log.TimesGone(nID), 1);
}

TEST_F(StreamFactoryRemoval, RemovingOneSingleNodeKeepsEveryOtherField)
{
  CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
  std::vector<std::pair<int, CNode*>> aKept;
  // Fills every cache and single field before the removal, so that one cleared by mistake shows up
  // below.
  for (const TKind& kind : AllKinds())
    aKept.emplace_back(kind.nType, kind.get(factory));
  // The same request as the table's, so this is the node already listed in aKept. That pointer is
  // stale after the removal, and the loop below passes over its kind.
  CNode* pSlowMerge = NodeOf(factory.GetSlowMergeChangesetNode(4, References()));
  factory.RemoveNode(pSlowMerge);
  for (const auto& kept : aKept)
  {
    // Always found, because aKept was filled from the same table.
    const TKind* pKind = nullptr;
    for (const TKind& kind : AllKinds())
      pKind = kind.nType == kept.first ? &kind : pKind;
    if (kept.first == NODE_TYPE_SLOW_MERGE_CHANGESET)
      continue;
    // Dialog nodes are new on every request; the other kinds are met again.
    if (IsDialog(kept.first))
      continue;
    // The same pointer back means the factory still holds the node; a cleared field would make it
    // build another one.
    EXPECT_EQ(pKind->get(factory), kept.second) << kept.first;
  }
}

// A node the factory does not hold (of a type it caches, but of another
// class) only goes: no field or entry of the factory is touched.
TEST_F(StreamFactoryRemoval, ANodeTheFactoryDoesNotHoldOnlyGoes)
{
  CDestructionLog log;
  CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
  // These five nodes fill the places that strays of the same types could wrongly clear.
  CNode* pArchived = NodeOf(factory.GetArchivedChangesetsNode());
  CNode* pFile = NodeOf(factory.GetStreamFileNode(Named<VRO::TFile>(1, L"f"), VCM::CFilePath(L"/dev")));
  CNode* pStream = NodeOf(factory.GetStreamNode());
  CNode* pSlowMerge = NodeOf(factory.GetSlowMergeChangesetNode(4, References()));
  CNode* pClobber = NodeOf(factory.GetClobberChangesetDlgNode(1, L"a", L"b", L"c"));
  // NODE_TYPE_LINKED_COMPONENT is the one type here of which this test has requested no node, so
  // its stray also covers removal when there is nothing to find.
  for (TNodeType nType : {NODE_TYPE_ARCHIVED_CHANGESETS, NODE_TYPE_STREAM_FILE, NODE_TYPE_LINKED_COMPONENT,
                          NODE_TYPE_STREAM, NODE_TYPE_SLOW_MERGE_CHANGESET, NODE_TYPE_CLOBBER_CHANGESET_DLG})
  {
    // On the heap, because RemoveNode deletes the node it is given, as the count after it
    // confirms.
    CTestNode* pStray = new CTestNode(L"stray", 0, nType, &factory);
    const uint32_t nID = pStray->GetNodeID();
    factory.RemoveNode(pStray);
    EXPECT_EQ(log.TimesGone(nID), 1) << nType;
  }
  // The requests repeat the arguments used above; with another file ID or path a different node
  // could come back for a reason that has nothing to do with the strays.
  EXPECT_EQ(NodeOf(factory.GetArchivedChangesetsNode()), pArchived);
  EXPECT_EQ(NodeOf(factory.GetStreamFileNode(Named<VRO::TFile>(1, L"f"), VCM::CFilePath(L"/dev"))), pFile);
  EXPECT_EQ(NodeOf(factory.GetStreamNode()), pStream);
  EXPECT_EQ(NodeOf(factory.GetSlowMergeChangesetNode(4, References())), pSlowMerge)
    << "the reusable nodes' fields are cleared only for their own node";
  EXPECT_EQ(NodeOf(factory.GetClobberChangesetDlgNode(1, L"a", L"b", L"c")), pClobber);
}

// The order the factory's teardown keeps: maps of the stream's items and
// changesets, the dialog list, the single lists, the file histories,
// submitted changesets and shared folders, the project item's history, and
// the stream node.
TEST_F(StreamFactoryRemoval, TeardownDeletesEveryNodeOnceInOrderTheStreamNodeLast)
{
  CDestructionLog log;
  std::vector<uint32_t> aIDs;
  {
    CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
    // Made in another order than teardown's; the dialog list keeps the
    // order of its requests.
    for (auto it = AllKinds().rbegin(); it != AllKinds().rend(); ++it)
      if (!IsDialog(it->nType))
        aIDs.push_back(it->get(factory)->GetNodeID());
    // In table order, unlike the other kinds: requested in reverse, the dialogs would also be
    // deleted in reverse and the comparison with the table would fail.
    for (const TKind& kind : AllKinds())
      if (IsDialog(kind.nType))
        aIDs.push_back(kind.get(factory)->GetNodeID());
  }
  std::vector<int> aExpected;
  for (const TKind& kind : AllKinds())
    aExpected.push_back(kind.nType);
  // Comparing whole lists also catches a node deleted twice and a node the factory made without
  // being asked.
  EXPECT_EQ(log.Types(), aExpected);
  for (uint32_t nID : aIDs)
    EXPECT_EQ(log.TimesGone(nID), 1);
}

TEST_F(StreamFactoryRemoval, EachMapGoesInAscendingKeyOrder)
{
  CDestructionLog log;
  // Indexed by ascending file ID, not by order of request: slot 0 is file 10, slot 1 file 20, slot
  // 2 file 30.
  std::vector<uint32_t> aIDs(3);
  {
    CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
    const VCM::CFilePath path(L"/dev");
    // File 30 is requested first, so teardown in order of creation would give 30, 10, 20 instead
    // of the expected 10, 20, 30.
    aIDs[2] = NodeOf(factory.GetStreamFileNode(Named<VRO::TFile>(30, L"c"), path))->GetNodeID();
    aIDs[0] = NodeOf(factory.GetStreamFileNode(Named<VRO::TFile>(10, L"a"), path))->GetNodeID();
    aIDs[1] = NodeOf(factory.GetStreamFileNode(Named<VRO::TFile>(20, L"b"), path))->GetNodeID();
  }
  // Stops the test before the loop below could index past the end of a shorter log.
  ASSERT_EQ(log.aGone.size(), 3u);
  for (size_t i = 0; i < aIDs.size(); ++i)
    EXPECT_EQ(log.aGone[i].nID, aIDs[i]);
}

// --- linked shared folders ---

TEST_F(StreamFactoryRemoval, ALinkedSharedFolderLeavesOnlyTheLinkedCache)
{
  CDestructionLog log;
  CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
  // The linked node is made from both records, and the shared one also has a plain node of its
  // own. Two caches thus hold nodes for component 2, and a removal must tell them apart.
  const VRO::TComponent parent = Component(1), shared = Component(2);
  CComponentNodePtr parentNode = factory.GetComponentNode(parent, L"parent");
  CComponentNodePtr sharedNode = factory.GetComponentNode(shared, L"shared");
  CLinkedComponentNodePtr linked = factory.GetLinkedComponentNode(shared, parent, L"linked");
  NodeOf(parentNode)->AddChild(NodeOf(linked));
  EXPECT_EQ(NodeOf(CLinkedComponentNodePtr(CNodePtr(NodeOf(linked)))), NodeOf(linked))
    << "a generic handle of the linked node converts to its handle";
  // The linked node is no component node to the handles, so the conversion gives null instead of a
  // handle of the wrong class.
  EXPECT_EQ(NodeOf(CComponentNodePtr(CNodePtr(NodeOf(linked)))), nullptr);

  const uint32_t nLinkedID = NodeOf(linked)->GetNodeID();
  factory.RemoveNode(NodeOf(linked));
  EXPECT_EQ(log.TimesGone(nLinkedID), 1);
  // Removing the link must not drop the plain node of the same shared folder.
  EXPECT_EQ(NodeOf(factory.GetComponentNode(shared, L"shared")), NodeOf(sharedNode));
  CLinkedComponentNodePtr again = factory.GetLinkedComponentNode(shared, parent, L"linked");
  EXPECT_NE(NodeOf(again)->GetNodeID(), nLinkedID);
}

TEST_F(StreamFactoryRemoval, ALinkedSharedFolderWhoseParentWentFirstStillLeavesItsCache)
{
  CDestructionLog log;
  CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
  // The parent's flags differ from the shared folder's, so the keys checked at the end show which
  // number belongs to which component.
  const VRO::TComponent parent = Component(1, 1), shared = Component(2);
  CNode* pParent = NodeOf(factory.GetComponentNode(parent, L"parent"));
  CNode* pLinked = NodeOf(factory.GetLinkedComponentNode(shared, parent, L"linked"));
  pParent->AddChild(pLinked);
  // As the node framework deletes a parent: its children are let go first.
  pParent->RemoveChild(pLinked);
  factory.RemoveNode(pParent);
  // Read after the parent went and before the linked node does, the last point at which pLinked is
  // valid.
  const uint32_t nLinkedID = pLinked->GetNodeID();
  // The linked node no longer has a parent to ask, so its cache entry has to be found without one.
  factory.RemoveNode(pLinked);
  EXPECT_NE(NodeOf(factory.GetLinkedComponentNode(shared, parent, L"linked"))->GetNodeID(), nLinkedID);
  // The parent comes first, then the shared folder, each as ID and flag: parent 1 with flag 1 and
  // shared folder 2 with flag 0 give 1/1/2/0.
  EXPECT_EQ(CLinkedComponentNode::GetKey(shared, parent), VCM::CString(L"1/1/2/0"));
  EXPECT_EQ(CComponentNode::GetKey(parent), VCM::CString(L"1/1"));
}

TEST_F(StreamFactoryRemoval, ASharedFolderMetAgainIsMarkedOnlyWhenItChanged)
{
  CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
  CComponentNodePtr node = factory.GetComponentNode(Component(2), L"shared");
  // Linked after the first request, so that building the node is not counted.
  CDirtyProbe probe(NodeOf(node));
  factory.GetComponentNode(Component(2), L"shared");
  EXPECT_EQ(probe.Count(), 0);
  // Only the path changes. ID and flags stay, so the key does too and the same node is met again
  // with new data.
  VRO::TComponent moved = Component(2);
  moved.tPath = VCM::CFilePath(L"/elsewhere");
  EXPECT_EQ(NodeOf(factory.GetComponentNode(moved, L"shared")), NodeOf(node));
  EXPECT_EQ(probe.Count(), 1);
  factory.GetComponentNode(moved, L"renamed");
  // The count is a running total: one for the new path and one for the new name.
  EXPECT_EQ(probe.Count(), 2);
  EXPECT_EQ(node->GetName(), VCM::CString(L"renamed"));
  EXPECT_NE(NodeOf(factory.GetComponentNode(Component(2, 1), L"shared")), NodeOf(node)) << "reversed is another key";
  // The link has to go while the watched node lives, and the factory deletes that node at the end
  // of the test.
  probe.Detach();
}

} // namespace
} // namespace KOLVEX
