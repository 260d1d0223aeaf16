#include "VROEventEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CEventEnum, VRM::CMsgTarget);

CEventEnum::CEventEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TEvent>(pProxy, nHandle) {}

bool CEventEnum::WriteRec(VCM::CBuffer& buffer, const TEvent& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strName);
  buffer.Add(record.tProperties);
  return true;
}

bool CEventEnum::ReadRec(TEvent& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strName);
  buffer.Get(record.tProperties);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
