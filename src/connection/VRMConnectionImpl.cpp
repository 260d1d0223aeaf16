#include "VRMConnectionImpl.h"

#include "VCMAutoMutex.h"
#include "VCMBinaryData.h"
#include "VCMDebugTrace.h"
#include "VCMStopWatch.h"
#include "VFHReadStream.h"
#include "VRMEvent.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VRMTEvent.h"
#include "VROStreamDataUser.h"
#include "VROUserIssueTypeEnum.h"

#include "kolvex/wire/WIREAdler32.h"
#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREFrame.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VRM {

wxIMPLEMENT_ABSTRACT_CLASS(CConnectionImpl, CMsgTarget);

namespace {

const uint16_t MSG_ENABLE_EVENTS = 30;

// Releases the write hooks on every way out of a queueing step.
class CWriteLock
{
public:
  explicit CWriteLock(CConnection& connection) : m_rConnection(connection) { m_rConnection.LockForDataWrite(); }
  ~CWriteLock() { m_rConnection.UnlockForDataWrite(); }
  CWriteLock(const CWriteLock&) = delete;
  CWriteLock& operator=(const CWriteLock&) = delete;

private:
  CConnection& m_rConnection;
};

} // namespace

CConnectionImpl::CConnectionImpl(IConnectionProxyBase* pProxy)
  : m_pProxy(pProxy), m_nAuthState(AUTH_STATE_NONE), m_aUserRepos(0), m_nUserID(0), m_nUserAccess(0), m_nConnectionAccess(0), m_nPlatform(0), m_nVersionYear(0),
    m_nVersionRevision(0), m_nPatchLetter(0), m_nBuildNumber(0), m_nCapabilities(0), m_bDetailsReceived(false),
    m_bRequestSent(false), m_bResendRequest(false), m_bReferred(false), m_bReferredUnchecked(false),
    m_bPeerRefused(false),
    m_nNextRequestID(FIRST_REQUEST_ID), m_pListener(nullptr), m_bClosing(false), m_bRegistered(true),
    m_bEventsRequested(false), m_bProxyOffline(false), m_nDispatchDepth(0), m_bDispatchErrorHandled(false)
{
  SetProxy(pProxy);
}

CConnectionImpl::~CConnectionImpl()
{
  FreeEvents();
  m_tHandleMap.RemoveAll(false);
}

void CConnectionImpl::FreeEvents()
{
  while (!m_lstEvents.IsEmpty())
    delete m_lstEvents.RemoveHead();
}

const CServerInfo& CConnectionImpl::GetServerInfo() const
{
  return m_pProxy->GetServerInfo();
}

void CConnectionImpl::SetServerInfo(const CServerInfo& info)
{
  m_pProxy->SetServerInfo(info);
}

// --- the send queue ---------------------------------------------------------------

void CConnectionImpl::QueueMsgData(void* pData, unsigned int nSize)
{
  CWriteLock lock(*this);
  GetOutgoing().WriteAnyMsg(pData, nSize);
}

bool CConnectionImpl::PeerNeedsChecksum() const
{
  return m_pProxy == nullptr || !m_pProxy->IsServerVersionAtLeast(2005, 1, true);
}

unsigned int CConnectionImpl::QueueDataMsg(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                                           unsigned int nSize, bool bAsBuffer)
{
  // A chunk's length field has 16 bits; more would be cut off on the wire.
  nSize = std::min<unsigned int>(nSize, WIRE::CFrame::kMaxChunkData);
  if (pStream == nullptr || nSize == 0)
    return 0;
  CWriteLock lock(*this);
  if (!GetOutgoing().IsChunkCopyMode())
  {
    if (bAsBuffer)
      return QueueChunkAsBuffer(nHandle, nCode, pStream, nSize);
    unsigned int nQueued = 0;
    if (QueueChunkInPlace(nHandle, nCode, pStream, nSize, nQueued))
      return nQueued;
  }
  return QueueChunkCopied(nHandle, nCode, pStream, nSize);
}

