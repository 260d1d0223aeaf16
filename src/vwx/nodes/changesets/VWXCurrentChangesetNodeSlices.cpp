// A large local changeset's item nodes made a slice at a time: making ten
// thousand item nodes through the factory takes the GUI thread long enough
// to stall the list that asked for them, so a list about to show such a
// changeset has them made one slice in each idle turn, and the node's
// refresh then takes what was made. A changeset large enough to show the
// progress of its listing is walked whole under that progress, as before:
// a progress left open across idle turns would keep the client waiting and
// outlive the connections it is shown on.

#include "KVXBaseException.h"
#include "VWXApplication.h"
#include "VWXChangesetItemWalk.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXIdleSlices.h"
#include "VWXMappingNodeFactory.h"

#include <memory>
#include <utility>

namespace KOLVEX {
namespace VWX {

namespace {

// Items made in one idle turn; a changeset of no more is made by its walk.
const size_t SLICE_ITEMS = 500;

} // namespace

struct CCurrentChangesetNode::TMaking
{
  std::unique_ptr<CChangesetItemWalk> pWalk;
  VCM::CArray<CNodePtr> aMade{0};
  bool bMade = false;
};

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

// The walk begins here, so that the limit's warning comes once, as the
// whole walk's would.
bool CCurrentChangesetNode::StartMaking()
{
  auto pMaking = std::make_shared<TMaking>();
  pMaking->pWalk = std::make_unique<CChangesetItemWalk>(GetMappingFactory(), GetChange(), FetchCount(), TakeReadItems());
  if (!pMaking->pWalk->HasWorkspace())
    return false;
  ResetCounters();
  m_nDisplayLimit = pMaking->pWalk->GetDisplayLimit();
  m_pMaking = pMaking;
  const CNodePtr self(this);
  const auto fnNode = [self] { return static_cast<CCurrentChangesetNode*>(static_cast<CNode*>(self)); };
  CIdleSlices::Start([fnNode, pMaking] { return fnNode()->m_pMaking == pMaking && fnNode()->m_tWaiters.AnyWaiting(); },
                     [fnNode] { return fnNode()->MakeNextSlice(); }, [fnNode, pMaking] {
                       if (fnNode()->m_pMaking == pMaking)
                         fnNode()->DropMaking();
                     });
  return true;
}

// A refresh that came between two slices listed the changeset itself; the
// windows learn it as they would have from the making. One that fails is
// left to the node's own refresh, which reports it.
bool CCurrentChangesetNode::MakeNextSlice()
{
  TMaking& making = *m_pMaking;
  if (IsInitialised() || !making.pWalk)
  {
    m_pMaking.reset();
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
    m_pMaking.reset();
  }
  Refresh(0, true, false);
  m_pMaking.reset();
  m_tWaiters.Tell();
  return false;
}

void CCurrentChangesetNode::DropMaking()
{
  m_pMaking.reset();
  m_tWaiters.Clear();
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
  m_pMaking.reset();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
