// The stream node factory's removal of one node: the node leaves the cache,
// list or field that holds it, then goes, exactly once. A node is found
// under the key its own records give; a cache whose key the node cannot
// give again (the number its caller passed, a parent that went first) is
// searched for the node itself, so that no entry is left behind to be
// handed out or deleted a second time.

#include "VROChange.h"
#include "VROChangeItem.h"
#include "VROComponent.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VROMergePath.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetItemNode.h"
#include "VWXChangesetLinkedTasksNode.h"
#include "VWXChangesetNode.h"
#include "VWXClobberChangesetDlgNode.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXComponentsNode.h"
#include "VWXDstMergeRulesNode.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXGuiThreadCheck.h"
#include "VWXLinkedComponentNode.h"
#include "VWXLinkedFolderComponentNode.h"
#include "VWXLinkedFoldersComponentNode.h"
#include "VWXManageComponentsNode.h"
#include "VWXMergePathChangesetNode.h"
#include "VWXNodeCaches.h"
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

namespace KOLVEX {
namespace VWX {

// Asks the four helpers in turn by node type; the first that knows the type ends the chain, so a
// type should be listed in one helper only. The helpers drop the factory's own reference and free
// nothing, as the delete is here. The caller's pointer is dead afterwards, unless it was null or
// the stream's own node.
void CStreamNodeFactory::RemoveNode(CNode* pNode)
{
  // Nothing here locks the caches and fields, so the removal relies on running on the GUI thread.
  AssertGuiThread();
  if (pNode == nullptr)
    return;
  // The factory's own stream node is left alone, neither forgotten nor deleted. The test is by
  // node ID, so another object carrying the same ID is spared too.
  if (m_pStreamNode != nullptr && pNode->GetNodeID() == m_pStreamNode->GetNodeID())
    return;
  // The last helper's answer is dropped: a node whose type none of the four knows is in no cache
  // named here and is still deleted below.
  if (!ForgetSingle(pNode) && !ForgetStreamItem(pNode) && !ForgetChangeset(pNode))
    ForgetSharedFolder(pNode);
  // This has to come last, because the helpers read the node's type and records to find its entry.
  delete pNode;
}

// Handles the types that have one field each in the factory. True means only that the type is
// listed here, not that the field held this very node, so a node the field does not hold still
// ends the chain and is deleted.
bool CStreamNodeFactory::ForgetSingle(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_ARCHIVED_CHANGESETS: ClearIfHeld(m_pArchivedChangesetsNode, pNode); return true;
    case NODE_TYPE_REVIEW_CHANGESETS: ClearIfHeld(m_pReviewChangesetsNode, pNode); return true;
    case NODE_TYPE_SLOW_MERGE_CHANGESET: ClearIfHeld(m_pSlowMergeChangesetNode, pNode); return true;
    case NODE_TYPE_SERVER_CURRENT_CHANGESETS: ClearIfHeld(m_pServerCurrentChangesetsNode, pNode); return true;
    case NODE_TYPE_SHELVE_CHANGESETS: ClearIfHeld(m_pShelveChangesetsNode, pNode); return true;
    case NODE_TYPE_COMPONENTS: ClearIfHeld(m_pComponentsNode, pNode); return true;
    case NODE_TYPE_MANAGE_COMPONENTS: ClearIfHeld(m_pManageComponentsNode, pNode); return true;
    case NODE_TYPE_STREAM_PENDING_MERGES: ClearIfHeld(m_pStreamPendingMergesNode, pNode); return true;
    case NODE_TYPE_SRC_MERGE_RULES: ClearIfHeld(m_pSrcMergeRulesNode, pNode); return true;
    case NODE_TYPE_DST_MERGE_RULES: ClearIfHeld(m_pDstMergeRulesNode, pNode); return true;
    case NODE_TYPE_STREAM_TYPE_CHANGESETS: ClearIfHeld(m_pStreamTypeChangesetsNode, pNode); return true;
    // This dialog node has a field of its own; the other changeset dialog nodes share a list in
    // ForgetStreamItem.
    case NODE_TYPE_CLOBBER_CHANGESET_DLG: ClearIfHeld(m_pClobberChangesetDlgNode, pNode); return true;
    default: return false;
  }
}

// Each keyed case pairs a map with a function that rebuilds the key from the node. That key must
// be the one the map was filled under, and the function's parameter must be the class that goes
// with the node type.
bool CStreamNodeFactory::ForgetStreamItem(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_STREAM_FILE:
      ForgetKeyed(m_mapFileNodes, pNode, [](const CStreamFileNode& n) { return n.GetRecord().nID; });
      return true;
    // Deleted files have a map apart from the live ones, so the same record ID may stand in both
    // and the node type decides which entry goes. Folders are split the same way.
    case NODE_TYPE_STREAM_DEL_FILE:
      ForgetKeyed(m_mapDelFileNodes, pNode, [](const CStreamDelFileNode& n) { return n.GetRecord().nID; });
      return true;
    case NODE_TYPE_STREAM_FILE_HISTORY:
      ForgetKeyed(m_mapStreamFileHistoryNodes, pNode, [](const CStreamFileHistoryNode& n) { return n.GetFileID(); });
      return true;
    case NODE_TYPE_STREAM_FOLDER:
      ForgetKeyed(m_mapFolderNodes, pNode, [](const CStreamFolderNode& n) { return n.GetRecord().nID; });
      return true;
    case NODE_TYPE_STREAM_DEL_FOLDER:
      ForgetKeyed(m_mapDelFolderNodes, pNode, [](const CStreamDelFolderNode& n) { return n.GetRecord().nID; });
      return true;
    // Three kinds of history row share one map and one base class. Their key takes the file ID
    // along with the history record.
    case NODE_TYPE_FILE_HISTORY_REV:
    case NODE_TYPE_FILE_HISTORY_PARENT_STREAM:
    case NODE_TYPE_FILE_HISTORY_CHILD_STREAM:
      ForgetKeyed(m_mapFileHistoryItemNodes, pNode,
                  [](const CFileHistoryBaseNode& n) { return GetHistoryKey(n.GetRecord(), n.GetFileID()); });
      return true;
    // These dialog nodes sit in a plain list, so no key is needed and the node itself is what is
    // looked for.
    case NODE_TYPE_STREAM_CHANGESET_DLG:
    case NODE_TYPE_REVIEW_CHANGESET_DLG:
    case NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG:
      RemoveListed(m_aDlgNodes, pNode);
      return true;
    default: return false;
  }
}

