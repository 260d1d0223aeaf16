// The consistency check's renamed pairs, unchanged check-outs, read-only
// and writable files on A's workspace of demo_dev: what the analysis finds,
// what the corrections record or do to the disk, and the failure lines.

#include "ConsistencyKindsFixture.h"

#include "VRMProgressCancel.h"
#include "VRWConsistencyCheck.h"
#include "VRWFileDigest.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VRW::CConsistencyCheck;

// Drives the consistency check of a workspace against real files: a case changes A's disk or
// check-outs, runs Analyse with a mask of kinds, and compares the lists the check object then
// holds, mostly through Found's one-line text. Where corrections are tested, PerformFound acts on
// what the last Analyse left in that object, so another Analyse in between changes what gets
// corrected. Modes, bytes, file states and server items are then read back. Switches such as
// FailModeChangeOf, FailNextCommit and WatchReads are static and set just before the call they
// concern.
TEST_F(ConsistencyKindsTest, AFileMovedOnDiskIsPairedOnlyWhenNewAndMissingAreBothAsked)
{
  const std::string strBytes = ReadFile(InA("a.txt"));
  Rename("a.txt", "r_new.txt");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  // With one kind asked there is no other side to pair with, so the moved file shows up as plain
  // new here and as plain missing in the next analysis.
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW));
  EXPECT_EQ(Found(check), "new r_new.txt missing  from  to  edited  unchanged  read-only  writable ");
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_MISSING));
  EXPECT_EQ(Found(check), "new  missing a.txt from  to  edited  unchanged  read-only  writable ");
  // With both bits set the pair leaves the new and missing lists and moves to from and to, where
  // entries at the same position belong together.
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING));
  EXPECT_EQ(Found(check), "new  missing  from a.txt to r_new.txt edited  unchanged  read-only  writable ");

  // Correcting a rename leaves the disk as it is: r_new.txt keeps its bytes and a.txt is not
  // fetched back. What changes is the pending changeset.
  ASSERT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(ReadFile(InA("r_new.txt")), strBytes);
  EXPECT_FALSE(std::filesystem::exists(InA("a.txt")));
  const std::vector<VDB::TChangeItemRecord> aItems = Proxy(A())->GetChangesetItems(L"");
  // A single item with a move path shows that one move was recorded, not a delete of a.txt and an
  // add of r_new.txt.
  ASSERT_EQ(aItems.size(), 1u);
  EXPECT_EQ(aItems[0].strMovePath, L"r_new.txt");

  // Submitted, the server moves the file: another workspace's update
  // brings it to the new path and takes the old one away.
  ASSERT_EQ(Submit(A(), L"renamed outside the client"), 0);
  ASSERT_TRUE(Update(B()));
  EXPECT_EQ(ReadFile(m_strB + "/r_new.txt"), strBytes);
  EXPECT_FALSE(std::filesystem::exists(m_strB + "/a.txt"));
}

struct TPairCase
{
  // Printed when a case fails. The generated test names use the case's index instead, because
  // GoogleTest allows no spaces in them.
  const char* pszName;
  // Done to the submitted files p1.txt ("same\n") and p2.txt before the check.
  void (*fnSetUp)(ConsistencyKindsTest&);
  // The bytes of p2.txt. "same\n" makes it equal to p1.txt, so both compete for the same copies;
  // "other\n" keeps it out of the pairing.
  const char* pszP2;
  bool bExcludeCopies;
  const char* pszFound;
};

// The using declarations make the fixture's helpers public, because the set-up lambdas of the
// cases are not members and could not call them otherwise. The lambdas receive the base class, as
// TPairCase is declared before this one, and cast down to it.
class ConsistencyPairing : public ConsistencyKindsTest, public ::testing::WithParamInterface<TPairCase>
{
public:
  using ConsistencyKindsTest::Copy;
  using ConsistencyKindsTest::InA;
  using ConsistencyKindsTest::Rename;
  using ConsistencyKindsTest::WriteFile;
};

