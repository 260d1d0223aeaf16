/*
 * Logging in fills in the factory, user ID and parent frame that opening a panel later passes on,
 * so a panel may be opened only after a login returned a connection that is OK. The destructor
 * undoes both, the frame first, then the login.
 */
#include "BenchIssueFormHost.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"

#include <wx/frame.h>

namespace KOLVEX {
namespace BENCH {

CIssueFormHost::~CIssueFormHost()
{
  if (m_pParent != nullptr)
    m_pParent->Destroy();
  m_tLogin.LogOut();
}

VRW::TObjectInvokeRef<VRM::CConnection> CIssueFormHost::LogIn(uint16_t nPort)
{
  if (nPort == 0 || !m_tLogin.LogIn(nPort))
    return VRW::TObjectInvokeRef<VRM::CConnection>();
  VWX::CReposNode* pRepos =
    static_cast<VWX::CReposNode*>(m_tLogin.Node()->GetConnectionFactory()->GetReposNode(m_tLogin.View()));
  m_pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = m_tLogin.Node()->GetConnection()->GetRawConnection();
  if (m_pFactory == nullptr || !connection.IsOk())
    return VRW::TObjectInvokeRef<VRM::CConnection>();
  m_nUserID = connection->GetUserID();
  // A second login keeps the frame of the first, so no frame is left behind.
  if (m_pParent == nullptr)
    m_pParent = new wxFrame(nullptr, wxID_ANY, L"issue form");
  return connection;
}

VWX::CUserIssueXRCPanel* CIssueFormHost::Open(const wchar_t* pszTitle, uint32_t nTypeID, uint32_t nIssueID) const
{
  // The parent frame owns the panel unless the caller destroys it sooner.
  return new VWX::CUserIssueXRCPanel(m_pParent, VWX::CPerspectivePtr(), pszTitle, m_pFactory, nTypeID, m_nUserID,
                                     nIssueID, false, 0, nullptr);
}

} // namespace BENCH
} // namespace KOLVEX
