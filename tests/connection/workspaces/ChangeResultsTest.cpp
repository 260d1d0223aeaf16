// What each change operation answers on the demo workspace, and the rule
// that nothing reaches the disk or the listing before a commit that works.

#include "ChangeFixture.h"

#include "TDBThrowExcept.h"
#include "VDBDatabaseError.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace KOLVEX {
namespace TEST {
namespace {

// Runs change operations against the demo workspace and checks both the answer each gives and what
// a commit leaves behind. An operation is first recorded in a change proxy and takes effect only
// when Commit returns false, its sign of success. The first two tests look at the answers
// themselves. The parameterized test takes its operations from a table and records the same one
// four times: dropped, failed twice in different ways, then committed. Between these steps it
// compares text snapshots of the disk and of the workspace listing, so a case must leave both
// untouched until its last commit.
class ChangeResultsTest : public ChangeTest
{
protected:
  std::string InA(const std::string& strPath) const { return m_strA + "/" + strPath; }

  // A checked-out a.txt committed, for the cases that need one.
  void CheckOut(const wchar_t* pszPath) { ASSERT_TRUE(Edit(A(), pszPath)); }

  // The bytes, modes and names of every file below the workspace folder.
  std::string Disk() const
  {
    std::string strAll;
    // Held in a std::function because the lambda calls itself by name, which an auto variable does
    // not allow.
    const std::function<void(const std::string&)> walk = [&](const std::string& strFolder) {
      std::vector<std::string> aNames;
      // A folder that cannot be opened adds no entries, so it looks the same as an empty one.
      if (DIR* pDir = opendir(strFolder.c_str()))
      {
        while (dirent* pEntry = readdir(pDir))
          aNames.push_back(pEntry->d_name);
        closedir(pDir);
      }
      // readdir promises no order; without the sort two snapshots of an unchanged folder could
      // differ.
      std::sort(aNames.begin(), aNames.end());
      for (const std::string& strName : aNames)
      {
        // Entries named .kolvex are left out at any depth, so changes inside them do not count as
        // a change of the disk.
        if (strName == "." || strName == ".." || strName == ".kolvex")
          continue;
        const std::string strPath = strFolder + "/" + strName;
        // Cutting off the workspace folder leaves a path such as "/dir/a.txt". Folders get this
        // line too, so a new, lost or re-moded folder shows even when it is empty.
        strAll += strPath.substr(m_strA.size()) + " " + std::to_string(Mode(strPath)) + "\n";
        struct stat info;
        // lstat does not follow links, so a link to a folder is not walked into.
        if (lstat(strPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
          walk(strPath);
        else
          strAll += ReadFile(strPath) + "\n";
      }
    };
    walk(m_strA);
    return strAll;
  }
};

// The steps before the table build one state that the cases share: a file only on disk, a
// committed check-out, a committed add, a lock held by B and a controlled file gone from disk.
TEST_F(ChangeResultsTest, EachOperationAnswersItsResultOnTheFixture)
{
  WriteFile(InA("local.txt"), "only here\n");
  WriteFile(InA("new.txt"), "new\n");
  CheckOut(L"dir/a.txt");
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath added(L"new.txt");
    ASSERT_EQ(proxy->AddFile(added, true, nullptr, true, L"", L""), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  // B locks dir/b.txt and A learns of it.
  unsigned int nLockedID = 0;
  {
    // AddFileLock wants the file's ID beside its name, so B looks the ID up in its own listing
    // first.
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = B().GetFileEnum(L"dir", false, 2);
    VRO::CFileEnum::TEntry entry;
    ASSERT_TRUE(files->GetFileByName(L"b.txt", entry));
    nLockedID = entry.nID;
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    ASSERT_EQ(proxy->AddFileLock(nLockedID, L"b.txt", true), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  ASSERT_TRUE(A().RefreshServerStatus(true));
  // Only the disk copy goes and the workspace still knows the file. That is why its edit answers
  // frLocalFileMissing, while local.txt, on disk but unknown to the workspace, answers
  // frNotControlled.
  unlink(InA("dir/sub/c.txt").c_str());

  struct TCase
  {
    const char* pszWhat;
    std::function<VRW::TFileResult(VRW::CChangeProxy&)> fnCall;
    VRW::TFileResult nExpected;
  };
  // Returns a call to be run later with a proxy. The path is captured as a bare pointer, which
  // stays valid because the callers pass string literals.
  const auto edit = [](const wchar_t* pszPath) {
    return [pszPath](VRW::CChangeProxy& proxy) {
      VCM::CFilePath path(pszPath);
      return proxy.EditFile(path, CHECKOUT, nullptr, VCM::CString(), false);
    };
  };
  const auto add = [](const wchar_t* pszPath) {
    return [pszPath](VRW::CChangeProxy& proxy) {
      VCM::CFilePath path(pszPath);
      return proxy.AddFile(path, true, nullptr, true, L"", L"");
    };
  };
  const std::vector<TCase> aCases = {
    {"edit of a local-only path", edit(L"local.txt"), VRW::frNotControlled},
    {"edit of a file whose local copy was removed", edit(L"dir/sub/c.txt"), VRW::frLocalFileMissing},
    {"edit of a committed check-out", edit(L"dir/a.txt"), VRW::frAlreadyCheckedOut},
    {"edit of a file B locked", edit(L"dir/b.txt"), VRW::frLockedByOther},
    {"add of an added path", add(L"new.txt"), VRW::frAlreadyAdded},
    {"add of a missing path", add(L"missing.txt"), VRW::frLocalFileMissing},
    {"check in of a file not checked out",
     [](VRW::CChangeProxy& proxy) {
       // The root's a.txt, which is not checked out at this point; the check-out above was of
       // dir/a.txt.
       VCM::CFilePath path(L"a.txt");
       return proxy.CheckinFile(path, VRW::CCheckinParams());
     },
     VRW::frNotCheckedOut},
    {"changed from the server, an added file",
     [](VRW::CChangeProxy& proxy) {
       VCM::CFilePath path(L"new.txt");
       return proxy.IsFileChangedFromServer(path);
     },
     VRW::frAddedFile},
    {"changed from the server, a check-out without a local revision",
     [](VRW::CChangeProxy& proxy) {
       // Checked out above but never written to, so it still matches the server.
       VCM::CFilePath path(L"dir/a.txt");
       return proxy.IsFileChangedFromServer(path);
     },
     VRW::frUnchanged},
    {"the stream's root moved",
     [](VRW::CChangeProxy& proxy) {
       // The empty path names the stream's root.
       VCM::CFilePath from(L"");
       VCM::CFilePath to(L"x");
       return proxy.MoveFolder(from, to, L"", false, true);
     },
     VRW::frFailed},
    {"a move onto an existing file",
     [](VRW::CChangeProxy& proxy) {
       VCM::CFilePath from(L"a.txt");
       VCM::CFilePath to(L"dir/a.txt");
       return proxy.MoveFile(from, to, L"", true, false);
     },
     VRW::frFailed},
  };
  for (const TCase& test : aCases)
  {
    // A new proxy for each case, never committed, so no case sees what an earlier one recorded.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    EXPECT_EQ(test.fnCall(*proxy.GetObject()), test.nExpected) << test.pszWhat;
  }

  // A second edit of one path in one proxy answers 0 and records nothing more.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"a.txt");
  // Unlike dir/a.txt, whose check-out was committed and which answers frAlreadyCheckedOut, a path
  // checked out only in this proxy may be asked for again.
  EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
  EXPECT_FALSE(proxy->Commit(false));
  VDB::TChangeItemRecord item;
  VRW::TObjectInvokeRef<VRW::CChangeItemProxy> items = A().GetChangeItemProxy();
  int nEdits = 0;
  // Walks the workspace's change items after the commit. dir/a.txt is checked out as well, so a
  // count of one also requires that its item does not match the bare name.
  for (bool b = items->GetFirstItem(0, item); b; b = items->GetNextItem(item))
    nEdits += item.strName == L"a.txt" ? 1 : 0;
  EXPECT_EQ(nEdits, 1);
}

// The second argument picks the comparison: 1 is the quick answer, which may report a change where
// there is none, and 2 compares the contents by digest.
TEST_F(ChangeResultsTest, IsFileChangedAnswersOnlyNineOrTen)
{
  CheckOut(L"a.txt");
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  VCM::CFilePath path(L"a.txt");
  VCM::CFilePath missing(L"nowhere.txt");
  // The check-out changed the file's mode and so its change time: the
  // quick answer cannot vouch for it, the digest can.
  EXPECT_EQ(proxy->IsFileChanged(path, 1, nullptr), VRW::frContentsChanged);
  EXPECT_EQ(proxy->IsFileChanged(path, 2, nullptr), VRW::frUnchanged);
  // The same size and time with other bytes: neither answer misses it.
  struct stat info;
  // The times are read before the write so that they can be put back after it.
  ASSERT_EQ(lstat(InA("a.txt").c_str(), &info), 0);
  // Four bytes, as many as the "a 5\n" it replaces, so the size gives nothing away.
  WriteFile(InA("a.txt"), "A 5\n");
  const struct timespec aTimes[2] = {info.st_mtim, info.st_mtim};
  // Puts the modification time back. The change time cannot be set this way and moves on.
  utimensat(AT_FDCWD, InA("a.txt").c_str(), aTimes, 0);
  EXPECT_EQ(proxy->IsFileChanged(path, 1, nullptr), VRW::frContentsChanged);
  EXPECT_EQ(proxy->IsFileChanged(path, 2, nullptr), VRW::frContentsChanged);
  // Eleven bytes instead of four, so now the size differs too.
  WriteFile(InA("a.txt"), "longer now\n");
  EXPECT_EQ(proxy->IsFileChanged(path, 1, nullptr), VRW::frContentsChanged);
  // A path that does not exist answers as changed in both modes rather than with a result of its
  // own.
  EXPECT_EQ(proxy->IsFileChanged(missing, 1, nullptr), VRW::frContentsChanged);
  EXPECT_EQ(proxy->IsFileChanged(missing, 2, nullptr), VRW::frContentsChanged);
  // After a check-in the snapshot is the local revision; the check-in
  // made the file read-only, which moved its change time past any stamp.
  ASSERT_EQ(proxy->CheckinFile(path, VRW::CCheckinParams()), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
  VRW::TObjectInvokeRef<VRW::CChangeProxy> next = Proxy(A());
  EXPECT_EQ(next->IsFileChanged(path, 1, nullptr), VRW::frContentsChanged);
  // The digest is now compared with the checked-in "longer now\n", which is what the disk holds,
  // while the server still has "a 5\n"; hence the opposite answer from IsFileChangedFromServer
  // below.
  EXPECT_EQ(next->IsFileChanged(path, 2, nullptr), VRW::frUnchanged);
  EXPECT_EQ(next->IsFileChangedFromServer(path), VRW::frContentsChanged);
}

// Each operation of the rule, with what the test does before it.
struct TRuleCase
{
  const char* pszWhat;
  // Runs once, ahead of the snapshots, and may commit changes of its own. Null when the fixture's
  // state will do.
  std::function<void(ChangeResultsTest&)> fnBefore;
  // Called four times on the same starting state, so it may only record: anything it changed
  // directly would show in the next snapshot.
  std::function<VRW::TFileResult(VRW::CChangeProxy&, VRW::CWorkspace&)> fnRecord;
  // What a commit that works leaves.
  std::function<void(ChangeResultsTest&)> fnCheck;
};

// The parameter is an index into Cases(), not the case itself.
class CommitRuleTest : public ChangeResultsTest, public ::testing::WithParamInterface<int>
{
public:
  static const std::vector<TRuleCase>& Cases();
  std::string PathA(const std::string& strPath) const { return InA(strPath); }
  VRW::CWorkspace& WsA() { return A(); }
  void Out(const wchar_t* pszPath) { CheckOut(pszPath); }
};

VCM::CFilePath P(const wchar_t* pszPath)
{
  return VCM::CFilePath(pszPath);
}

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<TRuleCase>& CommitRuleTest::Cases()
{
  static const std::vector<TRuleCase> s_aCases = {
    {"edit", nullptr,
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"a.txt");
       return proxy.EditFile(path, CHECKOUT, nullptr, L"", false);
     },
     [](ChangeResultsTest& test) {
       // The table's functions take the base fixture because TRuleCase is declared ahead of
       // CommitRuleTest. The cast down is valid only while the test passes itself, a
       // CommitRuleTest, as it does below.
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_NE(Mode(t.PathA("a.txt")) & 0200, 0u);
       // 33 is 32 + 1, and both bits must be set. The check-in case below expects bit 1 gone and
       // bit 32 kept.
       EXPECT_EQ(State(t.WsA(), L"a.txt") & 33u, 33u);
     }},
    {"check in",
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       t.Out(L"a.txt");
       WriteFile(t.PathA("a.txt"), "v1\n");
     },
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"a.txt");
       return proxy.CheckinFile(path, VRW::CCheckinParams());
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_EQ(Mode(t.PathA("a.txt")) & 0222, 0u);
       // 0x121 is 256 + 32 + 1. Of these only 32 may remain: the file is no longer checked out but
       // still differs from the server.
       EXPECT_EQ(State(t.WsA(), L"a.txt") & 0x121u, 32u);
     }},
    {"undo",
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       t.Out(L"a.txt");
       WriteFile(t.PathA("a.txt"), "changed\n");
     },
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"a.txt");
       return proxy.UndoFileCheckout(path, true);
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       // The fixture's contents are back and the "changed\n" written before is gone.
       EXPECT_EQ(ReadFile(t.PathA("a.txt")), "a 5\n");
       EXPECT_EQ(State(t.WsA(), L"a.txt") & 0x121u, 0u);
     }},
    {"revert",
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       t.Out(L"dir/a.txt");
       WriteFile(t.PathA("dir/a.txt"), "changed\n");
     },
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"dir/a.txt");
       return proxy.RevertFile(path, 0, false);
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_EQ(ReadFile(t.PathA("dir/a.txt")), "dir a\n");
       EXPECT_EQ(Mode(t.PathA("dir/a.txt")) & 0222, 0u);
       // Compared without a mask, so no state bit at all may be left, where the undo case looks at
       // three.
       EXPECT_EQ(State(t.WsA(), L"dir/a.txt"), 0u);
     }},
    {"delete with deleteLocal", nullptr,
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"dir/b.txt");
       return proxy.DeleteFile(path, nullptr, L"", true);
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_FALSE(Exists(t.PathA("dir/b.txt")));
       VRW::TObjectInvokeRef<VRO::CFileEnum> files = t.WsA().GetFileEnum(L"dir", true, 3);
       VRO::CFileEnum::TEntry entry;
       // The record outlives the file: it is found among the deleted ones and no longer among the
       // live ones.
       EXPECT_TRUE(files->GetDeletedFileByName(L"b.txt", entry));
       EXPECT_FALSE(files->GetFileByName(L"b.txt", entry));
     }},
    {"move", nullptr,
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath from = P(L"dir/b.txt");
       VCM::CFilePath to = P(L"dir/sub/moved.txt");
       return proxy.MoveFile(from, to, L"", true, false);
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_FALSE(Exists(t.PathA("dir/b.txt")));
       EXPECT_EQ(ReadFile(t.PathA("dir/sub/moved.txt")), "dir b on dev\n");
       EXPECT_EQ(State(t.WsA(), L"dir/sub/moved.txt") & 32u, 32u);
     }},
    {"reinstate",
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(t.WsA());
       VCM::CFilePath path = P(L"dir/b.txt");
       // This delete is committed, so the snapshots are taken with the file already gone from disk
       // and failed reinstates must leave it gone.
       ASSERT_EQ(proxy->DeleteFile(path, nullptr, L"", true), VRW::frSuccess);
       ASSERT_FALSE(proxy->Commit(false));
     },
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace& ws) {
       VCM::CFilePath path = P(L"dir/b.txt");
       // The ID is looked up from the workspace at each recording; this is the one case that uses
       // the second argument.
       return proxy.ReinstateFile(ChangeTest::FileID(ws, L"dir", L"b.txt"), path, nullptr, L"", false);
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_EQ(ReadFile(t.PathA("dir/b.txt")), "dir b on dev\n");
       // Zero, so the delete and its reinstatement cancel out and leave no pending change.
       EXPECT_EQ(State(t.WsA(), L"dir/b.txt"), 0u);
     }},
    {"add",
     [](ChangeResultsTest& test) {
       WriteFile(static_cast<CommitRuleTest&>(test).PathA("dir/new.txt"), "new\n");
     },
     [](VRW::CChangeProxy& proxy, VRW::CWorkspace&) {
       VCM::CFilePath path = P(L"dir/new.txt");
       return proxy.AddFile(path, true, nullptr, true, L"", L"");
     },
     [](ChangeResultsTest& test) {
       auto& t = static_cast<CommitRuleTest&>(test);
       EXPECT_EQ(State(t.WsA(), L"dir/new.txt") & 48u, 48u);
       // A file that is added but not submitted has an ID in the upper half of the 32-bit range,
       // from 0x80000000 on.
       EXPECT_GE(ChangeTest::FileID(t.WsA(), L"dir", L"new.txt"), 0x80000000u);
     }},
  };
  return s_aCases;
}