// Checks that a file takes part in one pair at most, that leftovers stay in the new or missing
// list, and that candidates are taken in the order the walk meets them.
TEST_P(ConsistencyPairing, PairsEachFileOnceInWalkOrder)
{
  const TPairCase& tCase = GetParam();
  Submitted({{L"p1.txt", "same\n"}});
  Submitted({{L"p2.txt", tCase.pszP2}});
  // Runs after both submits, since a file has to be under control before its absence from the disk
  // can count as missing.
  tCase.fnSetUp(*this);
  VCM::CArray<VCM::CFilePath> aExcludes;
  // The pattern hides copy_a.txt from the analysis, so it is neither listed as new nor offered as
  // a partner, and p1.txt stays missing although a file with its bytes exists.
  if (tCase.bExcludeCopies)
    aExcludes.Add(VCM::CFilePath(L"**/copy*"));
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING, true, aExcludes));
  EXPECT_EQ(Found(check), tCase.pszFound) << tCase.pszName;
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ConsistencyPairing,
  ::testing::Values(
    TPairCase{"two copies of one missing file",
              [](ConsistencyKindsTest& t) {
                auto& p = static_cast<ConsistencyPairing&>(t);
                // After these two steps copy_a.txt and copy_b.txt both hold "same\n" and p1.txt is
                // gone. One missing file can take one partner: copy_a.txt, met first, gets it, and
                // copy_b.txt stays new.
                p.Copy("p1.txt", "copy_a.txt");
                p.Rename("p1.txt", "copy_b.txt");
              },
              "other\n", false,
              "new copy_b.txt missing  from p1.txt to copy_a.txt edited  unchanged  read-only  writable "},
    TPairCase{"two missing files of equal bytes and two copies",
              [](ConsistencyKindsTest& t) {
                auto& p = static_cast<ConsistencyPairing&>(t);
                // All four files hold "same\n", so bytes alone cannot tell which copy came from
                // where. Walk order decides: p1.txt goes with copy_a.txt and p2.txt with
                // copy_b.txt, and neither copy is used twice.
                p.Rename("p1.txt", "copy_a.txt");
                p.Rename("p2.txt", "copy_b.txt");
              },
              "same\n", false,
              "new  missing  from p1.txt,p2.txt to copy_a.txt,copy_b.txt edited  unchanged  read-only  writable "},
    TPairCase{"equal size, other bytes",
              [](ConsistencyKindsTest& t) {
                auto& p = static_cast<ConsistencyPairing&>(t);
                // "SAME\n" and "same\n" are both five bytes long, so a comparison of sizes would
                // pair them. Only the contents keep p1.txt missing and copy_a.txt new.
                ASSERT_EQ(unlink(p.InA("p1.txt").c_str()), 0);
                p.WriteFile(p.InA("copy_a.txt"), "SAME\n");
              },
              "other\n", false, "new copy_a.txt missing p1.txt from  to  edited  unchanged  read-only  writable "},
    TPairCase{"the copy excluded by the filters",
              [](ConsistencyKindsTest& t) { static_cast<ConsistencyPairing&>(t).Rename("p1.txt", "copy_a.txt"); },
              "other\n", true, "new  missing p1.txt from  to  edited  unchanged  read-only  writable "}),
  [](const ::testing::TestParamInfo<TPairCase>& info) { return "Case" + std::to_string(info.index); });

