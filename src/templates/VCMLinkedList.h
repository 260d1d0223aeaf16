#pragma once
// Intrusive doubly linked list over elements that carry their own links
// (T::m_pNext, T::m_pPrev). The list links and unlinks elements owned
// elsewhere and never allocates, copies or deletes one. A position is the
// element's own address.

#include "KVXPosition.h"
#include "VCMListLinks.h"

namespace KOLVEX {
namespace VCM {

template <class T>
class CLinkedList
{
public:
  CLinkedList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}
  // An element has one pair of links, so it cannot be in two lists at once.
  CLinkedList(const CLinkedList&) = delete;
  CLinkedList& operator=(const CLinkedList&) = delete;
  ~CLinkedList() { RemoveAll(); }

  // Forgets the elements; their links keep whatever they held.
  void RemoveAll();

  // An element that is already linked is left where it is: linking it a
  // second time would close a loop that no walk leaves. The insertions then
  // give no position.
  void AddHead(T* pElement);
  void AddTail(T* pElement);
  __POSITION* InsertBefore(__POSITION* pPosition, T* pElement);
  __POSITION* InsertAfter(__POSITION* pPosition, T* pElement);

  T* RemoveHead();
  T* RemoveTail();

  T* GetHead() const { return m_pHead; }
  T* GetTail() const { return m_pTail; }
  __POSITION* GetHeadPosition() const { return ToPosition(m_pHead); }
  __POSITION* GetTailPosition() const { return ToPosition(m_pTail); }

  T* GetAt(__POSITION* pPosition) const { return ToElement(pPosition); }
  T* GetNext(__POSITION*& rPosition) const;
  T* GetPrev(__POSITION*& rPosition) const;

  __POSITION* Find(T* pElement) const;
  __POSITION* FindIndex(int nIndex) const;
  void RemoveAt(__POSITION* pPosition);

  int GetCount() const { return m_nCount; }
  bool IsEmpty() const { return m_pHead == nullptr; }

private:
  static __POSITION* ToPosition(T* pElement) { return reinterpret_cast<__POSITION*>(pElement); }
  static T* ToElement(__POSITION* pPosition) { return reinterpret_cast<T*>(pPosition); }

  bool IsLinked(T* pElement) const;
  void Link(T* pElement, T* pPrev, T* pNext);
  void Unlink(T* pElement);

  T* m_pHead;
  T* m_pTail;
  int m_nCount;
};

// Links that are set mark an element of some list; an element with clear
// links is linked only as the sole element of a list, which Find sees here.
template <class T>
bool CLinkedList<T>::IsLinked(T* pElement) const
{
  return pElement->m_pNext != nullptr || pElement->m_pPrev != nullptr || Find(pElement) != nullptr;
}

template <class T>
void CLinkedList<T>::Link(T* pElement, T* pPrev, T* pNext)
{
  pElement->m_pPrev = pPrev;
  pElement->m_pNext = pNext;
  if (pPrev != nullptr)
    pPrev->m_pNext = pElement;
  else
    m_pHead = pElement;
  if (pNext != nullptr)
    pNext->m_pPrev = pElement;
  else
    m_pTail = pElement;
  ++m_nCount;
}

template <class T>
void CLinkedList<T>::Unlink(T* pElement)
{
  if (pElement->m_pPrev != nullptr)
    pElement->m_pPrev->m_pNext = pElement->m_pNext;
  else
    m_pHead = pElement->m_pNext;
  if (pElement->m_pNext != nullptr)
    pElement->m_pNext->m_pPrev = pElement->m_pPrev;
  else
    m_pTail = pElement->m_pPrev;
  pElement->m_pNext = nullptr;
  pElement->m_pPrev = nullptr;
  --m_nCount;
}

template <class T>
void CLinkedList<T>::RemoveAll()
{
  m_pHead = nullptr;
  m_pTail = nullptr;
  m_nCount = 0;
}

template <class T>
void CLinkedList<T>::AddHead(T* pElement)
{
  if (!IsLinked(pElement))
    Link(pElement, nullptr, m_pHead);
}

template <class T>
void CLinkedList<T>::AddTail(T* pElement)
{
  if (!IsLinked(pElement))
    Link(pElement, m_pTail, nullptr);
}

// The position must be an element of this list.
template <class T>
__POSITION* CLinkedList<T>::InsertBefore(__POSITION* pPosition, T* pElement)
{
  if (IsLinked(pElement))
    return nullptr;
  T* pNext = ToElement(pPosition);
  Link(pElement, pNext->m_pPrev, pNext);
  return ToPosition(pElement);
}

template <class T>
__POSITION* CLinkedList<T>::InsertAfter(__POSITION* pPosition, T* pElement)
{
  if (IsLinked(pElement))
    return nullptr;
  T* pPrev = ToElement(pPosition);
  Link(pElement, pPrev, pPrev->m_pNext);
  return ToPosition(pElement);
}

template <class T>
T* CLinkedList<T>::RemoveHead()
{
  T* pElement = m_pHead;
  if (pElement != nullptr)
    Unlink(pElement);
  return pElement;
}

template <class T>
T* CLinkedList<T>::RemoveTail()
{
  T* pElement = m_pTail;
  if (pElement != nullptr)
    Unlink(pElement);
  return pElement;
}

// An element with clear links that is not the head belongs to no list here:
// unlinking it would empty this list's ends around it.
template <class T>
void CLinkedList<T>::RemoveAt(__POSITION* pPosition)
{
  T* pElement = ToElement(pPosition);
  if (pElement == nullptr)
    return;
  if (pElement->m_pNext == nullptr && pElement->m_pPrev == nullptr && pElement != m_pHead)
    return;
  Unlink(pElement);
}

template <class T>
T* CLinkedList<T>::GetNext(__POSITION*& rPosition) const
{
  T* pElement = ToElement(rPosition);
  if (pElement != nullptr)
    rPosition = ToPosition(pElement->m_pNext);
  return pElement;
}

template <class T>
T* CLinkedList<T>::GetPrev(__POSITION*& rPosition) const
{
  T* pElement = ToElement(rPosition);
  if (pElement != nullptr)
    rPosition = ToPosition(pElement->m_pPrev);
  return pElement;
}

template <class T>
__POSITION* CLinkedList<T>::Find(T* pElement) const
{
  for (T* pLinked = m_pHead; pLinked != nullptr; pLinked = pLinked->m_pNext)
  {
    if (pLinked == pElement)
      return ToPosition(pLinked);
  }
  return nullptr;
}

template <class T>
__POSITION* CLinkedList<T>::FindIndex(int nIndex) const
{
  return ToPosition(ListLinks::AtIndex(m_pHead, nIndex));
}

} // namespace VCM
} // namespace KOLVEX
