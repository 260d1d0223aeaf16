// The list view's merges and sorts in steps. A list of a million children
// takes far longer to walk or sort than one turn of the event loop may
// last, so the work goes in units, and a step runs units until its time is
// spent. The first step runs inside the call that asked, so a small list is
// done before it returns.

#include "VWXListViewWork.h"

#include "KVXBaseException.h"
#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXKeyedSort.h"
#include "VWXNode.h"

#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <iterator>
#include <numeric>

namespace KOLVEX {
namespace VWX {

namespace {

// Rebuilds beyond this many rows, and sorts after insertion up to the other.
const long REBUILD_ABOVE = 100;
const size_t SORT_AFTER_INSERT_UP_TO = 999;
// The clock is read once per this many units.
const unsigned int UNITS_PER_CLOCK_READ = 64;

// What a turn of the loop has left for the next step, once the rest of the
// turn (the other windows' idle work, repaints, timers) took the time since
// the last step: with many windows open that is several milliseconds, and
// the loop would otherwise go a step and all of it without turning. A step
// keeps at least half its time, so a long sort still moves on.
std::chrono::steady_clock::duration StepTime(int nStepMs, std::chrono::steady_clock::duration tRestOfTurn)
{
  const std::chrono::steady_clock::duration tStep = std::chrono::milliseconds(nStepMs);
  return std::max<std::chrono::steady_clock::duration>(tStep / 2, tStep - tRestOfTurn);
}

} // namespace

void CListView::TWork::TIdSet::Reset(size_t nExpected)
{
  size_t nSlots = 16;
  while (nSlots < 2 * nExpected)
    nSlots *= 2;
  aSlots.assign(nSlots, 0);
  nCount = 0;
  bHasLast = false;
}

void CListView::TWork::TIdSet::Insert(uint32_t nId)
{
  if (nId == UINT32_MAX)
  {
    nCount += bHasLast ? 0 : 1;
    bHasLast = true;
    return;
  }
  if (2 * (nCount + 1) > aSlots.size())
  {
    std::vector<uint32_t> aOld;
    aOld.swap(aSlots);
    const bool bLast = bHasLast;
    Reset(nCount + 1);
    for (uint32_t nSlot : aOld)
      if (nSlot != 0)
        Insert(nSlot - 1);
    if (bLast)
      Insert(UINT32_MAX);
  }
  const size_t nMask = aSlots.size() - 1;
  for (size_t n = (nId * size_t(2654435761u)) & nMask;; n = (n + 1) & nMask)
  {
    if (aSlots[n] == nId + 1)
      return;
    if (aSlots[n] == 0)
    {
      aSlots[n] = nId + 1;
      ++nCount;
      return;
    }
  }
}

bool CListView::TWork::TIdSet::Contains(uint32_t nId) const
{
  if (nId == UINT32_MAX)
    return bHasLast;
  if (aSlots.empty())
    return false;
  const size_t nMask = aSlots.size() - 1;
  for (size_t n = (nId * size_t(2654435761u)) & nMask;; n = (n + 1) & nMask)
  {
    if (aSlots[n] == nId + 1)
      return true;
    if (aSlots[n] == 0)
      return false;
  }
}

CListView::TWork::TWork(bool bWalkFirst, bool bSort)
  : nPhase(bWalkFirst ? PHASE_WALK : PHASE_SORT), bWalk(bWalkFirst), bSortRequested(bSort)
{
  if (CApplication* pApp = CApplication::GetInstance())
  {
    pApp->HoldNodeDeletes();
    bHolding = true;
  }
}

CListView::TWork::~TWork()
{
  if (bBusy)
    wxEndBusyCursor();
  if (bHolding)
  {
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->ReleaseNodeDeletes();
  }
}

void CListView::TWork::ShowBusyCursor()
{
  if (bBusy)
    return;
  wxBeginBusyCursor();
  bBusy = true;
}

// The kinds of the work dropped, so that a caller can start it again.
unsigned int CListView::CancelWork()
{
  if (!m_pWork)
    return 0;
  unsigned int nKind = m_pWork->bWalk ? static_cast<unsigned int>(WORK_WALK) : 0U;
  if (!m_pWork->bWalk || m_pWork->bSortRequested)
    nKind |= WORK_SORT;
  if (m_bMerging)
    m_pWork->bCancelled = true;
  else
    m_pWork.reset();
  return nKind;
}

void CListView::StartWork(bool bWalk, bool bSort)
{
  if (m_bMerging)
    return;
  const auto tAsked = std::chrono::steady_clock::now();
  m_pWork.reset();
  CNodePtr shown = GetNode();
  if (!shown)
    return;
  m_pWork.reset(new TWork(bWalk, bSort));
  TWork& w = *m_pWork;
  w.tAsked = tAsked;
  if (bWalk)
  {
    w.bRebuild = GetItemCount() > REBUILD_ABOVE;
    if (!w.bRebuild)
    {
      for (size_t n = 0; n < m_aRows.size(); ++n)
        w.mapOld.emplace(static_cast<CNode*>(m_aRows[n].handle), n);
    }
    const wxWindow* pTop = wxGetTopLevelParent(this);
    w.nWindowId = pTop != nullptr ? pTop->GetId() : GetId();
    // The rows the node held when last listed, a close guess of what the
    // walk will keep: 100,000 rows grown by doubling moved each row about
    // twice and touched memory that was then given back.
    w.aNext.reserve(static_cast<size_t>(shown->GetChildren().GetCount()));
  }
  else if (m_nSortCol >= 0)
    BeginSort(m_aRows.size());
  else
    BeginTake();
  RunStep();
  if (m_pWork)
  {
    m_pWork->ShowBusyCursor();
    wxWakeUpIdle();
  }
}

// Units until the step's time is spent; the work ends in the unit that
// switches the rows. A failure ends the work with what it has and goes on
// to the caller.
void CListView::RunStep()
{
  {
    TValueGuard tMerging(m_bMerging, true);
    TWork& w = *m_pWork;
    const auto tNow = std::chrono::steady_clock::now();
    const auto tStart = w.bFirstStep ? w.tAsked : tNow;
    const auto tStep = w.bFirstStep ? std::chrono::milliseconds(m_nStepMs) : StepTime(m_nStepMs, tNow - w.tLastStepEnd);
    w.bFirstStep = false;
    const auto tEnd = tStart + tStep;
    // The switch of a million rows takes tens of milliseconds itself: it
    // gets a step of its own unless this one has most of its time left.
    const auto tHalf = tStart + tStep / 2;
    try
    {
      for (unsigned int nUnits = 1; m_pWork->nPhase != TWork::PHASE_DONE; ++nUnits)
      {
        DoUnit();
        if (m_pWork->bCancelled || m_nStepMs <= 0 ||
            (nUnits % UNITS_PER_CLOCK_READ == 0 && std::chrono::steady_clock::now() >= tEnd))
          break;
        if (m_pWork->nPhase == TWork::PHASE_FINISH && std::chrono::steady_clock::now() >= tHalf)
          break;
      }
    }
    catch (...)
    {
      if (!m_pWork->bCancelled)
        FailWork();
      m_pWork.reset();
      throw;
    }
    if (!m_pWork->bCancelled && m_pWork->nPhase != TWork::PHASE_DONE)
    {
      m_pWork->tLastStepEnd = std::chrono::steady_clock::now();
      return;
    }
    m_pWork.reset();
  }
  // Reports that came meanwhile are applied now that the rows are final.
  if (m_aPendingNodes.GetCount() > 0)
    ScheduleRefresh();
}

void CListView::DoUnit()
{
  switch (m_pWork->nPhase)
  {
  case TWork::PHASE_WALK:
    WalkUnit();
    break;
  case TWork::PHASE_SORT:
    SortUnit();
    break;
  case TWork::PHASE_TAKE:
    TakeUnit();
    break;
  case TWork::PHASE_MARK:
    MarkUnit();
    break;
  case TWork::PHASE_FINISH:
    FinishWork();
    m_pWork->nPhase = TWork::PHASE_DONE;
    break;
  case TWork::PHASE_DONE:
    break;
  }
}

// The walk keeps a row whose child comes at or after the cursor; rows the
// cursor passes go, and their children, should they come later, are new
// rows.
void CListView::WalkUnit()
{
  TWork& w = *m_pWork;
  CNodePtr shown = GetNode();
  const bool bMore = w.bWalkStarted ? shown->GetNextFilteredListChildItem(w.child, w.nWalk, w.nWindowId)
                                    : shown->GetFirstFilteredListChildItem(w.child, w.nWalk, w.nWindowId);
  w.bWalkStarted = true;
  if (!bMore)
  {
    EndWalk();
    return;
  }
  CNodePtr child = w.child;
  if (!DisplayNodeInList(shown, child))
    return;
  TRow row;
  row.handle = child;
  row.bBold = child->IsBold();
  auto itOld = w.mapOld.find(static_cast<CNode*>(child));
  if (itOld != w.mapOld.end() && itOld->second >= w.nCursor)
  {
    row.bBold = row.bBold || m_aRows[itOld->second].bBold;
    w.nCursor = itOld->second + 1;
  }
  else
  {
    row.bInserted = true;
    w.bInserted = true;
  }
  w.aNext.push_back(std::move(row));
}

void CListView::EndWalk()
{
  TWork& w = *m_pWork;
  CNodePtr shown = GetNode();
  m_nSortCol = static_cast<int8_t>(shown->GetListSortCol());
  const bool bSort =
    m_nSortCol >= 0 && (w.bSortRequested || (w.bInserted && w.aNext.size() <= SORT_AFTER_INSERT_UP_TO));
  if (bSort)
    BeginSort(w.aNext.size());
  else
    BeginTake();
}

void CListView::BeginSort(size_t nRows)
{
  TWork& w = *m_pWork;
  w.aOrder.resize(nRows);
  std::iota(w.aOrder.begin(), w.aOrder.end(), size_t(0));
  w.aSpare.resize(nRows);
  w.nWidth = 1;
  w.nLeft = 0;
  w.bPairOpen = false;
  CNodePtr shown = GetNode();
  w.bReverse = shown && shown->IsReverseOrder();
  w.nPhase = TWork::PHASE_SORT;
  SortByKeys(shown);
}

// A node that keys its rows has them in order at once: the merge in steps
// finds nothing left to do.
void CListView::SortByKeys(CNodePtr shown)
{
  TWork& w = *m_pWork;
  const IKeyedSort* pKeys = dynamic_cast<const IKeyedSort*>(static_cast<CNode*>(shown));
  if (pKeys == nullptr || m_nSortCol < 0)
    return;
  const std::vector<TRow>& aSource = w.bWalk ? w.aNext : m_aRows;
  std::vector<size_t> aOrder = IKeyedSort::KeyedOrder(*pKeys, w.aOrder.size(), static_cast<char>(m_nSortCol),
                                                      w.bReverse, [&](size_t n) { return aSource[n].handle; });
  if (aOrder.size() != w.aOrder.size())
    return;
  w.aOrder.swap(aOrder);
  w.nWidth = std::max<size_t>(w.aOrder.size(), 1);
}

// One row placed in the merge of two runs; on ties the left run's row
// comes first, so the sort is stable. Every comparison asks the shown
// node, as the comparators of the sort functions do.
void CListView::SortUnit()
{
  TWork& w = *m_pWork;
  const size_t n = w.aOrder.size();
  if (w.nWidth >= n)
  {
    BeginTake();
    return;
  }
  if (!w.bPairOpen)
  {
    w.nMid = std::min(w.nLeft + w.nWidth, n);
    w.nRight = std::min(w.nLeft + 2 * w.nWidth, n);
    w.i = w.nLeft;
    w.j = w.nMid;
    w.k = w.nLeft;
    w.bPairOpen = true;
  }
  const std::vector<TRow>& aSource = w.bWalk ? w.aNext : m_aRows;
  const long nView = reinterpret_cast<long>(this);
  auto fnCompare = w.bReverse ? SortReverseFunction : SortFunction;
  bool bTakeLeft = w.j >= w.nRight;
  if (!bTakeLeft && w.i < w.nMid)
    bTakeLeft = fnCompare(reinterpret_cast<long>(&aSource[w.aOrder[w.j]].handle),
                          reinterpret_cast<long>(&aSource[w.aOrder[w.i]].handle), nView) >= 0;
  w.aSpare[w.k++] = bTakeLeft ? w.aOrder[w.i++] : w.aOrder[w.j++];
  if (w.k < w.nRight)
    return;
  w.bPairOpen = false;
  w.nLeft = w.nRight;
  if (w.nLeft < n)
    return;
  w.aOrder.swap(w.aSpare);
  w.nWidth *= 2;
  w.nLeft = 0;
}

// The selection is read from the rows shown when the result is ready, so a
// change the user made meanwhile is kept.
void CListView::BeginTake()
{
  TWork& w = *m_pWork;
  w.nPhase = TWork::PHASE_TAKE;
  w.nTake = 0;
  w.nTakeEnd = GetSelectedItemCount() > 0 ? static_cast<size_t>(GetItemCount()) : 0;
  w.aIds.Reset(w.nTakeEnd > 0 ? static_cast<size_t>(GetSelectedItemCount()) : 0);
  w.nFocusId = 0;
  w.nSelectionChanges = m_nSelectionChanges;
  if (CNodePtr node = GetItemNode(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED)))
    w.nFocusId = node->GetNodeID();
}

void CListView::TakeUnit()
{
  TWork& w = *m_pWork;
  if (w.nTake >= w.nTakeEnd)
  {
    w.nPhase = w.aIds.IsEmpty() && w.nFocusId == 0 ? TWork::PHASE_FINISH : TWork::PHASE_MARK;
    w.nMark = 0;
    w.aSelect.clear();
    w.nFocusRow = -1;
    return;
  }
  const long nRow = static_cast<long>(w.nTake++);
  if (GetItemState(nRow, wxLIST_STATE_SELECTED) != 0)
  {
    if (CNodePtr node = GetItemNode(nRow))
      w.aIds.Insert(node->GetNodeID());
  }
}

// The row at a position of the result.
const CListView::TRow& CListView::WorkRow(size_t nPosition) const
{
  const TWork& w = *m_pWork;
  const std::vector<TRow>& aSource = w.bWalk ? w.aNext : m_aRows;
  return aSource[w.aOrder.empty() ? nPosition : w.aOrder[nPosition]];
}

void CListView::MarkUnit()
{
  TWork& w = *m_pWork;
  const size_t nCount = w.bWalk ? w.aNext.size() : m_aRows.size();
  if (w.nMark >= nCount)
  {
    w.nPhase = TWork::PHASE_FINISH;
    return;
  }
  const size_t nPosition = w.nMark++;
  const uint32_t nId = WorkRow(nPosition).handle->GetNodeID();
  if (nId == w.nFocusId)
    w.nFocusRow = static_cast<long>(nPosition);
  if (!w.aIds.IsEmpty() && w.aIds.Contains(nId))
    w.aSelect.push_back(static_cast<long>(nPosition));
}

// The rows switch to the result, with the selection, focus and scroll kept
// and, after a merge, the widths and the status text.
void CListView::FinishWork()
{
  TWork& w = *m_pWork;
  if (m_nSelectionChanges != w.nSelectionChanges)
    RetakeSelection();
  wxWindowUpdateLocker tFreeze(this);
  const long nOldCount = GetItemCount();
  long nTop = -1;
  long nBottom = -1;
  if (w.bWalk && w.bRebuild)
  {
    nTop = GetTopItem();
    nBottom = nTop > 0 ? nTop + GetCountPerPage() - 1 : -1;
  }
  if (!w.aOrder.empty())
  {
    std::vector<TRow> aSorted;
    aSorted.reserve(w.aOrder.size());
    std::vector<TRow>& aSource = w.bWalk ? w.aNext : m_aRows;
    for (size_t nIndex : w.aOrder)
      aSorted.push_back(std::move(aSource[nIndex]));
    m_aRows.swap(aSorted);
  }
  else if (w.bWalk)
  {
    m_aRows.swap(w.aNext);
    RetireRows(w.aNext);
  }
  SetItemCount(static_cast<long>(m_aRows.size()));
  ApplySelection(w.aSelect, w.nFocusRow);
  if (!w.bWalk)
  {
    wxListCtrl::Refresh();
    return;
  }
  RestoreScroll(nTop, nBottom);
  if (!m_bColumnsResized || (nOldCount == 0 && GetItemCount() > 0))
    SetColumnWidths();
  wxListCtrl::Refresh();
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->SetKOLVEXStatusText(GetNode());
}

// A unit that failed ends the work with what it has: the rows walked so
// far, followed by the old rows the walk had not reached, in the order they
// had; a sort is dropped. The selection is then kept as always.
void CListView::FailWork()
{
  TWork& w = *m_pWork;
  if (w.nPhase == TWork::PHASE_DONE)
    return;
  if (w.nPhase == TWork::PHASE_WALK)
  {
    for (size_t n = w.bRebuild ? m_aRows.size() : w.nCursor; n < m_aRows.size(); ++n)
    {
      TRow row;
      row.handle = m_aRows[n].handle;
      row.bBold = m_aRows[n].bBold;
      w.aNext.push_back(std::move(row));
    }
  }
  w.aOrder.clear();
  if (w.nPhase == TWork::PHASE_WALK || w.nPhase == TWork::PHASE_SORT)
    BeginTake();
  while (w.nPhase != TWork::PHASE_FINISH)
    DoUnit();
  FinishWork();
  w.nPhase = TWork::PHASE_DONE;
}

// The user chose rows while the work took or marked the selection over
// its turns (a click, or a context menu's row, between two of them): the
// newer choice is found again in the result at once. Rare, so one pass over
// the result does.
void CListView::RetakeSelection()
{
  TWork& w = *m_pWork;
  const std::vector<uint32_t> aSelected = SelectedNodeIds();
  w.aIds.Reset(aSelected.size());
  for (uint32_t nId : aSelected)
    w.aIds.Insert(nId);
  CNodePtr focused = GetItemNode(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED));
  w.nFocusId = focused ? focused->GetNodeID() : 0;
  w.aSelect.clear();
  w.nFocusRow = -1;
  const size_t nCount = w.bWalk ? w.aNext.size() : m_aRows.size();
  for (size_t nPosition = 0; nPosition < nCount && (!w.aIds.IsEmpty() || w.nFocusId != 0); ++nPosition)
  {
    const uint32_t nId = WorkRow(nPosition).handle->GetNodeID();
    if (nId == w.nFocusId)
      w.nFocusRow = static_cast<long>(nPosition);
    if (!w.aIds.IsEmpty() && w.aIds.Contains(nId))
      w.aSelect.push_back(static_cast<long>(nPosition));
  }
}

