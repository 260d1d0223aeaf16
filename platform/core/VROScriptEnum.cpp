/*
 * Packs and unpacks script records for the CEnumBase enumeration, leaving the layout in both
 * directions to the named-record calls of CRecordCodec.
 */
#include "VROScriptEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CScriptEnum, VRM::CMsgTarget);

CScriptEnum::CScriptEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TScript>(pProxy, nHandle) {}

bool CScriptEnum::WriteRec(VCM::CBuffer& buffer, const TScript& record)
{
  return CRecordCodec::AddNamed(buffer, record);
}

// True whenever GetNamed returns normally.
bool CScriptEnum::ReadRec(TScript& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
