#pragma once
// Base of every remote object: addressed on its connection by a 16-bit
// handle (0 is the connection itself), it sends one-way messages, makes
// synchronous and asynchronous method calls and receives the messages sent
// to its handle.

#include "VCMBuffer.h"
#include "VRWRefCounted.h"

#include <cstdint>
#include <vector>

namespace KOLVEX {
namespace VRM {

class CConnection;
class IConnectionProxyBase;

class CMsgTarget : public VRW::CRefCounted
{
  wxDECLARE_ABSTRACT_CLASS(CMsgTarget);

public:
  // One synchronous call: its code, its caller id and, once it came, the reply.
  struct TMethodCall
  {
    TMethodCall() : nMethodCode(0), nCallerID(0) {}

    uint16_t nMethodCode;
    uint32_t nCallerID;
    VCM::CBuffer oBuffer;

    bool operator==(const TMethodCall& other) const
    {
      return nMethodCode == other.nMethodCode && nCallerID == other.nCallerID;
    }
    bool operator!=(const TMethodCall& other) const { return !(*this == other); }
  };

  enum
  {
    DEFAULT_METHOD_CALL_TIMEOUT_MS = 60000,
    REPLY_BIT = 0x8000
  };

  CMsgTarget(IConnectionProxyBase* pProxy, uint16_t nHandle);
  ~CMsgTarget() override;

  virtual const wchar_t* GetTxMsgCodeText(unsigned short nCode);
  // The base takes the replies to this target's synchronous calls.
  virtual void OnRxMsg(VCM::CBuffer& msg);
  // Asked to queue more bulk data; answers whether it did.
  virtual bool OnQueueData();

  void SendMsg(uint16_t nCode, VCM::CBuffer& buffer);
  // Waits for the reply, whose first value is the status byte (0 success,
  // 4 access denied). Without bNoTimeout, and unless the options switch it
  // off, gives up after a minute with EMethodCallTimeout.
  VCM::CBuffer MethodCall(uint16_t nCode, VCM::CBuffer& arguments, bool bNoTimeout);
  uint32_t AsyncMethodCall(uint16_t nCode, VCM::CBuffer& buffer);

  CConnection* GetConnection() const { return m_pConnection; }
  void SetConnection(CConnection* pConnection);
  IConnectionProxyBase* GetProxy() const { return m_pProxy; }
  void SetProxy(IConnectionProxyBase* pProxy) { m_pProxy = pProxy; }
  uint16_t GetHandle() const { return m_nHandle; }
  void SetHandle(uint16_t nHandle) { m_nHandle = nHandle; }

  // Synchronous calls of this target still waiting for their replies.
  int GetMethodCallsInProgress() const { return m_nCallsInProgress; }
  // Hands a reply to the waiting call it answers, without running the
  // target's handler (which may be busy further up); false when no call of
  // this target waits for it.
  bool TakeMethodCallReply(VCM::CBuffer& msg) { return TakeReply(msg); }

  // True while the target is alive and belongs to that connection. Answered
  // from a registry of live targets, so a freed target is never touched.
  static bool IsMsgTargetPresentInMap(const CMsgTarget* pTarget, const CConnection* pConnection);
  // The connection goes: every live target of it forgets it, so that a
  // target held beyond it sends nothing (EServerDisconnected) instead of
  // reaching freed memory.
  static void ForgetConnection(const CConnection* pConnection);

private:
  struct TWait;

  static uint32_t NextSyncCallerID();
  static bool TimeoutApplies(bool bNoTimeout);
  void PumpUntilReplied(TWait& wait, bool bTimeout);
  static bool IsReplied(const TWait& wait, CConnection& connection);
  bool TakeReply(VCM::CBuffer& msg);

  IConnectionProxyBase* m_pProxy;
  CConnection* m_pConnection;
  uint16_t m_nHandle;
  int m_nCallsInProgress;
  std::vector<TWait*> m_aWaiting;
};

} // namespace VRM
} // namespace KOLVEX
