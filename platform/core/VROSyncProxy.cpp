/*
 * Registers the abstract class with wxWidgets' type information and passes construction on to
 * CMsgTarget.
 */
#include "VROSyncProxy.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CSyncProxy, VRM::CMsgTarget);

CSyncProxy::CSyncProxy(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
