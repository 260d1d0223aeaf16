/*
 * Lets code that needs a connection run with scripted traffic in one thread of control. A test
 * registers targets by handle, lets them make calls, looks at the recorded messages and supplies
 * replies through Deliver, often from the poll hook. The pumping methods with a body all end in
 * ProcessEvents, which returns without waiting, while DispatchQueuedMsgs hands over what was
 * delivered. The remaining overrides give fixed answers and change no state, so a test that needs
 * one of them to matter must override it.
 */
#pragma once
// A connection without a socket: it records what is queued and delivers
// scripted messages to its targets when pumped.

#include "VCMBuffer.h"
#include "VCMMutex.h"
#include "VRMConnection.h"
#include "VROConnectionEnum.h"

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The recording members are public so that tests can read and fill them directly. Nothing here
// locks them, so the script and the calls it answers must not touch them from different threads at
// once.
class CFakeConnection : public VRM::CConnection
{
public:
  // One entry per AsyncMethodCall, in call order; nRequestID equals the caller ID written into the
  // queued message, which ties the two records together.
  struct TAsyncCall
  {
    unsigned short nHandle;
    unsigned short nCode;
    uint32_t nRequestID;
  };

  // Called on every ProcessEvents, before scripted messages are delivered.
  std::function<void()> m_fnOnPoll;
  // Copies of the outgoing messages, oldest first. Nothing in the class removes them, so back() is
  // the latest call and indexes stay valid through a test.
  std::vector<VCM::CBuffer> m_aQueued;
  // Messages waiting for DispatchQueuedMsgs, taken from the front so that they arrive in the order
  // delivered.
  std::deque<VCM::CBuffer> m_aIncoming;
  std::vector<TAsyncCall> m_aAsyncCalls;
  // Not owned: a target destroyed while still listed leaves a dangling pointer, so release its
  // handle first.
  std::map<unsigned short, VRM::CMsgTarget*> m_aTargets;
  // Rises by one for each ProcessEvents, whichever of the forwarding methods led there.
  int m_nPolls = 0;

  // Only queues a copy; the target sees it at the next DispatchQueuedMsgs, not during this call.
  void Deliver(const VCM::CBuffer& msg) { m_aIncoming.push_back(msg); }

