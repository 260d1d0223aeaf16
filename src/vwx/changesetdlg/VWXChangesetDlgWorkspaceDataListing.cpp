// A long local changeset's items are read on a worker while the window is
// built: the read alone held the GUI thread longer than the event loop may
// wait. The read starts with the window, so that it runs while the pages
// are made; the list shows the node once its children are made from it. A
// short changeset is listed at once, as the window is built.

#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangeItemsReadTask.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWindowTaskWorker.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Reading this many items takes a few milliseconds: fewer are listed at
// once.
const uint32_t DEFAULT_LATER_LISTING_ITEMS = 500;
uint32_t s_nLaterListingItems = DEFAULT_LATER_LISTING_ITEMS;

// The read items made into the node's children; a read the database has
// moved past leaves the node to read afresh.
void MakeChildren(CCurrentChangesetNode& node, CChangeItemsReadTask& task)
{
  node.UseReadItems(task.TakeCurrentItems());
  node.Refresh(0, true, false);
  // A refresh this pass had already made used nothing: a later one must
  // read afresh.
  node.UseReadItems(VRW::TObjectInvokeRef<VRW::CChangeItemEnum>());
}

} // namespace

// Shared by the worker's completion and the window's list, whichever
// comes second makes the children.
struct CChangesetDlgWorkspaceData::TLaterListing
{
  TLaterListing(const VRW::CWorkspacePtr& workspace, const CNodePtr& node, uint32_t nChangeID)
    : pTask(std::make_shared<CChangeItemsReadTask>(workspace, nChangeID)), node(node)
  {
  }
  CCurrentChangesetNode& Node() const { return *static_cast<CCurrentChangesetNode*>(static_cast<CNode*>(node)); }

  // The worker holds the task alone: the node's handle stays on the GUI
  // thread.
  const std::shared_ptr<CChangeItemsReadTask> pTask;
  const CNodePtr node;
  bool bRead = false;
  std::function<void()> fnListed;
};

void CChangesetDlgWorkspaceData::SetLaterListingItems(uint32_t nItems)
{
  s_nLaterListingItems = nItems != 0 ? nItems : DEFAULT_LATER_LISTING_ITEMS;
}

// Without the application there is no worker to read on. The completion
// goes with the window.
void CChangesetDlgWorkspaceData::StartLaterListing()
{
  m_pLaterListing.reset();
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  if (m_eAction == CHANGESET_DLG_VIEW || m_pDlg == nullptr || CApplication::GetInstance() == nullptr ||
      !workspace.IsOk())
    return;
  const CNodePtr node(static_cast<CNodePtr>(m_pFactory->GetCurrentChangesetNode(m_tChange)));
  const CCurrentChangesetNode* pNode = static_cast<const CCurrentChangesetNode*>(static_cast<CNode*>(node));
  if (pNode == nullptr || node.GetType() != NODE_TYPE_CURRENT_CHANGESET || node->IsInitialised() ||
      pNode->GetChange().nItemCount <= s_nLaterListingItems)
    return;
  auto pListing = std::make_shared<TLaterListing>(workspace, node, pNode->GetChange().nID);
  m_pLaterListing = pListing;
  const std::shared_ptr<CChangeItemsReadTask> pTask = pListing->pTask;
  RunTask(
    m_pDlg, [pTask] { pTask->Run(); },
    [pListing] {
      pListing->bRead = true;
      if (!pListing->fnListed)
        return;
      MakeChildren(pListing->Node(), *pListing->pTask);
      pListing->fnListed();
    });
}

bool CChangesetDlgWorkspaceData::IsListedLater(CNodePtr node) const
{
  return m_pLaterListing && node == m_pLaterListing->node && !node->IsInitialised();
}

bool CChangesetDlgWorkspaceData::ListNodeLater(CNodePtr node, std::function<void()> fnListed)
{
  const std::shared_ptr<TLaterListing> pListing = std::move(m_pLaterListing);
  m_pLaterListing.reset();
  if (!m_bListLater || !pListing || node != pListing->node)
    return false;
  m_bListLater = false;
  // The read came in while the window was being built (a message's loop
  // turned): the children are made now and the list shows them at once.
  if (pListing->bRead)
  {
    MakeChildren(pListing->Node(), *pListing->pTask);
    return false;
  }
  pListing->fnListed = std::move(fnListed);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
