#include "SRVServer.h"

#include "SRVMergeIssueSeed.h"

#include "SRVStreamWork.h"

#include "SRVProjectItems.h"
#include "SRVStatement.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <iostream>
#include <string>

#include "SRVDetailsMessage.h"
#include "SRVFaultSwitch.h"
#include "SRVGreeter.h"
#include "SRVBulkSeed.h"
#include "SRVHistoryLoader.h"
#include "SRVImport.h"
#include "SRVFieldsTypeSeed.h"
#include "SRVIssueSeed.h"
#include "SRVRepositoryTable.h"
#include "SRVScript.h"
#include "SRVStartupError.h"
#include "SRVStoreTransaction.h"
#include "SRVStreamMaker.h"
#include "SRVUploadFile.h"

namespace KOLVEX::SRV {

namespace {

volatile std::sig_atomic_t g_stop = 0;

// Upper bound of one poll, so a stop request that raced the call is seen.
constexpr int kMaxPollMs = 500;
// How long the listener rests after an accept failed for want of resources.
constexpr std::chrono::milliseconds kListenerRest{100};
// Sessions dropped before the freed memory goes back to the system.
constexpr std::size_t kTrimAfterSessions = 64;
constexpr std::uint32_t kCapabilitySecure = 1;
// Connections taken per turn: between two batches the ones taken are read,
// so a client whose hello came with its connect is greeted before a burst
// of silent ones could push it out. A turn walks every session and polls
// every descriptor, so the batch grows with the sessions held: with a
// fixed one each accept would cost a walk over thousands, and a burst would
// be taken slower than its hello deadline runs (under the sanitizers, 1,000
// a second at 7,000 held).
constexpr std::size_t kAcceptsPerTurn = 64;
constexpr std::size_t kSessionsPerAccept = 4;
// An un-greeted connection younger than this may have its hello on the
// way: in a burst the newest connections are refused rather than the ones
// that came a moment before them.
constexpr std::chrono::seconds kGreetingGrace{1};

std::unique_ptr<CFrameLog> OpenLog(const std::string& path) {
  return path.empty() ? std::make_unique<CFrameLog>() : std::make_unique<CFrameLog>(path);
}

}  // namespace

void CServer::RequestStop() { g_stop = 1; }

CServer::CServer(const COptions& options)
    : m_options(options),
      m_log(OpenLog(options.logFile)),
      m_store(options.dataDir),
      m_hub(m_store, m_options.login, m_options.details, m_options.limits),
      m_script(options.scriptFile.empty() ? std::vector<TScriptStep>() : CScript::Load(options.scriptFile)),
      m_scripted(!options.scriptFile.empty()),
      m_listener(options.port, options.limits.listenBacklog),
      m_refusals(options.limits.refusalNoteInterval),
      m_evictions(options.limits.refusalNoteInterval) {
  CUploadFile::RemoveLeftovers(options.dataDir);
  if (!m_store.PermissionNote().empty()) {
    m_log->Note(0, "permissions tightened: " + m_store.PermissionNote());
  }
  if (m_options.killAfterStatement) {
    CFaultSwitch::Arm(m_options.killAfterStatement->first, m_options.killAfterStatement->second);
  }
  CDetailsMessage::Build(m_options.details);  // refuses a bad --cut-details before serving
  // What the options add goes in as one write: a start refused half way
  // leaves the store as it found it, and the disk is flushed once instead of
  // at every step (most of a test server's start was those flushes).
  CStoreTransaction startup(m_store.Handle());
  const bool seeded = m_options.seedDemo && m_store.SeedDemo();
  for (const auto& [name, flags] : m_options.repositories) {
    CRepositoryTable(m_store.Handle()).Ensure(name, flags);
  }
  AddStreams();
  for (const COptions::TProjectItem& item : m_options.projectItems) {
    if (!m_store.AddProjectItem(item.repository, item.kind, item.name, item.description)) {
      throw EStartupError("--project-item " + item.repository + ": there is no such repository");
    }
    const auto itemId = static_cast<std::uint32_t>(CStatement::LastInsertId(m_store.Handle()));
    if (!CProjectItems::ApplyOptions(m_store.Handle(), itemId, item.owner, item.state, item.priority,
                                     item.streamParent)) {
      throw EStartupError("--item-stream-parent " + item.streamParent + ": the repository has no such stream");
    }
    if (!item.linkedStream.empty() && !CProjectItems::LinkStream(m_store.Handle(), itemId, item.linkedStream)) {
      throw EStartupError("--item-stream " + item.linkedStream + ": the repository has no such stream");
    }
  }
  for (const auto& [stream, folder] : m_options.imports) {
    CImport::Run(m_store.Handle(), stream, folder);
  }
  for (const COptions::TBulkSeed& seed : m_options.bulkSeeds) {
    CBulkSeed::Run(m_store.Handle(), seed.streamId, seed.count, seed.items);
  }
  for (const COptions::THistoryLoad& load : m_options.historyLoads) {
    CHistoryLoader::Run(m_store.Handle(), load.streamId, load.path, load.list,
                        static_cast<std::int64_t>(std::time(nullptr)));
  }
  AddUsers();
  for (const auto& [stream, user] : m_options.streamLocks) {
    CStreamWork(m_store.Handle()).Lock(stream, user);
  }
  if (seeded) {
    m_store.SeedDemoHeld();
  }
  for (const COptions::TIssueSeed& seed : m_options.issueSeeds) {
    CIssueSeed::Run(m_store.Handle(), seed.repository, seed.count, seed.user);
  }
  for (const COptions::TFieldsTypeSeed& seed : m_options.fieldsTypeSeeds) {
    CFieldsTypeSeed::Run(m_store.Handle(), seed.repository, seed.name, seed.fields, seed.user);
  }
  for (const auto& [stream, count] : m_options.linkedIssueSeeds) {
    CIssueSeed::RunLinked(m_store.Handle(), stream, count);
  }
  if (m_options.seedMergeIssues) {
    CMergeIssueSeed::Add(m_store.Handle());
  }
  if (m_options.reviewSeedUser && !m_store.SeedDemoReview(*m_options.reviewSeedUser)) {
    throw EStartupError("--seed-review " + *m_options.reviewSeedUser + ": there is no such user");
  }
  startup.Commit();
  // TLS is not built: the server never offers a secure connection.
  m_options.details.capabilities &= ~kCapabilitySecure;
}

// --stream and --seed-streams, in that order; the message names the option.
void CServer::AddStreams() {
  CStreamMaker maker(m_store.Handle());
  for (const COptions::TStream& stream : m_options.streams) {
    try {
      maker.Add(stream.repository, stream.folder, stream.name, stream.holder, stream.from, stream.fromChangeset);
    } catch (const EStartupError& e) {
      throw EStartupError(std::string("--stream: ") + e.what());
    }
  }
  for (const COptions::TStreamSeed& seed : m_options.streamSeeds) {
    try {
      maker.Seed(seed.repository, seed.streams, seed.folders);
    } catch (const EStartupError& e) {
      throw EStartupError(std::string("--seed-streams: ") + e.what());
    }
  }
}

// Each user's password is the next line of standard input; only its digest
// is kept.
void CServer::AddUsers() {
  for (const TUserToAdd& add : m_options.usersToAdd) {
    std::string password;
    if (!std::getline(std::cin, password)) {
      throw EStartupError("--add-user " + add.name + ": no password line on standard input");
    }
    if (!password.empty() && password.back() == '\r') {
      password.pop_back();
    }
    TUser user;
    user.name = add.name;
    user.digest = TUser::Digest(add.name, password);
    std::fill(password.begin(), password.end(), '\0');
    user.rights = add.rights;
    for (const std::string& flag : add.flags) {
      user.locked |= flag == "locked";
      user.expired |= flag == "expired";
      user.passwordLogin &= flag != "no-password-login";
      user.certificate |= flag == "certificate";
      user.unixLogin &= flag != "no-unix-login";
    }
    m_store.PutUser(user);
    m_log->Note(0, "user '" + add.name + "' added");
  }
}

int CServer::Run() {
  while (g_stop == 0 && !ScriptHasEnded()) {
    std::vector<pollfd> fds = PollSet();
    const int ready = ::poll(fds.data(), fds.size(), PollTimeout(TClock::now()));
    if (ready < 0 && errno != EINTR) {
      m_log->Note(0, "poll failed, stopping");
      return 1;
    }
    const TTime now = TClock::now();
    if (m_listenerRestsUntil && now >= *m_listenerRestsUntil) {
      m_listenerRestsUntil.reset();
    }
    if (ready > 0) {
      Serve(fds, now);
    }
    m_hub.OnTimer(now);
    RunQueuedFrames(now);
    KeepBounds(now);
    // Only the sessions with something to do: with thousands of them, a
    // round over all on every wake-up would fall behind their deadlines.
    for (const auto& session : m_sessions) {
      if (const auto deadline = session->NextDeadline(); deadline && *deadline <= now) {
        session->OnTimer(now);
      }
      // What other sessions queued for this one goes out now.
      if (session->WantsWrite()) {
        session->OnWritable();
      }
    }
    DropClosed();
  }
  if (!m_scripted) {
    return 0;
  }
  return ScriptHasEnded() && !m_player->HasFailed() ? 0 : 1;
}

bool CServer::ScriptHasEnded() const {
  return m_player && m_player->IsFinished() && m_playerSession == nullptr;
}

std::vector<pollfd> CServer::PollSet() const {
  std::vector<pollfd> fds;
  fds.reserve(m_sessions.size() + 1);
  // At the session limit the listener is still polled: a connection past it
  // is accepted and closed at once rather than left queued.
  fds.push_back({m_listener.Fd(), static_cast<short>(m_listenerRestsUntil ? 0 : POLLIN), 0});
  for (const auto& session : m_sessions) {
    const short events =
        static_cast<short>((session->WantsRead() ? POLLIN : 0) | (session->WantsWrite() ? POLLOUT : 0));
    fds.push_back({session->Fd(), events, 0});
  }
  return fds;
}

int CServer::PollTimeout(TTime now) const {
  for (const auto& session : m_sessions) {
    if (session->HasRunnableFrames()) {
      return 0;
    }
  }
  int timeout = kMaxPollMs;
  auto until = [&](TTime deadline) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
    timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(ms + 1, 0)));
  };
  if (const auto deadline = m_hub.NextDeadline()) {
    until(*deadline);
  }
  if (m_listenerRestsUntil) {
    until(*m_listenerRestsUntil);
  }
  for (const auto& session : m_sessions) {
    if (const auto deadline = session->NextDeadline()) {
      until(*deadline);
    }
  }
  return timeout;
}

