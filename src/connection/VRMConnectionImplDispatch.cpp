// The receiving half of the protocol engine: complete messages out of the
// incoming buffer, routed by handle, and the connection's own messages.

#include "VRMConnectionImpl.h"

#include "VCMAutoMutex.h"
#include "VCMBinaryData.h"
#include "VCMDecodeError.h"
#include "VCMDebugTrace.h"
#include "VCMProperties.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMRemoteObjectFactory.h"
#include "VRMServerDisconnected.h"
#include "VRMTEvent.h"
#include "VROGroupEnum.h"
#include "VROUserEnum.h"

#include "kolvex/wire/WIREByteOrder.h"
#include "kolvex/wire/WIREDecodeError.h"
#include "kolvex/wire/WIREFrame.h"

#include <wx/app.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace VRM {

namespace {

const uint32_t TRACE_CONNECTION = 4;
const uint16_t MSG_ECHO_REPLY = 21;

enum TConnectionCode : uint16_t
{
  RX_SERVER_DETAILS = 0,
  RX_PASSWORD_REPLY1 = 1,
  RX_PASSWORD_REPLY2 = 2,
  RX_IGNORED3 = 3,
  RX_CERT_REPLY = 4,
  RX_IGNORED5 = 5,
  RX_CREATE_OBJECT = 6,
  RX_RELEASE_OBJECT = 7,
  RX_USER_ENUM = 8,
  RX_GROUP_ENUM = 9,
  RX_USER_ACCESS = 10,
  RX_USER_REPOS = 11,
  RX_REFUSED = 13,
  RX_AUTHENTICATED = 14,
  RX_NOTIFICATION = 16,
  RX_COMPRESSION = 17,
  RX_ECHO = 18,
  RX_SERVER_EVENT = 19,
  RX_FILE_ACCESS = 20,
  RX_STREAM_ACCESS = 21,
  RX_CUSTOM_ACTION_REPLY = 22,
  RX_UNIX_AUTH_FAILURE = 23,
  RX_PROXY_REFERRAL = 25,
  RX_PRINT = 27,
  RX_DELAYED_FRAMES = 28
};

VCM::CDebugTrace Trace(int nLine)
{
  return VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, nLine);
}

// Brackets the read hooks around one access to a ring buffer.
class CReadLock
{
public:
  explicit CReadLock(CConnection& connection) : m_rConnection(connection) { m_rConnection.LockForDataRead(); }
  ~CReadLock() { m_rConnection.UnlockForDataRead(); }
  CReadLock(const CReadLock&) = delete;
  CReadLock& operator=(const CReadLock&) = delete;

private:
  CConnection& m_rConnection;
};

// Takes a connection's kept receive buffer for one drain and gives it back
// at the end, however the drain ends. A buffer that grew past one frame's
// message (a long message assembled in it) is let go instead.
class CKeptIncoming
{
public:
  explicit CKeptIncoming(VCM::CBuffer& kept) : m_rKept(kept), m_tBuffer(std::move(kept)) {}
  ~CKeptIncoming()
  {
    if (m_tBuffer.GetCapacity() <= WIRE::CFrame::kMaxLengthField)
      m_rKept = std::move(m_tBuffer);
  }
  CKeptIncoming(const CKeptIncoming&) = delete;
  CKeptIncoming& operator=(const CKeptIncoming&) = delete;

  VCM::CBuffer& Buffer() { return m_tBuffer; }

private:
  VCM::CBuffer& m_rKept;
  VCM::CBuffer m_tBuffer;
};

uint32_t CallerIDOf(const VCM::CBuffer& msg)
{
  // A message of header and code alone has no caller id: it answers no call.
  return msg.GetSize() >= WIRE::CMessage::kHeaderSize ? msg.GetCallerID() : 0;
}

} // namespace

// --- draining the incoming buffer -----------------------------------------------------

bool CConnectionImpl::DispatchBlocked() const
{
  if (m_aDispatchStack.GetCount() == 0)
    return false;
  // Nested dispatch is for the waits of synchronous calls; without one open
  // a handler further up would be re-entered from somewhere else.
  return m_pProxy == nullptr || m_pProxy->GetOpenMethodCalls() == 0;
}

void CConnectionImpl::DispatchQueuedMsgs()
{
  // A handler, message 13 or a failure can take the proxy offline and with
  // it the last other reference to this connection.
  VRW::TObjectInvokeRef<CConnection> hold(this);
  // One thread dispatches at a time: the incoming buffer, the dispatch
  // stack and the waiting calls are shared by every thread of the caller.
  VCM::CAutoMutex lock(GetMutex());
  if (DispatchBlocked())
  {
    Trace(__LINE__).Trace(L"Not dispatching - already in progress\n");
    return;
  }
  RunGuarded(true, [this] { DispatchIncoming(); });
}