// Of two checked-out files just the one with untouched bytes may be listed, and correcting it
// gives up the check-out without altering the file's contents.
TEST_F(ConsistencyKindsTest, AnUntouchedCheckOutIsUnchangedAndItsCheckOutIsUndone)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  ASSERT_TRUE(Edit(A(), L"dir/a.txt"));
  WriteFile(InA("dir/a.txt"), "edited after the check-out\n");
  const std::string strBefore = ReadFile(InA("a.txt"));

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  // The flag must not affect this kind, so both values give the same list. PerformFound below
  // works with the result of the last pass, the one with false.
  for (bool bUnforced : {true, false})
  {
    ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_UNCHANGED, bUnforced));
    EXPECT_EQ(Joined(check.m_aUnchangedFiles), "a.txt") << bUnforced;
  }
  ASSERT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(State(A(), L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  // dir/a.txt was not in the unchanged list, so its check-out and the edit made under it have to
  // survive the correction.
  EXPECT_NE(State(A(), L"dir/a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  EXPECT_EQ(ReadFile(InA("a.txt")), strBefore);
  // 0222 covers the write bits of owner, group and others; once the check-out is undone none of
  // them may remain.
  EXPECT_EQ(Mode(InA("a.txt")) & 0222, 0u);
}

// The stored flag word carries bit 64 (not forced): it is not a kind.
TEST_F(ConsistencyKindsTest, TheStoredFlagWordGivesTheSameListsAsItsKinds)
{
  WriteFile(InA("new.txt"), "new\n");
  WriteFile(InA("dir/a.txt"), "changed without a check-out\n");
  ASSERT_EQ(unlink(InA("dir/b.txt").c_str()), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  // 7 asks for new, missing and edited together, which are the three lists filled below. The next
  // analysis asks for 7 | 64, that is 71, and must give the identical text.
  ASSERT_TRUE(Analyse(check, 7));
  const std::string strSeven = Found(check);
  EXPECT_EQ(strSeven, "new new.txt missing dir/b.txt from  to  edited dir/a.txt unchanged  read-only  writable ");
  ASSERT_TRUE(Analyse(check, 7 | 64));
  EXPECT_EQ(Found(check), strSeven);
}

TEST_F(ConsistencyKindsTest, ModesAreSetRightAndOnlyTheWriteBitsChange)
{
  // Has to be on before the analysis: a checked-in file with a write bit counts as wrong only in a
  // workspace that keeps such files read-only, as the part with the setting turned off shows.
  SetReadOnlyWorkspace(true);
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  // The original modes are kept so that the end of the test can compare whole modes and notice a
  // change in any bit besides the write bits.
  const mode_t nCheckedOut = Mode(InA("a.txt"));
  ASSERT_EQ(chmod(InA("a.txt").c_str(), nCheckedOut & ~mode_t(0222)), 0);
  const mode_t nCheckedIn = Mode(InA("dir/a.txt"));
  ASSERT_EQ(chmod(InA("dir/a.txt").c_str(), nCheckedIn | S_IWUSR), 0);
  // A checked-in file with other bytes is edited, not writable.
  ASSERT_EQ(chmod(InA("dir/b.txt").c_str(), Mode(InA("dir/b.txt")) | S_IWUSR), 0);
  WriteFile(InA("dir/b.txt"), "other bytes\n");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  // dir/b.txt is writable too but appears nowhere: its changed bytes make it edited, and that kind
  // is not asked for here. The next analysis asks for it and lists the file there.
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_READ_ONLY | CConsistencyCheck::CHECK_WRITABLE));
  EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only a.txt writable dir/a.txt");
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_EDITED | CConsistencyCheck::CHECK_READ_ONLY |
                               CConsistencyCheck::CHECK_WRITABLE));
  EXPECT_EQ(Found(check), "new  missing  from  to  edited dir/b.txt unchanged  read-only a.txt writable dir/a.txt");
  // In a workspace that leaves checked-in files writable none is listed.
  SetReadOnlyWorkspace(false);
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_WRITABLE));
  EXPECT_EQ(Joined(check.m_aWritableFiles), "");
  SetReadOnlyWorkspace(true);

  // The analysis before this one emptied the lists, so they have to be filled again before
  // PerformFound has anything to correct.
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_READ_ONLY | CConsistencyCheck::CHECK_WRITABLE));
  ASSERT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  // Write permission comes back for the owner alone. A check-out mode of 0664 would go to 0444 by
  // the chmod above and then to 0644, not back to 0664.
  EXPECT_EQ(Mode(InA("a.txt")), (nCheckedOut & ~mode_t(0222)) | S_IWUSR);
  // The opposite correction clears all three write bits: a file that was 0444 and was made 0644
  // above is 0444 again.
  EXPECT_EQ(Mode(InA("dir/a.txt")), nCheckedIn & ~mode_t(0222));
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_READ_ONLY | CConsistencyCheck::CHECK_WRITABLE));
  EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only  writable ");
}

