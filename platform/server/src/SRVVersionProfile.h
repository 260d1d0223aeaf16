#pragma once

#include <string>
#include <vector>

#include "SRVServerDetails.h"

namespace KOLVEX::SRV {

// The server versions the local server can pose as. A profile fixes the
// version numbers and which tail values a server of that version sends:
// the identity from 2005/1 on, the build number from 2007/2 on.
class CVersionProfile {
public:
  static constexpr const char* kDefault = "2016/1";

  // Throws EStartupError for a name not in Names().
  static TServerDetails Details(const std::string& name);
  static std::vector<std::string> Names();
  static WIRE::TRaw20 DefaultIdentity();
};

}  // namespace KOLVEX::SRV
