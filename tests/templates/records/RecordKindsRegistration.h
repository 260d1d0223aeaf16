// The record kinds' tests, registered for the record types of one
// registration source (RecordKindsTest1.cpp, RecordKindsTest2.cpp). No
// include guard: each of the two includes it once, after naming its types
// (TRecordTypes) and the number of the first of them (FIRST_RECORD), so that
// the suites are numbered through both sources as in one list:
// RecordArrays/0 to RecordArrays/52. The checks themselves are compiled by
// record family (RecordKinds.h).

#include "RecordKinds.h"

#include <gtest/gtest.h>

#include <string>

namespace {

template <class T>
class RecordArrays : public ::testing::Test
{
};

struct TRecordNumbers
{
  template <class T>
  static std::string GetName(int index)
  {
    return std::to_string(FIRST_RECORD + index);
  }
};

TYPED_TEST_SUITE(RecordArrays, TRecordTypes, TRecordNumbers);

TYPED_TEST(RecordArrays, SamplesAreDistinct)
{
  KOLVEX::TEST::CheckSamplesAreDistinct<TypeParam>();
}

TYPED_TEST(RecordArrays, SearchFollowsTheKind)
{
  KOLVEX::TEST::CheckSearchFollowsTheKind<TypeParam>();
}

TYPED_TEST(RecordArrays, ArrayComparisonFollowsTheKind)
{
  KOLVEX::TEST::CheckArrayComparisonFollowsTheKind<TypeParam>();
}

TYPED_TEST(RecordArrays, CopiesAreIndependentAndReleased)
{
  KOLVEX::TEST::CheckCopiesAreIndependentAndReleased<TypeParam>();
}

} // namespace
