#pragma once
// Checks a table class's member list against its field definitions: one
// member per field, in order, of the type the code stands for, each at the
// next offset its own alignment allows after the record base, and nothing
// else in the record.

#include "VDBFieldDef.h"
#include "VDBRecordField.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>

namespace KOLVEX {
namespace TEST {

inline size_t RoundUp(size_t nOffset, size_t nAlignment)
{
  return (nOffset + nAlignment - 1) / nAlignment * nAlignment;
}

template <class TTable, class TRecord>
void ExpectRecordLayout()
{
  const VDB::TFieldDef* pDefs = TTable::s_atFieldDefs;
  int nDefs = 0;
  while (!pDefs[nDefs].IsEnd())
    ++nDefs;
  ASSERT_EQ(static_cast<size_t>(nDefs), std::size(TTable::s_atRecordFields));

  TRecord record;
  size_t nNext = sizeof(VDB::TRecordBase);
  for (int i = 0; i < nDefs; ++i)
  {
    const VDB::TRecordField& field = TTable::s_atRecordFields[i];
    EXPECT_TRUE(field.FitsType(pDefs[i].nType)) << "field " << i;
    size_t nOffset = field.GetOffset(record);
    EXPECT_EQ(nOffset, RoundUp(nNext, field.GetAlignment())) << "field " << i;
    nNext = nOffset + field.GetSize();
  }
  EXPECT_EQ(sizeof(TRecord), RoundUp(nNext, alignof(TRecord))) << "the record holds only its fields";
}

} // namespace TEST
} // namespace KOLVEX
