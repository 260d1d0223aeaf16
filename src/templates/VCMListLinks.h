#pragma once
// Walks both list templates share: they differ in what they link (a node
// of their own or the element itself), not in how the links are followed.

namespace KOLVEX {
namespace VCM {
namespace ListLinks {

// The link nIndex steps from the head along m_pNext; null past the end. A
// negative index names no link.
template <class TLink>
TLink* AtIndex(TLink* pHead, int nIndex)
{
  if (nIndex < 0)
    return nullptr;
  TLink* pLink = pHead;
  for (; pLink != nullptr && nIndex > 0; --nIndex)
    pLink = pLink->m_pNext;
  return pLink;
}

} // namespace ListLinks
} // namespace VCM
} // namespace KOLVEX
