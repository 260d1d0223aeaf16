#include "VROIssueFieldEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFieldEnum, VRM::CMsgTarget);

CIssueFieldEnum::CIssueFieldEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueField>(pProxy, nHandle) {}

bool CIssueFieldEnum::WriteRec(VCM::CBuffer& buffer, const TIssueField& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(static_cast<uint32_t>(record.nTypeID));
  buffer.Add(record.strName);
  return true;
}

bool CIssueFieldEnum::ReadRec(TIssueField& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.nTypeID);
  buffer.Get(record.strName);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
