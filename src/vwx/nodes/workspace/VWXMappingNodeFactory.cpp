/*
 * Answers what the nodes of one workspace need to know about their surroundings: the connection,
 * the stream's factory, the repository's features and the synchronised changeset. Connection,
 * stream and feature lookups go through the repository factory and give null or false when a link
 * on the way is missing, so callers must test the result. The changeset reference is read from the
 * workspace once and kept until ResetSynchronisedChangesetRef, which has to follow whatever moves
 * the workspace to another changeset. It also lets the user tie active issues to the workspace.
 */
#include "VWXMappingNodeFactory.h"

#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VROUserIssueEnum.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssueSelectionDlg.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactoryPending.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The repository feature word's issue tracking bit.
const unsigned int FEATURE_ISSUES = 0x2;
const int ANSWER_CANCEL = 5101;

} // namespace

CMappingNodeFactory::CMappingNodeFactory(CReposNodeFactory* pReposFactory, const VRW::CWorkspacePtr& workspace)
  : m_pMyChangesetsNode(nullptr), m_pIntegChangesetsNode(nullptr), m_pPendingChangesetsNode(nullptr),
    m_pActiveIssuesNode(nullptr), m_pWorkspaceChangesNode(nullptr), m_pWorkspaceIssuesNode(nullptr),
    m_pNavWorkspaceNode(nullptr), m_pReposFactory(pReposFactory), m_tWorkspace(workspace), m_nSyncChangesetRef(0),
    m_pPending(std::make_unique<TPendingNodes>())
{
}

CMappingNodeFactory::~CMappingNodeFactory()
{
  // Pending nodes are merged first so that DeleteNodes meets them together with the rest. The
  // workspace handle is let go last, after the nodes that work on it.
  MergePendingNodes();
  DeleteNodes();
  m_tWorkspace = VRW::CWorkspacePtr();
}

CConnectionNodeFactory* CMappingNodeFactory::GetConnectionFactory()
{
  return m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
}

VRM::CConnectionProxy* CMappingNodeFactory::GetConnection() const
{
  CConnectionNodeFactory* pConnections = m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

// Goes from the online repository view to the workspace's stream record and from there to the
// stream's node, whose factory is the answer. Null means that a step failed, for instance that the
// stream is not in the enumeration.
CStreamNodeFactory* CMappingNodeFactory::GetStreamFactory()
{
  VRO::CReposViewProxy* pRepos = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  if (pRepos == nullptr)
    return nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view = pRepos->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr || !m_tWorkspace.IsOk())
    return nullptr;
  VRO::TStream stream;
  if (!pStreams->GetByID(m_tWorkspace->GetStreamID(), stream))
    return nullptr;
  CStreamNode* pStreamNode = static_cast<CStreamNode*>(m_pReposFactory->GetStreamNode(stream));
  return pStreamNode != nullptr ? pStreamNode->GetStreamFactory() : nullptr;
}

unsigned int CMappingNodeFactory::GetSynchronisedChangesetRef()
{
  // A kept value of 0 means not yet read. A workspace that itself answers 0 is therefore asked
  // again on the next call.
  if (m_nSyncChangesetRef == 0 && m_tWorkspace.IsOk())
    m_nSyncChangesetRef = m_tWorkspace->GetRootSyncChangesetRef();
  return m_nSyncChangesetRef;
}

void CMappingNodeFactory::ResetSynchronisedChangesetRef()
{
  m_nSyncChangesetRef = 0;
  // The integrated changesets depend on this reference, so their node is marked to be renewed if
  // it has been made.
  if (m_pIntegChangesetsNode != nullptr)
    m_pIntegChangesetsNode->SetDirty(true);
}

void CMappingNodeFactory::ResetCustomActions()
{
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(GetMappingNode());
  pRoot->SetCustomActionsLoaded(false);
}

bool CMappingNodeFactory::HasReposFeature(unsigned int nFlag) const
{
  VRO::CReposViewProxy* pRepos = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  // With several bits in nFlag, one that is set is enough: flags of 0x6 tested with 0x2 give true.
  return pRepos != nullptr && (pRepos->GetReposFlags() & nFlag) != 0;
}

bool CMappingNodeFactory::HasIssueTracking() const
{
  return HasReposFeature(FEATURE_ISSUES);
}

// The issues the user picks become the workspace's in the user's issue
// table; Cancel stops the offer for good.
bool CMappingNodeFactory::CheckActiveIssues()
{
  // Every way out returns true, so a missing feature, a cancelled dialog or an empty choice does
  // not hold up the caller's change. The cheap tests on flags and options come before those that
  // build the dialog.
  if (!HasIssueTracking())
    return true;
  VRO::COptionsConfig options;
  if (!options.PromptActiveIssueCreate())
    return true;
  if (m_tWorkspace.IsOk() && m_tWorkspace->HasRequiredIssueType())
    return true;
  const unsigned int nMappingID = m_tWorkspace.IsOk() ? m_tWorkspace->GetWorkspaceID() : 0;
  // Without a stored tree path the dialog's list would be empty and it
  // would not show: the change goes on without asking the server first.
  if (!CActiveIssueSelectionDlg::HasStoredSelection(m_pReposFactory, nMappingID))
    return true;
  CActiveIssueSelectionDlg dialog(GetMainFrameWindow(), m_pReposFactory, nMappingID, true);
  if (dialog.GetIssueCount() <= 0)
    return true;
  if (dialog.ShowModal() == ANSWER_CANCEL)
  {
    // The stored option makes the PromptActiveIssueCreate test above end later calls early.
    options.SetPromptActiveIssueCreate(false);
    return true;
  }
  VCM::CArray<unsigned int> aIDs;
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRO::CUserIssueEnum* pIssues = pView != nullptr ? pView->GetUserIssueEnum() : nullptr;
  if (pIssues == nullptr || !m_tWorkspace.IsOk() || !dialog.GetSelectedIssueIDs(aIDs))
    return true;
  // Declared before the changes begin, so the database stays attached until after they are
  // finalised.
  VRM::CConnectDBAutoAttach attach(VRM::CConnectDB::GetDB());
  pIssues->BeginChanges();
  for (int i = 0; i < aIDs.GetCount(); ++i)
  {
    VRO::TUserIssue issue;
    // An issue that is no longer in the table is passed over, and the others are still written in
    // the same batch.
    if (!pIssues->GetByID(aIDs[i], issue))
      continue;
    issue.nMappingId = m_tWorkspace->GetWorkspaceID();
    pIssues->UpdateIssue(issue);
  }
  pIssues->FinaliseChanges();
  return true;
}

// Sorts deeper paths first, so that a folder's contents come before the folder. With 2 segments in
// a and 5 in b the result is 3, which puts b ahead; equal depths compare as equal whatever their
// names.
int CMappingNodeFactory::CompareFilePaths(const VCM::CFilePath* a, const VCM::CFilePath* b)
{
  return b->GetSegmentCount() - a->GetSegmentCount();
}

} // namespace VWX
} // namespace KOLVEX
