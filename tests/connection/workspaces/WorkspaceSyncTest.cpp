// Synchronising chosen files and folders of a workspace to the latest
// revisions, a changeset or a time, and integrating a pending changeset,
// against the local server with users A and B (a.txt of demo_dev holds
// revisions 1 to 5, "a N\n").

#include "ChangeFixture.h"

#include "VROIntegState.h"
#include "VROIntegStateMerge.h"
#include "VROReposViewProxy.h"
#include "VROSyncState.h"

#include <functional>

namespace KOLVEX {
namespace TEST {
namespace {

class WorkspaceSyncTest : public ChangeTest
{
protected:
  // The ID text of the changeset of demo_dev whose description is given.
  VCM::CString ChangesetText(const wchar_t* pszDescription)
  {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = A().GetIntegChanges();
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      if (change.pszDescription == pszDescription)
        return change.pszID;
    return VCM::CString();
  }

  VRW::CWorkspacePtr PtrA() { return VRW::CWorkspacePtr(m_tA); }

  // B submits new bytes of a.txt and dir/sub/c.txt.
  void EditAndSubmitB()
  {
    ASSERT_TRUE(Edit(B(), L"a.txt"));
    WriteFile(m_strB + "/a.txt", "B a\n");
    ASSERT_TRUE(Edit(B(), L"dir/sub/c.txt"));
    WriteFile(m_strB + "/dir/sub/c.txt", "B c\n");
    ASSERT_EQ(Submit(B(), L"B's"), 0);
  }
  uint32_t FileA(const wchar_t* pszFolder, const wchar_t* pszName) { return FileID(A(), pszFolder, pszName); }
};

// What the workspace took in is kept in its database as the server listed
// it: with the server out of reach the same changesets are listed, and
// none the workspace has not taken in.
TEST_F(WorkspaceSyncTest, TheTakenInChangesetsAreListedWhileTheServerCannotBeReached)
{
  const auto numbers = [this] {
    std::vector<uint32_t> aNumbers;
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = A().GetIntegChanges();
    VRO::TChange change;
    for (bool b = changes.IsOk() && changes->GetFirst(change); b; b = changes->GetNext(change))
      aNumbers.push_back(change.nID);
    return aNumbers;
  };
  ASSERT_TRUE(A().RefreshServerStatus(false)) << "a refresh online keeps what was taken in";
  const std::vector<uint32_t> aOnline = numbers();
  ASSERT_FALSE(aOnline.empty());
  ASSERT_NO_FATAL_FAILURE(EditAndSubmitB());
  VRO::CReposViewProxy* pProxy = A().GetReposViewProxy();
  ASSERT_NE(pProxy, nullptr);
  pProxy->GoOffline();
  EXPECT_EQ(numbers(), aOnline) << "B's changeset, not taken in, is not listed";
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = A().GetIntegChanges();
  VRO::TChange first;
  ASSERT_TRUE(changes.IsOk() && changes->GetFirst(first));
  EXPECT_FALSE(first.pszDescription.IsEmpty()) << "with the texts the server gave";
  pProxy->GoOnline();
}

TEST_F(WorkspaceSyncTest, AnUpdateBringsTheRevisionAnotherUserSubmitted)
{
  EditAndSubmitB();
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_TRUE(A().IsOutOfDate());
  EXPECT_EQ(State(A(), L"a.txt") & 128u, 128u);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "B a\n");
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = A().GetFileEnum(L"", false, 3);
  VRO::CFileEnum::TEntry entry;
  ASSERT_TRUE(files.IsOk() && files->GetFileByName(L"a.txt", entry));
  EXPECT_EQ(entry.nRevision, 6u);
  EXPECT_EQ(entry.nState & 128u, 0u);
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_FALSE(A().IsOutOfDate());
}

TEST_F(WorkspaceSyncTest, AChangesetTargetLeavesThatChangesetsBytesInTheChosenFilesOnly)
{
  const VCM::CString strThird = ChangesetText(L"a.txt, revision 3");
  ASSERT_FALSE(strThird.empty());
  WriteFile(m_strA + "/dir/b.txt", "changed on disk\n");
  {
    VRO::CSyncState sync(PtrA(), nullptr);
    sync.AddFile(FileA(L"", L"a.txt"), A().GetRootFolderID(), VCM::CFilePath(L"a.txt"));
    ASSERT_TRUE(sync.SyncToChangeset(strThird));
    EXPECT_TRUE(sync.Finalise());
    ASSERT_EQ(sync.GetActions().GetCount(), 1);
    EXPECT_EQ(sync.GetActions()[0].strName, L"a.txt");
  }
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 3\n");
  EXPECT_EQ(ReadFile(m_strA + "/dir/a.txt"), "dir a\n");
  EXPECT_EQ(ReadFile(m_strA + "/dir/b.txt"), "changed on disk\n");
  // The file knows it is behind, and an update brings it forward again.
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_TRUE(A().IsOutOfDate());
  EXPECT_EQ(State(A(), L"a.txt") & 128u, 128u);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
}

TEST_F(WorkspaceSyncTest, AFolderOfIDZeroIsTheRootAndTheFirstChangesetHasNoLaterFile)
{
  const VCM::CString strFirst = ChangesetText(L"The first files");
  ASSERT_FALSE(strFirst.empty());
  {
    VRO::CSyncState sync(PtrA(), nullptr);
    sync.AddFolder(0, 0, VCM::CFilePath());
    ASSERT_TRUE(sync.SyncToChangeset(strFirst));
    EXPECT_TRUE(sync.Finalise());
  }
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 1\n");
  EXPECT_EQ(ReadFile(m_strA + "/dir/sub/c.txt"), "dir sub c\n");
  ASSERT_TRUE(A().RefreshServerStatus(false));
  EXPECT_TRUE(A().IsOutOfDate());
  {
    VRO::CSyncState sync(PtrA(), nullptr);
    sync.AddRootFolders();
    ASSERT_TRUE(sync.SyncToLatest(false));
  }
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
  ASSERT_TRUE(A().RefreshServerStatus(false));
  EXPECT_FALSE(A().IsOutOfDate());
}

TEST_F(WorkspaceSyncTest, ASubFolderTakesItsOwnFilesOnly)
{
  EditAndSubmitB();
  VRO::CSyncState sync(PtrA(), nullptr);
  VRW::TObjectInvokeRef<VRO::CFileEnum> root = A().GetFileEnum(L"", false, 2);
  ASSERT_TRUE(root.IsOk() && root->GetFolderCount() == 1);
  sync.AddFolder(root->GetFolder(0).nID, A().GetRootFolderID(), VCM::CFilePath(L"dir"));
  ASSERT_TRUE(sync.SyncToLatest(true));
  EXPECT_EQ(ReadFile(m_strA + "/dir/sub/c.txt"), "B c\n");
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
}

TEST_F(WorkspaceSyncTest, AFileBeingChangedIsLeftAloneAndNamed)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", "A's own\n");
  VRO::CSyncState sync(PtrA(), nullptr);
  sync.AddRootFolders();
  ASSERT_TRUE(sync.SyncToChangeset(ChangesetText(L"The first files")));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "A's own\n");
  ASSERT_EQ(sync.GetSkipped().GetCount(), 1);
  EXPECT_EQ(sync.GetSkipped()[0].strName, L"a.txt");
}

