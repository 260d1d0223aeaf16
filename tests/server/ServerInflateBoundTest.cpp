// Deflate bombs at the running server: once a session compresses, a few
// kilobytes that stand for sixteen megabytes of frames are inflated a frame
// at a time as the session reads them. The largest frames are served one
// after another; zeros (an illegal length) end the connection by the
// protocol error path. The server's peak resident size is printed.

#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "DeflatedFrames.h"
#include "ProcFigures.h"
#include "ServerFrames.h"
#include "ServerTestSupport.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIRERingBuffer.h"

namespace KOLVEX::SRV::TEST {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kBomb = 16u << 20;

using WIRE::TEST::Deflated;

// The largest frames a message of code 3 on handle 0 makes, to kBomb bytes,
// then the zeros of an illegal length.
TBytes LargestThenZeros() {
  WIRE::CMessage largest;
  largest.SetCode(3);
  const std::vector<std::uint8_t> fill(WIRE::CFrame::kMaxLengthField - 16, 0x5A);
  largest.Writer().PutRaw(fill.data(), fill.size());
  const TBytes one = largest.ToFrame();
  TBytes frames;
  while (frames.size() < kBomb) {
    frames.insert(frames.end(), one.begin(), one.end());
  }
  frames.resize(frames.size() + 4096, 0);
  return frames;
}

struct TBombCase {
  const char* name;
  TBytes (*frames)();
  // Whole frames the server takes before the illegal one.
  bool servesFrames;
};

const TBombCase kCases[] = {
  {"zeros", [] { return TBytes(kBomb, 0); }, false},
  {"the largest frames, then zeros", LargestThenZeros, true},
};

class ServerInflateBound : public ServerFixture {};

TEST_F(ServerInflateBound, ABombEndsTheConnectionAtItsIllegalFrameWithinAFewFramesOfMemory) {
  for (const TBombCase& bomb : kCases) {
    SCOPED_TRACE(bomb.name);
    m_server.reset();
    const std::string stderrFile = std::string("stderr-") + (bomb.servesFrames ? "frames" : "zeros") + ".txt";
    m_server = std::make_unique<CServerProcess>(
      std::vector<std::string>{"--data", m_dir.File(bomb.servesFrames ? "data-frames" : "data-zeros"), "--port", "0",
                               "--compression", "--add-user", "alice"},
      m_dir.File(stderrFile), "pw\n");
    ASSERT_NE(m_server->Port(), 0) << m_dir.Read(stderrFile);
    const TBytes wire = Deflated(bomb.frames());
    ASSERT_LT(wire.size() * 100, kBomb);

    auto client = Connect();
    client->Send(CServerFrames::HelloAndUnixLogin("alice", "pw"));
    ASSERT_EQ(CServerFrames::ReadUntil(*client, 17), 17) << "the server turns compression on";
    WIRE::CMessage on;
    on.SetCode(20);
    client->Send(on.ToFrame());
    const CProcFigures figures(m_server->Pid());
    const std::size_t before = figures.RssKiB();
    client->Send(wire);
    EXPECT_TRUE(WaitForText(stderrFile, "illegal frame length 0, closing", 20s)) << m_dir.Read(stderrFile);
    bool eof = false;
    client->ReadToEof(eof, 10s);
    EXPECT_TRUE(eof) << "the connection ends";
    const std::size_t peak = figures.PeakRssKiB();
    std::cout << "[ RSS      ] " << bomb.name << ": " << before << " KiB before the bomb, peak " << peak
              << " KiB, for " << kBomb / (1u << 20) << " MiB in " << wire.size() << " bytes" << std::endl;
    if (kSizeIsTheServers) {
      EXPECT_LT(peak, before + 8 * kMiB) << "the bomb was not inflated at once";
    }
  }
}

}  // namespace
}  // namespace KOLVEX::SRV::TEST
