/*
 * Keeps one login to a local server: LogIn registers the server, makes a node, connects it and
 * looks up the repository's view, and LogOut forgets them all. The node and view are plain
 * pointers, good only until LogOut or destruction.
 */
#include "BenchLocalLogin.h"

#include "LocalServerRegistration.h"
#include "VCMFilePath.h"
#include "VRMConnectDB.h"
#include "VRMConnectionProxy.h"
#include "VRMServerInfo.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"

namespace KOLVEX {
namespace BENCH {

CLocalLogin::CLocalLogin(TNodes nNodes, const wchar_t* pszClient) : m_nNodes(nNodes), m_pszClient(pszClient) {}

CLocalLogin::~CLocalLogin()
{
  LogOut();
}

bool CLocalLogin::LogIn(uint16_t nPort, const wchar_t* pszRepos)
{
  m_pNode = NewNode(nPort);
  if (m_pNode == nullptr)
    return false;
  m_pNode->Connect();
  m_pView = Repository(pszRepos);
  // A failed connection shows up here too, since Repository gives null when the node isn't
  // connected.
  return m_pView != nullptr;
}

void CLocalLogin::LogOut()
{
  // The pointers are cleared before the factory behind them goes; with the application's nodes
  // there is no own factory, so only the pointers are dropped.
  m_pNode = nullptr;
  m_pView = nullptr;
  m_pNodes.reset();
}

VRO::CReposViewProxy* CLocalLogin::Repository(const wchar_t* pszName) const
{
  VRO::CReposViewProxy* pView = nullptr;
  if (m_pNode == nullptr || !m_pNode->GetConnection()->IsConnected() ||
      !m_pNode->GetConnection()->GetReposByName(pszName, pView))
    return nullptr;
  return pView;
}

VWX::CConnectionNode* CLocalLogin::NewNode(uint16_t nPort)
{
  VRM::CConnectDB* pCurrent = VRM::CConnectDB::GetDB();
  // This has to come before info.Add(), which registers in the open database.
  if (pCurrent == nullptr || pCurrent->GetPath() != VRM::CConnectDB::GetDefaultPath())
    m_pDB.reset(new VRM::CConnectDB(VCM::CFilePath()));
  VRM::CServerInfo info = TEST::LocalServerRegistration(nPort);
  info.SetClient(m_pszClient);
  if (!info.Add())
    return nullptr;
  if (m_nNodes == APPLICATION_NODES)
    return static_cast<VWX::CConnectionNode*>(::wxGetApp().GetServerNodeFactory().GetConnectionNode(info));
  m_pNodes.reset(new VWX::CConnectionNodeFactory(nullptr));
  return static_cast<VWX::CConnectionNode*>(m_pNodes->GetConnectionNode(info));
}

} // namespace BENCH
} // namespace KOLVEX
