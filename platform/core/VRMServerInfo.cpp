#include "VRMServerInfo.h"

#include <wx/utils.h>

#include "VRMServerInfoStore.h"

#include <atomic>

namespace KOLVEX {
namespace VRM {

namespace {
std::atomic<CServerInfo::TStore> s_pfnStore{nullptr};
}

CServerInfo::CServerInfo()
  : m_nPort(0), m_nAuthKind(AUTH_PASSWORD), m_bUseSecure(false), m_bAutoConnect(false), m_bAutoConnectAfterFailure(false),
    m_bAutoConnectSDK(false),
    m_nConnectionID(0), m_nConnectionAccess(0), m_bLocalServer(false), m_bDefault(false)
{
  m_aPasswordDigest.fill(0);
}

bool CServerInfo::Update()
{
  TStore pfnStore = s_pfnStore.load();
  return pfnStore != nullptr && pfnStore(*this);
}

void CServerInfo::SetStore(TStore pfnStore)
{
  s_pfnStore.store(pfnStore);
}

bool CServerInfo::Add()
{
  return CServerInfoStore::Add(*this);
}

bool CServerInfo::Delete() const
{
  return CServerInfoStore::Delete(*this);
}

bool CServerInfo::GetFirst()
{
  return CServerInfoStore::GetFirst(*this);
}

bool CServerInfo::GetNext()
{
  return CServerInfoStore::GetNext(*this);
}

bool CServerInfo::GetByID(uint32_t nServerID)
{
  return CServerInfoStore::GetByID(nServerID, *this);
}

bool CServerInfo::SetAsDefault()
{
  if (!CServerInfoStore::SetAsDefault(*this))
    return false;
  m_bDefault = true;
  return true;
}

bool CServerInfo::operator==(const CServerInfo& other) const
{
  return m_strServer == other.m_strServer && m_nPort == other.m_nPort && m_nAuthKind == other.m_nAuthKind &&
         m_strUser == other.m_strUser && m_strClient == other.m_strClient && m_strPassword == other.m_strPassword &&
         m_aPasswordDigest == other.m_aPasswordDigest && m_bUseSecure == other.m_bUseSecure &&
         m_tServerIdentity == other.m_tServerIdentity && m_bAutoConnect == other.m_bAutoConnect &&
         m_bAutoConnectAfterFailure == other.m_bAutoConnectAfterFailure &&
         m_bAutoConnectSDK == other.m_bAutoConnectSDK && m_nConnectionID == other.m_nConnectionID &&
         m_nConnectionAccess == other.m_nConnectionAccess && m_strDisplayName == other.m_strDisplayName &&
         m_bLocalServer == other.m_bLocalServer && m_bDefault == other.m_bDefault;
}

const VCM::CString& CServerInfo::GetClientHostName()
{
  if (m_strClientHost.empty())
  {
    m_strClientHost = GetMachineHostName();
    // The server names what this client holds by it: a later start must
    // give the same name even when the machine's has changed meanwhile.
    if (m_nConnectionID != 0 && !m_strClientHost.empty())
      CServerInfoStore::KeepClientHostName(*this);
  }
  return m_strClientHost;
}

VCM::CString CServerInfo::GetMachineHostName()
{
  return VCM::CString(wxGetFullHostName().Lower());
}

} // namespace VRM
} // namespace KOLVEX
