// The repository's change details for an annotate, against the local
// server's demo: what a changeset's record fills, what asks nothing of the
// server, and a repository gone offline.

#include "WorkspaceFixture.h"

#include "VFHMemReadStream.h"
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
