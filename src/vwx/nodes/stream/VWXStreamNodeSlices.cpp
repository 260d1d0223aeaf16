// A large stream folder's nodes made a slice at a time: making ten
// thousand stream nodes with their factories takes the GUI thread long
// enough to stall the window that asked for them, so a window about to
// show such a folder has them made one slice in each idle turn, and the
// folder's refresh then takes what was made.

#include "KVXBaseException.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXIdleSlices.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

// Entries made in one idle turn; a folder of no more is made by its walk.
const size_t SLICE_ENTRIES = 500;

} // namespace

struct CStreamNode::TMaking
{
  std::vector<VRO::TStream> aRecords;
  size_t nNext = 0;
  VCM::CArray<CNodePtr> aMade{0};

  bool IsMade() const { return nNext >= aRecords.size(); }
};

bool CStreamNode::ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                                        std::function<bool()> fnWanted)
{
  if (!m_bFolder || IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  if (!m_pMaking && !StartMaking())
    return false;
  m_tWaiters.Add(pWindow, std::move(fnListed), std::move(fnWanted));
  return true;
}

bool CStreamNode::WouldListOffThread()
{
  if (!m_bFolder || IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  return m_pMaking || FetchedStreams() != nullptr;
}

// The connection's listing when it holds the folder's entries whole already
// and they are more than one slice: one still to be fetched is the walk's
// to fetch, which reports a failure as a refresh does. Asks the server
// nothing.
VRO::CStreamEnum* CStreamNode::FetchedStreams()
{
  VRO::CReposViewProxy* pProxy = m_pReposFactory->GetReposView();
  if (pProxy == nullptr || !pProxy->IsOnline())
    return nullptr;
  try
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = pProxy->GetReposViewOnline();
    VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
    const uint32_t nID = m_pStreamFactory->GetStream().nID;
    return pStreams != nullptr && pStreams->GetFetchedEntryCount(nID) > SLICE_ENTRIES ? pStreams : nullptr;
  }
  catch (const EBaseException&)
  {
    return nullptr;
  }
}

bool CStreamNode::StartMaking()
{
  VRO::CStreamEnum* pStreams = FetchedStreams();
  if (pStreams == nullptr)
    return false;
  auto pMaking = std::make_shared<TMaking>();
  const uint32_t nID = m_pStreamFactory->GetStream().nID;
  VRO::TStream stream;
  unsigned int nAt = 0;
  for (bool bMore = pStreams->GetFirst(nAt, nID, stream); bMore; bMore = pStreams->GetNext(nAt, nID, stream))
    if (stream.nID != nID)
      pMaking->aRecords.push_back(stream);
  m_pMaking = pMaking;
  const CNodePtr self(this);
  const auto fnNode = [self] { return static_cast<CStreamNode*>(static_cast<CNode*>(self)); };
  CIdleSlices::Start([fnNode, pMaking] { return fnNode()->m_pMaking == pMaking && fnNode()->m_tWaiters.AnyWaiting(); },
                     [fnNode] { return fnNode()->MakeNextSlice(); }, [fnNode, pMaking] {
                       if (fnNode()->m_pMaking == pMaking)
                         fnNode()->DropMaking();
                     });
  return true;
}

// A refresh that came between two slices listed the folder itself; the
// windows learn it as they would have from the making. One that fails is
// left to the folder's own refresh, which reports it.
bool CStreamNode::MakeNextSlice()
{
  if (IsInitialised())
  {
    m_pMaking.reset();
    m_tWaiters.Tell();
    return false;
  }
  try
  {
    TMaking& making = *m_pMaking;
    const size_t nEnd = std::min(making.aRecords.size(), making.nNext + SLICE_ENTRIES);
    for (; making.nNext < nEnd; ++making.nNext)
      making.aMade.Add(static_cast<CNodePtr>(m_pReposFactory->GetStreamNode(making.aRecords[making.nNext])));
    if (!making.IsMade())
      return true;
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

void CStreamNode::DropMaking()
{
  m_pMaking.reset();
  m_tWaiters.Clear();
}

// The nodes made in slices, once all are made.
bool CStreamNode::TakeMade(VCM::CArray<CNodePtr>& aChildren)
{
  if (!m_pMaking || !m_pMaking->IsMade())
    return false;
  aChildren.Swap(m_pMaking->aMade);
  m_pMaking.reset();
  return true;
}

} // namespace VWX
} // namespace KOLVEX
