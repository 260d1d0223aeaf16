// The repository's change details for an annotate, against the local
// server's demo: what a changeset's record fills, what asks nothing of the
// server, an unknown changeset, one whose stream is gone, a repository gone
// offline, and (from a scripted server) a record that names another
// changeset than the one asked for.

#include "FakeConnection.h"
#include "WorkspaceFixture.h"

#include "VFHMemReadStream.h"
#include "VRMMsgTarget.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

struct TArranged;

class RepositorySourceTest : public WorkspaceTest
{
protected:
  VWA::TChange Ask(unsigned int nChangeID)
  {
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    return source.GetChangeInfo(nChangeID, 3, m_tPool);
  }
  size_t Frames() { return Received("server").size(); }
  // Changeset requests (method 150 of the repository view) the server of
  // the row's log received.
  size_t Requests()
  {
    size_t nCount = 0;
    for (const auto& frame : Received(m_strLog))
    {
      // The frame: its length, the check sum, then the handle.
      const TBytes bytes = Hex(frame.second);
      nCount += frame.first == VRO::CReposView::METHOD_ENUM_SUBMITTED_CHANGES && bytes.size() >= 8 &&
                    (bytes[6] << 8 | bytes[7]) != 0
                  ? 1
                  : 0;
    }
    return nCount;
  }

  // The changesets outlive their stream: once compare_right is deleted a
  // changeset of it still reads its texts, its stream "Unknown".
  TArranged DeleteStreamOfAChangeset();
  // A scripted server in place of the demo's, whose one changeset record
  // answers the request for 6 with the number 7.
  TArranged AnswerWithAnotherNumber();

  VCM::CStringPool m_tPool;
  std::string m_strLog = "server";
};

std::string Text(const VCM::CStringRef& ref)
{
  return ref.GetString().ToUTF8String();
}

TEST_F(RepositorySourceTest, AChangesetFillsEveryFieldButTheExtraText)
{
  Start();
  const VWA::TChange change = Ask(6);
  EXPECT_EQ(change.nChangeID, 6u);
  EXPECT_EQ(Text(change.oName), "6");
  EXPECT_EQ(Text(change.oClient), "demo@localhost");
  // Seeded an hour apart from 2024-01-01 00:00 UTC.
  EXPECT_EQ(change.oTimestamp, VCM::CTimestamp(1704067200 + 5 * 3600));
  EXPECT_FALSE(Text(change.oDescription).empty());
  EXPECT_EQ(Text(change.oStream), "demo_test");
  EXPECT_EQ(Text(change.oExtraText), "");
  EXPECT_EQ(Text(Ask(2).oStream), "demo_dev");
}

// What one row arranges: the changeset the model's one entry names, and
// the change the source should give it.
struct TArranged
{
  unsigned int nChangeID;
  VWA::TChange expected;
};

TEST_F(RepositorySourceTest, WhatTheSourceGivesForEachKindOfEntry)
{
  const struct
  {
    const char* pszName;
    std::function<TArranged()> fnArrange;
    // Changeset requests the model's one entry sends to the server.
    size_t nRequests;
  } aRows[] = {
    {"change ID 0", [] { return TArranged{0, VWA::TChange()}; }, 0},
    {"an unknown changeset", [] { return TArranged{999, VWA::TChange()}; }, 1},
    {"a changeset of a deleted stream", [this] { return DeleteStreamOfAChangeset(); }, 1},
    {"a record whose number differs from the one asked", [this] { return AnswerWithAnotherNumber(); }, 1},
    {"offline", [this] {
       m_pView->GoOffline();
       return TArranged{6, VWA::TChange()};
     },
     0},
  };
  for (const auto& row : aRows)
  {
    SCOPED_TRACE(row.pszName);
    m_strLog = "server";
    Start();
    const TArranged arranged = row.fnArrange();
    const size_t nBefore = Requests();
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    VCM::CArray<VWA::TRevLCS> aList;
    VWA::TRevLCS entry;
    entry.nChangeID = arranged.nChangeID;
    aList.Add(entry);
    const std::string strText = "a\nb\n";
    VFH::CMemReadStream stream(strText.data(), strText.size(), false);
    VWA::CFileData data(&stream, aList, source, 0);
    EXPECT_EQ(Requests() - nBefore, row.nRequests) << Log(m_strLog);
    ASSERT_EQ(data.aChanges.GetCount(), 1);
    ASSERT_EQ(data.aLines.GetCount(), 2) << "the model is built";
    const VWA::TChange& change = data.aChanges[0];
    EXPECT_EQ(change.nChangeID, arranged.expected.nChangeID);
    EXPECT_EQ(Text(change.oName), Text(arranged.expected.oName));
    EXPECT_EQ(Text(change.oClient), Text(arranged.expected.oClient));
    EXPECT_EQ(Text(change.oDescription), Text(arranged.expected.oDescription));
    EXPECT_EQ(change.oTimestamp, arranged.expected.oTimestamp);
    EXPECT_EQ(Text(change.oStream), Text(arranged.expected.oStream));
    m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
    m_pServer.reset();
  }
}

