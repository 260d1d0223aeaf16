// The handshake half of the protocol engine: the server details and the
// identity rule, the authentication requests and their replies, referrals to
// a proxy and the switch to compression. Passwords and digests never reach a
// trace or a display.

#include "VRMConnectionImpl.h"

#include "VCMBinaryData.h"
#include "VCMDebugTrace.h"
#include "VCMDecodeError.h"
#include "VCMStopWatch.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VROOptionsConfig.h"

#include <algorithm>
#include <string>

namespace KOLVEX {
namespace VRM {

namespace {

const uint32_t TRACE_CONNECTION = 4;

enum TRequestCode : uint16_t
{
  TX_IDENTITY_REFUSED = 0,
  TX_PASSWORD_REQUEST = 9,
  TX_CHALLENGE_RESPONSE = 10,
  TX_CERTIFICATE_REQUEST = 12,
  TX_COMPRESSION_ON = 20,
  TX_UNIX_REQUEST = 36,
  TX_CLIENT_IDENTITY = 150
};

const wchar_t* const IDENTITY_MISMATCH_TEXT =
  L"Connection Refused: The identity of the server does not match the local identity. If you are trying to "
  L"connect to a new server then create a new server registration.";
const wchar_t* const SECURE_UNAVAILABLE_TEXT =
  L"A secure connection was requested but is not available: no credentials were sent";
const wchar_t* const DENIED_TEXT = L"Access to server was denied.";
const wchar_t* const SERVER_ERROR_TEXT = L"Server encountered an error during authentication";

VCM::CDebugTrace Trace(int nLine)
{
  return VCM::CDebugTrace(TRACE_CONNECTION, __FILE__, nLine);
}

// Overwrites a copy of a secret before its memory is given back.
void Wipe(std::string& strSecret)
{
  std::fill(strSecret.begin(), strSecret.end(), '\0');
}

} // namespace

// --- what the handshake shows ---------------------------------------------------------

void CConnectionImpl::ShowWarning(const VCM::CString& strText)
{
  if (m_pProxy != nullptr)
    m_pProxy->DoDisplayWarningMsg(L"%s", strText.wc_str());
  else
    DisplayWarningMsg(L"%s", strText.wc_str());
}

void CConnectionImpl::ShowInfo(const VCM::CString& strText)
{
  if (m_pProxy != nullptr)
    m_pProxy->DoDisplayInfoMsg(L"%s", strText.wc_str());
  else
    DisplayInfoMsg(L"%s", strText.wc_str());
}

void CConnectionImpl::FailAuthentication(const wchar_t* pszText)
{
  ShowError(L"%s", pszText);
  m_nAuthState = AUTH_STATE_FAILED;
}

// --- the server details -------------------------------------------------------------------

void CConnectionImpl::OnServerDetails(VCM::CBuffer& msg)
{
  ReadServerDetails(msg);
  m_bDetailsReceived = true;
  if (m_bReferredUnchecked)
  {
    if (CheckReferredIdentity() && m_bResendRequest)
    {
      m_bResendRequest = false;
      SendAuthRequest();
    }
    return;
  }
  CheckServerIdentity();
}

void CConnectionImpl::ReadServerDetails(VCM::CBuffer& msg)
{
  uint32_t nPlatform = 0, nDiscarded = 0, nCapabilities = 0;
  uint16_t nYear = 0;
  uint8_t nRevision = 0, nPatch = 0;
  VCM::CString strDiscarded;
  msg.Get(nPlatform);
  msg.Get(nYear);
  msg.Get(nRevision);
  msg.Get(nPatch);
  msg.Get(strDiscarded);
  msg.Get(nDiscarded);
  msg.Get(nDiscarded);
  msg.Get(nCapabilities);
  m_nPlatform = nPlatform;
  m_nVersionYear = nYear;
  m_nVersionRevision = nRevision;
  m_nPatchLetter = nPatch;
  m_nCapabilities = nCapabilities;
  // The proxy reads the version just stored to answer the gates.
  m_tServerIdentity = VCM::CIdentity();
  if (m_pProxy != nullptr && m_pProxy->IsServerVersionAtLeast(2005, 1, true) && msg.GetUnreadSize() > 0)
    msg.Get(m_tServerIdentity);
  if (m_pProxy != nullptr && m_pProxy->IsServerVersionAtLeast(2007, 2, true) && msg.GetUnreadSize() > 0)
    msg.Get(m_nBuildNumber);
}

void CConnectionImpl::CheckServerIdentity()
{
  if (!m_bRegistered || m_tServerIdentity.IsNone())
    return;
  CServerInfo info = GetServerInfo();
  if (info.GetServerIdentity().IsNone())
  {
    info.SetServerIdentity(m_tServerIdentity);
    info.Update();
    SetServerInfo(info);
    return;
  }
  if (info.GetServerIdentity() != m_tServerIdentity)
    RefuseIdentity();
}

// Another server answers under the registered name: it hears that it was
// refused and nothing else, and the attempt ends here.
void CConnectionImpl::RefuseIdentity()
{
  ShowWarning(IDENTITY_MISMATCH_TEXT);
  VCM::CBuffer refusal;
  SendMsg(TX_IDENTITY_REFUSED, refusal);
  FlushWritesToPeer();
  m_nAuthState = AUTH_STATE_FAILED;
  m_bPeerRefused = true;
  Disconnect();
}

bool CConnectionImpl::CheckReferredIdentity()
{
  m_bReferredUnchecked = false;
  const VCM::CIdentity& registered = GetServerInfo().GetServerIdentity();
  if (registered.IsNone() || registered != m_tServerIdentity)
  {
    RefuseReferral(GetRedirectHost(), GetRedirectPort(), L"refused: its identity is not the registered one");
    return false;
  }
  Trace(__LINE__).Trace(L"Proxy referral to %s:%d accepted: it shows the registered identity\n",
                        GetRedirectHost().wc_str(), int(GetRedirectPort()));
  return true;
}

void CConnectionImpl::RefuseReferral(const VCM::CString& strHost, unsigned short nPort, const wchar_t* pszWhy)
{
  Trace(__LINE__).Trace(L"Proxy referral to %s:%d %s\n", strHost.wc_str(), int(nPort), pszWhy);
  VCM::CString strText;
  strText.DoFormatUnicode(L"Proxy referral to '%s' refused: it does not show the identity of the registered server",
                          strHost.wc_str());
  ShowWarning(strText);
  m_nAuthState = AUTH_STATE_FAILED;
  m_bPeerRefused = true;
  Disconnect();
}

// --- requests -----------------------------------------------------------------------------

bool CConnectionImpl::Authenticate(const wchar_t* pszClient, const wchar_t* pszUser, const wchar_t* pszPassword)
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  VCM::CStopWatch watch;
  while (WaitingForCapabilities())
  {
    // A refused peer or an offline proxy brings no details any more.
    if (m_nAuthState == AUTH_STATE_FAILED || m_bProxyOffline)
      return false;
    ProcessMsgs();
    if (WaitExpired(watch))
      return false;
  }
  if (!AsyncAuthenticate(pszClient != nullptr ? pszClient : L"", pszUser != nullptr ? pszUser : L"",
                         pszPassword != nullptr ? pszPassword : L""))
    return false;
  while (IsConnected() && (m_nAuthState == AUTH_STATE_NONE || m_nAuthState == AUTH_STATE_IN_PROGRESS))
  {
    if (m_bProxyOffline)
      return false;
    ProcessMsgs();
    if (WaitExpired(watch))
      return false;
  }
  return IsAuthenticated();
}

bool CConnectionImpl::WaitExpired(const VCM::CStopWatch& watch)
{
  if (watch.Time() <= AUTHENTICATION_WAIT_MS)
    return false;
  ShowWarning(L"Authentication timeout");
  return true;
}

bool CConnectionImpl::AsyncAuthenticate(const VCM::CString& strClient, const VCM::CString& strUser,
                                        const VCM::CString& strPassword)
{
  const CServerInfo info = GetServerInfo();
  m_nAuthState = AUTH_STATE_NONE;
  m_bResendRequest = false;
  if (m_bPeerRefused)
  {
    m_nAuthState = AUTH_STATE_FAILED;
    return false;
  }
  if ((m_nCapabilities & CAPABILITY_SECURE) != 0 && info.GetUseSecure())
    BeginTLS();
  m_strUser = strUser;
  m_strPassword = strPassword;
  m_strClient = strClient;
  const int32_t nKind = info.GetAuthKind();
  if (nKind == CServerInfo::AUTH_WINDOWS_DOMAIN)
  {
    SendSSPIAuthentication(strUser.wc_str(), strClient.wc_str());
    m_nAuthState = AUTH_STATE_FAILED;
    return false;
  }
  if (nKind < CServerInfo::AUTH_PASSWORD || nKind > CServerInfo::AUTH_UNIX_PASSWORD)
    return false;
  // Without transport security the credentials would travel in clear.
  if (info.GetUseSecure() && !IsSecured())
  {
    FailAuthentication(SECURE_UNAVAILABLE_TEXT);
    return false;
  }
  SendAuthRequest();
  return true;
}

void CConnectionImpl::SendAuthRequest()
{
  const CServerInfo& info = GetServerInfo();
  const VCM::CString strClient = m_strClient.empty() ? info.GetClient() : m_strClient;
  const VCM::CString strUser = m_strUser.empty() ? info.GetUser() : m_strUser;
  VCM::CBuffer request;
  switch (info.GetAuthKind())
  {
  case CServerInfo::AUTH_PASSWORD:
    request.Add(strClient);
    request.Add(strUser);
    request.Add(info.GetUseSecure());
    SendMsg(TX_PASSWORD_REQUEST, request);
    break;
  case CServerInfo::AUTH_CERTIFICATE:
    request.Add(strClient);
    SendMsg(TX_CERTIFICATE_REQUEST, request);
    break;
  case CServerInfo::AUTH_UNIX_PASSWORD:
    request.Add(strClient);
    request.Add(strUser);
    request.Add(info.GetPassword());
    request.Add(info.GetUseSecure());
    SendMsg(TX_UNIX_REQUEST, request);
    break;
  default: return;
  }
  m_bRequestSent = true;
}

bool CConnectionImpl::SendSSPIAuthentication(const wchar_t*, const wchar_t*)
{
  return false;
}

// --- replies ------------------------------------------------------------------------------

VCM::CSHA1Digest::TDigest CConnectionImpl::FirstDigest() const
{
  if (m_strUser.empty() || m_strPassword.empty())
    return GetServerInfo().GetPasswordDigest();
  // The full UTF-8 bytes whatever the locale, as the server hashes them.
  std::string strUser = m_strUser.ToUTF8String();
  std::string strPassword = m_strPassword.ToUTF8String();
  VCM::CSHA1Digest sha;
  sha.Update(strUser.data(), strUser.size());
  sha.Update(strPassword.data(), strPassword.size());
  Wipe(strPassword);
  return sha.Final();
}

void CConnectionImpl::OnAuthPasswordReply1(VCM::CBuffer& msg)
{
  uint8_t nStatus = 0;
  msg.Get(nStatus);
  switch (nStatus)
  {
  case 0: break;
  case 4: FailAuthentication(DENIED_TEXT); return;
  case 9: FailAuthentication(L"Access to server was denied. The user does not exist."); return;
  case 10: FailAuthentication(L"Access to server was denied. The user is locked."); return;
  case 11: FailAuthentication(L"Access to server was denied. The password has expired."); return;
  case 12:
    FailAuthentication(L"Access to server was denied. Password authentication is not supported for this user.");
    return;
  default: FailAuthentication(L"Server encountered an error during authentication."); return;
  }
  VCM::CBinaryData challenge;
  msg.Get(challenge);
  VCM::CSHA1Digest::TDigest digest = FirstDigest();
  VCM::CSHA1Digest sha;
  sha.Update(digest.data(), digest.size());
  sha.Update(challenge.GetData(), challenge.GetSize());
  VCM::CSHA1Digest::TDigest response = sha.Final();
  VCM::CBuffer answer;
  answer.AddSHA1(*reinterpret_cast<const VCM::CBuffer::TDigest*>(response.data()));
  digest.fill(0);
  response.fill(0);
  SendMsg(TX_CHALLENGE_RESPONSE, answer);
}

// The server has accepted the credentials; its 14 is still to come.
void CConnectionImpl::AcceptCredentials()
{
  if (m_nAuthState == AUTH_STATE_NONE)
    m_nAuthState = AUTH_STATE_IN_PROGRESS;
}

void CConnectionImpl::OnAuthPasswordReply2(VCM::CBuffer& msg)
{
  uint8_t nStatus = 0;
  msg.Get(nStatus);
  switch (nStatus)
  {
  case 0: AcceptCredentials(); break;
  case 4: FailAuthentication(DENIED_TEXT); break;
  case 13: FailAuthentication(L"Access to server was denied. The password is incorrect."); break;
  default: FailAuthentication(SERVER_ERROR_TEXT); break;
  }
}

void CConnectionImpl::OnAuthCertReply(VCM::CBuffer& msg)
{
  uint8_t nStatus = 0;
  msg.Get(nStatus);
  switch (nStatus)
  {
  case 0: AcceptCredentials(); break;
  case 4: FailAuthentication(L"Access to server was denied"); break;
  default: FailAuthentication(SERVER_ERROR_TEXT); break;
  }
}

void CConnectionImpl::OnAuthUnixReply(VCM::CBuffer& msg)
{
  uint8_t nStatus = 0;
  msg.Get(nStatus);
  switch (nStatus)
  {
  case 1: FailAuthentication(L"Server failure during authentication."); break;
  case 4: FailAuthentication(L"Access was denied."); break;
  case 9: FailAuthentication(L"Server failure during authentication. The user does not exist."); break;
  case 10: FailAuthentication(L"Server failure during authentication. The user is locked."); break;
  case 12:
    FailAuthentication(L"Server failure during authentication. The user is not setup for Unix authentication.");
    break;
  default: break;
  }
}

void CConnectionImpl::OnAuthenticated(VCM::CBuffer&)
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"Connected to server '%s' (%d/%d %d)", GetServerInfo().GetServer().wc_str(),
                          int(m_nVersionYear), int(m_nVersionRevision), int(m_nBuildNumber));
  ShowInfo(strText);
  m_nAuthState = AUTH_STATE_AUTHENTICATED;
  SendClientIdentity();
  if (m_pProxy != nullptr)
    m_pProxy->GoOnline();
}