// Released uncommitted, failed by the seam, failed by the database's last
// write: the disk and the listing as they were; committed: the effect.
TEST_P(CommitRuleTest, NothingChangesBeforeACommitThatWorks)
{
  const TRuleCase& test = Cases()[static_cast<size_t>(GetParam())];
  SCOPED_TRACE(test.pszWhat);
  // A null entry makes an empty std::function, and calling one would throw.
  if (test.fnBefore)
    test.fnBefore(*this);
  // Taken after the preparation, whose effects are meant to stay; every later comparison is
  // against this state.
  const std::string strDisk = Disk();
  const std::string strListing = Listing(A());
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_EQ(test.fnRecord(*proxy.GetObject(), A()), VRW::frSuccess);
  }
  EXPECT_EQ(Disk(), strDisk);
  EXPECT_EQ(Listing(A()), strListing);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_EQ(test.fnRecord(*proxy.GetObject(), A()), VRW::frSuccess);
    // Armed after the recording, so that it strikes the commit on the next line, which answers
    // true for failure.
    VRW::CChangeProxy::FailNextCommit();
    EXPECT_TRUE(proxy->Commit(false));
  }
  EXPECT_EQ(Disk(), strDisk);
  EXPECT_EQ(Listing(A()), strListing);
  {
    // The database write fails after the disk was changed: it goes back.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_EQ(test.fnRecord(*proxy.GetObject(), A()), VRW::frSuccess);
    TDB::SetThrowExceptOnCount(true);
    TDB::SetThrowExceptCount(1);
    // Operations differ in whether they add, update or delete rows, so all three kinds of write
    // are armed.
    TDB::SetThrowExceptOnDBUpdate(true);
    TDB::SetThrowExceptOnDBAdd(true);
    TDB::SetThrowExceptOnDBDelete(true);
    // An EXPECT and not an ASSERT: if the throw does not come, the test goes on and the switches
    // below are still turned off.
    EXPECT_THROW(proxy->Commit(false), VDB::EDatabaseError);
    // The switches do not belong to the proxy; left on, they would reach the last commit and later
    // tests.
    TDB::SetThrowExceptOnDBUpdate(false);
    TDB::SetThrowExceptOnDBAdd(false);
    TDB::SetThrowExceptOnDBDelete(false);
    TDB::SetThrowExceptOnCount(false);
  }
  EXPECT_EQ(Disk(), strDisk);
  EXPECT_EQ(Listing(A()), strListing);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_EQ(test.fnRecord(*proxy.GetObject(), A()), VRW::frSuccess);
    // The same operation still works after two failed commits, which shows that they left nothing
    // behind to block it.
    EXPECT_FALSE(proxy->Commit(false));
  }
  test.fnCheck(*this);
}

// The end is not included: indexes 0 to 7 for the table's eight cases. A case added to the table
// runs only once the 8 is raised, and a larger number than the table holds would read past its
// end.
INSTANTIATE_TEST_SUITE_P(EachOperation, CommitRuleTest, ::testing::Range(0, 8));

} // namespace
} // namespace TEST
} // namespace KOLVEX
