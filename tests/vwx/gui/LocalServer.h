#pragma once
// The local server of the window tests that talk to one: started on a free
// port of 127.0.0.1 in a fresh data directory with the demo repository and
// one user whose password is "secret", its frame log kept; and idle passes
// of the client until a condition holds.

#include "TempDir.h"
#include "VRMServerInfo.h"
#include "ServerProcess.h"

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
  // Extra flags follow the data directory, the demo seed and the user; a
  // script, when given, is played instead of the server's own conversation.
  // The passwords of users the flags add follow "secret" on standard input,
  // one a line.
  explicit CLocalServer(const std::vector<std::string>& aExtra = {}, const std::string& strUser = "ann",
                        const std::string& strScript = std::string(), bool bSeedDemo = true,
                        const std::string& strMorePasswords = std::string());

  uint16_t Port() const { return m_pServer ? m_pServer->Port() : 0; }
  // The folder of the server's data and its logs, made in TMPDIR.
  const std::string& Folder() const { return m_tDir.GetPath(); }
  // The server's process, for what measures its work; -1 once stopped.
  pid_t Pid() const { return m_pServer ? m_pServer->Pid() : -1; }
  // Ends the server, as a server going down would: the client's calls
  // then fail.
  void Stop() { m_pServer.reset(); }
  // The frame log so far: notes, logins, frames.
  std::string Log() const;
  bool LogHas(const std::string& strText) const { return Log().find(strText) != std::string::npos; }
  // The rows of a query of the server's store, as StoreRows gives them.
  std::string Rows(const char* pszSql) const;
  // Runs statements on the store, for what a test sets up beside the
  // server's own calls.
  void Exec(const std::string& strSql) const;

private:
  CTempDir m_tDir;
  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// A field of a frame-log line ("code=32828 "), or "" when the line has none.
std::string LogField(const std::string& strLine, const std::string& strName);
// The fetches of the enumeration on that handle the frame log received.
size_t FetchesOf(const std::string& strLog, uint16_t nHandle);

// A password registration of 127.0.0.1 for the user.
VRM::CServerInfo LocalRegistration(uint16_t nPort, const wchar_t* pszUser, const wchar_t* pszPassword = L"secret");

// Idle passes of the application and its windows until the condition holds
// or some seconds have gone.
bool IdleUntil(const std::function<bool()>& fnDone, int nMilliseconds = 10000);

} // namespace TEST
} // namespace KOLVEX
