// What the compare tree control does with selection, focus, the mouse, the
// keyboard, type-to-find and label editing.

#include "VWCCompareTreeBase.h"

namespace KOLVEX {
namespace VWC {

using VWX::CTreeListItem;

namespace {

// A drag begins only when both limits are met: at least DRAG_MOTIONS motions with a button held,
// and the timer started by the first of them has run out.
const int DRAG_DELAY_MS = 250;
const int DRAG_MOTIONS = 3;
const int FIND_DELAY_MS = 500;
// 0x01 steps through expanded rows, 0x10 compares prefixes and 0x20 ignores case: 0x01 + 0x10 +
// 0x20 = 0x31.
const int FIND_MODE = 0x31;

// The keys of the control's key table.
bool IsTableKey(int nKey)
{
  // Must hold the same keys as the cases of KeyTarget, since OnChar sends only these there. Space,
  // '+', '-' and '*' are among them, so they never become part of the find text.
  static const int s_anKeys[] = {
    '+',           WXK_ADD,      WXK_NUMPAD_ADD,      '-',       WXK_SUBTRACT,     WXK_NUMPAD_SUBTRACT,
    '*',           WXK_MULTIPLY, WXK_NUMPAD_MULTIPLY, ' ',       WXK_RETURN,       WXK_NUMPAD_ENTER,
    WXK_BACK,      WXK_LEFT,     WXK_NUMPAD_LEFT,     WXK_RIGHT, WXK_NUMPAD_RIGHT, WXK_UP,
    WXK_NUMPAD_UP, WXK_DOWN,     WXK_NUMPAD_DOWN,     WXK_HOME,  WXK_NUMPAD_HOME,  WXK_END,
    WXK_NUMPAD_END};
  for (int nTableKey : s_anKeys)
    if (nKey == nTableKey)
      return true;
  return false;
}

} // namespace

// ---- selection

void CCompareTreeBase::SetCurrentItem(const wxTreeItemId& item)
{
  // Neither selects nor sends an event. A null item leaves no current row; the old one is still
  // redrawn.
  CTreeListItem* pOld = m_pCurItem;
  m_pCurItem = Rec(item);
  if (pOld != nullptr)
    RefreshLine(pOld->GetId());
  RefreshLine(item);
}

void CCompareTreeBase::SelectItem(const wxTreeItemId& item, const wxTreeItemId& previous, bool bUnselectOthers)
{
  CTreeListItem* pItem = Rec(item);
  if (pItem == nullptr)
    return;
  const bool bMultiple = IsFlagSet(FLAG_MULTIPLE);
  // In single mode the caller's choice is overridden, so a second selected row cannot arise here.
  if (!bMultiple)
    bUnselectOthers = true;
  // The old item in both events is m_pCurItem, so callers move the current row only after this
  // method returns. A veto leaves the selection as it was.
  if (!SendChain(wxEVT_TREE_SEL_CHANGING, pItem, m_pCurItem))
    return;
  if (bUnselectOthers)
  {
    if (bMultiple)
      UnselectAll();
    else
      Unselect();
  }
  CTreeListItem* pPrevious = Rec(previous);
  if (pPrevious != nullptr && pPrevious != pItem)
  {
    // A range always replaces the selection, even when the caller asked to keep the others. The
    // walk is skipped only when UnselectAll has already run above.
    if (!(bUnselectOthers && bMultiple))
      UnselectAll();
    // The order of the two rows is read from their tops, which need an up-to-date layout.
    if (IsDirty())
      CalculatePositions();
    const bool bItemFirst = GetRowTop(pPrevious) >= GetRowTop(pItem);
    CTreeListItem* pUpper = bItemFirst ? pItem : pPrevious;
    CTreeListItem* pLower = bItemFirst ? pPrevious : pItem;
    // The upper row's own subtree is tried first; if the lower row is not in it, the walk goes on
    // with the rows that follow.
    if (!TagAllChildrenUntilLast(pUpper, pLower))
      TagNextChildren(pUpper, pLower);
  }
  else
  {
    // After the clearing above, the toggle always turns the row on, so selecting a selected row
    // again keeps it selected. With bUnselectOthers false it works as a real toggle and can turn
    // the row off.
    CTreeItemState& tState = State(pItem);
    tState.m_bSelected = !tState.m_bSelected;
    RefreshLine(item);
    if (bUnselectOthers)
      m_pSelectItem = tState.m_bSelected ? pItem : nullptr;
  }
  SendChain(wxEVT_TREE_SEL_CHANGED, pItem, m_pCurItem);
}

// Selects pCrt and its shown descendants from the top down, and returns true as soon as pLast is
// selected, which stops every caller up the recursion. Children of collapsed rows are passed over.
bool CCompareTreeBase::TagAllChildrenUntilLast(CTreeListItem* pCrt, CTreeListItem* pLast)
{
  State(pCrt).m_bSelected = true;
  RefreshLine(pCrt->GetId());
  if (pCrt == pLast)
    return true;
  if (pCrt->HasChildren() && pCrt->IsExpanded())
    for (CTreeListItem* pChild = pCrt->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
      if (TagAllChildrenUntilLast(pChild, pLast))
        return true;
  return false;
}

// Continues a range after pCrt's subtree: first its later siblings, then those of its parent, and
// so on upwards. With A (children A1, A2) followed by B, a range from A1 to B takes A1, then A2,
// then climbs to A and reaches B. A itself lies above A1 and stays unselected.
bool CCompareTreeBase::TagNextChildren(CTreeListItem* pCrt, CTreeListItem* pLast)
{
  CTreeListItem* pParent = pCrt->GetParent();
  if (pParent == nullptr)
    return TagAllChildrenUntilLast(pCrt, pLast);
  // The children of a hidden root are rows whether or not it is marked expanded, so it is let
  // through separately.
  if ((pParent->HasChildren() && pParent->IsExpanded()) || pParent == HiddenRoot())
    for (CTreeListItem* pNext = pCrt->GetNextSibling(); pNext != nullptr; pNext = pNext->GetNextSibling())
      if (TagAllChildrenUntilLast(pNext, pLast))
        return true;
  return TagNextChildren(pParent, pLast);
}

void CCompareTreeBase::SelectAll()
{
  if (!IsFlagSet(FLAG_MULTIPLE) || !m_bHasRoot)
    return;
  CTreeListItem* pRoot = GetRootRecord();
  wxTreeEvent changing = MakeEvent(wxEVT_TREE_SEL_CHANGING, pRoot);
  changing.SetOldItem(Id(m_pCurItem));
  // A veto counts only if a handler processed the event. SelectAll sends to the owner directly,
  // while SelectItem goes through the control's own chain.
  if (SendOwner(changing) && !changing.IsAllowed())
    return;
  if (pRoot->GetFirstChild() != nullptr && !TagAllChildrenUntilLast(pRoot->GetFirstChild(), pRoot->GetLastChild()))
    TagNextChildren(pRoot->GetFirstChild(), pRoot->GetLastChild());
  wxTreeEvent changed = MakeEvent(wxEVT_TREE_SEL_CHANGED, pRoot);
  changed.SetOldItem(Id(m_pCurItem));
  SendOwner(changed);
}

// Also descends into collapsed branches, since a row can stay selected while its parent is closed.
// m_pSelectItem is cleared with its row, so it never names a row unselected here.
void CCompareTreeBase::UnselectSubtree(CTreeListItem* pItem)
{
  CTreeItemState& tState = State(pItem);
  if (tState.m_bSelected)
  {
    tState.m_bSelected = false;
    RefreshLine(pItem->GetId());
    if (pItem == m_pSelectItem)
      m_pSelectItem = nullptr;
  }
  for (CTreeListItem* pChild = pItem->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
    UnselectSubtree(pChild);
}

void CCompareTreeBase::UnselectAll()
{
  if (m_bHasRoot)
    UnselectSubtree(GetRootRecord());
}

// Clears just the row recorded in m_pSelectItem, without a walk of the tree. Rows selected by a
// range or by a toggle that kept the others are not recorded there and need UnselectAll.
void CCompareTreeBase::Unselect()
{
  if (m_pSelectItem == nullptr)
    return;
  State(m_pSelectItem).m_bSelected = false;
  RefreshLine(m_pSelectItem->GetId());
  m_pSelectItem = nullptr;
}

size_t CCompareTreeBase::GetSelections(wxArrayTreeItemIds& aItems) const
{
  aItems.clear();
  if (!m_bHasRoot)
    return 0;
  // Walks the full tree, so selected rows inside collapsed branches are reported too, in tree
  // order.
  for (wxTreeItemId item = GetRootRecord()->GetId(); item.IsOk(); item = GetNext(item, true))
    if (IsSelected(item))
      aItems.push_back(item);
  return aItems.size();
}

// ---- focus

void CCompareTreeBase::OnFocus(wxFocusEvent& event)
{
  // Serves both gaining and losing focus. The flag must change before the redraws; the current row
  // is redrawn separately because it need not be selected.
  m_bHasFocus = event.GetEventType() == wxEVT_SET_FOCUS;
  RefreshSelected();
  if (m_pCurItem != nullptr)
    RefreshLine(m_pCurItem->GetId());
  event.Skip();
}

// ---- mouse

void CCompareTreeBase::OnLeftDown(wxMouseEvent& event)
{
  OnMouse(event);
}

void CCompareTreeBase::OnLeftDClick(wxMouseEvent& event)
{
  OnMouse(event);
}

void CCompareTreeBase::OnRightDown(wxMouseEvent& event)
{
  OnMouse(event);
}

void CCompareTreeBase::SelectByMouse(CTreeListItem* pItem, CTreeListItem* pAnchor, const wxMouseEvent& event)
{
  // Others are kept only when Shift or Ctrl is down and the control has FLAG_MULTIPLE. Ctrl then
  // toggles one row, and Shift with an anchor selects a range.
  const bool bUnselect = (event.ShiftDown() || event.ControlDown()) ? !IsFlagSet(FLAG_MULTIPLE) : true;
  SelectItem(pItem->GetId(), Id(pAnchor), bUnselect);
  EnsureVisible(pItem->GetId());
  // Set last, so that the selection events still carry the previous current row as the old item.
  m_pCurItem = pItem;
}

// Returns false when a drag is already running or the pointer is off the rows, and OnMouse then
// drops the motion. With motions at 0, 100 and 300 ms, the first starts the 250 ms timer and the
// third begins the drag; at 0, 50 and 100 ms the timer still runs, so a later motion must begin
// it.
bool CCompareTreeBase::HandleDragMotion(CTreeListItem* pItem, const wxMouseEvent& event)
{
  if (m_bDragging || pItem == nullptr)
    return false;
  if (m_nDragCount == 0)
    m_dragTimer.StartOnce(DRAG_DELAY_MS);
  ++m_nDragCount;
  if (m_nDragCount < DRAG_MOTIONS || m_dragTimer.IsRunning())
    return true;
  m_nDragCount = 0;
  m_bDragging = true;
  // With the mouse captured, the release that ends the drag arrives even outside the window.
  CaptureMouse();
  RefreshSelected();
  wxTreeEvent begin = MakeEvent(event.LeftIsDown() ? wxEVT_TREE_BEGIN_DRAG : wxEVT_TREE_BEGIN_RDRAG, pItem);
  begin.SetPoint(event.GetPosition());
  begin.Veto();
  SendOwner(begin);
  return true;
}

void CCompareTreeBase::EndDrag(CTreeListItem* pItem, const wxPoint& tPoint)
{
  // The state is reset and the capture released before the event goes out, so a handler sees the
  // drag as finished. pItem is null when the drag ends off the rows.
  m_nDragCount = 0;
  m_bDragging = false;
  if (HasCapture())
    ReleaseMouse();
  RefreshSelected();
  wxTreeEvent end = MakeEvent(wxEVT_TREE_END_DRAG, pItem);
  end.SetPoint(tPoint);
  SendOwner(end);
}

void CCompareTreeBase::OnMouse(wxMouseEvent& event)
{
  if (!m_bHasRoot)
    return;
  const wxEventType nType = event.GetEventType();
  const bool bDragMotion = nType == wxEVT_MOTION && event.ButtonIsDown(wxMOUSE_BTN_ANY);
  if (nType == wxEVT_LEFT_DOWN || nType == wxEVT_RIGHT_DOWN)
    SetFocus();
  else if (nType != wxEVT_LEFT_UP && nType != wxEVT_RIGHT_UP && nType != wxEVT_LEFT_DCLICK && !bDragMotion &&
           event.GetWheelRotation() == 0)
  {
    event.Skip();
    return;
  }
  int nFlags = 0;
  // Mouse positions are relative to the window, while rows are hit in logical coordinates, hence
  // the scroll offset is added first.
  CTreeListItem* pItem = Rec(HitTestLogical(CalcUnscrolledPosition(event.GetPosition()), nFlags));
  if (bDragMotion)
  {
    if (!HandleDragMotion(pItem, event))
      return;
  }
  else
  {
    // Anything but a drag motion that gets this far ends a running drag, or forgets the motions
    // counted towards one.
    if (m_bDragging)
      EndDrag(pItem, event.GetPosition());
    else if (m_nDragCount > 0)
      m_nDragCount = 0;
    if (pItem == nullptr)
    {
      event.Skip();
      return;
    }
  }
  if (pItem == nullptr)
    return;
  CTreeListItem* pAnchor = nullptr;
  if (event.ShiftDown())
  {
    // The anchor is taken from the current row at the first Shift click and kept while Shift stays
    // down. With row 3 current, Shift-clicking row 6 selects 3 to 6, and Shift-clicking row 4 next
    // selects 3 to 4, although row 6 had become current.
    if (m_pShiftItem == nullptr)
      m_pShiftItem = m_pCurItem;
    pAnchor = m_pShiftItem;
  }
  else
    m_pShiftItem = nullptr;
  const bool bOnToggle = (nFlags & (wxTREE_HITTEST_ONITEMBUTTON | wxTREE_HITTEST_ONITEMICON)) != 0 &&
                         HasChildrenOrPlus(pItem) && HasButtons();
  if (nType == wxEVT_RIGHT_UP)
  {
    SetFocus();
    wxTreeEvent click = MakeEvent(wxEVT_TREE_ITEM_RIGHT_CLICK, pItem);
    click.SetPoint(event.GetPosition());
    SendOwner(click);
    return;
  }
  if (nType == wxEVT_LEFT_UP)
  {
    m_bLastOnSame = false;
    // The press has already toggled the row, so its release must not select it.
    if (bOnToggle)
      return;
    // The press already selected the row; handling the release as well would, with Ctrl, toggle it
    // off again. A press on a selected row leaves the selection alone until the release, so a drag
    // can begin with several rows selected.
    if (m_bLeftDownSelection)
    {
      m_bLeftDownSelection = false;
      return;
    }
    SelectByMouse(pItem, pAnchor, event);
    return;
  }
  if (nType == wxEVT_LEFT_DOWN || nType == wxEVT_RIGHT_DOWN || nType == wxEVT_LEFT_DCLICK)
  {
    if (nType != wxEVT_LEFT_DCLICK)
      m_bLastOnSame = pItem == m_pCurItem;
    if (bOnToggle)
    {
      // The second press of a double click arrives as its own event type, so a quick double click
      // on a button toggles once.
      if (nType == wxEVT_LEFT_DOWN)
        Toggle(pItem->GetId());
      return;
    }
    if (!State(pItem).m_bSelected)
    {
      SelectByMouse(pItem, pAnchor, event);
      m_bLeftDownSelection = true;
    }
    if (nType == wxEVT_LEFT_DCLICK)
    {
      // Keeps a pending label edit from starting after a double click.
      m_renameTimer.Stop();
      m_bLastOnSame = false;
      wxTreeEvent activated = MakeEvent(wxEVT_TREE_ITEM_ACTIVATED, pItem);
      activated.SetPoint(event.GetPosition());
      // Toggling is the fallback for a parent row when the owner did not process the activation.
      if (!SendOwner(activated) && HasChildrenOrPlus(pItem))
        Toggle(pItem->GetId());
    }
    return;
  }
  // Wheel turns and drag motions over a row end here and go on to the default handling.
  event.Skip();
}

// ---- keyboard

void CCompareTreeBase::OnKeyDown(wxKeyEvent& event)
{
  // Every key arrives as a character event, where the key table lives.
  event.Skip();
}

// Carries out a table key on the current row, which must not be null. Returns the row to move to,
// or null when the key did its work here or there is nowhere to go.
CTreeListItem* CCompareTreeBase::KeyTarget(int nKey, bool bJustChosen)
{
  CTreeListItem* pRoot = GetRootRecord();
  // Null when the root is a row: then it is a parent like any other.
  CTreeListItem* pHidden = HiddenRoot();
  CTreeListItem* pCur = m_pCurItem;
  const bool bHasKids = HasChildrenOrPlus(pCur);
  switch (nKey)
  {
  case '+':
  case WXK_ADD:
  case WXK_NUMPAD_ADD:
    if (bHasKids && !pCur->IsExpanded())
      Expand(pCur->GetId());
    return nullptr;
  case '-':
  case WXK_SUBTRACT:
  case WXK_NUMPAD_SUBTRACT:
    if (bHasKids && pCur->IsExpanded())
      Collapse(pCur->GetId());
    return nullptr;
  case '*':
  case WXK_MULTIPLY:
  case WXK_NUMPAD_MULTIPLY:
    if (bHasKids)
    {
      if (!pCur->IsExpanded())
        ExpandAll(pCur->GetId());
      else
        Collapse(pCur->GetId());
    }
    return nullptr;
  case ' ':
    // Toggles the row in multiple mode; in single mode SelectItem clears first, so the row ends up
    // selected.
    SelectItem(pCur->GetId(), wxTreeItemId(), false);
    return nullptr;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
  {
    wxTreeEvent activated = MakeEvent(wxEVT_TREE_ITEM_ACTIVATED, pCur);
    SendOwner(activated);
    return nullptr;
  }
  case WXK_BACK:
    // A top row has no shown parent under a hidden root, so the key moves to the previous sibling
    // instead.
    return pCur->GetParent() == pHidden ? pCur->GetPrevSibling() : pCur->GetParent();
  case WXK_LEFT:
  case WXK_NUMPAD_LEFT:
    // The first press closes an open row, the next one moves to its parent.
    if (pCur->IsExpanded() && bHasKids)
    {
      Collapse(pCur->GetId());
      return nullptr;
    }
    return pCur->GetParent() == pHidden ? pCur->GetPrevSibling() : pCur->GetParent();
  case WXK_RIGHT:
  case WXK_NUMPAD_RIGHT:
    if (bHasKids && !pCur->IsExpanded())
    {
      Expand(pCur->GetId());
      return nullptr;
    }
    return pCur->IsExpanded() ? pCur->GetFirstChild() : nullptr;
  case WXK_UP:
  case WXK_NUMPAD_UP:
  {
    CTreeListItem* pNew = pCur->GetPrevSibling();
    if (pNew == nullptr)
      return pCur->GetParent() == pHidden ? nullptr : pCur->GetParent();
    // The row above is the deepest last open descendant of the previous sibling: with A open over
    // A1 and A2 and followed by B, Up from B gives A2.
    while (pNew->IsExpanded() && pNew->HasChildren())
      pNew = pNew->GetLastChild();
    return pNew;
  }
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN:
    // The first row was made current by this very key press, so it is the target itself and not
    // the one below it.
    if (bJustChosen)
      return pCur;
    return Rec(GetNext(pCur->GetId(), false));
  case WXK_HOME:
  case WXK_NUMPAD_HOME:
    return Rec(GetFirstShownItem());
  case WXK_END:
  case WXK_NUMPAD_END:
    return pRoot->GetLastChild();
  default:
    return nullptr;
  }
}

void CCompareTreeBase::OnChar(wxKeyEvent& event)
{
  // The owner sees the key first; if it processes the event, nothing below happens.
  wxTreeEvent keyDown = MakeEvent(wxEVT_TREE_KEY_DOWN, nullptr);
  keyDown.SetKeyEvent(event);
  if (SendOwner(keyDown))
    return;
  bool bJustChosen = false;
  if (m_pCurItem == nullptr)
  {
    m_pCurItem = Rec(GetFirstShownItem());
    if (m_pCurItem == nullptr)
      return;
    bJustChosen = true;
  }
  CTreeListItem* pAnchor = nullptr;
  if (IsFlagSet(FLAG_MULTIPLE) && event.ShiftDown())
  {
    if (m_pShiftItem == nullptr)
      m_pShiftItem = m_pCurItem;
    pAnchor = m_pShiftItem;
  }
  else
    m_pShiftItem = nullptr;
  const int nKey = event.GetKeyCode();
  CTreeListItem* pNew = nullptr;
  const bool bTableKey = IsTableKey(nKey);
  // A character finds a row; a function key outside the table is left to
  // the window's accelerators.
  const bool bFind = !bTableKey && nKey > 31 && nKey != WXK_DELETE && nKey < WXK_START;
  if (bTableKey)
    pNew = KeyTarget(nKey, bJustChosen);
  else if (bFind)
  {
    // A key within 500 ms of the last one extends the text, a later one starts it anew. Each key
    // restarts the timer.
    if (!m_findTimer.IsRunning())
      m_strFind.clear();
    m_strFind += static_cast<wxChar>(event.GetUnicodeKey() != WXK_NONE ? event.GetUnicodeKey() : nKey);
    m_findTimer.StartOnce(FIND_DELAY_MS);
    pNew = Rec(FindItem(m_pCurItem->GetId(), m_strFind, FIND_MODE));
    // Without a match the text loses its last character until one is found or one character is
    // left. If "ab" is followed by "x" and no label starts with "abx", "ab" is searched again from
    // the current row.
    while (pNew == nullptr && m_strFind.length() > 1)
    {
      m_strFind.RemoveLast();
      pNew = Rec(FindItem(m_pCurItem->GetId(), m_strFind, FIND_MODE));
    }
  }
  if (!bTableKey)
    event.Skip();
  if (pNew == nullptr)
    return;
  // Ctrl moves the current row and leaves the selection alone. Shift extends from the anchor in
  // multiple mode.
  if (!event.ControlDown())
    SelectItem(pNew->GetId(), Id(pAnchor), event.ShiftDown() ? !IsFlagSet(FLAG_MULTIPLE) : true);
  EnsureVisible(pNew->GetId());
  CTreeListItem* pOld = m_pCurItem;
  m_pCurItem = pNew;
  if (pOld != nullptr)
    RefreshLine(pOld->GetId());
}

// ---- finding

CTreeListItem* CCompareTreeBase::FindStep(CTreeListItem* pItem, int nMode)
{
  // The bits are tested from the highest down, so 0x0004 wins over 0x0002, and both win over
  // 0x0001.
  if ((nMode & 0x0004) != 0)
    return pItem->GetNextSibling();
  if ((nMode & 0x0002) != 0)
    return Rec(GetNextVisible(pItem->GetId(), false));
  return Rec(GetNext(pItem->GetId(), (nMode & 0x0001) == 0));
}

wxTreeItemId CCompareTreeBase::FindItem(const wxTreeItemId& start, const wxString& strText, int nMode)
{
  m_nFindCandidates = 0;
  CTreeListItem* pStart = Rec(start);
  CTreeListItem* pFirst = Rec(GetFirstShownItem());
  CTreeListItem* pItem = pStart != nullptr ? FindStep(pStart, nMode) : nullptr;
  bool bWrapped = false;
  if (pItem == nullptr)
  {
    pItem = pFirst;
    // When the start is the last row, the search begins at the top and counts as wrapped already.
    // Without a start there is nothing to wrap for, and one run to the end is enough.
    bWrapped = pStart != nullptr;
  }
  const bool bPrefix = (nMode & 0x0010) != 0;
  const bool bNoCase = (nMode & 0x0020) != 0;
  // The first shown row looked at before the wrap: reaching it again ends
  // the pass, also when the start is a row the steps never reach.
  CTreeListItem* pFirstShown = nullptr;
  // From C in rows A, B, C, D the search looks at D, wraps to A and B, and stops at C after three
  // candidates.
  while (pItem != nullptr && pItem != pStart)
  {
    if (bWrapped && pItem == pFirstShown)
      break;
    if (!bWrapped && pFirstShown == nullptr && IsRowShown(pItem))
      pFirstShown = pItem;
    ++m_nFindCandidates;
    wxString strLabel = GetItemText(pItem->GetId());
    // A label shorter than the text stays whole and so cannot match.
    if (bPrefix)
      strLabel = strLabel.Left(strText.length());
    if (bNoCase ? strLabel.CmpNoCase(strText) == 0 : strLabel == strText)
      return pItem->GetId();
    pItem = FindStep(pItem, nMode);
    if (pItem == nullptr && pStart != nullptr && !bWrapped)
    {
      // Once round the rows and no more: the start may be a row the steps
      // never reach again.
      pItem = pFirst;
      bWrapped = true;
    }
    else if (pItem == pFirst && bWrapped)
      break;
  }
  return wxTreeItemId();
}

// ---- label editing

void CCompareTreeBase::EditLabel(const wxTreeItemId& item)
{
  m_pEditItem = Rec(item);
  // A null item or, with FLAG_NO_EDIT_PARENTS, a row with children ends here without an event.
  if (m_pEditItem == nullptr || (IsFlagSet(FLAG_NO_EDIT_PARENTS) && m_pEditItem->HasChildren()))
    return;
  wxTreeEvent begin = MakeEvent(wxEVT_TREE_BEGIN_LABEL_EDIT, m_pEditItem);
  if (SendOwner(begin) && !begin.IsAllowed())
    return;
  if (IsDirty())
    CalculatePositions();
}

void CCompareTreeBase::OnRenameTimer()
{
  EditLabel(Id(m_pCurItem));
}

void CCompareTreeBase::OnRenameAccept()
{
  if (m_pEditItem == nullptr)
    return;
  // SetRenameResult must have been called before. The event carries the new text while the row
  // still has the old one, which a veto leaves in place.
  wxTreeEvent end = MakeEvent(wxEVT_TREE_END_LABEL_EDIT, m_pEditItem);
  end.SetLabel(m_strRenameRes);
  if (SendOwner(end) && !end.IsAllowed())
    return;
  SetItemText(m_pEditItem->GetId(), m_strRenameRes);
}

} // namespace VWC
} // namespace KOLVEX
