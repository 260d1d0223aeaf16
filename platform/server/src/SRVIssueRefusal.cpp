/*
 * Commits the refusal's row in an admin change of its own, then returns the given status
 * unchanged, so a caller can refuse in one return statement.
 */
#include "SRVIssueRefusal.h"

#include "SRVAdminChange.h"
#include "SRVSystemEvent.h"

namespace KOLVEX::SRV {

std::uint8_t RefuseIssueChange(CHub& hub, const std::string& user, std::uint8_t status, const std::string& what,
                               const std::string& why) {
  CAdminChange change(hub);
  change.LogEvent("Refused: " + user + " may not " + what + " (" + why + ")", TSystemEvent::Row(user));
  change.Commit();
  return status;
}

}  // namespace KOLVEX::SRV
