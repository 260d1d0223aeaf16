/*
 * Starts a server process in a temporary directory for a test and gives access to what it leaves
 * there: the frame log and the SQLite store. The constructor turns its arguments into command-line
 * flags, and the log and store readers build their paths from the same folder. Both are opened
 * anew on every call, so a result shows the state at that moment. The free functions pick fields
 * and counts out of log text, build a matching login and run idle passes while a test waits.
 */
#include "LocalServer.h"

#include "StoreRows.h"

#include <wx/app.h>
#include <wx/utils.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace KOLVEX {
namespace TEST {

CLocalServer::CLocalServer(const std::vector<std::string>& aExtra, const std::string& strUser,
                           const std::string& strScript, bool bSeedDemo, const std::string& strMorePasswords)
{
  std::vector<std::string> args{"--data", m_tDir.GetPath() + "/data", "--port", "0", "--add-user", strUser,
                                "--log",  m_tDir.GetPath() + "/frames.log"};
  if (bSeedDemo)
    args.push_back("--seed-demo");
  args.insert(args.end(), aExtra.begin(), aExtra.end());
  if (!strScript.empty())
  {
    const std::string strPath = m_tDir.GetPath() + "/script.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the server starts.
    std::ofstream(strPath) << strScript;
    args.insert(args.end(), {"--script", strPath});
  }
  m_pServer =
    std::make_unique<SRV::TEST::CServerProcess>(args, m_tDir.GetPath() + "/stderr.txt", "secret\n" + strMorePasswords);
}

std::string CLocalServer::Log() const
{
  std::ifstream tFile(m_tDir.GetPath() + "/frames.log");
  std::ostringstream tText;
  tText << tFile.rdbuf();
  return tText.str();
}

std::string CLocalServer::Rows(const char* pszSql) const
{
  return SRV::TEST::StoreRows(m_tDir.GetPath() + "/data/server.sqlite", pszSql);
}

void CLocalServer::Exec(const std::string& strSql) const
{
  sqlite3* pDb = nullptr;
  // Without SQLITE_OPEN_CREATE a missing store fails here instead of being created empty.
  ASSERT_EQ(sqlite3_open_v2((m_tDir.GetPath() + "/data/server.sqlite").c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
  // The server may hold a lock on the same file, so a statement waits up to five seconds for it.
  sqlite3_busy_timeout(pDb, 5000);
  EXPECT_EQ(sqlite3_exec(pDb, strSql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
  sqlite3_close(pDb);
}

std::string LogField(const std::string& strLine, const std::string& strName)
{
  const size_t nAt = strLine.find(" " + strName + "=");
  if (nAt == std::string::npos)
    return std::string();
  // The 2 skips the leading space and the equals sign. For a value ending the line, find gives
  // npos and substr stops at the line's end.
  const size_t nValue = nAt + strName.size() + 2;
  return strLine.substr(nValue, strLine.find(' ', nValue) - nValue);
}

size_t FetchesOf(const std::string& strLog, uint16_t nHandle)
{
  // The space after the number keeps handle 1 from matching "handle=12".
  const std::string strPart = " handle=" + std::to_string(nHandle) + " code=0 ";
  size_t nCount = 0;
  std::istringstream tLines(strLog);
  for (std::string strLine; std::getline(tLines, strLine);)
    if (strLine.rfind("recv ", 0) == 0 && strLine.find(strPart) != std::string::npos)
      ++nCount;
  return nCount;
}

VRM::CServerInfo LocalRegistration(uint16_t nPort, const wchar_t* pszUser, const wchar_t* pszPassword)
{
  VRM::CServerInfo info;
  info.SetServer(L"127.0.0.1");
  info.SetPort(nPort);
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(pszUser);
  info.SetPassword(pszPassword);
  info.SetClient(L"workstation");
  return info;
}

bool IdleUntil(const std::function<bool()>& fnDone, int nMilliseconds)
{
  for (int i = 0; i < nMilliseconds / 5 && !fnDone(); ++i)
  {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  }
  return fnDone();
}

} // namespace TEST
} // namespace KOLVEX
