// The running server against peers that take more than their share: many
// connections, no descriptors left, connections that send nothing, peers
// that read nothing, and connects in a burst. The figures come from the
// server process itself (/proc/PID/status, fd, stat).

#include <fcntl.h>
#include <sys/socket.h>

#include <chrono>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "ConnectionFlock.h"
#include "ProcFigures.h"
#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "WireVectors.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

class ServerLimits : public ServerFixture {
protected:
  void Start(std::vector<std::string> args, const std::string& stdinText = "", unsigned long descriptors = 0) {
    args.insert(args.begin(), {"--data", m_dir.File("data"), "--port", "0"});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"), stdinText, descriptors);
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  CProcFigures Figures() const { return CProcFigures(m_server->Pid()); }

  template <typename TCondition>
  static bool Within(std::chrono::milliseconds bound, TCondition condition) {
    const auto deadline = TClock::now() + bound;
    while (!condition()) {
      if (TClock::now() >= deadline) {
        return false;
      }
      std::this_thread::sleep_for(20ms);
    }
    return true;
  }
};

TEST_F(ServerLimits, PastTheSessionLimitAConnectionIsClosedAtOnceAndTheOthersAreServed) {
  Start({"--max-sessions", "50", "--add-user", "alice"}, "pw\n");
  std::vector<std::unique_ptr<CRawClient>> first;
  for (int i = 0; i < 50; ++i) {
    first.push_back(Connect());
    first.back()->Send(WIRE::VECTORS::HelloFrame());
    ASSERT_EQ(CServerFrames::ReadUntil(*first.back(), 0), 0) << "client " << i;
  }
  CRawClient extra(m_server->Port());
  bool eof = false;
  EXPECT_TRUE(extra.ReadToEof(eof, 2s).empty());
  EXPECT_TRUE(eof) << "the 51st connection is closed at once";
  EXPECT_TRUE(WaitForText("stderr.txt", "no room for another connection (sessions), closed at once"));
  for (auto& client : first) {
    client->Send(CServerFrames::UnixLogin("alice", "pw"));
    EXPECT_EQ(CServerFrames::ReadUntil(*client, 14), 14);
  }
}

// At the descriptor limit a queued connection keeps the listener readable;
// a server that cannot take it off the queue polls in vain for ever.
TEST_F(ServerLimits, OutOfDescriptorsTheServerDoesNotSpinAndServesAgain) {
  if (kUnderSanitizers) {
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors the test takes away";
  }
  Start({"--hello-timeout", "3", "--add-user", "alice"}, "pw\n", 256);
  const CProcFigures figures = Figures();
  const auto cpuBefore = figures.CpuTime();
  const auto start = TClock::now();
  CConnectionFlock idle;
  ASSERT_TRUE(idle.Connect(m_server->Port(), 300));
  EXPECT_TRUE(WaitForText("stderr.txt", "no room for another connection (descriptors), closed at once"));
  EXPECT_LE(figures.OpenDescriptors(), 256u);
  // The idle ones go at the hello deadline; a client logs in while the
  // flock still holds its ends open.
  std::this_thread::sleep_until(start + 4s);
  CSessionClient client(m_server->Port());
  EXPECT_TRUE(client.Login("alice", "pw"));
  std::this_thread::sleep_until(start + 10s);
  EXPECT_LT(figures.CpuTime() - cpuBefore, 500ms);
}

TEST_F(ServerLimits, SilentConnectionsGoAtTheHelloDeadlineAndTheirMemoryWithThem) {
  constexpr std::size_t kConnections = 10000;
  if (!CProcFigures::RaiseOwnDescriptorLimit(kConnections + 256)) {
    GTEST_SKIP() << "the hard descriptor limit is below " << kConnections + 256;
  }
  Start({"--hello-timeout", "2", "--max-sessions", "20000"}, "", kConnections + 256);
  const CProcFigures figures = Figures();
  const std::size_t base = figures.OpenDescriptors();
  const std::size_t rssAtStart = figures.RssKiB();
  CConnectionFlock silent;
  ASSERT_TRUE(silent.Connect(m_server->Port(), kConnections));
  EXPECT_TRUE(Within(10s, [&] { return figures.OpenDescriptors() >= base + kConnections; }));
  if (kSizeIsTheServers) {
    EXPECT_LT(figures.RssKiB(), 150 * kMiB);
  }

  EXPECT_EQ(silent.WaitForEnds(silent.LastConnected() + 2s + 3s), 0u) << "all closed within 3 s of the deadline";
  // The server's clock starts at its accept, a moment after the connect.
  EXPECT_EQ(silent.EndedSooner(2s - 50ms), 0u) << "none before its deadline";
  silent.CloseAll();
  EXPECT_TRUE(Within(5s, [&] { return figures.OpenDescriptors() <= base; }));
  if (kSizeIsTheServers) {
    EXPECT_LE(figures.RssKiB(), rssAtStart + rssAtStart / 10) << "at the start: " << rssAtStart << " KiB";
  }
}

// Silent connections have room of their own: once it is full (or the
// descriptors are), the oldest of them makes room for a new connection, and
// a client that greets at once is served however many silent ones are held.
struct TGreetingRoomCase {
  const char* name;
  std::vector<std::string> args;
  std::size_t silent;
  unsigned long descriptors;
};

class ServerGreetingRoom : public ServerLimits, public ::testing::WithParamInterface<TGreetingRoomCase> {};

TEST_P(ServerGreetingRoom, SilentConnectionsHeldDoNotKeepALoginOut) {
  const TGreetingRoomCase& param = GetParam();
  if (kUnderSanitizers && param.descriptors != 0) {
    GTEST_SKIP() << "the sanitizers' runtime needs descriptors the test takes away";
  }
  if (!CProcFigures::RaiseOwnDescriptorLimit(param.silent + 256)) {
    GTEST_SKIP() << "the hard descriptor limit is below " << param.silent + 256;
  }
  std::vector<std::string> args = {"--add-user", "alice"};
  args.insert(args.end(), param.args.begin(), param.args.end());
  Start(args, "pw\n", param.descriptors);
  CConnectionFlock silent;
  ASSERT_TRUE(silent.Connect(m_server->Port(), param.silent));
  // The silent ones had their second to greet; the logins come while all
  // of them are still held, long before their hello deadline.
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(i == 0 ? 1200ms : 300ms);
    CSessionClient client(m_server->Port());
    EXPECT_TRUE(client.Login("alice", "pw")) << "login " << i;
  }
  EXPECT_TRUE(WaitForText("stderr.txt", "no hello yet, closed to make room for a newer connection"));
  if (param.descriptors != 0) {
    EXPECT_LE(Figures().OpenDescriptors(), param.descriptors);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerGreetingRoom,
    ::testing::Values(TGreetingRoomCase{"default_limits", {}, 1000, 0},
                      TGreetingRoomCase{"out_of_descriptors", {"--max-sessions", "5000"}, 1500, 1024}),
    [](const auto& info) { return std::string(info.param.name); });

// Greeted sessions that do not log in have room of their own too: past it
// the oldest of them goes, and the newer ones log in.
TEST_F(ServerLimits, PastTheRoomForLoginsTheOldestGreetedSessionGoes) {
  Start({"--max-logging-in", "3", "--add-user", "alice"}, "pw\n");
  std::vector<std::unique_ptr<CRawClient>> greeted;
  for (int i = 0; i < 5; ++i) {
    greeted.push_back(Connect());
    greeted.back()->Send(WIRE::VECTORS::HelloFrame());
    ASSERT_EQ(CServerFrames::ReadUntil(*greeted.back(), 0), 0) << "client " << i;
  }
  for (int i = 0; i < 2; ++i) {
    bool eof = false;
    greeted[i]->ReadToEof(eof, 5s);
    EXPECT_TRUE(eof) << "client " << i << " is among the oldest";
  }
  for (int i = 2; i < 5; ++i) {
    greeted[i]->Send(CServerFrames::UnixLogin("alice", "pw"));
    EXPECT_EQ(CServerFrames::ReadUntil(*greeted[i], 14), 14) << "client " << i;
  }
  EXPECT_TRUE(WaitForText("stderr.txt", "not logged in yet, closed to make room for a newer connection"));
}

// A peer that sends requests and never reads the answers: the server stops
// reading it once its output backs up, and closes it past the hard bound.
struct TFloodCase {
  const char* name;
  std::vector<std::string> args;
  bool closed;
};

class ServerFlooding : public ServerLimits {
protected:
  // Fetches of the user list, as many of kRequests as the server takes
  // before it stops reading or closes. How many went out.
  static std::size_t Flood(CSessionClient& client, std::uint16_t users) {
    return Flood(client, CSessionClient::Message(users, 0, {0, 0}).ToFrame());
  }

