// Messages longer than one frame holds, both ways between the client's
// connection and the local server, and a call whose server closes the
// connection under it: a listing whose one record outgrows a frame (the
// root stream of a repository with thousands of streams names every one of
// them among its descendants) arrives whole; a long call reaches the
// server whole and is answered on its content; a closed connection ends
// the waiting call with the disconnection error, not a wait for ever.

#include "DemoViewTest.h"

#include "VRMServerDisconnected.h"
#include "VROReposView.h"
#include "VROStreamEnum.h"

#include "kolvex/wire/WIREFrame.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Four bytes a descendant: past 16,384 the root's record outgrows a frame.
const unsigned int STREAMS = 17000;
const unsigned int FOLDERS = 10;
const uint32_t READ = 0x2;
static_assert(4 * STREAMS > WIRE::CFrame::kMaxLengthField, "the root's record must outgrow a frame");

class ServerLongMessageTest : public DemoViewTest
{
protected:
  void StartWith(std::vector<std::string> aExtra, const std::string& strName = "server")
  {
    std::vector<std::string> aArgs = {"--seed-demo", "--add-user", "ann"};
    aArgs.insert(aArgs.end(), aExtra.begin(), aExtra.end());
    m_pServer.reset();
    m_pServer = StartServer(strName, aArgs, "pw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
  }
};

TEST_F(ServerLongMessageTest, AListingWhoseRecordOutgrowsAFrameArrivesWhole)
{
  m_tServerStart = std::chrono::seconds(120);
  StartWith({"--repository", "big:0", "--seed-streams", "big:" + std::to_string(STREAMS) + ":" +
                                                             std::to_string(FOLDERS)});
  VRO::CReposView* pBig = nullptr;
  ASSERT_TRUE(m_tConnection->CreateReposViewOnline(2, L"big", pBig));
  VRW::TObjectInvokeRef<VRO::CReposView> tBig(pBig);
  VRO::CStreamEnum* pStreams = tBig->GetStreamEnum();
  ASSERT_NE(pStreams, nullptr);
  std::map<std::wstring, VRO::TStream> byName;
  VRO::TStream stream;
  unsigned int nAt = 0;
  for (bool bMore = pStreams->GetFirst(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream); bMore;
       bMore = pStreams->GetNext(nAt, VRO::CStreamEnum::ALL_ENTRIES, stream))
    byName[stream.strName.wc_str()] = stream;
  ASSERT_EQ(byName.size(), 1u + FOLDERS + STREAMS);
  const VRO::TStream& root = byName[L"big"];
  ASSERT_EQ(root.aDescendantIDs.GetCount(), static_cast<int>(STREAMS));
  // The last values of a record, read after its id lists, came through as
  // sent.
  EXPECT_EQ(byName[L"big_s" + std::to_wstring(STREAMS)].aAncestorIDs.GetCount(), static_cast<int>(STREAMS % 10 == 0 ? 10 : STREAMS % 10));
  EXPECT_TRUE(m_tConnection->IsConnected());
  // The connection goes on carrying ordinary calls after the long message.
  EXPECT_EQ(SetStreamAccess(1, {{0, READ}}), 0);
}

TEST_F(ServerLongMessageTest, ACallLongerThanAFrameReachesTheServerWholeAndIsAnsweredOnItsContent)
{
  StartWith({});
  // 10,000 entries of 8 bytes, more than a frame holds: the server, handed
  // the call as one message, reads one entry past the 4,000 it takes and
  // refuses the list with 1.
  std::vector<std::pair<uint32_t, uint32_t>> aEntries;
  for (uint32_t n = 0; n < 10000; ++n)
    aEntries.emplace_back(n + 1000, READ);
  EXPECT_EQ(SetStreamAccess(1, aEntries), 1);
  EXPECT_TRUE(PollUntilLogged("server", "stream 1 access: 4001 entries, status 1"));
  EXPECT_TRUE(m_tConnection->IsConnected());
  EXPECT_EQ(SetStreamAccess(1, {{0, READ}}), 0);
}

TEST_F(ServerLongMessageTest, ACallWhoseServerClosesTheConnectionEndsWithTheDisconnectionError)
{
  // Each call of the table meets a server that closes instead of answering;
  // the second is made without a time-out, where a missed close would wait
  // for ever.
  struct TCase
  {
    const char* pszName;
    bool bNoTimeout;
  };
  for (const TCase& c : {TCase{"with_timeout", false}, TCase{"without_timeout", true}})
  {
    SCOPED_TRACE(c.pszName);
    StartWith({"--force-answer", "1:172:close"}, c.pszName);
    VCM::CBuffer arguments;
    arguments.Add(static_cast<uint32_t>(1));
    arguments.Add(static_cast<uint32_t>(0));
    EXPECT_THROW(m_tView->MethodCall(172, arguments, c.bNoTimeout), VRM::EServerDisconnected);
    EXPECT_FALSE(m_tConnection->IsConnected());
    EXPECT_TRUE(PollUntilLogged(c.pszName, "forced answer to method 172 of type 1: closing"));
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
