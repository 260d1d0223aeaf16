#include "VROReposView.h"

#include "VCMBuffer.h"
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

namespace {

const uint16_t REQUEST_RENAME_REPOSITORY = 3;
// What a reply without a status counts as.
const unsigned char STATUS_FAILED = 1;

} // namespace

unsigned char CReposView::RenameRepository(const VCM::CString& strName)
{
  VCM::CBuffer arguments;
  arguments.Add(strName);
  VCM::CBuffer reply = MethodCall(REQUEST_RENAME_REPOSITORY, arguments, false);
  if (reply.GetUnreadSize() < 1)
    return STATUS_FAILED;
  uint8_t nStatus = STATUS_FAILED;
  reply.Get(nStatus);
  return nStatus;
}

} // namespace VRO
} // namespace KOLVEX
