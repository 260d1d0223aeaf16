// The state bits of a listing with local changes, locks and other users'
// submits; the local changesets as records, their items and who changes
// which file.

#include "ChangeFixture.h"

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeStateTest : public ChangeTest
{
};

TEST_F(ChangeStateTest, BitsFollowCheckOutLocksSubmitsAndTheDisk)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  EXPECT_EQ(State(A(), L"a.txt"), 1u | 32u);
  EXPECT_NE(Mode(m_strA + "/a.txt") & 0200, 0u);
  for (const char* pszOther : {"dir/a.txt", "dir/b.txt", "dir/sub/c.txt"})
    EXPECT_EQ(Mode(m_strA + "/" + pszOther) & 0222, 0u) << pszOther;

  // A's lock: 64 for A; for B, once it asks, 2 with A as the user.
  ASSERT_TRUE(Lock(A(), L"dir", L"a.txt"));
  EXPECT_EQ(State(A(), L"dir/a.txt"), 64u);
  EXPECT_EQ(State(B(), L"dir/a.txt"), 0u);
  ASSERT_TRUE(B().RefreshServerStatus(true));
  VCM::CString strUsedBy;
  EXPECT_EQ(State(B(), L"dir/a.txt", &strUsedBy), 2u);
  EXPECT_EQ(strUsedBy, L"A");
  // B sees that A changes a.txt; A sees nobody else on it.
  EXPECT_EQ(State(B(), L"a.txt", &strUsedBy), 0u);
  EXPECT_EQ(strUsedBy, L"A");
  EXPECT_TRUE(A().RefreshServerStatus(true));
  EXPECT_EQ(State(A(), L"a.txt", &strUsedBy), 33u);
  EXPECT_EQ(strUsedBy, L"");

  // B submits a file A holds at the old revision: out of date for A.
  ASSERT_TRUE(Edit(B(), L"dir/sub/c.txt"));
  WriteFile(m_strB + "/dir/sub/c.txt", "c from B\n");
  ASSERT_EQ(Submit(B(), L"B's c"), 0);
  EXPECT_FALSE(A().IsOutOfDate());
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_EQ(State(A(), L"dir/sub/c.txt"), 128u);
  EXPECT_TRUE(A().IsOutOfDate());

  // A file written without a check-out is modified.
  WriteFile(m_strA + "/dir/b.txt", "written\n");
  EXPECT_EQ(State(A(), L"dir/b.txt"), 256u);

  // The lock given up: B sees it gone after asking again.
  ASSERT_TRUE(Lock(A(), L"dir", L"a.txt", false));
  EXPECT_EQ(State(A(), L"dir/a.txt"), 0u);
  ASSERT_TRUE(B().RefreshServerStatus(true));
  EXPECT_EQ(State(B(), L"dir/a.txt"), 0u);
}

TEST_F(ChangeStateTest, AnotherUsersLockRefusesTheLock)
{
  ASSERT_TRUE(Lock(A(), L"", L"a.txt"));
  // B does not know of it yet: the server refuses at the commit.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
  ASSERT_EQ(proxy->AddFileLock(FileID(B(), L"", L"a.txt"), L"a.txt", true), VRW::frSuccess);
  EXPECT_TRUE(proxy->Commit(false));
  EXPECT_EQ(State(B(), L"a.txt") & 64u, 0u);
  // Once it knows, the proxy answers 6 at once.
  ASSERT_TRUE(B().RefreshServerStatus(true));
  VRW::TObjectInvokeRef<VRW::CChangeProxy> again = Proxy(B());
  EXPECT_EQ(again->AddFileLock(FileID(B(), L"", L"a.txt"), L"a.txt", true), VRW::frLockedByOther);
}

