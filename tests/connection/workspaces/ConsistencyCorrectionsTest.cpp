// The consistency check's corrections that reach past the records: a
// renamed file as the server holds it once submitted, missing files
// fetched again, a cancel while correcting, and which files' bytes an
// unforced or a forced analysis reads.

#include "ConsistencyKindsFixture.h"

#include "VROChangeItemEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VRWFileDigest.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

using VRW::CConsistencyCheck;
using VRW::CFileDigest;

class ConsistencyCorrectionsTest : public ConsistencyKindsTest
{
protected:
  // The names of the stream's files in a folder, as the server lists them.
  std::string ServerNames(const wchar_t* pszFolder)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    if (!view.IsOk())
      return "?";
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = view->GetStreamFileEnum(DEMO_DEV, pszFolder, false, false);
    std::string strNames;
    for (int i = 0; files.IsOk() && i < files->GetFileCount(); ++i)
      strNames += (strNames.empty() ? "" : ",") + files->GetFile(i).strName.ToUTF8String();
    return strNames;
  }

  // The items of a submitted changeset as A's view of the server lists them.
  std::vector<VRO::TChangeItem> Items(unsigned int nChangeset)
  {
    std::vector<VRO::TChangeItem> aItems;
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items;
    if (view.IsOk())
      items = view->GetChangeItemEnum(VCM::CString(std::to_wstring(nChangeset)));
    VRO::TChangeItem item;
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      aItems.push_back(item);
    return aItems;
  }

  // The server's history of a file, newest first, as "revision path" and
  // the ID of the file the entry is of when it is not the one asked for.
  std::vector<std::string> History(uint32_t nFileID)
  {
    std::vector<std::string> aEntries;
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history;
    if (view.IsOk())
      history = view->GetFileHistoryEnum(DEMO_DEV, nFileID, 6);
    EXPECT_TRUE(history.IsOk());
    if (!history.IsOk())
      return aEntries;
    VRO::THistoryItem entry;
    unsigned int nPosition = 0;
    for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
      aEntries.push_back(std::to_string(entry.nRevision) + " " + entry.strPath.ToUTF8String() +
                         (entry.nFileID != 0 ? " #" + std::to_string(entry.nFileID) : std::string()));
    history->Release();
    return aEntries;
  }

  // The workspace-relative paths of the files whose bytes were read since
  // the watch began, sorted.
  std::vector<std::string> Reads()
  {
    std::vector<std::string> aReads;
    for (const std::string& strLocal : CFileDigest::TakeReads())
      aReads.push_back(strLocal.rfind(m_strA + "/", 0) == 0 ? strLocal.substr(m_strA.size() + 1) : strLocal);
    std::sort(aReads.begin(), aReads.end());
    return aReads;
  }

  static int GetMissing(CConsistencyCheck& check)
  {
    return check.PerformActions(NONE, VCM::CArray<VCM::CString>(), NONE, NONE, check.m_aMissingFiles,
                                check.m_aMissingFolders, true, NONE, NONE, NONE, NONE, NONE, L"");
  }

  // Other bytes of the same size, the modification time put back.
  void RewriteKeepingTime(const char* pszPath, const std::string& strBytes)
  {
    struct stat before;
    ASSERT_EQ(lstat(InA(pszPath).c_str(), &before), 0);
    ASSERT_EQ(static_cast<size_t>(before.st_size), strBytes.size());
    ASSERT_EQ(chmod(InA(pszPath).c_str(), 0644), 0);
    WriteFile(InA(pszPath), strBytes);
    const timespec aTimes[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, InA(pszPath).c_str(), aTimes, AT_SYMLINK_NOFOLLOW), 0);
  }

  void TearDown() override
  {
    CFileDigest::WatchReads(false);
    ConsistencyKindsTest::TearDown();
  }
};

