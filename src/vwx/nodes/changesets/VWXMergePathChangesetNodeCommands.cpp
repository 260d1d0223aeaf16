// A merge rule changeset's menu and commands: merging it, moving it between
// the states of the rule, and its window.

#include "VWXMergePathChangesetNode.h"

#include "KVXBaseException.h"
#include "VROMergePathChangeEnum.h"
#include "VROReposView.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshParentsFunctor.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXCommonMenu.h"
#include "VWXFloatingFrame.h"
#include "VWXFrameBase.h"
#include "VWXMainFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t MSG_MERGE_FAILED[] =
  L"Failed to merge at least one changeset. You will need to merge each changeset individually.";
const wchar_t MSG_MOVE_REFUSED[] = L"Failed to move changeset '%s'.";
const int32_t WND_TYPE_CHANGESET_DLG = 4;
// A state no list shows; such a changeset merges again.
const unsigned int STATE_REMERGE = 3;

// Filled by position in the MENU_ constants below, so the fields must keep this order. nImage
// becomes an ETBImageId when the item is appended.
struct TMenuItem
{
  unsigned int nID;
  const wchar_t* pszText;
  const wchar_t* pszHelp;
  int nImage;
};

const TMenuItem MENU_MERGE = {CMergePathChangesetNode::ID_MERGE, L"Merge Change", L"Merge the changeset", 70};
const TMenuItem MENU_IN_PROGRESS = {CMergePathChangesetNode::ID_MOVE_TO_IN_PROGRESS, L"Move to In Progress",
                                    L"Move the changeset to In Progress", 69};
const TMenuItem MENU_PENDING = {CMergePathChangesetNode::ID_MOVE_TO_PENDING, L"Move to Pending",
                                L"Move the changeset to Pending", 69};
const TMenuItem MENU_UNMERGED = {CMergePathChangesetNode::ID_MOVE_TO_UNMERGED, L"Move to Unmerged",
                                 L"Move the changeset to Unmerged", 38};
const TMenuItem MENU_EXCLUDED = {CMergePathChangesetNode::ID_MOVE_TO_EXCLUDED, L"Move to Excluded",
                                 L"Move the changeset to Excluded", 38};

// The items of a row's menu by its state: Merge, then the moves elsewhere.
std::vector<TMenuItem> MenuOf(VDB::TMergePathChangeState nState)
{
  // Each case leaves out the move to the row's own state: a pending row gets In Progress, Unmerged
  // and Excluded, but no Pending. A state without a case gives no items, and PopulateTreeMenu then
  // adds just its separator.
  switch (nState)
  {
  case VDB::MERGE_PATH_CHANGE_UNMERGED:
    return {MENU_MERGE, MENU_IN_PROGRESS, MENU_PENDING, MENU_EXCLUDED};
  case VDB::MERGE_PATH_CHANGE_PENDING:
    return {MENU_MERGE, MENU_IN_PROGRESS, MENU_UNMERGED, MENU_EXCLUDED};
  case VDB::MERGE_PATH_CHANGE_EXCLUDED:
    return {MENU_MERGE, MENU_IN_PROGRESS, MENU_PENDING, MENU_UNMERGED};
  case VDB::MERGE_PATH_CHANGE_IN_PROGRESS:
    return {MENU_MERGE, MENU_PENDING, MENU_UNMERGED, MENU_EXCLUDED};
  default:
    return {};
  }
}

CMergePathChangesetNode* AsRow(CNodePtr node)
{
  // static_cast checks nothing at run time, so the type is compared first. Null and rows of other
  // kinds come back as null, which the callers skip.
  CNode* pNode = static_cast<CNode*>(node);
  return pNode != nullptr && pNode->GetType() == NODE_TYPE_MERGE_PATH_CHANGESET
           ? static_cast<CMergePathChangesetNode*>(pNode)
           : nullptr;
}

void LogWarning(const VCM::CString& strText)
{
  if (CFrameBase* pFrame = GetMainFrameBase())
    pFrame->DisplayWarningMsg(strText);
}

