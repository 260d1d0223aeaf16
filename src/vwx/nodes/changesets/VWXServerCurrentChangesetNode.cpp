/*
 * Shows one workspace's changeset as the server holds it, lists its items and can delete it on the
 * server. GetListColTxt fills this node's row in the stream's list by the columns of this class,
 * while the count and headers describe the item list by the columns of
 * CServerCurrentChangesetItemNode. DoRefreshEx reads the items through the online view, and
 * deletion runs from OnTreeCmd to DeleteOnServer, which refreshes the parents after success.
 */
#include "VWXServerCurrentChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VROChangeItemEnum.h"
#include "VROChangeItemSyncEnum.h"
#include "VROReposView.h"
#include "VWXCommandIDs.h"
#include "VWXHeldChangesetRules.h"
#include "VWXServerCurrentChangesetItemNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);

} // namespace

CServerCurrentChangesetNode::CServerCurrentChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_SERVER_CURRENT_CHANGESET, pFactory, change)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
}

CStreamNodeFactory* CServerCurrentChangesetNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

VCM::CString CServerCurrentChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  // The title builds on the tree text, so a change to GetTreeTxt shows here and in the question
  // before a deletion too.
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

VCM::CString CServerCurrentChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  const VCM::CString strBrief = VCM::GetBriefDescription(change.pszDescription, true);
  // Without a description the client name stands alone, with no empty quotes after it. Client
  // "build1" with the description "Fix login" reads "build1 'Fix login'".
  if (strBrief.IsEmpty())
    return change.pszClientName;
  return change.pszClientName + VCM::CString(L" '") + strBrief + VCM::CString(L"'");
}

EImageId CServerCurrentChangesetNode::GetTreeImage(bool) const
{
  return IMG_CHANGESET;
}

VCM::CString CServerCurrentChangesetNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetChange();
  switch (nColumn)
  {
  // Both column sets of this node start at 0, so a constant of the item node would compile here
  // and yet mean another cell.
  case N_CLIENT_COL:
    return change.pszClientName;
  case N_DESC_COL:
    return VCM::GetBriefDescription(change.pszDescription, false);
  default:
    return VCM::CString();
  }
}

int CServerCurrentChangesetNode::GetListColCount() const
{
  // The lock column has index 1, so the list has two columns.
  return CServerCurrentChangesetItemNode::N_LOCKS_COL + 1;
}

VCM::CString CServerCurrentChangesetNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CServerCurrentChangesetItemNode::N_FILENAME_COL:
    return VCM::CString(L"File");
  case CServerCurrentChangesetItemNode::N_LOCKS_COL:
    return VCM::CString(L"Lock Type");
  default:
    return VCM::CString();
  }
}

bool CServerCurrentChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    // The offline mark is set just on this path. A server that is reached but gives no enumeration
    // leads to a plain empty list.
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetCurrentChangeItemEnum(GetChange().nID);
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetServerCurrentChangesetItemNode(item)));
  return true;
}

bool CServerCurrentChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The right is asked for the delete command alone; other commands get false at once.
  return nCommand == CMD_DELETE && CanDeleteHeldChangesets(GetStreamFactory());
}

bool CServerCurrentChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr)
{
  // False tells the caller that the command was not handled here. A delete returns true even if
  // the user declines or the server fails, since the command was taken.
  if (nCommand != CMD_DELETE)
    return false;
  DeleteOnServer();
  return true;
}

// Another user's changeset goes from the server's record: asked first,
// never remembered. The server decides who may.
void CServerCurrentChangesetNode::DeleteOnServer()
{
  // OnTreeCmd does not consult OnTreeUpdateUI, so the right is tested here as well, and the
  // connection with it, before the question is put.
  if (!CanDeleteHeldChangesets(GetStreamFactory()) || !GetStreamOnlineView(GetStreamFactory()).IsOk())
    return;
  VCM::CString strQuestion;
  strQuestion.DoFormatUnicode(L"Are you sure you want to delete the current changeset '%s' on the server?",
                              GetTreeTxt().wc_str());
  if (!AskBeforeDeleting(VCM::CString(L"Delete Current Changeset"), strQuestion,
                         wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, VCM::CString()))
    return;
  // The access for changes is fetched after the user has agreed, so a declined question leaves the
  // server's record alone.
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> sync = HeldSyncEnum(GetStreamFactory());
  if (!sync.IsOk())
    return;
  // Zero means success. On failure the method leaves before the refresh, and the row stays where
  // it is.
  if (sync->DeleteCurrentChangeset(GetChange().nID) != 0)
  {
    WarnHeld(GetStreamFactory(), L"Failed to delete current changeset. See the event log for more details");
    return;
  }
  RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
