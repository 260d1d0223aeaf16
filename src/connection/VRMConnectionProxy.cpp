#include "VRMConnectionProxy.h"

#include "TDBDatabaseError.h"
#include "VCMVersion.h"
#include "VDBConnectionRecord.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VDBUserReposRecord.h"
#include "VRMClientSide.h"
#include "VRMConnectDB.h"
#include "VRMConnectDBAutoAttach.h"
#include "VRMConnectionImpl.h"
#include "VRMServerDisconnected.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"

#include <atomic>
#include <ctime>

namespace KOLVEX {
namespace VRM {

namespace {

typedef VRW::TObjectInvokeRef<VRO::CReposViewProxy> TViewRef;
typedef VCM::CArray<TViewRef> TViews;

int32_t SystemSeconds()
{
  return static_cast<int32_t>(std::time(nullptr));
}

std::atomic<CConnectionProxy::TSecondsSource> s_pfnSeconds{&SystemSeconds};

} // namespace

// --- construction ----------------------------------------------------------------------

CConnectionProxy::CConnectionProxy(const CServerInfo& info, bool bRegistered)
  : m_pConnectionImpl(nullptr), m_oServerInfo(info), m_bReposViewsInitialised(false), m_aReposViews(0),
    m_bConnecting(false), m_bAsyncAuthenticating(false), m_bOnline(false), m_bClosingDown(false),
    m_bPreviousFailures(false), m_tFailureTime(0), m_bRegistered(bRegistered), m_bClone(false),
    m_nFailuresInARow(0), m_nStatusNotices(0)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (m_bRegistered && pDB != nullptr)
    pDB->SetCurrentProxy(this);
}

CConnectionProxy::CConnectionProxy(const CConnectionProxy& other)
  : CConnectionProxyBase(other), m_pConnectionImpl(nullptr), m_oServerInfo(other.m_oServerInfo),
    m_bReposViewsInitialised(false), m_aReposViews(0), m_bConnecting(false), m_bAsyncAuthenticating(false),
    m_bOnline(true), m_bClosingDown(false), m_bPreviousFailures(false), m_tFailureTime(0),
    m_bRegistered(other.m_bRegistered), m_bClone(true), m_nFailuresInARow(0), m_nStatusNotices(0)
{
}

CConnectionProxy& CConnectionProxy::operator=(const CConnectionProxy&)
{
  return *this;
}

CConnectionProxy::~CConnectionProxy()
{
  // Windows may hold a view longer than its proxy lives.
  for (int i = 0; i < m_aReposViews.GetCount(); ++i)
    m_aReposViews[i]->Closedown();
  m_aReposViews.RemoveAll(true);
  if (m_oConnection.IsOk())
  {
    ReleaseConnection();
    if (!m_bClone)
    {
      NotifyConnectionStatus();
      SetStatusText(VCM::CString());
    }
  }
  CConnectDB* pDB = CConnectDB::GetDB();
  if (m_bRegistered && pDB != nullptr && pDB->GetCurrentProxy() == this)
    pDB->SetCurrentProxy(nullptr);
}

IConnectionProxyBase* CConnectionProxy::Clone()
{
  return new CConnectionProxy(*this);
}

// --- state ---------------------------------------------------------------------------------

void CConnectionProxy::SetSecondsSource(TSecondsSource pfnSource)
{
  s_pfnSeconds.store(pfnSource != nullptr ? pfnSource : &SystemSeconds);
}

int32_t CConnectionProxy::Now()
{
  return s_pfnSeconds.load()();
}

void CConnectionProxy::SetHasPreviousFailures(bool bFailures)
{
  m_bPreviousFailures = bFailures;
  m_tFailureTime = Now();
  if (!bFailures)
    m_nFailuresInARow = 0;
}

void CConnectionProxy::NoteFailedAttempt()
{
  ++m_nFailuresInARow;
  SetHasPreviousFailures(true);
}

int32_t CConnectionProxy::RetryWait() const
{
  int32_t nWait = 1;
  for (int i = 1; i < m_nFailuresInARow && nWait < MAX_RETRY_WAIT_S; ++i)
    nWait *= 2;
  return nWait < MAX_RETRY_WAIT_S ? nWait : int32_t(MAX_RETRY_WAIT_S);
}

bool CConnectionProxy::IsConnected()
{
  return m_pConnectionImpl != nullptr && m_pConnectionImpl->IsConnected() && m_pConnectionImpl->IsAuthenticated();
}

bool CConnectionProxy::IsSecured() const
{
  return m_pConnectionImpl != nullptr && m_pConnectionImpl->IsSecured();
}

bool CConnectionProxy::AuthenticationFailure() const
{
  return m_pConnectionImpl == nullptr || m_pConnectionImpl->AuthenticationFailure();
}

VRW::TObjectInvokeRef<CConnection> CConnectionProxy::GetRawConnection() const
{
  return VRW::TObjectInvokeRef<CConnection>(m_pConnectionImpl);
}

void CConnectionProxy::CreateConnection()
{
  if (m_oConnection.IsOk())
    return;
  m_pConnectionImpl = new CConnectionImpl(this);
  m_oConnection = VRW::TObjectInvokeRef<CConnection>(m_pConnectionImpl);
  m_pConnectionImpl->SetRegistered(m_bRegistered);
}

void CConnectionProxy::ReleaseConnection()
{
  // Whoever still waits on it must not wait for this proxy any more.
  m_pConnectionImpl->OnProxyOffline();
  m_pConnectionImpl->EndSessionForWaiters();
  m_pConnectionImpl = nullptr;
  m_oConnection = VRW::TObjectInvokeRef<CConnection>();
}

// --- the main window -----------------------------------------------------------------------

void CConnectionProxy::SetStatusText(const VCM::CString& strText)
{
  ClientSide().SetStatusText(strText);
}

void CConnectionProxy::ShowConnecting()
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"Connecting to %s...", m_oServerInfo.GetServer().wc_str());
  SetStatusText(strText);
}