void CServer::Serve(const std::vector<pollfd>& fds, TTime now) {
  // Sessions accepted below are not in fds yet; index i + 1 is session i.
  const std::size_t polled = fds.size() - 1;
  for (std::size_t i = 0; i < polled; ++i) {
    const short revents = fds[i + 1].revents;
    CSession& session = *m_sessions[i];
    if (revents & POLLOUT) {
      session.OnWritable();
    }
    // A hang-up waits behind the frames that came before it.
    if ((revents & POLLIN) || ((revents & (POLLHUP | POLLERR)) && !session.HasRunnableFrames())) {
      session.OnReadable(now);
    }
  }
  if (fds[0].revents & POLLIN) {
    Accept(now);
  }
}

void CServer::Accept(TTime now) {
  TCensus census = Count();
  const std::size_t batch = std::max(kAcceptsPerTurn, m_sessions.size() / kSessionsPerAccept);
  for (std::size_t taken = 0; taken < batch;) {
    const int fd = m_listener.Accept();
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) {
        continue;
      }
      if ((errno == EMFILE || errno == ENFILE) &&
          (EvictOldest(IConversation::EStage::kGreeting, "descriptors", census, now) || Shed(now))) {
        continue;
      }
      if (errno != EAGAIN && errno != EWOULDBLOCK) {
        m_refusals.Note(*m_log, 0, std::string("cannot accept: ") + std::strerror(errno), now);
        m_listenerRestsUntil = now + kListenerRest;
      }
      return;
    }
    if (m_scripted && m_player) {
      m_log->Note(m_nextClient++, "the script plays to one client only, closing");
      ::close(fd);
      continue;
    }
    ++taken;
    if (!MakeRoom(census, now)) {
      Refuse(fd, "sessions", now);
      continue;
    }
    ++census.greeting;
    m_sessions.push_back(
        std::make_unique<CSession>(fd, m_nextClient++, NewConversation(), *m_log, m_options.limits));
    if (m_scripted) {
      m_playerSession = m_sessions.back().get();
    }
    // A batch of accepts can take a while: each session's deadlines run
    // from its own.
    m_sessions.back()->Start(TClock::now());
  }
}

