/*
 * Sends and reads policy set records as an id and a name through the codec's named record.
 */
#include "VROPolicySetEnum.h"

#include "VRORecordCodec.h"

namespace KOLVEX {
namespace VRO {

// The run-time base is CMsgTarget, passing over the CEnumBase template.
wxIMPLEMENT_ABSTRACT_CLASS(CPolicySetEnum, VRM::CMsgTarget);

CPolicySetEnum::CPolicySetEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TPolicySet>(pProxy, nHandle) {}

bool CPolicySetEnum::WriteRec(VCM::CBuffer& buffer, const TPolicySet& record)
{
  return CRecordCodec::AddNamed(buffer, record);
}

bool CPolicySetEnum::ReadRec(TPolicySet& record, VCM::CBuffer& buffer)
{
  CRecordCodec::GetNamed(buffer, record);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
