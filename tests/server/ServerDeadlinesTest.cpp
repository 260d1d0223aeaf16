// The running server's deadlines and its first rule: a hello within the
// hello deadline, a frame within the idle deadline, and nothing but the
// hello first.

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "SessionClient.h"
#include "WireVectors.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;
using TClock = std::chrono::steady_clock;
namespace VECTORS = WIRE::VECTORS;

// What the peer does until the server closes it.
using TPeer = std::function<void(CRawClient&, std::uint16_t port)>;

struct TDeadlineCase {
  const char* name;
  std::vector<std::string> args;
  TPeer peer;
  std::chrono::seconds deadline;
  const char* note;
};

void SendsNothing(CRawClient&, std::uint16_t) {}

// The hello a byte a second: it never completes within the deadline.
void SendsAByteASecond(CRawClient& client, std::uint16_t) {
  const TBytes hello = VECTORS::HelloFrame();
  for (std::uint8_t byte : hello) {
    client.Send({byte});
    bool eof = false;
    client.ReadToEof(eof, 1s);
    if (eof) {
      return;
    }
  }
}

void GreetsOnly(CRawClient& client, std::uint16_t) { client.Send(VECTORS::HelloFrame()); }

void LogsInOnly(CRawClient& client, std::uint16_t) {
  client.Send(VECTORS::HelloFrame());
  client.Send(CServerFrames::UnixLogin("alice", "pw"));
}

class ServerDeadlines : public ServerFixture, public ::testing::WithParamInterface<TDeadlineCase> {};

TEST_P(ServerDeadlines, CloseTheSessionAtTheDeadlineWithANote) {
  std::vector<std::string> args = {"--data", m_dir.File("data"), "--port", "0", "--log", m_dir.File("frames.log"),
                                   "--add-user", "alice"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  m_server = std::make_unique<CServerProcess>(args, m_dir.File("stderr.txt"), "pw\n");
  ASSERT_NE(m_server->Port(), 0) << m_dir.Read("stderr.txt");
  auto client = Connect();
  const auto start = TClock::now();
  GetParam().peer(*client, m_server->Port());
  bool eof = false;
  client->ReadToEof(eof, GetParam().deadline + 3s - std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       TClock::now() - start));
  const auto closedAfter = TClock::now() - start;
  EXPECT_TRUE(eof) << "closed within 3 s of the deadline";
  EXPECT_GE(closedAfter, GetParam().deadline - 50ms) << "not before it";
  EXPECT_TRUE(WaitForText("frames.log", GetParam().note)) << m_dir.Read("frames.log");
}

INSTANTIATE_TEST_SUITE_P(
    Server, ServerDeadlines,
    ::testing::Values(
        TDeadlineCase{"silent", {"--hello-timeout", "2"}, SendsNothing, 2s, "no hello within 2 s, closing"},
        TDeadlineCase{"a_byte_a_second", {"--hello-timeout", "2"}, SendsAByteASecond, 2s,
                      "no hello within 2 s, closing"},
        TDeadlineCase{"greeted_then_silent", {"--idle-timeout", "1"}, GreetsOnly, 1s, "idle for 1 s, closing"},
        TDeadlineCase{"logged_in_then_silent", {"--idle-timeout", "1"}, LogsInOnly, 1s, "idle for 1 s, closing"}),
    [](const auto& info) { return std::string(info.param.name); });

// Frames before the hello, whatever their handle: the first is logged by
// its header only, the connection closed, and nothing after it read.
struct TBeforeHelloCase {
  const char* name;
  std::uint16_t handle;
  std::uint16_t code;
};

class ServerBeforeHello : public ServerFixture, public ::testing::WithParamInterface<TBeforeHelloCase> {};

TEST_P(ServerBeforeHello, ClosesTheConnectionAndLogsTheHeaderOnly) {
  StartServer({"--log", m_dir.File("frames.log")});
  auto client = Connect();
  TBytes three;
  TBytes first;
  for (std::uint8_t i = 0; i < 3; ++i) {
    WIRE::CMessage msg;
    msg.SetHandle(GetParam().handle);
    msg.SetCode(GetParam().code);
    msg.SetCallerId(0x80000000u + i);
    msg.Writer().PutString("value " + std::to_string(i));
    const TBytes frame = msg.ToFrame();
    three.insert(three.end(), frame.begin(), frame.end());
    if (i == 0) {
      first = frame;
    }
  }
  client->Send(three);
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty());
  EXPECT_TRUE(eof);
  const std::string handle = std::to_string(GetParam().handle);
  const std::string code = std::to_string(GetParam().code);
  ASSERT_TRUE(WaitForText("frames.log", "frame code " + code + " for handle " + handle + " before the hello, closing"));
  const std::string log = m_dir.Read("frames.log");
  const std::string header = CServerFrames::Hex(TBytes(first.begin(), first.begin() + 14));
  EXPECT_NE(log.find("recv client=1 handle=" + handle + " code=" + code + " caller=2147483648 length=" +
                     std::to_string(first.size() - 2) + " hex=" + header + "\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("value"), std::string::npos) << log;
  EXPECT_EQ(log.find(CServerFrames::Hex(CServerFrames::Text("value 0"))), std::string::npos) << log;
  EXPECT_EQ(log.find("caller=2147483649"), std::string::npos) << "the frames after the first are not read";
}

INSTANTIATE_TEST_SUITE_P(Server, ServerBeforeHello,
                         ::testing::Values(TBeforeHelloCase{"handle_7", 7, 3}, TBeforeHelloCase{"handle_0", 0, 9},
                                           TBeforeHelloCase{"hello_code_on_handle_7", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace KOLVEX::SRV::TEST
