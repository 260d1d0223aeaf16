/*
 * Registers the class with the wxWidgets run-time type information and forwards its constructor to
 * the base.
 */
#include "VROTaskPluginXRefEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CTaskPluginXRefEnum, VRM::CMsgTarget);

CTaskPluginXRefEnum::CTaskPluginXRefEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
