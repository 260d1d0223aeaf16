// The stream node factory without a server: what a repeated request meets
// and updates, the keys that keep the families apart, the reusable nodes,
// removal by node type (the kinds the removal table left out and the linked
// shared folders included), and the order of its teardown, which the
// sanitizer build checks for double and missed deletes.

#include "StreamNodeFactoryFixture.h"
#include "TestNode.h"
#include "VCMFilePath.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROComponent.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VROIssue.h"
#include "VROMergePath.h"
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
#include "VWXFileHistoryBaseNode.h"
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
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

// Checks which requests to a CStreamNodeFactory meet an existing node and which make a new one,
// and what a repeated request changes on the node it meets. gtest builds this fixture anew for
// each TEST_F, so no node or cached key passes from one test to the next. The usual path is to ask
// for a node, put a CDirtyProbe on it, ask again with a changed record, then compare node
// pointers, stored record and mark count. Tests that must see a teardown build their own factory
// in an inner scope and read a CDestructionLog that outlives it.
class StreamFactory : public ::testing::Test
{
protected:
  // Both repository arguments are null, so nothing here can reach a connection. Stream 3, named
  // "dev" and described as "development", is the baseline that the UpdateStream test returns to
  // before it counts marks.
  StreamFactory() : m_tRepos(nullptr, nullptr), m_tFactory(&m_tRepos, Stream(3, L"dev", L"development")) {}

  // Declared before m_tFactory because that factory holds a pointer to it. Members are destroyed
  // in reverse order, so the repository factory outlives the stream factory's teardown; swapping
  // the two lines would break that.
  CReposNodeFactory m_tRepos;
  CStreamNodeFactory m_tFactory;
};

// --- the five item families ---

struct TItemFamily
{
  const char* pszName;
  int nType;
  // Each getter returns its own handle type; wrapping it with NodeOf gives one CNode* signature,
  // so a single loop can run the same checks on unrelated families.
  std::function<CNode*(CStreamNodeFactory&, const VRO::TChangeItem&)> get;
};

// The tests below loop over this table, so a new row is covered by them without further code. The
// type constant in a row must be the one its getter's nodes report, as the first loop compares
// them.
const TItemFamily s_aItemFamilies[] = {
  {"submitted", NODE_TYPE_CHANGESET_ITEM,
   [](CStreamNodeFactory& f, const VRO::TChangeItem& i) { return NodeOf(f.GetChangesetItemNode(i)); }},
  {"review", NODE_TYPE_REVIEW_CHANGESET_ITEM,
   [](CStreamNodeFactory& f, const VRO::TChangeItem& i) { return NodeOf(f.GetReviewChangesetItemNode(i)); }},
  {"server-held", NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM,
   [](CStreamNodeFactory& f, const VRO::TChangeItem& i) { return NodeOf(f.GetServerCurrentChangesetItemNode(i)); }},
  {"shelved", NODE_TYPE_SHELVE_CHANGESET_ITEM,
   [](CStreamNodeFactory& f, const VRO::TChangeItem& i) { return NodeOf(f.GetShelveChangesetItemNode(i)); }},
  {"clobber", NODE_TYPE_CLOBBER_CHANGESET_ITEM,
   [](CStreamNodeFactory& f, const VRO::TChangeItem& i) { return NodeOf(f.GetClobberChangesetItemNode(i)); }},
};

// The key is made of changeset ID and item number, never the path: "CS12" with item 4 gives
// "CS12/4" for a.txt and b.txt alike. The second request therefore meets the first node and only
// replaces its record.
TEST_F(StreamFactory, OneItemKeyTwiceGivesOneNodeWithTheSecondRecordAndMarksNothing)
{
  for (const TItemFamily& family : s_aItemFamilies)
  {
    SCOPED_TRACE(family.pszName);
    CNode* pFirst = family.get(m_tFactory, Item(L"CS12", 4, L"a.txt"));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetType(), family.nType);
    // Created after the first request, so the count covers only what the second request does.
    CDirtyProbe probe(pFirst);
    CNode* pSecond = family.get(m_tFactory, Item(L"CS12", 4, L"b.txt"));
    EXPECT_EQ(pSecond, pFirst);
    // Read through pFirst rather than pSecond, which shows that the record was replaced on the
    // node callers already hold. The cast relies on all five item classes deriving from
    // CChangeItemNode.
    EXPECT_EQ(static_cast<CChangeItemNode*>(pFirst)->GetChangeItem().pszPath.GeneratePath(), VCM::CString(L"b.txt"));
    EXPECT_EQ(probe.Count(), 0) << "a hit neither marks nor refreshes";
    EXPECT_NE(family.get(m_tFactory, Item(L"CS12", 5, L"a.txt")), pFirst) << "another item number";
    EXPECT_NE(family.get(m_tFactory, Item(L"CS13", 4, L"a.txt")), pFirst) << "another changeset";
  }
}

