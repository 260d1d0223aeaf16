/*
 * Logs a second user in to the local server and opens the repository with ID 1 online; the
 * destructor closes the view proxy before the connection it uses.
 */
#include "OtherUserView.h"

#include "LocalServer.h"
#include "VDBUserReposRecord.h"

namespace KOLVEX {
namespace TEST {

COtherUserView::COtherUserView(uint16_t nPort, const wchar_t* pszUser, const wchar_t* pszPassword)
  : m_connection(new VRM::CConnectionProxy(LocalRegistration(nPort, pszUser, pszPassword), false))
{
  // A failed login leaves both view references empty, so the destructor tests m_viewProxy first.
  if (!m_connection->Connect())
    return;
  VDB::TUserReposRecord tRecord;
  tRecord.ReposID = 1;
  tRecord.ReposName = L"demo";
  m_viewProxy =
    VRW::TObjectInvokeRef<VRO::CReposViewProxy>(new VRO::CReposViewProxy(m_connection.GetObject(), tRecord));
  m_viewProxy->GoOnline();
  m_view = m_viewProxy->GetReposViewOnline();
}

COtherUserView::~COtherUserView()
{
  if (m_viewProxy.IsOk())
    m_viewProxy->Closedown();
  m_connection->GoOffline();
}

} // namespace TEST
} // namespace KOLVEX
