/*
 * Gives a load's session back, through End or at the latest the destructor, and closes it unless
 * it stays kept for the next load.
 */
#include "VWXLoaderLease.h"

#include "KVXBaseException.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

void TLoaderSessionState::Close()
{
  try
  {
    if (tClone.IsOk())
      tClone->GoOffline();
  }
  catch (const EBaseException&)
  {
  }
}

CLoaderLease::CLoaderLease(std::shared_ptr<TLoaderSessionState> pState, bool bKept)
  : m_pState(std::move(pState)), m_bKept(bKept)
{
}

CLoaderLease::~CLoaderLease()
{
  End();
}

void CLoaderLease::End()
{
  if (m_pState == nullptr)
    return;
  bool bClose = true;
  if (m_bKept)
  {
    std::lock_guard<std::mutex> tGuard(m_pState->tLock);
    m_pState->bHeld = false;
    m_pState->tFreeSince = std::chrono::steady_clock::now();
    bClose = m_pState->bLetGo;
  }
  // Done after the lock is released, so a GUI thread in LetGo does not wait on this GoOffline.
  if (bClose)
    m_pState->Close();
  m_pState.reset();
}

} // namespace VWX
} // namespace KOLVEX
