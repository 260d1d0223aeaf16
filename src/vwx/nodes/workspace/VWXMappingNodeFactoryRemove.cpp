// The workspace node factory's removal of one node and its destruction. A
// node leaves the entry that holds this very node (found under the key its
// own records give, else searched for), then goes, exactly once; the
// workspace root lives only under folder key 0, so its own folder ID finds
// no entry of it. A factory left empty has its owner forget it and goes.

#include "VDBFileRevRecord.h"
#include "VROChange.h"
#include "VROChangeItem.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VWXActiveIssuesNode.h"
#include "VWXChangesetMyTasksNode.h"
#include "VWXCurrentChangesetDelFileItemNode.h"
#include "VWXCurrentChangesetDelFolderItemNode.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXCurrentChangesetFolderItemNode.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXGuiThreadCheck.h"
#include "VWXIntegChangesetItemNode.h"
#include "VWXIntegChangesetNode.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingDelFolderNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXMappingNodeFactoryPending.h"
#include "VWXNavWorkspaceNode.h"
#include "VWXNodeCaches.h"
#include "VWXPendingChangesetItemNode.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWSFileHistoryLocalRevNode.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"
#include "VWXWorkspaceChangesNode.h"
#include "VWXWorkspaceIssuesNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

// Gives the cache key of the four current changeset item kinds. Folder items use the same tFileID
// field as file items, and what keeps the kinds apart is that each has a map of its own.
unsigned int FileIDOf(const CChangeItemNode& node)
{
  return node.GetChangeItem().tFileID;
}

// Items of integration and pending changesets are keyed by text made from the whole change item,
// through the factory's own GetItemKey, so the lookup must keep using that function and not a bare
// file ID.
VCM::CString ItemKeyOf(const CChangeItemNode& node)
{
  return CMappingNodeFactory::GetItemKey(node.GetChangeItem());
}

// Returns the ID as a string by value, so the key does not depend on the node, which is deleted
// soon after the lookup.
VCM::CString ChangeIDOf(const CChangeRecordNode& node)
{
  return node.GetChange().pszID;
}

} // namespace

// Takes a node out of whichever cache holds it and deletes it, on the GUI thread only. The caller
// must not use the pointer afterwards, nor the factory, unless it knows that other nodes remain:
// removing the last one destroys the factory as well. Null does nothing.
void CMappingNodeFactory::RemoveNode(CNode* pNode)
{
  AssertGuiThread();
  if (pNode == nullptr)
    return;
  // A node still waiting from a listing leaves its cache like any other.
  MergePendingNodes();
  // Each step answers true when the node's type is one of its own, whether or not an entry was
  // found, and that ends the chain. A NODE_TYPE_WORKSPACE_ISSUES node gets false, false, true; a
  // NODE_TYPE_WS_FILE_HISTORY node gets three times false and so reaches ForgetHistory.
  if (!ForgetWorkspaceItem(pNode) && !ForgetChangeset(pNode) && !ForgetSingle(pNode))
    ForgetHistory(pNode);
  // The keys are read from the node itself, so the delete has to follow the lookups. A node of a
  // type that no step knows is deleted here too.
  delete pNode;
  if (!IsEmpty())
    return;
  // The owner drops its pointer while this object still exists; after the delete it would be left
  // holding a dangling one.
  if (m_pReposFactory != nullptr)
    m_pReposFactory->RemoveMappingFactory(this);
  // Must stay the last statement, as no member may be touched after it. It also means that a
  // factory has to be created with new.
  delete this;
}

// Handles the nodes of files and folders, which are keyed by ID when controlled or deleted and by
// path when local-only. Live and deleted items have separate maps, so the same ID can stand in
// both without a clash.
bool CMappingNodeFactory::ForgetWorkspaceItem(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_MAPPING_FILE:
      ForgetKeyed(m_mapFileNodes, pNode, [](const CMappingFileNode& n) { return n.GetFile().nID; });
      return true;
    case NODE_TYPE_MAPPING_FOLDER:
    {
      CMappingFolderNode* pFolder = dynamic_cast<CMappingFolderNode*>(pNode);
      // The folder ID is checked before it is read as the key. This needs a node that can be
      // changed, while the key functions of the other kinds take a const one.
      if (pFolder != nullptr)
        pFolder->CheckFolderID();
      // Tries the folder's own ID first and searches for the pointer when that fails. A root whose
      // ID is 57 is not held under 57, so only the search finds its entry under 0. A failed cast
      // goes straight to the search.
      if (pFolder == nullptr || !RemoveEntry(m_mapFolderNodes, pFolder->GetFolderID(), pNode))
        ForgetHeld(m_mapFolderNodes, pNode);
      return true;
    }
    case NODE_TYPE_MAPPING_CLIENT_FILE:
      // The key is the path text from GeneratePath with its default arguments; other arguments
      // could give another text and miss the entry.
      ForgetKeyed(m_mapClientFileNodes, pNode,
                  [](const CMappingClientFileNode& n) { return n.GetPath().GeneratePath(); });
      return true;
    case NODE_TYPE_MAPPING_CLIENT_FOLDER:
      ForgetKeyed(m_mapClientFolderNodes, pNode,
                  [](const CMappingClientFolderNode& n) { return n.GetPath().GeneratePath(); });
      return true;
    case NODE_TYPE_MAPPING_DEL_FILE:
      ForgetKeyed(m_mapDelFileNodes, pNode, [](const CMappingDelFileNode& n) { return n.GetFile().nID; });
      return true;
    case NODE_TYPE_MAPPING_DEL_FOLDER:
      ForgetKeyed(m_mapDelFolderNodes, pNode, [](const CMappingDelFolderNode& n) { return n.GetFolder().nID; });
      return true;
    default: return false;
  }
}

