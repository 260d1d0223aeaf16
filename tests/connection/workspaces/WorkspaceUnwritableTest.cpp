// An update that meets a file the disk cannot take: a folder of the user's
// where the stream now has a file. The update writes the rest, names the
// file in one warning row, keeps no record of it and stays behind the
// head, so that the next update, once the folder is gone, writes it.

#include "ChangeFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

class WorkspaceUnwritableTest : public ChangeTest
{
protected:
  // B adds the files with those bytes and submits them.
  void AddAndSubmit(const std::vector<std::pair<std::wstring, std::string>>& aFiles)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    for (const auto& [strPath, strBytes] : aFiles)
    {
      // A folder the stream lacks is added first.
      const size_t nSlash = strPath.rfind(L'/');
      const std::string strFolder = m_strB + "/" + VCM::CString(strPath.substr(0, nSlash).c_str()).ToUTF8String();
      if (nSlash != std::wstring::npos && mkdir(strFolder.c_str(), 0755) == 0)
      {
        VCM::CFilePath folder(strPath.substr(0, nSlash).c_str());
        ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
      }
      WriteFile(m_strB + "/" + VCM::CString(strPath.c_str()).ToUTF8String(), strBytes);
      VCM::CFilePath path(strPath.c_str());
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess);
    }
    ASSERT_FALSE(proxy->Commit(false));
    ASSERT_EQ(Submit(B(), L"new files"), 0);
  }

  size_t WarningsNaming(const std::wstring& strText) const
  {
    size_t nFound = 0;
    for (const std::wstring& strWarning : Warnings())
      nFound += strWarning.find(strText) != std::wstring::npos ? 1 : 0;
    return nFound;
  }
};

TEST_F(WorkspaceUnwritableTest, AFileTheDiskCannotTakeIsNamedAndTriedAgainByTheNextUpdate)
{
  ASSERT_NO_FATAL_FAILURE(AddAndSubmit({{L"dir/new.txt", "new in dir\n"}, {L"other.txt", "other\n"}}));
  const std::string strInTheWay = m_strA + "/dir/new.txt";
  ASSERT_EQ(mkdir(strInTheWay.c_str(), 0755), 0);
  const size_t nWarningsBefore = Warnings().size();

  EXPECT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/other.txt"), "other\n") << "the rest is written";
  EXPECT_NE(FileID(A(), L"", L"other.txt"), 0u) << "and recorded";
  EXPECT_EQ(Warnings().size() - nWarningsBefore, 1u);
  EXPECT_EQ(WarningsNaming(L"Failed to get file 'dir/new.txt'. A folder of that name is in its place."), 1u);
  EXPECT_EQ(FileID(A(), L"dir", L"new.txt"), 0u) << "no record of a file the disk does not hold";
  EXPECT_TRUE(A().IsOutOfDate()) << "the workspace stays behind the head";
  struct stat info;
  ASSERT_EQ(lstat(strInTheWay.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode)) << "the user's folder is left as it was";

  ASSERT_EQ(rmdir(strInTheWay.c_str()), 0);
  const size_t nWarningsThen = Warnings().size();
  EXPECT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(strInTheWay), "new in dir\n") << "the next update tries again";
  EXPECT_NE(FileID(A(), L"dir", L"new.txt"), 0u);
  EXPECT_EQ(Warnings().size(), nWarningsThen);
  EXPECT_FALSE(A().IsOutOfDate());
}

// A file of the user's where the stream now has a folder: the folder and
// the file in it are named, the user's file is kept, the rest is written.
TEST_F(WorkspaceUnwritableTest, AFolderTheDiskCannotTakeIsNamedWithWhatItHolds)
{
  ASSERT_NO_FATAL_FAILURE(AddAndSubmit({{L"newdir/x.txt", "x\n"}, {L"other.txt", "other\n"}}));
  const std::string strInTheWay = m_strA + "/newdir";
  WriteFile(strInTheWay, "the user's own file\n");
  const size_t nWarningsBefore = Warnings().size();

  EXPECT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/other.txt"), "other\n");
  EXPECT_EQ(Warnings().size() - nWarningsBefore, 2u);
  EXPECT_EQ(WarningsNaming(L"Failed to get folder 'newdir'. A file of that name is in its place."), 1u);
  EXPECT_EQ(WarningsNaming(L"Failed to get file 'newdir/x.txt'. Its folder could not be written."), 1u);
  EXPECT_EQ(ReadFile(strInTheWay), "the user's own file\n");
  EXPECT_TRUE(A().IsOutOfDate());

  ASSERT_EQ(unlink(strInTheWay.c_str()), 0);
  EXPECT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(strInTheWay + "/x.txt"), "x\n");
  EXPECT_FALSE(A().IsOutOfDate());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
