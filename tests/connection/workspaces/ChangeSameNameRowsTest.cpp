// A folder holding a deleted record and a live file of one name: every
// reader takes the live row, whichever comes first in the table, whether
// the name is looked up alone or its folder is read whole (after many
// lookups in one proxy).

#include "ChangeFixture.h"

#include "VDBIterator.h"
#include "VRWWSDatabase.h"

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeSameNameRowsTest : public ChangeTest
{
protected:
  // A deleted record of dir/a.txt's name beside the live one, before or
  // after it in the table's order.
  void AddDeletedTwin(bool bBefore)
  {
    VRW::CWSDatabase& db = *A().GetDB();
    VDB::TFileRecord live;
    ASSERT_TRUE(FindLive(db, A().GetRootFolderID(), live));
    VDB::TFileRecord twin = live;
    twin.FileID = 9000;
    twin.Deleted = true;
    if (bBefore)
      db.Remove(db.GetFileTable(), live);
    db.Add(db.GetFileTable(), twin);
    if (bBefore)
      db.Add(db.GetFileTable(), live);
  }

  // dir/a.txt, not the root's a.txt.
  static bool FindLive(VRW::CWSDatabase& db, uint32_t nRoot, VDB::TFileRecord& file)
  {
    VDB::CIterator<VDB::TFileRecord> it(db.GetFileTable(), 0, nullptr);
    for (bool b = it.GetFirst(&file, false); b; b = it.GetNext(&file, false))
      if (file.Name == VCM::CString(L"a.txt") && file.FolderID != nRoot && !file.Deleted)
        return true;
    return false;
  }
};

TEST_F(ChangeSameNameRowsTest, TheLiveRowAnswersALookupAndAWholeFolderRead)
{
  for (const bool bBefore : {true, false})
  {
    SCOPED_TRACE(bBefore ? "the deleted row first" : "the deleted row last");
    ASSERT_NO_FATAL_FAILURE(AddDeletedTwin(bBefore));
    VCM::CFilePath path(L"dir/a.txt");
    // Neither proxy is committed: each asks of the records as they are.
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      EXPECT_EQ(proxy->IsFileChangedFromServer(path), VRW::frUnchanged) << "a lookup of the name";
      EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, VCM::CString(), false), VRW::frSuccess);
    }
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
      for (int i = 0; i < 40; ++i)
      {
        VCM::CFilePath missing(VCM::CString(L"dir/missing") + VCM::CString(std::to_wstring(i).c_str()) + L".txt");
        proxy->EditFile(missing, CHECKOUT, nullptr, VCM::CString(), false);
      }
      EXPECT_EQ(proxy->EditFile(path, CHECKOUT, nullptr, VCM::CString(), false), VRW::frSuccess)
        << "the folder read whole";
    }
    VRW::CWSDatabase& db = *A().GetDB();
    VDB::TFileRecord twin;
    twin.FileID = 9000;
    db.Remove(db.GetFileTable(), twin);
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