CServer::TCensus CServer::Count() const {
  TCensus census;
  for (const auto& session : m_sessions) {
    if (session->IsClosed()) {
      continue;
    }
    switch (session->Stage()) {
      case IConversation::EStage::kGreeting: ++census.greeting; break;
      case IConversation::EStage::kLoggingIn: ++census.loggingIn; break;
      case IConversation::EStage::kWorking: ++census.working; break;
    }
  }
  return census;
}

// Past the greeting room a connection is still taken while the whole has
// room: the greeting ones too young to go now are trimmed later
// (KeepBounds).
bool CServer::MakeRoom(TCensus& census, TTime now) {
  if (census.greeting >= m_options.limits.GreetingRoom() || census.Live() >= m_options.limits.maxSessions) {
    EvictOldest(IConversation::EStage::kGreeting, "sessions", census, now);
  }
  return census.Live() < m_options.limits.maxSessions;
}

bool CServer::EvictOldest(IConversation::EStage stage, const char* why, TCensus& census, TTime now) {
  const bool greeting = stage == IConversation::EStage::kGreeting;
  for (const auto& session : m_sessions) {
    if (session->IsClosed() || session->Stage() != stage) {
      continue;
    }
    if (greeting && now - session->Started() < kGreetingGrace) {
      return false;  // the ones after it are younger still
    }
    if (greeting) {
      // Its hello may wait unread in the socket: then it stays.
      session->OnReadable(now);
      if (session->IsClosed() || session->Stage() != stage) {
        census = Count();
        if (census.greeting < m_options.limits.GreetingRoom() && census.Live() < m_options.limits.maxSessions) {
          return true;
        }
        continue;
      }
    }
    m_evictions.Note(*m_log, session->ClientId(),
                     std::string(greeting ? "no hello yet" : "not logged in yet") +
                         ", closed to make room for a newer connection (" + why + ")",
                     now);
    session->Evict("");
    census = Count();
    return true;
  }
  return false;
}

