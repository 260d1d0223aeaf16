#include "VWESizerCtrlBase.h"

namespace KOLVEX {
namespace VWE {

wxSizerItem* CSizerCtrlBase::GetSizerItem(const CCtrlBase* pChild)
{
  wxSizer* pSizer = GetSizer();
  if (pSizer == nullptr)
    return nullptr;
  if (m_bWalkOpen)
  {
    if (wxSizerItem* pItem = NextInWalk(pChild, *pSizer))
      return pItem;
  }
  const int nPos = GetChildPosition(pChild);
  if (nPos < 0 || static_cast<size_t>(nPos) >= pSizer->GetItemCount())
    return nullptr;
  return pSizer->GetItem(static_cast<size_t>(nPos));
}

// Null when the child is not the one after the last found (asked twice,
// or out of order): the caller then counts from the head.
wxSizerItem* CSizerCtrlBase::NextInWalk(const CCtrlBase* pChild, const wxSizer& sizer)
{
  const int nNext = m_nWalkPos + 1;
  if (pChild == nullptr || GetChildAt(nNext) != pChild)
    return nullptr;
  wxSizerItemList::compatibility_iterator tNode =
    nNext == 0 ? sizer.GetChildren().GetFirst() : m_tWalkNode->GetNext();
  if (!tNode)
    return nullptr;
  m_nWalkPos = nNext;
  m_tWalkNode = tNode;
  PrefetchAhead(tNode);
  return tNode->GetData();
}

// A walk does a child's work at length between two steps, and a sizer's
// list nodes and items lie apart in memory: the next child's item and the
// node after it are asked for now, so that each has arrived when met. The
// next node itself was asked for one step earlier.
void CSizerCtrlBase::PrefetchAhead(wxSizerItemList::compatibility_iterator tNode)
{
  const wxSizerItemList::compatibility_iterator tNext = tNode->GetNext();
  if (!tNext)
    return;
  __builtin_prefetch(tNext->GetData());
  if (const wxSizerItemList::compatibility_iterator tAfterNext = tNext->GetNext())
    __builtin_prefetch(tAfterNext);
}

CSizerCtrlBase::COrderedWalk::COrderedWalk(CCtrlBase* pCtrl)
  : m_pSizer(pCtrl != nullptr && pCtrl->IsSizer() ? static_cast<CSizerCtrlBase*>(pCtrl) : nullptr),
    m_bWasOpen(m_pSizer != nullptr && m_pSizer->m_bWalkOpen)
{
  if (m_pSizer == nullptr || m_bWasOpen)
    return;
  m_pSizer->m_bWalkOpen = true;
  m_pSizer->m_nWalkPos = -1;
  m_pSizer->m_tWalkNode = wxSizerItemList::compatibility_iterator();
}

CSizerCtrlBase::COrderedWalk::~COrderedWalk()
{
  if (m_pSizer == nullptr || m_bWasOpen)
    return;
  m_pSizer->m_bWalkOpen = false;
  m_pSizer->m_nWalkPos = -1;
  m_pSizer->m_tWalkNode = wxSizerItemList::compatibility_iterator();
}

} // namespace VWE
} // namespace KOLVEX
