/*
 * Answers the designer's server requests over a server node's connection. Each method fetches the
 * connection afresh through one helper, so a connection lost between two calls is noticed by the
 * second, and an absent one shows up as an empty reference.
 */
#include "VWEConnectionFormServer.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueTypeEnum.h"
#include "VWEFieldListSource.h"
#include "VWXConnectionNodeFactory.h"

namespace KOLVEX {
namespace VWE {

namespace {

VRW::TObjectInvokeRef<VRM::CConnection> OnlineConnection(VWX::CConnectionNodeFactory* pFactory)
{
  VRM::CConnectionProxy* pProxy = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  // Both conditions must hold; a missing factory or proxy gives the same empty reference.
  if (pProxy == nullptr || !pProxy->IsOnline() || !pProxy->IsConnected())
    return VRW::TObjectInvokeRef<VRM::CConnection>();
  return pProxy->GetRawConnection();
}

} // namespace

bool CConnectionFormServer::IsOnline()
{
  return OnlineConnection(m_pFactory).IsOk();
}

bool CConnectionFormServer::GetTypeFields(uint32_t nTypeID, VCM::CArray<VRO::TIssueField>& atFields)
{
  // Held in a local so that the reference lasts while the field list obtained from it is being
  // read.
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(m_pFactory);
  return VWE::CFieldListSource::ReadTypeFields(connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr, nTypeID,
                                               atFields);
}

// A connection that went since IsOnline answers as no status the server
// gives: the frame keeps the form modified.
uint8_t CConnectionFormServer::SetXRC(uint32_t nTypeID, const VCM::CString& strXrc)
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineConnection(m_pFactory);
  VRO::CIssueTypeEnum* pTypes = connection.IsOk() ? connection->GetIssueTypeEnum() : nullptr;
  if (pTypes == nullptr)
    return STATUS_NOT_SENT;
  return pTypes->SetXRC(nTypeID, strXrc);
}

} // namespace VWE
} // namespace KOLVEX
