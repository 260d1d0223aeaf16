#include "VROStreamDataEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamDataEnum, VRM::CMsgTarget);

CStreamDataEnum::CStreamDataEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle)
  : CEnumBase<TStreamData>(pProxy, nHandle)
{
}

bool CStreamDataEnum::WriteRec(VCM::CBuffer& buffer, const TStreamData& record)
{
  buffer.Add(static_cast<uint32_t>(record.nId));
  buffer.Add(static_cast<uint32_t>(record.tType));
  buffer.Add(static_cast<uint32_t>(record.nStreamId));
  buffer.Add(static_cast<uint32_t>(record.nVersionId));
  buffer.Add(record.strName);
  buffer.Add(record.strDescription);
  return true;
}

bool CStreamDataEnum::ReadRec(TStreamData& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nId);
  buffer.Get(record.tType);
  buffer.Get(record.nStreamId);
  buffer.Get(record.nVersionId);
  buffer.Get(record.strName);
  buffer.Get(record.strDescription);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