TArranged RepositorySourceTest::DeleteStreamOfAChangeset()
{
  unsigned int nChange = 0;
  for (unsigned int n = 1; n < 64 && nChange == 0; ++n)
    if (Text(Ask(n).oStream) == "compare_right")
      nChange = n;
  EXPECT_NE(nChange, 0u) << "a changeset of compare_right";
  TArranged arranged{nChange, Ask(nChange)};
  EXPECT_FALSE(Text(arranged.expected.oClient).empty());
  EXPECT_FALSE(Text(arranged.expected.oDescription).empty());
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  EXPECT_NE(pStreams, nullptr);
  if (pStreams == nullptr)
    return arranged;
  VRO::TStream stream;
  unsigned int nStream = 0;
  for (unsigned int n = 1; n < 64 && nStream == 0; ++n)
    if (pStreams->GetByID(n, stream) && stream.strName == VCM::CString(L"compare_right"))
      nStream = n;
  EXPECT_NE(nStream, 0u);
  EXPECT_EQ(pStreams->DeleteStream(nStream), 0);
  // As the client does after a delete: the list is read again.
  pStreams->Reset();
  EXPECT_FALSE(pStreams->GetByID(nStream, stream));
  arranged.expected.oStream = m_tPool.AddString(wxString(L"Unknown"));
  return arranged;
}

TArranged RepositorySourceTest::AnswerWithAnotherNumber()
{
  m_pView = VRW::TObjectInvokeRef<VRO::CReposViewProxy>();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>();
  MakeConnection();
  m_tProxy.m_tOnline = VRW::TObjectInvokeRef<VRM::CConnection>(m_tConnection.GetObject());
  // The demo's record of changeset 6 as the server sends it, its number
  // (the first value, after the 14 bytes of the frame's header) made 7.
  const std::string strRecord = "005b000000000004000000000000" "00000007"
                                "000136000d54686520746573742066696c650000659246d00000000100000003000000000006000e64656d"
                                "6f406c6f63616c686f7374000000000000000000000000000000000000000000";
  const uint32_t nCaller = NextCallerID();
  const auto fnReply = [](uint16_t nHandle, uint16_t nMethod, uint32_t nCallerID, const std::string& strValues) {
    return "send " + std::to_string(nHandle) + " " + std::to_string(nMethod | VRM::CMsgTarget::REPLY_BIT) +
           " caller=" + std::to_string(nCallerID) + " " + strValues + "\n";
  };
  m_strLog = "script";
  m_pServer = StartScript("script", "wait-for 7\nsend-details\n"
                                    // The repository view, then the changeset list of kind 5.
                                    "wait-for 4\nsend 0 6 u16:3 u8:1\n" +
                                      fnReply(0, 4, nCaller, "u8:0 u16:3") +
                                      "wait-for 150\nsend 0 6 u16:4 u8:7\n" +
                                      fnReply(3, 150, nCaller + 1, "u8:0 u16:4") +
                                      "wait-for 0\nsend-hex " + strRecord + "\nsend 4 1\nexpect-eof 20000\n");
  Register(m_pServer->Port(), 0, L"A");
  EXPECT_TRUE(m_tConnection->Connect(true));
  m_pView = NewDemoView();
  return TArranged{6, VWA::TChange()};
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
