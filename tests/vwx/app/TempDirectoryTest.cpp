// The per-process temporary directory: its name, its mode, what is made when,
// and its removal at exit.

#include "LogRecorder.h"
#include "TempDir.h"
#include "VCMTempFilePath.h"
#include "VWXApplicationBase.h"
#include "VWXTempDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

namespace fs = std::filesystem;
using VWX::CTempDirectory;

// The smallest application the tests can create. It has no frame and no UI mode, so what they
// observe is the base class's handling of the temporary directory.
class CBareApplication : public VWX::CApplicationBase
{
public:
  wxWindow* GetVisibleFrame() override { return nullptr; }
  bool AppModeUI() const override { return false; }
};

// The time in seconds that the directory's name is made from. It has to be set before the first
// GetTempDirPath of an application, since the name is picked then and kept.
time_t s_nNow = 0;
time_t FakeClock()
{
  return s_nNow;
}

// A private prefix directory, a settable clock and the default removal.
class TempDirectoryTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    char szTemplate[] = "/tmp/kolvex-prefix-XXXXXX";
    ASSERT_NE(::mkdtemp(szTemplate), nullptr);
    m_tRoot = szTemplate;
    CTempDirectory::SetPrefix(wxString::FromUTF8(m_tRoot.string() + "/"));
    CTempDirectory::SetClock(&FakeClock);
    // Tests that leave the clock alone therefore expect "Kolvex-5".
    s_nNow = 5;
  }
  void TearDown() override
  {
    // The prefix, clock and remove call are static settings that outlive the fixture, so each is
    // put back to its default for the tests that follow.
    CTempDirectory::SetPrefix(wxString());
    CTempDirectory::SetClock(nullptr);
    CTempDirectory::SetRemoveCall(nullptr);
    std::error_code error;
    fs::remove_all(m_tRoot, error);
  }

  // The directory iterator gives no fixed order, so results are compared with an empty list or a
  // single name.
  std::vector<std::string> Entries() const
  {
    std::vector<std::string> aNames;
    for (const fs::directory_entry& tEntry : fs::directory_iterator(m_tRoot))
      aNames.push_back(tEntry.path().filename().string());
    return aNames;
  }

  fs::path m_tRoot;
};

struct TNameCase
{
  const char* pszName;
  time_t nNow;
  // Names planted under the prefix first: "d:NAME" a directory, "l:NAME" a
  // link to a directory outside.
  std::vector<std::string> aPlanted;
  mode_t nUmask;
  // "Kolvex-" and the seconds into the hour in lower-case hex, or the next free number after that.
  const char* pszExpected;
};

class TempDirectoryNameTest : public TempDirectoryTest, public ::testing::WithParamInterface<TNameCase>
{
};

TEST_P(TempDirectoryNameTest, PicksTheFirstFreeNameAsAPrivateDirectory)
{
  const TNameCase& tCase = GetParam();
  s_nNow = tCase.nNow;
  // The target of planted links. It must still be empty at the end, which shows that no link was
  // followed.
  const fs::path tOutside = m_tRoot / "outside";
  fs::create_directory(tOutside);
  for (const std::string& strPlanted : tCase.aPlanted)
  {
    // Drops the two characters of the kind mark: "d:Kolvex-5" plants "Kolvex-5".
    const fs::path tPath = m_tRoot / strPlanted.substr(2);
    if (strPlanted[0] == 'd')
      fs::create_directory(tPath);
    else
      fs::create_directory_symlink(tOutside, tPath);
  }
  // The umask belongs to the whole process, so it is changed just around the creation and put back
  // before the checks, where a failed assertion could leave the function early.
  const mode_t nOldMask = ::umask(tCase.nUmask);
  CBareApplication tApp;
  const std::string strDir = tApp.GetTempDirPath().utf8_string();
  ::umask(nOldMask);

  EXPECT_EQ(strDir, (m_tRoot / tCase.pszExpected).string());
  struct stat tInfo;
  // lstat does not follow links, so a link to a directory would fail the next check.
  ASSERT_EQ(::lstat(strDir.c_str(), &tInfo), 0);
  EXPECT_TRUE(S_ISDIR(tInfo.st_mode));
  // The mask takes in the set-ID and sticky bits as well, so the mode has to be exactly 0700, also
  // under a umask of 0 that takes nothing away.
  EXPECT_EQ(tInfo.st_mode & 07777, 0700u);
  EXPECT_TRUE(fs::is_empty(tOutside)) << "nothing is made through a planted link";
  // With the clock unchanged, a second creation would find the first name taken and give the next
  // one, so an equal path shows that nothing was made again.
  EXPECT_EQ(tApp.GetTempDirPath().utf8_string(), strDir) << "the directory is made once";
}

