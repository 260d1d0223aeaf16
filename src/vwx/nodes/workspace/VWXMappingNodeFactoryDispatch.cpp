// The commands chosen on one or several workspace items, or on items of a
// local changeset, turned into the workspace operation of each: the item
// nodes and the folders' selections come here.

#include "VWXCommandIDs.h"
#include "VWXCurrentChangesetFileItemNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNode.h"
#include "VWXWorkspaceCommands.h"

namespace KOLVEX {
namespace VWX {

using namespace WORKSPACE;

bool CMappingNodeFactory::OnMappingItemCmd(unsigned int nCommand, CNodePtr node, CPerspectivePtr perspective)
{
  VCM::CArray<CNodePtr> aNodes(1);
  aNodes.Add(node);
  return OnMappingItemMultiCmd(nCommand, aNodes, perspective);
}

// Each command answers true once it is here, whatever its operation made of
// the selection: the item that asked is not asked again.
bool CMappingNodeFactory::OnMappingItemMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                                CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_SYNC_LATEST:
    FileSyncLatest(aNodes, true);
    return true;
  case ID_SYNC_DETAILED:
    FileSyncDetailed(aNodes, true, VCM::CString());
    return true;
  case ID_ADD:
    FileAdd(aNodes, true, nullptr);
    return true;
  case ID_CHECK_OUT:
    FileEdit(GetLinkedNodes(aNodes), true, nullptr);
    return true;
  case ID_SUBMIT:
    FileSubmit(perspective, aNodes);
    return true;
  case ID_PROPERTIES:
    OnEditProperties(aNodes);
    return true;
  case ID_DELETE:
    return DeleteItems(aNodes, perspective);
  case CMD_COPY:
  case CMD_CUT:
    PutOnClipboard(aNodes, nCommand == CMD_CUT);
    return true;
  case ID_CHECK_IN:
    FileCheckin(GetLinkedNodes(aNodes), true);
    return true;
  case ID_UNDO:
    FileUndo(aNodes, true);
    return true;
  case ID_REVERT:
    FileRevert(aNodes, true, false);
    return true;
  case ID_LOCK:
    FileLock(GetLinkedNodes(aNodes));
    return true;
  case ID_UNLOCK:
    FileUnlock(GetLinkedNodes(aNodes));
    return true;
  case ID_MOVE:
    FileMove(aNodes, true, CNodePtr());
    return true;
  case ID_REINSTATE:
    FileReinstate(aNodes, true);
    return true;
  default:
    return false;
  }
}

VCM::CArray<CNodePtr> CMappingNodeFactory::GetLinkedNodes(const VCM::CArray<CNodePtr>& aNodes)
{
  VCM::CArray<CNodePtr> aLinked(aNodes.GetCount());
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CCurrentChangesetFileItemNodePtr item(aNodes[i]);
    // An item whose file the workspace has not listed yet keeps its place
    // as an empty handle, which the operations pass over.
    if (static_cast<CCurrentChangesetFileItemNode*>(item) != nullptr)
      aLinked.Add(item->GetLinkNode());
    else
      aLinked.Add(aNodes[i]);
  }
  return aLinked;
}

// An item of a pending changeset deletes itself from its changeset; the
// workspace items of the selection are deleted together.
bool CMappingNodeFactory::DeleteItems(const VCM::CArray<CNodePtr>& aNodes, CPerspectivePtr perspective)
{
  VCM::CArray<CNodePtr> aItems;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CNodePtr& node = aNodes[i];
    if (node && node.GetType() == NODE_TYPE_PENDING_CHANGESET_ITEM)
      node->OnTreeCmd(ID_DELETE, perspective);
    else
      aItems.Add(node);
  }
  if (aItems.GetCount() > 0)
    FileDelete(aItems, true);
  return true;
}

// The clipboard takes only what can go on it, and loses what it held
// before even when nothing of the selection can.
void CMappingNodeFactory::PutOnClipboard(const VCM::CArray<CNodePtr>& aNodes, bool bCut)
{
  VCM::CArray<CNodePtr> aTaken(aNodes.GetCount());
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    const CNodePtr& node = aNodes[i];
    if (node && (bCut ? node->CanCut() : node->CanCopy()))
      aTaken.Add(node);
  }
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->SetCopyNodes(aTaken, bCut);
}

} // namespace VWX
} // namespace KOLVEX
