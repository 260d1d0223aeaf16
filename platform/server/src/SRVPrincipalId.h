#pragma once

namespace KOLVEX::SRV {

// Users and groups share one id space: an access table names either by
// its id alone. A new user or group takes the next id after both tables'.
constexpr const char* kNextPrincipalId =
    "(SELECT 1 + MAX(COALESCE((SELECT MAX(id) FROM user), 0), COALESCE((SELECT MAX(id) FROM user_group), 0)))";

}  // namespace KOLVEX::SRV
