// Moving a workspace to another local folder against the local server:
// its files, local ones and its own folder go along, map 0's folder
// changes on the server, in the mapping table and in the workspace, and a
// target that is not an empty or missing folder outside the workspace
// changes nothing.

#include "ChangeFixture.h"

#include "VROWorkspaceCalls.h"

#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

class WorkspaceMoveTest : public ChangeTest
{
protected:
  std::string RegisteredFolder()
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = m_pView->GetReposViewOnline();
    std::vector<WIRE::TWorkspaceRecord> aRecords;
    if (!view.IsOk() || VRO::CWorkspaceCalls(*view.GetObject()).List(aRecords) != 0)
      return "?";
    for (const WIRE::TWorkspaceRecord& record : aRecords)
      if (record.id == A().GetWorkspaceID() && !record.maps.empty())
        return record.maps[0].second;
    return "?";
  }

  static VCM::CFilePath PathOf(const std::string& strPath)
  {
    return VCM::CFilePath(VCM::CString(strPath.c_str(), wxConvUTF8));
  }
};

TEST_F(WorkspaceMoveTest, TheFilesAndTheWorkspacesOwnFolderGoToAMissingFolderAndMapZeroFollows)
{
  ASSERT_TRUE(Edit(A(), L"dir/a.txt"));
  WriteFile(m_strA + "/dir/a.txt", "A's own\n");
  WriteFile(m_strA + "/local.txt", "not controlled\n");
  const std::string strOutside = NewFolder("outside");
  WriteFile(strOutside + "/kept.txt", "outside\n");
  ASSERT_EQ(symlink(strOutside.c_str(), (m_strA + "/link").c_str()), 0);
  const std::string strTarget = m_tDir.File("new/place");
  ASSERT_FALSE(A().Move(PathOf(strTarget)));
  EXPECT_FALSE(Exists(m_strA));
  EXPECT_EQ(ReadFile(strTarget + "/a.txt"), "a 5\n");
  EXPECT_EQ(ReadFile(strTarget + "/dir/a.txt"), "A's own\n");
  EXPECT_EQ(ReadFile(strTarget + "/local.txt"), "not controlled\n");
  EXPECT_TRUE(Exists(strTarget + "/.kolvex"));
  struct stat info;
  ASSERT_EQ(lstat((strTarget + "/link").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(ReadFile(strOutside + "/kept.txt"), "outside\n");
  EXPECT_EQ(A().GetPathMapDest(0), PathOf(strTarget));
  EXPECT_EQ(RegisteredFolder(), strTarget);
  // The database is found at the new place: listing, changes and updates work.
  EXPECT_EQ(State(A(), L"dir/a.txt") & 1u, 1u);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(Submit(A(), L"from the new place"), 0);
  // The workspace registry of this client knows the new folder too.
  VRW::TObjectRef<VRW::CWorkspace> again = Workspaces().GetWorkspaceByID(A().GetWorkspaceID());
  ASSERT_TRUE(again.IsOk());
  EXPECT_EQ(again.GetObject()->GetPathMapDest(0), PathOf(strTarget));
}

TEST_F(WorkspaceMoveTest, TargetsThatAreNotAnEmptyOrMissingFolderOutsideChangeNothing)
{
  const std::string strFull = NewFolder("full");
  WriteFile(strFull + "/there.txt", "there\n");
  WriteFile(m_tDir.File("plain-file"), "a file\n");
  const std::string strLinked = m_tDir.File("linked");
  ASSERT_EQ(symlink(NewFolder("empty-behind").c_str(), strLinked.c_str()), 0);
  const std::string strIntoLink = m_strA + "/into";
  ASSERT_EQ(symlink(m_tDir.File("elsewhere").c_str(), strIntoLink.c_str()), 0);
  const struct
  {
    const char* pszName;
    std::string strTarget;
  } aCases[] = {
    {"non-empty folder", strFull},
    {"a file", m_tDir.File("plain-file")},
    {"a link to an empty folder", strLinked},
    {"the workspace itself", m_strA},
    {"inside the workspace", m_strA + "/dir/deeper"},
    {"around the workspace", m_tDir.File("")},
    {"relative", "relative/folder"},
  };
  for (const auto& c : aCases)
  {
    EXPECT_TRUE(A().Move(PathOf(c.strTarget))) << c.pszName;
    EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n") << c.pszName;
    EXPECT_EQ(A().GetPathMapDest(0), PathOf(m_strA)) << c.pszName;
  }
  EXPECT_EQ(ReadFile(strFull + "/there.txt"), "there\n");
  EXPECT_FALSE(Exists(m_strA + "/dir/deeper"));
  EXPECT_EQ(RegisteredFolder(), m_strA);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
