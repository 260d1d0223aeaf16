#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// --import STREAM:DIR: every regular file below the folder, by its path
// from the folder, added to the stream as one changeset (for benchmarks
// and tests that need many or large files). Links are not followed.
class CImport {
public:
  // Throws EStartupError when the stream is unknown or a file cannot be read.
  static void Run(sqlite3* db, std::uint32_t streamId, const std::string& folder);
};

}  // namespace KOLVEX::SRV
