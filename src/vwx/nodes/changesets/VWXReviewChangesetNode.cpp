/*
 * Shows one changeset under review as a row and a tree node, lists its items, and lets the user
 * view or delete it. Two sets of columns meet here: GetListColTxt answers for this node's own row
 * in the list above it, while the count, headers and formats describe the list of items below it.
 * DoRefreshEx fills that list from the stream's online view, with nodes made by the stream's
 * factory. Commands arrive in OnTreeCmd, which tests no right itself, so DeleteReview tests it
 * again before it asks the user and calls the server.
 */
#include "VWXReviewChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VROChangeItemEnum.h"
#include "VROChangeItemSyncEnum.h"
#include "VROReposView.h"
#include "VWXChangesetNode.h"
#include "VWXCommandIDs.h"
#include "VWXHeldChangesetRules.h"
#include "VWXPerspective.h"
#include "VWXReviewChangesetDlgNode.h"
#include "VWXReviewChangesetItemNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/listctrl.h>
#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

// CServerCurrentChangesetNode and CShelveChangesetNode keep their own copies of this number in
// unnamed namespaces, so a change here does not reach them.
const EImageId IMG_CHANGESET = static_cast<EImageId>(28);

} // namespace

CReviewChangesetNode::CReviewChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_REVIEW_CHANGESET, pFactory, change)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
  // The sort column belongs to the list of items, not to the list in which this node is a row.
  // Without reverse order the files start ascending.
  SetListSortCol(CReviewChangesetItemNode::N_FILENAME_COL);
  SetReverseOrder(false);
}

CStreamNodeFactory* CReviewChangesetNode::GetStreamFactory() const
{
  // The cast is unchecked. It holds because the constructor takes nothing but a CStreamNodeFactory
  // and passes that on to the base.
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

VCM::CString CReviewChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  // The temporary text lives until the end of this statement, so the pointer from wc_str stays
  // valid while the title is formatted.
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

VCM::CString CReviewChangesetNode::GetTreeTxt() const
{
  return GetChange().pszID + VCM::GetBriefDescription(GetChange().pszDescription, true);
}

EImageId CReviewChangesetNode::GetTreeImage(bool) const
{
  return IMG_CHANGESET;
}

VCM::CString CReviewChangesetNode::GetListColTxt(int nColumn)
{
  const VRO::TChange& change = GetChange();
  switch (nColumn)
  {
  case CChangesetNode::N_REFNO_COL:
    return change.pszID;
  case CChangesetNode::N_DESC_COL:
    return VCM::GetBriefDescription(change.pszDescription, false);
  case CChangesetNode::N_CLIENT_COL:
    return change.pszClientName;
  case CChangesetNode::N_DATE_COL:
    // A change without a timestamp leaves its cell empty instead of formatting an unset date.
    return change.oTimestamp.IsSet() ? change.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  default:
    return VCM::CString();
  }
}

int CReviewChangesetNode::GetListColCount() const
{
  // The count is the last column's index plus one. A column added after the rename path must take
  // its place here, or the list will not show it.
  return CReviewChangesetItemNode::N_RENAMEPATH_COL + 1;
}

VCM::CString CReviewChangesetNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case CReviewChangesetItemNode::N_FILENAME_COL:
    return VCM::CString(L"File");
  case CReviewChangesetItemNode::N_VERSION_COL:
    return VCM::CString(L"Version");
  case CReviewChangesetItemNode::N_MODTIME_COL:
    return VCM::CString(L"Modified");
  case CReviewChangesetItemNode::N_RENAMEPATH_COL:
    return VCM::CString(L"Rename Path");
  default:
    return VCM::CString();
  }
}

int CReviewChangesetNode::GetListColFormat(int nColumn) const
{
  switch (nColumn)
  {
  case CReviewChangesetItemNode::N_VERSION_COL:
    return wxLIST_FORMAT_RIGHT;
  case CReviewChangesetItemNode::N_MODTIME_COL:
    return wxLIST_FORMAT_CENTRE;
  default:
    return wxLIST_FORMAT_LEFT;
  }
}

bool CReviewChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk())
  {
    // Being offline still counts as a handled refresh: the result is true and aChildren stays as
    // it came. A refused enumeration below also returns true, but does not mark the node offline.
    SetOffline(true);
    return true;
  }
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetReviewChangeItemEnum(GetChange().nID);
  if (!items.IsOk())
    return true;
  VRO::TChangeItem item;
  // The one local record is filled anew for each item and ends with this method, so a node must
  // not keep a reference to it.
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    aChildren.Add(CNodePtr(pFactory->GetReviewChangesetItemNode(item)));
  return true;
}

bool CReviewChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case CMD_EDIT_SERVER:
    return true;
  case CMD_DELETE:
    return CanDeleteHeldChangesets(GetStreamFactory());
  default:
    return false;
  }
}

bool CReviewChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_EDIT_SERVER:
    OpenForViewing(perspective);
    return true;
  case CMD_DELETE:
    DeleteReview();
    return true;
  default:
    return false;
  }
}

// The window over the review's issue is the user's reviews' to open; here
// the review is only viewed.
void CReviewChangesetNode::OpenForViewing(CPerspectivePtr perspective)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr || !perspective)
    return;
  // The window gets its own node from the factory, in the mode for viewing submitted changes and
  // with an empty issue.
  CNodePtr node(pFactory->GetReviewChangesetDlgNode(GetChange(), CHANGESET_DLG_VIEW_SUBMITTED, VRO::TIssue(), 0));
  if (static_cast<CNode*>(node) != nullptr)
    perspective->OpenWindow(node, WND_LAUNCH_DEFAULT, 0);
}

// The server holds a review as it holds a shelveset and deletes it the
// same way; its warning names that operation.
void CReviewChangesetNode::DeleteReview()
{
  // The right and the connection are tested before the question, so that the user is not asked
  // about a deletion that cannot start.
  if (!CanDeleteHeldChangesets(GetStreamFactory()) || !GetStreamOnlineView(GetStreamFactory()).IsOk())
    return;
  if (!AskBeforeDeleting(VCM::CString(L"Delete Review"),
                         VCM::CString(L"A review should only be deleted as a last resort, when it cannot be accepted "
                                      L"or rejected. This may leave the original workspace unuseable.\n\nAre you sure "
                                      L"you want to delete the Review?"),
                         wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION, VCM::CString(L"MsgReviewDelete")))
    return;
  VRW::TObjectInvokeRef<VRO::CChangeItemSyncEnum> sync = HeldSyncEnum(GetStreamFactory());
  if (!sync.IsOk())
    return;
  // A result other than zero means failure. The user is warned and the parents are not refreshed,
  // so the row stays in view.
  if (sync->DeleteShelveset(GetChange().nID))
  {
    WarnHeld(GetStreamFactory(), L"Failed to delete shelved changeset. See the event log for more details");
    return;
  }
  RefreshParents(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