// The five families build the same key text for one item, so they must not share one lookup. If
// two of them did, one would hand out the other's node and the set would end up with fewer entries
// than the table has rows.
TEST_F(StreamFactory, OneItemInEveryFamilyHasANodeInEach)
{
  std::set<CNode*> aNodes;
  for (const TItemFamily& family : s_aItemFamilies)
    aNodes.insert(family.get(m_tFactory, Item(L"CS12", 4, L"a.txt")));
  EXPECT_EQ(aNodes.size(), sizeof(s_aItemFamilies) / sizeof(s_aItemFamilies[0]));
  EXPECT_EQ(CStreamNodeFactory::GetItemKey(Item(L"CS12", 4, L"a.txt")), VCM::CString(L"CS12/4"));
}

// --- changesets ---

TEST_F(StreamFactory, ASubmittedChangesetIsMarkedOnlyWhenItsRecordChanged)
{
  // Submitted changesets compare the incoming record with the stored one, unlike the item families
  // above, which take the new record without a mark.
  CChangesetNodePtr first = m_tFactory.GetChangesetNode(Change(9, L"CS9", L"first"));
  CDirtyProbe probe(NodeOf(first));
  EXPECT_EQ(NodeOf(m_tFactory.GetChangesetNode(Change(9, L"CS9", L"first"))), NodeOf(first));
  EXPECT_EQ(probe.Count(), 0);
  // Same number and ID, other description: the node is kept, its record replaced, and the count
  // goes from 0 to 1.
  EXPECT_EQ(NodeOf(m_tFactory.GetChangesetNode(Change(9, L"CS9", L"second"))), NodeOf(first));
  EXPECT_EQ(probe.Count(), 1);
  EXPECT_EQ(first->GetChange().pszDescription, VCM::CString(L"second"));
  EXPECT_EQ(first->GetDescription(), VCM::CString(L"second")) << "the filter searches the fresh description";
  // The number is 9 in both requests and only the text differs, "CS9" against "CS9b", so a lookup
  // by number would wrongly meet the first node here.
  EXPECT_NE(NodeOf(m_tFactory.GetChangesetNode(Change(9, L"CS9b"))), NodeOf(first)) << "kept by ID text";
}

// A batch holds the new nodes outside the cache: a node asked for twice
// within it is one node, and after it the cache holds the same nodes,
// however the keys came.
TEST_F(StreamFactory, ChangesetNodesMadeInABatchAreTheCachesAfterIt)
{
  // Filled in request order 30, 100, 29, 2, so index 2 is the node of "29" and index 0 that of
  // "30". The checks below depend on these positions.
  std::vector<CNode*> aMade;
  {
    // Two batches are open at once and the inner one is destroyed first. Nesting must neither lose
    // the held nodes nor make them twice, whichever of the two hands them to the cache.
    const CStreamNodeFactory::CChangesetBatch outer(&m_tFactory);
    const CStreamNodeFactory::CChangesetBatch inner(&m_tFactory);
    // As text the keys sort as 100, 2, 29, 30, so this order is neither ascending nor descending
    // and the batch cannot count on sorted arrival. The number is 1 throughout, which leaves the
    // ID text as the only difference.
    for (const wchar_t* pszID : {L"30", L"100", L"29", L"2"})
      aMade.push_back(NodeOf(m_tFactory.GetChangesetNode(Change(1, pszID))));
    EXPECT_EQ(NodeOf(m_tFactory.GetChangesetNode(Change(1, L"29", L"again"))), aMade[2]) << "found while held";
    EXPECT_EQ(static_cast<CChangesetNode*>(aMade[2])->GetChange().pszDescription, VCM::CString(L"again"));
  }
  const wchar_t* aIDs[] = {L"30", L"100", L"29", L"2"};
  // Runs after the scope has closed both batches, so these hits must come from the cache itself.
  for (size_t i = 0; i < aMade.size(); ++i)
    EXPECT_EQ(NodeOf(m_tFactory.GetChangesetNode(Change(1, aIDs[i]))), aMade[i]) << "in the cache after it";
  // Only a node the cache holds is forgotten by its removal.
  const uint32_t nRemoved = aMade[0]->GetNodeID();
  // The node ID is read before this call because the pointer must not be used after it. IDs are
  // compared instead of pointers since a new node may be allocated at the address the old one had.
  m_tFactory.RemoveNode(aMade[0]);
  EXPECT_NE(NodeOf(m_tFactory.GetChangesetNode(Change(1, L"30")))->GetNodeID(), nRemoved);
}

