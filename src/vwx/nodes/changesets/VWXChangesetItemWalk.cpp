/*
 * Walks a local changeset's items and reports the progress on two connections. The constructor
 * opens the outer progress on the workspace's connection, reads the items unless they were handed
 * in, and begins the walk; Visit then moves a cursor that lasts from call to call. The two
 * progress flags record what was opened, and End, run after the last item or by the destructor,
 * closes just that.
 */
#include "VWXChangesetItemWalk.h"

#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CChangesetItemWalk::CChangesetItemWalk(CMappingNodeFactory* pFactory, const VRO::TChange& change, uint32_t nFetch,
                                       VRW::TObjectInvokeRef<VRW::CChangeItemEnum> read)
  : m_items(read)
{
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  m_bWorkspace = workspace.IsOk();
  // m_bMore stays false here, so the walk counts as done and Visit hands out nothing.
  if (!m_bWorkspace)
    return;
  m_pWsConnection = workspace->GetConnection();
  m_pConnection = pFactory->GetConnection();
  m_bPreparing = ShowsProgress(change, nFetch) && m_pWsConnection != nullptr;
  if (m_bPreparing)
    m_pWsConnection->OnMultiProgressBegin(L"Preparing to display change items", 2);
  if (!m_items.IsOk())
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = workspace->GetLocalChange(change.nID);
    if (local.IsOk())
      m_items = local->GetItems(nullptr);
  }
  // Without items the walk is done at once, but an outer progress already opened stays open until
  // Visit or the destructor calls End.
  if (m_items.IsOk())
    Begin(change, nFetch);
}

CChangesetItemWalk::~CChangesetItemWalk()
{
  End();
}

bool CChangesetItemWalk::ShowsProgress(const VRO::TChange& change, uint32_t nFetch)
{
  const uint32_t nLarge = CCurrentChangesetNode::LARGE_CHANGESET;
  // An nFetch from 1 to LARGE_CHANGESET turns the progress off however many items there are; 0
  // means no limit and leaves it to the item count.
  return (nFetch < 1 || nFetch > nLarge) && change.nItemCount > nLarge;
}

// The warning names both numbers once; a changeset too large to list at
// once, with no lower limit, shows how far the walk got.
void CChangesetItemWalk::Begin(const VRO::TChange& change, uint32_t nFetch)
{
  // With 250 items, an nFetch of 100 gives 100, while 300 or 0 gives 0. Visit does not stop at
  // this limit, so a caller that keeps to it has to count.
  m_nDisplayLimit = DisplayLimit(change, nFetch);
  if (m_nDisplayLimit != 0 && m_pConnection != nullptr)
    m_pConnection->DoDisplayWarningMsg(L"Changeset item display limited to %d items rather than %d",
                                       static_cast<int>(nFetch), static_cast<int>(change.nItemCount));
  m_bProgress = m_bPreparing && m_pConnection != nullptr;
  if (m_bProgress)
    m_pConnection->OnProgressBegin(L"Populating List", static_cast<int>(nFetch != 0 ? nFetch : change.nItemCount),
                                   false, false);
  m_bMore = m_items->GetFirst();
}

bool CChangesetItemWalk::Visit(size_t nMax, const std::function<void(const VRO::TChangeItem&)>& fnItem)
{
  for (size_t n = 0; m_bMore && n < nMax; ++n)
  {
    fnItem(m_items->GetItem());
    ++m_nVisited;
    if (m_bProgress)
      m_pConnection->OnProgressUpdate(m_nVisited, nullptr);
    // The cursor moves on before the call returns, so 200 items in slices of 100 answer true, then
    // false, with no empty third call.
    m_bMore = m_items->GetNext();
  }
  if (!m_bMore)
    End();
  return m_bMore;
}

// Only what this walk began is ended: another operation's progress on the
// same connection stays open.
void CChangesetItemWalk::End()
{
  // The inner progress closes before the outer one; clearing both flags makes a second call, such
  // as the destructor's, do nothing.
  if (m_bProgress)
    m_pConnection->OnProgressEnd();
  if (m_bPreparing)
    m_pWsConnection->OnMultiProgressEnd();
  m_bProgress = m_bPreparing = false;
}

} // namespace VWX
} // namespace KOLVEX
