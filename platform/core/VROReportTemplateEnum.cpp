/*
 * Gives the enumeration its wxWidgets runtime class information and hands proxy and handle to its
 * base.
 */
#include "VROReportTemplateEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CReportTemplateEnum, VRM::CMsgTarget);

CReportTemplateEnum::CReportTemplateEnum(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

} // namespace VRO
} // namespace KOLVEX
