#pragma once
// Every member of the array is generated for the record types the core
// library shares with the client, one record family to a source
// (RecordArrayInstantiation<Family>.cpp). A record without the equality its
// arrays search with fails this build, and so does a record whose own
// inequality is missing or present against its kind: without one the
// array would silently fall back to negating the equality, which turns
// "never different" into "always different".

#include "VCMArray.h"

namespace KOLVEX {
namespace TEST {

template <class... T>
constexpr bool AllHaveInequality()
{
  return (VCM::ArrayElement::THasInequality<T>::value && ...);
}

template <class... T>
constexpr bool NoneHasInequality()
{
  return (!VCM::ArrayElement::THasInequality<T>::value && ...);
}

} // namespace TEST
} // namespace KOLVEX
