/*
 * Presents one submitted changeset in a workspace: it fetches the changeset's items from the
 * server for its list, opens the changeset window, and synchronises or rolls back the workspace.
 * Menu commands and activation in a list or tree meet in OnTreeCmd, which hands each command to
 * one private method. The workspace, the repository and related nodes are reached through the
 * mapping factory, and without it these operations do nothing. The record kept by the base class
 * feeds the texts, the image, the item fetch and both workspace operations.
 */
#include "VWXIntegChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeItemEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWChangeEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXIntegChangesetItemNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNodeCallLog.h"
#include "VWXPendingChangesetNode.h"
#include "VWXPendingChangesetsNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_NEWER_CHANGESET = static_cast<EImageId>(41);
const int32_t WND_TYPE_CHANGESET_DLG = 4;

// Gives -1, 0 or 1. A difference of two 64-bit values need not fit the int that Sort returns:
// times 4294967296 apart would be cut to 0 in a 32-bit int and look equal.
int Compare(int64_t nFirst, int64_t nSecond)
{
  return nFirst < nSecond ? -1 : (nSecond < nFirst ? 1 : 0);
}

// Begun on the connection the object is made with, ended with it.
class CMultiProgress
{
public:
  // A null connection makes the object do nothing, which lets a caller declare it unconditionally
  // and choose by the argument whether progress is shown.
  CMultiProgress(VRM::IConnectionProxyBase* pConnection, const wchar_t* pszText, int nSteps)
    : m_pConnection(pConnection)
  {
    if (m_pConnection != nullptr)
      m_pConnection->OnMultiProgressBegin(pszText, nSteps);
  }
  ~CMultiProgress()
  {
    if (m_pConnection != nullptr)
      m_pConnection->OnMultiProgressEnd();
  }
  // A copy would end the same progress a second time when it is destroyed.
  CMultiProgress(const CMultiProgress&) = delete;
  CMultiProgress& operator=(const CMultiProgress&) = delete;

private:
  VRM::IConnectionProxyBase* m_pConnection;
};

} // namespace

CIntegChangesetNode::CIntegChangesetNode(CNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_INTEG_CHANGESET, pFactory, change)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
  SetListSortCol(N_PATH_COL);
  CNodeCallLog::Record(this, "CIntegChangesetNode");
}

// Title, row texts and image are computed from GetChange() on each call, so they follow the new
// record by themselves. The item rows are read in DoRefreshEx, which is not called here.
void CIntegChangesetNode::ReplaceChange(const VRO::TChange& change)
{
  SetChange(change);
  CNodeCallLog::Record(this, "ReplaceChange");
}

CMappingNodeFactory* CIntegChangesetNode::GetMappingFactory() const
{
  // Unchecked: the constructor takes a plain CNodeFactory, yet the node works only when that
  // factory is a CMappingNodeFactory. A null factory stays null, which the callers test for.
  return static_cast<CMappingNodeFactory*>(GetNodeFactory());
}

int32_t CIntegChangesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CIntegChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* /*pPrevious*/,
                                               unsigned int /*nFlags*/)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !perspective)
    return nullptr;
  return new CChangesetDlg(
    perspective.GetContainingWnd(), perspective,
    new CChangesetDlgWorkspaceData(CHANGESET_DLG_VIEW, GetChange(), pFactory, VCM::CArray<unsigned int>()));
}

VCM::CString CIntegChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

VCM::CString CIntegChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  return change.pszID + VCM::GetBriefDescription(change.pszDescription, true);
}

// Taken in after the changeset the workspace is synchronised to: its
// files no longer stand as it left them.
EImageId CIntegChangesetNode::GetTreeImage(bool /*bState*/) const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const unsigned int nSynchronised = pFactory != nullptr ? pFactory->GetSynchronisedChangesetRef() : 0;
  // Zero means that no synchronised changeset is known and keeps the plain image. With the
  // workspace synchronised to 120, changeset 125 gets the newer image, while 120 and 118 get the
  // plain one.
  return nSynchronised != 0 && nSynchronised < GetChange().nRefNo ? IMG_NEWER_CHANGESET : IMG_CHANGESET;
}

