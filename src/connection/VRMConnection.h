#pragma once
// The abstract connection to one server. A connection is itself the message
// target with handle 0; the transport and the protocol engine implement the
// rest. Header-only, so that the core can call a connection without linking
// the connection layer.

#include "VCMArray.h"
#include "VCMBuffer.h"
#include "VCMString.h"
#include "VRMMsgTarget.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VCM {
class CMutex;
}
namespace VFH {
class CReadStream;
}
namespace VRO {
class CReposView;
class CEventEnum;
class CPolicySetEnum;
class CScriptEnum;
class CPluginEnum;
class CConnectionEnum;
class CIssueTypeEnum;
class CIssueStateEnum;
class CIssueActionEnum;
class CIssueFormEnum;
class CIssueFormCtrlEnum;
class CIssueFieldEnum;
class CIssueTemplateEnum;
class CUserIssueTypeEnum;
class CMIMEEnum;
class CUserEnum;
class CGroupEnum;
class CCustomActionEnum;
struct TStreamDataUser;
} // namespace VRO
namespace VDB {
enum TPermission : uint32_t;
}

enum TKVXPluginRequest : int32_t;

namespace VRM {

class CServerInfo;
class CListener;
class CEvent;
struct TEvent;
enum TPlatform : uint32_t;

class CConnection : public CMsgTarget
{
public:
  CConnection() : CMsgTarget(nullptr, 0) { SetConnection(this); }
  ~CConnection() override { ForgetConnection(this); }

  virtual bool WaitForConnection(bool bWaitForAuthentication) = 0;
  // Sessions that ended, the socket closed by either end. An answer is
  // awaited only within the session its request went out in: once this
  // count moves on, no answer comes, however soon a new session starts.
  virtual unsigned int GetEndedSessions() const { return 0; }
  virtual bool Authenticate(const wchar_t* pszClient, const wchar_t* pszUser, const wchar_t* pszPassword) = 0;
  // False when no request could be sent.
  virtual bool AsyncAuthenticate(const VCM::CString& strClient, const VCM::CString& strUser,
                                 const VCM::CString& strPassword) = 0;
  virtual bool WaitingForCapabilities() const = 0;
  virtual void Closedown() = 0;
  virtual void OnClosedown() = 0;
  virtual IConnectionProxyBase* GetProxy() const = 0;
  virtual const CServerInfo& GetServerInfo() const = 0;
  virtual void SetServerInfo(const CServerInfo& info) = 0;

  // The administration requests answer the server's status: 0 success,
  // 4 access denied, anything else a failure.
  virtual unsigned char AddRepository(const VCM::CString& strName, const VCM::CString& strInitialProjectName,
                                      bool bFirst, bool bSecond, bool bThird, const VCM::CString& strIssueRefFormat,
                                      const VCM::CArray<unsigned int>& aUsers1,
                                      const VCM::CArray<unsigned int>& aPermissions1,
                                      const VCM::CArray<unsigned int>& aUsers2,
                                      const VCM::CArray<unsigned int>& aPermissions2) = 0;
  virtual unsigned char DeleteRepository(unsigned int nReposID, const VCM::CString& strName) = 0;
  virtual bool CreateReposViewOnline(unsigned int nReposID, const VCM::CString& strName,
                                     VRO::CReposView*& pView) = 0;
  virtual uint32_t BeginAsyncCreateReposView(unsigned int nReposID, const VCM::CString& strName) = 0;
  virtual VRO::CReposView* CompleteAsyncCreateReposView(VCM::CBuffer& reply) = 0;

  // The enumerations the server announced after login, held by the
  // connection; null until then.
  virtual VRO::CUserEnum* GetUserEnum() const = 0;
  virtual VRO::CGroupEnum* GetGroupEnum() const = 0;
  virtual VRO::CEventEnum* GetEventEnum() = 0;
  virtual VRO::CPolicySetEnum* GetPolicySetEnum() = 0;
  virtual VRO::CScriptEnum* GetScriptEnum() = 0;
  // A new object on every call, which the caller releases.
  virtual VRO::CPluginEnum* GetPluginEnum() = 0;
  virtual unsigned char SetPluginRequest(unsigned int nPluginID, TKVXPluginRequest request) = 0;
  virtual VRW::TObjectInvokeRef<VRO::CConnectionEnum> GetConnectionEnum() = 0;
  virtual VRO::CIssueTypeEnum* GetIssueTypeEnum() = 0;
  virtual VRO::CIssueStateEnum* GetIssueStateEnum() = 0;
  virtual VRO::CIssueActionEnum* GetIssueActionEnum() = 0;
  virtual VRO::CIssueFormEnum* GetIssueFormEnum() = 0;
  virtual VRO::CIssueFormCtrlEnum* GetIssueFormCtrlEnum() = 0;
  virtual VRO::CIssueFieldEnum* GetIssueFieldEnum() = 0;
  virtual VRO::CIssueTemplateEnum* GetIssueTemplateEnum() = 0;
  virtual VRO::CUserIssueTypeEnum* GetUserIssueTypeEnum() = 0;
  virtual bool UpdateUserIssueTypeTbl() = 0;
  virtual VRO::CMIMEEnum* GetMIMEEnum() = 0;
  virtual VRO::CCustomActionEnum* GetCustomActionEnum(unsigned int nFirst, unsigned int nSecond, bool bFlag) = 0;