// A listing finds each changeset next to the last one found, in either
// direction or by jumps; whatever the walk, each ID text has its one node,
// and one taken out of the cache meanwhile is made anew while its
// neighbours, met from a place that moved, are still theirs.
TEST_F(StreamFactory, EveryWalkOfTheChangesetsMeetsTheNodeOfEachIDText)
{
  const int nCount = 40;
  // Maps each number to the node expected for it. The walks read it by reference, so the entry
  // replaced after the removal is what the later walks compare with.
  std::map<int, CNode*> mapMade;
  {
    const CStreamNodeFactory::CChangesetBatch batch(&m_tFactory);
    // Made from 40 down to 1, while the text order of the keys is 1, 10, 11 and so on, so creation
    // order and key order differ.
    for (int n = nCount; n >= 1; --n)
      mapMade[n] = NodeOf(m_tFactory.GetChangesetNode(Change(static_cast<uint32_t>(n), std::to_wstring(n).c_str())));
  }
  std::vector<std::vector<int>> aWalks{{}, {}, {}};
  for (int n = 1; n <= nCount; ++n)
  {
    // The three walks go upwards, downwards and by jumps, to move the remembered place in both
    // directions and over distances.
    aWalks[0].push_back(n);
    aWalks[1].push_back(nCount + 1 - n);
    // As 7 and 40 share no factor, n * 7 modulo 40 takes each value from 0 to 39 once, so the walk
    // visits every changeset exactly once: n = 1 gives 8, n = 5 gives 36, n = 6 wraps to 3 and n =
    // 40 gives 1. Another nCount needs a multiplier without a common factor.
    aWalks[2].push_back(1 + (n * 7) % nCount);
  }
  // ASSERT_EQ returns from the function it stands in, here the lambda. A mismatch ends this walk
  // only, and the test goes on with the next one.
  const auto fnWalk = [&](const std::vector<int>& aWalk, const char* pszWhen) {
    for (int n : aWalk)
      ASSERT_EQ(NodeOf(m_tFactory.GetChangesetNode(Change(static_cast<uint32_t>(n), std::to_wstring(n).c_str()))),
                mapMade[n])
        << pszWhen << ", changeset " << n;
  };
  for (const std::vector<int>& aWalk : aWalks)
    fnWalk(aWalk, "every node cached");
  // Read while the node still exists; afterwards it is the only way to tell the remade node from
  // the removed one.
  const uint32_t nRemoved = mapMade[20]->GetNodeID();
  m_tFactory.RemoveNode(mapMade[20]);
  CNode* pRemade = NodeOf(m_tFactory.GetChangesetNode(Change(20, L"20")));
  EXPECT_NE(pRemade->GetNodeID(), nRemoved);
  // Without this update the walks below would compare changeset 20 with a pointer to the removed
  // node.
  mapMade[20] = pRemade;
  for (const std::vector<int>& aWalk : aWalks)
    fnWalk(aWalk, "after a removal");
}

// These three families are kept by change number, where submitted changesets are kept by ID text.
// They share the base CChangeRecordNode, which lets one loop read the record of each.
TEST_F(StreamFactory, NumberedChangesetFamiliesKeepTheFresherRecord)
{
  const std::vector<std::function<CChangeRecordNode*(const VRO::TChange&)>> aGetters = {
    [&](const VRO::TChange& c) { return static_cast<CChangeRecordNode*>(NodeOf(m_tFactory.GetReviewChangesetNode(c))); },
    [&](const VRO::TChange& c) {
      return static_cast<CChangeRecordNode*>(NodeOf(m_tFactory.GetServerCurrentChangesetNode(c)));
    },
    [&](const VRO::TChange& c) { return static_cast<CChangeRecordNode*>(NodeOf(m_tFactory.GetShelveChangesetNode(c))); },
  };
  for (const auto& get : aGetters)
  {
    CChangeRecordNode* pFirst = get(Change(9, L"CS9", L"first"));
    // Number 9 comes back with another ID and description and still meets the first node, whose
    // record then carries the new ID.
    EXPECT_EQ(get(Change(9, L"renamed", L"second")), pFirst) << "kept by number";
    EXPECT_EQ(pFirst->GetChange().pszID, VCM::CString(L"renamed"));
    // The reverse case: the ID "CS9" was used before, but number 10 is new, so a new node is made.
    EXPECT_NE(get(Change(10, L"CS9")), pFirst);
  }
}

