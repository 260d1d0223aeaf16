#include "VWXChangesetNode.h"

#include "VCMBriefDescription.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgRefreshParentsFunctor.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXChangesetItemNode.h"
#include "VWXImageFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamChangesetDlgNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamOnlineView.h"

#include <wx/listctrl.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_MERGE_CHANGESET = static_cast<EImageId>(100);
// The changeset window's kind among the detail windows.
const int32_t WND_TYPE_CHANGESET_DLG = 4;

VCM::CString RecordPath(const VCM::CString& strPath)
{
  if (strPath.empty() || strPath.StartsWith(L"/"))
    return strPath;
  return VCM::CString(L"/") + strPath;
}

} // namespace

CChangesetNode::CChangesetNode(CStreamNodeFactory* pFactory, const VRO::TChange& change)
  : CChangeRecordNode(NODE_TYPE_CHANGESET, pFactory, change)
{
  SetStyleBit(STYLE_CAN_OPEN, true);
}

VCM::CString CChangesetNode::GetRowColumnHeader(int nColumn)
{
  switch (nColumn)
  {
  case N_REFNO_COL:
    return L"Ref No";
  case N_DESC_COL:
    return L"Description";
  case N_CLIENT_COL:
    return L"Client";
  case N_DATE_COL:
    return L"Date";
  case N_STREAM_COL:
    return L"Stream";
  default:
    return VCM::CString();
  }
}

// Numbers and times are unsigned or wide: compared, never subtracted.
bool CChangesetNode::CompareRows(CNodePtr a, CNodePtr b, char nColumn, int& nOrder)
{
  CNode* pA = static_cast<CNode*>(a);
  CNode* pB = static_cast<CNode*>(b);
  if (pA == nullptr || pB == nullptr || pA->GetType() != NODE_TYPE_CHANGESET || pB->GetType() != NODE_TYPE_CHANGESET)
    return false;
  const VRO::TChange& first = static_cast<CChangesetNode*>(pA)->GetChange();
  const VRO::TChange& second = static_cast<CChangesetNode*>(pB)->GetChange();
  if (nColumn == N_REFNO_COL)
    nOrder = first.nRefNo < second.nRefNo ? -1 : (second.nRefNo < first.nRefNo ? 1 : 0);
  else if (nColumn == N_DATE_COL)
  {
    const int64_t nFirst = first.oTimestamp.GetUTC();
    const int64_t nSecond = second.oTimestamp.GetUTC();
    nOrder = nFirst < nSecond ? -1 : (nSecond < nFirst ? 1 : 0);
  }
  else
    return false;
  return true;
}

CStreamNodeFactory* CChangesetNode::GetStreamFactory() const
{
  return static_cast<CStreamNodeFactory*>(GetNodeFactory());
}

int32_t CChangesetNode::GetDisplayWndType()
{
  return WND_TYPE_CHANGESET_DLG;
}

IWndDetail* CChangesetNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* /*pPrevious*/,
                                          unsigned int /*nFlags*/)
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  if (pFactory == nullptr || !perspective)
    return nullptr;
  CChangesetDlg* pDlg = new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                                          new CChangesetDlgStreamData(CHANGESET_DLG_VIEW, GetChange(), pFactory));
  pDlg->SetSaveFunctor(new CChangesetDlgRefreshParentsFunctor(CNodePtr(this)));
  return pDlg;
}

VCM::CString CChangesetNode::GetTitle() const
{
  VCM::CString strTitle;
  strTitle.DoFormatUnicode(L"Details of change %s", GetTreeTxt().wc_str());
  return strTitle;
}

// The tab names the window it shows, as the changeset windows of other
// openers do.
VCM::CString CChangesetNode::GetTabTxt()
{
  return CStreamChangesetDlgNode::GetTitle(CHANGESET_DLG_VIEW, GetChange());
}

VCM::CString CChangesetNode::GetTreeTxt() const
{
  const VRO::TChange& change = GetChange();
  return change.pszID + VCM::GetBriefDescription(change.pszDescription, true);
}

EImageId CChangesetNode::GetTreeImage(bool /*bState*/) const
{
  return GetChange().bIsMergeChange ? IMG_MERGE_CHANGESET : IMG_CHANGESET;
}

// The columns of the changeset lists: ID text, description, client, date,
// and the full path of the stream, which the lists of several streams show.
VCM::CString CChangesetNode::GetListColTxt(int nColumn)
{
  return nColumn == N_STREAM_COL ? StreamPath() : GetRecordText(GetChange(), nColumn);
}

VCM::CString CChangesetNode::GetRecordText(const VRO::TChange& change, int nColumn)
{
  switch (nColumn)
  {
  case N_REFNO_COL:
    return change.pszID;
  case N_DESC_COL:
    return VCM::GetBriefDescription(change.pszDescription, false);
  case N_CLIENT_COL:
    return change.pszClientName;
  case N_DATE_COL:
    return change.oTimestamp.IsSet() ? change.oTimestamp.Format(wxDateTime::Local) : VCM::CString();
  default:
    return VCM::CString();
  }
}

// The node's own list: the changeset's items.
int CChangesetNode::GetListColCount() const
{
  return CChangesetItemNode::GetColumnCount();
}

VCM::CString CChangesetNode::GetListColHeader(int nColumn) const
{
  return CChangesetItemNode::GetColumnHeader(nColumn);
}

int CChangesetNode::GetListColFormat(int nColumn) const
{
  return CChangesetItemNode::GetColumnFormat(nColumn);
}

// Without a live view the list is marked offline.
bool CChangesetNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  if (TakeFetchedNodes(aChildren))
    return true;
  SetOffline(!CChangesetItemNode::AddItemsOf(GetStreamFactory(), GetChange().pszID, aChildren));
  return true;
}

CNodePtr CChangesetNode::MakeFetchedItemNode(const VRO::TChangeItem& item)
{
  return CNodePtr(GetStreamFactory()->GetChangesetItemNode(item));
}

// The path of the factory's stream, from the view's stream list; "Unknown"
// while the connection is down and would not come up by itself. A factory
// of no repository view at all shows the path it was made with.
VCM::CString CChangesetNode::StreamPath() const
{
  CStreamNodeFactory* pFactory = GetStreamFactory();
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pProxy == nullptr || pProxy->GetProxy() == nullptr)
    return RecordPath(pFactory->GetStream().strPath);
  VRW::TObjectInvokeRef<VRO::CReposView> view = GetStreamOnlineView(pFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return VCM::CString(L"Unknown");
  return pStreams->GetPathFromID(pFactory->GetStream().nID, false);
}

} // namespace VWX
} // namespace KOLVEX
