#pragma once
// The core database engine's consistency checker. Its revision entries are
// plain data: no constructor of their own, copied as bytes, and all three
// values take part in equality.

#include <cstdint>

namespace KOLVEX {
namespace TDB {

class CDatabaseChecker
{
public:
  struct TRevision
  {
    uint32_t nTable;
    uint32_t nPage;
    uint32_t nRevision;

    // All three values, first to third; arrays compare through its negation.
    bool operator==(const TRevision& other) const
    {
      return nTable == other.nTable && nPage == other.nPage && nRevision == other.nRevision;
    }
  };
};

} // namespace TDB
} // namespace KOLVEX
