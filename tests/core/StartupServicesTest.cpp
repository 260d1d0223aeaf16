// The core services the client's start-up relies on: the application data
// directory, the options it reads first, the resource locations, temporary
// file paths and the trace mask.

#include "TempHome.h"
#include "VCMDebugTrace.h"
#include "VCMDirectories.h"
#include "VCMResourcePath.h"
#include "VCMResources.h"
#include "VCMTempFilePath.h"
#include "VROOptionsConfig.h"
#include "VRMUpdateQueue.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

namespace fs = std::filesystem;

// Sets or unsets one environment variable for the life of the object.
class CScopedEnv
{
public:
  // A null pszValue unsets the variable, while "" sets it to an empty value. The tests need the
  // two apart.
  CScopedEnv(const char* pszName, const char* pszValue) : m_strName(pszName)
  {
    const char* pszOld = std::getenv(pszName);
    // Tells a variable that was unset from one that was empty, so the destructor can restore
    // either.
    m_bHadOld = pszOld != nullptr;
    // Copied, because the text getenv() points to may change once the variable is set again.
    m_strOld = m_bHadOld ? pszOld : "";
    if (pszValue != nullptr)
      ::setenv(pszName, pszValue, 1);
    else
      ::unsetenv(pszName);
  }
  // Nested objects are destroyed in reverse order, so each puts back what it found and the
  // outermost value comes last.
  ~CScopedEnv()
  {
    if (m_bHadOld)
      ::setenv(m_strName.c_str(), m_strOld.c_str(), 1);
    else
      ::unsetenv(m_strName.c_str());
  }
  // A copy would restore the variable a second time, at the end of its own life.
  CScopedEnv(const CScopedEnv&) = delete;
  CScopedEnv& operator=(const CScopedEnv&) = delete;

private:
  std::string m_strName;
  std::string m_strOld;
  bool m_bHadOld;
};

// Keeps the permission bits with set-user-ID, set-group-ID and sticky, and drops the file type. A
// path that cannot be read gives 0, which matches none of the modes the tests expect.
mode_t ModeOf(const fs::path& tPath)
{
  struct stat tInfo;
  return ::stat(tPath.c_str(), &tInfo) == 0 ? (tInfo.st_mode & 07777) : 0;
}

TEST(AppDataDirTest, FollowsHomeAndFallsBackToThePasswordDatabase)
{
  TEST::CTempHome tHome;
  VCM::CString strDir;
  ASSERT_TRUE(VCM::GetAppDataDir(strDir));
  EXPECT_EQ(strDir.utf8_string(), tHome.GetPath() + "/.kolvex");
  EXPECT_FALSE(fs::exists(tHome.GetPath() + "/.kolvex")) << "asking creates nothing";

  const passwd* pEntry = ::getpwuid(::getuid());
  ASSERT_NE(pEntry, nullptr);
  const std::string strPasswordHome = pEntry->pw_dir;
  // An unset HOME and an empty one must both lead to the password database. The cast gives the
  // braced list one element type, without which the loop would not compile.
  for (const char* pszHome : {static_cast<const char*>(nullptr), ""})
  {
    CScopedEnv tNoHome("HOME", pszHome);
    ASSERT_TRUE(VCM::GetAppDataDir(strDir));
    // A home of "/" is dropped before joining, so the result is "/.kolvex" and not "//.kolvex".
    EXPECT_EQ(strDir.utf8_string(), (strPasswordHome == "/" ? "" : strPasswordHome) + "/.kolvex");
  }
}

struct TEnsureCase
{
  const char* pszName;
  mode_t nUmask;
  bool bParents;
  const char* pszPath;  // below a fresh root
  bool bExpected;
};

class EnsureDirectoryTest : public ::testing::TestWithParam<TEnsureCase>
{
};