// The server's answer to one move; a lost line is a refusal.
unsigned char Move(VRO::CMergePathChangeEnum& changes, const VRO::TMergePathChange& record,
                   VDB::TMergePathChangeState nFrom)
{
  try
  {
    // An unmerged changeset has no record on the server, so leaving Unmerged adds one, going to it
    // removes one, and a move between two other states updates it: Excluded to Unmerged calls
    // Remove, Pending to Excluded calls Update. The caller has to skip rows going from Unmerged to
    // Unmerged, which this first test would send to Add.
    if (nFrom == VDB::MERGE_PATH_CHANGE_UNMERGED)
      return changes.Add(record);
    if (record.nState == VDB::MERGE_PATH_CHANGE_UNMERGED)
      return changes.Remove(record);
    return changes.Update(record);
  }
  catch (const EBaseException&)
  {
    // The caller takes anything but 0 as a refusal, so the row keeps its state and the loop goes
    // on to the next one.
    return 0xFF;
  }
}

void ReleaseEnum(VRO::CMergePathChangeEnum& changes)
{
  // An exception let out here would skip the RefreshAfterMerge that follows in UpdateChangeStates,
  // after moves the server may already have made.
  try
  {
    changes.Release();
  }
  catch (const EBaseException&)
  {
    // The line went: the server drops the object with the session.
  }
}

} // namespace

void CMergePathChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  for (const TMenuItem& item : MenuOf(m_nState))
    menu.AppendBitmap(item.nID, item.pszText, item.pszHelp, static_cast<ETBImageId>(item.nImage));
  menu.AppendSeparator();
}

bool CMergePathChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The answer depends on the command alone; which moves suit the row's state is settled by
  // MenuOf.
  switch (nCommand)
  {
  case ID_OPEN:
  case ID_MERGE:
  case ID_MOVE_TO_EXCLUDED:
  case ID_MOVE_TO_UNMERGED:
  case ID_MOVE_TO_PENDING:
  case ID_MOVE_TO_IN_PROGRESS:
    return true;
  default:
    return false;
  }
}

bool CMergePathChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // Merging and moving take an array of rows, so a command on this node runs the same code with
  // the node as its sole row.
  VCM::CArray<CNodePtr> aThis;
  aThis.Add(CNodePtr(this));
  switch (nCommand)
  {
  case ID_OPEN:
    Open(perspective);
    return true;
  case ID_MERGE_FIRST_PENDING:
  case ID_MERGE:
    MergeChanges(aThis);
    return true;
  case ID_MOVE_TO_EXCLUDED:
    UpdateChangeStates(aThis, VDB::MERGE_PATH_CHANGE_EXCLUDED);
    return true;
  case ID_MOVE_TO_UNMERGED:
    UpdateChangeStates(aThis, VDB::MERGE_PATH_CHANGE_UNMERGED);
    return true;
  case ID_MOVE_TO_PENDING:
    UpdateChangeStates(aThis, VDB::MERGE_PATH_CHANGE_PENDING);
    return true;
  case ID_MOVE_TO_IN_PROGRESS:
    UpdateChangeStates(aThis, VDB::MERGE_PATH_CHANGE_IN_PROGRESS);
    return true;
  default:
    return false;
  }
}

bool CMergePathChangesetNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

// A floating window opens the changeset in a window of its own.
void CMergePathChangesetNode::Open(CPerspectivePtr perspective)
{
  if (perspective && perspective->GetType() == PSP_FLOATING_WINDOW)
  {
    CFloatingFrame* pFrame = new CFloatingFrame(false);
    pFrame->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
    return;
  }
  // Without a perspective nothing opens, though OnTreeCmd still reports the command as handled.
  if (perspective)
    perspective->OpenWindow(CNodePtr(this), WND_LAUNCH_DEFAULT, 0);
}

void CMergePathChangesetNode::MergeChanges(const VCM::CArray<CNodePtr>& aRows)
{
  VCM::CArray<VRO::TChange> aChanges;
  bool bRemerge = false;
  for (int i = 0; i < aRows.GetCount(); ++i)
  {
    if (CMergePathChangesetNode* pRow = AsRow(aRows[i]))
    {
      aChanges.Add(pRow->GetChange());
      // All rows go into one merge call, so a single row in STATE_REMERGE makes it a remerge for
      // the others too.
      bRemerge = bRemerge || static_cast<unsigned int>(pRow->GetState()) == STATE_REMERGE;
    }
  }
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  if (aChanges.GetCount() == 0 || pRepos == nullptr)
    return;
  // Both streams come from this node's rule and not from the rows, so the rows passed in must lie
  // on the same rule.
  if (!pRepos->MergeChangesets(m_tMergePath.nSrcStreamID, m_tMergePath.nDstStreamID, aChanges, false, false, bRemerge))
    wxGetApp().DisplayMessage(VCM::CString(MSG_MERGE_FAILED), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(),
                              VCM::CString());
}