// Moved on disk, corrected as a move and submitted: the server holds the
// file at its new path only, the changeset lists one move from the old
// path whose base is the old path's last revision, and the file's history
// holds the old path's revisions.
TEST_F(ConsistencyCorrectionsTest, ARenamedFileIsSubmittedAsOneMoveWithItsHistory)
{
  Submitted({{L"r_old.txt", "first\n"}});
  ASSERT_TRUE(Edit(A(), L"r_old.txt"));
  WriteFile(InA("r_old.txt"), "second\n");
  ASSERT_EQ(Submit(A(), L"second revision"), 0);
  const uint32_t nOld = FileID(A(), L"", L"r_old.txt");
  ASSERT_EQ(History(nOld), (std::vector<std::string>{"2 r_old.txt", "1 r_old.txt"}));
  Rename("r_old.txt", "r_new.txt");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING));
  ASSERT_EQ(Found(check), "new  missing  from r_old.txt to r_new.txt edited  unchanged  read-only  writable ");
  ASSERT_EQ(PerformFound(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(A(), L"renamed outside the client", &nChangeset), 0);

  const std::string strNames = ServerNames(L"");
  EXPECT_NE(strNames.find("r_new.txt"), std::string::npos) << strNames;
  EXPECT_EQ(strNames.find("r_old.txt"), std::string::npos) << strNames;
  const std::vector<VRO::TChangeItem> aItems = Items(nChangeset);
  ASSERT_EQ(aItems.size(), 1u);
  EXPECT_EQ(aItems[0].nType, VRO::TChangeItem::TYPE_EDIT);
  EXPECT_EQ(aItems[0].pszPath.GeneratePath(), L"r_old.txt");
  EXPECT_EQ(aItems[0].pszRenamePath.GeneratePath(), L"r_new.txt");
  EXPECT_EQ(aItems[0].nServerBaseRevision, 2u);
  // The history of the file at its new path goes on with the revisions it
  // had at the old one.
  const std::vector<std::string> aHistory = History(FileID(A(), L"", L"r_new.txt"));
  ASSERT_EQ(aHistory.size(), 3u) << ::testing::PrintToString(aHistory);
  EXPECT_EQ(aHistory[0], "1 r_new.txt");
  const std::string strOld = " #" + std::to_string(nOld);
  EXPECT_EQ(std::vector<std::string>(aHistory.begin() + 1, aHistory.end()),
            (std::vector<std::string>{"2 r_old.txt" + strOld, "1 r_old.txt" + strOld}));
  EXPECT_EQ(ReadFile(InA("r_new.txt")), "second\n");
  EXPECT_EQ(State(A(), L"r_new.txt"), 0u) << "settled after the submit";
}

// Fetched again, a missing file is back with its recorded bytes,
// read-only, and reads as unchanged; no deletion is recorded. A missing folder comes back with what it held.
TEST_F(ConsistencyCorrectionsTest, MissingFilesAndFoldersAreFetchedAgainAtTheirRecordedRevision)
{
  Submitted({{L"m.txt", "kept on the server\n"}});
  const std::string strSubC = ReadFile(InA("dir/sub/c.txt"));
  ASSERT_EQ(unlink(InA("m.txt").c_str()), 0);
  std::filesystem::remove_all(InA("dir/sub"));

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_MISSING));
  ASSERT_EQ(Joined(check.m_aMissingFiles) + "|" + Joined(check.m_aMissingFolders), "m.txt|dir/sub");
  ASSERT_EQ(GetMissing(check), CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();

  EXPECT_EQ(ReadFile(InA("m.txt")), "kept on the server\n");
  EXPECT_EQ(ReadFile(InA("dir/sub/c.txt")), strSubC);
  EXPECT_EQ(Mode(InA("m.txt")) & 0222, 0u);
  EXPECT_EQ(Mode(InA("dir/sub/c.txt")) & 0222, 0u);
  EXPECT_TRUE(Proxy(A())->GetChangesetItems(L"").empty());
  EXPECT_EQ(State(A(), L"m.txt"), 0u) << "controlled, unchanged, no change recorded";

  for (bool bUnforced : {true, false})
  {
    ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_MISSING | CConsistencyCheck::CHECK_EDITED, bUnforced));
    EXPECT_EQ(Found(check), "new  missing  from  to  edited  unchanged  read-only  writable ");
  }
}

