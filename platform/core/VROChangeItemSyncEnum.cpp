#include "VROChangeItemSyncEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CChangeItemSyncEnum, VRM::CMsgTarget);

CChangeItemSyncEnum::CChangeItemSyncEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
