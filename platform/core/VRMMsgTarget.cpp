#include "VRMMsgTarget.h"

#include "VCMAutoMutex.h"
#include "VCMDebugTrace.h"
#include "VCMStopWatch.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMMethodCallTimeout.h"
#include "VRMServerDisconnected.h"
#include "VRMTimeoutSetting.h"
#include "VRWObjectInvokeRef.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

namespace KOLVEX {
namespace VRM {

wxIMPLEMENT_ABSTRACT_CLASS(CMsgTarget, wxObject);

namespace {

const uint32_t TRACE_CONNECTION = 4;
const uint32_t FIRST_SYNC_CALLER_ID = 0x80000000u;

// Live targets and the connection each belongs to.
class CTargetRegistry
{
public:
  void Set(const CMsgTarget* pTarget, const CConnection* pConnection)
  {
    std::lock_guard<std::mutex> lock(m_oMutex);
    m_aTargets[pTarget] = pConnection;
  }
  void Remove(const CMsgTarget* pTarget)
  {
    std::lock_guard<std::mutex> lock(m_oMutex);
    m_aTargets.erase(pTarget);
  }
  // Each target of the connection, under the registry's lock: none of
  // them can be freed meanwhile, since a target leaves the registry first.
  template <class TFn>
  void ForEachOf(const CConnection* pConnection, TFn fnEach)
  {
    std::lock_guard<std::mutex> lock(m_oMutex);
    for (auto& entry : m_aTargets)
    {
      if (entry.second == pConnection)
      {
        entry.second = nullptr;
        fnEach(const_cast<CMsgTarget*>(entry.first));
      }
    }
  }
  bool Belongs(const CMsgTarget* pTarget, const CConnection* pConnection)
  {
    std::lock_guard<std::mutex> lock(m_oMutex);
    auto it = m_aTargets.find(pTarget);
    return it != m_aTargets.end() && it->second == pConnection;
  }

private:
  std::mutex m_oMutex;
  std::unordered_map<const CMsgTarget*, const CConnection*> m_aTargets;
};

CTargetRegistry& Registry()
{
  static CTargetRegistry* s_pRegistry = new CTargetRegistry();
  return *s_pRegistry;
}

} // namespace

struct CMsgTarget::TWait
{
  TMethodCall tCall;
  bool bDone = false;
};

CMsgTarget::CMsgTarget(IConnectionProxyBase* pProxy, uint16_t nHandle)
  : m_pProxy(pProxy), m_pConnection(nullptr), m_nHandle(nHandle), m_nCallsInProgress(0)
{
  Registry().Set(this, nullptr);
}

CMsgTarget::~CMsgTarget()
{
  Registry().Remove(this);
}

const wchar_t* CMsgTarget::GetTxMsgCodeText(unsigned short)
{
  return nullptr;
}

bool CMsgTarget::OnQueueData()
{
  return false;
}

void CMsgTarget::SetConnection(CConnection* pConnection)
{
  m_pConnection = pConnection;
  Registry().Set(this, pConnection);
}

bool CMsgTarget::IsMsgTargetPresentInMap(const CMsgTarget* pTarget, const CConnection* pConnection)
{
  return pTarget != nullptr && Registry().Belongs(pTarget, pConnection);
}

void CMsgTarget::ForgetConnection(const CConnection* pConnection)
{
  if (pConnection == nullptr)
    return;
  Registry().ForEachOf(pConnection, [](CMsgTarget* pTarget) { pTarget->m_pConnection = nullptr; });
}

uint32_t CMsgTarget::NextSyncCallerID()
{
  // Synchronous ids stay in the upper half, so they never meet the
  // asynchronous ids counted up from 100.
  static std::atomic<uint32_t> s_nNext{0};
  return FIRST_SYNC_CALLER_ID | (s_nNext.fetch_add(1) & 0x7fffffffu);
}

void CMsgTarget::SendMsg(uint16_t nCode, VCM::CBuffer& buffer)
{
  if (m_pConnection == nullptr)
    throw EServerDisconnected();
  buffer.SetMsgCode(nCode);
  buffer.SetHandle(m_nHandle);
  buffer.SetCallerID(0);
  m_pConnection->QueueMsgData(const_cast<uint8_t*>(buffer.GetData()), static_cast<unsigned int>(buffer.GetSize()));
}

uint32_t CMsgTarget::AsyncMethodCall(uint16_t nCode, VCM::CBuffer& buffer)
{
  if (m_pConnection == nullptr)
    throw EServerDisconnected();
  buffer.SetMsgCode(nCode);
  buffer.SetHandle(m_nHandle);
  return m_pConnection->AsyncMethodCall(m_nHandle, nCode, buffer);
}

bool CMsgTarget::TimeoutApplies(bool bNoTimeout)
{
  return !bNoTimeout && !CTimeoutSetting::IsSwitchedOff();
}

void CMsgTarget::PumpUntilReplied(TWait& wait, bool bTimeout)
{
  VCM::CStopWatch watch;
  CConnection* const pSentOn = m_pConnection;
  const unsigned int nEnded = pSentOn->GetEndedSessions();
  while (!IsReplied(wait, *pSentOn))
  {
    if (m_pConnection != pSentOn || pSentOn->GetEndedSessions() != nEnded)
      throw EServerDisconnected();
    m_pConnection->ProcessEvents(nullptr, nullptr, 5);
    if (!IsReplied(wait, *pSentOn))
      m_pConnection->DispatchQueuedMsgs();
    if (!IsReplied(wait, *pSentOn) && bTimeout && watch.Time() > DEFAULT_METHOD_CALL_TIMEOUT_MS)
      return;
  }
}

// Another thread's dispatch may hand over the reply; the connection's lock
// is the one the dispatch runs under.
bool CMsgTarget::IsReplied(const TWait& wait, CConnection& connection)
{
  VCM::CAutoMutex lock(connection.GetMutex());
  return wait.bDone;
}

VCM::CBuffer CMsgTarget::MethodCall(uint16_t nCode, VCM::CBuffer& arguments, bool bNoTimeout)
{
  if (m_pConnection == nullptr)
    throw EServerDisconnected();
  // What the wait dispatches can take the proxy offline, which lets go of
  // the connection, or release this target: both must outlive the wait,
  // which still touches them on its way out. What no reference counts (an
  // object on the stack) is not taken into a count here.
  VRW::TObjectInvokeRef<CMsgTarget> holdTarget(GetRefCount() > 0 ? this : nullptr);
  VRW::TObjectInvokeRef<CConnection> holdConnection(m_pConnection->GetRefCount() > 0 ? m_pConnection : nullptr);
  TWait wait;
  wait.tCall.nMethodCode = nCode;
  wait.tCall.nCallerID = NextSyncCallerID();
  arguments.SetMsgCode(nCode);
  arguments.SetHandle(m_nHandle);
  arguments.SetCallerID(wait.tCall.nCallerID);
  bool bTimeout = TimeoutApplies(bNoTimeout);

  // The waiting calls are read by whichever thread dispatches the reply, so
  // they change under the connection's lock, the one the dispatch holds.
  CConnection* const pConnection = m_pConnection;
  {
    VCM::CAutoMutex lock(pConnection->GetMutex());
    pConnection->QueueMsgData(const_cast<uint8_t*>(arguments.GetData()),
                              static_cast<unsigned int>(arguments.GetSize()));
    ++m_nCallsInProgress;
    m_aWaiting.push_back(&wait);
  }
  if (m_pProxy != nullptr)
    m_pProxy->BeginMethodCall();
  auto finish = [&]() {
    {
      VCM::CAutoMutex lock(pConnection->GetMutex());
      m_aWaiting.erase(std::remove(m_aWaiting.begin(), m_aWaiting.end(), &wait), m_aWaiting.end());
      --m_nCallsInProgress;
    }
    if (m_pProxy != nullptr)
      m_pProxy->EndMethodCall();
  };
  try
  {
    PumpUntilReplied(wait, bTimeout);
  }
  catch (...)
  {
    finish();
    throw;
  }
  finish();
  if (!wait.bDone)
    throw EMethodCallTimeout();
  return wait.tCall.oBuffer;
}

bool CMsgTarget::TakeReply(VCM::CBuffer& msg)
{
  uint16_t nCode = msg.GetMsgCode();
  uint32_t nCallerID = msg.GetCallerID();
  for (TWait* pWait : m_aWaiting)
  {
    if (!pWait->bDone && pWait->tCall.nCallerID == nCallerID && (pWait->tCall.nMethodCode | REPLY_BIT) == nCode)
    {
      pWait->tCall.oBuffer = msg;
      pWait->tCall.oBuffer.RewindRead();
      pWait->bDone = true;
      return true;
    }
  }
  return false;
}

void CMsgTarget::OnRxMsg(VCM::CBuffer& msg)
{
  if ((msg.GetMsgCode() & REPLY_BIT) != 0 && TakeReply(msg))
    return;
  // A late reply to a call that timed out, or a message this target does
  // not handle: nothing waits for it any more.
  VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, __LINE__)
    .Trace(L"handle %u dropped message code 0x%04x, caller id 0x%08x", static_cast<unsigned>(m_nHandle),
           static_cast<unsigned>(msg.GetMsgCode()), static_cast<unsigned>(msg.GetCallerID()));
}

} // namespace VRM
} // namespace KOLVEX
