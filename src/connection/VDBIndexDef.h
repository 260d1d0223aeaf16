#pragma once
// One index of a local table: unique or not, and up to fourteen key fields,
// most significant first. The list of a table ends with an all-zero row; an
// index's number is its row number.

#include <cstdint>

namespace KOLVEX {
namespace VDB {

struct TIndexDef
{
  enum TFlag : uint16_t
  {
    idxUnique = 0,
    idxDuplicates = 1
  };

  static const int MAX_KEY_FIELDS = 14;

  uint16_t nFlag;
  uint16_t nKeyCount;
  uint16_t anKeyFields[MAX_KEY_FIELDS];

  bool IsEnd() const { return nKeyCount == 0; }
  bool IsUnique() const { return nFlag == idxUnique; }
};

} // namespace VDB
} // namespace KOLVEX