void CConnectionProxy::NotifyConnectionStatus()
{
  ++m_nStatusNotices;
  ClientSide().NtfConnectionStatus();
}

void CConnectionProxy::QueueConnectionNode()
{
  ClientSide().QueueConnectionNodeRedraw(m_oServerInfo);
}

// --- connecting ----------------------------------------------------------------------------

bool CConnectionProxy::Connect()
{
  CreateConnection();
  // A disconnection during the call must not free the connection under it.
  VRW::TObjectInvokeRef<CConnection> hold = m_oConnection;
  CConnectionImpl* pImpl = m_pConnectionImpl;
  if (!m_bClone)
    ShowConnecting();
  bool bResult = false;
  const unsigned int nNoticesBefore = m_nStatusNotices;
  try
  {
    if (!pImpl->Connect(true))
      NoteFailedAttempt();
    else
    {
      m_bConnecting = true;
      if (m_pConnectionImpl != pImpl || !pImpl->WaitForConnection(false))
        NoteFailedAttempt();
      else
      {
        const VCM::CString& strPassword = m_oServerInfo.GetPassword();
        bResult = pImpl->Authenticate(m_oServerInfo.GetClient().wc_str(), m_oServerInfo.GetUser().wc_str(),
                                      strPassword.empty() ? nullptr : strPassword.wc_str());
        if (bResult && !m_bClone && m_nStatusNotices == nNoticesBefore)
          NotifyConnectionStatus();
      }
      m_bConnecting = false;
    }
  }
  catch (...)
  {
    // The attempt is over also when a loss unwinds it.
    m_bConnecting = false;
    if (!m_bClone)
      SetStatusText(VCM::CString());
    throw;
  }
  if (!m_bClone)
    SetStatusText(VCM::CString());
  return bResult;
}

bool CConnectionProxy::AsyncConnect()
{
  CreateConnection();
  VRW::TObjectInvokeRef<CConnection> hold = m_oConnection;
  CConnectionImpl* pImpl = m_pConnectionImpl;
  if (pImpl->IsConnected())
  {
    m_bConnecting = false;
    if (pImpl->IsAuthenticated() || pImpl->GetAuthState() == CConnectionImpl::AUTH_STATE_IN_PROGRESS)
      return true;
    if (pImpl->WaitingForCapabilities() || m_bAsyncAuthenticating)
      return true;
    m_bAsyncAuthenticating = true;
    if (pImpl->AsyncAuthenticate(m_oServerInfo.GetClient(), m_oServerInfo.GetUser(), m_oServerInfo.GetPassword()))
      return true;
  }
  else if (m_bConnecting && pImpl->IsConnecting())
  {
    // The socket connect goes on in the background; starting it again
    // would drop it.
    return true;
  }
  else
  {
    if (!m_bClone)
      ShowConnecting();
    m_bConnecting = true;
    if (pImpl->Connect(false))
      return true;
    NoteFailedAttempt();
    m_bConnecting = false;
  }
  if (!m_bClone)
    SetStatusText(VCM::CString());
  return false;
}

