#pragma once

#include <cstdint>

struct sqlite3;

namespace KOLVEX::SRV {

// Many changesets at once, for benchmarks (--seed-changesets): the n-th
// described "Bulk change n", each editing the files bulk/f1.txt to
// bulk/fITEMS.txt, all in one transaction, so that a kill on the way
// leaves none of them.
class CBulkSeed {
public:
  // Throws EStartupError for an unknown stream.
  static void Run(sqlite3* db, std::uint32_t streamId, std::uint32_t count, std::uint32_t items);
};

}  // namespace KOLVEX::SRV
