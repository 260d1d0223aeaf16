#include "VROGroupEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CGroupEnum, VRM::CMsgTarget);

CGroupEnum::CGroupEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TGroup>(pProxy, nHandle) {}

bool CGroupEnum::WriteRec(VCM::CBuffer& buffer, const TGroup& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strName);
  buffer.Add(record.strDescription);
  return CRecordCodec::AddIDs(buffer, record.aMemberIDs);
}

bool CGroupEnum::ReadRec(TGroup& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strName);
  buffer.Get(record.strDescription);
  CRecordCodec::GetIDs(buffer, record.aMemberIDs);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
