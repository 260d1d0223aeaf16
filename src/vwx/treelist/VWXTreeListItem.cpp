/*
 * Keeps one tree row and the doubly linked list of its children. A parent links and unlinks
 * children without walking the list, and only marks their indices stale when positions shift;
 * GetIndex renumbers them all once when one is next asked for. An item owns its children and
 * client data, so deleting it takes down the whole subtree.
 */
#include "VWXTreeListItem.h"

namespace KOLVEX {
namespace VWX {

namespace {
const wxString g_strEmpty;
}

CTreeListItem::CTreeListItem(CTreeListItem* pParent, const wxString& strText, int nImageClosed, int nImageOpened,
                             wxTreeItemData* pData)
  : m_pData(pData), m_pParent(pParent), m_nLevel(pParent == nullptr ? 0 : pParent->m_nLevel + 1),
    m_nImageClosed(nImageClosed), m_nImageOpened(nImageOpened)
{
  m_strFirst = strText;
  if (m_pData != nullptr)
    m_pData->SetId(GetId());
}

CTreeListItem::~CTreeListItem()
{
  DeleteChildren();
  delete m_pData;
}

const wxString& CTreeListItem::GetText(unsigned int nColumn) const
{
  if (nColumn == 0)
    return m_strFirst;
  // Columns without a stored text share one empty string, so a reference can be returned without
  // growing the vector.
  return nColumn - 1 < m_astrMore.size() ? m_astrMore[nColumn - 1] : g_strEmpty;
}

void CTreeListItem::SetText(unsigned int nColumn, const wxString& strText)
{
  if (nColumn == 0)
    m_strFirst = strText;
  else
  {
    if (nColumn - 1 >= m_astrMore.size())
    {
      // An empty text beyond the stored columns already reads as empty, so nothing is allocated
      // for it. Otherwise, setting column 3 on an item with only its first text resizes the vector
      // to 3 and fills index 2.
      if (strText.empty())
        return;
      m_astrMore.resize(nColumn);
    }
    m_astrMore[nColumn - 1] = strText;
  }
  m_nMeasured = 0;
}

void CTreeListItem::SetImages(int nClosed, int nOpened)
{
  m_nImageClosed = nClosed;
  m_nImageOpened = nOpened;
}

void CTreeListItem::SetData(wxTreeItemData* pData)
{
  // Setting the same data again must not delete it, or the item would keep a dangling pointer.
  if (pData == m_pData)
    return;
  delete m_pData;
  m_pData = pData;
  if (m_pData != nullptr)
    m_pData->SetId(GetId());
}

size_t CTreeListItem::GetIndex()
{
  if (m_pParent != nullptr && m_pParent->m_bRenumber)
    m_pParent->Renumber();
  return m_nIndex;
}

bool CTreeListItem::IsWithin(const CTreeListItem* pAncestor) const
{
  for (const CTreeListItem* pItem = this; pItem != nullptr; pItem = pItem->m_pParent)
    if (pItem == pAncestor)
      return true;
  return false;
}

void CTreeListItem::LinkChild(CTreeListItem* pChild, CTreeListItem* pPrevious)
{
  // Each end of the list stands in for a missing neighbour: without a previous item the parent's
  // first pointer is set, and without a next one its last pointer.
  CTreeListItem* pNext = pPrevious == nullptr ? m_pFirstChild : pPrevious->m_pNext;
  pChild->m_pPrev = pPrevious;
  pChild->m_pNext = pNext;
  (pPrevious == nullptr ? m_pFirstChild : pPrevious->m_pNext) = pChild;
  (pNext == nullptr ? m_pLastChild : pNext->m_pPrev) = pChild;
  // Appending after index 4 simply gives 5. While a renumbering is due, the previous index may be
  // stale, so the new child waits for it too.
  if (pNext != nullptr)
    m_bRenumber = true;
  else if (!m_bRenumber)
    pChild->m_nIndex = pPrevious == nullptr ? 0 : pPrevious->m_nIndex + 1;
  ++m_nChildren;
}

void CTreeListItem::UnlinkChild(CTreeListItem* pChild)
{
  (pChild->m_pPrev == nullptr ? m_pFirstChild : pChild->m_pPrev->m_pNext) = pChild->m_pNext;
  (pChild->m_pNext == nullptr ? m_pLastChild : pChild->m_pNext->m_pPrev) = pChild->m_pPrev;
  // Removing the last child shifts no other index.
  if (pChild->m_pNext != nullptr)
    m_bRenumber = true;
  pChild->m_pPrev = pChild->m_pNext = nullptr;
  --m_nChildren;
}

void CTreeListItem::DeleteChildren()
{
  CTreeListItem* pChild = m_pFirstChild;
  // The list is detached before any child is deleted, so the parent never points at a freed one.
  m_pFirstChild = m_pLastChild = nullptr;
  m_nChildren = 0;
  m_bRenumber = false;
  while (pChild != nullptr)
  {
    CTreeListItem* pNext = pChild->m_pNext;
    delete pChild;
    pChild = pNext;
  }
}

void CTreeListItem::Renumber()
{
  size_t nIndex = 0;
  for (CTreeListItem* pChild = m_pFirstChild; pChild != nullptr; pChild = pChild->m_pNext)
    pChild->m_nIndex = nIndex++;
  m_bRenumber = false;
}

} // namespace VWX
} // namespace KOLVEX
