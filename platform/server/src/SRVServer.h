#pragma once

#include <poll.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "SRVHub.h"
#include "SRVFrameLog.h"
#include "SRVListener.h"
#include "SRVNoteThrottle.h"
#include "SRVOptions.h"
#include "SRVScriptPlayer.h"
#include "SRVSession.h"
#include "SRVStore.h"

namespace KOLVEX::SRV {

// The single-threaded poll() loop: accepts clients on 127.0.0.1, drives
// their sessions and timers, and ends on a stop request or, in scripted
// mode, once the script has played out.
class CServer {
public:
  // Opens store, log, script and listening socket; throws EStartupError.
  explicit CServer(const COptions& options);

  std::uint16_t Port() const { return m_listener.Port(); }
  // Returns the exit status: 0, or 1 when a script failed or did not end.
  int Run();
  // Safe to call from a signal handler.
  static void RequestStop();

private:
  void AddUsers();
  void AddStreams();
  void Accept(TTime now);
  // A connection taken that cannot be served: closed at once, noted.
  void Refuse(int fd, const char* why, TTime now);
  // Out of descriptors: what is queued is accepted and closed with the
  // spare's help; false when even that failed and the listener must rest.
  bool Shed(TTime now);
  std::shared_ptr<IConversation> NewConversation();
  int PollTimeout(TTime now) const;
  std::vector<pollfd> PollSet() const;
  void Serve(const std::vector<pollfd>& fds, TTime now);
  // Live sessions by stage.
  struct TCensus {
    std::size_t greeting = 0;
    std::size_t loggingIn = 0;
    std::size_t working = 0;
    std::size_t Live() const { return greeting + loggingIn + working; }
  };
  TCensus Count() const;
  // Room for one more connection: the oldest un-greeted session goes when
  // the greeting room or the whole is full. False when there is no room
  // and none to make.
  bool MakeRoom(TCensus& census, TTime now);
  // Closes the oldest session still at this stage (a greeting one is read
  // first, in case its hello has come); false when there is none.
  bool EvictOldest(IConversation::EStage stage, const char* why, TCensus& census, TTime now);
  // The bounds over all sessions: not logged-in sessions past their room,
  // and the output of all past its total.
  void KeepBounds(TTime now);
  void RunQueuedFrames(TTime now);
  void DropClosed();
  // glibc keeps freed heap for later; after many sessions went, the
  // process gives it back instead.
  void ReturnMemory(std::size_t dropped);
  bool ScriptHasEnded() const;

  COptions m_options;
  // First: the store and the start write notes to it.
  std::unique_ptr<CFrameLog> m_log;
  CStore m_store;
  // Before the sessions: they leave it as they go.
  CHub m_hub;
  std::vector<TScriptStep> m_script;
  bool m_scripted;
  CListener m_listener;
  std::vector<std::unique_ptr<CSession>> m_sessions;
  std::shared_ptr<CScriptPlayer> m_player;
  const CSession* m_playerSession = nullptr;
  int m_nextClient = 1;
  CNoteThrottle m_refusals;
  CNoteThrottle m_evictions;
  // After an accept that failed for want of resources, the listener is
  // left out of the poll set until then, rather than polled in vain.
  std::optional<TTime> m_listenerRestsUntil;
  std::size_t m_droppedSinceTrim = 0;
};

}  // namespace KOLVEX::SRV
