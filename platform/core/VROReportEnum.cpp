/*
 * Gives the report enumeration its run-time class and binds it to its handle.
 */
#include "VROReportEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CReportEnum, VRM::CMsgTarget);

CReportEnum::CReportEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
