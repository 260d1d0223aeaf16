// The list view's rows: construction, population, the merge of the shown
// node's children into the rows, the cells the control asks for, change
// reports and leaving a node. Columns and sorting are in
// VWXListViewColumns.cpp, the events in VWXListViewEvents.cpp.

#include "VWXListView.h"

#include "VWXListViewWork.h"

#include "VWXListRowPainter.h"

#include "VWXApplication.h"
#include "VWXChildListing.h"
#include "VWXMainFrame.h"
#include "VWXNode.h"
#include "VWXPerspective.h"

#include <wx/imaglist.h>
#include <wx/settings.h>
#include <wx/tooltip.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <unordered_map>

namespace KOLVEX {
namespace VWX {

wxIMPLEMENT_ABSTRACT_CLASS(CListView, wxListCtrl);

namespace {

// A node that lists its children on a worker is merged once they are in,
// should it still be the one shown (a view gone elsewhere drops the rest);
// the walk would read them on the GUI thread meanwhile.
bool ListingOffThread(CListView* pView, CNodePtr shown)
{
  IChildListing* pListing = dynamic_cast<IChildListing*>(static_cast<CNode*>(shown));
  return pListing != nullptr && pListing->ListChildrenOffThread(
                                  pView, [pView, shown] { pView->Refresh(shown, false); },
                                  [pView, shown] { return pView->GetNode() == shown; });
}

// Every list view is a virtual report list, whatever style its owner asks.
long ViewStyle(long nStyle)
{
  return (nStyle & ~(wxLC_ICON | wxLC_SMALL_ICON | wxLC_LIST)) | wxLC_REPORT | wxLC_VIRTUAL;
}

// The time one step of a merge or sort may take, by default. A turn of the
// loop holds more than the list's step (the other windows' idle handlers,
// a repaint), and a stretch much past 30 ms is felt as a list that hangs;
// steps this short cost a few percent more loop turns over a long sort.
const int STEP_MILLISECONDS = 30;

// A cell shows the text before its first line feed, unless the text starts
// with one: a cell that would show nothing shows it all.
wxString CellText(const VCM::CString& strText)
{
  const int nFeed = strText.FindLineFeed();
  return nFeed > 0 ? wxString(strText, 0, static_cast<size_t>(nFeed)) : wxString(strText);
}

} // namespace

CListView::CListView(wxWindow* pParent, CPerspectivePtr perspective, IWndDetail::TWndType nType, int nId,
                     long nStyle, unsigned int nOptions)
  : CSavableListCtrl(pParent, nId, wxDefaultPosition, wxDefaultSize, ViewStyle(nStyle), wxDefaultValidator,
                     VCM::CString(wxListCtrlNameStr), nOptions),
    IWndDetail(perspective, nType, false),
    m_bCheckBoxes(false),
    m_bNodeSelectionMode(true),
    m_bHeader(true),
    m_bEmptyAreaMenu(true),
    m_bInputLock(false),
    m_bSortable(true),
    m_nColCount(0),
    m_nSortCol(-1),
    m_pToolTip(nullptr),
    m_bDeepRefresh(false),
    m_bFrozen(false),
    m_bDestroying(false),
    m_bMerging(false),
    m_bColumnsResized(false),
    m_nSingleColWidth(0),
    m_bRouting(false),
    m_nStepMs(STEP_MILLISECONDS)
{
}

CListView::~CListView()
{
  m_pWork.reset();
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->RemoveDeferredRefresh(this);
  m_aPendingNodes.RemoveAll(true);
  m_bDestroying = true;
}

void CListView::Initialise()
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pFrame != nullptr && m_bCheckBoxes)
    SetImageList(pFrame->GetCheckedImageList(), wxIMAGE_LIST_SMALL);
  SetOwnRowPainting(true);
  CreateAccelerators();
}

void CListView::SetOwnRowPainting(bool bOwn)
{
  if (!bOwn)
    m_pRowPainter.reset();
  else if (!m_pRowPainter && CListRowPainter::CanPaint(*this))
    m_pRowPainter = std::make_unique<CListRowPainter>(this);
  GetRowsWindow()->Refresh();
}

void CListView::Populate()
{
  CNodePtr shown = GetNode();
  if (!shown)
    return;
  CancelWork();
  if (m_bHeader)
    SetSingleStyle(wxLC_NO_HEADER, false);
  if (m_bNodeSelectionMode)
    SetSingleStyle(wxLC_SINGLE_SEL, !shown->IsMultiSelect());
  m_bSortable = shown->GetColumnClickSorting();
  m_nColCount = shown->GetListColCount();
  DeleteAllColumns();
  for (int c = 0; c < m_nColCount; ++c)
    InsertColumn(c, shown->GetListColHeader(c), shown->GetListColFormat(c), shown->GetListColWidth(c));
  if (m_nColCount > 0)
  {
    InsertItems();
    return;
  }
  SetSingleStyle(wxLC_NO_HEADER, true);
  InsertColumn(0, wxString(), wxLIST_FORMAT_LEFT, GetSize().GetWidth());
  m_nColCount = 1;
  InsertItems();
}

