// Feeds arbitrary bytes, as one peer would send them, into a session of the
// local server over a socket pair: greeter, login and every stage after it,
// against a store that starts every input as the seeded demo with two users
// ("demo" holding every right, "guest" none; each one's password is its
// name). The first byte picks how the server runs (version profile,
// compression, welcome after the login, keep-alive); the rest is the peer's
// stream. Whatever the bytes, the session may only answer or close: no
// crash, no leak, no hang.

#include "SRVClock.h"
#include "SRVFrameLog.h"
#include "SRVGreeter.h"
#include "SRVHub.h"
#include "SRVLoginOptions.h"
#include "SRVRights.h"
#include "SRVServerDetails.h"
#include "SRVSession.h"
#include "SRVStore.h"
#include "SRVUser.h"
#include "SRVVersionProfile.h"
#include "TempDir.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using namespace KOLVEX::SRV;

// Far enough ahead that every keep-alive and custom-action delay is due.
constexpr std::chrono::hours kLater{1};
// A peer that keeps the session busy this often without it taking a byte
// is stuck, which is a fault of its own.
constexpr int kMaxIdleRounds = 64;

void AddUser(CStore& store, const std::string& name, std::uint32_t rights)
{
  TUser user;
  user.name = name;
  user.digest = TUser::Digest(name, name);
  user.rights = rights;
  user.certificate = true;
  store.PutUser(user);
}

void SetNonBlocking(int fd)
{
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The store of the first input, kept in memory and copied over the file
// before each input, so that no input sees what an earlier one changed.
class CPristineStore
{
public:
  explicit CPristineStore(sqlite3* from)
  {
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK || !Copy(from, m_db))
      throw std::runtime_error("cannot keep the seeded store");
  }
  ~CPristineStore() { sqlite3_close(m_db); }
  CPristineStore(const CPristineStore&) = delete;
  CPristineStore& operator=(const CPristineStore&) = delete;

  void RestoreInto(sqlite3* to) const
  {
    if (!Copy(m_db, to))
      throw std::runtime_error("cannot restore the seeded store");
  }

private:
  static bool Copy(sqlite3* from, sqlite3* to)
  {
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (backup == nullptr)
      return false;
    sqlite3_backup_step(backup, -1);
    return sqlite3_backup_finish(backup) == SQLITE_OK;
  }

  sqlite3* m_db = nullptr;
};

struct THarness
{
  THarness() : store(dir.GetPath() + "/data"), log(dir.GetPath() + "/frames.log")
  {
    // Losing the store in a power cut is no concern here; waiting for the
    // disk on every input would be.
    sqlite3_exec(store.Handle(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
    store.SeedDemo();
    AddUser(store, "demo", CRights::kAll);
    AddUser(store, "guest", 0);
    pristine = std::make_unique<CPristineStore>(store.Handle());
    login.fixedChallenge = true;
    login.customActionDelayMs = 1;
    profiles = CVersionProfile::Names();
  }

  TEST::CTempDir dir;
  CStore store;
  CFrameLog log;
  std::unique_ptr<CPristineStore> pristine;
  TLoginOptions login;
  std::vector<std::string> profiles;
};

// How the server runs, from the input's first byte.
struct TSetup
{
  TSetup(THarness& harness, std::uint8_t choice) : login(harness.login)
  {
    details = CVersionProfile::Details(harness.profiles[(choice & 0x0F) % harness.profiles.size()]);
    login.compression = (choice & 0x10) != 0;
    login.welcomeBeforeAuthenticated = (choice & 0x20) == 0;
    keepAliveMs = (choice & 0x40) != 0 ? 1 : 0;
    login.echoCount = (choice & 0x80) != 0 ? 2 : 0;
  }

  TServerDetails details;
  TLoginOptions login;
  unsigned keepAliveMs;
};

size_t Pending(int fd)
{
  int nBytes = 0;
  return ::ioctl(fd, FIONREAD, &nBytes) == 0 && nBytes > 0 ? static_cast<size_t>(nBytes) : 0;
}

// Plays a peer that reads everything the server sends.
void Drain(int fd)
{
  uint8_t aBuffer[65536];
  while (::read(fd, aBuffer, sizeof(aBuffer)) > 0)
  {
  }
}

// Sends the stream as fast as the socket takes it and lets the session read
// it, until it has all arrived or the session closed.
void Converse(CSession& session, CHub& hub, int nPeer, const uint8_t* pData, size_t nSize)
{
  const int nSession = session.Fd();
  int nIdle = 0;
  while (!session.IsClosed() && nIdle < kMaxIdleRounds)
  {
    if (nSize > 0)
    {
      const ssize_t nSent = ::send(nPeer, pData, nSize, MSG_NOSIGNAL);
      if (nSent > 0)
      {
        pData += nSent;
        nSize -= static_cast<size_t>(nSent);
      }
    }
    const size_t nBefore = Pending(nSession);
    if (nBefore == 0 && nSize == 0)
      return;
    // One turn of the server's loop.
    const TTime now = TClock::now();
    session.OnReadable(now);
    hub.OnTimer(now);
    session.OnTimer(now);
    Drain(nPeer);
    session.OnWritable();
    nIdle = !session.IsClosed() && Pending(nSession) >= nBefore ? nIdle + 1 : 0;
  }
  if (!session.IsClosed())
    throw std::logic_error("the session stopped reading what the peer sent");
}

void Finish(CSession& session, CHub& hub, int nPeer)
{
  const TTime later = TClock::now() + kLater;
  hub.OnTimer(later);
  session.OnTimer(later);
  Drain(nPeer);
  ::shutdown(nPeer, SHUT_WR);
  // The end of the stream reaches the conversation as the peer leaving.
  for (int i = 0; i < kMaxIdleRounds && !session.IsClosed(); ++i)
  {
    session.OnReadable(later);
    Drain(nPeer);
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
  static THarness s_harness;
  if (nSize == 0)
    return 0;
  THarness& harness = s_harness;
  harness.pristine->RestoreInto(harness.store.Handle());
  ::truncate((harness.dir.GetPath() + "/frames.log").c_str(), 0);

  const TSetup setup(harness, pData[0]);
  int aSockets[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, aSockets) != 0)
    return 0;
  SetNonBlocking(aSockets[0]);
  SetNonBlocking(aSockets[1]);
  {
    // The hub outlives the session: the greeter leaves it as it goes.
    CHub hub(harness.store, setup.login, setup.details);
    CSession session(aSockets[0], 1, std::make_shared<CGreeter>(hub, setup.keepAliveMs, 1), harness.log);
    session.Start(TClock::now());
    Converse(session, hub, aSockets[1], pData + 1, nSize - 1);
    Finish(session, hub, aSockets[1]);
  }
  ::close(aSockets[1]);
  return 0;
}