// "user@host" names what this session holds on the server (its held
// changesets); the server takes it only for the user who logged in.
void CConnectionImpl::SendClientIdentity()
{
  if (m_pProxy == nullptr)
    return;
  CServerInfo& info = m_pProxy->GetServerInfo();
  const VCM::CString strUser = m_strUser.empty() ? info.GetUser() : m_strUser;
  VCM::CBuffer identity;
  identity.Add(VCM::CString(strUser + L"@" + info.GetClientHostName()));
  SendMsg(TX_CLIENT_IDENTITY, identity);
}

void CConnectionImpl::OnAuthSSPIReply(VCM::CBuffer&) {}

// --- referrals ------------------------------------------------------------------------------

void CConnectionImpl::OnProxyReferral(VCM::CBuffer& msg)
{
  VCM::CString strHost;
  uint16_t nPort = 0;
  msg.Get(strHost);
  msg.Get(nPort);
  if (VRO::COptionsConfig().IgnoreProxyReferrals())
  {
    Trace(__LINE__).Trace(L"Proxy referral to %s:%d ignored as the options say\n", strHost.wc_str(), int(nPort));
    return;
  }
  // One referral an attempt: a chain of them could go round for ever.
  if (m_bReferred)
  {
    RefuseReferral(strHost, nPort, L"refused: a second referral in one connection attempt");
    return;
  }
  Trace(__LINE__).Trace(L"Proxy referral to %s:%d followed\n", strHost.wc_str(), int(nPort));
  m_nAuthState = AUTH_STATE_NONE;
  VCM::CString strText;
  strText.DoFormatUnicode(L"Redirecting through proxy '%s'", strHost.wc_str());
  ShowInfo(strText);
  m_bReferred = true;
  m_bReferredUnchecked = true;
  m_bResendRequest = m_bRequestSent;
  OnReconnectThroughProxy(strHost, nPort);
}