// Each missing path on its own: one that cannot come back (a folder above
// it is now a link out of the workspace) is told, the others are fetched,
// and nothing is written through the link; called again, only it is left.
TEST_F(ConsistencyCorrectionsTest, AFetchThatCannotBeMadeIsToldAndTheOthersAreDone)
{
  const std::string strOutside = NewFolder("outside");
  ASSERT_EQ(unlink(InA("a.txt").c_str()), 0);
  std::filesystem::remove_all(InA("dir"));
  ASSERT_EQ(symlink(strOutside.c_str(), InA("dir").c_str()), 0);

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  EXPECT_EQ(check.PerformActions(NONE, VCM::CArray<VCM::CString>(), NONE, NONE, Paths({L"a.txt", L"dir/a.txt"}),
                                 Paths({L"dir/sub"}), true, NONE, NONE, NONE, NONE, NONE, L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(check.GetActionsError().ToUTF8String(),
            "Failed to get 'dir/a.txt': a folder above it is not a plain folder on disk\n"
            "Failed to get 'dir/sub': a folder above it is not a plain folder on disk");
  EXPECT_TRUE(std::filesystem::exists(InA("a.txt")));
  EXPECT_TRUE(std::filesystem::is_empty(strOutside));

  ASSERT_EQ(unlink(InA("dir").c_str()), 0);
  ASSERT_EQ(unlink(InA("a.txt").c_str()), 0);
  EXPECT_EQ(check.PerformActions(NONE, VCM::CArray<VCM::CString>(), NONE, NONE, Paths({L"a.txt", L"dir/a.txt"}),
                                 Paths({L"dir/sub"}), true, NONE, NONE, NONE, NONE, NONE, L""),
            CConsistencyCheck::ACTIONS_DONE)
    << check.GetActionsError().ToUTF8String();
  EXPECT_FALSE(std::filesystem::exists(InA("a.txt"))) << "done the first time, left out";
  EXPECT_TRUE(std::filesystem::exists(InA("dir/a.txt")));
  EXPECT_TRUE(std::filesystem::exists(InA("dir/sub/c.txt")));

  // A file the workspace does not control, or one on disk, is not written.
  ASSERT_EQ(unlink(InA("dir/a.txt").c_str()), 0);
  WriteFile(InA("dir/a.txt"), "the user's own bytes\n");
  CConsistencyCheck other{VRW::CWorkspacePtr(&A())};
  EXPECT_EQ(other.PerformActions(NONE, VCM::CArray<VCM::CString>(), NONE, NONE, Paths({L"never.txt", L"dir/a.txt"}),
                                 NONE, true, NONE, NONE, NONE, NONE, NONE, L""),
            CConsistencyCheck::ACTIONS_FAILED);
  EXPECT_EQ(other.GetActionsError().ToUTF8String(), "Failed to get 'never.txt': the workspace does not control it\n"
                                                    "Failed to get 'dir/a.txt': something is on disk at its path");
  EXPECT_EQ(ReadFile(InA("dir/a.txt")), "the user's own bytes\n");
  EXPECT_FALSE(std::filesystem::exists(InA("never.txt")));
}

// A cancel raised by the progress while the corrections are recorded
// passes on with nothing committed; called again, all is done.
TEST_F(ConsistencyCorrectionsTest, ACancelWhileCorrectingCommitsNothing)
{
  WriteFile(InA("n1.txt"), "1\n");
  WriteFile(InA("n2.txt"), "2\n");
  WriteFile(InA("n3.txt"), "3\n");
  ASSERT_EQ(unlink(InA("a.txt").c_str()), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_MISSING));
  ASSERT_EQ(Found(check), "new n1.txt,n2.txt,n3.txt missing a.txt from  to  edited  unchanged  read-only  writable ");
  const unsigned int nCommits = VRW::CChangeProxy::GetCommitCount();

  CProgressLog cancelling(3);
  EXPECT_THROW(Through(&cancelling, [&] { return PerformFound(check); }), VRM::EProgressCancel);
  EXPECT_EQ(cancelling.m_aLog, (std::vector<std::string>{"begin Recording corrections", "end"}));
  EXPECT_EQ(VRW::CChangeProxy::GetCommitCount(), nCommits);
  EXPECT_TRUE(Proxy(A())->GetChangesetItems(L"").empty());
  EXPECT_EQ(State(A(), L"n1.txt"), 0xFFFFu);

  CProgressLog whole(0);
  const int nResult = Through(&whole, [&] { return PerformFound(check); });
  EXPECT_EQ(nResult, CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(whole.m_nUpdates, 4);
  EXPECT_EQ(Proxy(A())->GetChangesetItems(L"").size(), 4u);
}

// A cancel while the disk is corrected, after the commit: the records
// stay, the corrections made before it stay made, the rest are left; called
// again, only the rest is done and nothing is recorded twice.
TEST_F(ConsistencyCorrectionsTest, ACancelWhileCorrectingTheDiskLeavesTheRestForTheNextCall)
{
  SetReadOnlyWorkspace(true);
  WriteFile(InA("n1.txt"), "1\n");
  for (const char* pszPath : {"dir/a.txt", "dir/b.txt"})
    ASSERT_EQ(chmod(InA(pszPath).c_str(), Mode(InA(pszPath)) | S_IWUSR), 0);
  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_NEW | CConsistencyCheck::CHECK_WRITABLE));
  ASSERT_EQ(Found(check), "new n1.txt missing  from  to  edited  unchanged  read-only  writable dir/a.txt,dir/b.txt");

  // The second update of the disk's phase comes before dir/b.txt's mode.
  CProgressLog cancelling(3);
  EXPECT_THROW(Through(&cancelling, [&] { return PerformFound(check); }), VRM::EProgressCancel);
  EXPECT_EQ(cancelling.m_aPhaseOfUpdate,
            (std::vector<std::string>{"Recording corrections", "Correcting files", "Correcting files"}));
  EXPECT_EQ(cancelling.m_aLog,
            (std::vector<std::string>{"begin Recording corrections", "end", "begin Correcting files", "end"}));
  EXPECT_NE(State(A(), L"n1.txt") & VRO::CFileEnum::STATE_BEING_ADDED, 0u) << "committed before the cancel";
  EXPECT_EQ(Mode(InA("dir/a.txt")) & 0222, 0u);
  EXPECT_NE(Mode(InA("dir/b.txt")) & S_IWUSR, 0u);

  const unsigned int nCommits = VRW::CChangeProxy::GetCommitCount();
  CProgressLog whole(0);
  const int nResult = Through(&whole, [&] { return PerformFound(check); });
  EXPECT_EQ(nResult, CConsistencyCheck::ACTIONS_DONE) << check.GetActionsError().ToUTF8String();
  EXPECT_EQ(whole.m_aPhaseOfUpdate, (std::vector<std::string>{"Correcting files"})) << "only dir/b.txt is left";
  EXPECT_EQ(VRW::CChangeProxy::GetCommitCount(), nCommits);
  EXPECT_EQ(Mode(InA("dir/b.txt")) & 0222, 0u);
  EXPECT_EQ(Proxy(A())->GetChangesetItems(L"").size(), 1u);
}