// One file that cannot be corrected must not stop the others, and a second call on the same check
// object has to deal with the remaining one alone.
TEST_F(ConsistencyKindsTest, AFailedModeChangeIsToldAndTheOthersAreDoneThenCalledAgainOnlyItIsLeft)
{
  SetReadOnlyWorkspace(true);
  for (const char* pszPath : {"a.txt", "dir/a.txt", "dir/b.txt"})
    ASSERT_EQ(chmod(InA(pszPath).c_str(), Mode(InA(pszPath)) | S_IWUSR), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_WRITABLE));
  // Files in folders come before those of the root, so dir/a.txt is first. Because the failure is
  // set on the first entry, the corrected modes of the other two show that the work went on after
  // it.
  ASSERT_EQ(Joined(check.m_aWritableFiles), "dir/a.txt,dir/b.txt,a.txt");

  // Makes one mode change fail. It is not switched off anywhere below, yet the second PerformFound
  // succeeds on the same file, so the failure is used up by the first call.
  CConsistencyCheck::FailModeChangeOf(L"dir/a.txt");
  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(check.GetActionsError().ToUTF8String(),
            "Failed to make read-only 'dir/a.txt': its mode could not be changed");
  EXPECT_EQ(Mode(InA("a.txt")) & 0222, 0u);
  EXPECT_NE(Mode(InA("dir/a.txt")) & 0222, 0u);
  EXPECT_EQ(Mode(InA("dir/b.txt")) & 0222, 0u);

  // Pressed again: what took effect is left out (made writable again
  // meanwhile, a.txt stays so), the failed one is done.
  ASSERT_EQ(chmod(InA("a.txt").c_str(), Mode(InA("a.txt")) | S_IWUSR), 0);
  // There is no new Analyse in between, so a.txt is still in the list the check found. That it
  // stays writable shows the check remembers which corrections already took effect and does not
  // repeat them.
  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(Mode(InA("dir/a.txt")) & 0222, 0u);
  EXPECT_NE(Mode(InA("a.txt")) & S_IWUSR, 0u);
}

