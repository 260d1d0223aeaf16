// The core's consistency check on A's workspace of demo_dev: what the
// analysis finds on disk (new, edited without a check-out, missing), the
// filters, and the actions committed in one proxy.

#include "ConsistencyFixture.h"

#include "VRWConsistencyCheck.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VRW::CConsistencyCheck;

class ConsistencyCheckTest : public ConsistencyFixture
{
protected:
  // The lists of the last analysis, one line.
  static std::string Found(const CConsistencyCheck& check)
  {
    return "new " + Joined(check.m_aNewFiles) + " folders " + Joined(check.m_aNewFolders) + " edited " +
           Joined(check.m_aEditedFiles) + " missing " + Joined(check.m_aMissingFiles) + " folders " +
           Joined(check.m_aMissingFolders);
  }

  bool Analyse(CConsistencyCheck& check, const VCM::CArray<VCM::CFilePath>& aPaths, unsigned int nOptions = 7,
               bool bUnforced = true)
  {
    return check.Analyse(aPaths, nOptions, bUnforced, VCM::CArray<VCM::CFilePath>(), VCM::CArray<VCM::CFilePath>());
  }

  static int PerformFound(CConsistencyCheck& check, const VCM::CString& strChangeset = L"")
  {
    const VCM::CArray<VCM::CFilePath> aNone;
    return check.PerformActions(check.m_aNewFiles, VCM::CArray<VCM::CString>(), check.m_aNewFolders,
                                check.m_aEditedFiles, check.m_aMissingFiles, check.m_aMissingFolders, false, aNone,
                                aNone, aNone, aNone, aNone, strChangeset);
  }

  // A file changed on disk without a check-out, keeping its size and time
  // so that only its bytes tell.
  void ChangeKeepingSizeAndTime(const std::string& strPath)
  {
    struct stat before;
    ASSERT_EQ(stat(strPath.c_str(), &before), 0);
    std::string strBytes = ReadFile(strPath);
    ASSERT_FALSE(strBytes.empty());
    strBytes[0] = strBytes[0] == 'X' ? 'Y' : 'X';
    WriteFile(strPath, strBytes);
    chmod(strPath.c_str(), before.st_mode & 07777);
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, strPath.c_str(), times, 0), 0);
  }
};

TEST_F(ConsistencyCheckTest, FindsNewEditedAndMissingItemsBelowTheRoot)
{
  WriteFile(InA("new.txt"), "new\n");
  ASSERT_EQ(mkdir(InA("fresh").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(InA("fresh/deeper").c_str(), 0755), 0);
  WriteFile(InA("fresh/deeper/x.c"), "x\n");
  WriteFile(InA("dir/a.txt"), "changed without a check-out\n");
  ASSERT_EQ(unlink(InA("dir/b.txt").c_str()), 0);
  std::error_code error;
  ASSERT_GT(std::filesystem::remove_all(InA("dir/sub"), error), 0u) << error.message();
  // A checked-out file that changed is in the local changes already.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(InA("a.txt"), "edited after the check-out\n");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, Paths({L""})));
  EXPECT_EQ(Found(check), "new fresh/deeper/x.c,new.txt folders fresh,fresh/deeper edited dir/a.txt missing "
                          "dir/b.txt folders dir/sub");

  // Each kind only when asked for.
  ASSERT_TRUE(Analyse(check, Paths({L""}), CConsistencyCheck::CHECK_MISSING));
  EXPECT_EQ(Found(check), "new  folders  edited  missing dir/b.txt folders dir/sub");
  ASSERT_TRUE(Analyse(check, Paths({L"dir"}), CConsistencyCheck::CHECK_EDITED));
  EXPECT_EQ(Found(check), "new  folders  edited dir/a.txt missing  folders ");
}

// The size and time put back do not hide the write: the quick check sees
// the file's change time moved and compares the bytes, as the forced one
// always does.
TEST_F(ConsistencyCheckTest, BothChecksSeeBytesChangedUnderTheSameSizeAndTime)
{
  ChangeKeepingSizeAndTime(InA("dir/a.txt"));
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, Paths({L""}), CConsistencyCheck::CHECK_EDITED, true));
  EXPECT_EQ(Joined(check.m_aEditedFiles), "dir/a.txt");
  ASSERT_TRUE(Analyse(check, Paths({L""}), CConsistencyCheck::CHECK_EDITED, false));
  EXPECT_EQ(Joined(check.m_aEditedFiles), "dir/a.txt");
}