void CConnectionProxy::OnConnectFailed()
{
  if (!m_bConnecting)
    return;
  m_bConnecting = false;
  NoteFailedAttempt();
  if (!m_bClone)
    SetStatusText(VCM::CString());
}

bool CConnectionProxy::ShouldAutoConnect() const
{
  if (m_bOnline)
    return true;
  if (!m_oServerInfo.GetAutoConnect())
    return false;
  if (!m_bPreviousFailures)
    return true;
  return ShouldAutoConnectAfterFailure();
}

bool CConnectionProxy::ShouldAutoConnectAfterFailure() const
{
  if (!m_oServerInfo.GetAutoConnect() || !m_oServerInfo.GetAutoConnectAfterFailure())
    return false;
  return static_cast<int64_t>(Now()) >= static_cast<int64_t>(m_tFailureTime) + RetryWait();
}

VRW::TObjectInvokeRef<CConnection> CConnectionProxy::GetConnectionOnline()
{
  if (!m_oConnection.IsOk() && ShouldAutoConnect())
    CreateConnection();
  if (!m_oConnection.IsOk())
    return VRW::TObjectInvokeRef<CConnection>();
  if (!m_pConnectionImpl->IsConnected() && !m_bConnecting && !m_bAsyncAuthenticating)
  {
    if (!ShouldAutoConnect())
      return VRW::TObjectInvokeRef<CConnection>();
    if (!Connect() || !m_oConnection.IsOk() || !m_pConnectionImpl->IsConnected())
      return VRW::TObjectInvokeRef<CConnection>();
    if (!m_pConnectionImpl->IsAuthenticated())
      return VRW::TObjectInvokeRef<CConnection>();
    return m_oConnection;
  }
  // What the wait dispatches can take the proxy offline and release the
  // proxy's reference; the connection goes only after the wait.
  VRW::TObjectInvokeRef<CConnection> hold = m_oConnection;
  bool bUp = false;
  try
  {
    bUp = hold->WaitForConnection(true);
  }
  catch (const EServerDisconnected&)
  {
    // The loss came from the wait this call started: the proxy went
    // offline, which is an answer, not a failure of the caller's.
    if (m_oConnection == hold)
      throw;
  }
  if (!bUp || m_oConnection != hold)
    return VRW::TObjectInvokeRef<CConnection>();
  return hold;
}

// --- online and offline --------------------------------------------------------------------

void CConnectionProxy::GoOnline()
{
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  bool bMore = GetFirstRepos(pView, nPosition);
  if (m_pConnectionImpl != nullptr && m_pConnectionImpl->IsSecured())
  {
    uint32_t nInfo = 0;
    VCM::CString strInfo = m_pConnectionImpl->GetSecurityInfo(nInfo);
    if (m_bConnecting && !strInfo.empty())
      DoDisplayInfoMsg(L"%s", strInfo.wc_str());
  }
  m_bConnecting = false;
  m_bOnline = true;
  m_bAsyncAuthenticating = false;
  m_nFailuresInARow = 0;
  for (; bMore; bMore = GetNextRepos(pView, nPosition))
    pView->GoOnline();
  if (m_bClone)
    return;
  QueueConnectionNode();
  NotifyConnectionStatus();
}

void CConnectionProxy::GoOffline()
{
  m_bOnline = false;
  m_bAsyncAuthenticating = false;
  SetHasPreviousFailures(true);
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool bMore = GetFirstRepos(pView, nPosition); bMore; bMore = GetNextRepos(pView, nPosition))
    pView->GoOffline();
  if (!m_bClone)
    QueueConnectionNode();
  if (m_oConnection.IsOk())
    OnDisconnected();
}

void CConnectionProxy::OnDisconnected()
{
  if (m_oConnection.IsOk())
  {
    // A dispatch under way on this stack must not read on from a connection
    // let go of, so it is unwound. A call that waits for an answer ends by
    // itself once it sees the connection let go of, and whoever catches
    // that loss shows it; whoever took the proxy offline meanwhile (a
    // command, a test, a handler run from the wait's yield) is not the one
    // waiting, and a throw would reach a caller that expects none.
    const bool bDispatching = m_pConnectionImpl->IsDispatchingMsgs();
    const bool bCallWaits = GetOpenMethodCalls() != 0;
    ReleaseConnection();
    if (bDispatching)
      throw EServerDisconnected();
    if (bCallWaits)
      return;
  }
  if (!m_bClone)
  {
    NotifyConnectionStatus();
    SetStatusText(VCM::CString());
  }
}

