#pragma once

#include <cstdint>
#include <string>

namespace KOLVEX::SRV {

class CHub;

// Writes the event-log row of a refused issue change ("Refused: B may not
// perform 'Resolve' on BUG-1 (why)") and answers the status.
std::uint8_t RefuseIssueChange(CHub& hub, const std::string& user, std::uint8_t status, const std::string& what,
                               const std::string& why);

}  // namespace KOLVEX::SRV