TEST_F(WorkspaceSyncTest, TargetsThatNameNoChangesetSynchroniseNothing)
{
  struct TCase
  {
    const char* pszName;
    std::function<bool(VRO::CSyncState&)> fnSync;
  };
  const TCase aCases[] = {
    {"unknown text", [](VRO::CSyncState& s) { return s.SyncToChangeset(L"no such"); }},
    {"empty text", [](VRO::CSyncState& s) { return s.SyncToChangeset(L""); }},
    {"unset time", [](VRO::CSyncState& s) { return s.SyncToDateTime(VCM::CTimestamp()); }},
  };
  for (const TCase& c : aCases)
  {
    VRO::CSyncState sync(PtrA(), nullptr);
    sync.AddRootFolders();
    EXPECT_FALSE(c.fnSync(sync)) << c.pszName;
    EXPECT_FALSE(sync.Finalise()) << c.pszName;
    sync.Cleanup();
  }
  // Nothing chosen synchronises nothing; an empty workspace reference neither.
  VRO::CSyncState none(PtrA(), nullptr);
  EXPECT_FALSE(none.SyncToLatest(false));
  VRO::CSyncState empty(VRW::CWorkspacePtr(), nullptr);
  empty.AddRootFolders();
  EXPECT_FALSE(empty.SyncToLatest(false));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
  // Now is after every changeset: the latest revisions.
  WriteFile(m_strA + "/a.txt", "changed\n");
  chmod((m_strA + "/a.txt").c_str(), 0444);
  unlink((m_strA + "/a.txt").c_str());
  VRO::CSyncState now(PtrA(), nullptr);
  now.AddFile(FileA(L"", L"a.txt"), 0, VCM::CFilePath(L"a.txt"));
  ASSERT_TRUE(now.SyncToDateTime(VCM::CTimestamp::Now()));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
}

