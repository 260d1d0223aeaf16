#pragma once
// Doubly linked list that owns one node per value. A position is the
// address of a node; the value comes first in the node, so the position also
// addresses the value.

#include "KVXPosition.h"
#include "VCMListLinks.h"

namespace KOLVEX {
namespace VCM {

template <class T>
class CList
{
public:
  struct TNode
  {
    T m_value;
    TNode* m_pNext;
    TNode* m_pPrev;
  };

  CList() : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0) {}
  CList(const CList<T>& other);
  ~CList() { RemoveAll(); }
  CList& operator=(const CList<T>& other);

  void RemoveAll();

  void AddHead(const T& value);
  void AddTail(const T& value);
  // The position must be a node of this list.
  __POSITION* InsertBefore(__POSITION* pPosition, const T& value);
  __POSITION* InsertAfter(__POSITION* pPosition, const T& value);

  // An empty list gives a default value and stays as it is.
  T RemoveHead();
  T RemoveTail();

  // The list must not be empty.
  T& GetHead() const { return m_pHead->m_value; }
  T& GetTail() const { return m_pTail->m_value; }
  __POSITION* GetHeadPosition() const { return ToPosition(m_pHead); }
  __POSITION* GetTailPosition() const { return ToPosition(m_pTail); }

  // The position must be a node of this list.
  T& GetAt(__POSITION* pPosition) const { return ToNode(pPosition)->m_value; }
  T& GetNext(__POSITION*& rPosition) const;
  T& GetPrev(__POSITION*& rPosition) const;

  __POSITION* Find(const T& value) const;
  __POSITION* FindIndex(int nIndex) const;
  // Frees the node; a null position does nothing.
  void RemoveAt(__POSITION* pPosition);

  int GetCount() const { return m_nCount; }
  bool IsEmpty() const { return m_pHead == nullptr; }

private:
  static __POSITION* ToPosition(TNode* pNode) { return reinterpret_cast<__POSITION*>(pNode); }
  static TNode* ToNode(__POSITION* pPosition) { return reinterpret_cast<TNode*>(pPosition); }

  static TNode* NewNode(const T& value, TNode* pPrev, TNode* pNext);
  void Unlink(TNode* pNode);
  T TakeValue(TNode* pNode);
  void AppendAll(const CList<T>& other);

