#include "VWXStreamListingFetch.h"

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXReposViewClone.h"

#include <exception>

namespace KOLVEX {
namespace VWX {

CStreamListingFetch::CStreamListingFetch(VRO::CReposViewProxy* pView) : m_aRecords(0)
{
  m_pCloneView = CReposViewClone::Make(pView, pView != nullptr ? pView->GetProxy() : nullptr, m_tClone);
}

CStreamListingFetch::~CStreamListingFetch()
{
  if (m_tClone.IsOk())
    m_tClone->GoOffline();
}

// A listing that failed or came in part is not handed on: the node then
// lists on its own connection, which meets the failure as a refresh does.
void CStreamListingFetch::Run()
{
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      m_pCloneView != nullptr ? m_pCloneView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
    if (pStreams == nullptr || !pStreams->GetDataFromServer())
      return;
    VRO::TStream stream;
    unsigned int nAt = 0;
    for (bool bMore = pStreams->GetFirst(stream, nAt); bMore; bMore = pStreams->GetNext(stream, nAt))
      m_aRecords.Add(stream);
    m_bListed = true;
  }
  catch (const EBaseException&)
  {
    m_aRecords.RemoveAll(false);
  }
  catch (const std::exception&)
  {
    m_aRecords.RemoveAll(false);
  }
}

} // namespace VWX
} // namespace KOLVEX
