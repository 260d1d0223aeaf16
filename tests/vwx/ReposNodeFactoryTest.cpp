// The repository factory's single nodes: what each is, that each is made
// once and again after its deletion, the issue form's remembered pages,
// forgetting a workspace factory, and what is still alive at teardown.

#include "VRWWorkspace.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXComponentsAdminNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIssueViewsNode.h"
#include "VWXMIMEAdminNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergePathsNode.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXReportsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposNodeFactoryNodes.h"
#include "VWXReposScriptsNode.h"
#include "VWXStreamHierarchyNode.h"
#include "VWXStreamsNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;

// Gives the table's lambdas one common return type: whatever pointer type a getter returns is
// converted to CNodePtr first and from there to CNode*. The result is a plain pointer, so the
// tests use it only while the node lives and ask the getter again after a deletion.
template <class TPtr> CNode* Raw(const TPtr& node)
{
  return static_cast<CNodePtr>(node);
}

// One getter with the type and name its node must have. The getter sits in a function object that
// takes the factory, so the same row can be run against a different factory in each test, and run
// again to see what the factory holds now.
struct TSingleRow
{
  // Names the row in failure messages and also serves as its identity: the deletion test compares
  // these pointers, not the text, so two rows must not share one literal.
  const char* pszGetter;
  std::function<CNode*(CReposNodeFactory&)> get;
  TNodeType nType;
  const wchar_t* pszName;
};

// Builds the table that three tests walk, so a row added here is at once checked for single
// creation, for deletion and at teardown. The repository node itself is not in the table; the
// teardown test asks for it separately.
std::vector<TSingleRow> SingleRows()
{
  return {
    {"GetStreamsNode", [](CReposNodeFactory& f) { return Raw(f.GetStreamsNode()); }, NODE_TYPE_STREAMS, L"Streams"},
    {"GetMyWorkspacesNode", [](CReposNodeFactory& f) { return Raw(f.GetMyWorkspacesNode()); },
     NODE_TYPE_MY_WORKSPACES, L"My Workspaces"},
    {"GetStreamHierarchyNode", [](CReposNodeFactory& f) { return Raw(f.GetStreamHierarchyNode()); },
     NODE_TYPE_STREAM_HIERARCHY, L"Stream Hierarchy"},
    {"GetIssueViewsNode", [](CReposNodeFactory& f) { return Raw(f.GetIssueViewsNode()); }, NODE_TYPE_ISSUE_VIEWS,
     L"Issue Views"},
    {"GetMIMEAdminNode", [](CReposNodeFactory& f) { return Raw(f.GetMIMEAdminNode()); }, NODE_TYPE_MIME_ADMIN,
     L"File Types"},
    {"GetReposScriptsNode", [](CReposNodeFactory& f) { return Raw(f.GetReposScriptsNode()); },
     NODE_TYPE_REPOS_SCRIPTS, L"Scripts"},
    {"GetReportsNode", [](CReposNodeFactory& f) { return Raw(f.GetReportsNode()); }, NODE_TYPE_REPORTS, L"Reports"},
    {"GetMergePathsNode", [](CReposNodeFactory& f) { return Raw(f.GetMergePathsNode()); }, NODE_TYPE_MERGE_PATHS,
     L"Merge Rules"},
    {"GetComponentsAdminNode", [](CReposNodeFactory& f) { return Raw(f.GetComponentsAdminNode()); },
     NODE_TYPE_COMPONENTS_ADMIN, L"Shared Folders"},
    {"GetArchivedChangesetsAllNode", [](CReposNodeFactory& f) { return Raw(f.GetArchivedChangesetsAllNode()); },
     NODE_TYPE_ARCHIVED_CHANGESETS_ALL, L"All Changesets"},
    {"GetProjectsNode", [](CReposNodeFactory& f) { return Raw(f.GetProjectsNode()); }, NODE_TYPE_PROJECTS,
     L"Projects"},
    {"GetMyTasksNode", [](CReposNodeFactory& f) { return Raw(f.GetMyTasksNode()); }, NODE_TYPE_MY_TASKS, L"My Tasks"},
    {"GetMyWorkNode", [](CReposNodeFactory& f) { return Raw(f.GetMyWorkNode()); }, NODE_TYPE_MY_WORK, L"My Work"},
    {"GetIssueFindResultNode", [](CReposNodeFactory& f) { return Raw(f.GetIssueFindResultNode()); },
     NODE_TYPE_ISSUE_FIND_RESULT, L"Results"},
    {"GetMyIssuesNode", [](CReposNodeFactory& f) { return Raw(f.GetMyIssuesNode()); }, NODE_TYPE_MY_ISSUES,
     L"My Issues"},
    {"GetIssuesNode", [](CReposNodeFactory& f) { return Raw(f.GetIssuesNode()); }, NODE_TYPE_ISSUES, L"Issues"},
    {"GetMyReviewsNode", [](CReposNodeFactory& f) { return Raw(f.GetMyReviewsNode()); }, NODE_TYPE_MY_REVIEWS,
     L"My Reviews"},
    {"GetMyShelvesetsNode", [](CReposNodeFactory& f) { return Raw(f.GetMyShelvesetsNode()); },
     NODE_TYPE_MY_SHELVESETS, L"My Shelved Changesets"},
    {"GetAllPendingMergeChangesetsNode",
     [](CReposNodeFactory& f) { return Raw(f.GetAllPendingMergeChangesetsNode()); },
     NODE_TYPE_ALL_PENDING_MERGE_CHANGESETS, L"All Pending Merges"},
    {"GetMergeChangesetsNode", [](CReposNodeFactory& f) { return Raw(f.GetMergeChangesetsNode()); },
     NODE_TYPE_MERGE_CHANGESETS, L"Merge Changesets"},
    {"GetUnshelveChangesetsNode", [](CReposNodeFactory& f) { return Raw(f.GetUnshelveChangesetsNode()); },
     NODE_TYPE_UNSHELVE_CHANGESETS, L"Shelved Changesets"},
    {"GetUnshelveStreamsNode", [](CReposNodeFactory& f) { return Raw(f.GetUnshelveStreamsNode()); },
     NODE_TYPE_UNSHELVE_STREAMS, L"Shelved Changeset Streams"},
    {"GetMergesNode", [](CReposNodeFactory& f) { return Raw(f.GetMergesNode()); }, NODE_TYPE_MERGES, L"Merging"},
    {"GetMergeIssuesNode", [](CReposNodeFactory& f) { return Raw(f.GetMergeIssuesNode()); }, NODE_TYPE_MERGE_ISSUES,
     L"Merge Issues"},
  };
}

