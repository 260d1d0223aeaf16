#include "VWXLoaderSession.h"

#include "VROReposViewProxy.h"
#include "VWXReposViewClone.h"

#include <wx/app.h>
#include <wx/timer.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Long enough for a user going from one window to the next, short enough
// that a client left alone soon holds only its own login.
const std::chrono::milliseconds DEFAULT_IDLE_TIME = std::chrono::minutes(1);

// The fields a login is made of; the rest of a registration (its name in
// the tree, its automatic connections, the access word the server last
// sent) changes nothing the server sees of the session.
bool SameLogin(const VRM::CServerInfo& tFirst, const VRM::CServerInfo& tSecond)
{
  return tFirst.GetServer() == tSecond.GetServer() && tFirst.GetPort() == tSecond.GetPort() &&
         tFirst.GetAuthKind() == tSecond.GetAuthKind() && tFirst.GetUser() == tSecond.GetUser() &&
         tFirst.GetClient() == tSecond.GetClient() && tFirst.GetPassword() == tSecond.GetPassword() &&
         tFirst.GetPasswordDigest() == tSecond.GetPasswordDigest() && tFirst.GetUseSecure() == tSecond.GetUseSecure() &&
         tFirst.GetConnectionID() == tSecond.GetConnectionID();
}

} // namespace

CLoaderSession::CLoaderSession() : m_tIdleTime(DEFAULT_IDLE_TIME) {}

CLoaderSession::~CLoaderSession()
{
  LetGo();
}

std::chrono::milliseconds CLoaderSession::SetIdleTime(std::chrono::milliseconds tIdle)
{
  const std::chrono::milliseconds tOld = m_tIdleTime;
  m_tIdleTime = tIdle;
  if (m_pKept != nullptr)
    StartIdleCheck();
  return tOld;
}

std::shared_ptr<TLoaderSessionState> CLoaderSession::Make(VRO::CReposViewProxy* pView)
{
  auto pState = std::make_shared<TLoaderSessionState>();
  VRM::IConnectionProxyBase* pConnection = pView != nullptr ? pView->GetProxy() : nullptr;
  if (pConnection != nullptr)
    pState->tLogin = pConnection->GetServerInfo();
  pState->pView = CReposViewClone::Make(pView, pConnection, pState->tClone);
  return pState;
}

bool CLoaderSession::LogsInAs(VRO::CReposViewProxy* pView) const
{
  VRM::IConnectionProxyBase* pConnection = pView->GetProxy();
  return pConnection != nullptr && SameLogin(m_pKept->tLogin, pConnection->GetServerInfo());
}

std::shared_ptr<CLoaderLease> CLoaderSession::Take(VRO::CReposViewProxy* pView)
{
  if (pView == nullptr)
    return std::make_shared<CLoaderLease>(nullptr, false);
  if (m_pKept != nullptr && !LogsInAs(pView))
    LetGo();
  if (m_pKept == nullptr)
  {
    std::shared_ptr<TLoaderSessionState> pMade = Make(pView);
    if (pMade->pView == nullptr)
      return std::make_shared<CLoaderLease>(pMade, false);
    m_pKept = pMade;
    StartIdleCheck();
  }
  {
    std::lock_guard<std::mutex> tGuard(m_pKept->tLock);
    if (!m_pKept->bHeld)
    {
      m_pKept->bHeld = true;
      return std::make_shared<CLoaderLease>(m_pKept, true);
    }
  }
  return std::make_shared<CLoaderLease>(Make(pView), false);
}

void CLoaderSession::LetGo()
{
  if (m_pIdleCheck != nullptr)
    m_pIdleCheck->Stop();
  if (m_pKept == nullptr)
    return;
  bool bClose = false;
  {
    std::lock_guard<std::mutex> tGuard(m_pKept->tLock);
    m_pKept->bLetGo = true;
    bClose = !m_pKept->bHeld;
  }
  if (bClose)
    m_pKept->Close();
  m_pKept.reset();
}

// The check comes round at half the idle time, so a session lies unused
// for at most one and a half idle times.
void CLoaderSession::StartIdleCheck()
{
  if (wxTheApp == nullptr)
    return;
  if (m_pIdleCheck == nullptr)
  {
    m_pIdleCheck = std::make_unique<wxTimer>();
    m_pIdleCheck->Bind(wxEVT_TIMER, &CLoaderSession::OnIdleCheck, this);
  }
  const long nHalf = static_cast<long>(m_tIdleTime.count() / 2);
  m_pIdleCheck->Start(nHalf > 0 ? static_cast<int>(nHalf) : 1);
}

void CLoaderSession::OnIdleCheck(wxTimerEvent&)
{
  if (m_pKept == nullptr)
    return;
  bool bIdle = false;
  {
    std::lock_guard<std::mutex> tGuard(m_pKept->tLock);
    bIdle = !m_pKept->bHeld && std::chrono::steady_clock::now() - m_pKept->tFreeSince >= m_tIdleTime;
  }
  if (bIdle)
    LetGo();
}

} // namespace VWX
} // namespace KOLVEX
