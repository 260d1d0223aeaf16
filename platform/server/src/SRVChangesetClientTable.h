#pragma once

#include <cstdint>
#include <string>

struct sqlite3;

namespace KOLVEX::SRV {

// Which client ("user@host") submitted each changeset
// (`changeset_client`), and which stream was made from another one at a
// changeset (`stream_source`): what the changeset lists show beside a
// changeset and at the end of a stream's history.
class CChangesetClientTable {
public:
  explicit CChangesetClientTable(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  void Note(std::uint32_t changesetId, const std::string& clientName);
  // The client and the time (seconds since 1970, UTC) of a changeset
  // submitted by no user of the store, such as a seeded or loaded one.
  void Stamp(std::uint32_t changesetId, const std::string& clientName, std::int64_t time);
  // The demo's changesets of that repository, in their order, one hour
  // apart from 2024-01-01 00:00 UTC, submitted by "demo@localhost"; rows
  // already there are kept.
  void SeedDemo(std::uint32_t repositoryId);
  // Names the user as the submitter of the changesets from that number on
  // that came from that client with no submitter; a changeset a user
  // submitted keeps its own.
  void NameSubmitter(std::uint32_t fromChangeset, std::uint32_t userId, const std::string& clientName);

  static constexpr std::uint32_t kDemoStart = 1704067200;

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
