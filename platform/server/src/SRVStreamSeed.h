#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// Many streams at once, for benchmarks (--seed-streams): FOLDERS stream
// folders "folder-K" at the repository's top level and N streams
// "stream-I" spread over them in turn; the first stream of each folder is
// made from nothing, the others of the folder from it. Each stream gets its
// root folder item, so the first listing writes nothing. One transaction.
class CStreamSeed {
public:
  // Throws EStartupError for an unknown repository.
  static void Run(sqlite3* db, const std::string& repository, std::uint32_t count, std::uint32_t folders);
};

}  // namespace KOLVEX::SRV
