#pragma once
// A position cursor over records held in memory, and the look-up of one by
// its key: what the local tables' enumerations hand out from the rows they
// read.

#include "VCMArray.h"

namespace KOLVEX {
namespace VRO {

template <class T>
bool WalkNext(const VCM::CArray<T>& aRecords, T& record, unsigned int& nPosition)
{
  if (nPosition >= static_cast<unsigned int>(aRecords.GetCount()))
    return false;
  record = aRecords[static_cast<int>(nPosition)];
  ++nPosition;
  return true;
}

template <class T>
bool WalkFirst(const VCM::CArray<T>& aRecords, T& record, unsigned int& nPosition)
{
  nPosition = 0;
  return WalkNext(aRecords, record, nPosition);
}

// The index of the record whose member pKey holds key; -1 when none does.
template <class T, class TKey, class TValue>
int IndexOfKey(const VCM::CArray<T>& aRecords, TKey T::*pKey, const TValue& key)
{
  for (int i = 0; i < aRecords.GetCount(); ++i)
  {
    if (aRecords[i].*pKey == key)
      return i;
  }
  return -1;
}

// A copy of the record whose member pKey holds key; false when none does.
template <class T, class TKey, class TValue>
bool FindByKey(const VCM::CArray<T>& aRecords, TKey T::*pKey, const TValue& key, T& record)
{
  const int nIndex = IndexOfKey(aRecords, pKey, key);
  if (nIndex < 0)
    return false;
  record = aRecords[nIndex];
  return true;
}

} // namespace VRO
} // namespace KOLVEX
