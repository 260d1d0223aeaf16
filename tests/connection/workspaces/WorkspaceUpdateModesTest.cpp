// An update over files changed on disk without a check-out: mode 1 leaves
// them as they are and names them among the conflicts, mode 2 merges the
// server's change into them when the two change different lines; a file
// deleted on the server but changed here stays. The workspace stays behind
// the head for what it could not take, and the next update tries again.

#include "WorkspaceFixture.h"

#include "VROFileEnum.h"
#include "VRWFile.h"

#include <cstdlib>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {
namespace {

constexpr unsigned int DEMO_TEST = 3;
const char* const LINES = "1\n2\n3\n4\n5\n";

class WorkspaceUpdateModesTest : public WorkspaceTest
{
protected:
  // demo_dev holds the files "m/f1.txt" to "m/f4.txt" of five lines each;
  // demo_test holds them with their last line changed, which a clobber of
  // "m" brings over. Workspaces "One" and "Two" are filled.
  void StartWithLines()
  {
    const std::string strDev = NewFolder("import-dev");
    const std::string strTest = NewFolder("import-test");
    mkdir((strDev + "/m").c_str(), 0755);
    mkdir((strTest + "/m").c_str(), 0755);
    for (const char* pszName : {"f1.txt", "f2.txt", "f3.txt", "f4.txt"})
    {
      std::ofstream(strDev + "/m/" + pszName, std::ios::binary) << LINES;
      std::ofstream(strTest + "/m/" + pszName, std::ios::binary) << HEAD;
    }
    Start("A", {"--import", "2:" + strDev, "--import", "3:" + strTest});
    for (int i = 0; i < 2; ++i)
    {
      m_astrW[i] = NewFolder(i == 0 ? "One" : "Two");
      const uint32_t nID = AddMain(m_astrW[i], false, i == 0 ? L"One" : L"Two");
      ASSERT_NE(nID, 0u);
      m_atWorkspace[i] = Workspaces().GetWorkspaceByID(nID);
      ASSERT_TRUE(m_atWorkspace[i].IsOk());
      VCM::CArray<VCM::CString> aConflicts;
      ASSERT_TRUE(UpdateWorkspace(m_atWorkspace[i], 1, aConflicts));
      ASSERT_EQ(ReadFile(m_astrW[i] + "/m/f1.txt"), LINES);
    }
  }

  void Rewrite(int nWorkspace, const std::string& strRelative, const std::string& strBytes)
  {
    const std::string strPath = m_astrW[nWorkspace] + "/" + strRelative;
    ASSERT_EQ(chmod(strPath.c_str(), 0644), 0);
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
  }

  std::string Read(int nWorkspace, const std::string& strRelative)
  {
    return ReadFile(m_astrW[nWorkspace] + "/" + strRelative);
  }

  unsigned State(int nWorkspace, const wchar_t* pszPath)
  {
    VRW::TObjectInvokeRef<VRW::CFile> file = m_atWorkspace[nWorkspace].GetObject()->GetFile(VCM::CFilePath(pszPath));
    EXPECT_TRUE(file.IsOk()) << wxString(pszPath);
    return file.IsOk() ? file->GetStatus(nullptr) : 0xFFFFu;
  }

  // The update's conflicts, by their stream paths.
  std::vector<std::string> Update(int nWorkspace, int nMode)
  {
    VCM::CArray<VCM::CString> aConflicts;
    EXPECT_TRUE(UpdateWorkspace(m_atWorkspace[nWorkspace], nMode, aConflicts));
    std::vector<std::string> aNames;
    for (int i = 0; i < aConflicts.GetCount(); ++i)
      aNames.push_back(aConflicts[i].ToUTF8String());
    return aNames;
  }

  bool NoTemporaryFile(int nWorkspace)
  {
    return GetLeftovers(m_astrW[nWorkspace]).empty();
  }