VCM::CString CIntegChangesetNode::GetListColTxt(int nColumn)
{
  // nColumn counts the columns of the list this row stands in, which follow CChangesetNode's
  // numbering, not the column values this class declares for its own item list. The stream column
  // is left empty.
  return nColumn == CChangesetNode::N_STREAM_COL ? VCM::CString() : CChangesetNode::GetRecordText(GetChange(), nColumn);
}

int CIntegChangesetNode::GetListColCount() const
{
  return N_RENAME_COL + 1;
}

VCM::CString CIntegChangesetNode::GetListColHeader(int nColumn) const
{
  switch (nColumn)
  {
  case N_PATH_COL:
    return L"Path";
  case N_TYPE_COL:
    return L"Type";
  case N_REVISION_COL:
    return L"Revision";
  case N_MODIFIED_COL:
    return L"Modified";
  case N_RENAME_COL:
    return L"Rename Path";
  default:
    return VCM::CString();
  }
}

// Revisions and times are compared, never subtracted.
int CIntegChangesetNode::Sort(CNodePtr a, CNodePtr b, char nColumn)
{
  if (a.GetType() == NODE_TYPE_INTEG_CHANGESET_ITEM && b.GetType() == NODE_TYPE_INTEG_CHANGESET_ITEM &&
      (nColumn == N_REVISION_COL || nColumn == N_MODIFIED_COL))
  {
    // The type test above is what makes these downcasts valid; a pair with any other node type
    // goes to the base class.
    const VRO::TChangeItem& first = static_cast<CIntegChangesetItemNode*>(static_cast<CNode*>(a))->GetChangeItem();
    const VRO::TChangeItem& second = static_cast<CIntegChangesetItemNode*>(static_cast<CNode*>(b))->GetChangeItem();
    if (nColumn == N_REVISION_COL)
      return Compare(first.nLocalNewRevision, second.nLocalNewRevision);
    return Compare(first.oTimestamp.GetUTC(), second.oTimestamp.GetUTC());
  }
  return CNode::Sort(a, b, nColumn);
}

bool CIntegChangesetNode::ShowsProgress(unsigned int nFetchLimit, unsigned int nItems)
{
  // Both the limit and the item count must exceed the threshold, as either one can keep the list
  // short: limit 0 with 51 items gives true, limit 0 with 50 items false, and limit 50 with 1000
  // items false.
  return (nFetchLimit == 0 || nFetchLimit > N_PROGRESS_ITEMS) && nItems > N_PROGRESS_ITEMS;
}

// The items as the server lists them; a long list shows its progress.
bool CIntegChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  const VRO::COptionsConfig options;
  const unsigned int nFetchLimit = options.IsFetchAllChanges() ? 0 : options.FetchChangeCount();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return true;
  const VRO::TChange& change = GetChange();
  const bool bProgress = ShowsProgress(nFetchLimit, change.nItemCount);
  // Held in a local so that its destructor ends the progress on each return below, including the
  // one for a missing item list.
  CMultiProgress preparing(bProgress ? workspace->GetConnection() : nullptr, L"Preparing to display change items", 2);
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items =
    view.IsOk() ? view->GetChangeItemEnum(change.pszID) : VRW::TObjectInvokeRef<VRO::CChangeItemEnum>();
  // Offline means that no repository view could be had; a view that gives no item list leaves the
  // node online with nothing added.
  SetOffline(!view.IsOk());
  if (!items.IsOk())
    return true;
  // pProxy is not null here: items can be valid only when view is, and view only when pProxy is
  // set.
  VRM::IConnectionProxyBase* pConnection = bProgress ? pProxy->GetProxy() : nullptr;
  if (pConnection != nullptr)
    pConnection->OnProgressBegin(L"Populating List",
                                 static_cast<int>(nFetchLimit != 0 ? nFetchLimit : change.nItemCount), false, false);
  VRO::TChangeItem item;
  int nWalked = 0;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
  {
    CNodePtr node(pFactory->GetIntegChangesetItemNode(item));
    if (node)
      aChildren.Add(node);
    // Counts the items walked, including one for which the factory gave no node, so the count
    // follows the server's list.
    if (pConnection != nullptr)
      pConnection->OnProgressUpdate(++nWalked, nullptr);
  }
  if (pConnection != nullptr)
    pConnection->OnProgressEnd();
  return true;
}

void CIntegChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendTreeBitmap(ID_SYNCHRONISE, L"&Synchronise to Changeset",
                        L"Synchronise the workspace files to this changeset", static_cast<EImageId>(142));
  menu.AppendBitmap(ID_ROLLBACK, L"Rollback Changeset", L"Rollback the selected changeset",
                    static_cast<ETBImageId>(18));
  menu.AppendSeparator();
}

bool CIntegChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // The same three commands that OnTreeCmd carries out; a new command has to be added to both.
  return nCommand == ID_OPEN || nCommand == ID_SYNCHRONISE || nCommand == ID_ROLLBACK;
}

bool CIntegChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_OPEN:
    OpenProperties(perspective);
    return true;
  case ID_SYNCHRONISE:
    SynchroniseTo();
    return true;
  case ID_ROLLBACK:
    RollbackInWorkspace(perspective);
    return true;
  default:
    return false;
  }
}

void CIntegChangesetNode::OpenProperties(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !perspective)
    return;
  CWSChangesetDlgNodePtr dialog =
    pFactory->GetWSChangesetDlgNode(GetChange(), CHANGESET_DLG_VIEW, VCM::CArray<unsigned int>());
  if (static_cast<CWSChangesetDlgNode*>(dialog) != nullptr)
    perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
}

// The whole workspace, without asking: the changeset is named.
void CIntegChangesetNode::SynchroniseTo()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  VCM::CArray<CNodePtr> aRoot;
  aRoot.Add(CNodePtr(pFactory->GetMappingNode()));
  pFactory->FileSyncDetailed(aRoot, true, GetChange().pszID);
}

// The changeset taken back out of the workspace becomes a pending merge,
// whose window opens so the user can integrate it.
void CIntegChangesetNode::RollbackInWorkspace(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return;
  const VCM::CString& strID = GetChange().pszID;
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = workspace->GetChangeProxy(nullptr, true);
  // Each step runs only if the one before it succeeded, so a failed rollback is not committed.
  // RollbackChange reports success with 0 and Commit with false, hence the negation.
  const bool bDone = proxy.IsOk() && proxy->RollbackChange(strID, 0) == 0 && !proxy->Commit(false);
  VRM::IConnectionProxyBase* pConnection = workspace->GetConnection();
  if (!bDone)
  {
    if (pConnection != nullptr)
      pConnection->DoDisplayErrorMsg(L"Failed to rollback changeset '%s'", strID.wc_str());
    return;
  }
  // Done after the commit and before the window opens, so that the pending list is refreshed with
  // the rollback already in it.
  pFactory->GetPendingChangesetsNode()->Refresh(0, true, true);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = workspace->GetPendingChanges();
  bool bNeedsIntegration = false;
  // Only the first pending changeset is examined, and its window opens when it has the property
  // and the property is true. Otherwise no window opens, but the rollback still counts as done and
  // the closing message is written.
  if (pending.IsOk() && pending->GetFirst() &&
      pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bNeedsIntegration) &&
      bNeedsIntegration)
  {
    CPendingChangesetNodePtr node = pFactory->GetPendingChangesetNode(pending->GetChange(), nullptr, true);
    if (static_cast<CPendingChangesetNode*>(node) && perspective)
      perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
  }
  if (pConnection != nullptr)
    pConnection->DoDisplayInfoMsg(L"Changeset '%s' has been rolled back", strID.wc_str());
}

// In a tree a click only selects, unless the client is hosted.
bool CIntegChangesetNode::OnTreeActivateItem(CPerspectivePtr perspective)
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp == nullptr || pApp->GetAppMode() != CApplication::APP_MODE_HOSTED)
    return false;
  return OnTreeCmd(ID_OPEN, perspective);
}

bool CIntegChangesetNode::OnListActivateItem(CPerspectivePtr perspective)
{
  return OnTreeCmd(ID_OPEN, perspective);
}

} // namespace VWX
} // namespace KOLVEX
