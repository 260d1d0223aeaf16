#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "kolvex/wire/WIREFileItemRecord.h"

struct sqlite3;

namespace KOLVEX::SRV {

// What a folder listing tells of its items beyond the tree: the time of
// each item's changeset, and of each file whether anyone holds its
// exclusive lock and who holds or changes it. Read once per listing.
class CFolderListingDetails {
public:
  CFolderListingDetails(sqlite3* db, std::uint32_t streamId);
  void Fill(WIRE::TFileItemRecord& record);

  // The state bit a file has while anyone holds its exclusive lock.
  static constexpr std::uint16_t kLocked = 2;

private:
  std::string Holder(std::uint32_t userId, const std::string& client);
  std::uint32_t TimeOf(std::uint32_t changesetId);

  sqlite3* m_db;
  std::map<std::uint32_t, std::string> m_lockHolders;
  std::map<std::uint32_t, std::set<std::string>> m_changers;
  std::map<std::uint32_t, std::uint32_t> m_times;
};

}  // namespace KOLVEX::SRV
