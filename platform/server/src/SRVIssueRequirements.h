#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

struct sqlite3;

namespace KOLVEX::SRV {

// Which active issues a submit must carry: per repository (stream 0) and
// per stream, an ordered list of rows naming a user, a group or everyone
// (0), with the issue types of which one issue is required and two merge
// flags. A stream without rows inherits from its nearest ancestor stream
// that has some, else from its repository. Policy 8 lets the rows be edited;
// it holds unless the store disables it for the repository or the stream
// (docs/local-server.md).
class CIssueRequirements {
public:
  struct TRow {
    std::uint32_t principalId = 0;
    std::vector<std::uint32_t> typeIds;
    bool mergedOk = false;
    bool fullyMerged = false;
  };
  using TRows = std::vector<TRow>;
  static constexpr std::uint32_t kEditPolicy = 8;
  static constexpr std::size_t kMaxRows = 4000;
  static constexpr std::size_t kMaxTypes = 1000;

  CIssueRequirements(sqlite3* db, std::uint32_t repositoryId) : m_db(db), m_repositoryId(repositoryId) {}
  static void CreateTables(sqlite3* db);

  TRows Own(std::uint32_t streamId) const;
  // What the stream inherits: its nearest ancestor's own rows, else the
  // repository's (none for the repository itself).
  TRows Inherited(std::uint32_t streamId) const;
  // The rows that decide for the stream: its own, else the inherited ones.
  TRows Effective(std::uint32_t streamId) const;
  // Empty rows for a stream: it inherits again.
  void Replace(std::uint32_t streamId, const TRows& rows);
  bool PolicyEnabled(std::uint32_t policy, std::uint32_t streamId) const;

  // The first issue type a submit to the stream by the user still lacks:
  // every row naming the user, a group of the user or everyone needs one
  // issue of its types among `typesCarried`; a merge passes a row that
  // takes merged issues as equivalent.
  std::optional<std::uint32_t> Unmet(std::uint32_t streamId, std::uint32_t userId,
                                     const std::set<std::uint32_t>& typesCarried, bool merge) const;
  bool Names(std::uint32_t principalId, std::uint32_t userId) const;
  // Whether a row naming the user asks a merge into the stream to bring
  // every changeset of the issues it carries.
  bool FullyMergedRequired(std::uint32_t streamId, std::uint32_t userId) const;

private:
  std::optional<std::uint32_t> ParentOf(std::uint32_t streamId) const;

  sqlite3* m_db;
  std::uint32_t m_repositoryId;
};

}  // namespace KOLVEX::SRV
