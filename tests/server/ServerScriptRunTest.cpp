/*
 * Runs the server process on a script of wire steps and plays the client against it, checking the
 * bytes received and the exit code: 0 for a script that ran through, 1 for a step that failed, 2
 * for a script that could not be parsed. The script is written before the server starts, and the
 * exit is awaited last, since the server leaves by itself once the script is over.
 */
#include "ServerTestSupport.h"
#include "WireVectors.h"
#include "kolvex/wire/WIREMessage.h"

namespace KOLVEX::SRV::TEST {
namespace {

namespace VECTORS = WIRE::VECTORS;

class ServerScript : public ServerFixture {
protected:
  void StartScript(const std::string& script) {
    m_dir.Write("script.txt", script);
    StartServer({"--script", m_dir.File("script.txt"), "--log", m_dir.File("frames.log")});
  }
};

TEST_F(ServerScript, IllegalFrameIsDeliveredExactlyAndEofEndsTheScript) {
  // The length says 7, less than the 12 header bytes of a message, and all nine bytes must still
  // arrive as written.
  StartScript("send-hex 00 07 00 00 00 00 00 00 00\nexpect-eof 5000\n");
  auto client = Connect();
  const TBytes expected = {0x00, 0x07, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(client->Read(expected.size()), expected);
  // The script's last step waits for the client's end, so without this it would time out. The read
  // side stays open to see the server close.
  client->ShutdownWrite();
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty()) << "bytes beyond the scripted ones";
  EXPECT_TRUE(eof);
  EXPECT_EQ(m_server->WaitExit(std::chrono::seconds(10)), std::optional<int>(0));
}

TEST_F(ServerScript, WaitForCodeThatTimesOutExitsNonZero) {
  StartScript("# the client never sends code 99\nwait-for 99 200\nsend-hex 00\n");
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty()) << "a step after the failed one ran";
  EXPECT_TRUE(eof);
  EXPECT_EQ(m_server->WaitExit(std::chrono::seconds(10)), std::optional<int>(1));
  EXPECT_TRUE(WaitForText("frames.log", "script line 2: timed out after 200 ms waiting for code 99"));
}

TEST_F(ServerScript, ClientLeavingBeforeTheScriptEndsIsAFailure) {
  StartScript("wait-for 7 5000\n");
  Connect().reset();
  EXPECT_EQ(m_server->WaitExit(std::chrono::seconds(10)), std::optional<int>(1));
}

TEST_F(ServerScript, SendsTypedValuesAfterTheDetails) {
  StartScript(
      "wait-for 7\n"
      "send-details\n"
      "sleep 20\n"
      "send 5 19 caller=3 bool:true u16:2016 str:\"p\xc3\xa4\" str:\"\" bin:dead\n"
      "close\n");
  auto client = Connect();
  client->Send(VECTORS::HelloFrame());
  WIRE::CMessage details;
  const TBytes first = client->ReadFrame();
  ASSERT_GE(first.size(), 2u);
  details.Assign(first.data() + 2, first.size() - 2);
  EXPECT_EQ(details.GetCode(), 0);

  // Four zero bytes, then handle 5, code 19 and caller 3: the 12 header bytes ahead of the values.
  TBytes expected = {0, 0, 0, 0, 0, 5, 0, 19, 0, 0, 0, 3};
  for (const TBytes& v : {VECTORS::BoolTrue(), VECTORS::U16Of2016(), VECTORS::StringPae(),
                          VECTORS::EmptyString(), VECTORS::BinaryDeAd()}) {
    expected.insert(expected.end(), v.begin(), v.end());
  }
  // Added last, when the size is known; the high length byte is fixed at 0, so the expected
  // message must stay under 256 bytes.
  expected.insert(expected.begin(), {0, static_cast<std::uint8_t>(expected.size())});
  EXPECT_EQ(client->ReadFrame(), expected);
  bool eof = false;
  EXPECT_TRUE(client->ReadToEof(eof).empty());
  EXPECT_TRUE(eof);
  EXPECT_EQ(m_server->WaitExit(std::chrono::seconds(10)), std::optional<int>(0));
}

TEST_F(ServerScript, BadScriptIsRefusedAtStartWithItsLine) {
  m_dir.Write("script.txt", "sleep 10\nsend 1 2 u32:x\n");
  CServerProcess server({"--data", m_dir.File("data"), "--script", m_dir.File("script.txt")},
                        m_dir.File("stderr.txt"));
  EXPECT_EQ(server.WaitExit(std::chrono::seconds(10)), std::optional<int>(2));
  EXPECT_NE(m_dir.Read("stderr.txt").find("script line 2"), std::string::npos) << m_dir.Read("stderr.txt");
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
