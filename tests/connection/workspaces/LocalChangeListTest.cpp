// The workspace's local and pending changesets as the changeset lists walk
// them: both ways, with their properties, and each one's items.

#include "ChangeFixture.h"

#include "VRWLocalChanges.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Walks the changeset lists a workspace gives and compares the records and their items with
// changes made just before. Entry and ItemsByPath read whatever record the enumerator stands on,
// so a test first has to move it with GetFirst, GetNext or Find. Two tests share the changesets of
// MakeTwoChangesets; the other two bring in B, whose submits reach A through an update, to get a
// reinstated file and a conflict.
class LocalChangeListTest : public ChangeTest
{
protected:
  // The current record's ID text and item count property.
  static std::pair<std::wstring, uint32_t> Entry(const VRW::CChangeEnum& changes)
  {
    // A preset no count here reaches: GetProperty leaves it alone when the property is absent, so
    // a missing count cannot pass for 0.
    uint32_t nItems = 0xFFFFFFFFu;
    changes.GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
    return {changes.GetChange().pszID.ToString().ToStdWstring(), nItems};
  }

  // The items of the current record by their path.
  static std::map<std::wstring, VRO::TChangeItem> ItemsByPath(VRW::CChangeEnum& changes)
  {
    // Keyed by the path before a move. A changeset without items and a failed enumeration both
    // give an empty map, so callers check the size or the key first.
    std::map<std::wstring, VRO::TChangeItem> mapItems;
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = changes.GetItems(nullptr);
    for (bool b = items.IsOk() && items->GetFirst(); b; b = items->GetNext())
      mapItems[items->GetItem().pszPath.GeneratePath().ToStdWstring()] = items->GetItem();
    return mapItems;
  }

  static uint32_t FolderID(VRW::CWorkspace& ws, const wchar_t* pszName)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(L"", true, 2);
    for (int i = 0; files.IsOk() && i < files->GetFolderCount(); ++i)
      if (files->GetFolder(i).strName == pszName)
        return files->GetFolder(i).nID;
    return 0;
  }

  // 0 means no such file or no listing, so a caller comparing with it has to rule out 0 first, or
  // two missing values would agree.
  static uint32_t Revision(VRW::CWorkspace& ws, const wchar_t* pszFolder, const wchar_t* pszName)
  {
    VRW::TObjectInvokeRef<VRO::CFileEnum> files = ws.GetFileEnum(pszFolder, true, 2);
    VRO::CFileEnum::TEntry entry;
    return files.IsOk() && files->GetFileByName(pszName, entry) ? entry.nRevision : 0;
  }

  // "Fix a": two check-outs and a move; "Nine": nine new files.
  void MakeTwoChangesets()
  {
    // All twelve changes wait in this one proxy for the single commit at the end.
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_TRUE(proxy.IsOk());
    for (const wchar_t* pszPath : {L"a.txt", L"dir/a.txt"})
    {
      VCM::CFilePath path(pszPath);
      ASSERT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, L"Fix a", false), VRW::frSuccess) << pszPath;
    }
    VCM::CFilePath from(L"dir/b.txt");
    VCM::CFilePath to(L"dir/b2.txt");
    // The changeset text puts the move beside the two check-outs, 2 + 1 = 3 items, against the 9
    // of "Nine".
    ASSERT_EQ(proxy->MoveFile(from, to, L"Fix a", true, false), VRW::frSuccess);
    for (int i = 0; i < 9; ++i)
    {
      const std::wstring strName = L"dir/new" + std::to_wstring(i) + L".txt";
      WriteFile(m_strA + "/" + VCM::CString(strName).ToUTF8String(), "new\n");
      VCM::CFilePath path(strName);
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L"Nine"), VRW::frSuccess) << strName;
    }
    ASSERT_FALSE(proxy->Commit(false));
  }
};

