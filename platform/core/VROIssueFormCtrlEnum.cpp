#include "VROIssueFormCtrlEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormCtrlEnum, VRM::CMsgTarget);

CIssueFormCtrlEnum::CIssueFormCtrlEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : CEnumBase<TIssueFormCtrl>(pProxy, nHandle) {}

bool CIssueFormCtrlEnum::WriteRec(VCM::CBuffer& buffer, const TIssueFormCtrl& record)
{
  buffer.Add(static_cast<uint32_t>(record.nID));
  buffer.Add(static_cast<uint32_t>(record.nFormID));
  buffer.Add(static_cast<uint32_t>(record.nFieldID));
  buffer.Add(record.strLabel);
  return true;
}

bool CIssueFormCtrlEnum::ReadRec(TIssueFormCtrl& record, VCM::CBuffer& buffer)
{
  buffer.Get(record.nID);
  buffer.Get(record.nFormID);
  buffer.Get(record.nFieldID);
  buffer.Get(record.strLabel);
  return true;
}

} // namespace VRO
} // namespace KOLVEX