  TNode* m_pHead;
  TNode* m_pTail;
  int m_nCount;
};

// The value is default-constructed and then assigned, never copy-constructed;
// a failing assignment frees the node and leaves the list as it was.
template <class T>
typename CList<T>::TNode* CList<T>::NewNode(const T& value, TNode* pPrev, TNode* pNext)
{
  TNode* pNode = new TNode();
  try
  {
    pNode->m_value = value;
  }
  catch (...)
  {
    delete pNode;
    throw;
  }
  pNode->m_pPrev = pPrev;
  pNode->m_pNext = pNext;
  return pNode;
}

template <class T>
CList<T>::CList(const CList<T>& other) : m_pHead(nullptr), m_pTail(nullptr), m_nCount(0)
{
  try
  {
    AppendAll(other);
  }
  catch (...)
  {
    RemoveAll();
    throw;
  }
}

template <class T>
CList<T>& CList<T>::operator=(const CList<T>& other)
{
  if (&other != this)
  {
    RemoveAll();
    AppendAll(other);
  }
  return *this;
}

template <class T>
void CList<T>::AppendAll(const CList<T>& other)
{
  for (TNode* pNode = other.m_pHead; pNode != nullptr; pNode = pNode->m_pNext)
    AddTail(pNode->m_value);
}

template <class T>
void CList<T>::RemoveAll()
{
  TNode* pNode = m_pHead;
  while (pNode != nullptr)
  {
    TNode* pNext = pNode->m_pNext;
    delete pNode;
    pNode = pNext;
  }
  m_pHead = nullptr;
  m_pTail = nullptr;
  m_nCount = 0;
}

template <class T>
void CList<T>::AddHead(const T& value)
{
  TNode* pNode = NewNode(value, nullptr, m_pHead);
  if (m_pHead != nullptr)
    m_pHead->m_pPrev = pNode;
  else
    m_pTail = pNode;
  m_pHead = pNode;
  ++m_nCount;
}

template <class T>
void CList<T>::AddTail(const T& value)
{
  TNode* pNode = NewNode(value, m_pTail, nullptr);
  if (m_pTail != nullptr)
    m_pTail->m_pNext = pNode;
  else
    m_pHead = pNode;
  m_pTail = pNode;
  ++m_nCount;
}

template <class T>
__POSITION* CList<T>::InsertBefore(__POSITION* pPosition, const T& value)
{
  TNode* pNext = ToNode(pPosition);
  TNode* pNode = NewNode(value, pNext->m_pPrev, pNext);
  if (pNext->m_pPrev != nullptr)
    pNext->m_pPrev->m_pNext = pNode;
  else
    m_pHead = pNode;
  pNext->m_pPrev = pNode;
  ++m_nCount;
  return ToPosition(pNode);
}

template <class T>
__POSITION* CList<T>::InsertAfter(__POSITION* pPosition, const T& value)
{
  TNode* pPrev = ToNode(pPosition);
  TNode* pNode = NewNode(value, pPrev, pPrev->m_pNext);
  if (pPrev->m_pNext != nullptr)
    pPrev->m_pNext->m_pPrev = pNode;
  else
    m_pTail = pNode;
  pPrev->m_pNext = pNode;
  ++m_nCount;
  return ToPosition(pNode);
}

template <class T>
void CList<T>::Unlink(TNode* pNode)
{
  if (pNode->m_pPrev != nullptr)
    pNode->m_pPrev->m_pNext = pNode->m_pNext;
  else
    m_pHead = pNode->m_pNext;
  if (pNode->m_pNext != nullptr)
    pNode->m_pNext->m_pPrev = pNode->m_pPrev;
  else
    m_pTail = pNode->m_pPrev;
  --m_nCount;
}

// The value is copied out before anything changes, so a failing copy leaves
// the node in the list.
template <class T>
T CList<T>::TakeValue(TNode* pNode)
{
  T result = T();
  if (pNode == nullptr)
    return result;
  result = pNode->m_value;
  Unlink(pNode);
  delete pNode;
  return result;
}

template <class T>
T CList<T>::RemoveHead()
{
  return TakeValue(m_pHead);
}

template <class T>
T CList<T>::RemoveTail()
{
  return TakeValue(m_pTail);
}

template <class T>
void CList<T>::RemoveAt(__POSITION* pPosition)
{
  if (pPosition == nullptr)
    return;
  TNode* pNode = ToNode(pPosition);
  Unlink(pNode);
  delete pNode;
}

template <class T>
T& CList<T>::GetNext(__POSITION*& rPosition) const
{
  TNode* pNode = ToNode(rPosition);
  rPosition = ToPosition(pNode->m_pNext);
  return pNode->m_value;
}

template <class T>
T& CList<T>::GetPrev(__POSITION*& rPosition) const
{
  TNode* pNode = ToNode(rPosition);
  rPosition = ToPosition(pNode->m_pPrev);
  return pNode->m_value;
}

template <class T>
__POSITION* CList<T>::Find(const T& value) const
{
  for (TNode* pNode = m_pHead; pNode != nullptr; pNode = pNode->m_pNext)
  {
    if (pNode->m_value == value)
      return ToPosition(pNode);
  }
  return nullptr;
}

template <class T>
__POSITION* CList<T>::FindIndex(int nIndex) const
{
  return ToPosition(ListLinks::AtIndex(m_pHead, nIndex));
}

} // namespace VCM
} // namespace KOLVEX
