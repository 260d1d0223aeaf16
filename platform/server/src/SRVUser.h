#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::SRV {

// One user of the store. The password itself is never kept: only the digest
// SHA-1(UTF-8 name, UTF-8 password) that both the challenge and the Unix
// login are checked against.
struct TUser {
  std::string name;
  WIRE::TRaw20 digest{};
  bool locked = false;
  bool expired = false;
  bool passwordLogin = true;
  bool certificate = false;
  bool unixLogin = true;

  static WIRE::TRaw20 Digest(const std::string& name, const std::string& password);
};

}  // namespace KOLVEX::SRV
