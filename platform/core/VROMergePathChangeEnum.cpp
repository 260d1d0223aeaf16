#include "VROMergePathChangeEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CMergePathChangeEnum, VRM::CMsgTarget);

CMergePathChangeEnum::CMergePathChangeEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
