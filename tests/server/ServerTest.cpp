/*
 * Each test starts a real server process and talks to it over TCP, mostly with ready-made frames,
 * then compares the replies, the process's sockets or its log with what is expected. StartServer
 * comes before Connect, because the port is known only once the process has printed it. A session
 * opens with the hello, and the first frame read back is the details reply, whose fields have to
 * be read in wire order. Log lines are polled for, since another process writes them. The last
 * test starts its process without the fixture, because there the start itself must fail.
 */
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV::TEST {
namespace {

namespace VECTORS = WIRE::VECTORS;

std::string Hex(const TBytes& b) { return CServerFrames::Hex(b); }

WIRE::CMessage AsMessage(const TBytes& frame) { return CServerFrames::AsMessage(frame); }

// Four upper-case digits, padded with zeros, the way the kernel's socket tables write a port: 8080
// gives "1F90". A 16-bit port never needs more than four digits, so the buffer has room for them
// and the terminator.
std::string PortHex(std::uint16_t port) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", static_cast<unsigned>(port));
  return b;
}

// Lines of /proc/net/tcp (IPv4) or tcp6 whose local address ends in :PORT
// and whose state is LISTEN (0A), as "address:port", each once: the kernel
// writes the table in pieces, and while other processes open and close
// sockets a read can meet the same socket twice.
std::vector<std::string> Listeners(const char* table, std::uint16_t port) {
  // A table that cannot be opened, such as tcp6 on a machine without IPv6, yields no lines and so
  // an empty list, which callers read as no listener.
  std::ifstream in(table);
  std::string line;
  // The first line holds the column titles and is dropped.
  std::getline(in, line);
  std::vector<std::string> found;
  const std::string portHex = PortHex(port);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    // The length test comes first so that size() - 4 cannot wrap around: a short or blank line
    // leaves these strings empty. For port 8080, "0100007F:1F90" matches by its last four
    // characters.
    if (state == "0A" && local.size() > 5 && local.substr(local.size() - 4) == portHex) {
      found.push_back(local);
    }
  }
  // std::unique drops only neighbours that are equal, so the sort has to come before it.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

using ServerListening = ServerFixture;

TEST_F(ServerListening, PortZeroPrintsAPortBoundTo127001Only) {
  StartServer({});
  EXPECT_TRUE(std::regex_match(m_server->FirstLine(), std::regex("listening on 127\\.0\\.0\\.1:[0-9]+")));
  EXPECT_EQ(Listeners("/proc/net/tcp", m_server->Port()),
            std::vector<std::string>{"0100007F:" + PortHex(m_server->Port())});
  EXPECT_TRUE(Listeners("/proc/net/tcp6", m_server->Port()).empty());
  auto client = Connect();
  EXPECT_TRUE(client->IsConnected());
  EXPECT_TRUE(std::ifstream(m_dir.File("data/server.sqlite")).good()) << "store not created";
}

// Both connections stay open until both replies are read. A server that served one connection to
// its end before turning to the next would leave the second hello unanswered.
TEST_F(ServerListening, ServesSeveralClientsAtOnce) {
  StartServer({});
  auto first = Connect();
  auto second = Connect();
  second->Send(VECTORS::HelloFrame());
  first->Send(VECTORS::HelloFrame());
  EXPECT_EQ(AsMessage(first->ReadFrame()).GetCode(), 0);
  EXPECT_EQ(AsMessage(second->ReadFrame()).GetCode(), 0);
}

// One command line and the details reply it must produce. The flags identity and build say which
// optional parts end the reply, and cutBytes says how many bytes are missing from its end.
// buildNumber is compared only when build is set and nothing is cut.
struct TDetailsCase {
  const char* name;
  std::vector<std::string> args;
  std::uint16_t year;
  std::uint8_t revision;
  std::uint8_t patch;
  bool identity;
  bool build;
  std::uint32_t buildNumber;
  std::size_t cutBytes;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TDetailsCase& c, std::ostream* os) { *os << c.name; }

class ServerDetails : public ServerFixture, public ::testing::WithParamInterface<TDetailsCase> {};

TEST_P(ServerDetails, AnswerTheHelloAsTheProfileSays) {
  const TDetailsCase& c = GetParam();
  StartServer(c.args);
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  const TBytes frame = client->ReadFrame();
  ASSERT_GE(frame.size(), 14u);
  WIRE::CMessage msg = AsMessage(frame);
  EXPECT_EQ(msg.GetChecksum(), 0u);
  EXPECT_EQ(msg.GetHandle(), 0);
  EXPECT_EQ(msg.GetCode(), 0);
  EXPECT_EQ(msg.GetCallerId(), 0u);

  WIRE::CReader& r = msg.Reader();
  // Each Get moves the reader on, so values that are not checked still have to be read to reach
  // the ones behind them.
  r.GetU32();  // platform
  EXPECT_EQ(r.GetU16(), c.year);
  EXPECT_EQ(r.GetU8(), c.revision);
  EXPECT_EQ(r.GetU8(), c.patch);
  r.GetString();
  r.GetU32();
  r.GetU32();
  EXPECT_EQ(r.GetU32(), 0u) << "capabilities: no TLS";
  // The identity takes 20 bytes and the build number 4. In the case tail_cut both are expected, so
  // the tail is 24; with 3 bytes cut, 21 remain, and 21 + 3 gives 24 again. An exact match also
  // shows that nothing follows the tail.
  std::size_t tail = (c.identity ? 20 : 0) + (c.build ? 4 : 0);
  ASSERT_EQ(r.Remaining() + c.cutBytes, tail);
  // A cut reply ends inside the last field: of the 21 bytes left in tail_cut, one belongs to the
  // build number, too few to read it.
  if (c.cutBytes != 0) {
    return;
  }
  if (c.identity) {
    const WIRE::TRaw20 id = r.GetIdentity();
    EXPECT_NE(id, WIRE::TRaw20{}) << "the default identity is not all zero";
  }
  if (c.build) {
    EXPECT_EQ(r.GetU32(), c.buildNumber);
  }
}

// The rows fix how a profile's name maps to numbers: no letter is patch 0, and a, b, c and d are 1
// to 4, so "2010/1d" is 2010, 1, 4. Without --profile the expected release is 2016/1. A row's name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Server, ServerDetails,
    ::testing::Values(
        TDetailsCase{"p2004_1_ends_after_capabilities", {"--profile", "2004/1"}, 2004, 1, 0, false, false, 0, 0},
        TDetailsCase{"p2005_1_adds_identity", {"--profile", "2005/1"}, 2005, 1, 0, true, false, 0, 0},
        TDetailsCase{"p2006_4a_patch_letter", {"--profile", "2006/4a"}, 2006, 4, 1, true, false, 0, 0},
        TDetailsCase{"p2007_2_adds_build", {"--profile", "2007/2"}, 2007, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2008_3", {"--profile", "2008/3"}, 2008, 3, 0, true, true, 1234, 0},
        TDetailsCase{"p2008_4", {"--profile", "2008/4"}, 2008, 4, 0, true, true, 1234, 0},
        TDetailsCase{"p2009_1", {"--profile", "2009/1"}, 2009, 1, 0, true, true, 1234, 0},
        TDetailsCase{"p2009_2", {"--profile", "2009/2"}, 2009, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2009_2b_patch_letter", {"--profile", "2009/2b"}, 2009, 2, 2, true, true, 1234, 0},
        TDetailsCase{"p2009_2c_patch_letter", {"--profile", "2009/2c"}, 2009, 2, 3, true, true, 1234, 0},
        TDetailsCase{"p2010_1c", {"--profile", "2010/1c"}, 2010, 1, 3, true, true, 1234, 0},
        TDetailsCase{"p2010_1d", {"--profile", "2010/1d"}, 2010, 1, 4, true, true, 1234, 0},
        TDetailsCase{"p2014_1", {"--profile", "2014/1"}, 2014, 1, 0, true, true, 1234, 0},
        TDetailsCase{"p2014_2", {"--profile", "2014/2"}, 2014, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2012_1", {"--profile", "2012/1"}, 2012, 1, 0, true, true, 1234, 0},
        TDetailsCase{"p2012_2", {"--profile", "2012/2"}, 2012, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2007_3", {"--profile", "2007/3"}, 2007, 3, 0, true, true, 1234, 0},
        TDetailsCase{"p2008_1", {"--profile", "2008/1"}, 2008, 1, 0, true, true, 1234, 0},
        TDetailsCase{"p2008_2", {"--profile", "2008/2"}, 2008, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2013_2", {"--profile", "2013/2"}, 2013, 2, 0, true, true, 1234, 0},
        TDetailsCase{"p2016_1_default", {}, 2016, 1, 0, true, true, 1234, 0},
        TDetailsCase{"build_set", {"--build", "99", "--profile", "2016/1"}, 2016, 1, 0, true, true, 99, 0},
        TDetailsCase{"tail_dropped", {"--without-identity", "--without-build"}, 2016, 1, 0, false, false, 0, 0},
        TDetailsCase{"identity_added_to_2004", {"--profile", "2004/1", "--with-identity"}, 2004, 1, 0, true, false, 0, 0},
        TDetailsCase{"tail_cut", {"--cut-details", "3"}, 2016, 1, 0, true, true, 0, 3}),
    [](const ::testing::TestParamInfo<TDetailsCase>& info) { return std::string(info.param.name); });

using ServerConversation = ServerFixture;

TEST_F(ServerConversation, IdentityTextAndNumbersAreSettable) {
  // The identity is 20 bytes written as 40 hex digits. "0x10" is expected back as 16, so a number
  // may be given in hex as well as in decimal.
  StartServer({"--identity", "0102030405060708090a0b0c0d0e0f1011121314", "--platform", "9",
               "--detail-text", "x y", "--detail-number1", "5", "--detail-number2", "0x10"});
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  WIRE::CMessage msg = AsMessage(client->ReadFrame());
  WIRE::CReader& r = msg.Reader();
  EXPECT_EQ(r.GetU32(), 9u);
  r.GetU16();
  r.GetU8();
  r.GetU8();
  EXPECT_EQ(r.GetString(), "x y");
  EXPECT_EQ(r.GetU32(), 5u);
  EXPECT_EQ(r.GetU32(), 16u);
  r.GetU32();
  const TBytes id = VECTORS::Identity01To14();
  const WIRE::TRaw20 got = r.GetIdentity();
  EXPECT_TRUE(std::equal(got.begin(), got.end(), id.begin()));
}

TEST_F(ServerConversation, FrameLogHasOneLinePerFrameBothWays) {
  StartServer({"--log", m_dir.File("frames.log")});
  {
    auto client = Connect();
    client->Send(VECTORS::HelloFrame());
    const TBytes details = client->ReadFrame();
    ASSERT_FALSE(details.empty());
    // Closing the connection makes the server log a last line. Once that line is there, the lines
    // of both frames are in the file too, and the log can be read in one go.
    client.reset();
    ASSERT_TRUE(WaitForText("frames.log", "client closed the connection"));

    const std::string log = m_dir.Read("frames.log");
    const std::regex frameLine("^(recv|send) client=\\d+ handle=\\d+ code=\\d+ caller=\\d+ length=\\d+ hex=[0-9a-f]+$");
    std::istringstream lines(log);
    std::vector<std::string> frames;
    for (std::string line; std::getline(lines, line);) {
      // The log also holds lines about events, such as the closing of a connection; only frame
      // lines are checked and counted.
      if (line.rfind("recv", 0) == 0 || line.rfind("send", 0) == 0) {
        EXPECT_TRUE(std::regex_match(line, frameLine)) << line;
        frames.push_back(line);
      }
    }
    ASSERT_EQ(frames.size(), 2u) << log;
    // The logged length leaves out the frame's own two length bytes, while the hex shows the frame
    // whole. That is why the second expectation subtracts 2 from the size of the details.
    EXPECT_EQ(frames[0], "recv client=1 handle=0 code=7 caller=0 length=61 hex=" + Hex(VECTORS::HelloFrame()));
    EXPECT_EQ(frames[1], "send client=1 handle=0 code=0 caller=0 length=" +
                             std::to_string(details.size() - 2) + " hex=" + Hex(details));
  }
}

TEST_F(ServerConversation, DuplicateHelloIsLoggedAndAnsweredOnce) {
  StartServer({"--log", m_dir.File("frames.log"), "--keepalive", "50"});
  auto client = Connect();
  TBytes twice = VECTORS::HelloFrame();
  const TBytes again = VECTORS::HelloFrame();
  twice.insert(twice.end(), again.begin(), again.end());
  // One Send puts both frames into the stream back to back, so the server has to split them by
  // their lengths.
  client->Send(twice);
  EXPECT_EQ(AsMessage(client->ReadFrame()).GetCode(), 0);
  // The next frame is the keep-alive, not a second details: the session goes on.
  EXPECT_EQ(AsMessage(client->ReadFrame()).GetCode(), 18);
  EXPECT_TRUE(WaitForText("frames.log", "duplicate hello ignored"));
}

TEST_F(ServerConversation, KeepAliveSendsTheVectorAndChecksTheAnswers) {
  // Starting at 7 makes the first keep-alive equal the fixed vector byte for byte.
  StartServer({"--log", m_dir.File("frames.log"), "--keepalive", "30", "--keepalive-start", "7"});
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  ASSERT_EQ(AsMessage(client->ReadFrame()).GetCode(), 0);
  EXPECT_EQ(client->ReadFrame(), VECTORS::KeepAlive7Frame());

  // An answer is a frame of code 21 that carries the keep-alive's number back.
  auto answer = [&](std::uint32_t value) {
    WIRE::CMessage msg;
    msg.SetCode(21);
    msg.Writer().PutU32(value);
    client->Send(msg.ToFrame());
  };
  answer(7);
  ASSERT_TRUE(WaitForText("frames.log", "keepalive answer 7 matched"));
  answer(9);  // the server asked for 8 next
  EXPECT_TRUE(WaitForText("frames.log", "keepalive answer 9 WRONG, expected 8"));
}

TEST_F(ServerConversation, ClientFrameWithIllegalLengthEndsTheSession) {
  StartServer({"--log", m_dir.File("frames.log")});
  auto client = Connect();
  // The first two bytes announce a length of 7 and exactly seven bytes follow. The frame is thus
  // complete, and it is the length itself that is refused, not a frame still waiting for bytes.
  client->Send({0x00, 0x07, 0, 0, 0, 0, 0, 0, 0});
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty());
  EXPECT_TRUE(eof);
  EXPECT_TRUE(WaitForText("frames.log", "illegal frame length 7"));
}

TEST_F(ServerConversation, UndecodableHelloEndsTheSessionAndTheServerGoesOn) {
  StartServer({"--log", m_dir.File("frames.log")});
  {
    auto client = Connect();
    TBytes hello = VECTORS::HelloFrame();
    // The byte 0xff occurs nowhere in valid UTF-8. Overwriting the last byte keeps the frame's
    // length right, so the frame is received whole and only its decoding fails.
    hello[hello.size() - 1] = 0xff;  // the host name is no longer UTF-8
    client->Send(hello);
    bool eof = false;
    EXPECT_TRUE(client->ReadToEof(eof).empty());
    EXPECT_TRUE(eof);
  }
  EXPECT_TRUE(WaitForText("frames.log", "cannot decode frame code 7"));
  // A new connection to the same process shows that the bad hello ended one session and not the
  // server.
  auto next = Connect();
  next->Send(VECTORS::HelloFrame());
  EXPECT_EQ(AsMessage(next->ReadFrame()).GetCode(), 0);
}

TEST(ServerCommandLine, AnAddedUserWithoutAPasswordLineStopsTheStart) {
  CTempDir dir;
  // The last argument holds the password lines, one for each added user in order. Alice takes
  // "secret" and nothing is left for bob, so the process must exit with 2 before it prints a
  // listening line.
  CServerProcess server({"--data", dir.File("data"), "--add-user", "alice", "--add-user", "bob"},
                        dir.File("stderr.txt"), "secret\n");
  EXPECT_EQ(server.FirstLine(), "");
  EXPECT_EQ(server.WaitExit(std::chrono::seconds(10)), std::optional<int>(2));
  EXPECT_NE(dir.Read("stderr.txt").find("--add-user bob: no password line"), std::string::npos);
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