  // The same with any request.
  static std::size_t Flood(CSessionClient& client, const TBytes& fetch) {
    constexpr std::size_t kRequests = 1000000;
    constexpr std::size_t kBatch = 10000;
    TBytes batch;
    for (std::size_t i = 0; i < kBatch; ++i) {
      batch.insert(batch.end(), fetch.begin(), fetch.end());
    }
    const int fd = client.Raw().Fd();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::size_t sent = 0;
    auto progress = TClock::now();
    while (sent < kRequests * fetch.size() && TClock::now() - progress < 2s) {
      const std::size_t at = sent % batch.size();
      const ssize_t n = ::send(fd, batch.data() + at, batch.size() - at, MSG_NOSIGNAL);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        progress = TClock::now();
      } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        break;  // the server closed it
      } else {
        std::this_thread::sleep_for(5ms);
      }
    }
    return sent / fetch.size();
  }

  static std::uint16_t UserListHandle(const std::vector<WIRE::CMessage>& welcome) {
    for (WIRE::CMessage msg : welcome) {
      if (msg.GetHandle() == 0 && msg.GetCode() == 8) {
        return msg.Reader().GetU16();
      }
    }
    return 0;
  }
};

class ServerFlood : public ServerFlooding, public ::testing::WithParamInterface<TFloodCase> {};

