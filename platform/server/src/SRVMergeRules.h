#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREMergeRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The merge rules of the repositories (`merge_path`), where each changeset
// stands on a rule (`merge_state`, keyed by ref no, source and
// destination: one record at most) and which changesets reached another
// stream through a merge (`integration`). A changeset's ref no is its
// number.
class CMergeRules {
public:
  // The statuses a change of a rule or a state answers besides 0, 1 and 4.
  static constexpr std::uint8_t kExists = 5;
  static constexpr std::size_t kMaxFilter = 4096;
  // The longest change ID text and merge description a merge takes.
  static constexpr std::size_t kMaxIdText = 255;
  static constexpr std::size_t kMaxDescription = 65536;

  explicit CMergeRules(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  // The rule with its pending count; nothing for another repository's.
  std::optional<WIRE::TMergePathRecord> Find(std::uint32_t repositoryId, std::uint32_t id) const;
  std::optional<WIRE::TMergePathRecord> FindPair(std::uint32_t sourceStreamId, std::uint32_t destStreamId) const;
  // Rules by destination and source (0: any), in id order.
  std::vector<WIRE::TMergePathRecord> List(std::uint32_t repositoryId, std::uint32_t destStreamId,
                                           std::uint32_t sourceStreamId) const;
  std::uint32_t Insert(std::uint32_t repositoryId, const WIRE::TMergePathRecord& rule);
  void UpdateFlagsAndFilters(const WIRE::TMergePathRecord& rule);
  // The rule and its state records.
  void Delete(const WIRE::TMergePathRecord& rule);

  std::optional<std::uint16_t> StateOf(const WIRE::TMergePathChangeRecord& key) const;
  void PutState(const WIRE::TMergePathChangeRecord& state);
  void RemoveState(const WIRE::TMergePathChangeRecord& key);

  // The link of a merged changeset to the one it brought over, with the
  // number of the source's items that reached the destination.
  void Link(std::uint32_t destChangesetId, std::uint32_t sourceChangesetId, std::uint32_t items);
  // A changeset of the source that a merge brought into the destination as
  // a new changeset: the link, and no state on their rule any more.
  void Merged(std::uint32_t sourceChangesetId, std::uint32_t sourceStreamId, std::uint32_t destStreamId,
              std::uint32_t destChangesetId, std::uint32_t items);

  // Whether the source is the stream of a feature whose version's stream is
  // the target, and the target holds a changeset after the feature's base
  // that no link brought into the feature. The base is the newest changeset
  // of the target the feature took through a link, or, before any, the
  // last one the target held when the feature's first changeset was made.
  bool FeatureIsOutOfDate(std::uint32_t sourceStreamId, std::uint32_t targetStreamId) const;
  // The states, links and stream access lists of the repository's streams
  // and changesets; before those go.
  static void DeleteRepository(sqlite3* db, std::uint32_t repositoryId);
  // The demo's merges (docs/local-server.md), after its changesets 1 to 6.
  static void SeedDemo(sqlite3* db, std::uint32_t repositoryId, std::uint32_t root, std::uint32_t dev,
                       std::uint32_t test);

private:
  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
