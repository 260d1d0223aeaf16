#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::SRV {

// One user of the store. The password itself is never kept: only the digest
// SHA-1(UTF-8 name, UTF-8 password) that both the challenge and the Unix
// login are checked against.
struct TUser {
  std::uint32_t id = 0;  // given by the store
  std::string name;
  std::string description;
  WIRE::TRaw20 digest{};
  bool locked = false;
  bool expired = false;
  bool passwordLogin = true;
  bool certificate = false;
  bool unixLogin = true;
  // Set when the user has a password digest; users added through the user
  // list have none and cannot log in until --add-user gives them one.
  bool hasDigest = true;
  std::uint32_t rights = 0;  // the user access word (SRVRights.h)

  // The login flags as the user record carries them (docs/local-server.md).
  std::uint32_t RecordFlags() const;
  void SetRecordFlags(std::uint32_t flags);

  static WIRE::TRaw20 Digest(const std::string& name, const std::string& password);
};

}  // namespace KOLVEX::SRV
