#pragma once
// Associative container kept as one block of key/value pairs sorted by key:
// lookups are binary searches, insertions and removals shift the pairs
// behind the point of change, and a walk visits the keys in ascending order
// through positions that are 1-based pair indexes.

#include "KVXMapIndexOutOfRange.h"
#include "KVXPosition.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class wxString;

namespace KOLVEX {
namespace VCM {

template <class K, class V>
class CMap
{
public:
  struct TPair
  {
    // Scalars start at zero: a slot outside the map is never read, but
    // leaving it undefined buys nothing.
    TPair() : key(), value() {}
    TPair(const TPair& other) : key(other.key), value(other.value) {}
    TPair& operator=(const TPair& other)
    {
      if (&other != this)
      {
        key = other.key;
        value = other.value;
      }
      return *this;
    }

    // Declared key first, so the value is destroyed before its key.
    K key;
    V value;
  };

  CMap() : m_nCapacity(INITIAL_CAPACITY), m_nCount(0), m_pPairs(nullptr) {}
  CMap(const CMap& other);
  ~CMap() { delete[] m_pPairs; }
  CMap& operator=(const CMap& other);

  int GetCount() const { return m_nCount; }
  // Number of pair slots allocated, or to be allocated by the next insertion.
  int GetCapacity() const { return m_nCapacity; }

  void RemoveAll(bool bRelease);

  __POSITION* GetStartPosition() const { return m_nCount > 0 ? ToPosition(1) : nullptr; }
  void GetNextAssoc(__POSITION*& rPosition, K& key, V& value) const;

  int Search(const K& key, bool bInsertionIndex) const;
  // The index of the key, or -1, found from an index it is expected at or
  // near (any number will do): a caller that asks for keys in their order,
  // or against it, finds each in a few comparisons next to the last one
  // instead of a search of the whole map.
  int SearchNear(const K& key, int nHint) const;
  // The key at a zero-based index of the ascending order, which must be
  // below GetCount(): with Search, a run of neighbouring keys is measured
  // without a lookup per key.
  const K& GetKeyAt(int nIndex) const { return m_pPairs[nIndex].key; }
  // The value at such an index, for a walk of the whole map in key order.
  const V& GetValueAt(int nIndex) const { return m_pPairs[nIndex].value; }
  // The pointer stays valid until the map is next changed.
  bool GetPtrAt(const K& key, V*& pValue) const;
  bool GetAt(const K& key, V& value) const;
  bool Lookup(const K& key, V& value) const { return GetAt(key, value); }

  void SetAt(const K& key, const V& value);
  // Stores many pairs at once: the new keys are sorted and merged with the
  // map's pairs in one pass, so n new keys cost one move of the block
  // instead of a shift each. A key already in the map takes the new value;
  // of a key given twice, the value given last is kept.
  void SetAtMany(const TPair* pPairs, int nCount);
  bool RemoveAt(const K& key);

private:
  enum { INITIAL_CAPACITY = 16 };

  // The first index of [nFirst, nFirst + nCount) whose key is not before
  // the key; nFirst + nCount when there is none.
  int LowerBound(const K& key, int nFirst, int nCount) const;

  static bool KeysEqual(const K& a, const K& b);
  static bool KeyBefore(const K& a, const K& b);
  template <class T>
  static bool TextBefore(const T& a, const T& b);
  template <class T>
  static bool TextEqual(const T& a, const T& b);

  static __POSITION* ToPosition(intptr_t nPosition) { return reinterpret_cast<__POSITION*>(nPosition); }
  static int DoubledCapacity(int nCapacity);
  static int CapacityFor(int nCapacity, int nCount);
  static void TransferPair(TPair& target, TPair& source);

  TPair* CopyPairs(int nCapacity) const;
  void InsertInPlace(int nIndex, TPair& pair);
  void InsertGrowing(int nIndex, TPair& pair);
  template <class FFill>
  void Rebuild(int nCapacity, int nCount, FFill fill);

