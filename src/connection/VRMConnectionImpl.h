#pragma once
// The protocol engine of one server connection: frames and queues outgoing
// messages and data chunks, keeps the asynchronous calls open, takes complete
// messages from the incoming buffer and routes them by handle to the remote
// objects the server created, and answers the connection's own messages.

#include "VCMArray.h"
#include "VCMBuffer.h"
#include "VCMIdentity.h"
#include "VCMList.h"
#include "VCMMap.h"
#include "VCMRingBuffer.h"
#include "VCMSHA1Digest.h"
#include "VCMString.h"
#include "VRMConnectBase.h"
#include "VDBUserReposRecord.h"
#include "VRWObjectInvokeRef.h"
#include "VROConnectionEnum.h"
#include "VROGroupEnum.h"
#include "VROUserEnum.h"
#include "kolvex/wire/WIRELongMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace KOLVEX {
namespace VCE {
class CExpression;
}
namespace VRM {

class CListener;
struct TEvent;

class CConnectionImpl : public CConnectBase
{
  wxDECLARE_ABSTRACT_CLASS(CConnectionImpl);

public:
  // An asynchronous method call waiting for its reply: the dispatch of the
  // reply stores it here and marks the call finished.
  struct TAsyncMethodInfo
  {
    TAsyncMethodInfo() : m_nRequestID(0), m_nHandle(0), m_nMethodCode(0), m_bFinished(false) {}
    TAsyncMethodInfo(uint32_t nRequestID, uint16_t nHandle, uint16_t nMethodCode)
      : m_nRequestID(nRequestID), m_nHandle(nHandle), m_nMethodCode(nMethodCode), m_bFinished(false)
    {
    }

    uint32_t m_nRequestID;
    uint16_t m_nHandle;
    uint16_t m_nMethodCode;
    VCM::CBuffer m_tReply;
    bool m_bFinished;
  };

  enum TAuthState : int32_t
  {
    AUTH_STATE_NONE = 0,
    AUTH_STATE_IN_PROGRESS = 1,
    AUTH_STATE_AUTHENTICATED = 2,
    AUTH_STATE_FAILED = 3
  };

  enum
  {
    FIRST_REQUEST_ID = 100,
    CONNECTION_WAIT_MS = 15000,
    EVENT_WAIT_MS = 5000,
    // One budget for both waits of Authenticate.
    AUTHENTICATION_WAIT_MS = 15000,
    // Bit 0 of the server's capability flags: it accepts a secure connection.
    CAPABILITY_SECURE = 1,
    // Bit of the connection access word: the server's issues may be used.
    CONNECTION_ACCESS_ISSUES = 0x100
  };

  explicit CConnectionImpl(IConnectionProxyBase* pProxy);
  ~CConnectionImpl() override;

  // --- framing and the send queue
  void QueueMsgData(void* pData, unsigned int nSize) override;
  unsigned int QueueDataMsg(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                            unsigned int nSize, bool bAsBuffer) override;
  uint32_t AsyncMethodCall(unsigned short nHandle, unsigned short nCode, VCM::CBuffer& msg) override;
  bool AsyncMethodCallFinished(unsigned int nRequestID) override;
  void GetAsyncMethodCallResult(unsigned int nRequestID, VCM::CBuffer& reply) override;

  // A new attempt: whatever took the proxy offline before is over, and a
  // referral the last attempt followed is forgotten.
  bool Connect(bool bWait) override;
  // A long message half received goes with the bytes of its connection.
  void Disconnect() override;
  // The proxy has gone offline: waits on this connection end at once.
  void OnProxyOffline() { m_bProxyOffline = true; }

  // --- waits and closedown
  bool WaitForConnection(bool bWaitForAuthentication) override;
  bool WaitForEvent(TEvent* pEvent, CEvent* pWakeUp) override;
  void ProcessMsgs() override;
  void Closedown() override;
  bool IsClosing() const override { return m_bClosing; }
  void OnCloseListener() override { m_pListener = nullptr; }
  void OnReconnectThroughProxy(const VCM::CString& strHost, unsigned short nPort) override;

