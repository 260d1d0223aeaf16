/*
 * Gives a benchmark a temporary folder and a logged-in client. Connect settles the connection
 * database first, registers the local server, gets a node from a factory of its own, then connects
 * and looks up the demo view; the first failure ends it.
 */
#include "BenchDemoClient.h"

#include "LocalServerRegistration.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace KOLVEX {
namespace BENCH {

CBenchFolder::CBenchFolder(const char* pszTag)
{
  std::string strTemplate = std::string("/tmp/") + pszTag + "-XXXXXX";
  std::vector<char> aName(strTemplate.begin(), strTemplate.end());
  aName.push_back('\0');
  // mkdtemp writes the final name over the X's, hence the writable, NUL-ended copy.
  if (::mkdtemp(aName.data()) != nullptr)
    m_strPath = aName.data();
}

CBenchFolder::~CBenchFolder()
{
  std::error_code error;
  // The comma runs remove_all first and then tests the error it left.
  if (!m_strPath.empty() && (std::filesystem::remove_all(m_strPath, error), error))
    std::fprintf(stderr, "could not remove %s\n", m_strPath.c_str());
}

CDemoClient::CDemoClient() = default;

// The factory is declared after the database, so it is destroyed before it.
CDemoClient::~CDemoClient() = default;

bool CDemoClient::Connect(uint16_t nPort)
{
  VRM::CConnectDB* pCurrent = VRM::CConnectDB::GetDB();
  if (pCurrent == nullptr || pCurrent->GetPath() != VRM::CConnectDB::GetDefaultPath())
    m_pDB.reset(new VRM::CConnectDB(VCM::CFilePath()));
  VRM::CServerInfo info = TEST::LocalServerRegistration(nPort);
  if (!info.Add())
    return false;
  m_pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  m_pNode = static_cast<VWX::CConnectionNode*>(m_pNodes->GetConnectionNode(info));
  if (m_pNode == nullptr)
    return false;
  m_pNode->Connect();
  // A false result can still leave Node() non-null.
  return m_pNode->GetConnection()->IsConnected() && m_pNode->GetConnection()->GetReposByName(L"demo", m_pView) &&
         m_pView != nullptr;
}

} // namespace BENCH
} // namespace KOLVEX