void CConnectionImpl::RunGuarded(bool bTrace, const std::function<void()>& fnDispatch)
{
  ++m_nDispatchDepth;
  try
  {
    fnDispatch();
  }
  catch (const EBaseException& error)
  {
    HandleDispatchError(error, bTrace);
    LeaveDispatch();
    throw;
  }
  catch (...)
  {
    LeaveDispatch();
    throw;
  }
  LeaveDispatch();
}

void CConnectionImpl::LeaveDispatch()
{
  if (--m_nDispatchDepth == 0)
    m_bDispatchErrorHandled = false;
}

void CConnectionImpl::DispatchIncoming()
{
  // One buffer for the whole drain: a list's records come one message
  // each, and a fresh buffer per message cost an allocation apiece. It is
  // the connection's kept one, so that a list's batches, a drain each, are
  // copied into memory of the right size and not zeroed first; a drain
  // nested in a handler's wait finds it taken and uses one of its own, and
  // never writes over the message a handler further up is still reading.
  CKeptIncoming kept(m_tKeptIncoming);
  VCM::CBuffer& msg = kept.Buffer();
  while (IsConnected())
  {
    DispatchAnyDelayedMsgs();
    LockForDataRead();
    std::optional<uint16_t> nSize = GetIncoming().PeekMsg();
    if (!nSize)
    {
      DispatchAnyDelayedMsgs();
      UnlockForDataRead();
      break;
    }
    if (*nSize < WIRE::CFrame::kMinLengthField)
    {
      Trace(__LINE__).Trace(L"** Invalid message for connection 0x%p\n", static_cast<void*>(this));
      UnlockForDataRead();
      RejectIllegalSize();
    }
    GetIncoming().ReadMsg(msg.GetWritePtr(*nSize), *nSize);
    UnlockForDataRead();
    if (!Assembled(m_tLongIn, msg))
      continue;
    bool bGoOn = DispatchMsg(msg, false);
    LockForDataRead();
    UnlockForDataRead();
    if (!bGoOn)
      break;
  }
  if (IsConnected())
    FlushWritesToPeer();
}

bool CConnectionImpl::Assembled(WIRE::CLongMessage& tLong, VCM::CBuffer& msg)
{
  const bool bPiece = WIRE::CLongMessage::IsPiece(msg.GetData(), msg.GetSize());
  if (!bPiece && !tLong.IsOpen())
    return true;
  try
  {
    if (!bPiece)
      throw WIRE::EDecodeError("a message came between the pieces of a long message");
    if (!tLong.Add(msg.GetData(), msg.GetSize()))
      return false;
  }
  catch (const WIRE::EDecodeError& error)
  {
    throw VCM::EDecodeError(VCM::CString(wxString::FromUTF8(error.what())));
  }
  const std::vector<uint8_t> aWhole = tLong.Take();
  std::copy(aWhole.begin(), aWhole.end(), msg.GetWritePtr(aWhole.size()));
  return true;
}

void CConnectionImpl::RejectIllegalSize()
{
  ShowError(L"Message with illegal size received");
  Disconnect();
  throw EServerDisconnected();
}

void CConnectionImpl::HandleDispatchError(const EBaseException& error, bool bTrace)
{
  if (m_bDispatchErrorHandled)
    return;
  m_bDispatchErrorHandled = true;
  VCM::CString strText = error.GetErrorMessage();
  if (bTrace)
    Trace(__LINE__).Trace(L"** Handled exception during dispatch: %s\n", strText.wc_str());
  ShowError(L"Handled exception during message dispatch (%s)", strText.wc_str());
  TakeProxyOffline();
  Disconnect();
}

void CConnectionImpl::TakeProxyOffline()
{
  m_bProxyOffline = true;
  if (m_pProxy != nullptr)
    m_pProxy->GoOffline();
}

// --- routing one message -----------------------------------------------------------------

