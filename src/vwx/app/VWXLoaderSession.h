#pragma once
// The server session a repository keeps for the loads its windows run off
// the GUI thread (a feature merge's two lists, a server changeset's items):
// getting a clone of the connection online (connect, handshake, login)
// costs more than many such loads, so the session is made on first use and
// handed to later loads. One load holds it at a time; a load that finds it
// held gets a session of its own. It is let go of when the repository's
// connection goes offline (the frame's status pass), when the repository
// takes another view, with the repository's factory, when the connection's
// registration no longer logs in as the session did (another user, server
// or password: a session must never serve another login's windows), and
// once it has lain unused for the idle time, so that an idle client holds
// no second login open on the server. Only the GUI thread calls this
// class; the sessions themselves are used only by the loads holding them.

#include "VWXLoaderLease.h"

#include <chrono>
#include <memory>

class wxTimer;
class wxTimerEvent;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CLoaderSession
{
public:
  CLoaderSession();
  ~CLoaderSession();
  CLoaderSession(const CLoaderSession&) = delete;
  CLoaderSession& operator=(const CLoaderSession&) = delete;

  // A lease over the view's repository: the kept session when no load
  // holds it (made now when there is none), else a session of the lease's
  // own.
  // A lease without a view (none given, or no clone made) loads nothing.
  std::shared_ptr<CLoaderLease> Take(VRO::CReposViewProxy* pView);
  // The kept session is closed now, or by the load holding it when that
  // load ends; the next Take makes a new one.
  void LetGo();
  bool IsKept() const { return m_pKept != nullptr; }

  // How long a kept session may lie unused before it is let go of; for
  // tests, which cannot wait the minute a client waits. A kept session is
  // checked against the new time from now on. Answers the time it
  // replaces.
  std::chrono::milliseconds SetIdleTime(std::chrono::milliseconds tIdle);

private:
  static std::shared_ptr<TLoaderSessionState> Make(VRO::CReposViewProxy* pView);
  // The kept session logged in as the view's connection does now.
  bool LogsInAs(VRO::CReposViewProxy* pView) const;
  void StartIdleCheck();
  void OnIdleCheck(wxTimerEvent& event);

  std::shared_ptr<TLoaderSessionState> m_pKept;
  std::chrono::milliseconds m_tIdleTime;
  // Made with the first kept session: a timer needs the running toolkit.
  std::unique_ptr<wxTimer> m_pIdleCheck;
};

} // namespace VWX
} // namespace KOLVEX
