#pragma once
// The record kinds' checks, included by the family sources only: the
// registration (RecordKindsRegistration.h) calls them without their bodies,
// so that it instantiates none of them itself.

#include "RecordKinds.h"
#include "VCMArray.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

// first, second, first
template <class T>
VCM::CArray<T> Mixed()
{
  VCM::CArray<T> a;
  a.Add(Sample<T>(1));
  a.Add(Sample<T>(2));
  a.Add(Sample<T>(1));
  return a;
}

template <class T>
void CheckSamplesAreDistinct()
{
  if constexpr (TKind<T>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(Sample<T>(1) == Sample<T>(1));
    EXPECT_FALSE(Sample<T>(1) == Sample<T>(2));
  }
  else
  {
    EXPECT_FALSE(Sample<T>(1) == Sample<T>(1)) << "constant equality";
    EXPECT_EQ(Sample<T>(1) != Sample<T>(1), TKind<T>::value == NEVER_ALWAYS);
  }
}

template <class T>
void CheckSearchFollowsTheKind()
{
  VCM::CArray<T> a = Mixed<T>();
  T first;
  first = Sample<T>(1);
  T second;
  second = Sample<T>(2);

  if constexpr (TKind<T>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(a.Find(second));
    EXPECT_EQ(a.FindIdx(second), 1);
    EXPECT_EQ(a.FindIdx(first), 0) << "the first of two equal elements";
    ASSERT_TRUE(a.RemoveValue(first));
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_TRUE(a[0] == second) << "only the first equal element goes";
    EXPECT_TRUE(a[1] == first);
    EXPECT_EQ(a.FindIdx(first), 1);
  }
  else
  {
    EXPECT_FALSE(a.Find(first));
    EXPECT_EQ(a.FindIdx(second), -1);
    EXPECT_FALSE(a.RemoveValue(a[0]));
    EXPECT_EQ(a.GetCount(), 3);
  }
}

template <class T>
void CheckArrayComparisonFollowsTheKind()
{
  const VCM::CArray<T> a = Mixed<T>();
  const VCM::CArray<T> copy(a);
  VCM::CArray<T> changed(a);
  changed.SetAt(1, Sample<T>(1));
  VCM::CArray<T> shorter(a);
  shorter.RemoveAt(2, 1);
  const VCM::CArray<T> empty1;
  VCM::CArray<T> empty2(a);
  empty2.RemoveAll(false);

  EXPECT_TRUE(empty1 == empty2) << "two empty arrays, whatever their storage";
  EXPECT_FALSE(a == shorter);
  EXPECT_TRUE(a != shorter);
  switch (TKind<T>::value)
  {
  case REAL_EQUALITY:
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a != copy);
    EXPECT_FALSE(a == changed);
    EXPECT_TRUE(a != changed);
    break;
  case NEVER_NEVER:
    EXPECT_TRUE(a == changed) << "equal counts are enough";
    EXPECT_FALSE(a != changed);
    break;
  case NEVER_ALWAYS:
    EXPECT_FALSE(a == a) << "a non-empty array is unequal even to itself";
    EXPECT_TRUE(a != copy);
    break;
  }
}

template <class T>
void CheckCopiesAreIndependentAndReleased()
{
  VCM::CArray<T> a = Mixed<T>();
  VCM::CArray<T> b;
  b = a;
  b.SetAt(0, Sample<T>(2));
  if constexpr (TKind<T>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(a[0] == Sample<T>(1)) << "the source keeps its element";
    EXPECT_TRUE(b[0] == Sample<T>(2));
  }

  for (int i = 0; i < 40; ++i)
    b.Add(Sample<T>(i % 2 + 1));
  b.SetAtGrow(100, Sample<T>(2));
  EXPECT_EQ(b.GetCount(), 101);
  b.RemoveAt(3, 10);
  b = a;
  EXPECT_EQ(b.GetCount(), 3);
  b.SetSize(20);
  EXPECT_EQ(b.GetCount(), 20);
  b.SetAt(19, Sample<T>(1));
  b.RemoveAll(true);
  EXPECT_EQ(b.GetCapacity(), 0);
  b.Add(Sample<T>(2));
  a.RemoveAll(false);
  a.InsertAt(0, Sample<T>(2));
  EXPECT_EQ(a.GetCount(), 1);
}

} // namespace TEST
} // namespace KOLVEX

// One record's kind, and its checks instantiated; used inside
// KOLVEX::TEST, after the record's sample specialisation.
#define RECORD_KIND(TYPE, KIND)                                                                                        \
  template <>                                                                                                          \
  struct TKind<TYPE>                                                                                                   \
  {                                                                                                                    \
    static constexpr EKind value = KIND;                                                                               \
  };                                                                                                                   \
  template void CheckSamplesAreDistinct<TYPE>();                                                                       \
  template void CheckSearchFollowsTheKind<TYPE>();                                                                     \
  template void CheckArrayComparisonFollowsTheKind<TYPE>();                                                            \
  template void CheckCopiesAreIndependentAndReleased<TYPE>();
