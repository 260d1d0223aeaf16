/*
 * Registers the class as abstract with wxWidgets' run-time class information; construction goes
 * straight to the base.
 */
#include "VROFileSearchEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFileSearchEnum, VRM::CMsgTarget);

CFileSearchEnum::CFileSearchEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
