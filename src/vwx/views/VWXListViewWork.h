#pragma once
// A merge or a sort of the list view under way. It runs in phases, each a
// series of small units, so that a step can stop after any unit: the walk
// over the shown node's children, the sort, taking the selection shown,
// marking the rows of the result that keep it, and the switch. Nothing the
// control shows changes before the switch.
//
// While it exists, the application keeps the nodes queued for deletion
// (the rows shown may name nodes a refresh has dropped), and after its
// first step the busy cursor is shown.

#include "VWXListView.h"

#include <chrono>
#include <unordered_map>

namespace KOLVEX {
namespace VWX {

struct CListView::TWork
{
  enum TPhase
  {
    PHASE_WALK,
    PHASE_SORT,
    PHASE_TAKE,
    PHASE_MARK,
    PHASE_FINISH,
    PHASE_DONE
  };

  // The ids of the selected nodes: open addressing in one block, since
  // freeing a million separate entries would stall the step that ends the
  // work.
  struct TIdSet
  {
    void Reset(size_t nExpected);
    void Insert(uint32_t nId);
    bool Contains(uint32_t nId) const;
    bool IsEmpty() const { return nCount == 0; }

    std::vector<uint32_t> aSlots;
    size_t nCount = 0;
    // Slots hold id + 1; this id would wrap to the empty mark.
    bool bHasLast = false;
  };

  TWork(bool bWalkFirst, bool bSort);
  ~TWork();
  TWork(const TWork&) = delete;
  TWork& operator=(const TWork&) = delete;

  void ShowBusyCursor();

  TPhase nPhase;
  // When the call that asked for the work began: the first step runs in
  // that call, and what the call spent before it (dropping the old work,
  // making the sort's arrays for a million rows) counts against that step's
  // time, or the user's click would hold the loop for more than a step.
  std::chrono::steady_clock::time_point tAsked = std::chrono::steady_clock::now();
  bool bFirstStep = true;
  // When the last step ended: the loop spent the time since on the rest of
  // its turn.
  std::chrono::steady_clock::time_point tLastStepEnd;
  // A merge walks the children; otherwise the rows shown are sorted.
  const bool bWalk;
  // Sort after the walk whatever it inserted: a header click came.
  bool bSortRequested;
  // Dropped while one of its units ran (a node left the view); the step
  // ends it.
  bool bCancelled = false;
  bool bHolding = false;
  bool bBusy = false;

  // --- the walk ---
  // Beyond the rebuild size no row is kept: every child is a new row.
  bool bRebuild = false;
  std::unordered_map<const CNode*, size_t> mapOld;
  // Old rows before this one are passed: their children come back new.
  size_t nCursor = 0;
  bool bWalkStarted = false;
  CNodePtr child;
  unsigned int nWalk = 0;
  int nWindowId = 0;
  std::vector<TRow> aNext;
  bool bInserted = false;

  // --- the sort: a bottom-up merge sort of positions, resumable at any
  // row placed ---
  std::vector<size_t> aOrder;
  std::vector<size_t> aSpare;
  size_t nWidth = 1;
  size_t nLeft = 0;
  size_t nMid = 0;
  size_t nRight = 0;
  size_t i = 0;
  size_t j = 0;
  size_t k = 0;
  bool bPairOpen = false;
  bool bReverse = false;

  // --- the selection ---
  size_t nTake = 0;
  size_t nTakeEnd = 0;
  TIdSet aIds;
  uint32_t nFocusId = 0;
  // The view's count of selection changes when the take began.
  uint32_t nSelectionChanges = 0;
  size_t nMark = 0;
  std::vector<long> aSelect;
  long nFocusRow = -1;
};

} // namespace VWX
} // namespace KOLVEX