  // Connected at once, so callers never block here.
  bool WaitForConnection(bool) override { return true; }
  bool Authenticate(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
  bool AsyncAuthenticate(const VCM::CString&, const VCM::CString&, const VCM::CString&) override { return false; }
  bool WaitingForCapabilities() const override { return false; }
  void Closedown() override {}
  void OnClosedown() override {}
  // Qualified because both bases of the question, the connection interface and the message target,
  // use this name; the target's own proxy is the one returned.
  VRM::IConnectionProxyBase* GetProxy() const override { return CMsgTarget::GetProxy(); }
  // Throws, since a returned reference has no way to say "none".
  const VRM::CServerInfo& GetServerInfo() const override;
  void SetServerInfo(const VRM::CServerInfo&) override {}

  unsigned char AddRepository(const VCM::CString&, const VCM::CString&, bool, bool, bool, const VCM::CString&,
                              const VCM::CArray<unsigned int>&, const VCM::CArray<unsigned int>&,
                              const VCM::CArray<unsigned int>&, const VCM::CArray<unsigned int>&) override
  {
    return 1;
  }
  unsigned char DeleteRepository(unsigned int, const VCM::CString&) override { return 1; }
  bool CreateReposViewOnline(unsigned int, const VCM::CString&, VRO::CReposView*&) override { return false; }
  uint32_t BeginAsyncCreateReposView(unsigned int, const VCM::CString&) override { return 0; }
  VRO::CReposView* CompleteAsyncCreateReposView(VCM::CBuffer&) override { return nullptr; }

  // The enumerations are null from here on, except the connection enumeration, which is an empty
  // reference: code under test that dereferences one needs a fake of its own.
  VRO::CUserEnum* GetUserEnum() const override { return nullptr; }
  VRO::CGroupEnum* GetGroupEnum() const override { return nullptr; }
  VRO::CEventEnum* GetEventEnum() override { return nullptr; }
  VRO::CPolicySetEnum* GetPolicySetEnum() override { return nullptr; }
  VRO::CScriptEnum* GetScriptEnum() override { return nullptr; }
  VRO::CPluginEnum* GetPluginEnum() override { return nullptr; }
  unsigned char SetPluginRequest(unsigned int, TKVXPluginRequest) override { return 1; }
  VRW::TObjectInvokeRef<VRO::CConnectionEnum> GetConnectionEnum() override { return {}; }
  VRO::CIssueTypeEnum* GetIssueTypeEnum() override { return nullptr; }
  VRO::CIssueStateEnum* GetIssueStateEnum() override { return nullptr; }
  VRO::CIssueActionEnum* GetIssueActionEnum() override { return nullptr; }
  VRO::CIssueFormEnum* GetIssueFormEnum() override { return nullptr; }
  VRO::CIssueFormCtrlEnum* GetIssueFormCtrlEnum() override { return nullptr; }
  VRO::CIssueFieldEnum* GetIssueFieldEnum() override { return nullptr; }
  VRO::CIssueTemplateEnum* GetIssueTemplateEnum() override { return nullptr; }
  VRO::CUserIssueTypeEnum* GetUserIssueTypeEnum() override { return nullptr; }
  bool UpdateUserIssueTypeTbl() override { return false; }
  VRO::CMIMEEnum* GetMIMEEnum() override { return nullptr; }
  VRO::CCustomActionEnum* GetCustomActionEnum(unsigned int, unsigned int, bool) override { return nullptr; }

  // The permission getters return references, so they share one empty member array; a local one
  // would be gone by the time the caller read it.
  const VCM::CArray<unsigned int>& GetAccessUsers() const override { return m_aNone; }
  const VCM::CArray<unsigned int>& GetAccessPermissions() const override { return m_aNone; }
  unsigned char SetFilePermissions(const VCM::CArray<unsigned int>&, const VCM::CArray<unsigned int>&) override
  {
    return 1;
  }
  bool HaveFolderPermission(VDB::TPermission) override { return false; }
  const VCM::CArray<unsigned int>& GetStreamAccessUsers() const override { return m_aNone; }
  const VCM::CArray<unsigned int>& GetStreamAccessPermissions() const override { return m_aNone; }
  unsigned char SetStreamPermissions(const VCM::CArray<unsigned int>&, const VCM::CArray<unsigned int>&) override
  {
    return 1;
  }
  bool HaveStreamPermission(VDB::TPermission) override { return false; }

  void SetObjectHandleMap(unsigned short nHandle, VRM::CMsgTarget* pTarget) override;
  // Releasing an unknown handle does nothing. The target keeps its pointer to this connection, as
  // only the map entry goes.
  void ReleaseObjectHandle(unsigned short nHandle) override { m_aTargets.erase(nHandle); }
  // Counts the target: ask only for targets that a counted reference holds.
  VRW::TObjectInvokeRef<VRM::CMsgTarget> ObjectFromHandle(unsigned short nHandle) override;
  // Counts as a poll and runs the hook; the 5 is passed on but ProcessEvents ignores it.
  void ProcessMsgs() override { ProcessEvents(nullptr, nullptr, 5); }

  uint32_t GetUserID() const override { return 0; }
  VCM::CArray<unsigned int> GetUserGroupMap() const override { return m_aNone; }
  VRO::TStreamDataUser GetStreamDataUser(const unsigned int&) override;
  void Refresh() override {}
  // True although Authenticate answers false: the fake counts as logged in from the start, with no
  // login step to script.
  bool IsAuthenticated() const override { return true; }
  bool AuthenticationFailure() const override { return false; }

  unsigned char TruncateLog() override { return 1; }
  unsigned char BeginBackup() override { return 1; }
  unsigned char EndBackup() override { return 1; }
  unsigned char MakeSnapshots() override { return 1; }
  unsigned char WriteDBStats() override { return 1; }
  unsigned char ClearDBStats() override { return 1; }

  bool HasAdequateDataQueued() const override { return false; }
  void SetBulkTransferObject(VRM::CMsgTarget*) override {}

  VCM::CString GetServerVersion() const override { return VCM::CString(); }
  // Leaves the caller's variables untouched, so they keep whatever values they had before the
  // call.
  void GetServerVersion(unsigned short&, unsigned char&, unsigned char&) const override {}
  void GetServerVersion(VRM::TPlatform&, unsigned short&, unsigned char&, unsigned char&) const override {}

  uint32_t AsyncMethodCall(unsigned short nHandle, unsigned short nCode, VCM::CBuffer& msg) override;
  // Never finished, and the result call below leaves its buffer alone: a test completes an
  // asynchronous call by delivering a message with the recorded ID.
  bool AsyncMethodCallFinished(unsigned int) override { return false; }
  void GetAsyncMethodCallResult(unsigned int, VCM::CBuffer&) override {}
  VCM::CString GetMyIssuesFilter(bool) override { return VCM::CString(); }
  unsigned char PerformCustomAction(unsigned int, unsigned int, unsigned int, unsigned int, VRM::CListener*) override
  {
    return 1;
  }

  // Ignores the event, the done flag and the timeout. A caller that loops on its flag ends only if
  // the hook or a dispatched message sets it.
  void ProcessEvents(VRM::CEvent* pEvent, bool* pbDone, unsigned int nTimeout) override;
  void ProcessEventsNoLock(VRM::CEvent* pEvent, bool* pbDone, unsigned int nTimeout) override
  {
    ProcessEvents(pEvent, pbDone, nTimeout);
  }
  void ProcessEventsAndIdle() override { ProcessEvents(nullptr, nullptr, 5); }
  void EnableNotifications(bool) override {}
  bool WaitForEvent(VRM::TEvent*, VRM::CEvent*) override { return false; }
  void CustomActionReply(const VCM::CString&, unsigned short, bool, bool) override {}
  void OnCloseListener() override {}
  void Disconnect() override {}
  VCM::CMutex& GetMutex() override;

  void QueueMsgData(void* pData, unsigned int nSize) override;
  // Stream data is neither read nor recorded, so m_aQueued shows nothing of it.
  unsigned int QueueDataMsg(unsigned short, unsigned short, VFH::CReadStream*, unsigned int, bool) override
  {
    return 0;
  }
  void DispatchQueuedMsgs() override;
  bool DispatchMsg(VCM::CBuffer& msg, bool bDelayed) override;
  bool DispatchDelayedMsgs() override { return true; }
  bool IsClosing() const override { return false; }
  void OnGetCustomActionReply(VCM::CBuffer&) override {}

private:
  // Null for an unregistered handle. Returns a bare pointer and so leaves the target's count as it
  // was.
  VRM::CMsgTarget* TargetFromHandle(unsigned short nHandle);

  VCM::CArray<unsigned int> m_aNone;
  // The first asynchronous call gets 100, the second 101; each connection object starts again at
  // 100.
  uint32_t m_nNextRequestID = 100;
  // Taken by the calls of its targets, as on a real connection.
  VCM::CMutex m_tMutex;
};

// The caller id the process's next synchronous call will bear, so that a
// script can answer the calls that follow.
uint32_t NextCallerID();

} // namespace TEST
} // namespace KOLVEX