TEST_F(LocalChangeListTest, WalksBothWaysWithTheItemCountAndLeavesAnAbsentPropertyAlone)
{
  MakeTwoChangesets();
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
  ASSERT_TRUE(changes.IsOk());
  std::vector<std::pair<std::wstring, uint32_t>> aForward;
  for (bool b = changes->GetFirst(); b; b = changes->GetNext())
  {
    aForward.push_back(Entry(*changes.GetObject()));
    EXPECT_EQ(changes->GetChange().nItemCount, aForward.back().second);
    // Preset to true because a call that wrote false would otherwise go unseen.
    bool bPreset = true;
    EXPECT_FALSE(changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bPreset));
    EXPECT_TRUE(bPreset) << "an absent property leaves the value as it was";
  }
  const std::vector<std::pair<std::wstring, uint32_t>> aExpected = {{L"Fix a", 3u}, {L"Nine", 9u}};
  EXPECT_EQ(aForward, aExpected);

  std::vector<std::pair<std::wstring, uint32_t>> aBack;
  for (bool b = changes->GetLast(); b; b = changes->GetPrevious())
    aBack.push_back(Entry(*changes.GetObject()));
  // The outer parentheses keep the commas of the template arguments from splitting the macro's
  // own.
  EXPECT_EQ(aBack, (std::vector<std::pair<std::wstring, uint32_t>>(aExpected.rbegin(), aExpected.rend())));
  // Walked off the front: nothing is current, and nothing moves on.
  EXPECT_FALSE(changes->GetNext());
  // The record reads as blank rather than keeping the last changeset walked over.
  EXPECT_EQ(changes->GetChange().nID, 0u);
  EXPECT_TRUE(changes->GetProperties().GetValues().empty());
  EXPECT_FALSE(changes->GetItems(nullptr).IsOk());
  EXPECT_FALSE(changes->Find(0xFFFFu));
}

TEST_F(LocalChangeListTest, ItemsCarryTheirMoveCheckOutLockAndBase)
{
  MakeTwoChangesets();
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
  ASSERT_TRUE(changes.IsOk() && changes->GetFirst());
  ASSERT_EQ(changes->GetChange().pszID, L"Fix a");
  // Kept by value: its number finds the same changeset in a second enumerator after the lock.
  const VRO::TChange fix = changes->GetChange();
  std::map<std::wstring, VRO::TChangeItem> mapItems = ItemsByPath(*changes.GetObject());
  // Checked before the lookups below, as operator[] on a map makes an empty item for a missing
  // path instead of failing.
  ASSERT_EQ(mapItems.size(), 3u);

  const VRO::TChangeItem& edit = mapItems[L"a.txt"];
  EXPECT_EQ(edit.nChangeID, fix.nID);
  EXPECT_EQ(edit.pszChangeID, L"Fix a");
  EXPECT_EQ(edit.nType, VRO::TChangeItem::TYPE_EDIT);
  // 32 + 4; the moved file below, which is not checked out, has the 32 alone.
  EXPECT_EQ(edit.dwLockFlags, 36u) << "checked out, in a current change";
  EXPECT_EQ(edit.tFileID, FileID(A(), L"", L"a.txt"));
  EXPECT_EQ(edit.tFolderID, A().GetRootFolderID());
  EXPECT_NE(edit.nLocalBaseRevision, 0u);
  EXPECT_EQ(edit.nLocalBaseRevision, Revision(A(), L"", L"a.txt"));
  EXPECT_EQ(edit.nLocalNewRevision, 0u) << "nothing checked in yet";
  EXPECT_EQ(edit.pszMIMEType, L"text/plain");
  EXPECT_TRUE(edit.pszRenamePath.IsEmpty());
  EXPECT_FALSE(edit.bReinstate);
  EXPECT_EQ(mapItems[L"dir/a.txt"].tFolderID, FolderID(A(), L"dir"));

  // A move has no type of its own: it is an edit with pszRenamePath filled.
  const VRO::TChangeItem& move = mapItems[L"dir/b.txt"];
  EXPECT_EQ(move.nType, VRO::TChangeItem::TYPE_EDIT);
  EXPECT_EQ(move.pszRenamePath.GeneratePath(), L"dir/b2.txt");
  EXPECT_EQ(move.dwLockFlags, 32u) << "moved, not checked out";
  EXPECT_EQ(move.tFolderID, FolderID(A(), L"dir"));

  // With the exclusive lock the edit carries 1 too.
  ASSERT_TRUE(Lock(A(), L"", L"a.txt"));
  VRW::TObjectInvokeRef<VRW::CChangeEnum> locked = A().GetLocalChanges();
  ASSERT_TRUE(locked.IsOk() && locked->Find(fix.nID));
  EXPECT_EQ(ItemsByPath(*locked.GetObject())[L"a.txt"].dwLockFlags, 37u);

  // The first enumerator still stands on "Fix a", as ItemsByPath moves only through the items, so
  // the next record is "Nine".
  ASSERT_TRUE(changes->GetNext());
  for (const auto& one : ItemsByPath(*changes.GetObject()))
  {
    EXPECT_EQ(one.second.nType, VRO::TChangeItem::TYPE_ADD) << one.first;
    // A file the server has not numbered yet has an ID from the local range, at or above
    // FIRST_LOCAL_ID.
    EXPECT_GE(one.second.tFileID, VRW::CLocalChanges::FIRST_LOCAL_ID) << one.first;
    EXPECT_FALSE(one.second.bReinstate) << one.first;
  }
}