bool CConnectionImpl::DispatchMsg(VCM::CBuffer& msg, bool bFromDelayed)
{
  try
  {
    uint16_t nHandle = msg.GetHandle();
    uint16_t nCode = msg.GetMsgCode();
    if (CompleteAsyncCall(msg))
      return true;
    if (nHandle == 0)
    {
      Trace(__LINE__).Trace(L"Dispatching connection msgcode %d\n", int(nCode));
      OnRxMsg(msg);
      return true;
    }
    VRW::TObjectInvokeRef<CMsgTarget> target;
    if (!m_tHandleMap.GetAt(nHandle, target) || !target.IsOk())
    {
      Trace(__LINE__).Trace(L"** Message for invalid handle (%d) received with message code %d (this=0x%p)\n",
                            int(nHandle), int(nCode), static_cast<void*>(this));
      Disconnect();
      return false;
    }
    bool bLive = CMsgTarget::IsMsgTargetPresentInMap(target.GetObject(), this);
    // A reply goes to the call waiting for it even while its target's
    // handler runs further up: holding it back would only end in a time-out.
    if (bLive && (nCode & REPLY_BIT) != 0 && target->TakeMethodCallReply(msg))
      return true;
    if (IsOnDispatchStack(target.GetObject()))
    {
      unsigned int nCalls = m_pProxy != nullptr ? m_pProxy->GetOpenMethodCalls() : 0;
      Trace(__LINE__).Trace(L"Trying to dispatch when object already dispatching handle %d (method call count %d)\n",
                            int(nHandle), int(nCalls));
      if (bFromDelayed)
        return false;
      DelayMessage(msg);
      return nCalls > 1;
    }
    if (!bLive)
    {
      Trace(__LINE__).Trace(L"** Invalid object %p with handle %d and msgcode %d during dispatch\n",
                            static_cast<void*>(target.GetObject()), int(nHandle), int(nCode));
      return true;
    }
    RunHandler(target, msg);
    return true;
  }
  catch (...)
  {
    Trace(__LINE__).Trace(L"** Exception occurred during dispatch (generic, throw-ing up to caller)\n");
    throw;
  }
}

bool CConnectionImpl::CompleteAsyncCall(VCM::CBuffer& msg)
{
  const auto found = PendingCalls().find(CallerIDOf(msg));
  if (found == PendingCalls().end())
    return false;
  TAsyncMethodInfo& call = found->second;
  if (call.m_bFinished || call.m_nHandle != msg.GetHandle() || (call.m_nMethodCode | REPLY_BIT) != msg.GetMsgCode())
    return false;
  Trace(__LINE__).Trace(L"Async Request ID %d has completed\n", int(call.m_nRequestID));
  call.m_bFinished = true;
  // The message ends here: a piece of a large download is not copied.
  call.m_tReply = std::move(msg);
  wxWakeUpIdle();
  return true;
}

bool CConnectionImpl::IsOnDispatchStack(const CMsgTarget* pTarget) const
{
  for (int i = 0; i < m_aDispatchStack.GetCount(); ++i)
  {
    if (m_aDispatchStack[i].GetObject() == pTarget)
      return true;
  }
  return false;
}

void CConnectionImpl::RunHandler(const VRW::TObjectInvokeRef<CMsgTarget>& target, VCM::CBuffer& msg)
{
  // The stack's reference keeps the target alive through its own release.
  int nIndex = m_aDispatchStack.Add(target);
  Trace(__LINE__).Trace(L"Dispatching message to handle %d msgcode %d\n", int(msg.GetHandle()),
                        int(msg.GetMsgCode()));
  try
  {
    target->OnRxMsg(msg);
  }
  catch (...)
  {
    m_aDispatchStack.RemoveAt(nIndex, 1);
    throw;
  }
  m_aDispatchStack.RemoveAt(nIndex, 1);
}

void CConnectionImpl::DelayMessage(const VCM::CBuffer& msg)
{
  CReadLock lock(*this);
  m_tDelayed.WriteAnyMsg(msg.GetData(), msg.GetSize());
}

// --- put-aside messages ---------------------------------------------------------------------

// Most messages come with nothing put aside: they skip the guarded pass.
void CConnectionImpl::DispatchAnyDelayedMsgs()
{
  if (m_oDelayedFront || !m_tDelayed.IsEmpty())
    DispatchDelayedMsgs();
}

bool CConnectionImpl::DispatchDelayedMsgs()
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  bool bDrained = true;
  RunGuarded(false, [this, &bDrained] { bDrained = DispatchDelayed(); });
  return bDrained;
}

