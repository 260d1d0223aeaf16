// The client's side of a file's annotation against a scripted local server
// on 127.0.0.1 whose answers no good server gives: more entries than the
// revision, runs that overlap or pass the largest line number, an answer
// that holds less than it says or whose frame the connection cuts, and
// more runs than the bound. Each ends in a failure of Initialise or the
// model's refusal of the list, the cut frame too: none is taken on trust,
// and none reaches the caller as an exception of the connection.

#include "AnnotateHistory.h"
#include "AnnotateListModel.h"
#include "FakeConnection.h"
#include "HandshakeFixture.h"

#include "KVXBaseException.h"
#include "VRMMsgTarget.h"
#include "VROAnnotateState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const uint16_t STATE = 600;

class AnnotateScriptTest : public HandshakeTest
{
protected:
  ~AnnotateScriptTest() override { m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(); }

  // A scripted server that announces an annotation object and then plays
  // the steps; Initialise at the revision, then the model on its list:
  // "failed", "refused", "disconnected" or the lines' indices.
  std::string Outcome(const std::string& strSteps, uint32_t nRevision)
  {
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
    MakeConnection();
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_pServer = StartScript("script", "wait-for 7\nsend-details\nsend 0 6 u16:" + std::to_string(STATE) +
                                        " u8:39\n" + strSteps + "expect-eof 20000\n");
    Register(m_pServer->Port(), 0, L"ann");
    if (!m_tConnection->Connect(true) ||
        !PollUntil([this] { return m_tConnection->ObjectFromHandle(STATE).IsOk(); }))
      return "no annotation object";
    VRW::TObjectInvokeRef<VRM::CMsgTarget> target = m_tConnection->ObjectFromHandle(STATE);
    VRO::CAnnotateState* pState = wxDynamicCast(target.GetObject(), VRO::CAnnotateState);
    if (pState == nullptr)
      return "not an annotation object";
    try
    {
      if (pState->Initialise(7, 3, nRevision, true, false, false))
        return pState->GetRevisions().GetCount() == 0 ? "failed" : "failed, but a list was kept";
      return ModelOfList(pState->GetRevisions());
    }
    catch (const EBaseException&)
    {
      return pState->GetRevisions().GetCount() == 0 ? "disconnected" : "disconnected, but a list was kept";
    }
  }

  // Calls of that code on the annotation object that reached the server.
  int Calls(int nCode)
  {
    int nCount = 0;
    for (const auto& frame : Received("script"))
    {
      // The frame: its length, the check sum, then the handle.
      const TBytes bytes = Hex(frame.second);
      nCount += frame.first == nCode && bytes.size() >= 8 && (bytes[6] << 8 | bytes[7]) == STATE ? 1 : 0;
    }
    return nCount;
  }

  std::unique_ptr<SRV::TEST::CServerProcess> m_pServer;
};

// The first page's values as a script's send values, the page's count of
// them first (by default the true one).
std::string PageValues(const std::vector<uint32_t>& aValues, size_t nCount = SIZE_MAX)
{
  std::string strValues = "u32:" + std::to_string(nCount == SIZE_MAX ? aValues.size() : nCount);
  for (uint32_t nValue : aValues)
    strValues += " u32:" + std::to_string(nValue);
  return strValues;
}

// The script's answer to the annotate call, the first synchronous call
// after the caller id was read.
std::string Reply(uint32_t nCaller, const std::string& strValues)
{
  return "wait-for 1\nsend " + std::to_string(STATE) + " " +
         std::to_string(VRO::CAnnotateState::METHOD_INITIALISE | VRM::CMsgTarget::REPLY_BIT) +
         " caller=" + std::to_string(nCaller) + " u8:0 " + strValues + "\n";
}

TEST_F(AnnotateScriptTest, HostileAnswersFailOrAreRefusedAndNeverTakenOnTrust)
{
  const std::vector<uint32_t> aGood = AnnotationValues({{0, 0, 1, 2, 1, 1, 3, 2, 0}, {}});
  std::vector<uint32_t> aShort = aGood;
  aShort.pop_back();
  // The page says it holds every value and its frame ends one short.
  const std::string strShortPage = PageValues(aShort, aGood.size());
  const std::vector<uint32_t> aOverlapping = AnnotationValues({{0, 0, 2, 1, 1, 1}, {}});
  const std::vector<uint32_t> aPastTheTop = AnnotationValues({{0xFFFFFFFE, 0, 3}, {}});
  const uint32_t nOverBound = VRO::CAnnotateState::MAX_RUNS + 1;
  // A reply frame whose length field announces 40 bytes of which the
  // connection carries 20 before the server hangs up.
  const std::string strCutFrame = "send-hex 00 28 00 00 00 00 02 58 80 01 00 00 00 01 00 00 00 02 00 00\nclose\n";
  const struct
  {
    const char* pszName;
    std::function<std::string(uint32_t)> fnSteps;
    uint32_t nRevision;
    const char* pszOutcome;
  } aCases[] = {
    {"a good answer", [&](uint32_t c) { return Reply(c, "u32:2 u32:17 " + PageValues(aGood)); }, 3, "101"},
    {"more entries than the revision asked",
     [&](uint32_t c) { return Reply(c, "u32:2 u32:17 " + PageValues(aGood)); }, 1, "failed"},
    {"two overlapping runs", [&](uint32_t c) { return Reply(c, "u32:2 u32:14 " + PageValues(aOverlapping)); }, 3,
     "refused"},
    {"a run whose start and length pass 2^32",
     [&](uint32_t c) { return Reply(c, "u32:2 u32:11 " + PageValues(aPastTheTop)); }, 3, "refused"},
    {"an answer holding less than it says", [&](uint32_t c) { return Reply(c, "u32:2 u32:17 " + strShortPage); },
     3, "failed"},
    {"a reply frame the connection cuts short", [&](uint32_t) { return "wait-for 1\n" + strCutFrame; }, 3,
     "failed"},
    {"2^24 + 1 runs", [&](uint32_t c) {
       return Reply(c, "u32:1 u32:" + std::to_string(4 + 3ull * nOverBound) + " " +
                         PageValues({0, 0, 20, nOverBound}));
     },
     3, "failed"},
  };
  for (const auto& entry : aCases)
  {
    SCOPED_TRACE(entry.pszName);
    const std::string strOutcome = Outcome(entry.fnSteps(NextCallerID()), entry.nRevision);
    EXPECT_EQ(strOutcome, entry.pszOutcome) << Log("script");
    EXPECT_EQ(Calls(VRO::CAnnotateState::METHOD_INITIALISE), 1);
    // Nothing past the first page was announced as worth fetching.
    EXPECT_EQ(Calls(VRO::CAnnotateState::METHOD_MORE_VALUES), 0);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
