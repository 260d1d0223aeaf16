#include "VWXChangesetListLoad.h"

#include "KVXBaseException.h"
#include "VRMIConnectionProxyBase.h"
#include "VROChangeEnum.h"

namespace KOLVEX {
namespace VWX {

constexpr std::chrono::milliseconds CChangesetListLoad::SLICE_BUDGET;

CChangesetListLoad::CChangesetListLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes, TMakeNode fnMake,
                                       TSliced fnSliced, TSliceScope fnScope, TWanted fnWanted)
  : m_changes(changes),
    m_fnMake(std::move(fnMake)),
    m_fnSliced(std::move(fnSliced)),
    m_fnScope(std::move(fnScope)),
    m_fnWanted(std::move(fnWanted)),
    m_aNodes(0)
{
}

CChangesetListLoad::~CChangesetListLoad()
{
  StopTurns();
}

// The timer is made when the load starts its turns: a load sliced by its
// owner alone needs none, nor the toolkit's event loop a timer stands on.
void CChangesetListLoad::StartTurns()
{
  if (!m_pTurns)
  {
    m_pTurns = std::make_unique<wxTimer>(this);
    Bind(wxEVT_TIMER, &CChangesetListLoad::OnTurn, this, m_pTurns->GetId());
  }
  m_pTurns->Start(TURN_MS);
}

void CChangesetListLoad::StopTurns()
{
  if (m_pTurns)
    m_pTurns->Stop();
}

void CChangesetListLoad::Start()
{
  if (!m_changes.IsOk())
  {
    Finish();
    return;
  }
  m_changes->RequestData();
  StartTurns();
}

bool CChangesetListLoad::Slice(int nMax, std::chrono::milliseconds budget)
{
  if (m_bDone)
    return false;
  const auto tEnd = std::chrono::steady_clock::now() + budget;
  const int nArrived = m_changes->GetArrivedCount();
  const int nFrom = m_nTaken;
  const std::shared_ptr<void> pScope = m_fnScope && m_nTaken < nArrived ? m_fnScope() : std::shared_ptr<void>();
  while (m_nTaken < nArrived && m_nTaken - nFrom < nMax)
  {
    CNodePtr node = m_fnMake(m_changes->GetArrived(m_nTaken++));
    if (node)
      m_aNodes.Add(node);
    // The clock is read once per 64 records: reading it is dearer than
    // making a node of a cached record.
    if ((m_nTaken & 63) == 0 && std::chrono::steady_clock::now() >= tEnd)
      break;
  }
  const bool bAllTaken = m_nTaken == m_changes->GetArrivedCount();
  if (bAllTaken && m_changes->IsComplete())
  {
    m_bDone = true;
    return false;
  }
  return true;
}

// A connection lost meanwhile ends the load with what came.
void CChangesetListLoad::OnTurn(wxTimerEvent& /*event*/)
{
  if (m_bDone)
    return;
  if (m_fnWanted && !m_fnWanted())
  {
    Drop();
    return;
  }
  VRM::IConnectionProxyBase* pProxy = m_changes->GetProxy();
  const int nBefore = m_nTaken;
  const bool bMore = Slice(INT32_MAX, SLICE_BUDGET);
  if (!bMore || pProxy == nullptr || !pProxy->IsConnected())
  {
    Finish();
    return;
  }
  if (m_nTaken != nBefore)
    m_fnSliced();
}

// The server lets the enumeration go; a list made here has no server to
// tell, and a connection lost meanwhile took it along already.
void CChangesetListLoad::Finish()
{
  StopTurns();
  m_bDone = true;
  ReleaseChanges();
  if (m_fnSliced)
    m_fnSliced();
}

// What came and what is still to come go with the reference: nothing is
// made of them any more.
void CChangesetListLoad::Drop()
{
  StopTurns();
  m_bDone = true;
  m_bDropped = true;
  ReleaseChanges();
  m_changes = VRW::TObjectInvokeRef<VRO::CChangeEnum>();
  m_aNodes.RemoveAll(false);
}

void CChangesetListLoad::ReleaseChanges()
{
  if (m_changes.IsOk() && m_changes->IsComplete() && m_changes->GetProxy() != nullptr)
  {
    try
    {
      m_changes->Release();
    }
    catch (const EBaseException&)
    {
    }
  }
}

} // namespace VWX
} // namespace KOLVEX