// Unforced, only files whose stamp moved are read; forced, every file
// judged is. A rewrite with its modification time put back still moves
// the change time, so it is found either way.
TEST_F(ConsistencyCorrectionsTest, UnforcedReadsOnlyTheFilesWhoseStampMovedForcedReadsEvery)
{
  // Once the clock is past the files' writes, a listing that reads them
  // records stamps that vouch for them.
  usleep(50 * 1000);
  Listing(A());
  const std::string strBefore = ReadFile(InA("dir/a.txt"));
  RewriteKeepingTime("dir/a.txt", std::string(strBefore.size() - 1, 'x') + "\n");
  WriteFile(InA("dir/b.txt"), "longer than it was before, written outside\n");

  CConsistencyCheck check{VRW::CWorkspacePtr(&A())};
  CFileDigest::WatchReads(true);
  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_EDITED, true));
  EXPECT_EQ(Joined(check.m_aEditedFiles), "dir/a.txt,dir/b.txt");
  EXPECT_EQ(Reads(), (std::vector<std::string>{"dir/a.txt", "dir/b.txt"}));

  ASSERT_TRUE(Analyse(check, CConsistencyCheck::CHECK_EDITED, false));
  EXPECT_EQ(Joined(check.m_aEditedFiles), "dir/a.txt,dir/b.txt");
  std::vector<std::string> aReads = Reads();
  aReads.erase(std::unique(aReads.begin(), aReads.end()), aReads.end());
  EXPECT_EQ(aReads, (std::vector<std::string>{"a.txt", "dir/a.txt", "dir/b.txt", "dir/sub/c.txt"}));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