TEST_P(EnsureDirectoryTest, MakesExactlyTheModeAskedFor)
{
  const TEnsureCase& tCase = GetParam();
  TEST::CTempHome tRoot;
  // The regular file that two of the cases run into. The temporary stream closes at the end of the
  // statement, so the file is complete before the call.
  std::ofstream(tRoot.GetPath() + "/file") << "x";
  const fs::path tPath = fs::path(tRoot.GetPath()) / tCase.pszPath;
  // The umask belongs to the whole process, so it is put back right after the call, before any
  // expectation can fail.
  const mode_t nOld = ::umask(tCase.nUmask);
  const bool bResult = VCM::EnsureDirectoryExists(VCM::CString(wxString::FromUTF8(tPath.string())), tCase.bParents, 0750);
  ::umask(nOld);
  EXPECT_EQ(bResult, tCase.bExpected);
  if (tCase.bExpected)
  {
    // The mode must not depend on the umask: 077 alone would cut 0750 to 0700, and a umask of 0
    // must not widen it.
    EXPECT_EQ(ModeOf(tPath), 0750u);
    // In "a/b/.kolvex" the parent b was made by the same call and must have the mode asked for
    // too. For a bare ".kolvex" the parent is the root, of which nothing new is demanded.
    EXPECT_EQ(ModeOf(tPath.parent_path()), tCase.bParents && fs::path(tCase.pszPath).has_parent_path()
                                             ? 0750u
                                             : ModeOf(tRoot.GetPath()));
  }
}

