// The login stage of the running server over a raw socket: every answer of
// the password, certificate and Unix logins against the store's users, 14
// only after a passed check, the close on the client's refusal, and the
// check sums of the 2004/1 profile.

#include <string>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV::TEST {
namespace {

namespace VECTORS = WIRE::VECTORS;

WIRE::CMessage AsMessage(const TBytes& frame) { return CServerFrames::AsMessage(frame); }

TBytes Request(std::uint16_t code, const std::vector<std::string>& texts, bool withSecureFlag) {
  return CServerFrames::LoginRequest(code, texts, withSecureFlag);
}

TBytes Response(const std::string& user, const std::string& password) {
  return CServerFrames::ChallengeResponse(user, password, CServerFrames::FixedChallenge());
}

// One reply as code and status; -1 for a reply without a status.
struct TReply {
  int code;
  int status;
  bool operator==(const TReply& other) const { return code == other.code && status == other.status; }
};

std::ostream& operator<<(std::ostream& out, const TReply& reply) {
  return out << reply.code << "(" << reply.status << ")";
}

struct TLoginCase {
  const char* name;
  std::vector<TBytes> requests;
  std::vector<TReply> replies;
};

class ServerLogin : public ServerFixture {
protected:
  void SetUp() override {
    StartServerWithUsers({"--fixed-challenge"});
  }

  void StartServerWithUsers(std::vector<std::string> args) {
    const std::vector<std::string> users = {
        "--add-user", "alice",   "--add-user", "locked",  "--user-flags", "locked",
        "--add-user", "expired", "--user-flags", "expired", "--add-user", "nopw",
        "--user-flags", "no-password-login", "--add-user", "cert", "--user-flags", "certificate",
        "--add-user", "nounix", "--user-flags", "no-unix-login", "--add-user", "jörg"};
    args.insert(args.begin(), users.begin(), users.end());
    args.insert(args.begin(), {"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log")});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"),
                                                "secret\npw\npw\npw\npw\npw\npässwörd\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  // Greets the server and sends the requests one by one, gathering what
  // comes back after each until the server has been quiet for a moment.
  std::vector<TReply> Play(const std::vector<TBytes>& requests) {
    auto client = Connect();
    client->Send(VECTORS::HelloFrame());
    EXPECT_EQ(AsMessage(client->ReadFrame()).GetCode(), 0) << "details";
    std::vector<TReply> replies;
    for (const TBytes& request : requests) {
      client->Send(request);
      for (TBytes frame = client->ReadFrame(std::chrono::milliseconds(300)); !frame.empty();
           frame = client->ReadFrame(std::chrono::milliseconds(300))) {
        WIRE::CMessage msg = AsMessage(frame);
        const int code = msg.GetCode();
        if (code != 1 && code != 2 && code != 4 && code != 14 && code != 23) {
          continue;  // what follows a good login is the welcome's (ServerWelcomeTest.cpp)
        }
        const bool hasStatus = code == 1 || code == 2 || code == 4 || code == 23;
        replies.push_back({code, hasStatus ? msg.Reader().GetU8() : -1});
        if (code == 1 && replies.back().status == 0) {
          EXPECT_EQ(msg.Reader().GetBinary(), (TBytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
        }
      }
    }
    return replies;
  }
};

TEST_F(ServerLogin, AnswersEveryLoginAsTheUsersAllow) {
  const TLoginCase cases[] = {
      {"unknown user", {Request(9, {"host", "nobody"}, true)}, {{1, 9}}},
      {"locked", {Request(9, {"host", "locked"}, true)}, {{1, 10}}},
      {"expired", {Request(9, {"host", "expired"}, true)}, {{1, 11}}},
      {"no password login", {Request(9, {"host", "nopw"}, true)}, {{1, 12}}},
      {"password", {Request(9, {"host", "alice"}, true), Response("alice", "secret")}, {{1, 0}, {2, 0}, {14, -1}}},
      {"non-ASCII name and password",
       {Request(9, {"host", "jörg"}, true), Response("jörg", "pässwörd")},
       {{1, 0}, {2, 0}, {14, -1}}},
      {"wrong password", {Request(9, {"host", "alice"}, true), Response("alice", "guess")}, {{1, 0}, {2, 13}}},
      {"response without challenge", {Response("alice", "secret")}, {{2, 4}}},
      {"a second try needs a new request",
       {Request(9, {"host", "alice"}, true), Response("alice", "guess"), Response("alice", "secret")},
       {{1, 0}, {2, 13}, {2, 4}}},
      {"certificate allowed", {Request(12, {"cert"}, false)}, {{4, 0}, {14, -1}}},
      {"certificate refused", {Request(12, {"alice"}, false)}, {{4, 4}}},
      {"unix match", {Request(36, {"host", "alice", "secret"}, true)}, {{14, -1}}},
      {"unix mismatch", {Request(36, {"host", "alice", "secret "}, true)}, {{23, 4}}},
      {"unix unknown", {Request(36, {"host", "nobody", "pw"}, true)}, {{23, 9}}},
      {"unix locked", {Request(36, {"host", "locked", "pw"}, true)}, {{23, 10}}},
      {"unix not allowed", {Request(36, {"host", "nounix", "pw"}, true)}, {{23, 12}}},
  };
  for (const TLoginCase& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Play(test.requests), test.replies);
  }
  // Only digests reach the store and the log.
  const std::string log = m_dir.Read("frames.log");
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(ServerLogin, ClosesWhenTheClientRefusesItsIdentity) {
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  ASSERT_EQ(AsMessage(client->ReadFrame()).GetCode(), 0);
  WIRE::CMessage refusal;
  client->Send(refusal.ToFrame());
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty());
  EXPECT_TRUE(eof);
  EXPECT_TRUE(WaitForText("frames.log", "the client refused this server's identity, closing"));
}

using ServerChunkSums = ServerFixture;

TEST_F(ServerChunkSums, The2004ProfileLogsAChunkWhoseSumDoesNotMatch) {
  StartServer({"--profile", "2004/1", "--log", m_dir.File("frames.log")});
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  ASSERT_EQ(AsMessage(client->ReadFrame()).GetCode(), 0);
  auto chunk = [](bool sealed, std::uint8_t seed) {
    const TBytes data = {seed, 2, 3, 4, 5, 6, 7, 8};
    WIRE::CMessage msg;
    msg.SetHandle(5);
    msg.SetCode(3);
    msg.SetChunk(data.data(), data.size());
    msg.SealChunk(sealed);
    return msg.ToFrame();
  };
  client->Send(chunk(true, 1));
  client->Send(chunk(false, 2));
  client->Send(chunk(true, 3));
  WIRE::CMessage marker;
  marker.SetCode(99);
  client->Send(marker.ToFrame());
  ASSERT_TRUE(WaitForText("frames.log", "code 99 is not handled"));
  const std::string log = m_dir.Read("frames.log");
  const std::size_t first = log.find("chunk check sum MISMATCH for handle 5");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("chunk check sum MISMATCH", first + 1), std::string::npos) << log;
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