// Runs every row against one shared factory, so a getter that handed out another getter's node
// would fail on the type or the name.
TEST(ReposNodeFactory, EachSingleNodeIsMadeOnceWithItsTypeNameAndFactory)
{
  // Declared before the repository factory, which gets its address, and so destroyed after it.
  CConnectionNodeFactory tConnection(nullptr);
  CReposNodeFactory tRepos(&tConnection, nullptr);
  for (const TSingleRow& row : SingleRows())
  {
    CNode* pNode = row.get(tRepos);
    // Ends the test on null, because the checks below dereference the node.
    ASSERT_NE(pNode, nullptr) << row.pszGetter;
    EXPECT_EQ(pNode->GetType(), row.nType) << row.pszGetter;
    EXPECT_EQ(pNode->GetName(), VCM::CString(row.pszName)) << row.pszGetter;
    EXPECT_EQ(pNode->GetNodeFactory(), &tRepos) << row.pszGetter;
    // The first node is still alive here, so equal addresses do mean the same node.
    EXPECT_EQ(row.get(tRepos), pNode) << row.pszGetter << ": a second call returns the same node";
  }
}

// Deletes each node in turn while all the others exist. With 24 rows that makes 24 deletions, each
// followed by a look at the 23 nodes that had to stay.
TEST(ReposNodeFactory, ADeletedSingleNodeIsForgottenAndTheOthersStay)
{
  CConnectionNodeFactory tConnection(nullptr);
  CReposNodeFactory tRepos(&tConnection, nullptr);
  const std::vector<TSingleRow> aRows = SingleRows();
  // Makes all nodes first. Without this pass the later rows would have no node yet that a wrong
  // deletion could hit.
  for (const TSingleRow& row : aRows)
    row.get(tRepos);
  for (const TSingleRow& row : aRows)
  {
    // Taken anew in each round, because the rounds before have replaced nodes and with them their
    // IDs. The row's own ID goes in too, which keeps index i the same in aOtherIDs and aRows.
    std::vector<uint32_t> aOtherIDs;
    for (const TSingleRow& other : aRows)
      aOtherIDs.push_back(other.get(tRepos)->GetNodeID());
    CNode* pNode = row.get(tRepos);
    // Read before Delete(), since pNode must not be touched afterwards. IDs are compared and not
    // addresses, because a new node may be allocated where the deleted one was.
    const uint32_t nOld = pNode->GetNodeID();
    pNode->Delete();
    // The getter has to notice that its node is gone: a stale pointer kept in the factory would
    // come back here.
    CNode* pFresh = row.get(tRepos);
    ASSERT_NE(pFresh, nullptr) << row.pszGetter;
    EXPECT_NE(pFresh->GetNodeID(), nOld) << row.pszGetter << ": a new node after the deletion";
    EXPECT_EQ(pFresh->GetType(), row.nType) << row.pszGetter;
    for (size_t i = 0; i < aRows.size(); ++i)
    {
      // Comparing pointers is enough, as both come from the same aRows. The row just deleted is
      // skipped because its ID has rightly changed.
      if (aRows[i].pszGetter != row.pszGetter)
      {
        EXPECT_EQ(aRows[i].get(tRepos)->GetNodeID(), aOtherIDs[i])
          << aRows[i].pszGetter << " stays when " << row.pszGetter << "'s node goes";
      }
    }
  }
}