  virtual const VCM::CArray<unsigned int>& GetAccessUsers() const = 0;
  virtual const VCM::CArray<unsigned int>& GetAccessPermissions() const = 0;
  // The server's status, or 1 when nothing could be sent.
  virtual unsigned char SetFilePermissions(const VCM::CArray<unsigned int>& aUsers,
                                           const VCM::CArray<unsigned int>& aPermissions) = 0;
  virtual bool HaveFolderPermission(VDB::TPermission permission) = 0;
  virtual const VCM::CArray<unsigned int>& GetStreamAccessUsers() const = 0;
  virtual const VCM::CArray<unsigned int>& GetStreamAccessPermissions() const = 0;
  virtual unsigned char SetStreamPermissions(const VCM::CArray<unsigned int>& aUsers,
                                             const VCM::CArray<unsigned int>& aPermissions) = 0;
  virtual bool HaveStreamPermission(VDB::TPermission permission) = 0;

  virtual void SetObjectHandleMap(unsigned short nHandle, CMsgTarget* pTarget) = 0;
  virtual void ReleaseObjectHandle(unsigned short nHandle) = 0;
  virtual VRW::TObjectInvokeRef<CMsgTarget> ObjectFromHandle(unsigned short nHandle) = 0;
  virtual void ProcessMsgs() = 0;

  virtual uint32_t GetUserID() const = 0;
  virtual VCM::CArray<unsigned int> GetUserGroupMap() const = 0;
  virtual VRO::TStreamDataUser GetStreamDataUser(const unsigned int& nPermissions) = 0;
  virtual void Refresh() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual bool AuthenticationFailure() const = 0;
  virtual bool IsSecured() const { return false; }

  virtual unsigned char TruncateLog() = 0;
  virtual unsigned char BeginBackup() = 0;
  virtual unsigned char EndBackup() = 0;
  virtual unsigned char MakeSnapshots() = 0;
  virtual unsigned char WriteDBStats() = 0;
  virtual unsigned char ClearDBStats() = 0;

  virtual bool HasAdequateDataQueued() const = 0;
  virtual void SetBulkTransferObject(CMsgTarget* pTarget) = 0;

  virtual VCM::CString GetServerVersion() const = 0;
  virtual void GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch) const = 0;
  virtual void GetServerVersion(TPlatform& platform, unsigned short& nYear, unsigned char& nRevision,
                                unsigned char& nPatch) const = 0;

  virtual uint32_t AsyncMethodCall(unsigned short nHandle, unsigned short nCode, VCM::CBuffer& msg) = 0;
  virtual bool AsyncMethodCallFinished(unsigned int nRequestID) = 0;
  virtual void GetAsyncMethodCallResult(unsigned int nRequestID, VCM::CBuffer& reply) = 0;
  virtual VCM::CString GetMyIssuesFilter(bool bIncludeGroups) = 0;
  // The listener hears of the action's completion; it replaces one still
  // waiting, which then hears nothing.
  virtual unsigned char PerformCustomAction(unsigned int nActionID, unsigned int nReposID, unsigned int nStreamID,
                                            unsigned int nChangeID, CListener* pListener) = 0;

  virtual void ProcessEvents(CEvent* pEvent, bool* pbDone, unsigned int nTimeout) = 0;
  virtual void ProcessEventsNoLock(CEvent* pEvent, bool* pbDone, unsigned int nTimeout) = 0;
  virtual void ProcessEventsAndIdle() = 0;
  virtual void EnableNotifications(bool bEnable) = 0;
  virtual bool WaitForEvent(TEvent* pEvent, CEvent* pWakeUp) = 0;
  virtual void CustomActionReply(const VCM::CString& strText, unsigned short nCode, bool bFirst, bool bSecond) = 0;
  virtual void OnCloseListener() = 0;
  virtual void Disconnect() = 0;
  virtual VCM::CMutex& GetMutex() = 0;

  virtual void QueueMsgData(void* pData, unsigned int nSize) = 0;
  virtual unsigned int QueueDataMsg(unsigned short nHandle, unsigned short nCode, VFH::CReadStream* pStream,
                                    unsigned int nSize, bool bAsBuffer) = 0;
  virtual void DispatchQueuedMsgs() = 0;
  // Whether the caller goes on with the next message.
  virtual bool DispatchMsg(VCM::CBuffer& msg, bool bDelayed) = 0;
  // False when it had to stop at a message that is still blocked.
  virtual bool DispatchDelayedMsgs() = 0;

  // The data lock hooks; the system's transport needs no lock of its own.
  virtual void LockForDataRead() {}
  virtual void UnlockForDataRead() {}
  virtual void LockForDataWrite() {}
  virtual void UnlockForDataWrite() {}
  virtual bool IsClosing() const = 0;
  virtual void OnGetCustomActionReply(VCM::CBuffer& reply) = 0;
};

} // namespace VRM
} // namespace KOLVEX