  // --- receiving
  void DispatchQueuedMsgs() override;
  bool DispatchMsg(VCM::CBuffer& msg, bool bFromDelayed) override;
  bool DispatchDelayedMsgs() override;
  void OnRxMsg(VCM::CBuffer& msg) override;
  void OnCreateObject(VCM::CBuffer& msg);
  void SetObjectHandleMap(unsigned short nHandle, CMsgTarget* pTarget) override;
  void ReleaseObjectHandle(unsigned short nHandle) override;
  VRW::TObjectInvokeRef<CMsgTarget> ObjectFromHandle(unsigned short nHandle) override;
  bool IsDispatchingMsgs() const override { return m_aDispatchStack.GetCount() > 0; }

  // --- getters
  IConnectionProxyBase* GetProxy() const override { return m_pProxy; }
  const CServerInfo& GetServerInfo() const override;
  void SetServerInfo(const CServerInfo& info) override;
  uint32_t GetUserID() const override { return m_nUserID; }
  // The access words of the last message 10, for the proxy to pick up.
  uint32_t GetUserAccess() const { return m_nUserAccess; }
  uint32_t GetConnectionAccessWord() const { return m_nConnectionAccess; }
  VCM::CArray<unsigned int> GetUserGroupMap() const override { return m_aUserGroupMap; }
  bool IsAuthenticated() const override { return m_nAuthState == AUTH_STATE_AUTHENTICATED; }
  bool AuthenticationFailure() const override { return m_nAuthState == AUTH_STATE_FAILED; }
  const VCM::CArray<unsigned int>& GetAccessUsers() const override { return m_aFileAccessUsers; }
  const VCM::CArray<unsigned int>& GetAccessPermissions() const override { return m_aFileAccessPermissions; }
  const VCM::CArray<unsigned int>& GetStreamAccessUsers() const override { return m_aStreamAccessUsers; }
  const VCM::CArray<unsigned int>& GetStreamAccessPermissions() const override
  {
    return m_aStreamAccessPermissions;
  }
  const wchar_t* GetTxMsgCodeText(unsigned short) override { return nullptr; }
  bool GetRegistered() const { return m_bRegistered; }
  void SetRegistered(bool bRegistered) { m_bRegistered = bRegistered; }
  int32_t GetAuthState() const { return m_nAuthState; }
  int GetPendingAsyncCalls();
  int GetQueuedEvents() const { return m_lstEvents.GetCount(); }

  // --- handshake and authentication
  bool WaitingForCapabilities() const override { return !m_bDetailsReceived; }
  bool Authenticate(const wchar_t* pszClient, const wchar_t* pszUser, const wchar_t* pszPassword) override;
  bool AsyncAuthenticate(const VCM::CString& strClient, const VCM::CString& strUser,
                         const VCM::CString& strPassword) override;
  // Windows domain authentication is not available: sends nothing.
  virtual bool SendSSPIAuthentication(const wchar_t* pszUser, const wchar_t* pszClient);
  VCM::CString GetServerVersion() const override;
  void GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch) const override;
  void GetServerVersion(TPlatform& platform, unsigned short& nYear, unsigned char& nRevision,
                        unsigned char& nPatch) const override;
  virtual void OnServerDetails(VCM::CBuffer& msg);
  virtual void OnAuthPasswordReply1(VCM::CBuffer& msg);
  virtual void OnAuthPasswordReply2(VCM::CBuffer& msg);
  virtual void OnAuthCertReply(VCM::CBuffer& msg);
  virtual void OnAuthUnixReply(VCM::CBuffer& msg);
  virtual void OnAuthenticated(VCM::CBuffer& msg);
  virtual void OnProxyReferral(VCM::CBuffer& msg);
  virtual void OnAuthSSPIReply(VCM::CBuffer& msg);
  virtual void OnEnableCompression(VCM::CBuffer& msg);
  uint32_t GetBuildNumber() const { return m_nBuildNumber; }
  uint32_t GetCapabilities() const { return m_nCapabilities; }
  const VCM::CIdentity& GetReceivedIdentity() const { return m_tServerIdentity; }