// Handles changesets, keyed by change ID, and their items, keyed by file ID or by item key.
bool CMappingNodeFactory::ForgetChangeset(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_CURRENT_CHANGESET: ForgetKeyed(m_mapCurrentChangesetNodes, pNode, ChangeIDOf); return true;
    case NODE_TYPE_INTEG_CHANGESET: ForgetKeyed(m_mapIntegChangesetNodes, pNode, ChangeIDOf); return true;
    case NODE_TYPE_PENDING_CHANGESET:
      ForgetKeyed(m_mapPendingChangesetNodes, pNode,
                  [](const CPendingChangesetNode& n) { return n.GetChange().pszID.ToString(); });
      return true;
    case NODE_TYPE_CURRENT_CHANGESET_FILE_ITEM: ForgetKeyed(m_mapCurrentFileItemNodes, pNode, FileIDOf); return true;
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FILE_ITEM:
      ForgetKeyed(m_mapCurrentDelFileItemNodes, pNode, FileIDOf);
      return true;
    case NODE_TYPE_CURRENT_CHANGESET_FOLDER_ITEM:
      ForgetKeyed(m_mapCurrentFolderItemNodes, pNode, FileIDOf);
      return true;
    case NODE_TYPE_CURRENT_CHANGESET_DEL_FOLDER_ITEM:
      ForgetKeyed(m_mapCurrentDelFolderItemNodes, pNode, FileIDOf);
      return true;
    case NODE_TYPE_INTEG_CHANGESET_ITEM: ForgetKeyed(m_mapIntegItemNodes, pNode, ItemKeyOf); return true;
    case NODE_TYPE_PENDING_CHANGESET_ITEM: ForgetKeyed(m_mapPendingItemNodes, pNode, ItemKeyOf); return true;
    default: return false;
  }
}

// Handles the nodes kept in one pointer member each, and the dialog nodes, which are kept in a
// list. The members have to become null here, or IsEmpty never turns true and the factory stays.
bool CMappingNodeFactory::ForgetSingle(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_MY_CHANGESETS: ClearIfHeld(m_pMyChangesetsNode, pNode); return true;
    case NODE_TYPE_INTEG_CHANGESETS: ClearIfHeld(m_pIntegChangesetsNode, pNode); return true;
    case NODE_TYPE_PENDING_CHANGESETS: ClearIfHeld(m_pPendingChangesetsNode, pNode); return true;
    case NODE_TYPE_ACTIVE_ISSUES: ClearIfHeld(m_pActiveIssuesNode, pNode); return true;
    case NODE_TYPE_WORKSPACE_CHANGES: ClearIfHeld(m_pWorkspaceChangesNode, pNode); return true;
    case NODE_TYPE_WORKSPACE_ISSUES: ClearIfHeld(m_pWorkspaceIssuesNode, pNode); return true;
    case NODE_TYPE_NAV_WORKSPACE: ClearIfHeld(m_pNavWorkspaceNode, pNode); return true;
    case NODE_TYPE_WS_CHANGESET_DLG: RemoveListed(m_aDlgNodes, pNode); return true;
    default: return false;
  }
}

