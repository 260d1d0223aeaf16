// A stream's exclude paths on the local server: who may add one, what the
// server refuses, and that the next update takes the excluded files off a
// workspace's disk while a file changed there stays.

#include "PathExists.h"
#include "ChangeFixture.h"

namespace KOLVEX {
namespace TEST {
namespace {

class ExcludePathTest : public ChangeTest
{
protected:
  std::string InA(const std::string& strPath) const { return m_strA + "/" + strPath; }

  unsigned char Exclude(VRW::CWorkspace& ws, uint32_t nStreamID, const wchar_t* pszPattern)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ws.GetReposViewProxy()->GetReposViewOnline();
    VCM::CFilePath pattern;
    for (const wxString& strItem : wxSplit(pszPattern, L'/', 0))
      pattern.Add(VCM::CString(strItem));
    return view.IsOk() ? view->AddExcludePath(nStreamID, pattern) : 0xFF;
  }

};

TEST_F(ExcludePathTest, AnExcludedFolderLeavesTheDiskAtTheNextUpdateOfEveryWorkspace)
{
  ASSERT_EQ(Exclude(A(), DEMO_DEV, L"dir/sub/*"), 0);
  // Excluding twice changes nothing.
  ASSERT_EQ(Exclude(A(), DEMO_DEV, L"dir/sub/*"), 0);
  ASSERT_TRUE(TEST::PathExists(InA("dir/sub/c.txt")));
  ASSERT_TRUE(Update(A()));
  EXPECT_FALSE(TEST::PathExists(InA("dir/sub/c.txt")));
  EXPECT_TRUE(TEST::PathExists(InA("dir/a.txt")));
  EXPECT_EQ(State(A(), L"dir/sub/c.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  const std::string strListing = Listing(A(), L"dir/sub");
  EXPECT_NE(strListing.find("deleted-file c.txt"), std::string::npos) << strListing;
  // B's workspace follows at its own next update; a second update of A
  // finds nothing more to do.
  ASSERT_TRUE(Update(B()));
  EXPECT_FALSE(TEST::PathExists(m_strB + "/dir/sub/c.txt"));
  ASSERT_TRUE(Update(A()));
  EXPECT_FALSE(TEST::PathExists(InA("dir/sub/c.txt")));
}

TEST_F(ExcludePathTest, AFileChangedOnDiskIsKeptByTheUpdate)
{
  WriteFile(InA("dir/b.txt"), "mine\n");
  ASSERT_EQ(Exclude(A(), DEMO_DEV, L"dir/*"), 0);
  VCM::CArray<VCM::CString> aConflicts;
  Update(A(), &aConflicts);
  EXPECT_EQ(ReadFile(InA("dir/b.txt")), "mine\n");
  EXPECT_FALSE(TEST::PathExists(InA("dir/a.txt")));
  EXPECT_FALSE(TEST::PathExists(InA("dir/sub/c.txt")));
  EXPECT_TRUE(TEST::PathExists(InA("a.txt")));
}

TEST_F(ExcludePathTest, TheServerRefusesWithoutThePermissionAndForBadPatternsOrStreams)
{
  // Everyone keeps every stream permission but excluding.
  VCM::CArray<unsigned int> aUsers;
  VCM::CArray<unsigned int> aRights;
  aUsers.Add(0);
  aRights.Add(0xFFFFFFFFu & ~0x4000u);
  ASSERT_EQ(m_tConnection->SetStreamPermissions(aUsers, aRights), 0);
  EXPECT_EQ(Exclude(A(), DEMO_DEV, L"dir/*"), 4);
  ASSERT_TRUE(Update(A()));
  EXPECT_TRUE(TEST::PathExists(InA("dir/a.txt")));

  aRights[0] = 0xFFFFFFFFu;
  ASSERT_EQ(m_tConnection->SetStreamPermissions(aUsers, aRights), 0);
  for (const wchar_t* pszPattern : {L"dir", L"../*", L"dir/../*", L"*/"})
    EXPECT_EQ(Exclude(A(), DEMO_DEV, pszPattern), 1) << VCM::CString(pszPattern).ToUTF8String();
  EXPECT_EQ(Exclude(A(), 99, L"dir/*"), 1);
  ASSERT_TRUE(Update(A()));
  EXPECT_TRUE(TEST::PathExists(InA("dir/a.txt")));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
