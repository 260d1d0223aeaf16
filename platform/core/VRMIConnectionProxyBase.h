#pragma once
// The interface through which the core talks back to the client: messages,
// progress, method-call bracketing and notifications. The client's proxy
// base implements the displays and progress; the connection proxy the rest.
// The launch operations (editor, diff, merge, default application) are
// declared by the client's proxy base, since their arguments are the
// client's window types, which the core does not see.

#include "KVXMsgType.h"
#include "KVXPlatformTypes.h"
#include "VCMArray.h"
#include "VCMIdentity.h"
#include "VCMString.h"
#include "VRWObjectInvokeRef.h"
#include "VRWObjectRef.h"
#include "VRWRefCounted.h"

#include <wx/strvararg.h>

#include <atomic>
#include <cstdint>

namespace KOLVEX {

namespace VRM {

class CConnection;
class CServerInfo;

namespace ProxyArgs {
// Turns a display argument into what a C variadic call can carry.
inline const wchar_t* Pass(const wxString& text)
{
  return text.wc_str();
}
inline const wchar_t* Pass(const wchar_t* pszText)
{
  return pszText;
}
template <class T>
T Pass(T value)
{
  static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T>, "display arguments are numbers or texts");
  return value;
}
} // namespace ProxyArgs

class IConnectionProxyBase : public VRW::CRefCounted
{
public:
  typedef void (*TMessageCallback)(TMsgType, const VCM::CString&, void*);

  IConnectionProxyBase();
  ~IConnectionProxyBase() override;

  virtual IConnectionProxyBase* Clone() = 0;
  virtual bool IsClone() const = 0;
  virtual bool Connect() = 0;
  virtual void OnDisconnected() = 0;
  virtual void DoClosedown() = 0;
  virtual bool IsConnected() = 0;
  virtual void DoDisplayInfoMsg(const wchar_t* pszFormat, ...) = 0;
  virtual void DoDisplayInfoMsgA(const char* pszFormat, ...) = 0;
  virtual void DoDisplayNtfMsg(const wchar_t* pszFormat, ...) = 0;
  virtual void DoDisplayNtfMsgA(const char* pszFormat, ...) = 0;
  virtual void DoDisplayDebugMsg(const wchar_t*, ...) {}
  virtual void DoDisplayDebugMsgA(const wchar_t*, ...) {}
  virtual void DoDisplayWarningMsg(const wchar_t* pszFormat, ...) = 0;
  virtual void DoDisplayWarningMsgA(const char* pszFormat, ...) = 0;
  virtual void DoDisplayErrorMsg(const wchar_t* pszFormat, ...) = 0;
  virtual void DoDisplayErrorMsgA(const char* pszFormat, ...) = 0;
  virtual void SetMessageCallback(TMessageCallback pfnCallback, void* pvUserData) = 0;
  virtual bool FindReposForPath(const VCM::CFilePath& path, VRO::CReposViewProxy*& pView,
                                VRW::TObjectRef<VRW::CWorkspace>& workspace, VCM::CFilePath& workspacePath,
                                VCM::CFilePath* pReposPath) = 0;
  virtual bool GetFirstRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) = 0;
  virtual bool GetNextRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) = 0;
  virtual bool GetReposByID(unsigned int nReposID, VRO::CReposViewProxy*& pView) = 0;
  virtual bool GetReposByName(const wchar_t* pszName, VRO::CReposViewProxy*& pView) = 0;
  virtual void OnProgressUpdate(int nPosition, const wchar_t* pszText) = 0;
  virtual VRW::TObjectInvokeRef<CConnection> GetConnectionOnline() = 0;
  virtual VRW::TObjectInvokeRef<CConnection> GetRawConnection() const = 0;
  virtual CServerInfo& GetServerInfo() = 0;
  virtual void SetServerInfo(const CServerInfo& info) = 0;
  virtual unsigned int GetConnectionID() const = 0;
  virtual unsigned int GetConnectionAccess() const = 0;
  virtual bool ShouldAutoConnect() const = 0;
  virtual void GoOnline() = 0;
  virtual void GoOffline() = 0;
  virtual bool IsServerVersionAtLeast(int nMajor, int nMinor, bool bConnect) = 0;
  virtual bool IsServerVersionAtLeast(int nMajor, int nMinor, int nRevision, bool bConnect) = 0;
  virtual bool GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch,
                                bool bConnect) = 0;
  virtual void EnableInfoMessages(bool bEnable) = 0;
  virtual void EnableDebugMessages(bool) {}
  virtual void SetInteractive(bool bInteractive) = 0;
  virtual void OnNotification(unsigned int nKey1, unsigned int nBits, unsigned int nKey2) = 0;
  virtual bool HasPreviousFailures() const = 0;
  virtual void SetHasPreviousFailures(bool bFailures) = 0;
  virtual void OnMultiProgressBegin(const wchar_t* pszMessage, int nSteps) = 0;
  virtual void OnMultiProgressEnd() = 0;
  virtual void OnProgressBegin(const wchar_t* pszText, int nRange, bool bAllowCancel, bool bShowNow) = 0;
  virtual void OnProgressEnd() = 0;
  virtual void OnProgressSetAllowCancel(bool bAllow) = 0;
  virtual void OnProgressSetDoCancel(bool bDoCancel) = 0;
  virtual bool OnProgressGetDoCancel() const = 0;
  virtual void BeginMethodCall();
  virtual void EndMethodCall();

  // What the server tells the connection after login. Only the connection
  // proxy keeps them; every other proxy lets them go.
  virtual void SetUserAccess(unsigned int) {}
  virtual void SetConnectionAccess(unsigned int) {}
  // The user's repositories changed: views are built again on next use.
  virtual void NtfReposChange() {}
  // A socket connect that went on in the background has failed.
  virtual void OnConnectFailed() {}

  // This installation's identity, sent in the hello message.
  VCM::CIdentity GetIdentity() const;

  // Method calls open on this proxy.
  unsigned int GetOpenMethodCalls() const { return m_nOpenMethodCalls.load(); }

  // Outside text is shown as it stands, never read as a format.
  void DisplayErrorMsg(const wxFormatString& text) { DoDisplayErrorMsg(L"%s", text.InputAsString().wc_str()); }

  // A format of ours with its arguments.
  template <class... TArgs>
  void DisplayErrorMsg(const wxFormatString& format, TArgs... args)
  {
    DoDisplayErrorMsg(static_cast<const wchar_t*>(format), ProxyArgs::Pass(args)...);
  }

protected:
  VCM::CArray<VCM::CString> m_aStrings;

private:
  std::atomic<unsigned int> m_nOpenMethodCalls;
};

} // namespace VRM
} // namespace KOLVEX
