// What the running server keeps to itself: no password, challenge or
// response in the frame log, and a data directory, store, journal and log
// that only their owner can read.

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "WireVectors.h"
#include "kolvex/wire/WIRESHA1.h"

namespace KOLVEX::SRV::TEST {
namespace {

namespace VECTORS = WIRE::VECTORS;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

std::size_t Count(const std::string& text, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

class ServerSecrets : public ServerFixture {
protected:
  void Start(std::vector<std::string> args, const std::string& stdinText) {
    args.insert(args.begin(), {"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log")});
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"), stdinText);
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  // Hello and details; the client is ready for its login.
  std::unique_ptr<CRawClient> Greeted() {
    auto client = Connect();
    client->Send(VECTORS::HelloFrame());
    EXPECT_EQ(CServerFrames::AsMessage(client->ReadFrame()).GetCode(), 0);
    return client;
  }
};

TEST_F(ServerSecrets, TheFrameLogHoldsNoPasswordChallengeOrResponse) {
  // A log an older server left open to others is tightened too.
  m_dir.Write("frames.log", "");
  ::chmod(m_dir.File("frames.log").c_str(), 0644);
  Start({"--add-user", "alice"}, "demo\n");
  {
    auto client = Greeted();
    client->Send(CServerFrames::UnixLogin("alice", "demo"));
    EXPECT_EQ(CServerFrames::ReadUntil(*client, 14), 14);
  }
  std::vector<std::uint8_t> challenge;
  TBytes response;
  {
    auto client = Greeted();
    client->Send(CServerFrames::LoginRequest(9, {"host", "alice"}, true));
    WIRE::CMessage answer = CServerFrames::AsMessage(client->ReadFrame());
    ASSERT_EQ(answer.GetCode(), 1);
    ASSERT_EQ(answer.Reader().GetU8(), 0);
    challenge = answer.Reader().GetBinary();
    ASSERT_EQ(challenge.size(), 16u);
    CServerFrames::TChallenge sent{};
    std::copy(challenge.begin(), challenge.end(), sent.begin());
    response = CServerFrames::ChallengeResponse("alice", "demo", sent);
    client->Send(response);
    EXPECT_EQ(CServerFrames::AsMessage(client->ReadFrame()).GetCode(), 2);
    EXPECT_EQ(CServerFrames::ReadUntil(*client, 14), 14);
  }
  ASSERT_TRUE(WaitForText("frames.log", "challenge response of 'alice' matches"));
  const std::string log = m_dir.Read("frames.log");
  const TBytes password = {'d', 'e', 'm', 'o'};
  const TBytes digest(response.end() - 20, response.end());
  EXPECT_EQ(log.find("demo"), std::string::npos) << log;
  EXPECT_EQ(log.find(CServerFrames::Hex(password)), std::string::npos) << log;
  EXPECT_EQ(log.find(CServerFrames::Hex(challenge)), std::string::npos) << log;
  EXPECT_EQ(log.find(CServerFrames::Hex(digest)), std::string::npos) << log;
  // In their place, their lengths.
  EXPECT_EQ(Count(log, "<masked:4>"), 1u) << log;
  EXPECT_EQ(Count(log, "<masked:16>"), 1u) << log;
  EXPECT_EQ(Count(log, "<masked:20>"), 1u) << log;
  EXPECT_EQ(ModeOf(m_dir.File("frames.log")), 0600u);
  EXPECT_EQ(Count(log, "permissions tightened: " + m_dir.File("frames.log") + " 0644 to 0600"), 1u) << log;
}

TEST_F(ServerSecrets, AFreshDataDirectoryAndEveryFileInItAreTheOwnersAlone) {
  // Killed halfway through adding a repository (after its first insert),
  // the server leaves its journal behind for the next start to roll back:
  // it must be private too.
  Start({"--seed-demo", "--add-user", "admin", "--kill-after-statement", "5:4"}, "pw\n");
  CSessionClient client(m_server->Port());
  ASSERT_TRUE(client.Login("admin", "pw"));
  client.Call(0, 5, CServerFrames::NewRepository("half"));
  ASSERT_TRUE(m_server->WaitExit(std::chrono::seconds(10)));
  EXPECT_EQ(ModeOf(m_dir.File("data")), 0700u);
  EXPECT_EQ(ModeOf(m_dir.File("data/server.sqlite")), 0600u);
  ASSERT_TRUE(std::filesystem::exists(m_dir.File("data/server.sqlite-journal")));
  EXPECT_EQ(ModeOf(m_dir.File("data/server.sqlite-journal")), 0600u);
  EXPECT_EQ(ModeOf(m_dir.File("frames.log")), 0600u);
}

TEST_F(ServerSecrets, AWiderDirectoryAndStoreAreTightenedWithOneNote) {
  Start({}, "");
  m_server.reset();
  ::chmod(m_dir.File("data").c_str(), 0755);
  ::chmod(m_dir.File("data/server.sqlite").c_str(), 0644);
  Start({}, "");
  EXPECT_EQ(ModeOf(m_dir.File("data")), 0700u);
  EXPECT_EQ(ModeOf(m_dir.File("data/server.sqlite")), 0600u);
  const std::string log = m_dir.Read("frames.log");
  EXPECT_EQ(Count(log, "permissions tightened"), 1u) << log;
  EXPECT_EQ(Count(log, "note client=0 permissions tightened: " + m_dir.File("data") + " 0755 to 0700, " +
                           m_dir.File("data/server.sqlite") + " 0644 to 0600\n"),
            1u)
      << log;
  // Once private, a start has nothing to say about it.
  m_server.reset();
  Start({}, "");
  EXPECT_EQ(Count(m_dir.Read("frames.log"), "permissions tightened"), 1u);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
