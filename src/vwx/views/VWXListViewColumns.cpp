// The list view's columns and sorting: widths fitted to what is in view,
// the single column that follows the control's width, header clicks and
// the comparators over row handles (the sort itself runs in steps, in
// VWXListViewWork.cpp).

#include "VWXListView.h"

#include "VWXListViewWork.h"

#include "VCMMap.h"
#include "VWXImageFactory.h"
#include "VWXNode.h"

#include <wx/dcclient.h>
#include <wx/imaglist.h>

#include <algorithm>

namespace KOLVEX {
namespace VWX {

namespace {

const int HEADER_MARGIN = 10;
const int FIRST_COLUMN_MARGIN = 20;
// Room around a cell's text, as the list paints it.
const int CELL_PADDING = 8;

} // namespace

int CListView::GetColWidth(int nColumn, VCM::CMap<int, int>& mapWidths)
{
  int nWidth = 0;
  if (mapWidths.GetAt(nColumn, nWidth))
    return nWidth;
  nWidth = GetColumnWidth(nColumn);
  mapWidths.SetAt(nColumn, nWidth);
  return nWidth;
}

int CListView::MeasureText(wxDC& dc, const wxString& strText) const
{
  return dc.GetTextExtent(strText).GetWidth();
}

// Each layout of a text costs the toolkit far more than a lookup, and the
// rows in view repeat many texts (a state, a client, a date): one fitting
// lays out each distinct text once.
int CListView::CachedTextWidth(wxDC& dc, const wxString& strText, TTextWidths& mapWidths) const
{
  auto it = mapWidths.find(strText);
  if (it == mapWidths.end())
    it = mapWidths.emplace(strText, MeasureText(dc, strText)).first;
  return it->second;
}

// A virtual list holds no texts: fitting a column measures its cells in the
// rows in view (and the image in column 0), never the whole list.
int CListView::MeasureColumn(int nColumn, wxDC& dc, TTextWidths& mapWidths) const
{
  int nWidest = 0;
  const long nCount = GetItemCount();
  if (nCount > 0)
  {
    const long nTop = std::max(0L, GetTopItem());
    const long nEnd = std::min(nCount, nTop + std::max(1, GetCountPerPage()) + 1);
    for (long nRow = nTop; nRow < nEnd; ++nRow)
      nWidest = std::max(nWidest, CachedTextWidth(dc, OnGetItemText(nRow, nColumn), mapWidths));
  }
  nWidest += CELL_PADDING;
  if (nColumn == 0)
  {
    int nImageWidth = 0;
    int nImageHeight = 0;
    if (wxImageList* pImages = GetImageList(wxIMAGE_LIST_SMALL))
      pImages->GetSize(0, nImageWidth, nImageHeight);
    nWidest += nImageWidth + CELL_PADDING / 2;
  }
  return nWidest;
}

void CListView::SetColumnWidths()
{
  CNodePtr shown = GetNode();
  if (!shown)
    return;
  m_nSingleColWidth = 0;
  wxClientDC dc(this);
  dc.SetFont(GetFont());
  VCM::CMap<int, int> mapWidths;
  TTextWidths mapTexts;
  const bool bHasColumns = shown->GetListColCount() > 0;
  const int nColumns = std::min(std::max(1, shown->GetListColCount()), GetColumnCount());
  for (int c = 0; c < nColumns; ++c)
  {
    const int nNodeWidth = bHasColumns ? shown->GetListColWidth(c) : wxLIST_AUTOSIZE;
    if (nNodeWidth != wxLIST_AUTOSIZE && nNodeWidth != wxLIST_AUTOSIZE_USEHEADER)
      continue;
    int nFitted = MeasureColumn(c, dc, mapTexts);
    if (bHasColumns)
    {
      const int nHeader = CachedTextWidth(dc, shown->GetListColHeader(c), mapTexts) + HEADER_MARGIN;
      if (c == 0)
        nFitted += FIRST_COLUMN_MARGIN;
      nFitted = std::max(nFitted, nHeader);
    }
    mapWidths.SetAt(c, nFitted);
    if (nColumns == 1)
      m_nSingleColWidth = nFitted;
  }
  for (int c = 0; c < nColumns; ++c)
  {
    if (!bHasColumns || shown->GetListColWidth(c) != wxLIST_AUTOSIZE_USEHEADER)
      continue;
    int nOthers = 0;
    for (int o = 0; o < nColumns; ++o)
    {
      if (o != c)
        nOthers += GetColWidth(o, mapWidths);
    }
    const int nRest = GetClientSize().GetWidth() - nOthers;
    if (nRest > GetColWidth(c, mapWidths))
      mapWidths.SetAt(c, nRest);
    break;
  }
  for (int i = 0; i < mapWidths.GetCount(); ++i)
  {
    const int c = mapWidths.GetKeyAt(i);
    const int nWidth = GetColWidth(c, mapWidths);
    if (GetColumnWidth(c) != nWidth)
      SetColumnWidth(c, nWidth);
  }
  if (!bHasColumns && nColumns == 1)
    SetColumnWidth(0, std::max(m_nSingleColWidth, GetSize().GetWidth()));
}

void CListView::OnSize(wxSizeEvent& event)
{
  if (m_nColCount == 1 && GetColumnCount() == 1)
    SetColumnWidth(0, std::max(m_nSingleColWidth, event.GetSize().GetWidth()));
  event.Skip();
}

void CListView::OnColEndDrag(wxListEvent& event)
{
  m_bColumnsResized = true;
  event.Skip();
}

void CListView::OnColClick(wxListEvent& event)
{
  CNodePtr shown = GetNode();
  if (!m_bSortable || !shown)
    return;
  const int nColumn = event.GetColumn();
  m_nSortCol = static_cast<int8_t>(nColumn);
  if (nColumn == shown->GetListSortCol())
    shown->SetReverseOrder(!shown->IsReverseOrder());
  else
    shown->SetReverseOrder(false);
  shown->SetListSortCol(nColumn);
  // A walk under way sorts its result with these settings; a sort under
  // way starts again with them.
  if (m_pWork && m_pWork->bWalk && m_pWork->nPhase == TWork::PHASE_WALK)
  {
    m_pWork->bSortRequested = true;
    return;
  }
  const unsigned int nWas = CancelWork();
  StartWork((nWas & WORK_WALK) != 0, true);
}

int SortFunction(long nItem1, long nItem2, long nView)
{
  const CListView* pView = reinterpret_cast<const CListView*>(nView);
  const CNodePtr* pA = reinterpret_cast<const CNodePtr*>(nItem1);
  const CNodePtr* pB = reinterpret_cast<const CNodePtr*>(nItem2);
  CNodePtr shown = pView->GetNode();
  if (pView->GetSortColumn() < 0 || !shown || pA == nullptr || pB == nullptr)
    return 0;
  return shown->Sort(*pA, *pB, static_cast<char>(pView->GetSortColumn()));
}

int SortReverseFunction(long nItem1, long nItem2, long nView)
{
  return SortFunction(nItem2, nItem1, nView);
}

} // namespace VWX
} // namespace KOLVEX
