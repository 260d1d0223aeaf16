#pragma once
// The record kinds' test in pieces, so that no one source compiles the
// array members of every record: each record family instantiates the checks
// for its own records in a source of its own (RecordKinds<Family>.cpp), and
// two sources register the tests (RecordKindsRegistration.h). This header
// holds what the pieces share: the kinds of equality, the sample values and
// the checks' declarations.

#include "VCMFilePath.h"
#include "VCMString.h"
#include "VCMStringPool.h"

#include <type_traits>
#include <utility>

namespace KOLVEX {
namespace TEST {

enum EKind
{
  REAL_EQUALITY,
  NEVER_NEVER,
  NEVER_ALWAYS
};

// Each record's kind, given where its checks are instantiated
// (RECORD_KIND in RecordKindsChecks.h).
template <class T>
struct TKind;

// Long enough to live on the heap.
VCM::CString SampleText(int k);
VCM::CFilePath SamplePath(int k);
VCM::CStringPool& Pool();

template <class T, class = void>
struct THasID : std::false_type {};
template <class T>
struct THasID<T, std::void_t<decltype(std::declval<T&>().nID)>> : std::true_type {};
template <class T, class = void>
struct THasId : std::false_type {};
template <class T>
struct THasId<T, std::void_t<decltype(std::declval<T&>().nId)>> : std::true_type {};
template <class T, class = void>
struct THasName : std::false_type {};
template <class T>
struct THasName<T, std::void_t<decltype(std::declval<T&>().strName)>> : std::true_type {};

// Records known so far only by an identifier and a name. A record with more
// to it has a specialisation in its family's source.
template <class T>
T Sample(int k)
{
  T r;
  if constexpr (THasID<T>::value)
    r.nID = k;
  if constexpr (THasId<T>::value)
    r.nId = k;
  if constexpr (THasName<T>::value)
    r.strName = SampleText(k);
  return r;
}

// Each record brings two distinct sample values that own heap memory, so
// the release checks show leaks under the sanitizer.
template <class T>
void CheckSamplesAreDistinct();
template <class T>
void CheckSearchFollowsTheKind();
template <class T>
void CheckArrayComparisonFollowsTheKind();
// Copies own their contents, and every way of releasing storage frees what
// each slot holds, spare slots included (checked by the sanitizer).
template <class T>
void CheckCopiesAreIndependentAndReleased();

} // namespace TEST
} // namespace KOLVEX
