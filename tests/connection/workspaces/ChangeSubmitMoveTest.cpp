// A submitted move travels as one: the changeset lists it as one edit from
// the old path with the new one as its rename path, the other workspace's
// update moves the file, and a submit of more items than one call carries
// keeps each move whole where its two halves fall into two calls.

#include "ChangeFixture.h"

#include "VROChangeItemEnum.h"
#include "VROReposView.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeSubmitMoveTest : public ChangeTest
{
protected:
  // The items of the changeset as A's view of the server lists them.
  std::vector<VRO::TChangeItem> Items(unsigned int nChangeset)
  {
    std::vector<VRO::TChangeItem> aItems;
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(A())->GetReposViewOnline();
    EXPECT_TRUE(view.IsOk());
    if (!view.IsOk())
      return aItems;
    VRW::TObjectInvokeRef<VRO::CChangeItemEnum> items = view->GetChangeItemEnum(VCM::CString(std::to_wstring(nChangeset)));
    VRO::TChangeItem item;
    for (bool b = items.IsOk() && items->GetFirst(item); b; b = items->GetNext(item))
      aItems.push_back(item);
    return aItems;
  }

  static VRW::TFileResult Move(VRW::CChangeProxy& proxy, const std::string& strFrom, const std::string& strTo)
  {
    VCM::CFilePath from(VCM::CString::FromUTF8Strict(strFrom));
    VCM::CFilePath to(VCM::CString::FromUTF8Strict(strTo));
    return proxy.MoveFile(from, to, L"", true, false);
  }
};

TEST_F(ChangeSubmitMoveTest, AMoveListsAsOneEditWithItsRenamePathAndTheUpdateMovesTheFile)
{
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    ASSERT_EQ(Move(*proxy.GetObject(), "dir/b.txt", "dir/moved.txt"), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(B(), L"move b", &nChangeset), 0);

  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/dir/moved.txt"), "dir b on dev\n");
  EXPECT_FALSE(Exists(m_strA + "/dir/b.txt"));
  const std::vector<VRO::TChangeItem> aItems = Items(nChangeset);
  ASSERT_EQ(aItems.size(), 1u);
  const VRO::TChangeItem& move = aItems[0];
  EXPECT_EQ(move.nType, VRO::TChangeItem::TYPE_EDIT);
  EXPECT_EQ(move.pszPath.GeneratePath(), L"dir/b.txt");
  EXPECT_EQ(move.pszRenamePath.GeneratePath(), L"dir/moved.txt");
  EXPECT_EQ(move.tFileID, FileID(A(), L"dir", L"moved.txt")) << "the file where it now lies";
  EXPECT_NE(move.nServerBaseRevision, 0u);
  EXPECT_EQ(move.nLocalNewRevision, move.nServerNewRevision);
}

// One edit, then eighty moves: 161 records, the first call carrying 150,
// so that the delete of the 75th move ends it and its add begins the next.
TEST_F(ChangeSubmitMoveTest, MovesStayWholeAcrossTheCallsOfOneSubmit)
{
  const int nFiles = 81;
  auto Name = [](int n) { return "many/f" + std::to_string(n) + ".txt"; };
  ASSERT_EQ(mkdir((m_strB + "/many").c_str(), 0755), 0);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    VCM::CFilePath folder(L"many");
    ASSERT_EQ(proxy->AddFolder(folder, L"", false), VRW::frSuccess);
    for (int n = 0; n < nFiles; ++n)
    {
      WriteFile(m_strB + "/" + Name(n), "file " + std::to_string(n) + "\n");
      VCM::CFilePath path(VCM::CString::FromUTF8Strict(Name(n)));
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", L""), VRW::frSuccess) << n;
    }
    ASSERT_FALSE(proxy->Commit(false));
  }
  ASSERT_EQ(Submit(B(), L"many files"), 0);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(B());
    VCM::CFilePath first(VCM::CString::FromUTF8Strict(Name(0)));
    ASSERT_EQ(proxy->EditFile(first, CHECKOUT, nullptr, L"", false), VRW::frSuccess);
    for (int n = 1; n < nFiles; ++n)
      ASSERT_EQ(Move(*proxy.GetObject(), Name(n), "many/m" + std::to_string(n) + ".txt"), VRW::frSuccess) << n;
    ASSERT_FALSE(proxy->Commit(false));
  }
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(B(), L"eighty moves", &nChangeset), 0);

  const std::vector<VRO::TChangeItem> aItems = Items(nChangeset);
  ASSERT_EQ(aItems.size(), static_cast<size_t>(nFiles));
  EXPECT_EQ(aItems[0].pszPath.GeneratePath(), L"many/f0.txt") << "the edit went first, so the pairs straddle";
  EXPECT_TRUE(aItems[0].pszRenamePath.IsEmpty());
  int nMoves = 0;
  for (size_t n = 1; n < aItems.size(); ++n)
  {
    SCOPED_TRACE(aItems[n].pszPath.GeneratePath().ToUTF8String());
    EXPECT_EQ(aItems[n].nType, VRO::TChangeItem::TYPE_EDIT);
    const std::string strFrom = aItems[n].pszPath.GeneratePath().ToUTF8String();
    const std::string strNumber = strFrom.substr(strFrom.find("/f") + 2);
    EXPECT_EQ(aItems[n].pszRenamePath.GeneratePath().ToUTF8String(), "many/m" + strNumber);
    ++nMoves;
  }
  EXPECT_EQ(nMoves, nFiles - 1);
  ASSERT_TRUE(Update(A()));
  EXPECT_EQ(ReadFile(m_strA + "/many/m75.txt"), "file 75\n");
  EXPECT_FALSE(Exists(m_strA + "/many/f75.txt"));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