struct TFilterCase
{
  std::vector<const wchar_t*> aIncludes;
  std::vector<const wchar_t*> aExcludes;
  const char* pszNew;
  const char* pszFolders;
};

class ConsistencyFilters : public ConsistencyCheckTest, public ::testing::WithParamInterface<TFilterCase>
{
};

// New files c.c, test.c, b.TXT and sub/d.c; the folder sub is new when a
// listed file lies in it or the filters take it.
TEST_P(ConsistencyFilters, ChooseAmongTheNewFiles)
{
  const TFilterCase& tCase = GetParam();
  ASSERT_EQ(mkdir(InA("fresh").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(InA("fresh/sub").c_str(), 0755), 0);
  for (const char* pszName : {"c.c", "test.c", "b.TXT", "sub/d.c"})
    WriteFile(InA(std::string("fresh/") + pszName), "x\n");
  VCM::CArray<VCM::CFilePath> aIncludes;
  VCM::CArray<VCM::CFilePath> aExcludes;
  for (const wchar_t* p : tCase.aIncludes)
    aIncludes.Add(VCM::CFilePath(p));
  for (const wchar_t* p : tCase.aExcludes)
    aExcludes.Add(VCM::CFilePath(p));
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(check.Analyse(Paths({L"fresh"}), CConsistencyCheck::CHECK_NEW, true, aIncludes, aExcludes));
  EXPECT_EQ(Joined(check.m_aNewFiles), tCase.pszNew);
  EXPECT_EQ(Joined(check.m_aNewFolders), tCase.pszFolders);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ConsistencyFilters,
  ::testing::Values(TFilterCase{{}, {}, "fresh/b.TXT,fresh/c.c,fresh/sub/d.c,fresh/test.c", "fresh,fresh/sub"},
                    TFilterCase{{L"**/*.c"}, {}, "fresh/c.c,fresh/sub/d.c,fresh/test.c", "fresh,fresh/sub"},
                    TFilterCase{{}, {L"**/*.txt"}, "fresh/c.c,fresh/sub/d.c,fresh/test.c", "fresh,fresh/sub"},
                    TFilterCase{{L"**/*.c"}, {L"**/test*"}, "fresh/c.c,fresh/sub/d.c", "fresh,fresh/sub"},
                    TFilterCase{{L"fresh/*.c"}, {}, "fresh/c.c,fresh/test.c", "fresh"},
                    TFilterCase{{}, {L"**/sub"}, "fresh/b.TXT,fresh/c.c,fresh/test.c", "fresh"}));

TEST_F(ConsistencyCheckTest, ALocalOnlyFolderGivenByItselfIsNewWithWhatItHolds)
{
  ASSERT_EQ(mkdir(InA("dir/local").c_str(), 0755), 0);
  WriteFile(InA("dir/local/one.txt"), "1\n");
  WriteFile(InA("dir/stray.txt"), "not asked about\n");
  ASSERT_EQ(symlink("/nowhere/at/all", InA("dir/local/dangling").c_str()), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, Paths({L"dir/local"}), CConsistencyCheck::CHECK_NEW));
  // A link is nothing the workspace could control.
  EXPECT_EQ(Found(check), "new dir/local/one.txt folders dir/local edited  missing  folders ");

  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE);
  const std::string strListing = Listing(A(), L"dir");
  EXPECT_NE(strListing.find("folder local"), std::string::npos) << strListing;
  EXPECT_NE(strListing.find("file one.txt"), std::string::npos) << strListing;
  // Analysed again, the workspace holds them: nothing new is left.
  ASSERT_TRUE(Analyse(check, Paths({L"dir/local"}), CConsistencyCheck::CHECK_NEW));
  EXPECT_EQ(Found(check), "new  folders  edited  missing  folders ");
}

