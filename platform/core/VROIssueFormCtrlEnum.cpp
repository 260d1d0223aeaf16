#include "VROIssueFormCtrlEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormCtrlEnum, VRM::CMsgTarget);

CIssueFormCtrlEnum::CIssueFormCtrlEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