  int32_t m_nCapacity;
  int32_t m_nCount;
  TPair* m_pPairs;
};

// --- key order ----------------------------------------------------------------

// Pointers order by address as an unsigned number, texts by their character
// codes (case-sensitive, a text before its extensions), everything else by
// its own less-than.
template <class K, class V>
bool CMap<K, V>::KeyBefore(const K& a, const K& b)
{
  if constexpr (std::is_pointer_v<K>)
    return reinterpret_cast<uintptr_t>(a) < reinterpret_cast<uintptr_t>(b);
  else if constexpr (std::is_base_of_v<wxString, K>)
    return TextBefore(a, b);
  else
    return a < b;
}

// The order of wxString::compare. Where the text keeps wide characters,
// they are compared here: a search of thousands of keys called into the
// library for every step, and that call was most of the search.
template <class K, class V>
template <class T>
bool CMap<K, V>::TextBefore(const T& a, const T& b)
{
  using TUnit = std::remove_cv_t<std::remove_pointer_t<decltype(a.wx_str())>>;
  if constexpr (std::is_same_v<TUnit, wchar_t>)
  {
    const size_t nA = a.length();
    const size_t nB = b.length();
    const int nOrder = std::char_traits<wchar_t>::compare(a.wx_str(), b.wx_str(), nA < nB ? nA : nB);
    return nOrder < 0 || (nOrder == 0 && nA < nB);
  }
  else
    return a.compare(b) < 0;
}

// Texts of wide characters are compared here, as for the order: the
// library's compare is a call per key, and a lookup near its hint is little
// more than those calls.
template <class K, class V>
bool CMap<K, V>::KeysEqual(const K& a, const K& b)
{
  if constexpr (std::is_base_of_v<wxString, K>)
    return TextEqual(a, b);
  else
    return a == b;
}

template <class K, class V>
template <class T>
bool CMap<K, V>::TextEqual(const T& a, const T& b)
{
  using TUnit = std::remove_cv_t<std::remove_pointer_t<decltype(a.wx_str())>>;
  if constexpr (std::is_same_v<TUnit, wchar_t>)
  {
    const size_t nA = a.length();
    return nA == b.length() && std::char_traits<wchar_t>::compare(a.wx_str(), b.wx_str(), nA) == 0;
  }
  else
    return a == b;
}

// --- storage ------------------------------------------------------------------

template <class K, class V>
int CMap<K, V>::DoubledCapacity(int nCapacity)
{
  if (nCapacity > INT_MAX / 2)
    throw std::bad_alloc();
  return nCapacity * 2;
}

template <class K, class V>
int CMap<K, V>::CapacityFor(int nCapacity, int nCount)
{
  while (nCapacity < nCount)
    nCapacity = DoubledCapacity(nCapacity);
  return nCapacity;
}

// Pairs whose members move without throwing are moved; the others are
// copied, so a failing copy leaves the source slot as it was.
template <class K, class V>
void CMap<K, V>::TransferPair(TPair& target, TPair& source)
{
  if constexpr (std::is_nothrow_move_assignable_v<K> && std::is_nothrow_move_assignable_v<V>)
  {
    target.key = std::move(source.key);
    target.value = std::move(source.value);
  }
  else
  {
    target = source;
  }
}

// A new block of nCapacity slots holding copies of this map's pairs; this
// map is left untouched whatever fails.
template <class K, class V>
typename CMap<K, V>::TPair* CMap<K, V>::CopyPairs(int nCapacity) const
{
  TPair* pBlock = new TPair[nCapacity];
  try
  {
    for (int i = 0; i < m_nCount; ++i)
      pBlock[i] = m_pPairs[i];
  }
  catch (...)
  {
    delete[] pBlock;
    throw;
  }
  return pBlock;
}

// --- copy -----------------------------------------------------------------------

template <class K, class V>
CMap<K, V>::CMap(const CMap& other)
  : m_nCapacity(INITIAL_CAPACITY), m_nCount(0), m_pPairs(nullptr)
{
  int nCapacity = CapacityFor(m_nCapacity, other.m_nCount);
  m_pPairs = other.CopyPairs(nCapacity);
  m_nCapacity = nCapacity;
  m_nCount = other.m_nCount;
}

// The copy is complete before the old block goes, so a failure keeps the
// previous contents.
template <class K, class V>
CMap<K, V>& CMap<K, V>::operator=(const CMap& other)
{
  if (&other == this)
    return *this;
  int nCapacity = CapacityFor(m_nCapacity, other.m_nCount);
  TPair* pBlock = other.CopyPairs(nCapacity);
  delete[] m_pPairs;
  m_pPairs = pBlock;
  m_nCapacity = nCapacity;
  m_nCount = other.m_nCount;
  return *this;
}

// --- lookup ---------------------------------------------------------------------

// Found without testing for equality on the way: the steps depend only on
// the count, so the compiler can take each one without a branch for scalar
// keys.
template <class K, class V>
int CMap<K, V>::LowerBound(const K& key, int nFirst, int nCount) const
{
  if (nCount <= 0)
    return nFirst;
  const TPair* pBase = m_pPairs + nFirst;
  while (nCount > 1)
  {
    const int nHalf = nCount / 2;
    pBase = KeyBefore(pBase[nHalf].key, key) ? pBase + nHalf : pBase;
    nCount -= nHalf;
  }
  return static_cast<int>(pBase - m_pPairs) + (KeyBefore(pBase->key, key) ? 1 : 0);
}

template <class K, class V>
int CMap<K, V>::Search(const K& key, bool bInsertionIndex) const
{
  if (m_pPairs == nullptr)
    return bInsertionIndex ? 0 : -1;
  const int nLow = LowerBound(key, 0, m_nCount);
  if (nLow < m_nCount && KeysEqual(m_pPairs[nLow].key, key))
    return nLow;
  return bInsertionIndex ? nLow : -1;
}

// Steps of doubling length away from the hint bound a range that holds the
// key's place, and that range alone is searched: a key d places from the
// hint costs about twice log2(d) comparisons.
template <class K, class V>
int CMap<K, V>::SearchNear(const K& key, int nHint) const
{
  if (m_pPairs == nullptr || nHint < 0 || nHint >= m_nCount)
    return Search(key, false);
  // A walk in key order, or against it, asks for the hint or one of its
  // two neighbours most of the time: equality alone settles those.
  if (KeysEqual(m_pPairs[nHint].key, key))
    return nHint;
  if (nHint + 1 < m_nCount && KeysEqual(m_pPairs[nHint + 1].key, key))
    return nHint + 1;
  if (nHint > 0 && KeysEqual(m_pPairs[nHint - 1].key, key))
    return nHint - 1;
  int nLow = 0;
  int nHigh = m_nCount;
  if (KeyBefore(key, m_pPairs[nHint].key))
  {
    // The place lies at or below the hint.
    nHigh = nHint;
    for (int nStep = 1; nHigh - nStep >= 0; nStep *= 2)
    {
      if (!KeyBefore(key, m_pPairs[nHigh - nStep].key))
      {
        nLow = nHigh - nStep;
        break;
      }
      nHigh -= nStep;
    }
  }
  else
  {
    // The place lies above the hint.
    nLow = nHint + 1;
    for (int nStep = 1; nLow + nStep - 1 < m_nCount; nStep *= 2)
    {
      const int nProbe = nLow + nStep - 1;
      if (!KeyBefore(m_pPairs[nProbe].key, key))
      {
        nHigh = nProbe + 1;
        break;
      }
      nLow = nProbe + 1;
    }
  }
  const int nPlace = LowerBound(key, nLow, nHigh - nLow);
  return nPlace < m_nCount && KeysEqual(m_pPairs[nPlace].key, key) ? nPlace : -1;
}

template <class K, class V>
bool CMap<K, V>::GetPtrAt(const K& key, V*& pValue) const
{
  int nIndex = Search(key, false);
  if (nIndex < 0)
    return false;
  pValue = &m_pPairs[nIndex].value;
  return true;
}

template <class K, class V>
bool CMap<K, V>::GetAt(const K& key, V& value) const
{
  int nIndex = Search(key, false);
  if (nIndex < 0)
    return false;
  value = m_pPairs[nIndex].value;
  return true;
}

// A bad position changes neither the map nor the caller's variables.
template <class K, class V>
void CMap<K, V>::GetNextAssoc(__POSITION*& rPosition, K& key, V& value) const
{
  int64_t nIndex = static_cast<int64_t>(reinterpret_cast<intptr_t>(rPosition)) - 1;
  if (nIndex < 0 || nIndex >= m_nCount)
    throw EMapIndexOutOfRange(static_cast<int>(nIndex));
  const TPair& pair = m_pPairs[nIndex];
  key = pair.key;
  value = pair.value;
  rPosition = nIndex < m_nCount - 1 ? ToPosition(static_cast<intptr_t>(nIndex + 2)) : nullptr;
}

// --- change ---------------------------------------------------------------------

// The new pair is copied out of the arguments before anything moves: a key
// or value handed in from this map's own storage would otherwise be read
// after the shift or after its block was freed.
template <class K, class V>
void CMap<K, V>::SetAt(const K& key, const V& value)
{
  int nIndex = Search(key, true);
  if (nIndex < m_nCount && KeysEqual(m_pPairs[nIndex].key, key))
  {
    m_pPairs[nIndex].value = value;
    return;
  }
  TPair pair;
  pair.key = key;
  pair.value = value;
  if (m_pPairs != nullptr && m_nCount < m_nCapacity)
    InsertInPlace(nIndex, pair);
  else
    InsertGrowing(nIndex, pair);
}

template <class K, class V>
void CMap<K, V>::InsertInPlace(int nIndex, TPair& pair)
{
  for (int j = m_nCount; j > nIndex; --j)
    TransferPair(m_pPairs[j], m_pPairs[j - 1]);
  TransferPair(m_pPairs[nIndex], pair);
  ++m_nCount;
}

// Without storage the capacity stays as it is: 16 at first, or whatever the
// map had reached before RemoveAll(true).
template <class K, class V>
void CMap<K, V>::InsertGrowing(int nIndex, TPair& pair)
{
  int nCapacity = m_pPairs != nullptr ? DoubledCapacity(m_nCapacity) : m_nCapacity;
  Rebuild(nCapacity, m_nCount + 1, [&](TPair* pBlock) {
    for (int i = 0; i < nIndex; ++i)
      TransferPair(pBlock[i], m_pPairs[i]);
    TransferPair(pBlock[nIndex], pair);
    for (int i = nIndex; i < m_nCount; ++i)
      TransferPair(pBlock[i + 1], m_pPairs[i]);
  });
}

// A new block of nCapacity slots that fill() gives nCount pairs; the map
// takes it only once it is complete, so a failure keeps the old block.
template <class K, class V>
template <class FFill>
void CMap<K, V>::Rebuild(int nCapacity, int nCount, FFill fill)
{
  TPair* pBlock = new TPair[nCapacity];
  try
  {
    fill(pBlock);
  }
  catch (...)
  {
    delete[] pBlock;
    throw;
  }
  delete[] m_pPairs;
  m_pPairs = pBlock;
  m_nCapacity = nCapacity;
  m_nCount = nCount;
}

template <class K, class V>
void CMap<K, V>::SetAtMany(const TPair* pPairs, int nCount)
{
  if (nCount <= 0)
    return;
  std::vector<TPair> aNew(pPairs, pPairs + nCount);
  std::stable_sort(aNew.begin(), aNew.end(), [](const TPair& a, const TPair& b) { return KeyBefore(a.key, b.key); });
  // Of a run of equal keys the last one given stays.
  int nUnique = 0;
  for (int i = 0; i < nCount; ++i)
  {
    if (i + 1 < nCount && KeysEqual(aNew[i].key, aNew[i + 1].key))
      continue;
    if (nUnique != i)
      aNew[nUnique] = aNew[i];
    ++nUnique;
  }
  int nAdded = 0;
  for (int i = 0; i < nUnique; ++i)
    nAdded += Search(aNew[i].key, false) < 0 ? 1 : 0;
  if (nAdded > INT_MAX - m_nCount)
    throw std::bad_alloc();
  const int nTotal = m_nCount + nAdded;
  if constexpr (std::is_nothrow_move_assignable_v<K> && std::is_nothrow_move_assignable_v<V>)
  {
    // Room enough: merged from the back in place, so only the pairs behind
    // the first new key move, once each.
    if (m_pPairs != nullptr && nTotal <= m_nCapacity)
    {
      int nOld = m_nCount - 1;
      int nNext = nUnique - 1;
      for (int nOut = nTotal - 1; nNext >= 0; --nOut)
      {
        const bool bEqual = nOld >= 0 && KeysEqual(m_pPairs[nOld].key, aNew[nNext].key);
        if (bEqual || (nOld >= 0 && KeyBefore(aNew[nNext].key, m_pPairs[nOld].key)))
        {
          if (nOut != nOld)
            TransferPair(m_pPairs[nOut], m_pPairs[nOld]);
          --nOld;
          // A key met again keeps its place and takes the new value.
          if (bEqual)
            m_pPairs[nOut].value = std::move(aNew[nNext--].value);
        }
        else
          TransferPair(m_pPairs[nOut], aNew[nNext--]);
      }
      m_nCount = nTotal;
      return;
    }
  }
  // Pairs that move without throwing make the fill throw-free; the others
  // are copied, so a failure leaves the map as it was.
  Rebuild(CapacityFor(m_nCapacity, nTotal), nTotal, [&](TPair* pBlock) {
    int nOld = 0;
    int nNext = 0;
    for (int nOut = 0; nOut < nTotal; ++nOut)
    {
      if (nNext < nUnique && (nOld == m_nCount || !KeyBefore(m_pPairs[nOld].key, aNew[nNext].key)))
      {
        if (nOld < m_nCount && KeysEqual(m_pPairs[nOld].key, aNew[nNext].key))
          ++nOld;
        TransferPair(pBlock[nOut], aNew[nNext++]);
      }
      else
        TransferPair(pBlock[nOut], m_pPairs[nOld++]);
    }
  });
}

// The vacated slot is reset, so a text, record or reference it held is
// released now rather than when the slot is next written.
template <class K, class V>
bool CMap<K, V>::RemoveAt(const K& key)
{
  int nIndex = Search(key, false);
  if (nIndex < 0)
    return false;
  for (int j = nIndex; j < m_nCount - 1; ++j)
    TransferPair(m_pPairs[j], m_pPairs[j + 1]);
  --m_nCount;
  m_pPairs[m_nCount] = TPair();
  return true;
}

// Keeping the storage leaves the old pairs in their slots until they are
// overwritten, reset or destroyed with the map.
template <class K, class V>
void CMap<K, V>::RemoveAll(bool bRelease)
{
  m_nCount = 0;
  if (bRelease)
  {
    delete[] m_pPairs;
    m_pPairs = nullptr;
  }
}

} // namespace VCM
} // namespace KOLVEX