void CListView::InsertItems()
{
  CNodePtr shown = GetNode();
  if (!shown || m_nColCount == 0 || m_bMerging || ListingOffThread(this, shown))
    return;
  const unsigned int nWas = CancelWork();
  StartWork(true, (nWas & WORK_SORT) != 0);
}

// A list that shrank cannot show its old rows: both ends are clamped to the
// last row, and nothing is shown without rows.
void CListView::RestoreScroll(long nTop, long nBottom)
{
  const long nLast = GetItemCount() - 1;
  if (nTop < 0 || nLast < 0)
    return;
  EnsureVisible(std::min(nTop, nLast));
  if (nBottom >= 0)
    EnsureVisible(std::min(nBottom, nLast));
}

long CListView::InsertNodeItem(long nIndex, CNodePtr node)
{
  if (!GetNode())
    return -1;
  // The work under way names rows by position: it starts again.
  const unsigned int nWas = CancelWork();
  const long nRow = std::max(0L, std::min(nIndex, static_cast<long>(m_aRows.size())));
  TRow row;
  row.handle = node;
  row.bInserted = true;
  row.bBold = node->IsBold();
  m_aRows.insert(m_aRows.begin() + nRow, std::move(row));
  SetItemCount(static_cast<long>(m_aRows.size()));
  if (nWas != 0)
    StartWork((nWas & WORK_WALK) != 0, (nWas & WORK_SORT) != 0);
  return nRow;
}

void CListView::UpdateNodeItem(long nRow, CNodePtr node)
{
  if (nRow < 0 || nRow >= static_cast<long>(m_aRows.size()))
    return;
  TRow& row = m_aRows[nRow];
  row.bInserted = false;
  row.bBold = row.bBold || node->IsBold();
  RefreshItem(nRow);
}

// The colours are the node's answer when the row is painted; this only has
// the row painted again.
void CListView::SetNodeBackgroundColour(long nRow, CNodePtr, bool)
{
  if (nRow >= 0 && nRow < GetItemCount())
    RefreshItem(nRow);
}

CNodePtr CListView::GetItemNode(long nRow) const
{
  if (nRow < 0 || nRow >= static_cast<long>(m_aRows.size()))
    return CNodePtr();
  return m_aRows[nRow].handle;
}

wxString CListView::OnGetItemText(long nRow, long nColumn) const
{
  CNodePtr shown = GetNode();
  CNodePtr node = GetItemNode(nRow);
  if (!shown || !node)
    return wxString();
  return CellText(shown->GetChildListColTxt(node, static_cast<int>(nColumn)));
}

// With check boxes, image pair k holds the checked picture at 2k and the
// unchecked one at 2k + 1; a row the last merge inserted shows checked only
// when its node can be checked.
int CListView::OnGetItemImage(long nRow) const
{
  CNodePtr shown = GetNode();
  CNodePtr node = GetItemNode(nRow);
  if (!shown || !node)
    return -1;
  int nImage = static_cast<int>(shown->GetChildListImage(node, false));
  if (!m_bCheckBoxes)
    return nImage;
  // The check strips hold a pair for every node image: an image outside
  // them shows beside the first pair's boxes rather than as no bitmap.
  const wxImageList* pImages = GetImageList(wxIMAGE_LIST_SMALL);
  if (pImages != nullptr && (nImage < 0 || 2 * nImage + 1 >= pImages->GetImageCount()))
    nImage = 0;
  bool bChecked = IsNodeChecked(node);
  if (m_aRows[nRow].bInserted)
    bChecked = bChecked && node->CanCheck(shown);
  return bChecked ? 2 * nImage : 2 * nImage + 1;
}

