#pragma once
// The registration the window tests use to log in to the local server as
// "ann" with the password "secret".

#include "VRMServerInfo.h"

#include <cstdint>

namespace KOLVEX {
namespace TEST {

inline VRM::CServerInfo LocalServerRegistration(uint16_t nPort)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(L"ann");
  info.SetPassword(L"secret");
  info.SetClient(L"workstation");
  return info;
}

} // namespace TEST
} // namespace KOLVEX
