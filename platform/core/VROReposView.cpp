#include "VROReposView.h"

#include "VCMBuffer.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VROStreamDataEnum.h"
#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CReposView, VRM::CMsgTarget);

CReposView::CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

CReposView::~CReposView() {}

CStreamEnum* CReposView::GetCachedStreamEnum() const
{
  return m_tStreamEnum.GetObject();
}

CStreamEnum* CReposView::GetStreamEnum()
{
  if (!m_tStreamEnum.IsOk())
  {
    VCM::CBuffer arguments;
    VRW::TObjectInvokeRef<VRM::CMsgTarget> object =
      RequestObject(METHOD_GET_STREAM_ENUM, arguments, wxCLASSINFO(CStreamEnum));
    SetStreamEnum(dynamic_cast<CStreamEnum*>(object.GetObject()));
  }
  return m_tStreamEnum.GetObject();
}

VRW::TObjectInvokeRef<CStreamDataEnum> CReposView::GetStreamDataEnumForID(uint32_t nItemID, bool bWithChildren)
{
  VCM::CBuffer arguments;
  arguments.Add(nItemID);
  arguments.Add(bWithChildren);
  VRW::TObjectInvokeRef<VRM::CMsgTarget> object =
    RequestObject(METHOD_GET_STREAM_DATA_ENUM_FOR_ID, arguments, wxCLASSINFO(CStreamDataEnum));
  return VRW::TObjectInvokeRef<CStreamDataEnum>(dynamic_cast<CStreamDataEnum*>(object.GetObject()));
}

// The reply is the status, then the handle of the object the server has
// announced just before it.
VRW::TObjectInvokeRef<VRM::CMsgTarget> CReposView::RequestObject(uint16_t nMethod, VCM::CBuffer& arguments,
                                                                 const wxClassInfo* pClass)
{
  VCM::CBuffer reply = MethodCall(nMethod, arguments, false);
  uint8_t nStatus = 0;
  uint16_t nHandle = 0;
  if (reply.GetUnreadSize() < 3)
    return VRW::TObjectInvokeRef<VRM::CMsgTarget>();
  reply.Get(nStatus);
  reply.Get(nHandle);
  if (nStatus != 0 || GetProxy() == nullptr)
    return VRW::TObjectInvokeRef<VRM::CMsgTarget>();
  VRW::TObjectInvokeRef<VRM::CConnection> connection = GetProxy()->GetConnectionOnline();
  if (!connection.IsOk())
    return VRW::TObjectInvokeRef<VRM::CMsgTarget>();
  VRW::TObjectInvokeRef<VRM::CMsgTarget> object = connection->ObjectFromHandle(nHandle);
  if (!object.IsOk() || !object->IsKindOf(pClass))
    return VRW::TObjectInvokeRef<VRM::CMsgTarget>();
  return object;
}

void CReposView::SetStreamEnum(CStreamEnum* pStreams)
{
  m_tStreamEnum = VRW::TObjectInvokeRef<CStreamEnum>(pStreams);
}

} // namespace VRO
} // namespace KOLVEX
