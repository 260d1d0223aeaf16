// A deleted folder on the disk: the folder's controlled files leave with
// it, but files that were never under control keep the folder where it is
// and the delete still takes effect.

#include "PathExists.h"
#include "ChangeFixture.h"

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeDeleteFolderTest : public ChangeTest
{
protected:
  bool DeleteFolder(const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath path(pszPath);
    return proxy.IsOk() && proxy->DeleteFolder(path, VCM::CString(), true) == VRW::frSuccess && !proxy->Commit(false);
  }
};

TEST_F(ChangeDeleteFolderTest, AFolderHoldingOnlyControlledFilesLeavesTheDisk)
{
  ASSERT_TRUE(DeleteFolder(L"dir/sub"));
  EXPECT_FALSE(TEST::PathExists(m_strA + "/dir/sub"));
  EXPECT_NE(Listing(A(), L"dir").find("deleted-folder sub "), std::string::npos) << Listing(A(), L"dir");
}

TEST_F(ChangeDeleteFolderTest, FilesNotUnderControlKeepTheirFolderAndTheDeleteStillTakesEffect)
{
  WriteFile(m_strA + "/dir/sub/notes.tmp", "mine\n");
  ASSERT_TRUE(DeleteFolder(L"dir/sub"));
  EXPECT_FALSE(TEST::PathExists(m_strA + "/dir/sub/c.txt"));
  EXPECT_EQ(ReadFile(m_strA + "/dir/sub/notes.tmp"), "mine\n");
  EXPECT_NE(Listing(A(), L"dir").find("deleted-folder sub "), std::string::npos) << Listing(A(), L"dir");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