// The key joins change ID, source stream and destination stream, as in "CS9/3/4". The state is not
// part of it, so a change that goes from pending to excluded stays one node.
TEST_F(StreamFactory, OneChangeOnOneMergePathTakesTheLatestStateOnTwoPathsHasTwoNodes)
{
  CMergePathChangesetNodePtr first =
    m_tFactory.GetMergePathChangesetNode(Path(3, 4), Change(9, L"CS9"), VDB::MERGE_PATH_CHANGE_PENDING);
  CMergePathChangesetNodePtr again =
    m_tFactory.GetMergePathChangesetNode(Path(3, 4), Change(9, L"CS9", L"new"), VDB::MERGE_PATH_CHANGE_EXCLUDED);
  EXPECT_EQ(NodeOf(again), NodeOf(first));
  // Asked of the first handle although the second request brought the state, since both refer to
  // one node.
  EXPECT_EQ(first->GetState(), VDB::MERGE_PATH_CHANGE_EXCLUDED) << "where the list that asked shows it";
  EXPECT_EQ(first->GetChange().pszDescription, VCM::CString(L"new"));
  EXPECT_NE(NodeOf(m_tFactory.GetMergePathChangesetNode(Path(5, 4), Change(9, L"CS9"), VDB::MERGE_PATH_CHANGE_PENDING)),
            NodeOf(first))
    << "another source";
  EXPECT_NE(NodeOf(m_tFactory.GetMergePathChangesetNode(Path(3, 6), Change(9, L"CS9"), VDB::MERGE_PATH_CHANGE_PENDING)),
            NodeOf(first))
    << "another destination";
  EXPECT_EQ(CStreamNodeFactory::GetMergePathKey(Change(9, L"CS9"), Path(3, 4)), VCM::CString(L"CS9/3/4"));
}

// --- file histories ---

TEST_F(StreamFactory, AHistoryEntryWithoutFileIDIsOfThePassedFile)
{
  // The entry carries file ID 0, so the passed 77 takes its place both in the node and in the key.
  const VCM::CFilePath path(L"/dev/a.txt");
  CNodePtr first = m_tFactory.GetFileHistoryItemNode(History(1, 0, 2), 77, path);
  ASSERT_NE(static_cast<CNode*>(first), nullptr);
  CFileHistoryBaseNode* pNode = static_cast<CFileHistoryBaseNode*>(static_cast<CNode*>(first));
  EXPECT_EQ(pNode->GetFileID(), 77u);
  // The file ID is resolved before the key is built. Were the raw 0 used instead, the next
  // request, whose entry names file 77 itself, would miss this node.
  EXPECT_EQ(CStreamNodeFactory::GetHistoryKey(History(1, 0, 2), 77), VCM::CString(L"1/3/77/2"));
  // Here the entry has its own file ID, so the passed 5 is ignored and the key is "1/3/77/2"
  // again. The hit replaces the record but keeps the first path, not "/x".
  CNodePtr again = m_tFactory.GetFileHistoryItemNode(History(1, 77, 2, L"later"), 5, VCM::CFilePath(L"/x"));
  EXPECT_EQ(static_cast<CNode*>(again), static_cast<CNode*>(first));
  EXPECT_EQ(pNode->GetRecord().pszChangeID, VCM::CString(L"later"));
  EXPECT_EQ(pNode->GetPath(), path);
}

// Kinds 1, 2 and 4 have a node class; 0, 3 and 5 stand for values around them that have none,
// which also shows that 3 is not read as 1 and 2 combined.
TEST(StreamFactoryHistory, AnEntryGetsTheClassOfItsKindAndNoneForAnotherKind)
{
  const struct
  {
    uint32_t nKind;
    int nType;
  } aCases[] = {{1, NODE_TYPE_FILE_HISTORY_REV},
                {2, NODE_TYPE_FILE_HISTORY_PARENT_STREAM},
                {4, NODE_TYPE_FILE_HISTORY_CHILD_STREAM},
                {0, NODE_TYPE_NONE},
                {3, NODE_TYPE_NONE},
                {5, NODE_TYPE_NONE}};
  // Declared outside the factory's scope so that it is still there when the factory deletes its
  // nodes at the closing brace.
  CDestructionLog log;
  {
    CStreamNodeFactory factory(nullptr, Stream(3, L"dev"));
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(tCase.nKind);
      // The second round asks for keys that already have a node, or for a kind refused before, and
      // the answer must not change.
      for (int nTimes = 0; nTimes < 2; ++nTimes)
        EXPECT_EQ(factory.GetFileHistoryItemNode(History(tCase.nKind, 8, 1), 8, VCM::CFilePath()).GetType(),
                  tCase.nType);
    }
  }
  // Twelve requests leave three nodes: one for each of the kinds 1, 2 and 4, the repeats having
  // met the first. A node stored for a refused kind or a second one for a repeat would raise the
  // count.
  EXPECT_EQ(log.aGone.size(), 3u) << "the other kinds stored nothing";
}

