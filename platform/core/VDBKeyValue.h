#pragma once
// One key value as SQLite holds it: an integer, UTF-8 text or bytes. A
// cursor keeps those of its current row to find its place again.

#include <cstdint>
#include <string>

namespace KOLVEX {
namespace VDB {

struct TKeyValue
{
  enum TType
  {
    kInteger,
    kText,
    kBlob
  };

  TType eType = kInteger;
  int64_t nInteger = 0;
  std::string strBytes;

  bool operator==(const TKeyValue& other) const
  {
    return eType == other.eType && (eType == kInteger ? nInteger == other.nInteger : strBytes == other.strBytes);
  }
  bool operator!=(const TKeyValue& other) const { return !(*this == other); }
};

} // namespace VDB
} // namespace KOLVEX