// The names become part of the test names, so each must be unique and contain only characters
// googletest accepts there.
INSTANTIATE_TEST_SUITE_P(
  Cases, EnsureDirectoryTest,
  ::testing::Values(TEnsureCase{"UsualUmask", 022, true, ".kolvex", true},
                    TEnsureCase{"OpenUmask", 0, true, ".kolvex", true},
                    TEnsureCase{"ClosedUmask", 077, true, ".kolvex", true},
                    TEnsureCase{"WithParents", 022, true, "a/b/.kolvex", true},
                    TEnsureCase{"MissingParentNotAsked", 022, false, "a/b/.kolvex", false},
                    TEnsureCase{"UnderARegularFile", 022, true, "file/.kolvex", false},
                    TEnsureCase{"ARegularFile", 022, true, "file", false}),
  [](const ::testing::TestParamInfo<TEnsureCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST(EnsureDirectoryExistingTest, AnExistingDirectoryKeepsItsMode)
{
  TEST::CTempHome tRoot;
  const std::string strDir = tRoot.GetPath() + "/open";
  // mkdir() applies the umask, so the chmod() that follows is what makes the mode exactly 0777.
  ASSERT_EQ(::mkdir(strDir.c_str(), 0777), 0);
  ::chmod(strDir.c_str(), 0777);
  EXPECT_TRUE(VCM::EnsureDirectoryExists(VCM::CString(wxString::FromUTF8(strDir)), true, 0750));
  // The call reports success for a directory that is there already, and does not narrow it to the
  // 0750 passed in.
  EXPECT_EQ(ModeOf(strDir), 0777u);
}

// Start-up reads the options before it makes the application data
// directory: reading must work without it and must not make it.
TEST(StartupOptionsTest, MissingDirectoryGivesTheDefaultsAndStaysMissing)
{
  TEST::CTempHome tHome;
  // Constructing the options and both reads come before the check below, so none of them may
  // create the directory.
  VRO::COptionsConfig tOptions;
  EXPECT_EQ(tOptions.GetTraceMask(), 0u);
  EXPECT_EQ(tOptions.GetGUITheme(), 0);
  EXPECT_FALSE(fs::exists(tHome.GetPath() + "/.kolvex"));
}

TEST(StartupOptionsTest, HomeNamingAFileGivesTheDefaults)
{
  TEST::CTempHome tHome;
  const std::string strFile = tHome.GetPath() + "/file";
  std::ofstream(strFile) << "x";
  // With HOME naming a regular file, no directory can be made beneath it, so reads and writes both
  // fail to reach any options file.
  CScopedEnv tHomeIsFile("HOME", strFile.c_str());
  VRO::COptionsConfig tOptions;
  EXPECT_EQ(tOptions.GetGUITheme(), 0);
  tOptions.SetGUITheme(2);  // nowhere to keep it; must not throw
  // A new reader gets the default again: the 2 set above was kept nowhere that outlives the
  // object.
  EXPECT_EQ(VRO::COptionsConfig().GetGUITheme(), 0);
}

struct TThemeCase
{
  const char* pszStored;
  int nExpected;
};

class StoredThemeTest : public ::testing::TestWithParam<TThemeCase>
{
};

// The documented file format, written as a user or a script would.
TEST_P(StoredThemeTest, OutOfRangeReadsAsClassic)
{
  TEST::CTempHome tHome;
  // The output stream does not create directories, so this one must exist before the file is
  // written, and the file before the options are constructed.
  fs::create_directory(tHome.GetPath() + "/.kolvex");
  std::ofstream(tHome.GetPath() + "/.kolvex/options.conf")
    << "[Client]\nGUITheme=" << GetParam().pszStored << "\nTraceMask=6\n";
  VRO::COptionsConfig tOptions;
  EXPECT_EQ(tOptions.GetGUITheme(), GetParam().nExpected);
  // TraceMask follows the theme in the file, so a theme that cannot be used must not spoil the
  // entry after it.
  EXPECT_EQ(tOptions.GetTraceMask(), 6u);
}

// 0 to 2 are kept. One above the range, one below it and a word that is no number all read as 0.
INSTANTIATE_TEST_SUITE_P(Cases, StoredThemeTest,
                         ::testing::Values(TThemeCase{"0", 0}, TThemeCase{"1", 1}, TThemeCase{"2", 2},
                                           TThemeCase{"3", 0}, TThemeCase{"-1", 0}, TThemeCase{"dark", 0}));

TEST(StartupOptionsTest, WrittenValuesReachTheNextReader)
{
  TEST::CTempHome tHome;
  // Each temporary is gone at the end of its statement, so the values must travel through what was
  // stored. The second write must also leave the first one's value in place.
  VRO::COptionsConfig().SetTraceMask(0x12);
  VRO::COptionsConfig().SetGUITheme(1);
  VRO::COptionsConfig tOptions;
  EXPECT_EQ(tOptions.GetTraceMask(), 0x12u);
  EXPECT_EQ(tOptions.GetGUITheme(), 1);
  // The write made the directory as well as the file. The file is for its owner alone.
  EXPECT_EQ(ModeOf(tHome.GetPath() + "/.kolvex"), 0750u);
  EXPECT_EQ(ModeOf(tHome.GetPath() + "/.kolvex/options.conf"), 0600u);
}

struct TResourceCase
{
  int nTheme;
  bool bFileSystem;
  const char* pszExpected;
};

class ResourcePathTest : public ::testing::TestWithParam<TResourceCase>
{
};

TEST_P(ResourcePathTest, NamesTheThemesArchive)
{
  // Fixes the directory, so the expected paths do not depend on where the library is installed.
  CScopedEnv tDir("KOLVEX_RES_DIR", "/res");
  EXPECT_EQ(VCM::GetResourcePath(GetParam().nTheme, nullptr, VCM::CString(L"en_GB"), GetParam().bFileSystem),
            wxString(GetParam().pszExpected));
}

// Themes 7 and -1 fall back to theme 0. With bFileSystem the path ends in "#zip:", by which
// wxWidgets' virtual file system enters an archive; without it, it is a plain file path.
INSTANTIATE_TEST_SUITE_P(Cases, ResourcePathTest,
                         ::testing::Values(TResourceCase{0, true, "/res/kolvex-theme0.zip#zip:"},
                                           TResourceCase{1, true, "/res/kolvex-theme1.zip#zip:"},
                                           TResourceCase{2, true, "/res/kolvex-theme2.zip#zip:"},
                                           TResourceCase{7, true, "/res/kolvex-theme0.zip#zip:"},
                                           TResourceCase{-1, true, "/res/kolvex-theme0.zip#zip:"},
                                           TResourceCase{2, false, "/res/kolvex-theme2.zip"}));

TEST(ResourceDirTest, WithoutTheVariableTheArchivesLieBesideTheLibrary)
{
  CScopedEnv tNoDir("KOLVEX_RES_DIR", nullptr);
  const std::string strDir = VCM::GetResourceDir().utf8_string();
  const std::string strTail = "/../share/kolvex/res";
  // Guards the unsigned subtraction below, which would wrap to a huge offset if the directory were
  // shorter than the tail.
  ASSERT_GT(strDir.size(), strTail.size());
  EXPECT_EQ(strDir.substr(strDir.size() - strTail.size()), strTail);
  // What is left after cutting the tail off must be the directory that holds the library itself.
  EXPECT_TRUE(fs::exists(fs::path(strDir.substr(0, strDir.size() - strTail.size())) / "libkolvex-core.so"));
}

TEST(ResourcePathTest, NamedResourceIsTheArchivePathPlusTheNameAndXrc)
{
  // The archive path is static and shared by all CResourcePath objects. The name is appended with
  // no separator, so the prefix must already end in "#zip:".
  VCM::CResourcePath::SetZipPath(VCM::CString(L"/res/kolvex-theme1.zip#zip:"));
  EXPECT_EQ(VCM::CResourcePath(VCM::CString(L"X")).GetPath(), wxString("/res/kolvex-theme1.zip#zip:X.xrc"));
  // Cleared again so that the path does not carry over into later tests.
  VCM::CResourcePath::SetZipPath(VCM::CString());
}

TEST(TempFilePathTest, StaysInsideItsDirectoryAndCreatesNothing)
{
  TEST::CTempHome tDir;
  const VCM::CString strDir(wxString::FromUTF8(tDir.GetPath()));
  // Only the last component of the name counts: "sub/a.txt", "../a.txt" and "/etc/../a.txt" all
  // give a.txt directly in the directory.
  for (const wchar_t* pszName : {L"a.txt", L"sub/a.txt", L"../a.txt", L"/etc/../a.txt"})
    EXPECT_EQ(VCM::CTempFilePath(strDir, VCM::CString(pszName)).GetPath().utf8_string(), tDir.GetPath() + "/a.txt")
      << pszName;
  EXPECT_TRUE(fs::is_empty(tDir.GetPath()));
}

// The sink is a plain function with no object to carry state, so the lines collect here. The test
// must clear them before each mask.
std::vector<std::string> s_aLines;
void RecordLine(const std::string& strLine)
{
  s_aLines.push_back(strLine);
}

// The mask rule of docs/debug-trace.md: a line of type T is written when
// mask & T is not 0.
TEST(DebugTraceTest, WritesTheTypesInTheMask)
{
  VCM::CDebugTrace::SetSink(&RecordLine);
  const uint32_t nOldMask = VCM::CDebugTrace::GetTraceMask();
  // With types 2 and 4 traced below, mask 0 writes neither, 2 and 4 one each, and 6 = 2 | 4 both.
  for (uint32_t nMask : {0u, 2u, 4u, 6u})
  {
    s_aLines.clear();
    VCM::CDebugTrace::SetTraceMask(nMask);
    // Without a source position the line is the text alone, and its trailing newline is not passed
    // on. The next call has one and gets the "[4] conn.cpp:12: " prefix.
    VCM::CDebugTrace(2).Trace(L"KVXUI_EnsureInitialised()\n");
    VCM::CDebugTrace(4, "conn.cpp", 12).Trace(L"handle %u", 7u);
    std::vector<std::string> aExpected;
    if (nMask & 2)
      aExpected.push_back("KVXUI_EnsureInitialised()");
    if (nMask & 4)
      aExpected.push_back("[4] conn.cpp:12: handle 7");
    EXPECT_EQ(s_aLines, aExpected) << "mask " << nMask;
  }
  // Mask and sink are static, so both are reset: otherwise later tests would trace into this
  // test's list.
  VCM::CDebugTrace::SetTraceMask(nOldMask);
  VCM::CDebugTrace::SetSink(nullptr);
}

TEST(UpdateQueueTest, DeleteInstanceIsSafeWithoutAndAfterAQueue)
{
  // Must do nothing if there is no queue, and removes one left by an earlier test, so the check
  // below holds either way.
  VRM::CUpdateQueue::DeleteInstance();
  EXPECT_FALSE(VRM::CUpdateQueue::HasInstance());
  VRM::CUpdateQueue* pQueue = VRM::CUpdateQueue::GetInstance();
  EXPECT_EQ(VRM::CUpdateQueue::GetInstance(), pQueue);
  VRM::CUpdateQueue::DeleteInstance();
  // The second call in a row meets an instance pointer that must have been cleared by the first,
  // not left dangling.
  VRM::CUpdateQueue::DeleteInstance();
  EXPECT_FALSE(VRM::CUpdateQueue::HasInstance());
}

} // namespace
