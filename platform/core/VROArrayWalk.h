#pragma once
// A position cursor over records held in memory: what the local tables'
// enumerations hand out from the rows they read.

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

} // namespace VRO
} // namespace KOLVEX
