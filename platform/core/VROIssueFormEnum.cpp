#include "VROIssueFormEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFormEnum, VRM::CMsgTarget);

CIssueFormEnum::CIssueFormEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