void CServer::RunQueuedFrames(TTime now) {
  for (const auto& session : m_sessions) {
    if (session->HasRunnableFrames()) {
      session->ServeQueued(now);
    }
  }
}

void CServer::KeepBounds(TTime now) {
  TCensus census = Count();
  while (census.greeting > m_options.limits.GreetingRoom() &&
         EvictOldest(IConversation::EStage::kGreeting, "sessions", census, now)) {
  }
  while (census.loggingIn > m_options.limits.maxLoggingIn &&
         EvictOldest(IConversation::EStage::kLoggingIn, "logging in", census, now)) {
  }
  std::size_t total = 0;
  for (const auto& session : m_sessions) {
    total += session->Unsent();
  }
  while (total > m_options.limits.totalOutputMax) {
    CSession* largest = nullptr;
    for (const auto& session : m_sessions) {
      const bool before = session->Stage() != IConversation::EStage::kWorking;
      const bool largestBefore = largest != nullptr && largest->Stage() != IConversation::EStage::kWorking;
      if (session->Unsent() == 0) {
        continue;
      }
      if (largest == nullptr || (before && !largestBefore) ||
          (before == largestBefore && session->Unsent() > largest->Unsent())) {
        largest = session.get();
      }
    }
    if (largest == nullptr) {
      break;
    }
    const std::size_t held = largest->Unsent();
    largest->Evict("unsent output of all sessions passed " + std::to_string(m_options.limits.totalOutputMax) +
                   " bytes, " + std::to_string(held) + " of them here");
    total -= held;
  }
}

void CServer::Refuse(int fd, const char* why, TTime now) {
  ::close(fd);
  m_refusals.Note(*m_log, m_nextClient++,
                  std::string("no room for another connection (") + why + "), closed at once", now);
}

bool CServer::Shed(TTime now) {
  if (!m_listener.Shed()) {
    return false;
  }
  m_refusals.Note(*m_log, m_nextClient++, "no room for another connection (descriptors), closed at once", now);
  return true;
}

std::shared_ptr<IConversation> CServer::NewConversation() {
  if (m_scripted) {
    m_player = std::make_shared<CScriptPlayer>(m_script, m_options.details);
    return m_player;
  }
  return std::make_shared<CGreeter>(m_hub, m_options.keepAliveMs, m_options.keepAliveStart);
}

void CServer::DropClosed() {
  const std::size_t before = m_sessions.size();
  m_sessions.erase(std::remove_if(m_sessions.begin(), m_sessions.end(),
                                  [this](const std::unique_ptr<CSession>& session) {
                                    if (!session->IsClosed()) {
                                      return false;
                                    }
                                    if (session.get() == m_playerSession) {
                                      m_playerSession = nullptr;
                                    }
                                    return true;
                                  }),
                   m_sessions.end());
  ReturnMemory(before - m_sessions.size());
}

void CServer::ReturnMemory(std::size_t dropped) {
  m_droppedSinceTrim += dropped;
  if (m_droppedSinceTrim >= kTrimAfterSessions || (dropped != 0 && m_sessions.empty())) {
    if (m_sessions.empty()) {
      std::vector<std::unique_ptr<CSession>>().swap(m_sessions);
    }
    ::malloc_trim(0);
    m_droppedSinceTrim = 0;
  }
}

}  // namespace KOLVEX::SRV
