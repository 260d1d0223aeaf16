/*
 * Registers the class with the wxWidgets run-time type system as abstract, so it cannot be created
 * by name, and passes construction straight to the message-target base.
 */
#include "VROXMLGenerator.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CXMLGenerator, VRM::CMsgTarget);

CXMLGenerator::CXMLGenerator(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
