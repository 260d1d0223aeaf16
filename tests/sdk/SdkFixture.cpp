#include "SdkFixture.h"

#include "SdkTestExports.h"
#include "VCMDebugTrace.h"
#include "VRMServerInfo.h"

#include <clocale>
#include <cstdlib>
#include <fstream>

namespace KOLVEX {
namespace TEST {

KVX_ConnHandle MakeConnection()
{
  return SDK::CreateSDKConnection(new VRM::CConnectionProxy(VRM::CServerInfo(), false));
}

CCLocale::CCLocale(const char* pszName)
{
  if (std::string(pszName) == "C")
  {
    std::setlocale(LC_ALL, "C");
    return;
  }
  ::setenv("LC_ALL", pszName, 1);
  std::setlocale(LC_ALL, "");
}

CCLocale::~CCLocale()
{
  ::unsetenv("LC_ALL");
  std::setlocale(LC_ALL, "C");
}

CSdkFixture::CSdkFixture()
{
  for (int i = 0; i < 2; ++i)
    m_aConnections.push_back(MakeConnection());
  CoreTexts().clear();
}

CSdkFixture::~CSdkFixture()
{
  for (KVX_ConnHandle hConnection : m_aConnections)
    KVX_TestDestroy(hConnection);
  VCM::CDebugTrace::SetTraceMask(0);
  ::unsetenv("KOLVEX_TRACE_FILE");
}

void CSdkFixture::TraceToFile()
{
  m_strTracePath = m_dir.GetPath() + "/trace.txt";
  ::setenv("KOLVEX_TRACE_FILE", m_strTracePath.c_str(), 1);
  VCM::CDebugTrace::SetTraceMask(0xFFFFFFFFu);
}

std::vector<std::string> CSdkFixture::TraceLines() const
{
  std::vector<std::string> aLines;
  std::ifstream file(m_strTracePath);
  std::string strLine;
  while (std::getline(file, strLine))
    aLines.push_back(strLine);
  return aLines;
}

} // namespace TEST
} // namespace KOLVEX