unsigned int CConnectionImpl::QueueChunkAsBuffer(unsigned short nHandle, unsigned short nCode,
                                                 VFH::CReadStream* pStream, unsigned int nSize)
{
  std::vector<uint8_t> aData(nSize);
  unsigned int nRead = pStream->Read(aData.data(), nSize, true);
  if (nRead == 0)
    return 0;
  VCM::CBuffer msg;
  msg.Add(VCM::CBinaryData(aData.data(), std::min(nRead, nSize)), true);
  msg.SetMsgCode(nCode);
  msg.SetHandle(nHandle);
  std::vector<uint8_t> aMessage(msg.GetData(), msg.GetData() + msg.GetSize());
  // The same check-sum rule as every other chunk: the message lacks only the
  // length field, so its sum starts at its handle.
  const size_t nHandleOffset = WIRE::CMessage::kHandleOffset;
  if (nRead >= WIRE::CFrame::kChunkChecksumMinData && PeerNeedsChecksum())
    WIRE::StoreU32(aMessage.data(),
                   WIRE::CAdler32::Of(aMessage.data() + nHandleOffset, aMessage.size() - nHandleOffset));
  GetOutgoing().WriteMsg(aMessage.data(), aMessage.size());
  return nSize + static_cast<unsigned int>(WIRE::CFrame::kChunkDataOffset);
}

bool CConnectionImpl::QueueChunkInPlace(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                                        unsigned int nSize, unsigned int& nQueued)
{
  const size_t nHeader = WIRE::CFrame::kChunkDataOffset;
  WIRE::CRingBuffer::TBlock block = GetOutgoing().GetPtrForWrite();
  if (block.size < nSize + nHeader)
    return false;
  unsigned int nRead = std::min(pStream->Read(block.data + nHeader, nSize, true), nSize);
  nQueued = nRead;
  if (nRead == 0)
    return true;
  WIRE::CFrame::WriteChunkHeader(block.data, nHandle, nCode, nRead, PeerNeedsChecksum());
  GetOutgoing().FinaliseWrite(nRead + nHeader);
  return true;
}

unsigned int CConnectionImpl::QueueChunkCopied(unsigned short nHandle, unsigned short nCode,
                                               VFH::CReadStream* pStream, unsigned int nSize)
{
  const size_t nHeader = WIRE::CFrame::kChunkDataOffset;
  std::vector<uint8_t> aFrame(nSize + nHeader);
  unsigned int nRead = std::min(pStream->Read(aFrame.data() + nHeader, nSize, true), nSize);
  if (nRead == 0)
    return 0;
  aFrame.resize(nRead + nHeader);
  WIRE::CFrame::WriteChunkHeader(aFrame.data(), nHandle, nCode, nRead, PeerNeedsChecksum());
  GetOutgoing().Write(aFrame.data(), aFrame.size());
  return nRead;
}

// --- asynchronous calls -------------------------------------------------------------

// The pending calls are shared with whichever thread dispatches their
// replies, so they are touched under the connection's lock only.
CConnectionImpl::TPendingCalls& CConnectionImpl::PendingCalls()
{
  // The dispatch reaches them through its callers' lock, not its own: a
  // path that came without it would race with another thread's wait.
  assert(GetMutex().IsHeldByThisThread());
  return m_mapPendingCalls;
}

int CConnectionImpl::GetPendingAsyncCalls()
{
  VCM::CAutoMutex lock(GetMutex());
  return static_cast<int>(PendingCalls().size());
}

uint32_t CConnectionImpl::AsyncMethodCall(unsigned short nHandle, unsigned short nCode, VCM::CBuffer& msg)
{
  VCM::CAutoMutex lock(GetMutex());
  uint32_t nRequestID = m_nNextRequestID++;
  msg.SetCallerID(nRequestID);
  QueueMsgData(const_cast<uint8_t*>(msg.GetData()), static_cast<unsigned int>(msg.GetSize()));
  PendingCalls().emplace(nRequestID, TAsyncMethodInfo(nRequestID, nHandle, nCode));
  // The request leaves before the caller goes back to the event loop.
  FlushWritesToPeer();
  return nRequestID;
}

bool CConnectionImpl::AsyncMethodCallFinished(unsigned int nRequestID)
{
  VCM::CAutoMutex lock(GetMutex());
  const auto found = PendingCalls().find(nRequestID);
  return found != PendingCalls().end() && found->second.m_bFinished;
}

void CConnectionImpl::GetAsyncMethodCallResult(unsigned int nRequestID, VCM::CBuffer& reply)
{
  VCM::CAutoMutex lock(GetMutex());
  const auto found = PendingCalls().find(nRequestID);
  if (found == PendingCalls().end())
    return;
  reply = std::move(found->second.m_tReply);
  reply.RewindRead();
  PendingCalls().erase(found);
}

