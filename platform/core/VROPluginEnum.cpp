#include "VROPluginEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CPluginEnum, VRM::CMsgTarget);

CPluginEnum::CPluginEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TPluginDetails>(pProxy, nHandle) {}

bool CPluginEnum::WriteRec(VCM::CBuffer& buffer, const TPluginDetails& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strName);
  return true;
}

bool CPluginEnum::ReadRec(TPluginDetails& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strName);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