TEST_F(ConsistencyCheckTest, ActionsAddCheckOutAndDeleteInOneCommit)
{
  WriteFile(InA("new.txt"), "new\n");
  WriteFile(InA("dir/a.txt"), "changed without a check-out\n");
  ASSERT_EQ(unlink(InA("dir/b.txt").c_str()), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, Paths({L""})));
  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE);

  EXPECT_NE(State(A(), L"new.txt") & VRO::CFileEnum::STATE_BEING_ADDED, 0u);
  EXPECT_NE(State(A(), L"dir/a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  EXPECT_EQ(ReadFile(InA("dir/a.txt")), "changed without a check-out\n");
  const std::string strListing = Listing(A(), L"dir");
  EXPECT_NE(strListing.find("deleted-file b.txt"), std::string::npos) << strListing;
  ASSERT_TRUE(Analyse(check, Paths({L""})));
  EXPECT_EQ(Found(check), "new  folders  edited  missing  folders ");
}

TEST_F(ConsistencyCheckTest, ActionsAnswerNothingToDoRefusalsAndFailedCommits)
{
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  const VCM::CArray<VCM::CFilePath> aNone;
  const VCM::CArray<VCM::CString> aNoTypes;
  EXPECT_EQ(check.PerformActions(aNone, aNoTypes, aNone, aNone, aNone, aNone, false, aNone, aNone, aNone, aNone,
                                 aNone, L""),
            CConsistencyCheck::ACTIONS_NONE);

  // One refused operation commits nothing of the others.
  WriteFile(InA("new.txt"), "new\n");
  const VCM::CArray<VCM::CFilePath> aNew = Paths({L"new.txt"});
  const VCM::CArray<VCM::CFilePath> aNotThere = Paths({L"never/was.txt"});
  EXPECT_EQ(check.PerformActions(aNew, aNoTypes, aNone, aNotThere, aNone, aNone, false, aNone, aNone, aNone, aNone,
                                 aNone, L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(State(A(), L"new.txt"), 0xFFFFu);

  // A file that is not checked out has no check-out to undo.
  EXPECT_EQ(check.PerformActions(aNone, aNoTypes, aNone, aNone, aNone, aNone, false, aNone, aNone, aNew, aNone,
                                 aNone, L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(check.GetActionsError().ToUTF8String(), "Failed to undo the check-out of 'new.txt': the workspace does not control it");
  // A file still on disk is not fetched over: refused, never claimed done.
  EXPECT_EQ(check.PerformActions(aNone, aNoTypes, aNone, aNone, Paths({L"dir/b.txt"}), aNone, true, aNone, aNone,
                                 aNone, aNone, aNone, L""),
            CConsistencyCheck::ACTIONS_FAILED);

  VRW::CChangeProxy::FailNextCommit();
  EXPECT_EQ(check.PerformActions(aNew, aNoTypes, aNone, aNone, aNone, aNone, false, aNone, aNone, aNone, aNone,
                                 aNone, L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(State(A(), L"new.txt"), 0xFFFFu);
}

TEST_F(ConsistencyCheckTest, UnsafePathsAreRefusedAndMetadataIsNeverNew)
{
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  VCM::CArray<VCM::CFilePath> aUp;
  VCM::CFilePath up;
  up.Add(L"..");
  aUp.Add(up);
  EXPECT_FALSE(Analyse(check, aUp));
  EXPECT_FALSE(Analyse(check, Paths({L".kolvex"})));
  ASSERT_TRUE(Analyse(check, Paths({L""}), CConsistencyCheck::CHECK_NEW));
  EXPECT_EQ(Found(check), "new  folders  edited  missing  folders ");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
