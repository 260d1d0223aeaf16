#pragma once

#include <cstdint>
#include <vector>

#include "kolvex/wire/WIREIssueRecords.h"

struct sqlite3;

namespace KOLVEX::SRV {

// The issues of one repository owned by any of the owners, as the
// user-issue table takes them, in type and id order.
std::vector<WIRE::TUserIssueRecord> UserIssues(sqlite3* db, std::uint32_t repositoryId,
                                               const std::vector<std::uint32_t>& owners);

}  // namespace KOLVEX::SRV