TEST_F(ChangeStateTest, ThreeEditsFillTheDefaultChangeset)
{
  for (const wchar_t* pszPath : {L"a.txt", L"dir/a.txt", L"dir/b.txt"})
    ASSERT_TRUE(Edit(A(), pszPath)) << pszPath;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
  ASSERT_TRUE(changes.IsOk());
  ASSERT_EQ(changes->GetCount(), 1);
  ASSERT_TRUE(changes->GetFirst());
  const VRO::TChange byID = changes->GetChange();
  EXPECT_TRUE(byID.bIsDefault);
  EXPECT_FALSE(byID.pszID.IsEmpty());
  uint32_t nItems = 0;
  EXPECT_TRUE(changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems));
  EXPECT_EQ(nItems, 3u);
  EXPECT_TRUE(changes->Find(byID.nID));
  EXPECT_FALSE(changes->GetNext());

  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = A().GetChangeItemProxy();
  VDB::TChangeRecord record;
  ASSERT_TRUE(items->GetFirstChange(record));
  EXPECT_EQ(record.ChangeID, byID.nID);
  EXPECT_FALSE(items->GetNextChange(record));
  std::vector<std::wstring> aPaths;
  VDB::TChangeItemRecord item;
  for (bool b = items->GetFirstItem(byID.nID, item); b; b = items->GetNextItem(item))
  {
    EXPECT_EQ(item.nType, VDB::TChangeItemRecord::TYPE_EDIT);
    aPaths.push_back(item.strName.ToStdWstring());
  }
  EXPECT_EQ(aPaths, (std::vector<std::wstring>{L"a.txt", L"dir/a.txt", L"dir/b.txt"}));

  // The proxy's own walk sees the same items.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> own = proxy->GetItemProxy();
  int nCount = 0;
  for (bool b = own->GetFirstItem(0, item, false, false); b; b = own->GetNextItem(item, false))
    ++nCount;
  EXPECT_EQ(nCount, 3);

  // Who changes the file: this workspace, in that changeset.
  uint32_t nChangeID = 0;
  VRW::TObjectInvokeRef<VRW::CLockProxy> locks = A().GetLockProxy(nullptr);
  EXPECT_TRUE(locks->IsFileBeingChanged(FileID(A(), L"dir", L"a.txt"), VCM::CIdentity(), nullptr, &nChangeID,
                                        nullptr));
  EXPECT_EQ(nChangeID, byID.nID);
  EXPECT_FALSE(locks->IsFileBeingChanged(FileID(A(), L"dir/sub", L"c.txt"), VCM::CIdentity(), nullptr, &nChangeID,
                                         nullptr));
  EXPECT_EQ(nChangeID, 0u);
}

TEST_F(ChangeStateTest, AMoveShowsItsSecondPath)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath from(L"dir/b.txt");
  VCM::CFilePath to(L"b-moved.txt");
  ASSERT_EQ(proxy->MoveFile(from, to, L"", true, false), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = A().GetChangeItemProxy();
  VDB::TChangeItemRecord item;
  ASSERT_TRUE(items->GetFirstItem(0, item));
  EXPECT_EQ(item.strName, L"dir/b.txt");
  EXPECT_EQ(item.strMovePath, L"b-moved.txt");
  EXPECT_FALSE(items->GetNextItem(item));
  EXPECT_EQ(ReadFile(m_strA + "/b-moved.txt"), "dir b on dev\n");
  EXPECT_EQ(State(A(), L"b-moved.txt"), 32u);
  EXPECT_EQ(State(A(), L"dir/b.txt"), 0xFFFFu);
  // Reverted, the file is back where it was.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> back = Proxy(A());
  VCM::CFilePath now(L"b-moved.txt");
  ASSERT_EQ(back->RevertFile(now, 0, false), VRW::frSuccess);
  ASSERT_FALSE(back->Commit(false));
  EXPECT_FALSE(Exists(m_strA + "/b-moved.txt"));
  EXPECT_EQ(ReadFile(m_strA + "/dir/b.txt"), "dir b on dev\n");
  EXPECT_EQ(State(A(), L"dir/b.txt"), 0u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
