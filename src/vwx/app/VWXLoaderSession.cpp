#include "VWXLoaderSession.h"

#include "VROReposViewProxy.h"
#include "VWXReposViewClone.h"

namespace KOLVEX {
namespace VWX {

CLoaderSession::~CLoaderSession()
{
  LetGo();
}

std::shared_ptr<TLoaderSessionState> CLoaderSession::Make(VRO::CReposViewProxy* pView)
{
  auto pState = std::make_shared<TLoaderSessionState>();
  pState->pView = CReposViewClone::Make(pView, pView != nullptr ? pView->GetProxy() : nullptr, pState->tClone);
  return pState;
}

std::shared_ptr<CLoaderLease> CLoaderSession::Take(VRO::CReposViewProxy* pView)
{
  if (pView == nullptr)
    return std::make_shared<CLoaderLease>(nullptr, false);
  if (m_pKept == nullptr)
  {
    std::shared_ptr<TLoaderSessionState> pMade = Make(pView);
    if (pMade->pView == nullptr)
      return std::make_shared<CLoaderLease>(pMade, false);
    m_pKept = pMade;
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

} // namespace VWX
} // namespace KOLVEX