// A rename and an undone check-out go into one commit here, so a refusal has to leave both
// unrecorded, not just one of them.
TEST_F(ConsistencyKindsTest, ARefusedCommitIsToldAndRecordsNothing)
{
  Submitted({{L"r_old.txt", "moved\n"}});
  Rename("r_old.txt", "r_new.txt");
  // Checked out and left untouched, a.txt supplies the unchanged entry beside the renamed pair.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING |
                               CConsistencyCheck::CHECK_UNCHANGED));
  ASSERT_EQ(Joined(check.m_aRenamedTo), "r_new.txt");
  ASSERT_EQ(Joined(check.m_aUnchangedFiles), "a.txt");
  // Set directly before PerformFound so that this is the commit it hits. It counts for one commit:
  // the repeated call below goes through without resetting anything.
  VRW::CChangeProxy::FailNextCommit();
  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(check.GetActionsError().ToUTF8String(),
            "Failed to commit the corrections: the workspace database refused them");
  // The state before the call must be intact: a.txt is still checked out, r_old.txt still has its
  // file number and r_new.txt has none.
  EXPECT_NE(State(A(), L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  EXPECT_NE(FileID(A(), L"", L"r_old.txt"), 0u);
  EXPECT_EQ(FileID(A(), L"", L"r_new.txt"), 0u);
  // Again, all of it takes effect.
  EXPECT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(State(A(), L"a.txt") & VRO::CFileEnum::STATE_CHECKED_OUT, 0u);
  EXPECT_NE(FileID(A(), L"", L"r_new.txt"), 0u);
}

// Filters choose new files; a folder is new when a listed file lies below
// it or the filters take it. A copy of a missing file that the filters
// leave out is never paired with it, and a folder an exclude pattern
// matches is not walked: its folders are no steps of the listing and none
// of its files' bytes is read.
TEST_F(ConsistencyKindsTest, FiltersDecideWhichNewFoldersAreListedAndWalked)
{
  // Read before the file is removed, because the copies under tmp need exactly these bytes to
  // qualify as partners for the missing dir/b.txt.
  const std::string strMoved = ReadFile(InA("dir/b.txt"));
  ASSERT_EQ(unlink(InA("dir/b.txt").c_str()), 0);
  // mkdir makes one level at a time, so tmp has to come before tmp/deep.
  for (const char* pszFolder : {"tmp", "tmp/deep", "docs", "empty"})
    ASSERT_EQ(mkdir(InA(pszFolder).c_str(), 0755), 0);
  WriteFile(InA("new.txt"), "new\n");
  WriteFile(InA("b.c"), "c\n");
  WriteFile(InA("tmp/x.txt"), strMoved);
  WriteFile(InA("tmp/deep/y.txt"), strMoved);
  WriteFile(InA("docs/n.txt"), "n\n");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  // Analyses from the workspace root with the given excludes and returns how many progress updates
  // fell into the listing phase. The log is made afresh for each call, so the counts of two runs
  // can be subtracted.
  const auto listingSteps = [&](const VCM::CArray<VCM::CFilePath>& aExcludes) {
    CProgressLog log(0);
    EXPECT_TRUE(Through(&log, [&] {
      return check.Analyse(Paths({L""}), CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING, true,
                           Paths({L"**/*.txt"}), aExcludes);
    }));
    return std::count(log.m_aPhaseOfUpdate.begin(), log.m_aPhaseOfUpdate.end(), "Listing files");
  };
  const long nWalkingTmp = listingSteps(NONE);
  EXPECT_EQ(Joined(check.m_aRenamedFrom), "dir/b.txt") << "tmp's copies are candidates once it is walked";

  // Reads are recorded for the second analysis alone, since the first one may read tmp's files.
  // They are taken before the switch is turned off, which keeps later tests from being recorded.
  VRW::CFileDigest::WatchReads(true);
  const long nExcludingTmp = listingSteps(Paths({L"**/tmp/**"}));
  const std::vector<std::string> aReads = VRW::CFileDigest::TakeReads();
  VRW::CFileDigest::WatchReads(false);
  // Comparing the two runs keeps the check independent of how many folders the fixture has: each
  // folder walked is one step, and the exclude pattern saves the steps of tmp and tmp/deep.
  EXPECT_EQ(nWalkingTmp - nExcludingTmp, 2) << "tmp and tmp/deep";
  for (const std::string& strRead : aReads)
    EXPECT_EQ(strRead.find(InA("tmp/")), std::string::npos) << strRead;
  EXPECT_EQ(Joined(check.m_aNewFolders), "docs");
  EXPECT_EQ(Found(check), "new docs/n.txt,new.txt missing dir/b.txt from  to  edited  unchanged  read-only  writable ");
}

TEST_F(ConsistencyKindsTest, ProgressGoesOnTheConnectionInPhasesAndACancelEndsWithNothingFound)
{
  Submitted({{L"p1.txt", "same\n"}});
  Rename("p1.txt", "copy.txt");
  ASSERT_EQ(mkdir(InA("fresh").c_str(), 0755), 0);
  WriteFile(InA("fresh/n.txt"), "n\n");
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  const unsigned int nOptions = CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING;

  // A log made with 0 lets the analysis run to its end; another number cancels at that update.
  CProgressLog whole(0);
  const bool bAnalysed = Through(&whole, [&] { return Analyse(check, nOptions); });
  ASSERT_TRUE(bAnalysed);
  EXPECT_EQ(whole.m_aLog, (std::vector<std::string>{"begin Listing files", "end", "begin Comparing files", "end"}));
  // The root, dir, dir/sub and fresh listed; copy.txt's bytes read.
  EXPECT_GE(whole.m_nUpdates, 5);
  EXPECT_EQ(Joined(check.m_aRenamedTo), "copy.txt");

  // The listing phase has at least four steps here, so a cancel at the third lands inside it and
  // the comparing phase is never begun.
  CProgressLog cancelling(3);
  EXPECT_THROW(Through(&cancelling, [&] { return Analyse(check, nOptions); }), VRM::EProgressCancel);
  // The same check object held the pair from the complete run, so empty lists show that a
  // cancelled analysis also drops earlier results. Found does not print the folder lists, which is
  // why they are checked separately.
  EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only  writable ");
  EXPECT_TRUE(check.m_aNewFolders.GetCount() == 0 && check.m_aMissingFolders.GetCount() == 0);
  EXPECT_EQ(cancelling.m_aLog, (std::vector<std::string>{"begin Listing files", "end"}));
}

// A cancel in either phase of the analysis: passed on, every list empty,
// each phase begun ended. Without a connection the same analysis runs and
// finds what it found with one.
class ConsistencyAnalyseCancel : public ConsistencyKindsTest, public ::testing::WithParamInterface<const char*>
{};

TEST_P(ConsistencyAnalyseCancel, EndsWithNothingFoundAndEveryBegunPhaseEnded)
{
  // Held as a std::string so that the comparison with "Comparing files" further down compares text
  // and not pointers.
  const std::string strPhase = GetParam();
  Submitted({{L"p1.txt", "same\n"}});
  Rename("p1.txt", "copy.txt");
  WriteFile(InA("dir/a.txt"), "changed without a check-out\n");
  ASSERT_EQ(mkdir(InA("fresh").c_str(), 0755), 0);
  WriteFile(InA("fresh/n.txt"), "n\n");
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  const unsigned int nOptions = 7;

  CProgressLog whole(0);
  const bool bWhole = Through(&whole, [&] { return Analyse(check, nOptions); });
  ASSERT_TRUE(bWhole);
  const std::string strFound = Found(check);
  ASSERT_EQ(strFound,
            "new fresh/n.txt missing  from p1.txt to copy.txt edited dir/a.txt unchanged  read-only  writable ");
  // The complete run tells at which update the phase starts, and that number becomes the
  // cancelling point of the next run. This works because nothing on disk changes in between, so
  // both runs take the same steps.
  const int nCancelAt = whole.FirstUpdateOf(strPhase);
  // 0 would make the next log one that never cancels.
  ASSERT_GT(nCancelAt, 0) << "the phase has steps";

  CProgressLog cancelling(nCancelAt);
  EXPECT_THROW(Through(&cancelling, [&] { return Analyse(check, nOptions); }), VRM::EProgressCancel);
  EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only  writable ");
  EXPECT_TRUE(check.m_aNewFolders.GetCount() == 0 && check.m_aMissingFolders.GetCount() == 0);
  std::vector<std::string> aBegun = {"begin Listing files", "end"};
  // A cancel in the second phase comes after listing has finished, so both phases are in the log,
  // each with its end.
  if (strPhase == "Comparing files")
    aBegun.insert(aBegun.end(), {"begin Comparing files", "end"});
  EXPECT_EQ(cancelling.m_aLog, aBegun);

  // Run on the object that was just cancelled, this also shows that a cancel leaves it usable for
  // a new analysis.
  const bool bAlone = Through(nullptr, [&] { return Analyse(check, nOptions); });
  EXPECT_TRUE(bAlone);
  EXPECT_EQ(Found(check), strFound);
}

INSTANTIATE_TEST_SUITE_P(Phases, ConsistencyAnalyseCancel, ::testing::Values("Listing files", "Comparing files"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // "Listing files" becomes "Listing": the text is cut at its first
                           // space, which a GoogleTest name could not contain.
                           return std::string(info.param).substr(0, std::string(info.param).find(' '));
                         });

struct THostileCase
{
  // Used directly as the suffix of the generated test name, so it has to consist of letters and
  // digits.
  const char* pszName;
  // "{outside}" stands for a folder of the test's own outside the workspace.
  const char* pszPath;
};

// GoogleTest finds this overload through the namespace of the type. Without it a failing case
// would be shown as the raw bytes of the struct, which are just pointer values.
void PrintTo(const THostileCase& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszPath;
}

class ConsistencyHostilePaths : public ConsistencyKindsTest, public ::testing::WithParamInterface<THostileCase>
{};

// Every correction is given the path, with a safe file beside it: nothing
// is recorded, no mode changes (not even the safe file's), and the place
// the path names is neither made, fetched into nor changed.
TEST_P(ConsistencyHostilePaths, AreRefusedAndNothingIsWritten)
{
  std::string strText = GetParam().pszPath;
  const size_t nAt = strText.find("{outside}");
  // 9 is the length of "{outside}". The folder is made at run time, so its absolute path cannot be
  // written in the table.
  if (nAt != std::string::npos)
    strText.replace(nAt, 9, NewFolder("outside"));
  const VCM::CFilePath path{wxString::FromUTF8(strText)};
  ASSERT_EQ(path.IsAbsolute(), strText[0] == '/');
  // The place the path would reach if it were simply joined to the workspace folder: both "../x"
  // and "dir/../../x" end up beside the workspace, not in it.
  const std::string strTarget = path.IsAbsolute() ? strText : InA(strText);
  VCM::CArray<VCM::CFilePath> aPaths;
  aPaths.Add(path);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  EXPECT_FALSE(check.Analyse(aPaths, 63, true, NONE, NONE));
  EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only  writable ");

  SetReadOnlyWorkspace(true);
  // Makes dir/a.txt a file that a correction of writable files would really change, so that its
  // unaltered mode at the end means the whole call was refused.
  ASSERT_EQ(chmod(InA("dir/a.txt").c_str(), Mode(InA("dir/a.txt")) | S_IWUSR), 0);
  const mode_t nBefore = Mode(InA("dir/a.txt"));
  // The good path stands before the bad one. If paths were checked one at a time during the work,
  // dir/a.txt would already have been made read-only when the bad one was reached.
  VCM::CArray<VCM::CFilePath> aWritable = Paths({L"dir/a.txt"});
  aWritable.Add(path);
  const VCM::CArray<VCM::CFilePath> aSafe = Paths({L"a.txt"});
  const auto perform = [&](bool bGetFiles) {
    return check.PerformActions(aPaths, VCM::CArray<VCM::CString>(), aPaths, aPaths, aPaths, aPaths, bGetFiles, aPaths,
                                aSafe, aPaths, aPaths, aWritable, L"");
  };

  // Nothing there: fetching it as a missing file or folder does not make it.
  ASSERT_FALSE(std::filesystem::exists(strTarget));
  EXPECT_EQ(perform(true), CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_FALSE(std::filesystem::exists(strTarget));

  // A file there, whose mode a correction of modes would change.
  std::filesystem::create_directories(std::filesystem::path(strTarget).parent_path());
  WriteFile(strTarget, "outside bytes\n");
  // Set explicitly so that the umask has no say. With the owner's write bit on, turning the file
  // read-only would be visible as 0444.
  ASSERT_EQ(chmod(strTarget.c_str(), 0644), 0);
  for (bool bGetFiles : {false, true})
  {
    EXPECT_EQ(perform(bGetFiles), CConsistencyCheck::ACTIONS_FAILED);
    EXPECT_NE(check.GetActionsError().Find(L"the path is not a safe path below the workspace"), wxNOT_FOUND);
  }
  EXPECT_EQ(ReadFile(strTarget), "outside bytes\n");
  EXPECT_EQ(Mode(strTarget), 0644u);
  EXPECT_EQ(Mode(InA("dir/a.txt")), nBefore);
  EXPECT_TRUE(Proxy(A())->GetChangesetItems(L"").empty());
  EXPECT_NE(FileID(A(), L"", L"a.txt"), 0u) << "the safe half of a refused move stays where it was";
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsistencyHostilePaths,
                         ::testing::Values(THostileCase{"Up", "../x"}, THostileCase{"Absolute", "{outside}/y"},
                                           THostileCase{"Metadata", ".kolvex/a"},
                                           THostileCase{"UpThroughAFolder", "dir/../../x"}),
                         [](const ::testing::TestParamInfo<THostileCase>& info) { return info.param.pszName; });

// A controlled file replaced by a link to a file outside: whatever is
// asked and corrected, the target's bytes and mode stay.
TEST_F(ConsistencyKindsTest, ALinkInPlaceOfAFileIsNeverFollowed)
{
  SetReadOnlyWorkspace(true);
  const std::string strOutside = NewFolder("outside") + "/target.txt";
  WriteFile(strOutside, "outside bytes\n");
  ASSERT_EQ(chmod(strOutside.c_str(), 0644), 0);
  // One link stands in for a checked-out file and the other for a checked-in one, so the kinds
  // that look at either state all meet a link.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  for (const char* pszPath : {"a.txt", "dir/a.txt"})
  {
    // symlink fails when the name is already taken, so the controlled file has to go first.
    ASSERT_EQ(unlink(InA(pszPath).c_str()), 0);
    ASSERT_EQ(symlink(strOutside.c_str(), InA(pszPath).c_str()), 0);
  }
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  for (bool bUnforced : {true, false})
  {
    // Asks for the other five of the six kinds, including those whose corrections change modes or
    // undo check-outs.
    ASSERT_TRUE(Analyse(check, 63 & ~CConsistencyCheck::CHECK_EDITED, bUnforced));
    // The bars keep the three lists apart, so a failure shows which one was filled; "||" means
    // that all are empty.
    EXPECT_EQ(Joined(check.m_aUnchangedFiles) + "|" + Joined(check.m_aReadOnlyFiles) + "|" +
                Joined(check.m_aWritableFiles),
              "||");
    PerformFound(check);
  }
  // Corrections asked for by name do not reach through either.
  EXPECT_EQ(check.PerformActions(NONE, VCM::CArray<VCM::CString>(), NONE, NONE, NONE, NONE, false, NONE, NONE, NONE,
                                 Paths({L"a.txt"}), Paths({L"dir/a.txt"}), L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(ReadFile(strOutside), "outside bytes\n");
  // A correction that followed dir/a.txt's link to make it read-only would leave the target at
  // 0444.
  EXPECT_EQ(Mode(strOutside), 0644u);
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
