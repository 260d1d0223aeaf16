/*
 * Fills the caller's name and group ids from the store in two queries, while the rights are taken
 * as passed in.
 */
#include "SRVIssueCaller.h"

#include "SRVStatement.h"

namespace KOLVEX::SRV {

TIssueCaller TIssueCaller::Load(sqlite3* db, std::uint32_t userId, std::uint32_t rights) {
  TIssueCaller caller;
  caller.userId = userId;
  caller.rights = rights;
  CStatement name(db, "SELECT name FROM user WHERE id = ?1");
  name.Bind(1, userId);
  // An id without a user row still gets a name, such as "user 7".
  caller.name = name.Step() ? name.Text(0) : "user " + std::to_string(userId);
  CStatement groups(db, "SELECT group_id FROM group_member WHERE user_id = ?1 ORDER BY group_id");
  groups.Bind(1, userId);
  while (groups.Step()) {
    caller.groups.push_back(static_cast<std::uint32_t>(groups.Int(0)));
  }
  return caller;
}

}  // namespace KOLVEX::SRV
