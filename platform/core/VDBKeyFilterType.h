#pragma once
// How a cursor's key filter compares the rows' key fields with the record's.

namespace KOLVEX {
namespace VDB {

enum TKeyFilterType
{
  // The first n key fields equal those of the record.
  kftEqual = 1
};

} // namespace VDB
} // namespace KOLVEX
