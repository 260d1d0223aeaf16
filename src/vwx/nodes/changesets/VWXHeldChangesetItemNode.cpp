/*
 * Answers the list commands and the activation of a held changeset's item with the file the server
 * keeps for it. Both routes end in SaveAs or View, which take the connection from the stream's
 * factory, open the online view and then call the derived class's own fetch. A view that cannot be
 * opened or a fetch that fails becomes an error row on that connection, and the derived class
 * words the fetch's row.
 */
#include "VWXHeldChangesetItemNode.h"

#include "VROReposView.h"
#include "VWXHeldChangesetRules.h"
#include "VWXHeldItemFiles.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

namespace KOLVEX {
namespace VWX {

CHeldChangesetItemNode::CHeldChangesetItemNode(TNodeType nType, CStreamNodeFactory* pFactory,
                                               const VRO::TChangeItem& item)
  : CChangeItemNode(nType, pFactory, item, IMG_DIFF, VCM::CString(), STYLE_TREE_LEAF | STYLE_CAN_OPEN)
{
}

CStreamNodeFactory* CHeldChangesetItemNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

EImageId CHeldChangesetItemNode::GetTreeImage(bool) const
{
  // False leaves the exclusive lock out of the choice: an edited item with lock flags 0x1 gets
  // image 16 here, not 18.
  return HeldItemImage(CChangeItemNode::GetChangeItem(), false);
}

bool CHeldChangesetItemNode::GetChangeItem(VRO::TChangeItem& item) const
{
  // The caller's item is overwritten before the test, so it changes even when the answer is false.
  item = CChangeItemNode::GetChangeItem();
  return !item.pszChangeID.IsEmpty();
}

bool CHeldChangesetItemNode::OnListUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SAVE_AS:
  case ID_OPEN_WITH:
  case ID_OPEN_DEFAULT_EDITOR:
    return CChangeItemNode::GetChangeItem().IsFileType();
  default:
    return false;
  }
}

bool CHeldChangesetItemNode::OnListCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // True means the command was taken, not that it succeeded: a cancelled path or a failed fetch
  // ends the same way.
  switch (nCommand)
  {
  case ID_SAVE_AS:
    SaveAs();
    return true;
  case ID_OPEN_WITH:
    View(perspective, false);
    return true;
  case ID_OPEN_DEFAULT_EDITOR:
    View(perspective, true);
    return true;
  default:
    return false;
  }
}

bool CHeldChangesetItemNode::OnListActivateItem(CPerspectivePtr perspective)
{
  // An item that is no file opens nothing, yet its activation still counts as handled.
  if (CChangeItemNode::GetChangeItem().IsFileType())
    View(perspective, true);
  return true;
}

VRW::TObjectInvokeRef<VRO::CReposView> CHeldChangesetItemNode::OnlineView(VRM::IConnectionProxyBase* pConnection) const
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(GetStreamFactory());
  if (!view.IsOk())
    ReportHeldError(pConnection, L"Failed to connect to server");
  return view;
}

void CHeldChangesetItemNode::SaveAs()
{
  VCM::CString strPath;
  if (!AskHeldSaveAsPath(CChangeItemNode::GetChangeItem(), strPath))
    return;
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pConnection);
  // OnlineView has already reported a view it could not open, so this row is kept for a failed
  // save.
  if (view.IsOk() && !SaveFile(*view.GetObject(), strPath))
    ReportHeldError(pConnection, SaveFailure());
}

void CHeldChangesetItemNode::View(CPerspectivePtr perspective, bool bDefaultEditor)
{
  VRM::IConnectionProxyBase* pConnection = HeldConnection(GetStreamFactory());
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(pConnection);
  if (!view.IsOk())
    return;
  VCM::CString strFile;
  VCM::CString strType;
  if (!FetchFile(*view.GetObject(), strFile, strType))
  {
    ReportHeldError(pConnection, FetchFailure());
    return;
  }
  OpenHeldFile(perspective, pConnection, strFile, CChangeItemNode::GetChangeItem(), HeldFileType(pConnection, strType),
               bDefaultEditor);
}

} // namespace VWX
} // namespace KOLVEX