// 25205 seconds is 7 hours and 5 seconds, giving 5, which is taken, so 6. 3599 is e0f in hex, 7200
// is a full hour and gives 0, 10 is "a" and moves on to "b" past the link, and 20 is 14 in hex.
INSTANTIATE_TEST_SUITE_P(
  Cases, TempDirectoryNameTest,
  ::testing::Values(TNameCase{"NameTakenGivesTheNext", 3600 * 7 + 5, {"d:Kolvex-5"}, 022, "Kolvex-6"},
                    TNameCase{"LastOfTheHour", 3599, {}, 022, "Kolvex-e0f"},
                    TNameCase{"StartOfTheHour", 7200, {}, 022, "Kolvex-0"},
                    TNameCase{"PlantedLinkIsSkipped", 10, {"l:Kolvex-a"}, 022, "Kolvex-b"},
                    TNameCase{"OpenUmaskStillPrivate", 20, {}, 0, "Kolvex-14"}),
  [](const ::testing::TestParamInfo<TNameCase>& tInfo) { return std::string(tInfo.param.pszName); });

TEST_F(TempDirectoryTest, NothingIsMadeBeforeTheFirstRequestAndFilePathsCreateNothing)
{
  CBareApplication tApp;
  EXPECT_TRUE(Entries().empty());

  // The file path is asked for first on purpose: it must already lie in the directory that the
  // later request reports.
  const std::string strFile = tApp.GetTempFilePath(VCM::CString(L"a.txt")).utf8_string();
  const std::string strDir = tApp.GetTempDirPath().utf8_string();
  EXPECT_EQ(strFile, strDir + "/a.txt");
  EXPECT_FALSE(fs::exists(strFile));
  EXPECT_EQ(Entries(), std::vector<std::string>{"Kolvex-5"});
  // A name with directories cannot point outside.
  EXPECT_EQ(tApp.GetTempFilePath(VCM::CString(L"../../etc/passwd")).utf8_string(), strDir + "/passwd");

  // No name: a new file name in the directory at each call, never the
  // directory itself.
  const std::string strNew1 = tApp.GetTempFilePath(VCM::CString()).utf8_string();
  const std::string strNew2 = tApp.GetTempFilePath(VCM::CString()).utf8_string();
  EXPECT_EQ(fs::path(strNew1).parent_path().string(), strDir);
  EXPECT_EQ(fs::path(strNew2).parent_path().string(), strDir);
  // Neither file exists, so the names have to differ without help from a file already in the way.
  EXPECT_NE(strNew1, strNew2);
  EXPECT_NE(strNew1, strDir);
  EXPECT_FALSE(fs::exists(strNew1));
}

// The core's temporary names go into the application's directory, made
// when the first one is asked for.
TEST_F(TempDirectoryTest, TheCoresNewTemporaryNamesLieInTheApplicationsDirectory)
{
  // The application is not passed to CTempFilePath, yet the names must lie in its directory, so it
  // has to exist before the first name is asked for.
  CBareApplication tApp;
  EXPECT_TRUE(Entries().empty());
  const std::string strFirst = VCM::CTempFilePath().GetPath().utf8_string();
  const std::string strSecond = VCM::CTempFilePath().GetPath().utf8_string();
  const std::string strDir = tApp.GetTempDirPath().utf8_string();
  EXPECT_NE(strFirst, strSecond);
  EXPECT_EQ(fs::path(strFirst).parent_path().string(), strDir);
  EXPECT_EQ(fs::path(strSecond).parent_path().string(), strDir);
  EXPECT_FALSE(fs::exists(strFirst)) << "a name creates no file";
  tApp.OnExitBase();
}

