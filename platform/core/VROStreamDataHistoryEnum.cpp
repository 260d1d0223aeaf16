/*
 * Binds the history object to its connection and handle through the base class, adding no
 * requests.
 */
#include "VROStreamDataHistoryEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamDataHistoryEnum, VRM::CMsgTarget);

CStreamDataHistoryEnum::CStreamDataHistoryEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
