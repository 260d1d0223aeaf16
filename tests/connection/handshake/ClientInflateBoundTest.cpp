// Deflate bombs at the client: once the server has switched compression on,
// a few kilobytes that stand for sixteen megabytes of frames are inflated a
// frame at a time as the connection reads them, and the zeros of an illegal
// frame length take it offline. The growth of this process's peak resident
// size while it reads the bomb is printed and bounded.

#include "HandshakeFixture.h"
#include "VRMServerDisconnected.h"
#include "kolvex/wire/WIREFrame.h"
#include "kolvex/wire/WIREMessage.h"
#include "kolvex/wire/WIRERingBuffer.h"

#include <malloc.h>

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

constexpr size_t kBomb = 16u << 20;
constexpr size_t kMiB = 1024; // in KiB, as /proc counts

// Under the address sanitizer the process's size is its shadow memory and
// the freed blocks it keeps back, not the connection's own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSizeIsTheClients = false;
#else
constexpr bool kSizeIsTheClients = true;
#endif

// A field of /proc/self/status in KiB; 0 when it cannot be read.
size_t StatusKiB(const std::string& strField)
{
  std::ifstream status("/proc/self/status");
  for (std::string strLine; std::getline(status, strLine);)
    if (strLine.rfind(strField + ":", 0) == 0)
      return std::stoul(strLine.substr(strField.size() + 1));
  return 0;
}

// The peak resident size starts again from what is resident now, so that
// the bytes the test made before do not count.
bool ResetPeak()
{
  malloc_trim(0);
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.close();
  return !clear.fail();
}

// The deflated bytes of kBomb bytes of frames, made a chunk at a time so
// that the plain bytes are never held whole: the largest frames a message
// of code 3 on handle 0 makes when bLargest (then zeros), else zeros only.
TBytes Bomb(bool bLargest)
{
  std::vector<uint8_t> chunk;
  if (bLargest)
  {
    WIRE::CMessage largest;
    largest.SetCode(3);
    const std::vector<uint8_t> fill(WIRE::CFrame::kMaxLengthField - 16, 0x5A);
    largest.Writer().PutRaw(fill.data(), fill.size());
    chunk = largest.ToFrame();
  }
  else
    chunk.assign(1u << 20, 0);
  WIRE::CRingBuffer out;
  out.EnableCompression(false);
  for (size_t nDone = 0; nDone < kBomb; nDone += chunk.size())
    out.Write(chunk.data(), chunk.size());
  const std::vector<uint8_t> zeros(4096, 0);
  out.Write(zeros.data(), zeros.size());
  out.FlushFilter();
  TBytes wire;
  for (WIRE::CRingBuffer::TConstBlock block = out.GetPtrForRead(); block.size > 0; block = out.GetPtrForRead())
  {
    wire.insert(wire.end(), block.data, block.data + block.size);
    out.FinaliseRead(block.size);
  }
  return wire;
}

struct TBombCase
{
  const char* pszName;
  bool bLargest;
};

using ClientInflateBoundTest = HandshakePairTest;

TEST_F(ClientInflateBoundTest, ABombTakesTheConnectionOfflineAtItsIllegalFrameWithinAFewFramesOfMemory)
{
  const TBombCase cases[] = {{"zeros", false}, {"the largest frames, then zeros", true}};
  for (const TBombCase& bomb : cases)
  {
    SCOPED_TRACE(bomb.pszName);
    TearDown();
    MakeConnection();
    SetUp();
    m_tProxy.m_nGoOffline = 0;
    m_tProxy.m_aErrors.clear();
    m_tConnection->SetRegistered(false);
    PeerSend(DetailsMessage(TDetails()));
    PeerSend(Message(0, 17));
    Poll();
    ASSERT_TRUE(m_tConnection->GetIncoming().IsDecompressing());
    TBytes wire = Bomb(bomb.bLargest);
    ASSERT_LT(wire.size() * 100, kBomb);
    ASSERT_TRUE(ResetPeak()) << "the peak resident size cannot be reset here";
    const size_t nBefore = StatusKiB("VmRSS");
    PeerSend(wire);
    size_t nFailures = 0;
    for (int n = 0; n < 10000 && m_tConnection->IsConnected(); ++n)
    {
      try
      {
        Poll();
      }
      catch (const VRM::EServerDisconnected&)
      {
        // The illegal frame's way out of the dispatch.
        ++nFailures;
      }
    }
    const size_t nPeak = StatusKiB("VmHWM");
    EXPECT_FALSE(m_tConnection->IsConnected()) << "the connection ends";
    EXPECT_EQ(m_tProxy.m_nGoOffline, 1);
    EXPECT_EQ(nFailures, 1u);
    ASSERT_FALSE(m_tProxy.m_aErrors.empty());
    EXPECT_EQ(m_tProxy.m_aErrors[0], VCM::CString(L"Message with illegal size received"));
    std::cout << "[ RSS      ] " << bomb.pszName << ": " << nBefore << " KiB before the bomb, peak " << nPeak
              << " KiB, for " << kBomb / (1u << 20) << " MiB in " << wire.size() << " bytes" << std::endl;
    if (kSizeIsTheClients)
    {
      EXPECT_LT(nPeak, nBefore + 8 * kMiB) << "the bomb was not inflated at once";
    }
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
