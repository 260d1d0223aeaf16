/*
 * Refreshes the workspace's node factory, then goes from the workspace's stream id to the stream
 * node, its factory and the archived changesets node, and refreshes that too. Any of these steps
 * may find nothing, and the walk then ends quietly. Since the factory goes first, its nodes are
 * read again even when no workspace or stream node is found.
 */
#include "VWXChangesetDlgRefreshFactoryFunctor.h"

#include "VRWWorkspace.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CChangesetDlgRefreshFactoryFunctor::Implement()
{
  if (m_pFactory == nullptr)
    return;
  m_pFactory->Refresh(true);
  CReposNodeFactory* pRepos = m_pFactory->GetReposFactory();
  if (pRepos == nullptr)
    return;
  // The workspace is held while its stream's node is looked up.
  const VRW::CWorkspacePtr workspace = m_pFactory->GetWorkspace();
  if (!workspace.IsOk())
    return;
  CStreamNodePtr stream = pRepos->GetStreamNode(workspace->GetStreamID());
  CStreamNode* pStream = static_cast<CStreamNode*>(stream);
  if (pStream == nullptr)
    return;
  CStreamNodeFactory* pStreamFactory = pStream->GetStreamFactory();
  if (pStreamFactory == nullptr)
    return;
  CArchivedChangesetsNodePtr archived = pStreamFactory->GetArchivedChangesetsNode();
  CArchivedChangesetsNode* pArchived = static_cast<CArchivedChangesetsNode*>(archived);
  if (pArchived != nullptr)
    pArchived->Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