TEST_P(ServerFlood, KeepsTheServerSmallAndTheOthersServed) {
  std::vector<std::string> args = {"--add-user", "alice", "--add-user", "bob"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Start(args, "pw\npw\n");
  // Its own buffer small, so the server's output backs up soon.
  CSessionClient greedy(m_server->Port(), 16 * 1024);
  ASSERT_TRUE(greedy.Login("alice", "pw"));
  const std::uint16_t users = UserListHandle(greedy.Welcome());
  ASSERT_NE(users, 0);

  std::thread flood([&] { Flood(greedy, users); });
  const CProcFigures figures = Figures();
  std::size_t highest = 0;
  for (int i = 0; i < 5; ++i) {
    CSessionClient other(m_server->Port());
    EXPECT_TRUE(other.Login("bob", "pw")) << "round " << i;
    highest = std::max(highest, figures.RssKiB());
    std::this_thread::sleep_for(300ms);
  }
  flood.join();
  highest = std::max(highest, figures.RssKiB());
  if (kSizeIsTheServers) {
    EXPECT_LT(highest, 100 * kMiB);
  }
  const std::string closing = "unsent output passed 1048576 bytes, closing";
  if (GetParam().closed) {
    // What the kernel took of the flood is served first, slowly under the
    // sanitizers.
    EXPECT_TRUE(WaitForText("stderr.txt", closing, 60s));
  } else {
    EXPECT_EQ(m_dir.Read("stderr.txt").find("unsent output passed"), std::string::npos);
  }
  CSessionClient last(m_server->Port());
  EXPECT_TRUE(last.Login("bob", "pw"));
}

INSTANTIATE_TEST_SUITE_P(Server, ServerFlood,
                         ::testing::Values(TFloodCase{"held_back", {}, false},
                                           TFloodCase{"closed_past_the_bound", {"--max-output", "1048576"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bounds on output beyond each session's pause: the output of all
// sessions together, the time a paused session may read nothing, and the
// little room of a session not logged in yet.
struct TOutputBoundCase {
  const char* name;
  std::vector<std::string> args;
  bool logIn;
  const char* note;
};

class ServerOutputBounds : public ServerFlooding, public ::testing::WithParamInterface<TOutputBoundCase> {};

TEST_P(ServerOutputBounds, CloseTheSessionPastTheBoundWithANoteAndServeTheOthers) {
  std::vector<std::string> args = {"--add-user", "alice", "--add-user", "bob"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Start(args, "pw\npw\n");
  CSessionClient greedy(m_server->Port(), 16 * 1024);
  TBytes request;
  if (GetParam().logIn) {
    ASSERT_TRUE(greedy.Login("alice", "pw"));
    const std::uint16_t users = UserListHandle(greedy.Welcome());
    ASSERT_NE(users, 0);
    request = CSessionClient::Message(users, 0, {0, 0}).ToFrame();
  } else {
    greedy.Raw().Send(WIRE::VECTORS::HelloFrame());
    ASSERT_EQ(CServerFrames::ReadUntil(greedy.Raw(), 0), 0);
    // A call the server does not offer: each gets its status 2.
    WIRE::CMessage call = CSessionClient::Message(0, 999, {});
    call.SetCallerId(0x80000001u);
    request = call.ToFrame();
  }
  std::thread flood([&] { Flood(greedy, request); });
  EXPECT_TRUE(WaitForText("stderr.txt", GetParam().note, 60s));
  flood.join();
  CSessionClient other(m_server->Port());
  EXPECT_TRUE(other.Login("bob", "pw"));
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerOutputBounds,
    ::testing::Values(
        TOutputBoundCase{"all_sessions", {"--max-total-output", "2097152"}, true,
                         "unsent output of all sessions passed 2097152 bytes"},
        TOutputBoundCase{"paused_reading_nothing", {"--paused-timeout", "1"}, true,
                         "paused for its output and read none of it for 1 s, closing"},
        TOutputBoundCase{"before_the_login", {}, false, "unsent output passed 65536 bytes before the login, closing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames that nothing handles or that are ignored, sent without end: the
// session notes them at most once a second with the count of those left
// out, and says the rest at its end, so the log stays small and still adds
// up to every frame sent.
struct TUnhandledCase {
  const char* name;
  bool logIn;
  std::uint16_t handle;
  std::uint16_t code;
  const char* note;
};

class ServerUnhandledFlood : public ServerLimits, public ::testing::WithParamInterface<TUnhandledCase> {
protected:
  // The notes of this text, and how many frames they and the end's note
  // say were left out.
  static std::pair<std::size_t, std::size_t> NotedAndLeftOut(const std::string& log, const std::string& note) {
    static const std::regex kEnd("note client=[0-9]+ ([0-9]+) more frames .* not noted");
    std::size_t noted = 0;
    std::size_t leftOut = 0;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
      const std::size_t more = line.find(" more ");
      if (line.find(note) != std::string::npos) {
        ++noted;
        if (more != std::string::npos) {
          leftOut += std::stoul(line.substr(line.rfind('(') + 1));
        }
      } else if (std::smatch end; std::regex_match(line, end, kEnd)) {
        leftOut += std::stoul(end[1]);
      }
    }
    return {noted, leftOut};
  }
};

TEST_P(ServerUnhandledFlood, WritesABoundedNumberOfNotesAndCountsTheOthers) {
  constexpr std::size_t kFrames = 20000;
  const TUnhandledCase& param = GetParam();
  Start({"--add-user", "alice"}, "pw\n");
  const auto start = TClock::now();
  {
    CSessionClient client(m_server->Port());
    if (param.logIn) {
      ASSERT_TRUE(client.Login("alice", "pw"));
    } else {
      client.Raw().Send(WIRE::VECTORS::HelloFrame());
      ASSERT_EQ(CServerFrames::ReadUntil(client.Raw(), 0), 0);
    }
    const TBytes frame = param.code == 0 && param.handle == 0
                             ? WIRE::VECTORS::HelloFrame()
                             : CSessionClient::Message(param.handle, param.code, {}).ToFrame();
    TBytes flood;
    for (std::size_t i = 0; i < kFrames; ++i) {
      flood.insert(flood.end(), frame.begin(), frame.end());
    }
    client.Raw().Send(flood);
    // The server answers none of them; the session ends once it read all.
  }
  ASSERT_TRUE(WaitForText("stderr.txt", "client closed the connection", 60s));
  // The count of what was left out is written as the session ends, after
  // the line above: the log is read until it is there or the session has
  // long ended.
  std::size_t noted = 0;
  std::size_t leftOut = 0;
  const auto settled = TClock::now() + 5s;
  do {
    std::tie(noted, leftOut) = NotedAndLeftOut(m_dir.Read("stderr.txt"), param.note);
    if (noted + leftOut >= kFrames) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (TClock::now() < settled);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(TClock::now() - start).count();
  EXPECT_GE(noted, 1u);
  EXPECT_LE(noted, static_cast<std::size_t>(seconds) + 2) << "in " << seconds << " s";
  EXPECT_EQ(noted + leftOut, kFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerUnhandledFlood,
    ::testing::Values(TUnhandledCase{"unknown_code", false, 0, 99, "code 99 is not handled"},
                      TUnhandledCase{"duplicate_hello", false, 0, 0, "duplicate hello ignored"},
                      TUnhandledCase{"handle_before_the_login", false, 7, 3, "frame for handle 7 before the login"},
                      TUnhandledCase{"unknown_handle", true, 999, 3, "frame for unknown handle 999"}),
    [](const auto& info) { return std::string(info.param.name); });

// A listen backlog of a few makes a burst of connects wait for the SYN to
// be sent again, a second later.
TEST_F(ServerLimits, BackToBackConnectsDoNotWaitForASynRetry) {
  Start({});
  CConnectionFlock burst;
  TClock::duration slowest{};
  for (int i = 0; i < 200; ++i) {
    const auto before = TClock::now();
    ASSERT_TRUE(burst.Connect(m_server->Port(), 1));
    slowest = std::max(slowest, TClock::now() - before);
  }
  EXPECT_LT(slowest, 1s);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