void CMappingNodeFactory::ForgetHistory(CNode* pNode)
{
  // Generic, because the submitted and the local revision nodes are different classes that both
  // offer GetRevision.
  const auto revisionKey = [](const auto& n) { return GetRevisionKey(n.GetRevision()); };
  switch (pNode->GetType())
  {
    case NODE_TYPE_WS_FILE_HISTORY:
      ForgetKeyed(m_mapFileHistoryNodes, pNode, [](const CWSFileHistoryNode& n) { return n.GetFileID(); });
      break;
    case NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV:
      ForgetKeyed(m_mapSubmittedRevNodes, pNode,
                  [&](const CWSFileHistorySubmittedRevNode& n) { return revisionKey(n); });
      break;
    case NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV:
      ForgetKeyed(m_mapLocalRevNodes, pNode, [&](const CWSFileHistoryLocalRevNode& n) { return revisionKey(n); });
      break;
    case NODE_TYPE_CHANGESET_MY_TASKS:
      ForgetKeyed(m_mapTasksNodes, pNode, [](const CChangesetMyTasksNode& n) { return n.GetChangesetID(); });
      break;
    // Nothing follows this step, so an unknown type passes silently and is still deleted by
    // RemoveNode. A new cached node type needs a case in one of the four steps, or its cache keeps
    // a dangling pointer.
    default: break;
  }
}

// Decides whether RemoveNode destroys the factory, so it has to cover every place that can hold a
// node, including those still pending. A new cache left out here would let the factory go while
// its nodes are alive.
bool CMappingNodeFactory::IsEmpty() const
{
  return m_pPending->IsEmpty() && m_mapFileNodes.GetCount() == 0 && m_mapFolderNodes.GetCount() == 0 && m_mapClientFileNodes.GetCount() == 0 &&
         m_mapClientFolderNodes.GetCount() == 0 && m_mapDelFileNodes.GetCount() == 0 &&
         m_mapDelFolderNodes.GetCount() == 0 && m_mapCurrentChangesetNodes.GetCount() == 0 &&
         m_mapCurrentFileItemNodes.GetCount() == 0 && m_mapCurrentDelFileItemNodes.GetCount() == 0 &&
         m_mapCurrentFolderItemNodes.GetCount() == 0 && m_mapCurrentDelFolderItemNodes.GetCount() == 0 &&
         m_mapIntegChangesetNodes.GetCount() == 0 && m_mapIntegItemNodes.GetCount() == 0 &&
         m_mapPendingChangesetNodes.GetCount() == 0 && m_mapPendingItemNodes.GetCount() == 0 &&
         m_mapFileHistoryNodes.GetCount() == 0 && m_mapSubmittedRevNodes.GetCount() == 0 &&
         m_mapLocalRevNodes.GetCount() == 0 && m_mapTasksNodes.GetCount() == 0 && m_aDlgNodes.GetCount() == 0 &&
         m_pMyChangesetsNode == nullptr && m_pIntegChangesetsNode == nullptr && m_pPendingChangesetsNode == nullptr &&
         m_pActiveIssuesNode == nullptr && m_pWorkspaceChangesNode == nullptr && m_pWorkspaceIssuesNode == nullptr &&
         m_pNavWorkspaceNode == nullptr;
}

// The changeset kinds go before the workspace items they may name.
void CMappingNodeFactory::DeleteNodes()
{
  // Unlike RemoveNode, this run does not test IsEmpty, so it never destroys the factory itself.
  DeleteValues(m_mapCurrentChangesetNodes);
  DeleteValues(m_mapCurrentFileItemNodes);
  DeleteValues(m_mapCurrentDelFileItemNodes);
  DeleteValues(m_mapCurrentFolderItemNodes);
  DeleteValues(m_mapCurrentDelFolderItemNodes);
  DeleteValues(m_mapIntegChangesetNodes);
  DeleteValues(m_mapIntegItemNodes);
  DeleteValues(m_mapPendingChangesetNodes);
  DeleteValues(m_mapPendingItemNodes);
  // Changeset file items can link to these file nodes, which is why their own map was emptied
  // earlier.
  DeleteValues(m_mapFileNodes);
  DeleteValues(m_mapFolderNodes);
  DeleteValues(m_mapClientFileNodes);
  DeleteValues(m_mapClientFolderNodes);
  DeleteValues(m_mapDelFileNodes);
  DeleteValues(m_mapDelFolderNodes);
  DeleteValues(m_mapFileHistoryNodes);
  DeleteValues(m_mapSubmittedRevNodes);
  DeleteValues(m_mapLocalRevNodes);
  DeleteValues(m_mapTasksNodes);
  DeleteValues(m_aDlgNodes);
  DeleteSingle(m_pMyChangesetsNode);
  DeleteSingle(m_pIntegChangesetsNode);
  DeleteSingle(m_pPendingChangesetsNode);
  DeleteSingle(m_pActiveIssuesNode);
  DeleteSingle(m_pWorkspaceChangesNode);
  DeleteSingle(m_pWorkspaceIssuesNode);
  DeleteSingle(m_pNavWorkspaceNode);
}

} // namespace VWX
} // namespace KOLVEX