TEST_F(TempDirectoryTest, FailedCreationIsLoggedOnceAndNotRetried)
{
  // The parent of the directory does not exist, so creating the directory fails.
  const fs::path tMissing = m_tRoot / "missing";
  CTempDirectory::SetPrefix(wxString::FromUTF8(tMissing.string() + "/"));
  TEST::CLogRecorder tLog;
  CBareApplication tApp;

  EXPECT_EQ(tApp.GetTempDirPath(), wxString("<error>"));
  // Now a new attempt could succeed. The path staying "<error>" shows that the failure is
  // remembered.
  fs::create_directory(tMissing);
  EXPECT_EQ(tApp.GetTempDirPath(), wxString("<error>"));
  EXPECT_EQ(tApp.GetTempFilePath(VCM::CString(L"a.txt")), wxString("<error>/a.txt"));

  // Three requests, but one line: the later two neither try nor log again.
  EXPECT_EQ(tLog.Errors(),
            std::vector<std::string>{"Failed to create temporary directory " + (tMissing / "Kolvex-5").string()});
  EXPECT_TRUE(fs::is_empty(tMissing)) << "a later request must not try again";
}

void WriteFile(const fs::path& tPath, const std::string& strText)
{
  // The stream is a temporary, so the file is flushed and closed at the end of this statement and
  // complete for whatever reads it next.
  std::ofstream(tPath) << strText;
}

// A populated directory: plain, hidden and nested entries and a link to a
// file outside it.
class TempDirectoryRemovalTest : public TempDirectoryTest
{
protected:
  void SetUp() override
  {
    // The base has to set the prefix and the clock first, because the next line makes the
    // directory with them.
    TempDirectoryTest::SetUp();
    m_tDir = m_tApp.GetTempDirPath().utf8_string();
    m_tOutside = m_tRoot / "outside.txt";
    WriteFile(m_tOutside, "keep me");
    WriteFile(m_tDir / "a.txt", "a");
    WriteFile(m_tDir / ".hidden", "h");
    fs::create_directories(m_tDir / "sub" / "deeper");
    WriteFile(m_tDir / "sub" / ".also-hidden", "h");
    WriteFile(m_tDir / "sub" / "deeper" / "b.txt", "b");
    fs::create_symlink(m_tOutside, m_tDir / "link");
  }

  // Constructed with the fixture, before SetUp has set the prefix. This works because the
  // directory is made at the first request and not in the constructor.
  CBareApplication m_tApp;
  fs::path m_tDir;
  fs::path m_tOutside;
};

TEST_F(TempDirectoryRemovalTest, RemovesTheWholeTreeButNotWhatLinksPointTo)
{
  TEST::CLogRecorder tLog;
  m_tApp.OnExitBase();

  // The status of the path itself is checked, so a link left in its place would count as existing
  // too.
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_tDir)));
  std::ifstream tOutside(m_tOutside);
  std::string strText;
  std::getline(tOutside, strText);
  // Reading the text back also catches a file that was emptied through the link rather than
  // removed.
  EXPECT_EQ(strText, "keep me");
  EXPECT_TRUE(tLog.Errors().empty());
}

// Refuses to remove one file deep inside the tree.
int FailingRemove(const char* pszPath, bool bDirectory)
{
  const std::string strPath = pszPath;
  const std::string strStuck = "/.also-hidden";
  // Compares the end of the path, slash included, so the file is matched at any depth but
  // "not.also-hidden" is not. The size check comes first because a shorter path would make the
  // start position wrap round and compare throw.
  if (strPath.size() >= strStuck.size() && strPath.compare(strPath.size() - strStuck.size(), strStuck.size(), strStuck) == 0)
    return -1;
  return bDirectory ? ::rmdir(pszPath) : ::unlink(pszPath);
}

