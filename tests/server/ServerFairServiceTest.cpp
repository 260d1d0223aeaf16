// One session with many requests in flight shares the server: the loop runs
// a few of its frames per turn and serves the other sessions in between, so
// logins that come after its requests are answered before its last one.
// Only the order of the answers is asserted here; how long they take is
// bench/server's.

#include <sstream>
#include <string>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "kolvex/wire/WIREFrame.h"

namespace KOLVEX::SRV::TEST {
namespace {

constexpr int kRequests = 200;
constexpr int kLogins = 20;
constexpr std::uint16_t kAddRepository = 5;

class ServerFairService : public ServerFixture {
protected:
  void Start() {
    const std::vector<std::string> args = {"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log"),
                                           "--add-user", "admin", "--add-user", "bob"};
    m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"), "pw\npw\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  }

  // Where in the frame log the first line holding all of these stands;
  // npos when none does.
  static std::size_t LineOf(const std::vector<std::string>& lines, const std::string& a, const std::string& b,
                            bool last = false) {
    std::size_t found = std::string::npos;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].find(a) != std::string::npos && lines[i].find(b) != std::string::npos) {
        found = i;
        if (!last) {
          break;
        }
      }
    }
    return found;
  }

  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::istringstream in(m_dir.Read("frames.log"));
    for (std::string line; std::getline(in, line);) {
      lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(ServerFairService, LoginsAreAnsweredWhileAnotherSessionHasManyRequestsInFlight) {
  Start();
  CSessionClient busy(m_server->Port());
  ASSERT_TRUE(busy.Login("admin", "pw"));
  std::vector<std::unique_ptr<CRawClient>> logins;
  for (int i = 0; i < kLogins; ++i) {
    logins.push_back(Connect());
  }
  busy.Raw().Send(CServerFrames::AddRepositories(kRequests));
  const TBytes login = CServerFrames::HelloAndUnixLogin("bob", "pw");
  for (auto& client : logins) {
    client->Send(login);
  }
  for (int i = 0; i < kLogins; ++i) {
    EXPECT_EQ(CServerFrames::ReadUntil(*logins[i], 14), 14) << "login " << i;
  }
  // The busy session's answers all came, in the order of its requests.
  std::vector<std::uint32_t> callers;
  while (callers.size() < static_cast<std::size_t>(kRequests)) {
    const std::vector<WIRE::CMessage> got = busy.TakeUntil(0, kAddRepository | WIRE::CFrame::kReplyBit);
    ASSERT_FALSE(got.empty());
    ASSERT_EQ(got.back().GetCode(), kAddRepository | WIRE::CFrame::kReplyBit) << "after " << callers.size();
    callers.push_back(got.back().GetCallerId());
  }
  for (int i = 0; i < kRequests; ++i) {
    EXPECT_EQ(callers[i], static_cast<std::uint32_t>(i + 1));
  }

  const std::vector<std::string> lines = LogLines();
  const std::size_t lastAnswer =
      LineOf(lines, "send client=1 ", "code=" + std::to_string(kAddRepository | WIRE::CFrame::kReplyBit), true);
  ASSERT_NE(lastAnswer, std::string::npos);
  for (int client = 2; client < 2 + kLogins; ++client) {
    const std::size_t answer = LineOf(lines, "send client=" + std::to_string(client) + " ", "code=14 ");
    ASSERT_NE(answer, std::string::npos) << "client " << client;
    EXPECT_LT(answer, lastAnswer) << "client " << client << " was answered after the busy session's last answer";
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
