// A server changeset's fetched items made into nodes a slice at a time:
// making ten thousand item nodes held the GUI thread for one turn longer
// than the event loop may wait. The completion makes the first slice and
// the list shows it at once; each idle turn after makes the next and the
// list takes it in, until all are in and the first item is selected. The
// rest is dropped once the window is gone or going, or a new fetch has
// started; the node then forgets its partial list, so that nothing shows
// it as whole.

#include "VRMIConnectionProxyBase.h"
#include "VWXChangeRecordNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgStreamData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXIdleSlices.h"
#include "VWXListView.h"
#include "VWXWindowTaskWorker.h"

#include <wx/weakref.h>

#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Item nodes made in one idle turn: a few milliseconds' work.
const size_t DEFAULT_SLICE_ITEMS = 500;
size_t s_nSliceItems = DEFAULT_SLICE_ITEMS;

CChangeRecordNode* Record(CNode* pNode)
{
  return static_cast<CChangeRecordNode*>(pNode);
}

} // namespace

struct CChangesetDlgStreamData::TMaking
{
  CNodePtr node;
  CChangeRecordNode::TFetchedPtr pFetched;
};

void CChangesetDlgStreamData::SetSliceItems(size_t nItems)
{
  s_nSliceItems = nItems != 0 ? nItems : DEFAULT_SLICE_ITEMS;
}

void CChangesetDlgStreamData::OnItemsFetched(CChangesetItemsFetch& tFetch)
{
  m_bFetchingItems = false;
  if (tFetch.HasFailed())
  {
    m_bItemsFetchFailed = true;
    if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
      pProxy->DoDisplayErrorMsg(L"%s", tFetch.GetFailure().wc_str());
    return;
  }
  if (m_pDlg == nullptr)
    return;
  // The list shows the node the window was made with: its refresh makes
  // the fetched items its children (ListNode), the list takes them in.
  m_pFetched = &tFetch;
  bool bChecks = false;
  m_pDlg->GuardConstruction([&] { return GetNode(bChecks); });
  m_pFetched = nullptr;
  if (m_pMaking)
    ListMade();
  else
    EndListing();
}

void CChangesetDlgStreamData::StartMaking(CNode* pNode, std::vector<VRO::TChangeItem>& aItems, bool bOffline)
{
  CChangeRecordNode* pRecord = Record(pNode);
  const CChangeRecordNode::TFetchedPtr pFetched = pRecord->SetFetchedItemsInSlices(std::move(aItems), bOffline);
  m_pMaking.reset();
  // One slice holds them all: the refresh lists them whole.
  if (!pRecord->MakeFetchedSlice(pFetched, s_nSliceItems))
    return;
  auto pMaking = std::make_shared<TMaking>();
  pMaking->node = CNodePtr(pNode);
  pMaking->pFetched = pFetched;
  m_pMaking = pMaking;
  const std::weak_ptr<TMaking> pWanted(pMaking);
  const wxWeakRef<CChangesetDlg> tDlg(m_pDlg);
  const CNodePtr node(pNode);
  // The data goes with its window, and so does the making it holds: a
  // slice runs only while both are there.
  CIdleSlices::Start([tDlg, pWanted] { return tDlg && !IsGoneOrGoing(tDlg.get()) && !pWanted.expired(); },
                     [this] { return MakeNextSlice(); },
                     [node, pFetched] { Record(static_cast<CNode*>(node))->DropFetchedItems(pFetched); });
}

// A making another window's fetch has replaced ends here: that window's
// slices make the rest, and its refreshes reach this list too.
bool CChangesetDlgStreamData::MakeNextSlice()
{
  const std::shared_ptr<TMaking> pMaking = m_pMaking;
  CNode* pNode = static_cast<CNode*>(pMaking->node);
  const bool bMore = Record(pNode)->MakeFetchedSlice(pMaking->pFetched, s_nSliceItems);
  if (!bMore)
    m_pMaking.reset();
  m_pDlg->GuardConstruction([&] {
    pNode->Refresh(0, true, false);
    return true;
  });
  if (bMore)
    ListMade();
  else
    EndListing();
  return bMore;
}

void CChangesetDlgStreamData::ListMade()
{
  CChangesetDlgTopPane* pPane = m_pDlg->GetTopPane();
  if (pPane != nullptr && pPane->GetItemsView() != nullptr)
    pPane->GetItemsView()->InsertItems();
}

void CChangesetDlgStreamData::EndListing()
{
  CChangesetDlgTopPane* pPane = m_pDlg->GetTopPane();
  if (pPane == nullptr || pPane->GetItemsView() == nullptr)
    return;
  pPane->GetItemsView()->InsertItems();
  pPane->Initialise();
}

} // namespace VWX
} // namespace KOLVEX