TEST_F(TempDirectoryRemovalTest, RemovalFailuresAreLoggedAndShutDownGoesOn)
{
  TEST::CLogRecorder tLog;
  CTempDirectory::SetRemoveCall(&FailingRemove);
  m_tApp.OnExitBase();

  // Only one file is refused. "sub" then cannot be removed because it is not empty, and the
  // directory fails for the same reason. The log names the entry directly below the directory, not
  // the file that is stuck deeper down.
  EXPECT_EQ(tLog.Errors(), (std::vector<std::string>{"Failed to remove temporary file sub",
                                                     "Failed to remove directory " + m_tDir.string()}));
  // The other entries went, and so did everything of "sub" that could go.
  EXPECT_FALSE(fs::exists(m_tDir / "a.txt"));
  EXPECT_FALSE(fs::exists(m_tDir / ".hidden"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(m_tDir / "link")));
  EXPECT_FALSE(fs::exists(m_tDir / "sub" / "deeper"));
  EXPECT_TRUE(fs::exists(m_tDir / "sub" / ".also-hidden"));
  EXPECT_TRUE(fs::exists(m_tOutside));
}

// A process ID that names no process: a child that has ended and been
// reaped.
pid_t GoneProcess()
{
  const pid_t nPid = ::fork();
  // _exit ends the child without running exit handlers or flushing buffers copied from the test
  // process, which would repeat output.
  if (nPid == 0)
    ::_exit(0);
  int nStatus = 0;
  ::waitpid(nPid, &nStatus, 0);
  // The wait matters: until it is reaped, an ended child still holds its ID and would look like an
  // existing process.
  return nPid;
}

std::string ReadFile(const fs::path& tPath)
{
  return TEST::CTempDir::ReadAll(tPath.string());
}

TEST_F(TempDirectoryTest, TheNewDirectoryNamesItsProcessInItsOwnerFile)
{
  CBareApplication tApp;
  const fs::path tDir = tApp.GetTempDirPath().utf8_string();
  const fs::path tOwner = tDir / CTempDirectory::OWNER_FILE;
  EXPECT_EQ(ReadFile(tOwner), std::to_string(::getpid()) + "\n");
  struct stat tInfo;
  ASSERT_EQ(::lstat(tOwner.c_str(), &tInfo), 0);
  EXPECT_TRUE(S_ISREG(tInfo.st_mode));
  // Checks that group and others have no access; the owner's own bits are left open.
  EXPECT_EQ(tInfo.st_mode & 077, 0u);
  tApp.OnExitBase();
  EXPECT_FALSE(fs::exists(tDir)) << "the owner file goes with the directory";
}

// One directory planted under the prefix before a client makes its own.
struct TStaleCase
{
  const char* pszName;
  // The planted entry's name.
  const char* pszEntry;
  // "dir": a directory with the owner file; "link": a link to such a
  // directory outside the prefix.
  const char* pszKind;
  // "gone": the ID of a process that has ended ("gone-no-end" without its
  // line end); "self": this process's; anything else is written as it is;
  // null: no owner file.
  const char* pszOwner;
  mode_t nMode;
  // Another file beside the owner file.
  bool bOtherFile;
  // The owner file is a link to a file with a gone process's ID in it.
  bool bOwnerLink;
  // Whether the planted entry is gone once the application has made its own directory.
  bool bRemoved;
};

class TempDirectoryStaleTest : public TempDirectoryTest, public ::testing::WithParamInterface<TStaleCase>
{
protected:
  // Must not be given null, as a std::string cannot be made from it; Plant tests for that first.
  // Each "gone" text starts and reaps a child of its own.
  std::string OwnerText(const char* pszOwner) const
  {
    if (std::string(pszOwner) == "gone")
      return std::to_string(GoneProcess()) + "\n";
    if (std::string(pszOwner) == "gone-no-end")
      return std::to_string(GoneProcess());
    if (std::string(pszOwner) == "self")
      return std::to_string(::getpid()) + "\n";
    return pszOwner;
  }

  // The directory the case's entry is, or points to.
  fs::path Plant(const TStaleCase& tCase)
  {
    const bool bLink = std::string(tCase.pszKind) == "link";
    const fs::path tDir = bLink ? m_tRoot / "outside" : m_tRoot / tCase.pszEntry;
    // The mode is set by a separate chmod because the umask would cut the one given at creation;
    // OpenToOthers needs exactly 0755.
    fs::create_directory(tDir);
    ::chmod(tDir.c_str(), tCase.nMode);
    if (bLink)
      fs::create_directory_symlink(tDir, m_tRoot / tCase.pszEntry);
    // The link takes precedence over pszOwner, which such a case leaves null.
    if (tCase.bOwnerLink)
    {
      // The text behind the link is a valid owner entry of an ended process, so the link itself is
      // the one thing that speaks against removal.
      WriteFile(m_tRoot / "planted-owner", OwnerText("gone"));
      fs::create_symlink(m_tRoot / "planted-owner", tDir / CTempDirectory::OWNER_FILE);
    }
    else if (tCase.pszOwner != nullptr)
    {
      WriteFile(tDir / CTempDirectory::OWNER_FILE, OwnerText(tCase.pszOwner));
      ::chmod((tDir / CTempDirectory::OWNER_FILE).c_str(), 0600);
    }
    if (tCase.bOtherFile)
      WriteFile(tDir / "edited.txt", "the user's text");
    return tDir;
  }
};

