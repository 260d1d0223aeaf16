/*
 * Registers the class as abstract with wxWidgets' run-time class information, and hands the proxy
 * and handle to the base.
 */
#include "VROFolderPermissionsEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CFolderPermissionsEnum, VRM::CMsgTarget);

CFolderPermissionsEnum::CFolderPermissionsEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
