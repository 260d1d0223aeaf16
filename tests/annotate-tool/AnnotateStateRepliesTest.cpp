// The client's side of the server's annotation against answers no good
// server gives: too many entries, runs that overlap or pass the largest
// line number, answers cut short or longer than announced, more runs than
// the bound, and a list that comes in pages. Each ends in a failure of
// Initialise or a refusal of the model, never in a list taken on trust.

#include "AnnotateHistory.h"
#include "AnnotateListModel.h"
#include "FakeConnection.h"
#include "FakeProxy.h"
#include "VROAnnotateState.h"

#include <gtest/gtest.h>

#include <vector>

namespace KOLVEX {
namespace {

using TEST::AnnotationValues;
using TEST::CFakeConnection;

const uint16_t HANDLE = 39;

class CLiveProxy : public TEST::CFakeProxy
{
public:
  VRW::TObjectInvokeRef<VRM::CConnection> m_tOnline;
  VRW::TObjectInvokeRef<VRM::CConnection> GetConnectionOnline() override { return m_tOnline; }
};

// What the fake server answers: status 0 and the values of the answer's
// first page to method 1, then the later pages to method 2, each from its
// offset; a page past the values gets status 1.
struct TAnswer
{
  uint32_t nEntries;
  uint32_t nTotal;
  std::vector<uint32_t> aValues;
  size_t nPage = 16000;
};

class AnnotateStateRepliesTest : public ::testing::Test
{
protected:
  AnnotateStateRepliesTest()
    : m_tConnection(new CFakeConnection()), m_tState(new VRO::CAnnotateState(&m_tProxy, HANDLE))
  {
    m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
    m_tConnection->SetProxy(&m_tProxy);
    m_tConnection->SetObjectHandleMap(HANDLE, m_tState.GetObject());
    m_tConnection->m_fnOnPoll = [this] { Serve(); };
  }
  ~AnnotateStateRepliesTest() override { m_tConnection->m_fnOnPoll = nullptr; }

  void Serve()
  {
    for (; m_nServed < m_tConnection->m_aQueued.size(); ++m_nServed)
    {
      VCM::CBuffer call = m_tConnection->m_aQueued[m_nServed];
      VCM::CBuffer reply;
      reply.SetHandle(HANDLE);
      reply.SetMsgCode(static_cast<uint16_t>(call.GetMsgCode() | VRM::CMsgTarget::REPLY_BIT));
      reply.SetCallerID(call.GetCallerID());
      size_t nOffset = 0;
      if (call.GetMsgCode() == VRO::CAnnotateState::METHOD_MORE_VALUES)
      {
        uint32_t nAsked = 0;
        call.Get(nAsked);
        nOffset = nAsked;
      }
      if (nOffset > m_tAnswer.aValues.size())
      {
        reply.Add(static_cast<uint8_t>(1));
        m_tConnection->Deliver(reply);
        continue;
      }
      reply.Add(static_cast<uint8_t>(0));
      if (call.GetMsgCode() == VRO::CAnnotateState::METHOD_INITIALISE)
      {
        reply.Add(m_tAnswer.nEntries);
        reply.Add(m_tAnswer.nTotal);
      }
      const size_t nCount = std::min(m_tAnswer.nPage, m_tAnswer.aValues.size() - nOffset);
      reply.Add(static_cast<uint32_t>(nCount));
      for (size_t n = 0; n < nCount; ++n)
        reply.Add(m_tAnswer.aValues[nOffset + n]);
      m_tConnection->Deliver(reply);
      ++m_nPages;
    }
  }

  // Initialise at revision 3 against the answer; the model on the list
  // when it succeeded: "failed", "refused" or the lines' indices.
  std::string Outcome(const TAnswer& answer, uint32_t nRevision = 3)
  {
    m_tAnswer = answer;
    if (m_tState->Initialise(7, 3, nRevision, true, false, false))
      return m_tState->GetRevisions().GetCount() == 0 ? "failed" : "failed, but a list was kept";
    return TEST::ModelOfList(m_tState->GetRevisions());
  }

  CLiveProxy m_tProxy;
  VRW::TObjectInvokeRef<CFakeConnection> m_tConnection;
  VRW::TObjectInvokeRef<VRO::CAnnotateState> m_tState;
  TAnswer m_tAnswer{0, 0, {}};
  size_t m_nServed = 0;
  int m_nPages = 0;
};

TEST_F(AnnotateStateRepliesTest, AnswersThatCannotDescribeTheRevisionsFailOrAreRefused)
{
  const std::vector<uint32_t> aGood = AnnotationValues({{0, 0, 1, 2, 1, 1, 3, 2, 0}, {}});
  std::vector<uint32_t> aShort = aGood;
  aShort.pop_back();
  std::vector<uint32_t> aLonger = aGood;
  aLonger.push_back(0);
  const struct
  {
    const char* pszName;
    TAnswer answer;
    uint32_t nRevision;
    const char* pszOutcome;
  } aCases[] = {
    {"a good answer", {2, 17, aGood}, 3, "101"},
    {"more entries than the revision", {2, 17, aGood}, 1, "failed"},
    {"two overlapping runs", {2, 14, AnnotationValues({{0, 0, 2, 1, 1, 1}, {}})}, 3, "refused"},
    {"a run past the last line number", {2, 11, AnnotationValues({{0xFFFFFFFE, 0, 3}, {}})}, 3, "refused"},
    {"an answer cut short", {2, 17, aShort}, 3, "failed"},
    {"values past the entries", {2, 18, aLonger}, 3, "failed"},
    {"a total that cannot hold the entries", {2, 7, aGood}, 3, "failed"},
    {"more runs than the bound", {1, 4 + 3 * ((1u << 24) + 1), {0, 0, 20, (1u << 24) + 1}}, 3, "failed"},
    {"a run count past the values", {2, 8, {0, 0, 20, 5, 0, 0, 19, 0}}, 3, "failed"},
  };
  for (const auto& entry : aCases)
  {
    m_nPages = 0;
    EXPECT_EQ(Outcome(entry.answer, entry.nRevision), entry.pszOutcome) << entry.pszName;
  }
}

TEST_F(AnnotateStateRepliesTest, ALongListComesInPagesAndAMissingPageFails)
{
  std::vector<uint32_t> aRuns;
  for (uint32_t r = 0; r < 5000; ++r)
    aRuns.insert(aRuns.end(), {2 * r + 3, 2 * r, 1});
  const std::vector<uint32_t> aValues = AnnotationValues({aRuns, {}});
  const uint32_t nTotal = static_cast<uint32_t>(aValues.size());
  EXPECT_EQ(Outcome({2, nTotal, aValues, 6000}), "000");
  EXPECT_EQ(m_nPages, 3);
  ASSERT_EQ(m_tState->GetRevisions().GetCount(), 2);
  EXPECT_EQ(m_tState->GetRevisions()[0].aRuns.GetCount(), 5000);
  EXPECT_EQ(m_tState->GetRevisions()[0].nChangeID, 20u);
  EXPECT_EQ(m_tState->GetRevisions()[1].nChangeID, 19u);
  // A page that comes back empty before the end.
  EXPECT_EQ(Outcome({2, nTotal + 3, aValues, 6000}), "failed");
}

} // namespace
} // namespace KOLVEX