TEST_P(TempDirectoryStaleTest, OnlyAnEmptyDirectoryOfAGoneProcessIsRemoved)
{
  const TStaleCase& tCase = GetParam();
  // Planting comes before the first request, since stale directories are dealt with by the time
  // that request returns.
  const fs::path tPlanted = Plant(tCase);
  // 0x500 is 1280 seconds, within the first hour, so the application's own name is "Kolvex-500"
  // and does not meet a planted one.
  s_nNow = 0x500;
  CBareApplication tApp;
  const fs::path tOwn = tApp.GetTempDirPath().utf8_string();

  EXPECT_EQ(tOwn, m_tRoot / "Kolvex-500");
  // Looks at the entry under the prefix. In the link case this is the link, while tPlanted is the
  // directory it points to.
  EXPECT_EQ(!fs::exists(fs::symlink_status(m_tRoot / tCase.pszEntry)), tCase.bRemoved);
  if (!tCase.bRemoved)
  {
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(tPlanted)));
    // A directory that stays must keep its owner file as well: a refusal may not leave it half
    // cleared. The link's own status is read, so a planted owner link counts as present.
    EXPECT_EQ(fs::exists(fs::symlink_status(tPlanted / CTempDirectory::OWNER_FILE)),
              tCase.pszOwner != nullptr || tCase.bOwnerLink);
    if (tCase.bOtherFile)
    {
      EXPECT_EQ(ReadFile(tPlanted / "edited.txt"), "the user's text");
    }
  }
  if (tCase.bOwnerLink)
  {
    EXPECT_TRUE(fs::exists(m_tRoot / "planted-owner")) << "nothing is removed through a link";
  }
  tApp.OnExitBase();
}

// The first case is the one that is removed. Each later one differs from it in a single respect,
// which must be enough to keep the entry: for example, mode 0755 in place of 0700, or "Kolvex-1A"
// with an upper-case digit.
INSTANTIATE_TEST_SUITE_P(
  Cases, TempDirectoryStaleTest,
  ::testing::Values(TStaleCase{"GoneOwner", "Kolvex-1a", "dir", "gone", 0700, false, false, true},
                    TStaleCase{"RunningOwner", "Kolvex-1a", "dir", "self", 0700, false, false, false},
                    TStaleCase{"NoOwnerFile", "Kolvex-1a", "dir", nullptr, 0700, false, false, false},
                    TStaleCase{"FilesBesideTheOwner", "Kolvex-1a", "dir", "gone", 0700, true, false, false},
                    TStaleCase{"ALinkToSuchADirectory", "Kolvex-1a", "link", "gone", 0700, false, false, false},
                    TStaleCase{"OwnerFileIsALink", "Kolvex-1a", "dir", nullptr, 0700, false, true, false},
                    TStaleCase{"OpenToOthers", "Kolvex-1a", "dir", "gone", 0755, false, false, false},
                    TStaleCase{"AnotherProgramsName", "Kolvex-1a.old", "dir", "gone", 0700, false, false, false},
                    TStaleCase{"UpperCaseDigits", "Kolvex-1A", "dir", "gone", 0700, false, false, false},
                    TStaleCase{"OwnerNotANumber", "Kolvex-1a", "dir", "12x\n", 0700, false, false, false},
                    TStaleCase{"OwnerWithoutItsLineEnd", "Kolvex-1a", "dir", "gone-no-end", 0700, false, false,
                               false}),
  [](const ::testing::TestParamInfo<TStaleCase>& tInfo) { return std::string(tInfo.param.pszName); });

} // namespace
} // namespace KOLVEX
