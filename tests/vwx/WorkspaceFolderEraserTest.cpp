// Which local folders a workspace deletion may erase, and how erasing
// treats links and empty parents.

#include "PathExists.h"
#include "TempDir.h"
#include "VCMDirectories.h"
#include "VWXWorkspaceFolderEraser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CWorkspaceFolderEraser;

// The temporary stream is closed at the end of the statement, so the file is complete before the
// caller goes on. The folder must exist already.
void MakeFile(const std::string& strPath)
{
  std::ofstream(strPath) << "x";
}

VCM::CString Text(const std::string& strPath)
{
  return VCM::CString(wxString::FromUTF8(strPath));
}

// HOME pointed elsewhere for the life of the object.
class CHomeAt
{
public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // no longer be valid afterwards.
  explicit CHomeAt(const std::string& strHome)
  {
    const char* pszOld = std::getenv("HOME");
    m_bHad = pszOld != nullptr;
    m_strOld = m_bHad ? pszOld : "";
    ::setenv("HOME", strHome.c_str(), 1);
  }
  ~CHomeAt()
  {
    if (m_bHad)
      ::setenv("HOME", m_strOld.c_str(), 1);
    else
      ::unsetenv("HOME");
  }

private:
  // Keeps an unset HOME apart from an empty one, so the destructor can remove the variable instead
  // of leaving it set to "".
  bool m_bHad;
  std::string m_strOld;
};

} // namespace

TEST(WorkspaceFolderEraserTest, OnlyAFolderClearOfHomeRootAndOtherWorkspacesMayGo)
{
  CTempDir tDir;
  const std::string strBase = tDir.GetPath();
  const std::string strHome = strBase + "/home/user";
  const std::string strOther = strBase + "/work/other";
  ::mkdir((strBase + "/home").c_str(), 0700);
  ::mkdir(strHome.c_str(), 0700);
  ::mkdir((strBase + "/work").c_str(), 0700);
  ::mkdir(strOther.c_str(), 0700);
  ::mkdir((strBase + "/work/mine").c_str(), 0700);
  // A link that leads into the other workspace.
  ASSERT_EQ(::symlink(strOther.c_str(), (strBase + "/alias").c_str()), 0);
  // The eraser is told both the other workspaces and the home folder, so the cases do not depend
  // on the real home of whoever runs the test.
  const CWorkspaceFolderEraser eraser({strOther}, strHome);

  struct TCase
  {
    std::string strFolder;
    bool bMay;
  };
  // Another workspace blocks itself, what lies inside it and what contains it. Home blocks itself
  // and its parents but not folders within it, so /home/user/ws may go though it was never
  // created. Spelling must not matter: a trailing slash, "/." and ".." give the same answer, and
  // alias/x is refused because the link leads into the other workspace.
  const TCase aCases[] = {
    {strBase + "/work/mine", true},
    {strBase + "/work/mine/", true},
    {strHome + "/ws", true},
    {"/", false},
    {"/.", false},
    {strHome, false},
    {strHome + "/", false},
    {strBase + "/home", false},
    {strBase + "/home/user/../user", false},
    {strBase, false},
    {strOther, false},
    {strOther + "/deeper", false},
    {strBase + "/work", false},
    {strBase + "/alias", false},
    {strBase + "/alias/x", false},
    {"relative/path", false},
    {"", false},
  };
  for (const TCase& tCase : aCases)
    EXPECT_EQ(eraser.MayErase(tCase.strFolder), tCase.bMay) << tCase.strFolder;
}

TEST(WorkspaceFolderEraserTest, AFolderThatMayNotGoIsLeftWhole)
{
  CTempDir tDir;
  const std::string strOther = tDir.GetPath() + "/other";
  ::mkdir(strOther.c_str(), 0700);
  MakeFile(strOther + "/kept.txt");
  // The recorded workspace lies inside the folder to be erased, so erasing the folder would take
  // it along. The inner folder does not exist on disk; the refusal rests on its path.
  const CWorkspaceFolderEraser eraser({strOther + "/inner"}, tDir.GetPath() + "/nohome");
  EXPECT_FALSE(eraser.Erase(Text(strOther), false));
  // The refusal has to come before any deletion, so the content must still be there and not just
  // the folder.
  EXPECT_TRUE(TEST::PathExists(strOther + "/kept.txt"));
}