  static constexpr const char* HEAD = "1\n2\n3\n4\nFIVE\n";
  std::string m_astrW[2];
  VRW::TObjectRef<VRW::CWorkspace> m_atWorkspace[2];
};

TEST_F(WorkspaceUpdateModesTest, ModeTwoMergesChangesOnOtherLinesAndModeOneLeavesTheFile)
{
  StartWithLines();
  // Two: apart from the server's change (also with CR LF), on its line,
  // and the very change the server made.
  Rewrite(1, "m/f1.txt", "ONE\n2\n3\n4\n5\n");
  Rewrite(1, "m/f2.txt", "1\n2\n3\n4\nfive\n");
  Rewrite(1, "m/f3.txt", "1\r\n2\n3\n4\n5\n");
  Rewrite(1, "m/f4.txt", HEAD);
  Rewrite(0, "m/f1.txt", "ONE\n2\n3\n4\n5\n");
  ASSERT_EQ(Clobber(DEMO_TEST, 0, L"m", DEMO_DEV, L"m"), 0u);

  EXPECT_EQ(Update(1, 2), std::vector<std::string>{"m/f2.txt"});
  EXPECT_EQ(Read(1, "m/f1.txt"), "ONE\n2\n3\n4\nFIVE\n");
  EXPECT_EQ(Read(1, "m/f2.txt"), "1\n2\n3\n4\nfive\n") << "both changed the line: left";
  EXPECT_EQ(Read(1, "m/f3.txt"), "1\r\n2\n3\n4\nFIVE\n") << "bytes kept as they were";
  EXPECT_EQ(Read(1, "m/f4.txt"), HEAD);
  EXPECT_EQ(Mode(m_astrW[1] + "/m/f1.txt") & 0777, 0644u) << "still the user's file";
  EXPECT_TRUE(NoTemporaryFile(1));
  ASSERT_TRUE(m_atWorkspace[1].GetObject()->RefreshServerStatus(true));
  EXPECT_EQ(State(1, L"m/f1.txt"), VRW::CFile::STATE_MODIFIED);
  EXPECT_EQ(State(1, L"m/f2.txt"), VRW::CFile::STATE_OUT_OF_DATE | VRW::CFile::STATE_MODIFIED);
  EXPECT_EQ(State(1, L"m/f4.txt"), 0u) << "the disk holds the head";
  EXPECT_TRUE(m_atWorkspace[1].GetObject()->IsOutOfDate()) << "behind the head for the file it left";

  EXPECT_EQ(Update(0, 1), std::vector<std::string>{"m/f1.txt"});
  EXPECT_EQ(Read(0, "m/f1.txt"), "ONE\n2\n3\n4\n5\n") << "mode 1 merges nothing";
  for (const char* pszName : {"m/f2.txt", "m/f3.txt", "m/f4.txt"})
    EXPECT_EQ(Read(0, pszName), HEAD) << pszName << ": unchanged here, so got";
  EXPECT_EQ(Mode(m_astrW[0] + "/m/f2.txt") & 0222, 0u);

  // The next update names the conflict again and writes nothing else.
  EXPECT_EQ(Update(1, 2), std::vector<std::string>{"m/f2.txt"});
  EXPECT_EQ(Read(1, "m/f1.txt"), "ONE\n2\n3\n4\nFIVE\n");
  // Once the change is undone, the head comes.
  Rewrite(1, "m/f2.txt", LINES);
  EXPECT_TRUE(Update(1, 2).empty());
  EXPECT_EQ(Read(1, "m/f2.txt"), HEAD);
  ASSERT_TRUE(m_atWorkspace[1].GetObject()->RefreshServerStatus(true));
  EXPECT_FALSE(m_atWorkspace[1].GetObject()->IsOutOfDate());
}

TEST_F(WorkspaceUpdateModesTest, AFileDeletedOnTheServerButChangedHereStaysInBothModes)
{
  StartWithLines();
  Rewrite(0, "dir/a.txt", "mine\n");
  Rewrite(1, "dir/a.txt", "mine\n");
  ASSERT_EQ(Clobber(DEMO_TEST, 0, L"", DEMO_DEV, L"dir"), 0u);
  for (int i = 0; i < 2; ++i)
  {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(Update(i, i + 1), std::vector<std::string>{"dir/a.txt"});
    EXPECT_EQ(Read(i, "dir/a.txt"), "mine\n");
    EXPECT_FALSE(Exists(m_astrW[i] + "/dir/b.txt")) << "unchanged here: deleted";
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