  // --- server enumerations, access tables and permissions
  // Cached lists go when the server releases or replaces their handle, so
  // the next getter asks again instead of using a freed object.
  VRO::CUserEnum* GetUserEnum() const override;
  VRO::CGroupEnum* GetGroupEnum() const override;
  VRO::CEventEnum* GetEventEnum() override;
  VRO::CPolicySetEnum* GetPolicySetEnum() override;
  VRO::CScriptEnum* GetScriptEnum() override;
  VRO::CPluginEnum* GetPluginEnum() override;
  unsigned char SetPluginRequest(unsigned int nPluginID, TKVXPluginRequest request) override;
  VRW::TObjectInvokeRef<VRO::CConnectionEnum> GetConnectionEnum() override;
  VRO::CIssueTypeEnum* GetIssueTypeEnum() override;
  VRO::CIssueStateEnum* GetIssueStateEnum() override;
  VRO::CIssueActionEnum* GetIssueActionEnum() override;
  VRO::CIssueFormEnum* GetIssueFormEnum() override;
  VRO::CIssueFormCtrlEnum* GetIssueFormCtrlEnum() override;
  VRO::CIssueFieldEnum* GetIssueFieldEnum() override;
  VRO::CIssueTemplateEnum* GetIssueTemplateEnum() override;
  VRO::CUserIssueTypeEnum* GetUserIssueTypeEnum() override;
  bool UpdateUserIssueTypeTbl() override;
  VRO::CMIMEEnum* GetMIMEEnum() override;
  VRO::CCustomActionEnum* GetCustomActionEnum(unsigned int nFirst, unsigned int nSecond, bool bFlag) override;
  void Refresh() override;
  VCM::CString GetMyIssuesFilter(bool bIncludeGroups) override;
  // The filter's tree, or null when the user's record cannot be had.
  std::unique_ptr<VCE::CExpression> MakeMyIssuesFilter(bool bIncludeGroups);

  virtual void OnUserAccess(VCM::CBuffer& msg);
  void SyncUserReposTbl(VCM::CBuffer& msg);
  virtual void OnFileAccessTable(VCM::CBuffer& msg);
  virtual void OnStreamAccessTable(VCM::CBuffer& msg);
  unsigned char SetFilePermissions(const VCM::CArray<unsigned int>& aUsers,
                                   const VCM::CArray<unsigned int>& aPermissions) override;
  bool HaveFolderPermission(VDB::TPermission permission) override;
  unsigned char SetStreamPermissions(const VCM::CArray<unsigned int>& aUsers,
                                     const VCM::CArray<unsigned int>& aPermissions) override;
  bool HaveStreamPermission(VDB::TPermission permission) override;
  VRO::TStreamDataUser GetStreamDataUser(const unsigned int& nPermissions) override;
  // The repositories of message 11 while the registration is not stored.
  const VCM::CArray<VDB::TUserReposRecord>& GetUserRepos() const { return m_aUserRepos; }

  // --- server administration and repository requests
  unsigned char AddRepository(const VCM::CString& strName, const VCM::CString& strInitialProjectName, bool bFirst,
                              bool bSecond, bool bThird, const VCM::CString& strIssueRefFormat,
                              const VCM::CArray<unsigned int>& aUsers1, const VCM::CArray<unsigned int>& aPermissions1,
                              const VCM::CArray<unsigned int>& aUsers2,
                              const VCM::CArray<unsigned int>& aPermissions2) override;
  // Every permission for everyone, in both tables.
  unsigned char AddRepository(const VCM::CString& strName, const VCM::CString& strInitialProjectName);
  unsigned char DeleteRepository(unsigned int nReposID, const VCM::CString& strName) override;
  // The view stays owned by the handle map.
  bool CreateReposViewOnline(unsigned int nReposID, const VCM::CString& strName, VRO::CReposView*& pView) override;
  uint32_t BeginAsyncCreateReposView(unsigned int nReposID, const VCM::CString& strName) override;
  VRO::CReposView* CompleteAsyncCreateReposView(VCM::CBuffer& reply) override;
  unsigned char TruncateLog() override;
  unsigned char BeginBackup() override;
  unsigned char EndBackup() override;
  unsigned char MakeSnapshots() override;
  unsigned char WriteDBStats() override;
  unsigned char ClearDBStats() override;
  unsigned char PerformCustomAction(unsigned int nActionID, unsigned int nReposID, unsigned int nStreamID,
                                    unsigned int nChangeID, CListener* pListener) override;
  void EnableNotifications(bool bEnable) override;
  void CustomActionReply(const VCM::CString& strText, unsigned short nActionID, bool bFirst, bool bSecond) override;
  void OnGetCustomActionReply(VCM::CBuffer& msg) override;
  CListener* GetPendingListener() const { return m_pListener; }

protected:
  // A decode error of the incoming stream is handled like one of dispatch.
  void OnBytesRead(size_t nSize) override;
  // A connect that went on in the background failed: the proxy's attempt is over.
  void OnConnectFailed() override
  {
    if (m_pProxy != nullptr)
      m_pProxy->OnConnectFailed();
  }

private:
  typedef VCM::CMap<unsigned short, VRW::TObjectInvokeRef<CMsgTarget>> THandleMap;

