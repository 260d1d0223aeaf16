// The local changesets' own edits in the core: one changeset looked up by
// number, the default moved to another one, a changeset deleted with its
// remaining items sent to the default.

#include "ChangeFixture.h"

#include "VRWWSDatabase.h"

#include <map>
#include <string>

namespace KOLVEX {
namespace TEST {
namespace {

// Builds local changesets by adding new files under a changeset name, edits the changesets
// themselves, and reads the whole set back as a map. Moving the default goes straight to the
// workspace database, while deleting a changeset waits in a change proxy until its commit. The
// tests that move or delete compare item counts and default marks, so items lost or sent to the
// wrong changeset show as a wrong count.
class LocalChangesetEditTest : public ChangeTest
{
protected:
  // nCount new files "<stem><i>.txt" added into the changeset named.
  void AddFiles(const wchar_t* pszChangeset, const std::wstring& strStem, int nCount)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    ASSERT_TRUE(proxy.IsOk());
    for (int i = 0; i < nCount; ++i)
    {
      const std::wstring strName = strStem + std::to_wstring(i) + L".txt";
      WriteFile(m_strA + "/" + VCM::CString(strName).ToUTF8String(), "new\n");
      VCM::CFilePath path(strName);
      // An empty name puts the file into whichever changeset is the default at that time.
      ASSERT_EQ(proxy->AddFile(path, true, nullptr, true, L"", pszChangeset), VRW::frSuccess);
    }
    ASSERT_FALSE(proxy->Commit(false));
  }

  // ID text to (item count, default mark) of every local changeset.
  std::map<std::wstring, std::pair<uint32_t, bool>> Changesets()
  {
    std::map<std::wstring, std::pair<uint32_t, bool>> mapAll;
    VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
    for (bool b = changes->GetFirst(); b; b = changes->GetNext())
      mapAll[changes->GetChange().pszID.ToString().ToStdWstring()] = {changes->GetChange().nItemCount,
                                                            changes->GetChange().bIsDefault};
    return mapAll;
  }

  // 0 is the answer for no match, so a caller rules it out before using the number.
  uint32_t NumberOf(const wchar_t* pszID)
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = A().GetLocalChanges();
    for (bool b = changes->GetFirst(); b; b = changes->GetNext())
      if (changes->GetChange().pszID == VCM::CString(pszID))
        return changes->GetChange().nID;
    return 0;
  }
};

TEST_F(LocalChangesetEditTest, OneChangesetByNumberAndNoneForAnUnknownNumber)
{
  AddFiles(L"", L"base", 1);
  AddFiles(L"Two", L"two", 2);
  const uint32_t nTwo = NumberOf(L"Two");
  ASSERT_NE(nTwo, 0u);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> one = A().GetLocalChange(nTwo);
  ASSERT_TRUE(one.IsOk());
  EXPECT_EQ(one->GetChange().pszID, VCM::CString(L"Two"));
  EXPECT_EQ(one->GetItems(nullptr)->GetCount(), 2);
  EXPECT_FALSE(A().GetLocalChange(nTwo + 100).IsOk());
}

TEST_F(LocalChangesetEditTest, TheDefaultMovesAndTakesTheChangesThatNameNone)
{
  AddFiles(L"", L"base", 1);
  AddFiles(L"Other", L"other", 1);
  EXPECT_FALSE(A().GetDB()->SetClientDefaultChangeID(L"Nobody", nullptr));
  EXPECT_TRUE(Changesets()[L"Default"].second) << "an unknown text changes nothing";
  ASSERT_TRUE(A().GetDB()->SetClientDefaultChangeID(L"Other", nullptr));
  // Added after the move and without a name, so the file lands in "Other", 1 + 1 = 2, while
  // "Default" keeps its 1.
  AddFiles(L"", L"later", 1);
  // Held as const, so at() throws and fails the test on a missing changeset, where operator[]
  // would add an empty one.
  const auto mapAll = Changesets();
  EXPECT_EQ(mapAll.at(L"Other"), std::make_pair(2u, true));
  EXPECT_EQ(mapAll.at(L"Default"), std::make_pair(1u, false));
}

TEST_F(LocalChangesetEditTest, ADeletedChangesetsItemsJoinTheDefaultAndTheDefaultWithItemsStays)
{
  AddFiles(L"", L"base", 1);
  AddFiles(L"Gone", L"gone", 2);
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
    // 0 means accepted and 1 refused; an accepted delete is only noted in the proxy.
    EXPECT_EQ(proxy->DeleteLocalChangeset(L"Gone"), 0);
    EXPECT_EQ(Changesets().count(L"Gone"), 1u) << "nothing before the commit";
  }
  EXPECT_EQ(Changesets().count(L"Gone"), 1u) << "a proxy released uncommitted leaves it";
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  // The two refusals leave the proxy usable: the delete accepted after them still goes through
  // with the commit.
  EXPECT_EQ(proxy->DeleteLocalChangeset(L"Default"), 1) << "its items would have nowhere to go";
  EXPECT_EQ(proxy->DeleteLocalChangeset(L"Nobody"), 1);
  ASSERT_EQ(proxy->DeleteLocalChangeset(L"Gone"), 0);
  ASSERT_FALSE(proxy->Commit(false));
  const auto mapAll = Changesets();
  EXPECT_EQ(mapAll.count(L"Gone"), 0u);
  // 1 item of its own and the 2 from "Gone".
  EXPECT_EQ(mapAll.at(L"Default"), std::make_pair(3u, true));
}

// With no default changeset left, the items of a deleted one get a new
// default rather than no changeset.
TEST_F(LocalChangesetEditTest, WithoutADefaultTheItemsGetANewOne)
{
  AddFiles(L"Only", L"only", 2);
  // Adding under a name makes no default beside it, which gives this test its starting point.
  ASSERT_EQ(Changesets().count(L"Default"), 0u);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(A());
  ASSERT_EQ(proxy->DeleteLocalChangeset(L"Only"), 0);
  ASSERT_FALSE(proxy->Commit(false));
  const auto mapAll = Changesets();
  EXPECT_EQ(mapAll.count(L"Only"), 0u);
  EXPECT_EQ(mapAll.at(L"Default"), std::make_pair(2u, true));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
