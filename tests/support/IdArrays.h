#pragma once
// The core's arrays of IDs and masks to and from what a test writes and
// compares.

#include "VCMArray.h"

#include <initializer_list>
#include <vector>

namespace KOLVEX {
namespace TEST {

inline VCM::CArray<unsigned int> Ids(std::initializer_list<unsigned int> aIds)
{
  VCM::CArray<unsigned int> aArray;
  for (unsigned int nID : aIds)
    aArray.Add(nID);
  return aArray;
}

inline std::vector<unsigned int> Values(const VCM::CArray<unsigned int>& aArray)
{
  std::vector<unsigned int> aValues;
  for (int n = 0; n < aArray.GetCount(); ++n)
    aValues.push_back(aArray[n]);
  return aValues;
}

} // namespace TEST
} // namespace KOLVEX
