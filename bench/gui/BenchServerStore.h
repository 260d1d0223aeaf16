#pragma once
// Rows written straight into a local server's store before
// a benchmark's client reads them: the shared opening of the store and the
// merge rules two benchmarks seed.

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX {
namespace BENCH {

// The store opened for writing, waiting up to 5 s for the server's lock;
// null when it does not open. The caller closes it.
sqlite3* OpenServerStore(const std::string& strStore);

// Runs the statements in one call on the store; false when the store does
// not open or a statement fails.
bool RunOnServerStore(const std::string& strStore, const std::string& strSql);

// nRules rules from demo_test into demo_dev (the server does not ask a pair
// of streams to be unique among the rules it holds); every second one
// flagged when bAlternateFlags, else none.
bool StoreMergeRules(const std::string& strStore, int nRules, bool bAlternateFlags);

// The items of the stream's newest changeset, nSeeded of them as the
// server seeded them, copied under other paths until it holds nItems; the
// server that seeded them ended. False when the store does not open or a
// copy fails.
bool CopyNewestChangesetItems(const std::string& strStore, uint32_t nStream, uint32_t nSeeded, uint32_t nItems);

} // namespace BENCH
} // namespace KOLVEX
