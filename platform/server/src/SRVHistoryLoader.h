#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// --load-history STREAM:PATH:LIST: one file's history from version files,
// for the annotate tests and benchmarks. LIST names one version file a line,
// oldest first (a relative name from the list's own folder); each version
// becomes one changeset of the stream, "Version N" from the client
// "loader@localhost", the first adding PATH and the others editing it, one
// minute apart with the last at the load. Everything is read and checked
// before anything is written, in one transaction.
class CHistoryLoader {
public:
  // Throws EStartupError naming what stops the start: a path the stream's
  // name rules refuse, an unknown stream, a list without versions, or a
  // version missing, unreadable or over the upload cap.
  static void Run(sqlite3* db, std::uint32_t streamId, const std::string& path, const std::string& list,
                  std::int64_t now);
};

}  // namespace KOLVEX::SRV