bool CConnectionImpl::Connect(bool bWait)
{
  VCM::CAutoMutex lock(GetMutex());
  m_bProxyOffline = false;
  if (!IsBeingRedirected())
  {
    // A referral holds for the attempt that received it only.
    ClearRedirect();
    m_bReferred = false;
    m_bReferredUnchecked = false;
    m_bResendRequest = false;
    m_bPeerRefused = false;
    // A new session: the handles the server gave out in an earlier one, say
    // one it dropped, name nothing now, and holders that check their handle
    // (the repository views) must open their objects again.
    ResetRemoteObjects();
  }
  // The details of this peer decide, not those of an earlier one: until
  // they have come no credentials may go out.
  m_bDetailsReceived = false;
  m_bRequestSent = false;
  return CConnectBase::Connect(bWait);
}

// --- waits ----------------------------------------------------------------------------

bool CConnectionImpl::WaitForConnection(bool bWaitForAuthentication)
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  VCM::CStopWatch watch;
  for (;;)
  {
    if (m_nAuthState == AUTH_STATE_FAILED)
      return false;
    if (IsConnected())
    {
      if (!bWaitForAuthentication)
        return true;
      if (IsAuthenticated())
        return true;
    }
    // An offline proxy will not bring this connection up again.
    if (m_bProxyOffline)
      return false;
    if (watch.Time() >= CONNECTION_WAIT_MS)
    {
      if (bWaitForAuthentication && m_pProxy != nullptr)
        m_pProxy->DoDisplayWarningMsg(L"%s", L"Authentication timeout");
      return false;
    }
    ProcessEvents(nullptr, nullptr, 5);
    DispatchQueuedMsgs();
  }
}

bool CConnectionImpl::WaitForEvent(TEvent* pEvent, CEvent* pWakeUp)
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  if (!m_bEventsRequested)
  {
    EnableNotifications(true);
    m_bEventsRequested = true;
  }
  // Reset once: a signal that comes while the wait runs must end it, not be
  // wiped by the next round.
  if (pWakeUp != nullptr)
    pWakeUp->Reset();
  VCM::CStopWatch watch;
  for (;;)
  {
    if (TakeEvent(pEvent))
      return true;
    bool bDone = false;
    ProcessEvents(pWakeUp, &bDone, 5);
    DispatchQueuedMsgs();
    if (bDone || watch.Time() > EVENT_WAIT_MS)
      return false;
  }
}

// The dispatch that fills the list may run on another thread.
bool CConnectionImpl::TakeEvent(TEvent* pEvent)
{
  VCM::CAutoMutex lock(GetMutex());
  if (m_lstEvents.IsEmpty())
    return false;
  TEvent* pFirst = m_lstEvents.RemoveHead();
  if (pEvent != nullptr)
    *pEvent = *pFirst;
  delete pFirst;
  return true;
}

void CConnectionImpl::EnableNotifications(bool bEnable)
{
  VCM::CBuffer msg;
  msg.Add(static_cast<uint8_t>(bEnable ? 1 : 0));
  SendMsg(MSG_ENABLE_EVENTS, msg);
}

void CConnectionImpl::ProcessMsgs()
{
  ProcessEvents(nullptr, nullptr, 5);
}

// --- closedown and referrals -------------------------------------------------------------

void CConnectionImpl::Closedown()
{
  VCM::CAutoMutex lock(GetMutex());
  if (m_bClosing)
    return;
  m_bClosing = true;
  if (IsConnected() && IsAuthenticated())
  {
    // The slots keep their references until reused or until destruction.
    m_tHandleMap.RemoveAll(false);
    if (IsConnected())
      FlushWritesToPeer();
  }
  ClearConnected();
  m_bClosing = false;
}

void CConnectionImpl::Disconnect()
{
  VCM::CAutoMutex lock(GetMutex());
  m_tLongIn = WIRE::CLongMessage();
  CConnectBase::Disconnect();
}

void CConnectionImpl::OnReconnectThroughProxy(const VCM::CString& strHost, unsigned short nPort)
{
  // Handles and held-back messages belong to the server that referred us on.
  ResetRemoteObjects();
  CConnectBase::OnReconnectThroughProxy(strHost, nPort);
}

void CConnectionImpl::ResetRemoteObjects()
{
  m_tDelayed.Reset();
  m_tLongDelayed = WIRE::CLongMessage();
  m_oDelayedFront.reset();
  m_tUserEnum = VRW::TObjectInvokeRef<CMsgTarget>();
  m_tGroupEnum = VRW::TObjectInvokeRef<CMsgTarget>();
  for (VRW::TObjectInvokeRef<CMsgTarget>& cached : m_atCached)
    cached = VRW::TObjectInvokeRef<CMsgTarget>();
  m_tHandleMap.RemoveAll(true);
}

} // namespace VRM
} // namespace KOLVEX
