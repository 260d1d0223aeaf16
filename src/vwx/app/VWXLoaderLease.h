#pragma once
// One load's hold on a server session for calls made off the GUI thread:
// either the session a repository keeps for such loads (then no other load
// holds it meanwhile) or, when that one is held, a session of this load's
// own. Taken on the GUI thread; ended on the load's thread once its calls
// are done, so that closing a session never waits on the GUI thread.

#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VRWObjectInvokeRef.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

// A session: a clone of the connection and its view of the repository,
// with the registration it logged in under. The flags and the time it was
// last handed back are read and written under the lock, since the GUI
// thread lets a kept session go while a load may hold it.
struct TLoaderSessionState
{
  VRW::TObjectInvokeRef<VRM::IConnectionProxyBase> tClone;
  VRO::CReposViewProxy* pView = nullptr;
  VRM::CServerInfo tLogin;
  std::mutex tLock;
  bool bHeld = false;
  bool bLetGo = false;
  std::chrono::steady_clock::time_point tFreeSince = std::chrono::steady_clock::now();

  // A clone that is lost already has nothing left to close.
  void Close();
};

class CLoaderLease
{
public:
  // bKept: the state is the repository's kept session, held for this lease.
  CLoaderLease(std::shared_ptr<TLoaderSessionState> pState, bool bKept);
  ~CLoaderLease();
  CLoaderLease(const CLoaderLease&) = delete;
  CLoaderLease& operator=(const CLoaderLease&) = delete;

  // The session's view, to be used only on the load's thread; null when
  // no clone could be made.
  VRO::CReposViewProxy* GetView() const { return m_pState != nullptr ? m_pState->pView : nullptr; }
  // The load's calls are done: a kept session is free for the next load,
  // or closed when the repository let go of it meanwhile; a session of the
  // lease's own is closed. Later calls do nothing.
  void End();

private:
  std::shared_ptr<TLoaderSessionState> m_pState;
  bool m_bKept;
};

} // namespace VWX
} // namespace KOLVEX
