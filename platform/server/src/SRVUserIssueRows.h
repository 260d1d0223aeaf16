#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The issues of one repository owned by any of the owners, as the
// user-issue table takes them, in type and id order. A client asks for
// them page by page, so a page starts at a place in that order and only
// its own rows are made: the earlier ones are skipped by the index.
std::size_t CountUserIssues(sqlite3* db, std::uint32_t repositoryId, const std::vector<std::uint32_t>& owners);
// Names the store's state: it changes whenever anything in the store is
// written (by this server or another process) and differs between runs,
// so a client that holds the rows of a stamp still current needs no page.
std::string UserIssueStamp(sqlite3* db);
// Hands each row from the first'th on to take until it answers false.
void UserIssuesFrom(sqlite3* db, std::uint32_t repositoryId, const std::vector<std::uint32_t>& owners,
                    std::size_t first, const std::function<bool(const WIRE::TUserIssueRecord&)>& take);

}  // namespace KOLVEX::SRV
