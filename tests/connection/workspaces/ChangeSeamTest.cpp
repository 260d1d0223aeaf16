// Each test seam of the change proxy gives exactly its failure, and the
// operation after it is normal again.

#include "ChangeFixture.h"

#include "TDBThrowExcept.h"
#include "VDBDatabaseError.h"

namespace KOLVEX {
namespace TEST {
namespace {

// Each test arms a failure, runs an operation on workspace A, then reads the state bits and file
// modes to show that nothing of the failed operation stayed, and repeats it to show that the
// failure is spent. The proxy's calls queue work that Commit carries out, and Commit returns true
// when it failed. The server argument applies to all the tests, though only the lock test depends
// on it.
class ChangeSeamTest : public ChangeTest
{
protected:
  // The first lock call of the repository view is refused.
  std::vector<std::string> ServerArgs() const override { return {"--force-answer", "1:81:1@1"}; }
};

TEST_F(ChangeSeamTest, TheNextCommitFailsOnce)
{
  VRW::CChangeProxy::FailNextCommit();
  EXPECT_FALSE(Edit(A(), L"a.txt"));
  // 0 means no local change; 33 is 1 | 32, the bits of a checked-out file.
  EXPECT_EQ(State(A(), L"a.txt"), 0u);
  EXPECT_TRUE(Edit(A(), L"a.txt"));
  EXPECT_EQ(State(A(), L"a.txt"), 33u);
}

TEST_F(ChangeSeamTest, TheNextChangeProxyIsEmptyOnce)
{
  VRW::CWorkspace::GiveNoChangeProxyOnce();
  EXPECT_FALSE(Proxy(A()).IsOk());
  EXPECT_TRUE(Proxy(A()).IsOk());
}

TEST_F(ChangeSeamTest, AForcedResultHitsOneOperationOnOnePath)
{
  VRW::CChangeProxy::ForceResult(L"EditFile", L"dir/a.txt", VRW::frPendingReview);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath other(L"a.txt");
  VCM::CFilePath path(L"dir/a.txt");
  EXPECT_EQ(proxy->EditFile(other, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  // Same path but another operation, so the forced result is not spent. This must precede the
  // edits, while the file is still not checked out.
  EXPECT_EQ(proxy->CheckinFile(path, VRW::CCheckinParams()), VRW::frNotCheckedOut);
  EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frPendingReview);
  EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  EXPECT_FALSE(proxy->Commit(false));
  EXPECT_EQ(State(A(), L"dir/a.txt"), 33u);
}

TEST_F(ChangeSeamTest, TheNthDatabaseWriteThrowsOnceAndTheRowsStay)
{
  TDB::SetThrowExceptOnCount(true);
  // The second counted add or update throws, so the commit fails partway through its writes.
  TDB::SetThrowExceptCount(2);
  TDB::SetThrowExceptOnDBAdd(true);
  TDB::SetThrowExceptOnDBUpdate(true);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"a.txt");
  ASSERT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  EXPECT_THROW(proxy->Commit(false), VDB::EDatabaseError);
  EXPECT_EQ(State(A(), L"a.txt"), 0u);
  EXPECT_EQ(Mode(m_strA + "/a.txt") & 0222, 0u);
  // The switches are still on here: the edit succeeds because the count has already fired.
  EXPECT_TRUE(Edit(A(), L"a.txt"));
  TDB::SetThrowExceptOnDBAdd(false);
  TDB::SetThrowExceptOnDBUpdate(false);
  TDB::SetThrowExceptOnCount(false);
  EXPECT_EQ(State(A(), L"a.txt"), 33u);
}

// The modes change beside the database's writes: a file whose mode cannot
// change fails the whole commit, the others keep theirs and no row stays.
TEST_F(ChangeSeamTest, AModeThatCannotChangeFailsTheWholeCommit)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  for (const wchar_t* pszPath : {L"a.txt", L"dir/a.txt", L"dir/b.txt"})
  {
    VCM::CFilePath path(pszPath);
    ASSERT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  }
  const std::string strB = m_strA + "/dir/b.txt";
  // Swapped after the edits are queued and before the commit, so the commit meets a directory
  // where it expects the file.
  ASSERT_EQ(unlink(strB.c_str()), 0);
  ASSERT_EQ(mkdir(strB.c_str(), 0755), 0);
  EXPECT_TRUE(proxy->Commit(false));
  EXPECT_EQ(Mode(m_strA + "/a.txt") & 0222, 0u);
  EXPECT_EQ(Mode(m_strA + "/dir/a.txt") & 0222, 0u);
  EXPECT_EQ(State(A(), L"a.txt"), 0u);
  EXPECT_EQ(State(A(), L"dir/a.txt"), 0u);
  ASSERT_EQ(rmdir(strB.c_str()), 0);
  EXPECT_TRUE(Edit(A(), L"a.txt"));
  EXPECT_EQ(State(A(), L"a.txt"), 33u);
}

TEST_F(ChangeSeamTest, AServerRefusalFailsTheCommitAndTheNextLockWorks)
{
  EXPECT_FALSE(Lock(A(), L"", L"a.txt"));
  EXPECT_EQ(State(A(), L"a.txt"), 0u);
  // The forced answer covered the first lock call only. The state is then 64, a lock without a
  // check-out.
  EXPECT_TRUE(Lock(A(), L"", L"a.txt"));
  EXPECT_EQ(State(A(), L"a.txt"), 64u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
