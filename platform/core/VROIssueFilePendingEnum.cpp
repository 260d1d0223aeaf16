#include "VROIssueFilePendingEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CIssueFilePendingEnum, VRM::CMsgTarget);

CIssueFilePendingEnum::CIssueFilePendingEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