void CConnectionProxy::Refresh()
{
  if (IsConnected())
  {
    VRW::TObjectInvokeRef<CConnection> connection = GetConnectionOnline();
    if (connection.IsOk())
      connection->Refresh();
  }
  VRO::CReposViewProxy* pView = nullptr;
  unsigned int nPosition = 0;
  for (bool bMore = GetFirstRepos(pView, nPosition); bMore; bMore = GetNextRepos(pView, nPosition))
    pView->Refresh();
}

void CConnectionProxy::DoClosedown()
{
  if (m_bClosingDown)
    return;
  m_bClosingDown = true;
  for (int i = 0; i < m_aReposViews.GetCount(); ++i)
    m_aReposViews[i]->Closedown();
  m_aReposViews.RemoveAll(true);
  if (m_oConnection.IsOk())
    ReleaseConnection();
  m_bClosingDown = false;
}

// --- repository views ----------------------------------------------------------------------

int CConnectionProxy::SortReposViews(const TViewRef* pFirst, const TViewRef* pSecond)
{
  return (*pFirst)->GetReposName().CmpNoCase((*pSecond)->GetReposName());
}

void CConnectionProxy::InitialiseReposViews()
{
  TViews aOld(m_aReposViews);
  m_aReposViews.RemoveAll(true);
  try
  {
    if (m_bRegistered)
      LoadViewsFromDatabase(aOld);
    else
      LoadViewsFromConnection(aOld);
  }
  catch (const TDB::EDatabaseError& error)
  {
    DoDisplayWarningMsg(L"Handled exception when intialising repositories (%s).", error.GetErrorMessage().wc_str());
  }
}

void CConnectionProxy::LoadViewsFromDatabase(TViews& aOld)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (pDB == nullptr)
    return;
  CConnectDBAutoAttach attach(pDB);
  VDB::CIterator<VDB::TUserReposRecord> it(pDB->GetUserReposTable(), 0, nullptr);
  VDB::TUserReposRecord record;
  record.ConnectionID = GetConnectionID();
  record.ReposID = 0;
  for (bool bFound = it.GetGTE(&record, false); bFound && record.ConnectionID == GetConnectionID();
       bFound = it.GetNext(&record, false))
    TakeView(record, aOld);
  m_aReposViews.Sort(&CConnectionProxy::SortReposViews);
  m_bReposViewsInitialised = true;
}

void CConnectionProxy::LoadViewsFromConnection(TViews& aOld)
{
  if (m_pConnectionImpl == nullptr)
    return;
  const VCM::CArray<VDB::TUserReposRecord>& aRecords = m_pConnectionImpl->GetUserRepos();
  for (int i = 0; i < aRecords.GetCount(); ++i)
    TakeView(aRecords[i], aOld);
  m_bReposViewsInitialised = true;
}

void CConnectionProxy::TakeView(const VDB::TUserReposRecord& record, TViews& aOld)
{
  bool bKept = false;
  for (int i = 0; i < aOld.GetCount();)
  {
    if (aOld[i]->GetReposID() != record.ReposID)
    {
      ++i;
      continue;
    }
    VRO::CReposViewProxy* pView = aOld[i].GetObject();
    pView->SetConnectionID(record.ConnectionID);
    pView->SetReposID(record.ReposID);
    pView->SetReposName(record.ReposName);
    pView->SetReposFlags(record.ReposFlags);
    m_aReposViews.Add(aOld[i]);
    aOld.RemoveAt(i, 1);
    bKept = true;
  }
  if (bKept)
    return;
  TViewRef view(new VRO::CReposViewProxy(this, record));
  // A repository that appears while the server is online is online too.
  if (m_bOnline)
    view->GoOnline();
  m_aReposViews.Add(view);
}

bool CConnectionProxy::GetFirstRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition)
{
  if (!m_bReposViewsInitialised)
    InitialiseReposViews();
  nPosition = 0;
  return GetNextRepos(pView, nPosition);
}

bool CConnectionProxy::GetNextRepos(VRO::CReposViewProxy*& pView, unsigned int& nPosition)
{
  if (nPosition >= static_cast<unsigned int>(m_aReposViews.GetCount()))
    return false;
  pView = m_aReposViews[static_cast<int>(nPosition)].GetObject();
  ++nPosition;
  return true;
}

