/*
 * Computes a user's login digest and converts the login booleans to and from the record's flag
 * word; both conversions share the same bit constants and must stay mirror images.
 */
#include "SRVUser.h"

#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

// Stored digests match only while the name goes in first and nothing is put between the two.
WIRE::TRaw20 TUser::Digest(const std::string& name, const std::string& password) {
  WIRE::CSHA1 sha;
  sha.Update(name.data(), name.size());
  sha.Update(password.data(), password.size());
  return sha.Final();
}

}  // namespace KOLVEX::SRV

namespace KOLVEX::SRV {

namespace {
constexpr std::uint32_t kLocked = 0x1;
constexpr std::uint32_t kExpired = 0x2;
constexpr std::uint32_t kPasswordLogin = 0x4;
constexpr std::uint32_t kCertificate = 0x8;
constexpr std::uint32_t kUnixLogin = 0x10;
}  // namespace

// A default user, with password and Unix login on, gives 0x4 | 0x10 = 0x14.
std::uint32_t TUser::RecordFlags() const {
  return (locked ? kLocked : 0) | (expired ? kExpired : 0) | (passwordLogin ? kPasswordLogin : 0) |
         (certificate ? kCertificate : 0) | (unixLogin ? kUnixLogin : 0);
}

// Overwrites all five booleans and drops other bits: 0x34 comes back from RecordFlags as 0x14.
void TUser::SetRecordFlags(std::uint32_t flags) {
  locked = (flags & kLocked) != 0;
  expired = (flags & kExpired) != 0;
  passwordLogin = (flags & kPasswordLogin) != 0;
  certificate = (flags & kCertificate) != 0;
  unixLogin = (flags & kUnixLogin) != 0;
}

}  // namespace KOLVEX::SRV
