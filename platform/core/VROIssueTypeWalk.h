#pragma once
// Walks the records of one issue type in an enumeration that lists those of
// every type, in the enumeration's order.

#include <cstdint>

namespace KOLVEX {
namespace VRO {

template <class TEnum, class TRecord, class FType>
bool NextOfType(TEnum& records, uint32_t nTypeID, TRecord& record, unsigned int& nPosition, FType fnType)
{
  for (bool bFound = records.GetNext(record, nPosition); bFound; bFound = records.GetNext(record, nPosition))
  {
    if (fnType(record) == nTypeID)
      return true;
  }
  return false;
}

template <class TEnum, class TRecord, class FType>
bool FirstOfType(TEnum& records, uint32_t nTypeID, TRecord& record, unsigned int& nPosition, FType fnType)
{
  if (!records.GetFirst(record, nPosition))
    return false;
  if (fnType(record) == nTypeID)
    return true;
  return NextOfType(records, nTypeID, record, nPosition, fnType);
}

} // namespace VRO
} // namespace KOLVEX
