/*
 * Stands in for a live connection by keeping outgoing messages in m_aQueued and handing those in
 * m_aIncoming to targets found by handle. ProcessEvents only counts the poll and runs the hook,
 * where a script can answer a call with Deliver; DispatchQueuedMsgs then empties the incoming
 * queue.
 */
#include "FakeConnection.h"

#include "VROStreamDataUser.h"

#include <cstring>
#include <stdexcept>

namespace KOLVEX {
namespace TEST {

const VRM::CServerInfo& CFakeConnection::GetServerInfo() const
{
  throw std::logic_error("the fake connection has no server information");
}

VCM::CMutex& CFakeConnection::GetMutex()
{
  return m_tMutex;
}

VRO::TStreamDataUser CFakeConnection::GetStreamDataUser(const unsigned int&)
{
  return VRO::TStreamDataUser();
}

void CFakeConnection::SetObjectHandleMap(unsigned short nHandle, VRM::CMsgTarget* pTarget)
{
  m_aTargets[nHandle] = pTarget;
  // The target is dereferenced, so it must not be null.
  pTarget->SetConnection(this);
}

VRM::CMsgTarget* CFakeConnection::TargetFromHandle(unsigned short nHandle)
{
  // Handle 0 is the connection itself, whatever the map holds under 0.
  if (nHandle == 0)
    return this;
  auto it = m_aTargets.find(nHandle);
  return it == m_aTargets.end() ? nullptr : it->second;
}

VRW::TObjectInvokeRef<VRM::CMsgTarget> CFakeConnection::ObjectFromHandle(unsigned short nHandle)
{
  return VRW::TObjectInvokeRef<VRM::CMsgTarget>(TargetFromHandle(nHandle));
}

uint32_t CFakeConnection::AsyncMethodCall(unsigned short nHandle, unsigned short nCode, VCM::CBuffer& msg)
{
  uint32_t nID = m_nNextRequestID++;
  // The ID goes in before queuing, because the queue keeps a copy of the bytes.
  msg.SetCallerID(nID);
  QueueMsgData(const_cast<uint8_t*>(msg.GetData()), static_cast<unsigned int>(msg.GetSize()));
  m_aAsyncCalls.push_back(TAsyncCall{nHandle, nCode, nID});
  return nID;
}

void CFakeConnection::QueueMsgData(void* pData, unsigned int nSize)
{
  VCM::CBuffer msg;
  std::memcpy(msg.GetWritePtr(nSize), pData, nSize);
  m_aQueued.push_back(msg);
}

void CFakeConnection::ProcessEvents(VRM::CEvent*, bool*, unsigned int)
{
  ++m_nPolls;
  if (m_fnOnPoll)
    m_fnOnPoll();
}

void CFakeConnection::DispatchQueuedMsgs()
{
  while (!m_aIncoming.empty())
  {
    // Copied and removed before dispatch, so a handler may deliver more or pump again without
    // meeting this message twice.
    VCM::CBuffer msg = m_aIncoming.front();
    m_aIncoming.pop_front();
    DispatchMsg(msg, false);
  }
}

bool CFakeConnection::DispatchMsg(VCM::CBuffer& msg, bool)
{
  // Raw: the fake's targets are often not counted, so a counted reference
  // taken here would free them.
  VRM::CMsgTarget* pTarget = TargetFromHandle(msg.GetHandle());
  if (pTarget != nullptr)
    pTarget->OnRxMsg(msg);
  // True even when the handle has no target and the message is dropped.
  return true;
}

// One call through a fake connection shows where the process's count of
// synchronous caller ids stands.
uint32_t NextCallerID()
{
  VRW::TObjectInvokeRef<CFakeConnection> fake(new CFakeConnection());
  CFakeConnection* pFake = fake.GetObject();
  pFake->m_fnOnPoll = [pFake] {
    const VCM::CBuffer& call = pFake->m_aQueued.back();
    VCM::CBuffer reply;
    // Handle 0 routes the reply back to the fake, which made the call.
    reply.SetHandle(0);
    reply.SetMsgCode(static_cast<uint16_t>(call.GetMsgCode() | VRM::CMsgTarget::REPLY_BIT));
    reply.SetCallerID(call.GetCallerID());
    pFake->Deliver(reply);
  };
  VCM::CBuffer args;
  pFake->MethodCall(1, args, true);
  pFake->m_fnOnPoll = nullptr;
  // The probe itself uses up an ID: if it bore 41, the result is 42.
  return pFake->m_aQueued.back().GetCallerID() + 1;
}

} // namespace TEST
} // namespace KOLVEX
