#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "SRVObjectContext.h"

struct sqlite3;

namespace KOLVEX::SRV {

// A stream's own properties as its property sheet writes them (its
// description, lock holder and merge word) and its two access lists: who
// may do what with its files (kind 0) and with the stream itself (kind 1).
// A stream without entries of a kind takes those of its nearest holding
// folder that has some, else the global table of that kind. An entry
// applies to everyone (0), to the user, or with bit 0x1 to a group holding
// the user (docs/wire-format.md).
class CStreamProperties {
public:
  using TEntries = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
  static constexpr std::uint16_t kUpdate = 180;
  static constexpr std::uint16_t kSetPermissions = 181;
  static constexpr std::uint16_t kHavePermission = 182;
  static constexpr std::uint32_t kFiles = 0;
  static constexpr std::uint32_t kStream = 1;
  // The right to change a list, and to change the stream's properties.
  static constexpr std::uint32_t kPermissions = 0x20;
  static constexpr std::uint32_t kGroupEntry = 0x1;
  // The bits a merge word may hold: inherit, the two rules, and each
  // rule's automatic and pending flags.
  static constexpr std::uint32_t kMergeWordBits = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x40 | 0x80;
  static constexpr std::size_t kMaxEntries = 4000;

  explicit CStreamProperties(sqlite3* db) : m_db(db) {}
  static void CreateTables(sqlite3* db);

  TEntries Own(std::uint32_t kind, std::uint32_t streamId) const;
  // The list that decides for the stream.
  TEntries Effective(std::uint32_t kind, std::uint32_t streamId) const;
  bool Grants(std::uint32_t kind, std::uint32_t streamId, std::uint32_t userId, std::uint32_t right) const;
  // Empty entries: the stream inherits again.
  void Replace(std::uint32_t kind, std::uint32_t streamId, const TEntries& entries);

  // False when the call is not one of these methods.
  static bool OnCall(const TObjectContext& context, std::uint32_t repositoryId, ISessionIo& io,
                     WIRE::CMessage& call);

private:
  bool Applies(std::uint32_t principal, std::uint32_t mask, std::uint32_t userId) const;

  sqlite3* m_db;
};

}  // namespace KOLVEX::SRV
