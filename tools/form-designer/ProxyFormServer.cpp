/*
 * Gives the form editor its access to the server through one connection proxy. Reads and writes
 * ask Connection for a reference at each call, so after Disconnect they find none and take their
 * offline path.
 */
#include "ProxyFormServer.h"

#include "VRMConnection.h"
#include "VROIssueTypeEnum.h"
#include "VWEFieldListSource.h"

namespace KOLVEX {
namespace FORMTOOL {

CProxyFormServer::CProxyFormServer(const VRM::CServerInfo& info) : m_tProxy(new VRM::CConnectionProxy(info, false)) {}

CProxyFormServer::~CProxyFormServer()
{
  m_tProxy->GoOffline();
}

bool CProxyFormServer::Connect()
{
  return m_tProxy->Connect() && m_tProxy->IsConnected();
}

void CProxyFormServer::Disconnect()
{
  m_tProxy->GoOffline();
}

// Gives an empty reference while offline; callers must test IsOk before using it.
VRW::TObjectInvokeRef<VRM::CConnection> CProxyFormServer::Connection()
{
  if (!m_tProxy->IsConnected())
    return VRW::TObjectInvokeRef<VRM::CConnection>();
  return m_tProxy->GetRawConnection();
}

bool CProxyFormServer::ReadType(uint32_t nTypeID, VCM::CString& strName, VCM::CString& strXrc)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = Connection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  VRO::TIssueType type;
  // The order matters: the form is asked for only once the type is found, and a result other than
  // 0 counts as failure. strName is set only on success.
  if (pTypes == nullptr || !pTypes->GetByID(nTypeID, type) || pTypes->GetXRC(nTypeID, 0, 0, strXrc) != 0)
    return false;
  strName = type.strName;
  return true;
}

bool CProxyFormServer::IsOnline()
{
  return Connection().IsOk();
}

bool CProxyFormServer::GetTypeFields(uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = Connection();
  // Offline, a null list is passed and ReadTypeFields decides the result.
  return VWE::CFieldListSource::ReadTypeFields(connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr, nTypeID,
                                               atFields);
}

uint8_t CProxyFormServer::SetXRC(uint32_t nTypeID, const VCM::CString& strXrc)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = Connection();
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  // Offline has a status of its own; otherwise the result of SetXRC is passed on unchanged.
  if (pTypes == nullptr)
    return STATUS_NOT_SENT;
  return pTypes->SetXRC(nTypeID, strXrc);
}

} // namespace FORMTOOL
} // namespace KOLVEX
