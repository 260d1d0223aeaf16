#pragma once
// What the window tests against the local server share: a server of the
// test's own on 127.0.0.1 (the demo repository, user "ann" with password
// "secret", a script when given), the registration that logs in to it, and
// idle passes until a condition holds.

#include "TempDir.h"
#include "../../server/ServerProcess.h"
#include "VRMServerInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace KOLVEX {
namespace TEST {

class CLocalServer
{
public:
  explicit CLocalServer(const std::string& strScript = std::string());
  uint16_t Port() const { return m_pServer->Port(); }

private:
  CTempDir m_tDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// User "ann" with her password, on the loopback address and the port.
VRM::CServerInfo LocalRegistration(uint16_t nPort);

// Idle passes of the application and its windows until the condition
// holds or some seconds have gone.
bool IdleUntil(const std::function<bool()>& fnDone);

} // namespace TEST
} // namespace KOLVEX