// --- compression ------------------------------------------------------------------------------

void CConnectionImpl::OnEnableCompression(VCM::CBuffer&)
{
  if (GetIncoming().IsDecompressing())
    throw VCM::EDecodeError(L"the server switched compression on a second time");
  ShowInfo(L"Enabling data compression");
  GetIncoming().EnableDecompression();
  // The answer leaves plain: only what is queued after the switch is compressed.
  VCM::CBuffer answer;
  SendMsg(TX_COMPRESSION_ON, answer);
  const bool bFreshStreamPerFlush = m_pProxy == nullptr || !m_pProxy->IsServerVersionAtLeast(2006, 4, 2, true);
  GetOutgoing().EnableCompression(bFreshStreamPerFlush);
}

void CConnectionImpl::OnBytesRead(size_t nSize)
{
  VRW::TObjectInvokeRef<CConnection> hold(this);
  RunGuarded(true, [this, nSize] { GetIncoming().FinaliseWrite(nSize); });
  DispatchQueuedMsgs();
}

// --- the version -------------------------------------------------------------------------------

VCM::CString CConnectionImpl::GetServerVersion() const
{
  VCM::CString strVersion;
  if (m_nPatchLetter != 0)
    strVersion.DoFormatUnicode(L"%d/%d%c (%d)", int(m_nVersionYear), int(m_nVersionRevision),
                               wchar_t(m_nPatchLetter + 96), int(m_nBuildNumber));
  else
    strVersion.DoFormatUnicode(L"%d/%d (%d)", int(m_nVersionYear), int(m_nVersionRevision), int(m_nBuildNumber));
  return strVersion;
}

void CConnectionImpl::GetServerVersion(unsigned short& nYear, unsigned char& nRevision, unsigned char& nPatch) const
{
  nYear = m_nVersionYear;
  nRevision = m_nVersionRevision;
  nPatch = m_nPatchLetter;
}

void CConnectionImpl::GetServerVersion(TPlatform& platform, unsigned short& nYear, unsigned char& nRevision,
                                       unsigned char& nPatch) const
{
  platform = static_cast<TPlatform>(m_nPlatform);
  GetServerVersion(nYear, nRevision, nPatch);
}

} // namespace VRM
} // namespace KOLVEX
