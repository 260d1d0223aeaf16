// A large local changeset's item nodes made a slice at a time: reading ten
// thousand items from the workspace database and making their nodes
// through the factory each take the GUI thread long enough to stall the
// list that asked for them, so a list about to show such a changeset has
// the items read on a worker, then their nodes made one slice in each idle
// turn, and the node's refresh then takes what was made. A changeset large
// enough to show the progress of its listing is walked whole under that
// progress, as before: a progress left open across idle turns would keep
// the client waiting and outlive the connections it is shown on.

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXChangeItemsReadTask.h"
#include "VWXChangesetItemWalk.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXIdleSlices.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWindowTaskWorker.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Items made in one idle turn; a changeset of no more is made by its walk.
const size_t SLICE_ITEMS = 500;

} // namespace

// The worker's completion and the idle slices reach the node through its
// making, never through a handle: the node may be deleted while either
// is still to come, and it lets go of the making when it goes.
struct CCurrentChangesetNode::TMaking
{
  CCurrentChangesetNode* pNode = nullptr;
  std::unique_ptr<CChangesetItemWalk> pWalk;
  VCM::CArray<CNodePtr> aMade{0};
  bool bMade = false;
};

CCurrentChangesetNode::~CCurrentChangesetNode()
{
  LetGoOfMaking();
}

bool CCurrentChangesetNode::ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                                                  std::function<bool()> fnWanted)
{
  if (!WouldListOffThread())
    return false;
  if (!m_pMaking && !StartMaking())
    return false;
  m_tWaiters.Add(pWindow, std::move(fnListed), std::move(fnWanted));
  return true;
}

bool CCurrentChangesetNode::WouldListOffThread()
{
  if (IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  if (m_pMaking)
    return true;
  return GetChange().nItemCount > SLICE_ITEMS && !CChangesetItemWalk::ShowsProgress(GetChange(), FetchCount());
}

// The completion runs whether or not a window still waits, so that the
// making never stays half begun: it is dropped there when none does.
bool CCurrentChangesetNode::StartMaking()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  const VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  if (!workspace.IsOk())
    return false;
  auto pMaking = std::make_shared<TMaking>();
  pMaking->pNode = this;
  m_pMaking = pMaking;
  auto pRead = std::make_shared<CChangeItemsReadTask>(workspace, GetChange().nID);
  RunTask(
    nullptr, [pRead] { pRead->Run(); },
    [pMaking, pRead] {
      if (pMaking->pNode != nullptr)
        pMaking->pNode->BeginMaking(pMaking, *pRead);
    });
  return true;
}

// The walk begins here, so that the limit's warning comes once, as the
// whole walk's would. A read the database has moved past is read afresh by
// the walk. A refresh that came during the read listed the changeset
// itself: the windows learn it as they would have from the making.
void CCurrentChangesetNode::BeginMaking(const std::shared_ptr<TMaking>& pMaking, CChangeItemsReadTask& read)
{
  if (IsInitialised())
  {
    LetGoOfMaking();
    m_tWaiters.Tell();
    return;
  }
  if (!m_tWaiters.AnyWaiting())
  {
    DropMaking();
    return;
  }
  try
  {
    pMaking->pWalk =
      std::make_unique<CChangesetItemWalk>(GetMappingFactory(), GetChange(), FetchCount(), read.TakeCurrentItems());
  }
  catch (const EBaseException&)
  {
    // The node's own refresh meets the failure and reports it.
    pMaking->pWalk.reset();
  }
  ResetCounters();
  m_nDisplayLimit = pMaking->pWalk ? pMaking->pWalk->GetDisplayLimit() : 0;
  CIdleSlices::Start([pMaking] { return pMaking->pNode != nullptr && pMaking->pNode->m_tWaiters.AnyWaiting(); },
                     [pMaking] { return pMaking->pNode != nullptr && pMaking->pNode->MakeNextSlice(); },
                     [pMaking] {
                       if (pMaking->pNode != nullptr)
                         pMaking->pNode->DropMaking();
                     });
}

// A refresh that came between two slices listed the changeset itself; the
// windows learn it as they would have from the making. One that fails is
// left to the node's own refresh, which reports it.
bool CCurrentChangesetNode::MakeNextSlice()
{
  TMaking& making = *m_pMaking;
  if (IsInitialised() || !making.pWalk)
  {
    LetGoOfMaking();
    m_tWaiters.Tell();
    return false;
  }
  try
  {
    const CMappingNodeFactory::CListingBatch batch(GetMappingFactory());
    if (making.pWalk->Visit(SLICE_ITEMS, [&](const VRO::TChangeItem& item) {
          CNodePtr node = ItemNode(item);
          if (static_cast<CNode*>(node) != nullptr)
            making.aMade.Add(node);
        }))
      return true;
    making.bMade = true;
  }
  catch (const EBaseException&)
  {
    LetGoOfMaking();
  }
  Refresh(0, true, false);
  LetGoOfMaking();
  m_tWaiters.Tell();
  return false;
}

void CCurrentChangesetNode::DropMaking()
{
  LetGoOfMaking();
  m_tWaiters.Clear();
}

void CCurrentChangesetNode::LetGoOfMaking()
{
  if (m_pMaking)
    m_pMaking->pNode = nullptr;
  m_pMaking.reset();
}

bool CCurrentChangesetNode::TakeMade(VCM::CArray<CNodePtr>& aChildren)
{
  if (!m_pMaking)
    return false;
  if (!m_pMaking->bMade)
  {
    m_pMaking->pWalk.reset();
    return false;
  }
  aChildren.Swap(m_pMaking->aMade);
  LetGoOfMaking();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
