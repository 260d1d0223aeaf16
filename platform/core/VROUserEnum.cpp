#include "VROUserEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CUserEnum, VRM::CMsgTarget);

CUserEnum::CUserEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
