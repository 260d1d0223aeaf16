#include "VROPluginEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CPluginEnum, VRM::CMsgTarget);

CPluginEnum::CPluginEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