TEST_F(StreamFactory, AStreamFileHistoryKeepsItsFirstPathAndImage)
{
  // Both requests name file 8, and that alone decides the node. Path and image only matter when it
  // is made, so a repeat with b.txt and IMG_ERROR changes nothing.
  CStreamFileHistoryNodePtr first =
    m_tFactory.GetStreamFileHistoryNode(VCM::CFilePath(L"/dev/a.txt"), 8, IMG_INFORMATION);
  CStreamFileHistoryNodePtr again = m_tFactory.GetStreamFileHistoryNode(VCM::CFilePath(L"/dev/b.txt"), 8, IMG_ERROR);
  EXPECT_EQ(NodeOf(again), NodeOf(first));
  EXPECT_EQ(first->GetPath(), VCM::CFilePath(L"/dev/a.txt"));
  EXPECT_EQ(first->GetTreeImage(false), IMG_INFORMATION);
}

// --- the stream's tree ---

TEST_F(StreamFactory, ARepeatedFileIsMarkedAFolderOrADeletedItemIsNot)
{
  const VCM::CFilePath path(L"/dev/dir");
  CStreamFileNodePtr file = m_tFactory.GetStreamFileNode(Named<VRO::TFile>(5, L"a.txt"), path);
  CStreamFolderNodePtr folder = m_tFactory.GetStreamFolderNode(VRO::TFolder(), path);
  CStreamDelFileNodePtr delFile = m_tFactory.GetStreamDelFileNode(Named<VRO::TDeletedFile>(6, L"old"), path);
  CStreamDelFolderNodePtr delFolder = m_tFactory.GetStreamDelFolderNode(Named<VRO::TDeletedFolder>(7, L"gone"), path);
  // The probes start after all four nodes exist, so each counts only the marks from its own
  // repeated request.
  CDirtyProbe fileProbe(NodeOf(file)), folderProbe(NodeOf(folder)), delFileProbe(NodeOf(delFile)),
    delFolderProbe(NodeOf(delFolder));

  // Brings a new name and a new path: the name is taken and the node marked, the path is dropped.
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamFileNode(Named<VRO::TFile>(5, L"b.txt"), VCM::CFilePath(L"/x"))), NodeOf(file));
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamFolderNode(VRO::TFolder(), VCM::CFilePath(L"/x"))), NodeOf(folder));
  // The new record is stored here as well, yet without a mark, which is where deleted items differ
  // from files.
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamDelFileNode(Named<VRO::TDeletedFile>(6, L"older"), path)), NodeOf(delFile));
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamDelFolderNode(Named<VRO::TDeletedFolder>(7, L"went"), path)),
            NodeOf(delFolder));

  EXPECT_EQ(fileProbe.Count(), 1);
  EXPECT_EQ(folderProbe.Count(), 0);
  EXPECT_EQ(delFileProbe.Count(), 0);
  EXPECT_EQ(delFolderProbe.Count(), 0);
  EXPECT_EQ(file->GetRecord().strName, VCM::CString(L"b.txt"));
  EXPECT_EQ(file->GetPath(), path) << "the path stays";
  EXPECT_EQ(delFile->GetRecord().strName, VCM::CString(L"older"));
  EXPECT_EQ(delFolder->GetRecord().strName, VCM::CString(L"went"));
}

// --- single nodes ---