void CMergePathChangesetNode::UpdateChangeStates(const VCM::CArray<CNodePtr>& aRows, VDB::TMergePathChangeState nState)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  if (!view.IsOk() || pRepos == nullptr)
    return;
  // The server keeps no list of the unmerged changesets to move them
  // through: from Unmerged the moves go through the list of the target.
  VDB::TMergePathChangeState nListState = m_nState;
  // Settled before the loop, because this node can be among the rows, as it is from OnTreeCmd, and
  // SetState would then change m_nState midway. A pending node opens the Pending list whatever the
  // target; an unmerged one moving to Excluded opens the Excluded list. With Unmerged on both
  // sides Pending merely stands in, so that rows in other states can still be moved.
  if (nListState == VDB::MERGE_PATH_CHANGE_UNMERGED)
    nListState = nState != VDB::MERGE_PATH_CHANGE_UNMERGED ? nState : VDB::MERGE_PATH_CHANGE_PENDING;
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> changes =
    view->EnumMergePathChanges(m_tMergePath.nSrcStreamID, m_tMergePath.nDstStreamID, nListState);
  if (!changes.IsOk())
    return;
  for (int i = 0; i < aRows.GetCount(); ++i)
  {
    CMergePathChangesetNode* pRow = AsRow(aRows[i]);
    if (pRow == nullptr)
      continue;
    const VDB::TMergePathChangeState nFrom = pRow->GetState();
    // There is no record to add or remove for such a row. Other moves to the same state, such as
    // Pending to Pending, are still sent, as an Update.
    if (nFrom == VDB::MERGE_PATH_CHANGE_UNMERGED && nState == VDB::MERGE_PATH_CHANGE_UNMERGED)
      continue;
    VRO::TMergePathChange record;
    record.nRefNo = pRow->GetChange().nRefNo;
    record.nSrcStreamID = m_tMergePath.nSrcStreamID;
    record.nDstStreamID = m_tMergePath.nDstStreamID;
    // The record carries the state the row goes to; the one it leaves is passed to Move
    // separately, since both are needed to choose the call.
    record.nState = static_cast<uint16_t>(nState);
    // The row takes the new state only once the server has answered 0, so after a partly refused
    // move each row still shows where it stands.
    if (Move(*changes.GetObject(), record, nFrom) == 0)
      pRow->SetState(nState);
    else
    {
      VCM::CString strText;
      strText.DoFormatUnicode(MSG_MOVE_REFUSED, pRow->GetChange().pszID.ToString().wc_str());
      LogWarning(strText);
    }
  }
  ReleaseEnum(*changes.GetObject());
  // Runs even when rows were refused, since others before or after them may have moved.
  pRepos->RefreshAfterMerge(m_tMergePath.nDstStreamID);
}

int32_t CMergePathChangesetNode::GetDisplayWndType()
{
  // The value is fixed, although GetDisplayWnd may hand back the interactive merge's window
  // instead of the dialog.
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CMergePathChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                   unsigned int nFlags)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr || !perspective)
    return nullptr;
  VCM::CArray<VCM::CString> astrIDs;
  astrIDs.Add(GetChange().pszID);
  CSlowMergeChangesetNodePtr merge = pFactory->GetSlowMergeChangesetNode(m_tMergePath.nDstStreamID, astrIDs);
  // The merge node is null while the stream's interactive merge is taken, and the plain dialog
  // below is used then. Otherwise the merge is loaded first and its own window returned, so
  // pPrevious and nFlags matter on this path alone; the dialog is built anew each time.
  if (CSlowMergeChangesetNode* pMerge = static_cast<CSlowMergeChangesetNode*>(merge))
  {
    pMerge->LoadMerge(false, VCM::CArray<VRO::TChange>(), false);
    return pMerge->GetDisplayWnd(perspective, pPrevious, nFlags);
  }
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                                          new CChangesetDlgStreamData(CHANGESET_DLG_VIEW, GetChange(), pFactory));
  // The functor is given this node, not the merge node, so a save in the dialog acts on the row it
  // was opened from.
  pDlg->SetSaveFunctor(new CChangesetDlgRefreshParentsFunctor(CNodePtr(this)));
  return pDlg;
}

} // namespace VWX
} // namespace KOLVEX
