#pragma once

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace KOLVEX::SRV {

// Every bound the server keeps against a peer that sends too much, too
// slowly or nothing at all, in one place. The command line sets those that
// tests need small (docs/local-server.md); the others stay as they are.
struct TLimits {
  // Counted before a session is made: past it a connection is accepted and
  // closed at once, so the listener never backs up.
  std::size_t maxSessions = 1000;
  // Of those, connections that have not sent their hello yet (0: half of
  // maxSessions). When they are full the oldest of them makes room for a
  // new connection, so that a flock of silent peers never keeps out a
  // client that greets at once; so does the oldest of them when the
  // descriptors run out.
  std::size_t maxGreeting = 0;
  // Greeted sessions not logged in yet; past it the oldest of them goes.
  std::size_t maxLoggingIn = 256;
  // From the accept to a complete hello.
  std::chrono::seconds helloTimeout{10};
  // A greeted session that has sent nothing for this long and waits for
  // no answer of the server is closed.
  std::chrono::seconds idleTimeout{30 * 60};
  // Past this many unsent bytes a session is not read from until its output
  // drains below half of it...
  std::size_t outputPause = 4 * 1024 * 1024;
  // ...and past this many it is closed.
  std::size_t outputMax = 64 * 1024 * 1024;
  // A session not logged in yet has only details, challenges and refusals
  // to receive: past this it is closed.
  std::size_t outputMaxBeforeLogin = 64 * 1024;
  // The unsent output of all sessions together: past it the session that
  // holds the most (those not logged in first) is closed, until it is
  // below again.
  std::size_t totalOutputMax = 256 * 1024 * 1024;
  // A session paused for its output that has read nothing for this long is
  // closed: it holds its output and its place for nothing.
  std::chrono::seconds pausedTimeout{60};
  // Frames of one session run in one turn of the loop before the other
  // sessions are served, and no more once this much time has gone on them
  // (the first always runs): a session with many requests in flight shares
  // the server instead of holding it.
  std::size_t framesPerTurn = 4;
  std::chrono::microseconds turnTime{2000};
  // Submit objects one session holds open at once; each may keep an upload.
  std::size_t maxSubmitObjects = 16;
  // What a session's ring buffers take at their first byte; they grow as
  // frames need.
  std::size_t firstBuffer = 4 * 1024;
  int listenBacklog = SOMAXCONN;

  // The brake on guessing: after a failed login the connection's next login
  // answer waits firstLoginDelay, doubling per failure up to maxLoginDelay;
  // a user name with userFailures failures within userWindow answers every
  // login attempt after userDelay until userWindow after the last of them.
  std::chrono::milliseconds firstLoginDelay{100};
  std::chrono::milliseconds maxLoginDelay{5000};
  unsigned userFailures = 10;
  std::chrono::seconds userWindow{60};
  std::chrono::milliseconds userDelay{1000};
  // User names whose failures are remembered at once; the oldest go first.
  std::size_t trackedUsers = 10000;

  // Notes about refused connections come at most this often, and so do a
  // session's notes about frames nothing handles.
  std::chrono::seconds refusalNoteInterval{1};

  std::size_t GreetingRoom() const { return maxGreeting != 0 ? maxGreeting : std::max<std::size_t>(1, maxSessions / 2); }
};

}  // namespace KOLVEX::SRV