// Many rows are selected and deselected as ranges: selecting each of a
// million rows one by one would stall the control.
void CListView::ApplySelection(const std::vector<long>& aSelect, long nFocusRow)
{
  const long nCount = GetItemCount();
  if (nCount == 0)
    return;
  SetItemState(-1, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  if (nFocusRow >= 0)
    SetItemState(nFocusRow, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
  const long nSelect = static_cast<long>(aSelect.size());
  if (nSelect > 1 && nSelect * 2 > nCount && !HasFlag(wxLC_SINGLE_SEL))
  {
    SetItemState(-1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    long nRow = 0;
    for (long nSelected : aSelect)
    {
      for (; nRow < nSelected; ++nRow)
        SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
      nRow = nSelected + 1;
    }
    for (; nRow < nCount; ++nRow)
      SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
    return;
  }
  for (long nRow : aSelect)
    SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CListView::RetireRows(std::vector<TRow>& aRows)
{
  if (m_aRetired.empty())
    m_aRetired.swap(aRows);
  else
  {
    std::move(aRows.begin(), aRows.end(), std::back_inserter(m_aRetired));
    aRows.clear();
  }
  if (!m_aRetired.empty())
    wxWakeUpIdle();
}

// From the end, a block at a time, until a step's time is spent.
void CListView::FreeRetired()
{
  const size_t BLOCK = 4096;
  const auto tEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(1, m_nStepMs));
  while (!m_aRetired.empty() && std::chrono::steady_clock::now() < tEnd)
    m_aRetired.resize(m_aRetired.size() - std::min(BLOCK, m_aRetired.size()));
  if (m_aRetired.empty())
    std::vector<TRow>().swap(m_aRetired);
}

void CListView::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_aRetired.empty() && !m_bMerging)
  {
    FreeRetired();
    if (!m_aRetired.empty())
      event.RequestMore();
    return;
  }
  if (!m_pWork || m_bMerging || m_bFrozen)
    return;
  try
  {
    RunStep();
  }
  catch (const EBaseException& e)
  {
    ReportException(e.GetErrorMessage());
  }
  if (m_pWork)
    event.RequestMore();
}

} // namespace VWX
} // namespace KOLVEX