bool CStreamNodeFactory::ForgetChangeset(CNode* pNode)
{
  // Key of the review, server current and shelved changeset maps: the change's number, made
  // unsigned.
  const auto number = [](const CChangeRecordNode& n) { return static_cast<unsigned int>(n.GetChange().nID); };
  // Key of all five item maps. Equal keys in two of them do not clash, since the node type picks
  // the map before the key is used.
  const auto item = [](const CChangeItemNode& n) { return GetItemKey(n.GetChangeItem()); };
  switch (pNode->GetType())
  {
    case NODE_TYPE_CHANGESET:
      // Plain changesets are keyed by the text of their ID, not by the number that the other
      // changeset maps use.
      ForgetKeyed(m_mapChangesetNodes, pNode, [](const CChangesetNode& n) { return n.GetChange().pszID.ToString(); });
      return true;
    case NODE_TYPE_CHANGESET_ITEM: ForgetKeyed(m_mapChangesetItemNodes, pNode, item); return true;
    case NODE_TYPE_CHANGESET_LINKED_TASKS:
      ForgetKeyed(m_mapLinkedTasksNodes, pNode, [](const CChangesetLinkedTasksNode& n) { return n.GetKey(); });
      return true;
    case NODE_TYPE_REVIEW_CHANGESET: ForgetKeyed(m_mapReviewChangesetNodes, pNode, number); return true;
    case NODE_TYPE_REVIEW_CHANGESET_ITEM: ForgetKeyed(m_mapReviewItemNodes, pNode, item); return true;
    case NODE_TYPE_SERVER_CURRENT_CHANGESET: ForgetKeyed(m_mapServerCurrentChangesetNodes, pNode, number); return true;
    case NODE_TYPE_SERVER_CURRENT_CHANGESET_ITEM: ForgetKeyed(m_mapServerCurrentItemNodes, pNode, item); return true;
    case NODE_TYPE_SHELVE_CHANGESET: ForgetKeyed(m_mapShelveChangesetNodes, pNode, number); return true;
    case NODE_TYPE_SHELVE_CHANGESET_ITEM: ForgetKeyed(m_mapShelveItemNodes, pNode, item); return true;
    case NODE_TYPE_MERGE_PATH_CHANGESET:
      // The key joins the change with its merge path, so one change pending on two paths has two
      // entries and removing one node leaves the other's entry in place.
      ForgetKeyed(m_mapMergePathChangesetNodes, pNode, [](const CMergePathChangesetNode& n) {
        return GetMergePathKey(n.GetChange(), n.GetMergePath());
      });
      return true;
    case NODE_TYPE_CLOBBER_CHANGESET:
      ForgetKeyed(m_mapClobberChangesetNodes, pNode, [](const CClobberChangesetNode& n) { return n.GetKey(); });
      return true;
    case NODE_TYPE_CLOBBER_CHANGESET_ITEM: ForgetKeyed(m_mapClobberItemNodes, pNode, item); return true;
    default: return false;
  }
}

// A linked shared folder carries a number of its own, so the plain shared
// folders' cache is never searched on its behalf.
bool CStreamNodeFactory::ForgetSharedFolder(CNode* pNode)
{
  switch (pNode->GetType())
  {
    case NODE_TYPE_COMPONENT:
      // The key comes from the class's static GetKey, fed with the node's own component.
      ForgetKeyed(m_mapComponentNodes, pNode,
                  [](const CComponentNode& n) { return CComponentNode::GetKey(n.GetComponent()); });
      return true;
    case NODE_TYPE_LINKED_COMPONENT:
      // The parent is part of the key: one component linked under two parents has two entries, and
      // only the one under this node's parent goes.
      ForgetKeyed(m_mapLinkedComponentNodes, pNode, [](const CLinkedComponentNode& n) {
        return CLinkedComponentNode::GetKey(n.GetComponent(), n.GetParentComponent());
      });
      return true;
    // No key function is passed for these two maps, so ForgetHeld has only the node itself to go
    // by.
    case NODE_TYPE_LINKED_FOLDERS_COMPONENT: ForgetHeld(m_mapLinkedFoldersNodes, pNode); return true;
    case NODE_TYPE_LINKED_FOLDER_COMPONENT: ForgetHeld(m_mapLinkedFolderNodes, pNode); return true;
    default: return false;
  }
}

} // namespace VWX
} // namespace KOLVEX
