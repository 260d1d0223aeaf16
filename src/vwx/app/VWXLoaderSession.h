#pragma once
// The server session a repository keeps for the loads its windows run off
// the GUI thread (a feature merge's two lists, a server changeset's items):
// getting a clone of the connection online (connect, handshake, login)
// costs more than many such loads, so the session is made on first use and
// handed to later loads. One load holds it at a time; a load that finds it
// held gets a session of its own. It is let go of when the repository's
// connection goes offline (the frame's status pass), when the repository
// takes another view, and with the repository's factory. Only the GUI thread calls this class; the sessions themselves
// are used only by the loads holding them.

#include "VWXLoaderLease.h"

#include <memory>

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
} // namespace VRO
namespace VWX {

class CLoaderSession
{
public:
  CLoaderSession() = default;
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

private:
  static std::shared_ptr<TLoaderSessionState> Make(VRO::CReposViewProxy* pView);

  std::shared_ptr<TLoaderSessionState> m_pKept;
};

} // namespace VWX
} // namespace KOLVEX
