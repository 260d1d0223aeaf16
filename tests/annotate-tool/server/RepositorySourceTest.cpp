// The repository's change details for an annotate, against the local
// server's demo: what a changeset's record fills, what asks nothing of the
// server, a changeset whose stream is gone and a repository gone offline.

#include "WorkspaceFixture.h"

#include "VFHMemReadStream.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStream.h"
#include "VROStreamEnum.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelperRepos.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

class RepositorySourceTest : public WorkspaceTest
{
protected:
  VWA::TChange Ask(unsigned int nChangeID)
  {
    VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
    return source.GetChangeInfo(nChangeID, 3, m_tPool);
  }
  size_t Frames() { return Received("server").size(); }

  VCM::CStringPool m_tPool;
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

TEST_F(RepositorySourceTest, NoChangesetAndAnUnknownOneGiveTheDefaultChange)
{
  Start();
  Ask(1); // the stream list is fetched once
  const size_t nBefore = Frames();
  EXPECT_EQ(Ask(0), VWA::TChange());
  Ask(1);
  const size_t nOneLookUp = Frames() - nBefore;
  const size_t nAgain = Frames();
  Ask(1);
  EXPECT_GT(nOneLookUp, 0u);
  EXPECT_EQ(Frames() - nAgain, nOneLookUp) << "change 0 sent a request of its own";
  EXPECT_EQ(Ask(999), VWA::TChange());
}

// The changesets outlive their stream: once it is deleted a changeset
// still reads its texts, its stream "Unknown".
TEST_F(RepositorySourceTest, AChangesetOfADeletedStreamNamesItsStreamUnknown)
{
  Start();
  unsigned int nChange = 0;
  for (unsigned int n = 1; n < 64 && nChange == 0; ++n)
    if (Text(Ask(n).oStream) == "compare_right")
      nChange = n;
  ASSERT_NE(nChange, 0u) << "a changeset of compare_right";
  const VWA::TChange before = Ask(nChange);
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VRO::CStreamEnum* pStreams = view->GetStreamEnum();
  ASSERT_NE(pStreams, nullptr);
  VRO::TStream stream;
  unsigned int nStream = 0;
  for (unsigned int n = 1; n < 64 && nStream == 0; ++n)
    if (pStreams->GetByID(n, stream) && stream.strName == VCM::CString(L"compare_right"))
      nStream = n;
  ASSERT_NE(nStream, 0u);
  ASSERT_EQ(pStreams->DeleteStream(nStream), 0);
  // As the client does after a delete: the list is read again.
  pStreams->Reset();
  ASSERT_FALSE(pStreams->GetByID(nStream, stream));

  const VWA::TChange after = Ask(nChange);
  EXPECT_EQ(Text(after.oStream), "Unknown");
  EXPECT_EQ(after.nChangeID, nChange);
  EXPECT_EQ(Text(after.oName), Text(before.oName));
  EXPECT_EQ(Text(after.oClient), Text(before.oClient));
  EXPECT_FALSE(Text(after.oClient).empty());
  EXPECT_EQ(Text(after.oDescription), Text(before.oDescription));
  EXPECT_FALSE(Text(after.oDescription).empty());
  EXPECT_EQ(after.oTimestamp, before.oTimestamp);
}

// Offline the model is still built, every entry a default change.
TEST_F(RepositorySourceTest, OfflineEveryEntryIsTheDefaultChange)
{
  Start();
  m_pView->GoOffline();
  VWA::CFileDataGeneratorHelperRepos source(m_pView.GetObject());
  VCM::CArray<VWA::TRevLCS> aList;
  for (uint32_t nChange : {6u, 1u})
  {
    VWA::TRevLCS entry;
    entry.nChangeID = nChange;
    aList.Add(entry);
  }
  const std::string strText = "a\nb\n";
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  VWA::CFileData data(&stream, aList, source, 0);
  ASSERT_EQ(data.aChanges.GetCount(), 2);
  EXPECT_EQ(data.aChanges[0], VWA::TChange());
  EXPECT_EQ(data.aChanges[1], VWA::TChange());
  EXPECT_EQ(data.aLines.GetCount(), 2);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