TEST_F(StreamFactory, EachSingleGetterKeepsItsNode)
{
  // Each row pairs a getter without a key with the type its node must report. A new getter of this
  // kind needs only a row here.
  const struct
  {
    const char* pszName;
    int nType;
    std::function<CNode*(CStreamNodeFactory&)> get;
  } aSingles[] = {
    {"stream", NODE_TYPE_STREAM, [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamNode()); }},
    {"archived", NODE_TYPE_ARCHIVED_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetArchivedChangesetsNode()); }},
    {"review", NODE_TYPE_REVIEW_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetReviewChangesetsNode()); }},
    {"server-held", NODE_TYPE_SERVER_CURRENT_CHANGESETS,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetServerCurrentChangesetsNode()); }},
    {"shelved", NODE_TYPE_SHELVE_CHANGESETS, [](CStreamNodeFactory& f) { return NodeOf(f.GetShelveChangesetsNode()); }},
    {"pending", NODE_TYPE_STREAM_PENDING_MERGES,
     [](CStreamNodeFactory& f) { return NodeOf(f.GetStreamPendingMergesNode()); }},
    {"from", NODE_TYPE_SRC_MERGE_RULES, [](CStreamNodeFactory& f) { return NodeOf(f.GetSrcMergeRulesNode()); }},
    {"to", NODE_TYPE_DST_MERGE_RULES, [](CStreamNodeFactory& f) { return NodeOf(f.GetDstMergeRulesNode()); }},
    {"shared", NODE_TYPE_COMPONENTS, [](CStreamNodeFactory& f) { return NodeOf(f.GetComponentsNode()); }},
    {"manage", NODE_TYPE_MANAGE_COMPONENTS, [](CStreamNodeFactory& f) { return NodeOf(f.GetManageComponentsNode()); }},
  };
  for (const auto& single : aSingles)
  {
    SCOPED_TRACE(single.pszName);
    CNode* pFirst = single.get(m_tFactory);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetType(), single.nType);
    // The node points back to the factory that made it, which matters with several streams open,
    // as each has its own factory and its own set of these nodes.
    EXPECT_EQ(pFirst->GetNodeFactory(), &m_tFactory);
    EXPECT_EQ(single.get(m_tFactory), pFirst);
  }
}

TEST_F(StreamFactory, AProjectItemHistoryIsMarkedOnceForAnotherRecord)
{
  VRO::TStreamData item;
  item.nId = 4;
  item.strName = L"task";
  CStreamTypeChangesetsNodePtr node = m_tFactory.GetStreamTypeChangesetsNode(item);
  CDirtyProbe probe(NodeOf(node));
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamTypeChangesetsNode(item)), NodeOf(node));
  EXPECT_EQ(probe.Count(), 0) << "an equal record";
  // A copy with one field changed, so the mark that follows can only come from the description.
  VRO::TStreamData other = item;
  other.strDescription = L"now described";
  m_tFactory.GetStreamTypeChangesetsNode(other);
  EXPECT_EQ(probe.Count(), 1);
  EXPECT_EQ(node->GetRecord().strDescription, VCM::CString(L"now described"));
  // Asks for the changed record once more. A factory that marked the node but kept the old record
  // would see a difference again and count 2.
  m_tFactory.GetStreamTypeChangesetsNode(other);
  EXPECT_EQ(probe.Count(), 1) << "the record was stored";
}

// One node serves all slow merges, one after another. While it holds a loaded merge a further
// request gets an empty handle, and the caller must be ready for that.
TEST_F(StreamFactory, TheSlowMergeNodeInUseIsNotHandedOutAndKeepsWhatItHad)
{
  VCM::CArray<VCM::CString> astrFirst, astrSecond;
  astrFirst.Add(L"CS1");
  astrSecond.Add(L"CS2");
  astrSecond.Add(L"CS3");
  CSlowMergeChangesetNodePtr node = m_tFactory.GetSlowMergeChangesetNode(4, astrFirst);
  ASSERT_NE(NodeOf(node), nullptr);
  EXPECT_EQ(node->GetName(), VCM::CString(L"Merge Changeset"));
  // This is what puts the node in use; requesting it alone does not.
  node->KeepLoadedMerge(std::make_unique<CSlowMergeChangesetNode::TLoadedMerge>());
  EXPECT_EQ(NodeOf(m_tFactory.GetSlowMergeChangesetNode(5, astrSecond)), nullptr);
  // The refused request asked for stream 5 with two changesets. Stream 4 and the single "CS1" must
  // still be there, so the refusal has to come before anything is written to the node.
  EXPECT_EQ(node->GetDstStreamID(), 4u);
  ASSERT_EQ(node->GetChangeIDs().GetCount(), 1);
  EXPECT_EQ(node->GetChangeIDs()[0], VCM::CString(L"CS1"));

  // Taking the merge out frees the node, and the next request gets the same one, now with stream 5
  // and two IDs.
  EXPECT_NE(node->TakeLoadedMerge(), nullptr);
  EXPECT_FALSE(node->InUse()) << "a window took the merge";
  EXPECT_EQ(NodeOf(m_tFactory.GetSlowMergeChangesetNode(5, astrSecond)), NodeOf(node)) << "reused";
  EXPECT_EQ(node->GetDstStreamID(), 5u);
  EXPECT_EQ(node->GetChangeIDs().GetCount(), 2);
}

