// What the tree list's body does with the keyboard and the mouse, and the
// events it raises for them.

#include "VWXTreeListBody.h"

#include <algorithm>

namespace KOLVEX {
namespace VWX {

bool CTreeListBody::SendEvent(wxEventType nType, CTreeListItem* pItem, const wxPoint& tPoint)
{
  wxTreeEvent event(nType, m_pOwner->GetId());
  event.SetEventObject(m_pOwner);
  event.SetItem(pItem == nullptr ? wxTreeItemId() : pItem->GetId());
  if (tPoint != wxDefaultPosition)
    event.SetPoint(tPoint);
  return m_pOwner->HandleWindowEvent(event);
}

bool CTreeListBody::SendVetoable(wxEventType nType, CTreeListItem* pItem)
{
  wxTreeEvent event(nType, m_pOwner->GetId());
  event.SetEventObject(m_pOwner);
  event.SetItem(pItem->GetId());
  return !m_pOwner->HandleWindowEvent(event) || event.IsAllowed();
}

void CTreeListBody::SelectByUser(CTreeListItem* pItem)
{
  if (pItem == nullptr)
    return;
  EnsureVisible(pItem->GetId());
  if (pItem == m_pSelected)
    return;
  Select(pItem->GetId());
  SendEvent(wxEVT_TREE_SEL_CHANGED, pItem);
}

long CTreeListBody::GetCurrentRow()
{
  LayOut();
  for (CTreeListItem* pItem = m_pSelected; pItem != nullptr && pItem != m_pRoot; pItem = pItem->GetParent())
    if (pItem->IsLaidOut(m_nLayout))
      return static_cast<long>(pItem->GetRow());
  return -1;
}

void CTreeListBody::SelectRow(long nRow)
{
  if (m_apRows.empty())
    return;
  nRow = std::max(0L, std::min(nRow, static_cast<long>(m_apRows.size()) - 1));
  SelectByUser(m_apRows[static_cast<size_t>(nRow)]);
}

void CTreeListBody::Activate(CTreeListItem* pItem)
{
  // As in the toolkit's tree, an activation nobody takes opens or closes
  // the item.
  if (!SendEvent(wxEVT_TREE_ITEM_ACTIVATED, pItem))
    Toggle(pItem->GetId());
}

void CTreeListBody::OnKeyDown(wxKeyEvent& event)
{
  const int nKey = event.GetKeyCode();
  if (nKey == WXK_MENU || nKey == WXK_WINDOWS_MENU || (nKey == WXK_F10 && event.GetModifiers() == wxMOD_SHIFT))
  {
    wxPoint tPoint(0, 0);
    wxRect tRow;
    if (m_pSelected != nullptr && GetBoundingRect(m_pSelected->GetId(), tRow))
      tPoint = tRow.GetPosition();
    SendEvent(wxEVT_TREE_ITEM_MENU, m_pSelected, tPoint);
    return;
  }
  if (event.HasAnyModifiers() || !OnMoveKey(nKey))
    event.Skip();
}

bool CTreeListBody::OnMoveKey(int nKey)
{
  const long nRow = GetCurrentRow();
  CTreeListItem* pCurrent = nRow < 0 ? nullptr : m_apRows[static_cast<size_t>(nRow)];
  const long nPage = std::max(1, GetClientSize().y / m_nRowHeight - 1);
  switch (nKey)
  {
  case WXK_UP:
  case WXK_NUMPAD_UP:
    SelectRow(nRow < 0 ? 0 : nRow - 1);
    return true;
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN:
    SelectRow(nRow + 1);
    return true;
  case WXK_HOME:
  case WXK_NUMPAD_HOME:
    SelectRow(0);
    return true;
  case WXK_END:
  case WXK_NUMPAD_END:
    SelectRow(static_cast<long>(m_apRows.size()) - 1);
    return true;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP:
    SelectRow(nRow - nPage);
    return true;
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN:
    SelectRow(nRow < 0 ? 0 : nRow + nPage);
    return true;
  case WXK_RIGHT:
  case WXK_NUMPAD_RIGHT:
    if (pCurrent != nullptr && pCurrent->HasChildren())
    {
      if (!pCurrent->IsExpanded())
        Expand(pCurrent->GetId());
      else
        SelectRow(nRow + 1);
    }
    return true;
  case WXK_LEFT:
  case WXK_NUMPAD_LEFT:
    if (pCurrent != nullptr && pCurrent->IsExpanded() && pCurrent->HasChildren())
      Collapse(pCurrent->GetId());
    else if (pCurrent != nullptr && pCurrent->GetParent() != m_pRoot)
      SelectByUser(pCurrent->GetParent());
    return true;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    if (m_pSelected != nullptr)
      Activate(m_pSelected);
    return true;
  default:
    return false;
  }
}

void CTreeListBody::OnChar(wxKeyEvent& event)
{
  const int nKey = event.GetUnicodeKey();
  if (m_pSelected != nullptr && nKey == '+')
    Expand(m_pSelected->GetId());
  else if (m_pSelected != nullptr && nKey == '-')
    Collapse(m_pSelected->GetId());
  else
    event.Skip();
}

void CTreeListBody::OnLeftDown(wxMouseEvent& event)
{
  SetFocus();
  EHit eHit = HIT_NOWHERE;
  const wxTreeItemId item = HitTest(event.GetPosition(), eHit);
  if (eHit == HIT_EXPANDER)
    Toggle(item);
  else if (eHit == HIT_ROW)
    SelectByUser(CTreeListItem::FromId(item));
}

void CTreeListBody::OnLeftDClick(wxMouseEvent& event)
{
  EHit eHit = HIT_NOWHERE;
  const wxTreeItemId item = HitTest(event.GetPosition(), eHit);
  // The toolkit drops the press a double click replaces.
  if (eHit == HIT_EXPANDER)
    Toggle(item);
  if (eHit != HIT_ROW)
    return;
  SelectByUser(CTreeListItem::FromId(item));
  Activate(CTreeListItem::FromId(item));
}

void CTreeListBody::OnRightDown(wxMouseEvent& event)
{
  SetFocus();
  EHit eHit = HIT_NOWHERE;
  const wxTreeItemId item = HitTest(event.GetPosition(), eHit);
  if (eHit == HIT_NOWHERE)
    return;
  SelectByUser(CTreeListItem::FromId(item));
  SendEvent(wxEVT_TREE_ITEM_MENU, CTreeListItem::FromId(item), event.GetPosition());
}

void CTreeListBody::OnFocus(wxFocusEvent& event)
{
  event.Skip();
  if (m_pSelected != nullptr)
    RefreshRow(m_pSelected);
}

} // namespace VWX
} // namespace KOLVEX
