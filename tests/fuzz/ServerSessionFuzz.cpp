// Feeds arbitrary bytes, as one peer would send them, into a session of the
// local server over a socket pair: greeter, login and every stage after it,
// against a store that starts every input as the seeded demo with two users
// ("demo" holding every right, "guest" none; each one's password is its
// name). The first byte picks how the server runs (version profile,
// compression, welcome after the login, keep-alive); the rest is the peer's
// stream. Whatever the bytes, the session may only answer or close: no
// crash, no leak, no hang.

#include "FuzzScratch.h"
#include "SRVClock.h"
#include "SRVFrameLog.h"
#include "SRVGreeter.h"
#include "SRVHub.h"
#include "SRVLimits.h"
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

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace KOLVEX;
using namespace KOLVEX::SRV;

// Far enough ahead that every keep-alive, custom-action delay and deadline
// is due.
constexpr std::chrono::hours kLater{1};
constexpr std::chrono::milliseconds kTurn{1};
// Turns for the end of the stream to reach a session that is still reading.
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
    // Small, so that replies a read brings back up the output and the
    // session waits for the peer to take them.
    limits.outputPause = 16 * 1024;
    limits.outputMax = 4 * 1024 * 1024;
    login.fixedChallenge = true;
    login.customActionDelayMs = 1;
    profiles = CVersionProfile::Names();
  }

  TEST::CTempDir dir{FUZZ::ScratchBase()};
  CStore store;
  CFrameLog log;
  std::unique_ptr<CPristineStore> pristine;
  TLimits limits;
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
    keepAliveMs = (choice & 0x40) != 0 ? 1000 : 0;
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

// One turn of the server's loop for the session at the given time.
void Turn(CSession& session, CHub& hub, int nPeer, TTime now)
{
  if (session.WantsRead())
    session.OnReadable(now);
  else if (session.HasRunnableFrames())
    session.ServeQueued(now);
  hub.OnTimer(now);
  session.OnTimer(now);
  Drain(nPeer);
  session.OnWritable();
}

// Sends the stream as fast as the socket takes it and lets the session read
// it, until it has all arrived or the session closed. The clock is the
// session's own: a turn takes a millisecond, and a session that waits for
// a time (a login answer held back) gets there at once.
TTime Converse(CSession& session, CHub& hub, int nPeer, const uint8_t* pData, size_t nSize, TTime now)
{
  const int nSession = session.Fd();
  int nIdle = 0;
  TTime waitingSince = now;
  while (!session.IsClosed())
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
    // Done once all has arrived and the session holds none of it back.
    if (nBefore == 0 && nSize == 0 && session.WantsRead())
      break;
    // Frames that came whole wait in the session for their turns: running
    // them is progress though the socket is not read meanwhile.
    const bool bQueued = session.HasRunnableFrames();
    Turn(session, hub, nPeer, now);
    if (session.IsClosed() || Pending(nSession) < nBefore || bQueued)
    {
      nIdle = 0;
      now += kTurn;
      continue;
    }
    // Waiting longer than any deadline the server keeps means it is stuck.
    const std::optional<TTime> deadline = session.NextDeadline();
    if (nIdle++ == 0)
      waitingSince = now;
    if (!deadline || now - waitingSince > kLater)
      throw std::logic_error("the session stopped reading what the peer sent");
    now = std::max(now + kTurn, *deadline);
  }
  return now;
}

void Finish(CSession& session, CHub& hub, int nPeer, TTime now)
{
  const TTime later = now + kLater;
  Turn(session, hub, nPeer, later);
  for (int i = 0; i < kMaxIdleRounds && session.HasRunnableFrames(); ++i)
    Turn(session, hub, nPeer, later);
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
    CHub hub(harness.store, setup.login, setup.details, harness.limits);
    CSession session(aSockets[0], 1, std::make_shared<CGreeter>(hub, setup.keepAliveMs, 1), harness.log,
                     harness.limits);
    const TTime start = TClock::now();
    session.Start(start);
    Finish(session, hub, aSockets[1], Converse(session, hub, aSockets[1], pData + 1, nSize - 1, start));
  }
  ::close(aSockets[1]);
  return 0;
}
