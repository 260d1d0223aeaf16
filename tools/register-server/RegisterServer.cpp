// kolvex-register-server [--password-stdin] HOST PORT USER
// Adds a password registration for HOST:PORT to the client's connection
// database unless one is there already, so running it twice is harmless.
// With --password-stdin the first line of standard input is the password;
// the database keeps only its digest. Without it the client asks for the
// password when it connects.

#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <cstdlib>
#include <string>

using namespace KOLVEX;

namespace {

bool IsRegistered(const VCM::CString& strHost, uint16_t nPort)
{
  VRM::CServerInfo info;
  for (bool bFound = VRM::CServerInfoStore::GetFirst(info); bFound; bFound = VRM::CServerInfoStore::GetNext(info))
  {
    if (info.GetServer() == strHost && info.GetPort() == nPort)
      return true;
  }
  return false;
}

int Usage()
{
  std::fprintf(stderr, "usage: kolvex-register-server [--password-stdin] HOST PORT USER\n");
  return 2;
}

// The first line of standard input, without its line end.
std::string ReadPasswordLine()
{
  std::string strLine;
  std::getline(std::cin, strLine);
  if (!strLine.empty() && strLine.back() == '\r')
    strLine.pop_back();
  return strLine;
}

} // namespace

int main(int argc, char** argv)
{
  bool bPasswordFromStdin = argc > 1 && std::strcmp(argv[1], "--password-stdin") == 0;
  if (bPasswordFromStdin)
  {
    --argc;
    ++argv;
  }
  if (argc != 4)
    return Usage();
  char* pszEnd = nullptr;
  unsigned long nPort = std::strtoul(argv[2], &pszEnd, 10);
  if (*argv[2] == '\0' || *pszEnd != '\0' || nPort == 0 || nPort > 65535)
    return Usage();

  VRM::CConnectDB db{VCM::CFilePath()};
  if (!db.IsOpen())
  {
    std::fprintf(stderr, "cannot open the connection database: %s\n", db.GetOpenError().ToUTF8String().c_str());
    return 1;
  }
  const VCM::CString strHost = VCM::CString::FromUTF8Strict(std::string(argv[1]));
  if (IsRegistered(strHost, static_cast<uint16_t>(nPort)))
  {
    std::printf("%s:%lu is registered already\n", argv[1], nPort);
    return 0;
  }
  VRM::CServerInfo info;
  info.SetServer(strHost);
  info.SetPort(static_cast<uint16_t>(nPort));
  info.SetAuthKind(VRM::CServerInfo::AUTH_PASSWORD);
  info.SetUser(VCM::CString::FromUTF8Strict(std::string(argv[3])));
  info.SetAutoConnect(true);
  if (bPasswordFromStdin)
  {
    std::string strPassword = ReadPasswordLine();
    info.SetPassword(VCM::CString::FromUTF8Strict(strPassword));
    std::fill(strPassword.begin(), strPassword.end(), '\0');
  }
  if (!VRM::CServerInfoStore::Add(info))
  {
    std::fprintf(stderr, "the registration of %s:%lu was refused\n", argv[1], nPort);
    return 1;
  }
  std::printf("registered %s:%lu\n", argv[1], nPort);
  return 0;
}
