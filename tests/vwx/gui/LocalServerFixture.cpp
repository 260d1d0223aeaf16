/*
 * Runs a test's own server process in a temporary directory, builds the login for its one added
 * user and runs idle passes while a test waits. A test passes the server's port to the
 * registration, since port 0 is requested at the start.
 */
#include "LocalServerFixture.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdio>
#include <vector>

namespace KOLVEX {
namespace TEST {

CLocalServer::CLocalServer(const std::string& strScript)
{
  std::vector<std::string> args{"--data", m_tDir.GetPath() + "/data", "--port", "0", "--seed-demo",
                                "--add-user", "ann"};
  if (!strScript.empty())
  {
    const std::string strPath = m_tDir.GetPath() + "/script.txt";
    FILE* pFile = std::fopen(strPath.c_str(), "w");
    std::fputs(strScript.c_str(), pFile);
    // Closing flushes the script, which must be complete before the server process starts.
    std::fclose(pFile);
    args.insert(args.end(), {"--script", strPath});
  }
  m_pServer = std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.GetPath() + "/stderr.txt", "secret\n");
}

VRM::CServerInfo LocalRegistration(uint16_t nPort)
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

bool IdleUntil(const std::function<bool()>& fnDone)
{
  // An unmet condition ends after 2000 passes, at least four seconds of sleep.
  for (int i = 0; i < 2000 && !fnDone(); ++i)
  {
    wxTheApp->ProcessIdle();
    wxMilliSleep(2);
  }
  return fnDone();
}

} // namespace TEST
} // namespace KOLVEX