bool CConnectionImpl::DispatchDelayed()
{
  if (m_oDelayedFront)
  {
    if (!DispatchMsg(*m_oDelayedFront, true))
      return false;
    m_oDelayedFront.reset();
  }
  while (IsConnected())
  {
    VCM::CBuffer msg;
    bool bWhole = false;
    {
      CReadLock lock(*this);
      std::optional<uint16_t> nSize = m_tDelayed.PeekMsg();
      if (!nSize)
        return true;
      if (*nSize < WIRE::CFrame::kMinLengthField)
        RejectIllegalSize();
      m_tDelayed.ReadMsg(msg.GetWritePtr(*nSize), *nSize);
      bWhole = Assembled(m_tLongDelayed, msg);
    }
    // The pieces of a put-aside message lie back to back in the queue.
    if (!bWhole)
      continue;
    if (!DispatchMsg(msg, true))
    {
      if (WIRE::CLongMessage::IsLong(msg.GetSize()))
      {
        m_oDelayedFront = std::move(msg);
        return false;
      }
      CReadLock lock(*this);
      m_tDelayed.RewindMsg(msg.GetSize());
      return false;
    }
  }
  return true;
}

bool CConnectionImpl::HasOnlyWholeFrames(const uint8_t* pData, size_t nSize) const
{
  size_t nOffset = 0;
  while (nOffset < nSize)
  {
    if (nSize - nOffset < WIRE::CFrame::kLengthFieldSize)
      return false;
    size_t nLength = WIRE::LoadU16(pData + nOffset);
    if (nLength < WIRE::CFrame::kMinLengthField || nSize - nOffset - WIRE::CFrame::kLengthFieldSize < nLength)
      return false;
    nOffset += nLength + WIRE::CFrame::kLengthFieldSize;
  }
  return true;
}

void CConnectionImpl::OnDelayedFrames(VCM::CBuffer& msg)
{
  VCM::CBinaryData data;
  msg.Get(data);
  // A cut or illegal frame in here would stall the put-aside queue for good.
  if (!HasOnlyWholeFrames(data.GetData(), data.GetSize()))
    RejectIllegalSize();
  CReadLock lock(*this);
  m_tDelayed.Write(data.GetData(), data.GetSize());
}

// --- the connection's own messages --------------------------------------------------------------

void CConnectionImpl::OnRxMsg(VCM::CBuffer& msg)
{
  switch (msg.GetMsgCode())
  {
  case RX_SERVER_DETAILS: OnServerDetails(msg); break;
  case RX_PASSWORD_REPLY1: OnAuthPasswordReply1(msg); break;
  case RX_PASSWORD_REPLY2: OnAuthPasswordReply2(msg); break;
  case RX_IGNORED3:
  case RX_IGNORED5: break;
  case RX_CERT_REPLY: OnAuthCertReply(msg); break;
  case RX_CREATE_OBJECT: OnCreateObject(msg); break;
  case RX_RELEASE_OBJECT:
  {
    uint16_t nHandle = 0;
    msg.Get(nHandle);
    ReleaseObjectHandle(nHandle);
    break;
  }
  case RX_USER_ENUM:
  case RX_GROUP_ENUM:
  {
    uint16_t nHandle = 0;
    msg.Get(nHandle);
    if (msg.GetMsgCode() == RX_USER_ENUM)
      SetEnumeration(m_tUserEnum, nHandle, wxCLASSINFO(VRO::CUserEnum));
    else
      SetEnumeration(m_tGroupEnum, nHandle, wxCLASSINFO(VRO::CGroupEnum));
    break;
  }
  case RX_USER_ACCESS: OnUserAccess(msg); break;
  case RX_USER_REPOS: SyncUserReposTbl(msg); break;
  case RX_REFUSED: OnConnectionRefused(msg); break;
  case RX_AUTHENTICATED: OnAuthenticated(msg); break;
  case RX_NOTIFICATION:
  {
    uint32_t nKey1 = 0, nBits = 0, nKey2 = 0;
    msg.Get(nKey1);
    msg.Get(nBits);
    msg.Get(nKey2);
    if (m_pProxy != nullptr)
      m_pProxy->OnNotification(nKey1, nBits, nKey2);
    break;
  }
  case RX_COMPRESSION: OnEnableCompression(msg); break;
  case RX_ECHO:
  {
    uint32_t nValue = 0;
    msg.Get(nValue);
    VCM::CBuffer reply;
    reply.Add(nValue);
    SendMsg(MSG_ECHO_REPLY, reply);
    break;
  }
  case RX_SERVER_EVENT: OnServerEvent(msg); break;
  case RX_FILE_ACCESS: OnFileAccessTable(msg); break;
  case RX_STREAM_ACCESS: OnStreamAccessTable(msg); break;
  case RX_CUSTOM_ACTION_REPLY: OnGetCustomActionReply(msg); break;
  case RX_UNIX_AUTH_FAILURE: OnAuthUnixReply(msg); break;
  case RX_PROXY_REFERRAL: OnProxyReferral(msg); break;
  case RX_PRINT:
  {
    VCM::CString strText;
    msg.Get(strText);
    std::printf("%s\n", strText.ToUTF8String().c_str());
    std::fflush(stdout);
    break;
  }
  case RX_DELAYED_FRAMES: OnDelayedFrames(msg); break;
  default: CMsgTarget::OnRxMsg(msg); break;
  }
}

