#pragma once
// The client's handle on one server: it owns the live connection and makes
// it on demand, connects waiting or in the background under the auto-connect
// rules, keeps the user's online choice, holds one view per repository the
// user may see, caches the connection access word and answers version
// questions. A registered proxy belongs to a server of the local connection
// database and is the only kind that reads or writes it; a clone connects on
// a connection of its own and never touches the main window.

#include "VCMArray.h"
#include "VRMConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {
class TUserReposRecord;
}
namespace VRO {
class CReposViewProxy;
}

namespace VRM {

class CConnection;
class CConnectionImpl;

class CConnectionProxy : public CConnectionProxyBase
{
public:
  // Seconds since 1970, replaceable so that the retry rules can be tested
  // without sleeping.
  typedef int32_t (*TSecondsSource)();

  enum
  {
    TRANSACTION_TIMEOUT_MS = 60000,
    // The longest wait between automatic retries after failures in a row.
    MAX_RETRY_WAIT_S = 60
  };

  CConnectionProxy(const CServerInfo& info, bool bRegistered);
  // A clone: online, with no connection yet.
  CConnectionProxy(const CConnectionProxy& other);
  // Copies nothing: a proxy's state belongs to its connection.
  CConnectionProxy& operator=(const CConnectionProxy& other);
  ~CConnectionProxy() override;

  // Retrying after a failure, under the registration's two auto-connect flags.
  virtual bool ShouldAutoConnectAfterFailure() const;

  IConnectionProxyBase* Clone() override;
  bool IsClone() const override { return m_bClone; }
  CServerInfo& GetServerInfo() override { return m_oServerInfo; }
  void SetServerInfo(const CServerInfo& info) override { m_oServerInfo = info; }
  unsigned int GetConnectionID() const override { return m_oServerInfo.GetConnectionID(); }
  unsigned int GetConnectionAccess() const override { return m_oServerInfo.GetConnectionAccess(); }
  bool HasPreviousFailures() const override { return m_bPreviousFailures; }
  void SetHasPreviousFailures(bool bFailures) override;
  bool IsConnected() override;
  bool IsSecured() const;
  bool AuthenticationFailure() const;
  VRW::TObjectInvokeRef<CConnection> GetRawConnection() const override;
  void SetUserAccess(unsigned int) override {}

  bool Connect() override;
  // Starts or advances a connection without waiting for the login; true
  // while the attempt is under way or done.
  bool AsyncConnect();
  bool ShouldAutoConnect() const override;
  VRW::TObjectInvokeRef<CConnection> GetConnectionOnline() override;
  void GoOnline() override;
  void GoOffline() override;
  void OnDisconnected() override;
  void Refresh();
  void DoClosedown() override;
  void NtfReposChange() override { m_bReposViewsInitialised = false; }
  // A socket connect that went on in the background has failed.
  void OnConnectFailed() override;

  bool GetFirstRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) override;
  bool GetNextRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition) override;
  bool GetReposByID(unsigned int nReposID, VRO::CReposViewProxy*& pView) override;
  bool GetReposByName(const wchar_t* pszName, VRO::CReposViewProxy*& pView) override;
  bool FindReposForPath(const VCM::CFilePath& path, VRO::CReposViewProxy*& pView,
                        VRW::TObjectRef<VRW::CWorkspace>& workspace, VCM::CFilePath& workspacePath,
                        VCM::CFilePath* pReposPath) override;
  void InitialiseReposViews();

  void SetConnectionAccess(unsigned int nAccess) override;
  bool GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch,
                        bool bConnect) override;
  bool IsServerVersionAtLeast(int nMajor, int nMinor, int nRevision, bool bConnect) override;
  bool IsServerVersionAtLeast(int nMajor, int nMinor, bool bConnect) override;

  bool IsRegistered() const { return m_bRegistered; }
  bool IsOnline() const { return m_bOnline; }
  bool IsConnecting() const { return m_bConnecting; }
  bool IsAsyncAuthenticating() const { return m_bAsyncAuthenticating; }
  bool AreReposViewsInitialised() const { return m_bReposViewsInitialised; }
  int32_t GetFailureTime() const { return m_tFailureTime; }
  int GetFailuresInARow() const { return m_nFailuresInARow; }
  CConnectionImpl* GetConnectionImpl() const { return m_pConnectionImpl; }

  static void SetSecondsSource(TSecondsSource pfnSource);
  static int32_t Now();

private:
  static int SortReposViews(const VRW::TObjectInvokeRef<VRO::CReposViewProxy>* pFirst,
                            const VRW::TObjectInvokeRef<VRO::CReposViewProxy>* pSecond);

  void CreateConnection();
  void ReleaseConnection();
  // A connection attempt failed: retries wait longer the more fail in a row.
  void NoteFailedAttempt();
  int32_t RetryWait() const;
  void ShowConnecting();
  void SetStatusText(const VCM::CString& strText);
  void NotifyConnectionStatus();
  void QueueConnectionNode();
  void LoadViewsFromDatabase(VCM::CArray<VRW::TObjectInvokeRef<VRO::CReposViewProxy>>& aOld);
  void LoadViewsFromConnection(VCM::CArray<VRW::TObjectInvokeRef<VRO::CReposViewProxy>>& aOld);
  void TakeView(const VDB::TUserReposRecord& record, VCM::CArray<VRW::TObjectInvokeRef<VRO::CReposViewProxy>>& aOld);
  void StoreConnectionAccess(unsigned int nAccess);

  VRW::TObjectInvokeRef<CConnection> m_oConnection;
  CConnectionImpl* m_pConnectionImpl;
  CServerInfo m_oServerInfo;
  bool m_bReposViewsInitialised;
  VCM::CArray<VRW::TObjectInvokeRef<VRO::CReposViewProxy>> m_aReposViews;
  bool m_bConnecting;
  bool m_bAsyncAuthenticating;
  bool m_bOnline;
  bool m_bClosingDown;
  bool m_bPreviousFailures;
  int32_t m_tFailureTime;
  bool m_bRegistered;
  bool m_bClone;
  int m_nFailuresInARow;
  // Counts status notices, so a connect whose login already went online
  // (and told the main window) does not tell it a second time.
  unsigned int m_nStatusNotices;
};

} // namespace VRM
} // namespace KOLVEX