  // The handshake.
  void ReadServerDetails(VCM::CBuffer& msg);
  void CheckServerIdentity();
  bool CheckReferredIdentity();
  void RefuseIdentity();
  void RefuseReferral(const VCM::CString& strHost, unsigned short nPort, const wchar_t* pszWhy);
  void SendAuthRequest();
  void SendClientIdentity();
  VCM::CSHA1Digest::TDigest FirstDigest() const;
  void FailAuthentication(const wchar_t* pszText);
  void AcceptCredentials();
  void ShowWarning(const VCM::CString& strText);
  void ShowInfo(const VCM::CString& strText);
  bool WaitExpired(const VCM::CStopWatch& watch);

  // Framing of data chunks.
  unsigned int QueueChunkAsBuffer(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                                  unsigned int nSize);
  bool QueueChunkInPlace(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                         unsigned int nSize, unsigned int& nQueued);
  unsigned int QueueChunkCopied(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                                unsigned int nSize);
  bool PeerNeedsChecksum() const;
  typedef std::unordered_map<uint32_t, TAsyncMethodInfo> TPendingCalls;
  // The calls waiting for their replies, for the holder of the lock alone.
  TPendingCalls& PendingCalls();

  // Receiving.
  bool DispatchBlocked() const;
  void DispatchIncoming();
  bool DispatchDelayed();
  // DispatchDelayedMsgs when anything is put aside.
  void DispatchAnyDelayedMsgs();
  // False while msg is a piece of a long message that is not whole yet;
  // once it is, msg becomes the whole. A broken piece throws the core's
  // EDecodeError, which ends the connection as any undecodable frame does.
  static bool Assembled(WIRE::CLongMessage& tLong, VCM::CBuffer& msg);
  // Runs one dispatch; a core exception from it is shown, takes the proxy
  // offline and disconnects before it passes on.
  void RunGuarded(bool bTrace, const std::function<void()>& fnDispatch);
  void LeaveDispatch();
  [[noreturn]] void RejectIllegalSize();
  void HandleDispatchError(const EBaseException& error, bool bTrace);
  bool CompleteAsyncCall(VCM::CBuffer& msg);
  bool IsOnDispatchStack(const CMsgTarget* pTarget) const;
  void RunHandler(const VRW::TObjectInvokeRef<CMsgTarget>& target, VCM::CBuffer& msg);
  void DelayMessage(const VCM::CBuffer& msg);
  bool HasOnlyWholeFrames(const uint8_t* pData, size_t nSize) const;
  void OnDelayedFrames(VCM::CBuffer& msg);
  void OnConnectionRefused(VCM::CBuffer& msg);
  void OnServerEvent(VCM::CBuffer& msg);
  void TakeProxyOffline();
  void SetEnumeration(VRW::TObjectInvokeRef<CMsgTarget>& slot, unsigned short nHandle, const wxClassInfo* pClass);
  // The server lists the getters cache, in the order of their table.
  enum TCachedEnum
  {
    CACHED_EVENTS,
    CACHED_POLICY_SETS,
    CACHED_SCRIPTS,
    CACHED_CONNECTIONS,
    CACHED_ISSUE_TYPES,
    CACHED_ISSUE_STATES,
    CACHED_ISSUE_ACTIONS,
    CACHED_ISSUE_FORMS,
    CACHED_ISSUE_FORM_CTRLS,
    CACHED_ISSUE_FIELDS,
    CACHED_ISSUE_TEMPLATES,
    CACHED_MIME,
    CACHED_CUSTOM_ACTIONS,
    CACHED_COUNT
  };
  CMsgTarget* GetCachedEnum(TCachedEnum nSlot);
  VRW::TObjectInvokeRef<CMsgTarget> RequestEnum(uint16_t nMethod, const wxClassInfo* pClass);
  void ForgetEnumerationsOf(const CMsgTarget* pTarget);
  void ResetRemoteObjects();
  // Access tables.
  static void ReadAccessTable(VCM::CBuffer& msg, VCM::CArray<unsigned int>& aUsers,
                              VCM::CArray<unsigned int>& aPermissions);
  bool HavePermission(const VCM::CArray<unsigned int>& aUsers, const VCM::CArray<unsigned int>& aPermissions,
                      uint32_t nPermission);
  // An entry applies to everyone (ID 0), to the user its ID names, or, with
  // bit 0x1 of its mask, to the members of the group its ID names: user and
  // group IDs are counted apart, so the bit alone tells which one it is.
  bool EntryApplies(unsigned int nEntryID, unsigned int nMask);
  unsigned char SetAccessTable(bool bStreams, const VCM::CArray<unsigned int>& aUsers,
                               const VCM::CArray<unsigned int>& aPermissions);
  void ResetOnlineStreamEnums();
  void ReadUserRepos(VCM::CBuffer& msg, uint32_t nConnectionID, VCM::CArray<VDB::TUserReposRecord>& aRepos);
  bool StoreUserRepos(uint32_t nConnectionID, VCM::CArray<VDB::TUserReposRecord>& aReceived);
  void FreeEvents();
  // Takes the first event that came, if one did.
  bool TakeEvent(TEvent* pEvent);
  // A request without arguments whose reply is its status alone.
  unsigned char CallWithoutArguments(uint16_t nMethod, bool bNoTimeout);