bool CConnectionProxy::GetReposByID(unsigned int nReposID, VRO::CReposViewProxy*& pView)
{
  if (!m_bReposViewsInitialised)
    InitialiseReposViews();
  for (int i = 0; i < m_aReposViews.GetCount(); ++i)
  {
    if (m_aReposViews[i]->GetReposID() == nReposID)
    {
      pView = m_aReposViews[i].GetObject();
      return true;
    }
  }
  return false;
}

bool CConnectionProxy::GetReposByName(const wchar_t* pszName, VRO::CReposViewProxy*& pView)
{
  if (!m_bReposViewsInitialised)
    InitialiseReposViews();
  const wxString strName(pszName != nullptr ? pszName : L"");
  for (int i = 0; i < m_aReposViews.GetCount(); ++i)
  {
    if (m_aReposViews[i]->GetReposName().CmpNoCase(strName) == 0)
    {
      pView = m_aReposViews[i].GetObject();
      return true;
    }
  }
  return false;
}

bool CConnectionProxy::FindReposForPath(const VCM::CFilePath& path, VRO::CReposViewProxy*& pView,
                                        VRW::TObjectRef<VRW::CWorkspace>& workspace, VCM::CFilePath& workspacePath,
                                        VCM::CFilePath* pReposPath)
{
  VRO::CReposViewProxy* pCandidate = nullptr;
  unsigned int nPosition = 0;
  for (bool bMore = GetFirstRepos(pCandidate, nPosition); bMore; bMore = GetNextRepos(pCandidate, nPosition))
  {
    VRO::CWorkspaceEnum* pWorkspaces = pCandidate->GetWorkspaceEnum();
    if (pWorkspaces != nullptr && pWorkspaces->FindWorkspaceForPath(path, workspace, workspacePath, pReposPath))
    {
      pView = pCandidate;
      return true;
    }
  }
  return false;
}

// --- access and version --------------------------------------------------------------------

void CConnectionProxy::SetConnectionAccess(unsigned int nAccess)
{
  if (nAccess == m_oServerInfo.GetConnectionAccess())
    return;
  m_oServerInfo.SetConnectionAccess(nAccess);
  if (!m_bRegistered || GetConnectionID() == 0)
    return;
  try
  {
    StoreConnectionAccess(nAccess);
  }
  catch (const TDB::EDatabaseError& error)
  {
    DoDisplayWarningMsg(L"Handled exception when caching connection access (%s).", error.GetErrorMessage().wc_str());
  }
}

void CConnectionProxy::StoreConnectionAccess(unsigned int nAccess)
{
  CConnectDB* pDB = CConnectDB::GetDB();
  if (pDB == nullptr)
    return;
  CConnectDBAutoAttach attach(pDB);
  VDB::CTransaction transaction(pDB, TRANSACTION_TIMEOUT_MS);
  {
    VDB::CIterator<VDB::TConnectionRecord> it(pDB->GetConnectionTable(), 0, &transaction);
    VDB::TConnectionRecord record;
    record.ConnectionID = GetConnectionID();
    if (it.GetEqual(&record, true))
    {
      record.ConnectionAccess = nAccess;
      it.Update(&record, false);
    }
  }
  transaction.Commit();
}

bool CConnectionProxy::GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch,
                                        bool bConnect)
{
  VRW::TObjectInvokeRef<CConnection> connection;
  if (m_pConnectionImpl != nullptr && m_pConnectionImpl->IsConnected())
    connection = m_oConnection;
  else if (bConnect)
    connection = GetConnectionOnline();
  if (!connection.IsOk())
    return false;
  connection->GetServerVersion(nYear, nRevision, nPatch);
  return true;
}

bool CConnectionProxy::IsServerVersionAtLeast(int nMajor, int nMinor, int nRevision, bool bConnect)
{
  unsigned short nYear = 0;
  unsigned char nSrvMinor = 0, nPatch = 0;
  if (!GetServerVersion(nYear, nSrvMinor, nPatch, bConnect))
    return false;
  return VCM::IsVersionAtLeast(nMajor, nMinor, nRevision, nYear, nSrvMinor, nPatch);
}

bool CConnectionProxy::IsServerVersionAtLeast(int nMajor, int nMinor, bool bConnect)
{
  unsigned short nYear = 0;
  unsigned char nSrvMinor = 0, nPatch = 0;
  if (!GetServerVersion(nYear, nSrvMinor, nPatch, bConnect))
    return false;
  return VCM::IsVersionAtLeast(nMajor, nMinor, 0, nYear, nSrvMinor, 0);
}

} // namespace VRM
} // namespace KOLVEX