TEST_F(WorkspaceSyncTest, IntegratingAPendingChangesetTakesItsRevisionAsTheNewBase)
{
  // A works on a.txt while B submits it: the update holds it back.
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  WriteFile(m_strA + "/a.txt", "A's own\n");
  EditAndSubmitB();
  VCM::CArray<VCM::CString> aConflicts;
  ASSERT_TRUE(Update(A(), &aConflicts));
  ASSERT_EQ(aConflicts.GetCount(), 1);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = A().GetPendingChanges();
  ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
  const VRO::TChange change = pending->GetChange();
  {
    VRO::CIntegState integ(A().GetConnection(), PtrA(), false, L"");
    ASSERT_TRUE(integ.Start(1, false, 0));
    EXPECT_EQ(integ.GetChangeID(), change.nID);
    // The text differs from the server's: the user merges it.
    EXPECT_TRUE(integ.HasConflicts());
    ASSERT_TRUE(integ.Finalise());
  }
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "A's own\n");
  // Left to resolve, the changeset stays pending.
  VRW::TObjectInvokeRef<VRW::CChangeEnum> still = A().GetPendingChanges();
  ASSERT_TRUE(still.IsOk() && still->GetFirst());
  EXPECT_EQ(still->GetChange().nID, change.nID);
}

TEST_F(WorkspaceSyncTest, ADateTargetTakesTheLastChangesetSubmittedByThen)
{
  EditAndSubmitB();
  ASSERT_TRUE(Update(A()));
  ASSERT_EQ(ReadFile(m_strA + "/a.txt"), "B a\n");
  // The demo's changesets carry no time: they are older than any.
  VRO::CSyncState sync(PtrA(), nullptr);
  sync.AddRootFolders();
  ASSERT_TRUE(sync.SyncToDateTime(VCM::CTimestamp(VCM::CTimestamp::Now().GetUTC() - 3600)));
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "a 5\n");
  EXPECT_EQ(ReadFile(m_strA + "/dir/sub/c.txt"), "dir sub c\n");
}

TEST_F(WorkspaceSyncTest, IntegrationType2TakesTheServersBytesOverAnUnchangedFile)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  EditAndSubmitB();
  ASSERT_TRUE(Update(A()));
  {
    VRO::CIntegStateMerge integ(A().GetConnection(), PtrA(), false, L"");
    ASSERT_TRUE(integ.Start(2, false, 0));
    EXPECT_FALSE(integ.HasConflicts());
    ASSERT_TRUE(integ.Finalise());
  }
  EXPECT_EQ(ReadFile(m_strA + "/a.txt"), "B a\n");
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = A().GetPendingChanges();
  EXPECT_FALSE(pending.IsOk() && pending->GetFirst());
  WriteFile(m_strA + "/a.txt", "A after B\n");
  EXPECT_EQ(Submit(A(), L"on top of B's"), 0);
  // Nothing pending: a start has nothing to take.
  VRO::CIntegState again(A().GetConnection(), PtrA(), false, L"");
  EXPECT_FALSE(again.Start(1, false, 0));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
