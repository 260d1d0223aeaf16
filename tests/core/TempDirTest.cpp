// The core's private temporary directory of one user: the names it
// chooses and makes under a parent, the names it lets callers ask for
// inside it, and its removal, which never follows a link out.

#include "PathExists.h"
#include "TempDir.h"
#include "VCMTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace KOLVEX;

namespace {

// Three tests take VCM::CTempDir through its order of calls: GenerateTempDir picks a path,
// EnsureExists makes the directory, GetPathInside joins a name to it and RemoveDir deletes the
// tree. Each test has its own TEST::CTempDir as parent. Write fills files for the removal test;
// its temporary stream closes at the end of the statement, so the text is written out before the
// next step.
void Write(const std::string& strPath, const std::string& strText)
{
  std::ofstream(strPath) << strText;
}

} // namespace

TEST(TempDir, OnlyNamesThatStayInsideAreAccepted)
{
  struct TCase
  {
    const wchar_t* pszName;
    bool bInside;
  };
  // Segments decide: "..a" passes because only a whole segment of one or two dots is refused,
  // while "dir/../../x" holds two such segments. An empty segment is refused too, as in "dir//b"
  // and "dir/".
  const TCase aCases[] = {
    {L"a.txt", true},       {L"dir/b.txt", true},  {L".hidden", true},   {L"..a", true},
    {L"", false},           {L".", false},         {L"..", false},       {L"dir/../../x", false},
    {L"/etc/passwd", false}, {L"dir//b", false},   {L"dir/", false},     {L"./a", false},
  };
  TEST::CTempDir tParent;
  VCM::CTempDir tDir;
  // The directory is named but not made in this test, so GetPathInside has to answer from the path
  // alone.
  ASSERT_TRUE(tDir.GenerateTempDir(VCM::CString::FromUTF8(tParent.GetPath()), L"Changeset"));
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(VCM::CString(tCase.pszName).utf8_string());
    EXPECT_EQ(VCM::CTempDir::IsNameInside(tCase.pszName), tCase.bInside);
    VCM::CString strPath;
    EXPECT_EQ(tDir.GetPathInside(tCase.pszName, strPath), tCase.bInside);
    if (tCase.bInside)
    {
      EXPECT_EQ(strPath, tDir.GetPath() + L"/" + tCase.pszName);
    }
  }
}

TEST(TempDir, EachDirectoryGetsAFreshNameUnderItsParent)
{
  TEST::CTempDir tParent;
  const VCM::CString strParent = VCM::CString::FromUTF8(tParent.GetPath());
  VCM::CTempDir tFirst;
  VCM::CTempDir tSecond;
  ASSERT_TRUE(tFirst.GenerateTempDir(strParent, L"Changeset"));
  EXPECT_FALSE(TEST::PathExists(tFirst.GetPath().utf8_string())) << "named, not made";
  ASSERT_TRUE(tFirst.EnsureExists(false, 0777));
  ASSERT_TRUE(tSecond.GenerateTempDir(strParent, L"Changeset"));
  ASSERT_TRUE(tSecond.EnsureExists(false, 0777));
  EXPECT_NE(tFirst.GetPath(), tSecond.GetPath());
  // rfind from position 0 can match only at the start, so this is a prefix test: a match gives 0
  // and anything else npos.
  EXPECT_EQ(tFirst.GetPath().utf8_string().rfind(tParent.GetPath() + "/Changeset-", 0), 0u) << tFirst.GetPath();
  EXPECT_TRUE(tFirst.EnsureExists(false, 0777)) << "already there";

  VCM::CTempDir tRefused;
  EXPECT_FALSE(tRefused.GenerateTempDir(L"", L"Changeset"));
  EXPECT_FALSE(tRefused.GenerateTempDir(strParent, L"a/b"));
  EXPECT_FALSE(tRefused.GenerateTempDir(strParent, L".."));
  // The refusals leave the object without a path, so the EnsureExists below has nothing to make
  // and returns false.
  EXPECT_TRUE(tRefused.IsEmpty());
  EXPECT_FALSE(tRefused.EnsureExists(false, 0777));

  VCM::CTempDir tDeep;
  ASSERT_TRUE(tDeep.GenerateTempDir(strParent + L"/missing/below", L"Changeset"));
  EXPECT_FALSE(tDeep.EnsureExists(false, 0777)) << "no parents without asking";
  EXPECT_TRUE(tDeep.EnsureExists(true, 0777));
}

TEST(TempDir, RemovalTakesWhatIsInsideAndNeverFollowsALinkOut)
{
  TEST::CTempDir tParent;
  const std::string strOutside = tParent.GetPath() + "/outside";
  ASSERT_EQ(::mkdir(strOutside.c_str(), 0700), 0);
  Write(strOutside + "/keep.txt", "keep");
  VCM::CTempDir tDir;
  ASSERT_TRUE(tDir.GenerateTempDir(VCM::CString::FromUTF8(tParent.GetPath()), L"Changeset"));
  ASSERT_TRUE(tDir.EnsureExists(false, 0777));
  // Copied before the removal, because RemoveDir empties the path that the later check needs.
  const std::string strDir = tDir.GetPath().utf8_string();
  ASSERT_EQ(::mkdir((strDir + "/sub").c_str(), 0700), 0);
  Write(strDir + "/sub/file.txt", "inside");
  // One link to a folder lies a level down and one to a file at the top. A removal that walked
  // through to-folder would delete keep.txt outside.
  ASSERT_EQ(::symlink(strOutside.c_str(), (strDir + "/sub/to-folder").c_str()), 0);
  ASSERT_EQ(::symlink((strOutside + "/keep.txt").c_str(), (strDir + "/to-file").c_str()), 0);

  EXPECT_TRUE(tDir.RemoveDir());
  EXPECT_FALSE(TEST::PathExists(strDir));
  EXPECT_TRUE(tDir.IsEmpty());
  EXPECT_TRUE(TEST::PathExists(strOutside + "/keep.txt"));
  EXPECT_TRUE(tDir.RemoveDir()) << "nothing left to remove";
}
