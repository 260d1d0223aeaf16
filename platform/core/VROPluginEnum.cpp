/*
 * Sends and reads plug-in records as an id and a name through the codec's named record.
 */
#include "VROPluginEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CPluginEnum, VRM::CMsgTarget);

CPluginEnum::CPluginEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TPluginDetails>(pProxy, nHandle) {}

bool CPluginEnum::WriteRec(VCM::CBuffer& buffer, const TPluginDetails& record)
{
  return CRecordCodec::AddNamed(buffer, record);
}

bool CPluginEnum::ReadRec(TPluginDetails& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  // A record that does not decode leaves by exception instead.
  return true;
}

} // namespace VRO
} // namespace KOLVEX
