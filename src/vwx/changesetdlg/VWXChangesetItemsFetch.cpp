/*
 * Walks an enumeration of change items into a vector and ends in one of three states: items
 * listed, offline, or failed with the exception's text. Run() wraps Walk() with the progress step
 * and the error handling, and ends the lease after either outcome.
 */
#include "VWXChangesetItemsFetch.h"

#include "VROChangeItemEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionProgressStep.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

CChangesetItemsFetch::CChangesetItemsFetch(std::shared_ptr<CLoaderLease> pLease, VRM::IConnectionProxyBase* pProgress,
                                           TEnumerate fnEnumerate)
  : m_fnEnumerate(std::move(fnEnumerate)), m_pProgress(pProgress), m_pLease(std::move(pLease))
{
}

void CChangesetItemsFetch::Run()
{
  try
  {
    CConnectionProgressStep step(m_pProgress, L"Loading Changeset Items", true);
    Walk();
  }
  catch (const EBaseException& e)
  {
    // Items read before the fault are dropped, so a failed fetch offers no partial list: a fault
    // after 30 of 50 items leaves none.
    m_aItems.clear();
    m_bFailed = true;
    m_strFailure = e.GetErrorMessage();
  }
  if (m_pLease != nullptr)
    m_pLease->End();
}

void CChangesetItemsFetch::Walk()
{
  VRO::CReposViewProxy* pView = m_pLease != nullptr ? m_pLease->GetView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!view.IsOk() || !m_fnEnumerate)
  {
    // Kept apart from an empty result, since both leave the vector empty.
    m_bOffline = true;
    return;
  }
  VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = m_fnEnumerate(*view.GetObject());
  // A refused enumeration lists nothing, as the node's own refresh does.
  if (!items.IsOk())
    return;
  VRO::TChangeItem item;
  for (bool bMore = items->GetFirst(item); bMore; bMore = items->GetNext(item))
    m_aItems.push_back(item);
}

} // namespace VWX
} // namespace KOLVEX
