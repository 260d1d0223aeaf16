// The views a perspective lends to the nodes shown in it. Pools keep window
// ids, last released first out: a pooled view its parent destroyed is not
// found, its id is dropped and a new view made in its place.

#include "VWXPerspective.h"

#include "VWXListView.h"
#include "VWXOfflineView.h"
#include "VWXStreamTypeChartView.h"
#include "VWXStreamTypeListView.h"
#include "VWXTreeListView.h"

namespace KOLVEX {
namespace VWX {

namespace {

// The list views a perspective makes: single selection, hidden until
// shown, given back to the pool when they navigate away.
const long LIST_VIEW_STYLE = wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_NONE;
const unsigned int LIST_VIEW_OPTIONS = 3;

bool IsOfType(IWndDetail* pWindow, IWndDetail::TWndType nType)
{
  return pWindow != nullptr && pWindow->GetWndType() == nType;
}

} // namespace

wxWindow* CPerspective::TakePooled(VCM::CArray<long>& anPool)
{
  const int nLast = anPool.GetCount() - 1;
  if (nLast < 0)
    return nullptr;
  const long nId = anPool[nLast];
  anPool.RemoveAt(nLast, 1);
  return wxWindow::FindWindowById(nId);
}

void CPerspective::PoolId(VCM::CArray<long>& anPool, long nId)
{
  if (!anPool.Find(nId))
    anPool.Add(nId);
}

IWndDetail* CPerspective::GetListView(IWndDetail* pCurrent)
{
  if (IsOfType(pCurrent, WND_TYPE_LIST_VIEW))
    return pCurrent;
  if (CListView* pPooled = dynamic_cast<CListView*>(TakePooled(m_anListViewPool)))
    return pPooled;
  CListView* pView =
    new CListView(GetContainingWnd(), CPerspectivePtr(this), WND_TYPE_LIST_VIEW, wxID_ANY, LIST_VIEW_STYLE,
                  LIST_VIEW_OPTIONS);
  pView->Initialise();
  return pView;
}

void CPerspective::ReleaseListView(CListView* pView)
{
  if (pView == nullptr)
    return;
  static_cast<IWndDetail*>(pView)->SetNode(CNodePtr());
  if ((pView->GetListOptions() & CListView::OPTION_POOLED) != 0)
    PoolId(m_anListViewPool, pView->GetId());
}

IWndDetail* CPerspective::GetStreamTypeListView(IWndDetail* pCurrent)
{
  if (IsOfType(pCurrent, WND_TYPE_STREAM_TYPE_LIST))
    return pCurrent;
  if (CStreamTypeListView* pPooled = dynamic_cast<CStreamTypeListView*>(TakePooled(m_anStreamTypeListViewPool)))
    return pPooled;
  CStreamTypeListView* pView = new CStreamTypeListView(GetContainingWnd(), CPerspectivePtr(this));
  pView->Initialise();
  return pView;
}

void CPerspective::ReleaseStreamTypeListView(CStreamTypeListView* pView)
{
  if (pView == nullptr)
    return;
  pView->SetNode(CNodePtr());
  PoolId(m_anStreamTypeListViewPool, pView->GetId());
}

IWndDetail* CPerspective::GetStreamTypeChartView(IWndDetail* pCurrent)
{
  if (IsOfType(pCurrent, WND_TYPE_STREAM_TYPE_CHART))
    return pCurrent;
  if (CStreamTypeChartView* pPooled =
        dynamic_cast<CStreamTypeChartView*>(TakePooled(m_anStreamTypeChartViewPool)))
    return pPooled;
  CStreamTypeChartView* pView = new CStreamTypeChartView(GetContainingWnd(), CPerspectivePtr(this));
  pView->Initialise();
  return pView;
}

void CPerspective::ReleaseStreamTypeChartView(CStreamTypeChartView* pView)
{
  if (pView == nullptr)
    return;
  pView->SetNode(CNodePtr());
  PoolId(m_anStreamTypeChartViewPool, pView->GetId());
}

IWndDetail* CPerspective::GetTreeListView(IWndDetail* pCurrent)
{
  if (IsOfType(pCurrent, WND_TYPE_TREE_LIST_VIEW))
    return pCurrent;
  if (CTreeListView* pPooled = dynamic_cast<CTreeListView*>(TakePooled(m_anTreeListViewPool)))
    return pPooled;
  CTreeListView* pView = new CTreeListView(GetContainingWnd(), CPerspectivePtr(this));
  pView->Show(false);
  return pView;
}

// The view keeps its node: it shows the same one when taken again.
void CPerspective::ReleaseTreeListView(CTreeListView* pView)
{
  if (pView != nullptr)
    PoolId(m_anTreeListViewPool, pView->GetId());
}

IWndDetail* CPerspective::GetOfflineView(IWndDetail* pCurrent)
{
  if (IsOfType(pCurrent, WND_TYPE_OFFLINE_VIEW))
    return pCurrent;
  return new COfflineView(GetContainingWnd(), CPerspectivePtr(this));
}

void CPerspective::ReuseWindow(wxWindow* pWindow)
{
  if (pWindow == nullptr)
    return;
  for (VCM::CArray<long>* pPool : {&m_anListViewPool, &m_anTreeListViewPool})
  {
    const int nIndex = pPool->FindIdx(pWindow->GetId());
    if (nIndex >= 0)
      pPool->RemoveAt(nIndex, 1);
  }
}

} // namespace VWX
} // namespace KOLVEX
