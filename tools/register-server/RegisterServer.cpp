// kolvex-register-server HOST PORT USER
// Adds a password registration for HOST:PORT to the client's connection
// database unless one is there already, so running it twice is harmless.
// No password is taken: the client asks for it when it connects.

#include "VRMConnectDB.h"
#include "VRMServerInfo.h"
#include "VRMServerInfoStore.h"

#include <cstdio>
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
  std::fprintf(stderr, "usage: kolvex-register-server HOST PORT USER\n");
  return 2;
}

} // namespace

int main(int argc, char** argv)
{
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
  if (!VRM::CServerInfoStore::Add(info))
  {
    std::fprintf(stderr, "the registration of %s:%lu was refused\n", argv[1], nPort);
    return 1;
  }
  std::printf("registered %s:%lu\n", argv[1], nPort);
  return 0;
}
