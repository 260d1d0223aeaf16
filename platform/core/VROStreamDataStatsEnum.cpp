/*
 * Hands the connection and handle to the base class; nothing else happens on construction.
 */
#include "VROStreamDataStatsEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CStreamDataStatsEnum, VRM::CMsgTarget);

CStreamDataStatsEnum::CStreamDataStatsEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