  IConnectionProxyBase* m_pProxy;
  int32_t m_nAuthState;
  THandleMap m_tHandleMap;
  VRW::TObjectInvokeRef<CMsgTarget> m_tUserEnum;
  VRW::TObjectInvokeRef<CMsgTarget> m_tGroupEnum;
  VRW::TObjectInvokeRef<CMsgTarget> m_atCached[CACHED_COUNT];
  std::unique_ptr<VRO::CUserIssueTypeEnum> m_pUserIssueTypes;
  VCM::CArray<VDB::TUserReposRecord> m_aUserRepos;
  VCM::CArray<unsigned int> m_aFileAccessUsers;
  VCM::CArray<unsigned int> m_aFileAccessPermissions;
  VCM::CArray<unsigned int> m_aStreamAccessUsers;
  VCM::CArray<unsigned int> m_aStreamAccessPermissions;
  uint32_t m_nUserID;
  uint32_t m_nUserAccess;
  uint32_t m_nConnectionAccess;
  VCM::CArray<unsigned int> m_aUserGroupMap;
  VCM::CString m_strUser;
  VCM::CString m_strPassword;
  VCM::CString m_strClient;
  uint32_t m_nPlatform;
  uint16_t m_nVersionYear;
  uint8_t m_nVersionRevision;
  uint8_t m_nPatchLetter;
  uint32_t m_nBuildNumber;
  uint32_t m_nCapabilities;
  VCM::CIdentity m_tServerIdentity;
  bool m_bDetailsReceived;
  // An authentication request went to the current peer.
  bool m_bRequestSent;
  // A referral came after the request: the referred peer gets it again once
  // it has shown the registered identity.
  bool m_bResendRequest;
  // This attempt followed a referral; its peer has yet to show the identity.
  bool m_bReferred;
  bool m_bReferredUnchecked;
  // The peer failed the identity rule: no credentials go to it.
  bool m_bPeerRefused;
  // Keyed by request ID: a checkout keeps many calls in flight and asks
  // after each of them on every turn of its wait.
  TPendingCalls m_mapPendingCalls;
  uint32_t m_nNextRequestID;
  VCM::CList<TEvent*> m_lstEvents;
  CListener* m_pListener;
  VCM::CArray<VRW::TObjectInvokeRef<CMsgTarget>> m_aDispatchStack;
  VCM::CRingBuffer m_tDelayed;
  WIRE::CLongMessage m_tLongIn;
  WIRE::CLongMessage m_tLongDelayed;
  // A long message the put-aside queue could not hand over yet: it cannot
  // be rewound into the queue, so it waits here, in front of the queue.
  std::optional<VCM::CBuffer> m_oDelayedFront;
  // The receive buffer a drain takes and gives back (DispatchIncoming).
  VCM::CBuffer m_tKeptIncoming;
  bool m_bClosing;
  bool m_bRegistered;
  bool m_bEventsRequested;
  bool m_bProxyOffline;
  // A failure is shown and takes the proxy offline once, however many
  // nested dispatches it passes through on its way up.
  int m_nDispatchDepth;
  bool m_bDispatchErrorHandled;
};

} // namespace VRM
} // namespace KOLVEX
