#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// Bug issues for the benchmarks (--seed-issues REPOSITORY:N[:USER]): N new
// issues in one transaction, so a kill halfway leaves none; the summary
// "Seeded issue n", with " needle" after every tenth, owned by the user or
// by none.
class CIssueSeed {
public:
  // Throws EStartupError for an unknown repository or user, or a store
  // without the type Bug and its workflow.
  static void Run(sqlite3* db, const std::string& repository, std::uint32_t count,
                  const std::optional<std::string>& user);
  // N such issues of the stream's repository, owned by none, each with a
  // history entry naming the stream's last changeset. Throws EStartupError
  // for an unknown stream, one without changesets, or a store without Bug.
  static void RunLinked(sqlite3* db, std::uint32_t streamId, std::uint32_t count);
};

}  // namespace KOLVEX::SRV