// Links are removed as links, whether met inside or as the folder itself.
TEST(WorkspaceFolderEraserTest, ErasingNeverFollowsALink)
{
  CTempDir tDir;
  const std::string strBase = tDir.GetPath();
  const std::string strTarget = strBase + "/target";
  const std::string strWs = strBase + "/ws";
  ::mkdir(strTarget.c_str(), 0700);
  MakeFile(strTarget + "/precious.txt");
  ::mkdir(strWs.c_str(), 0700);
  MakeFile(strWs + "/a.txt");
  // Two links lead to the same target: one inside the workspace, and one that is itself passed to
  // Erase below.
  ASSERT_EQ(::symlink(strTarget.c_str(), (strWs + "/link").c_str()), 0);
  ASSERT_EQ(::symlink(strTarget.c_str(), (strBase + "/wslink").c_str()), 0);
  const CWorkspaceFolderEraser eraser(std::vector<std::string>(), strBase + "/nohome");

  // The workspace goes with its link, while the target's file stays. Following the link would have
  // deleted precious.txt.
  EXPECT_TRUE(eraser.Erase(Text(strWs), false));
  EXPECT_FALSE(TEST::PathExists(strWs));
  EXPECT_TRUE(TEST::PathExists(strTarget + "/precious.txt"));

  EXPECT_TRUE(eraser.Erase(Text(strBase + "/wslink"), false));
  EXPECT_FALSE(TEST::PathExists(strBase + "/wslink"));
  EXPECT_TRUE(TEST::PathExists(strTarget + "/precious.txt"));
}

TEST(WorkspaceFolderEraserTest, EmptyParentsGoOnlyWhenAskedAndNeverHomeOrAbove)
{
  CTempDir tDir;
  const std::string strHome = tDir.GetPath() + "/home";
  ::mkdir(strHome.c_str(), 0700);
  // The eraser is handed home directly, but DeleteEmptyParentFolders further down gets only a
  // path, so HOME is pointed at the same folder. Being declared after the temporary folder, this
  // object restores HOME before that folder goes.
  CHomeAt tHome(strHome);
  const std::string strDeep = strHome + "/p1/p2/ws";
  // Creates the whole chain p1, p2 and ws, which gives the clean-up two empty parents to remove.
  ASSERT_TRUE(VCM::EnsureDirectoryExists(Text(strDeep), true, 0700));
  const CWorkspaceFolderEraser eraser(std::vector<std::string>(), strHome);

  EXPECT_TRUE(eraser.Erase(Text(strDeep), false));
  EXPECT_FALSE(TEST::PathExists(strDeep));
  EXPECT_TRUE(TEST::PathExists(strHome + "/p1/p2")) << "parents stay unless asked";

  ASSERT_TRUE(VCM::EnsureDirectoryExists(Text(strDeep), true, 0700));
  // With true the walk goes upwards: ws is erased, then p2 and p1 are empty and go too, and home
  // ends it.
  EXPECT_TRUE(eraser.Erase(Text(strDeep), true));
  EXPECT_FALSE(TEST::PathExists(strHome + "/p1"));
  EXPECT_TRUE(TEST::PathExists(strHome)) << "the clean-up stops before home";

  // A parent that still holds something stops the walk.
  ASSERT_TRUE(VCM::EnsureDirectoryExists(Text(strDeep), true, 0700));
  MakeFile(strHome + "/p1/keep.txt");
  EXPECT_TRUE(eraser.Erase(Text(strDeep), true));
  // p2 is empty and goes, but p1 holds keep.txt, so it stays together with the file.
  EXPECT_FALSE(TEST::PathExists(strHome + "/p1/p2"));
  EXPECT_TRUE(TEST::PathExists(strHome + "/p1/keep.txt"));

  // Outside home the walk ends below "/" and never removes what holds home.
  const std::string strOutside = tDir.GetPath() + "/out/ws";
  ASSERT_TRUE(VCM::EnsureDirectoryExists(Text(strOutside), true, 0700));
  // The path need not exist: its direct parent is home, where the walk must stop at once.
  VCM::DeleteEmptyParentFolders(Text(strHome + "/only"));
  EXPECT_TRUE(TEST::PathExists(strHome));
  // Erasing ws leaves out empty, so that goes as well. The next folder up still contains home and
  // has to remain.
  EXPECT_TRUE(eraser.Erase(Text(strOutside), true));
  EXPECT_FALSE(TEST::PathExists(tDir.GetPath() + "/out"));
  EXPECT_TRUE(TEST::PathExists(tDir.GetPath())) << "the temporary folder still holds home";
}

} // namespace TEST
} // namespace KOLVEX