wxItemAttr* CListView::OnGetItemAttr(long nRow) const
{
  CNodePtr shown = GetNode();
  CNodePtr node = GetItemNode(nRow);
  CFrameBase* pFrame = GetMainFrameBase();
  if (!shown || !node || pFrame == nullptr)
    return nullptr;
  m_tAttr = wxItemAttr();
  wxColour* pOwn = nullptr;
  if (node->GetListItemColour(pOwn) && pOwn != nullptr)
    m_tAttr.SetBackgroundColour(*pOwn);
  else
  {
    switch (shown->GetChildListItemColourEnum(node))
    {
      case 1: m_tAttr.SetBackgroundColour(pFrame->GetBeingChangedColour()); break;
      case 2: m_tAttr.SetBackgroundColour(pFrame->GetBeingChangedByOthersColour()); break;
      case 3: m_tAttr.SetBackgroundColour(pFrame->GetLockedByOthersColour()); break;
      case 4: m_tAttr.SetBackgroundColour(pFrame->GetConflictColour()); break;
      case 5: m_tAttr.SetBackgroundColour(pFrame->GetOutOfDateColour()); break;
      default: break;
    }
    if (pFrame->IsNodeBeingCut(node))
      m_tAttr.SetTextColour(*wxLIGHT_GREY);
  }
  if (m_aRows[nRow].bBold || node->IsBold())
  {
    wxFont tFont = GetFont();
    tFont.SetWeight(wxFONTWEIGHT_BOLD);
    m_tAttr.SetFont(tFont);
  }
  return m_tAttr.HasColours() || m_tAttr.HasFont() ? &m_tAttr : nullptr;
}

void CListView::Refresh(CNodePtr node, bool bDeep)
{
  if (m_bFrozen || m_nColCount == 0)
    return;
  if (!m_aPendingNodes.Find(node))
    m_aPendingNodes.Add(node);
  if (!m_bDeepRefresh)
    m_bDeepRefresh = bDeep;
  ScheduleRefresh();
}

void CListView::ScheduleRefresh()
{
  CApplication* pApp = CApplication::GetInstance();
  if (pApp != nullptr && pApp->GetAppMode() == CApplication::APP_MODE_GUI)
    pApp->AddDeferredRefresh(this);
  else
    DoRefresh();
}

// While a merge walks, a report for the shown node starts it again (the new
// walk answers every report so far); other reports, and all of them while
// the rows are sorted, wait for the end of the work.
void CListView::DoRefresh()
{
  if (m_pWork)
  {
    CNodePtr shown = GetNode();
    if (m_bMerging || !m_pWork->bWalk)
    {
      // Nothing pending asks for a merge: it comes after the work.
      if (m_aPendingNodes.GetCount() == 0 && shown)
        m_aPendingNodes.Add(shown);
      return;
    }
    bool bRestart = m_aPendingNodes.GetCount() == 0;
    for (int i = 0; !bRestart && i < m_aPendingNodes.GetCount(); ++i)
      bRestart = m_aPendingNodes[i] == shown || (m_bDeepRefresh && shown && shown->IsChildOf(m_aPendingNodes[i], 999999));
    if (!bRestart)
      return;
    m_aPendingNodes.RemoveAll(true);
    m_bDeepRefresh = false;
    InsertItems();
    return;
  }
  bool bMerge = m_aPendingNodes.GetCount() == 0;
  for (int i = 0; !bMerge && i < m_aPendingNodes.GetCount(); ++i)
    bMerge = NeedRefreshForNode(m_aPendingNodes[i], m_bDeepRefresh);
  m_aPendingNodes.RemoveAll(true);
  m_bDeepRefresh = false;
  if (bMerge)
    InsertItems();
}

bool CListView::NeedRefreshForNode(CNodePtr node, bool bDeep)
{
  if (m_bFrozen || m_nColCount == 0)
    return false;
  CNodePtr shown = GetNode();
  if (node == shown)
    return true;
  for (const TRow& row : m_aRows)
  {
    if (row.handle == node)
      return true;
  }
  return bDeep && shown && shown->IsChildOf(node, 999999);
}

void CListView::FreezeWnd()
{
  m_bFrozen = true;
}

void CListView::ThawWnd(bool bMerge)
{
  m_bFrozen = false;
  if (bMerge)
    InsertItems();
}

void CListView::OnNavigateAway(bool bKeep)
{
  CancelWork();
  CNodePtr shown = GetNode();
  if (!shown)
    return;
  if (m_bColumnsResized)
  {
    for (int c = 0; c < GetColumnCount(); ++c)
      shown->SetListColWidth(c, GetColumnWidth(c));
  }
  if (!m_bDestroying)
    RetireRows(m_aRows);
  SetItemCount(0);
  ClearAll();
  SetNode(CNodePtr());
  m_nColCount = 0;
  if (m_pToolTip != nullptr)
  {
    UnsetToolTip();
    m_pToolTip = nullptr;
  }
  CPerspectivePtr perspective = GetOwnerPerspective();
  if ((m_nFlags & OPTION_POOLED) != 0 && !bKeep && perspective)
    perspective->ReleaseListView(this);
}

} // namespace VWX
} // namespace KOLVEX