TEST_F(StreamFactory, TheClobberDialogNodeInUseIsNotHandedOut)
{
  CClobberChangesetDlgNodePtr node = m_tFactory.GetClobberChangesetDlgNode(1, L"a", L"b", L"c");
  ASSERT_NE(NodeOf(node), nullptr);
  // Loading puts this node in use, and TakeLoadedData below releases it again. The request between
  // the two must be refused with the stored values untouched.
  node->Load();
  EXPECT_EQ(NodeOf(m_tFactory.GetClobberChangesetDlgNode(2, L"d", L"e", L"f")), nullptr);
  EXPECT_EQ(node->GetStored().nNumber, 1u);
  // Ownership passes to the caller, so the data outlives the node's reuse for the next request. It
  // holds what the first request gave, hence the third text "c".
  std::unique_ptr<CClobberChangesetDlgNode::TLoadedData> pData = node->TakeLoadedData();
  ASSERT_NE(pData, nullptr);
  EXPECT_EQ(pData->strThird, VCM::CString(L"c"));
  EXPECT_EQ(NodeOf(m_tFactory.GetClobberChangesetDlgNode(2, L"d", L"e", L"f")), NodeOf(node));
  EXPECT_EQ(node->GetStored().strSecond, VCM::CString(L"e"));
}

TEST_F(StreamFactory, TheSharedFoldersNodeIsGivenOnlyOnceMade)
{
  CStreamNodeFactory other(&m_tRepos, Stream(4, L"other"));
  // The handle starts with another factory's node, not empty, so a failed request that cleared or
  // replaced it would be noticed.
  CComponentsNodePtr handle = other.GetComponentsNode();
  CNode* pOther = NodeOf(handle);
  EXPECT_FALSE(m_tFactory.GetComponentsNodeIfLoaded(handle));
  EXPECT_EQ(NodeOf(handle), pOther) << "the handle is left as it was";
  CComponentsNodePtr made = m_tFactory.GetComponentsNode();
  // Now that the node exists the call returns true and redirects the handle from the other
  // stream's node to this one's.
  EXPECT_TRUE(m_tFactory.GetComponentsNodeIfLoaded(handle));
  EXPECT_EQ(NodeOf(handle), NodeOf(made));
}

// --- the stream ---

TEST_F(StreamFactory, OnlyANewNameOrDescriptionMarksAnExistingStreamNode)
{
  VRO::TStream moved = Stream(3, L"dev", L"development");
  moved.nParentID = 9;
  moved.strPath = L"/other/dev";
  // No stream node has been made yet, so there is nothing to mark, but the record must be stored
  // all the same.
  m_tFactory.UpdateStream(Stream(3, L"renamed early"));
  EXPECT_EQ(m_tFactory.GetStream().strName, VCM::CString(L"renamed early")) << "stored without a stream node";

  // Back to the baseline before the node is made. From here the record in "moved" differs in
  // parent and path only, which is why it must cause no mark.
  m_tFactory.UpdateStream(Stream(3, L"dev", L"development"));
  CStreamNodePtr node = m_tFactory.GetStreamNode();
  CDirtyProbe probe(NodeOf(node));
  m_tFactory.UpdateStream(moved);
  EXPECT_EQ(probe.Count(), 0);
  EXPECT_EQ(m_tFactory.GetStream().nParentID, 9u);
  m_tFactory.UpdateStream(Stream(3, L"dev", L"described anew"));
  EXPECT_EQ(probe.Count(), 1);
  m_tFactory.UpdateStream(Stream(3, L"dev2", L"described anew"));
  EXPECT_EQ(probe.Count(), 2);
  EXPECT_EQ(node->GetTreeTxt(), VCM::CString(L"dev2"));
}

TEST_F(StreamFactory, TheStreamNodeSurvivesItsRemoval)
{
  // Local to the test body, so it is gone before the fixture's own teardown and records only what
  // happens during the test.
  CDestructionLog log;
  CNode* pStream = NodeOf(m_tFactory.GetStreamNode());
  m_tFactory.RemoveNode(pStream);
  EXPECT_TRUE(log.aGone.empty());
  EXPECT_EQ(NodeOf(m_tFactory.GetStreamNode()), pStream);
}

TEST_F(StreamFactory, ResettingCustomActionsHasTheStreamNodeLoadThemAgain)
{
  // No stream node exists yet; the call must cope with that.
  m_tFactory.ResetCustomActions();
  CStreamNodePtr node = m_tFactory.GetStreamNode();
  // Sets the flag by hand, since nothing is loaded here, so that the reset has something to clear.
  node->SetCustomActionsLoaded(true);
  m_tFactory.ResetCustomActions();
  EXPECT_FALSE(node->AreCustomActionsLoaded());
}

