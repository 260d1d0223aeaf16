#include "VROReposView.h"

#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VRO {

wxIMPLEMENT_ABSTRACT_CLASS(CReposView, VRM::CMsgTarget);

CReposView::CReposView(VRM::IConnectionProxyBase* pProxy, uint16_t nHandle) : VRM::CMsgTarget(pProxy, nHandle) {}

CReposView::~CReposView() {}

CStreamEnum* CReposView::GetStreamEnum() const
{
  return m_tStreamEnum.GetObject();
}

void CReposView::SetStreamEnum(CStreamEnum* pStreams)
{
  m_tStreamEnum = VRW::TObjectInvokeRef<CStreamEnum>(pStreams);
}

} // namespace VRO
} // namespace KOLVEX
