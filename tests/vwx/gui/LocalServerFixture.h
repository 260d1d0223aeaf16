#pragma once
// What the window tests against the local server share: a server of the
// test's own on 127.0.0.1 in a fresh data directory (the demo repository
// unless asked otherwise, one user with password "secret", "ann" unless
// another is named, extra flags and a script when given), its frame log,
// the registration that logs in to it, and idle passes until a condition
// holds.

#include "TempDir.h"
#include "../../server/ServerProcess.h"
#include "VRMServerInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CLocalServer
{
public:
  // A script, when given, is played instead of the server's own conversation.
  explicit CLocalServer(const std::string& strScript = std::string());
  // Extra flags follow the data directory, the demo seed and the user. The
  // passwords of users the flags add follow "secret" on standard input, one
  // a line.
  CLocalServer(const std::vector<std::string>& aExtra, const std::string& strUser,
               const std::string& strScript = std::string(), bool bSeedDemo = true,
               const std::string& strMorePasswords = std::string());

  uint16_t Port() const { return m_pServer->Port(); }
  // The frame log so far: notes, logins, frames.
  std::string Log() const;
  bool LogHas(const std::string& strText) const { return Log().find(strText) != std::string::npos; }

private:
  CTempDir m_tDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// A password registration of the loopback address and the port for the
// user ("ann" with her password unless others are named).
VRM::CServerInfo LocalRegistration(uint16_t nPort, const wchar_t* pszUser = L"ann",
                                   const wchar_t* pszPassword = L"secret");

// Idle passes of the application and its windows until the condition
// holds or the time is up.
bool IdleUntil(const std::function<bool()>& fnDone, int nMilliseconds = 10000);

} // namespace TEST
} // namespace KOLVEX