void CConnectionImpl::OnConnectionRefused(VCM::CBuffer& msg)
{
  VCM::CString strReason;
  msg.Get(strReason);
  if (m_pProxy == nullptr)
    return;
  m_pProxy->DoDisplayWarningMsg(L"Connection Refused: %s", strReason.wc_str());
  TakeProxyOffline();
}

void CConnectionImpl::OnServerEvent(VCM::CBuffer& msg)
{
  VCM::CProperties properties;
  msg.Get(properties);
  std::unique_ptr<TEvent> pEvent(new TEvent(properties));
  m_lstEvents.AddTail(pEvent.get());
  pEvent.release();
}

// --- remote objects ---------------------------------------------------------------------------

void CConnectionImpl::OnCreateObject(VCM::CBuffer& msg)
{
  uint16_t nHandle = 0;
  uint8_t nType = 0;
  msg.Get(nHandle);
  msg.Get(nType);
  VRW::TObjectInvokeRef<CMsgTarget> object(CRemoteObjectFactory::Create(nType, m_pProxy, nHandle));
  if (!object.IsOk())
  {
    Trace(__LINE__).Trace(L"** Unknown object type for msgCreateObject (handle=%d,type=%d)\n", int(nHandle),
                          int(nType));
    return;
  }
  Trace(__LINE__).Trace(L"Created object %p for handle %d of type %s\n", static_cast<void*>(object.GetObject()),
                        int(nHandle), object->GetClassInfo()->GetClassName());
  SetObjectHandleMap(nHandle, object.GetObject());
}

void CConnectionImpl::SetObjectHandleMap(unsigned short nHandle, CMsgTarget* pTarget)
{
  VCM::CAutoMutex lock(GetMutex());
  VRW::TObjectInvokeRef<CMsgTarget> old;
  if (m_tHandleMap.GetAt(nHandle, old))
    ForgetEnumerationsOf(old.GetObject());
  if (pTarget != nullptr)
    pTarget->SetConnection(this);
  m_tHandleMap.SetAt(nHandle, VRW::TObjectInvokeRef<CMsgTarget>(pTarget));
}

void CConnectionImpl::ReleaseObjectHandle(unsigned short nHandle)
{
  VCM::CAutoMutex lock(GetMutex());
  VRW::TObjectInvokeRef<CMsgTarget> old;
  if (!m_tHandleMap.GetAt(nHandle, old))
    return;
  ForgetEnumerationsOf(old.GetObject());
  m_tHandleMap.RemoveAt(nHandle);
}

// The map changes as the dispatch, on whichever thread, reads announcements.
VRW::TObjectInvokeRef<CMsgTarget> CConnectionImpl::ObjectFromHandle(unsigned short nHandle)
{
  VCM::CAutoMutex lock(GetMutex());
  VRW::TObjectInvokeRef<CMsgTarget> object;
  if (!m_tHandleMap.GetAt(nHandle, object) || !CMsgTarget::IsMsgTargetPresentInMap(object.GetObject(), this))
    return VRW::TObjectInvokeRef<CMsgTarget>();
  return object;
}

void CConnectionImpl::SetEnumeration(VRW::TObjectInvokeRef<CMsgTarget>& slot, unsigned short nHandle,
                                     const wxClassInfo* pClass)
{
  VRW::TObjectInvokeRef<CMsgTarget> object = ObjectFromHandle(nHandle);
  if (!object.IsOk() || !object->IsKindOf(pClass))
  {
    Trace(__LINE__).Trace(L"** Handle %d is no %s\n", int(nHandle), pClass->GetClassName());
    return;
  }
  slot = object;
}

void CConnectionImpl::ForgetEnumerationsOf(const CMsgTarget* pTarget)
{
  if (pTarget == nullptr)
    return;
  if (m_tUserEnum.GetObject() == pTarget)
    m_tUserEnum = VRW::TObjectInvokeRef<CMsgTarget>();
  if (m_tGroupEnum.GetObject() == pTarget)
    m_tGroupEnum = VRW::TObjectInvokeRef<CMsgTarget>();
  for (VRW::TObjectInvokeRef<CMsgTarget>& cached : m_atCached)
  {
    if (cached.GetObject() == pTarget)
      cached = VRW::TObjectInvokeRef<CMsgTarget>();
  }
}

} // namespace VRM
} // namespace KOLVEX
