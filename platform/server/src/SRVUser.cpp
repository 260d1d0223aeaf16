#include "SRVUser.h"

#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV {

WIRE::TRaw20 TUser::Digest(const std::string& name, const std::string& password) {
  WIRE::CSHA1 sha;
  sha.Update(name.data(), name.size());
  sha.Update(password.data(), password.size());
  return sha.Final();
}

}  // namespace KOLVEX::SRV