// Pages are kept per issue type: type 7 goes from 0 to 3 to 5, while type 2 keeps its 1
// throughout. A type that was never stored reads as 0, so callers cannot tell it from a type
// stored with page 0.
TEST(ReposNodeFactory, RemembersTheIssueFormPagePerIssueType)
{
  // Neither a connection nor a view is needed, as the remembered pages depend on neither.
  CReposNodeFactory tRepos(nullptr, nullptr);
  EXPECT_EQ(tRepos.GetIssueXRCInitPage(7), 0) << "never stored";
  tRepos.SetIssueXRCInitPage(7, 3);
  tRepos.SetIssueXRCInitPage(2, 1);
  EXPECT_EQ(tRepos.GetIssueXRCInitPage(7), 3);
  tRepos.SetIssueXRCInitPage(7, 5);
  EXPECT_EQ(tRepos.GetIssueXRCInitPage(7), 5) << "a later page replaces the earlier";
  EXPECT_EQ(tRepos.GetIssueXRCInitPage(2), 1);
  // Asked after the other types were stored, to show that their pages do not leak into a type
  // without one.
  EXPECT_EQ(tRepos.GetIssueXRCInitPage(0), 0);
}

// Removal only takes the entry out of the map. Ownership thereby passes back to the caller, while
// entries still in the map are deleted with the repository factory.
TEST(ReposNodeFactory, ForgetsAWorkspaceFactoryWithoutDeletingIt)
{
  CReposNodeFactory tRepos(nullptr, nullptr);
  // Both are allocated with new because the repository factory deletes what it still holds at its
  // end. After the removal below, pFirst has to be deleted by hand and pSecond must not be.
  CMappingNodeFactory* pFirst = new CMappingNodeFactory(&tRepos, VRW::CWorkspacePtr());
  CMappingNodeFactory* pSecond = new CMappingNodeFactory(&tRepos, VRW::CWorkspacePtr());
  tRepos.SetMappingFactory(1, pFirst);
  tRepos.SetMappingFactory(2, pSecond);
  // Lives on the stack and was never registered, so a removal that deleted its argument would
  // break here too.
  CMappingNodeFactory tStranger(&tRepos, VRW::CWorkspacePtr());
  tRepos.RemoveMappingFactory(&tStranger);
  EXPECT_EQ(tRepos.GetMappingFactories().GetCount(), 2) << "an unknown factory changes nothing";
  tRepos.RemoveMappingFactory(pFirst);
  ASSERT_EQ(tRepos.GetMappingFactories().GetCount(), 1);
  CMappingNodeFactory* pHeld = nullptr;
  // The count alone would not tell which entry went, so the one under key 2 is looked up and must
  // be the second factory.
  EXPECT_TRUE(tRepos.GetMappingFactories().GetAt(2, pHeld));
  EXPECT_EQ(pHeld, pSecond);
  delete pFirst; // the caller owns it now: the sanitizer build sees a second deletion
}

// Looks, while it goes, at the repository's nodes that should outlive it.
class CTeardownWitness : public CMappingNodeFactory
{
public:
  CTeardownWitness(CReposNodeFactory* pRepos, std::vector<uint32_t>* pSeen)
    : CMappingNodeFactory(pRepos, VRW::CWorkspacePtr()), m_pRepos(pRepos), m_pSeen(pSeen)
  {
  }
  // Runs when the repository factory deletes its workspace factories. The getters would make a
  // missing node anew instead of returning null, so the IDs are recorded: a node made again at
  // this point would carry another ID than the one noted before the teardown.
  ~CTeardownWitness() override
  {
    m_pSeen->push_back(Raw(m_pRepos->GetStreamsNode())->GetNodeID());
    m_pSeen->push_back(Raw(m_pRepos->GetReposNode())->GetNodeID());
  }

private:
  CReposNodeFactory* m_pRepos;
  // Belongs to the test and has to outlive the repository factory, whose destruction writes to it.
  std::vector<uint32_t>* m_pSeen;
};

// Fixes the order of teardown: a workspace factory may still reach the repository's nodes from its
// destructor, so those nodes have to go after it.
TEST(ReposNodeFactory, WorkspaceFactoriesGoBeforeTheRepositorysNodes)
{
  // These three stand outside the inner block, because they are filled in it or at its end and
  // read after it.
  std::vector<uint32_t> aSeen;
  uint32_t nStreams = 0;
  uint32_t nRepos = 0;
  {
    CReposNodeFactory tRepos(nullptr, nullptr);
    for (const TSingleRow& row : SingleRows())
      row.get(tRepos);
    nStreams = Raw(tRepos.GetStreamsNode())->GetNodeID();
    nRepos = Raw(tRepos.GetReposNode())->GetNodeID();
    // The repository factory now owns the witness and deletes it at the closing brace below, which
    // is when aSeen gets its two IDs.
    tRepos.SetMappingFactory(4, new CTeardownWitness(&tRepos, &aSeen));
  }
  // The order follows the witness's destructor, streams node first and repository node second. An
  // empty list would mean that the witness was never deleted.
  EXPECT_EQ(aSeen, (std::vector<uint32_t>{nStreams, nRepos})) << "the workspace factory saw the same nodes alive";
}

} // namespace
} // namespace KOLVEX
