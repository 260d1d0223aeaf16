#include "SRVServer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iostream>
#include <string>

#include "SRVDetailsMessage.h"
#include "SRVGreeter.h"
#include "SRVScript.h"
#include "SRVStartupError.h"

namespace KOLVEX::SRV {

namespace {

volatile std::sig_atomic_t g_stop = 0;

// Upper bound of one poll, so a stop request that raced the call is seen.
constexpr int kMaxPollMs = 500;
constexpr std::uint32_t kCapabilitySecure = 1;

std::unique_ptr<CFrameLog> OpenLog(const std::string& path) {
  return path.empty() ? std::make_unique<CFrameLog>() : std::make_unique<CFrameLog>(path);
}

}  // namespace

void CServer::RequestStop() { g_stop = 1; }

CServer::CServer(const COptions& options)
    : m_options(options),
      m_store(options.dataDir),
      m_hub(m_store, m_options.login, m_options.details),
      m_log(OpenLog(options.logFile)),
      m_script(options.scriptFile.empty() ? std::vector<TScriptStep>() : CScript::Load(options.scriptFile)),
      m_scripted(!options.scriptFile.empty()),
      m_listener(options.port) {
  CDetailsMessage::Build(m_options.details);  // refuses a bad --cut-details before serving
  if (m_options.seedDemo) {
    m_store.SeedDemo();
  }
  AddUsers();
  // TLS is not built: the server never offers a secure connection.
  m_options.details.capabilities &= ~kCapabilitySecure;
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
    if (ready > 0) {
      Serve(fds, now);
    }
    m_hub.OnTimer(now);
    for (const auto& session : m_sessions) {
      session->OnTimer(now);
      // What other sessions queued for this one goes out now.
      session->OnWritable();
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
  fds.push_back({m_listener.Fd(), POLLIN, 0});
  for (const auto& session : m_sessions) {
    const short events = static_cast<short>(POLLIN | (session->WantsWrite() ? POLLOUT : 0));
    fds.push_back({session->Fd(), events, 0});
  }
  return fds;
}

int CServer::PollTimeout(TTime now) const {
  int timeout = kMaxPollMs;
  if (const auto deadline = m_hub.NextDeadline()) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now).count();
    timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(ms + 1, 0)));
  }
  for (const auto& session : m_sessions) {
    if (const auto deadline = session->NextDeadline()) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - now).count();
      timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(ms + 1, 0)));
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
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
      session.OnReadable(now);
    }
  }
  if (fds[0].revents & POLLIN) {
    Accept(now);
  }
}

void CServer::Accept(TTime now) {
  for (int fd = m_listener.Accept(); fd >= 0; fd = m_listener.Accept()) {
    const int client = m_nextClient++;
    if (m_scripted && m_player) {
      m_log->Note(client, "the script plays to one client only, closing");
      ::close(fd);
      continue;
    }
    m_sessions.push_back(std::make_unique<CSession>(fd, client, NewConversation(), *m_log));
    if (m_scripted) {
      m_playerSession = m_sessions.back().get();
    }
    m_sessions.back()->Start(now);
  }
}

std::shared_ptr<IConversation> CServer::NewConversation() {
  if (m_scripted) {
    m_player = std::make_shared<CScriptPlayer>(m_script, m_options.details);
    return m_player;
  }
  return std::make_shared<CGreeter>(m_hub, m_options.keepAliveMs, m_options.keepAliveStart);
}

void CServer::DropClosed() {
  for (auto it = m_sessions.begin(); it != m_sessions.end();) {
    if ((*it)->IsClosed()) {
      if (it->get() == m_playerSession) {
        m_playerSession = nullptr;
      }
      it = m_sessions.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace KOLVEX::SRV