TEST_F(StreamFactory, RefreshingChangesetsRebuildsTheListsThatExist)
{
  // With no list made yet this has nothing to rebuild. It must not make the lists either or affect
  // later ones, as the check below finds the archived list not initialised.
  m_tFactory.RefreshChangesets();
  CArchivedChangesetsNodePtr archived = m_tFactory.GetArchivedChangesetsNode();
  CStreamTypeChangesetsNodePtr history = m_tFactory.GetStreamTypeChangesetsNode(VRO::TStreamData());
  EXPECT_FALSE(archived->IsInitialised());
  m_tFactory.RefreshChangesets();
  EXPECT_TRUE(archived->IsInitialised());
  EXPECT_TRUE(history->IsInitialised());
}

TEST_F(StreamFactory, ItsServerIsItsRepositorysServer)
{
  EXPECT_EQ(m_tFactory.GetReposFactory(), &m_tRepos);
  EXPECT_EQ(m_tFactory.GetConnectionFactory(), m_tRepos.GetConnectionFactory());
  // A factory without a repository answers null for the connection instead of following the null
  // pointer.
  CStreamNodeFactory orphan(nullptr, Stream(1, L"x"));
  EXPECT_EQ(orphan.GetConnectionFactory(), nullptr);
}

// --- changeset windows ---

TEST_F(StreamFactory, EveryDialogRequestMakesANodeAndRemovingOneKeepsTheOthersInOrder)
{
  // Outlives the factory in the inner scope, so the deletions of its teardown can be read after
  // the closing brace.
  CDestructionLog log;
  std::vector<uint32_t> aIDs;
  {
    CStreamNodeFactory factory(&m_tRepos, Stream(3, L"dev"));
    const VRO::TChange change = Change(9, L"CS9");
    CNode* pFirst = NodeOf(factory.GetStreamChangesetDlgNode(change, CHANGESET_DLG_VIEW));
    CNode* pSecond = NodeOf(factory.GetReviewChangesetDlgNode(change, CHANGESET_DLG_REVIEW, VRO::TIssue(), 2));
    CNode* pThird = NodeOf(factory.GetViewShelvesetChangesetDlgNode(change));
    CNode* pFourth = NodeOf(factory.GetStreamChangesetDlgNode(change, CHANGESET_DLG_VIEW));
    EXPECT_NE(pFourth, pFirst) << "never reused";
    EXPECT_EQ(pFirst->GetType(), NODE_TYPE_STREAM_CHANGESET_DLG);
    EXPECT_EQ(pSecond->GetType(), NODE_TYPE_REVIEW_CHANGESET_DLG);
    EXPECT_EQ(pThird->GetType(), NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG);
    // IDs are copied while the nodes live, because the pointers are of no use after the teardown.
    // The second node is left out, as it is removed next.
    aIDs = {pFirst->GetNodeID(), pThird->GetNodeID(), pFourth->GetNodeID()};
    factory.RemoveNode(pSecond);
    ASSERT_EQ(log.aGone.size(), 1u);
    // Drops the entry of the explicit removal, so what follows is the teardown alone.
    log.aGone.clear();
  }
  // Must stop the test on a mismatch, as the loop below indexes the log by position.
  ASSERT_EQ(log.aGone.size(), 3u);
  for (size_t i = 0; i < aIDs.size(); ++i)
    EXPECT_EQ(log.aGone[i].nID, aIDs[i]) << "teardown deletes the list in its order";
}

TEST(StreamChangesetDlgNode, IsNamedAfterTheWindowTitle)
{
  // Number 12 and ID "CS12" differ on purpose, so each title shows which of the two it uses.
  VRO::TChange change = Change(12, L"CS12");
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_VIEW, change), VCM::CString(L"View changeset 'CS12'"));
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_SUBMIT, change), VCM::CString(L"Submit changeset"));
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_SHELVE_AND_REVERT, change),
            VCM::CString(L"Shelve and revert changeset"));
  // The shelved title is built from the number, not the ID: 'shelveset/12' rather than
  // 'shelveset/CS12'.
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_VIEW_SHELVED, change),
            VCM::CString(L"View changeset 'shelveset/12'"));
  // A display ID, when there is one, takes the place of the ID in the title. Once it is cleared
  // below, the title falls back to the ID.
  change.strDisplayID = L"dev/12";
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_REVIEW, change), VCM::CString(L"Review changeset 'dev/12'"));
  change.pszID = L"100%s";
  change.strDisplayID.clear();
  EXPECT_EQ(CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_AMEND, change), VCM::CString(L"Amend changeset '100%s'"))
    << "an ID text is never a format";
}

} // namespace
} // namespace KOLVEX