TEST_F(LocalChangeListTest, AReinstatedFileIsAnAddMarkedAsReinstated)
{
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    VCM::CFilePath gone(L"dir/b.txt");
    ASSERT_EQ(proxy->DeleteFile(gone, nullptr, L"", true), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  ASSERT_EQ(Submit(B(), L"b.txt goes"), 0);
  ASSERT_TRUE(Update(A()));
  // The ID is still found in A's workspace after the update took the deletion in, and
  // ReinstateFile needs it to name the file.
  const uint32_t nFileID = FileID(A(), L"dir", L"b.txt");
  ASSERT_NE(nFileID, 0u);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    VCM::CFilePath path(L"dir/b.txt");
    ASSERT_EQ(proxy->ReinstateFile(nFileID, path, nullptr, L"", false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
  ASSERT_TRUE(changes.IsOk() && changes->GetFirst());
  // The empty changeset text given to ReinstateFile means the default one.
  EXPECT_TRUE(changes->GetChange().bIsDefault);
  std::map<std::wstring, VRO::TChangeItem> mapItems = ItemsByPath(*changes.GetObject());
  ASSERT_EQ(mapItems.count(L"dir/b.txt"), 1u);
  const VRO::TChangeItem& item = mapItems[L"dir/b.txt"];
  EXPECT_EQ(item.nType, VRO::TChangeItem::TYPE_ADD);
  EXPECT_TRUE(item.bReinstate);
  // The old ID is kept, which tells the item from a new file with its local-range ID.
  EXPECT_EQ(item.tFileID, nFileID);
}

TEST_F(LocalChangeListTest, APendingChangesetListsItsConflictsAndSaysAnUpdateNeedsNoIntegration)
{
  ASSERT_TRUE(Edit(A(), L"a.txt"));
  // A's copy has to be changed before A updates: the conflict comes from both sides having edited
  // the file.
  WriteFile(m_strA + "/a.txt", "A's own\n");
  unsigned int nChangeset = SubmitEdit(B(), m_strB, L"a.txt", "B a\n");
  ASSERT_NE(nChangeset, 0u);
  VCM::CArray<VCM::CString> aConflicts;
  ASSERT_TRUE(Update(A(), &aConflicts));
  ASSERT_EQ(aConflicts.GetCount(), 1);

  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = A().GetPendingChanges();
  ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
  EXPECT_EQ(pending->GetChange().nID, nChangeset);
  EXPECT_EQ(Entry(*pending.GetObject()).second, 1u);
  // Preset to the opposite of what is expected, so that only a value really written passes.
  bool bNeeds = true;
  // Unlike in the local list above, the property is present here, and present with false is not
  // the same as absent.
  EXPECT_TRUE(pending->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_NEEDS_INTEGRATION, bNeeds));
  EXPECT_FALSE(bNeeds);
  std::map<std::wstring, VRO::TChangeItem> mapItems = ItemsByPath(*pending.GetObject());
  ASSERT_EQ(mapItems.size(), 1u);
  EXPECT_EQ(mapItems[L"a.txt"].nChangeID, nChangeset);
  EXPECT_EQ(mapItems[L"a.txt"].dwLockFlags, 36u);
  EXPECT_FALSE(pending->GetNext());
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
