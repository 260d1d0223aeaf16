#include "VROUserEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CUserEnum, VRM::CMsgTarget);

CUserEnum::CUserEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TUser>(pProxy, nHandle) {}

bool CUserEnum::WriteRec(VCM::CBuffer& buffer, const TUser& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(record.strName);
  buffer.Add(record.strDescription);
  if (!CRecordCodec::AddIDs(buffer, record.aGroupIDs))
    return false;
  buffer.Add(static_cast<uint32_t>(record.nFlags));
  return true;
}

bool CUserEnum::ReadRec(TUser& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.strName);
  buffer.Get(record.strDescription);
  CRecordCodec::GetIDs(buffer, record.aGroupIDs);
  buffer.Get(record.nFlags);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
