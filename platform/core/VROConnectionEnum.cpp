#include "VROConnectionEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CConnectionEnum, VRM::CMsgTarget);

CConnectionEnum::CConnectionEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TClientConnection>(pProxy, nHandle)
{
}

bool CConnectionEnum::WriteRec(VCM::CBuffer& buffer, const TClientConnection& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strUser);
  buffer.Add(record.strHost);
  return true;
}

bool CConnectionEnum::ReadRec(TClientConnection& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strUser);
  buffer.Get(record.strHost);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
