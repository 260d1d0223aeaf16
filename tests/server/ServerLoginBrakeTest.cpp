// The brake on guessing of the running server: failed logins make the next
// answers of their connection, and of their user name on any connection,
// wait; the answers stay byte for byte what the protocol says, the right
// password still logs in, and other sessions are served meanwhile.

#include <chrono>
#include <string>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "WireVectors.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;

// 23 with status 4 (wrong password) and 14, as the protocol has them.
const TBytes kWrongPassword = {0x00, 0x0d, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x17, 0, 0, 0, 0, 0x04};
const TBytes kLoggedIn = {0x00, 0x0c, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x0e, 0, 0, 0, 0};
// A wait runs from the failure on the server, a little before its answer
// reached the test and the next request left.
constexpr std::chrono::milliseconds kSlack{20};

class ServerLoginBrake : public ServerFixture {
protected:
  void SetUp() override {
    m_server = std::make_unique<CServerProcess>(
        std::vector<std::string>{"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log"),
                                 "--add-user", "alice", "--add-user", "bob", "--post-login", "after"},
        m_dir.File("stderr.txt"), "secret\npw\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  std::unique_ptr<CRawClient> Greeted() {
    auto client = Connect();
    client->Send(WIRE::VECTORS::HelloFrame());
    EXPECT_EQ(CServerFrames::AsMessage(client->ReadFrame()).GetCode(), 0);
    return client;
  }

  // The login's answer and how long it took.
  static TBytes Answer(CRawClient& client, const TBytes& request, TClock::duration& took) {
    const auto before = TClock::now();
    client.Send(request);
    TBytes answer = client.ReadFrame(10s);
    took = TClock::now() - before;
    return answer;
  }
};

TEST_F(ServerLoginBrake, TenWrongPasswordsTakeTheirDelaysAndTheRightOneStillLogsIn) {
  auto client = Greeted();
  // Before the n-th answer after the first, the connection waits 100 ms
  // doubled per failure so far, at most 5 s.
  const std::vector<std::chrono::milliseconds> waits = {0ms, 100ms, 200ms, 400ms, 800ms,
                                                       1600ms, 3200ms, 5000ms, 5000ms, 5000ms};
  TClock::time_point lastFailure{};
  for (std::size_t i = 0; i < waits.size(); ++i) {
    TClock::duration took{};
    EXPECT_EQ(Answer(*client, CServerFrames::UnixLogin("alice", "guess" + std::to_string(i)), took),
              kWrongPassword)
        << "attempt " << i;
    EXPECT_GE(took, waits[i] - kSlack) << "attempt " << i;
    lastFailure = TClock::now();
  }

  // Ten failures within a minute brake the name on every connection: a
  // fresh one waits a second for its answer, another user none.
  {
    auto fresh = Greeted();
    TClock::duration took{};
    EXPECT_EQ(Answer(*fresh, CServerFrames::UnixLogin("alice", "guess"), took), kWrongPassword);
    EXPECT_GE(took, 1s);
  }

  // The right password logs in after the connection's wait (5 s from its
  // last failure); meanwhile another session logs in, its answer not held
  // behind this one.
  client->Send(CServerFrames::UnixLogin("alice", "secret"));
  CSessionClient other(m_server->Port());
  EXPECT_TRUE(other.Login("bob", "pw"));
  const auto otherDone = TClock::now();
  EXPECT_EQ(client->ReadFrame(10s), kLoggedIn);
  const auto aliceDone = TClock::now();
  EXPECT_GE(aliceDone - lastFailure, 5s - kSlack);
  EXPECT_LT(otherDone, aliceDone) << "bob waited for alice's answer";
  EXPECT_TRUE(WaitForText("frames.log", "login answer held back"));
}

// The challenge login and the certificate request take the brake too, with
// their answers unchanged.
TEST_F(ServerLoginBrake, EveryKindOfLoginAnswerWaitsAfterAFailure) {
  struct TCase {
    const char* name;
    TBytes request;
    TBytes answer;
  };
  const TCase cases[] = {
      {"unknown user", CServerFrames::LoginRequest(9, {"host", "nobody"}, true),
       {0x00, 0x0d, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x01, 0, 0, 0, 0, 0x09}},
      {"certificate refused", CServerFrames::LoginRequest(12, {"alice"}, false),
       {0x00, 0x0d, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x04, 0, 0, 0, 0, 0x04}},
      {"response without a challenge", CServerFrames::ChallengeResponse("alice", "x", CServerFrames::FixedChallenge()),
       {0x00, 0x0d, 0, 0, 0, 0, 0x00, 0x00, 0x00, 0x02, 0, 0, 0, 0, 0x04}},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    auto client = Greeted();
    TClock::duration took{};
    EXPECT_EQ(Answer(*client, test.request, took), test.answer);
    EXPECT_EQ(Answer(*client, test.request, took), test.answer);
    EXPECT_GE(took, 100ms - kSlack);
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
