// The submit of one local changeset as the changeset window makes it: the
// changeset BeginSubmit names bounds what is sent, the items are change
// items by their identifiers, a changeset the submit empties goes (the
// default one stays), and issue actions, not carried yet, send nothing.

#include "ChangeFixture.h"
#include "ServerStore.h"

#include "VCMSHA1Digest.h"
#include "VROReposView.h"
#include "VRWLocalChanges.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

class ChangeSubmitChangesetTest : public ChangeTest
{
protected:
  static bool EditInto(VRW::CWorkspace& ws, const wchar_t* pszPath, const wchar_t* pszChangeset)
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = Proxy(ws);
    VCM::CFilePath path(pszPath);
    return proxy.IsOk() && proxy->EditFile(path, CHECKOUT, nullptr, pszChangeset, false) == VRW::frSuccess &&
           !proxy->Commit(false);
  }

  VRW::TObjectInvokeRef<VRO::CSubmitState> Begin(const wchar_t* pszChangeset)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = A().GetReposViewProxy()->GetReposViewOnline();
    return view.IsOk() ? view->BeginSubmit(VRW::CWorkspacePtr(&A()), pszChangeset)
                       : VRW::TObjectInvokeRef<VRO::CSubmitState>();
  }

  // The names of the items of the local changeset of that text.
  std::vector<std::string> ItemsOf(const wchar_t* pszChangeset)
  {
    VRW::CLocalChanges changes(A());
    VDB::TChangeRecord change;
    std::vector<std::string> aNames;
    if (!changes.FindChange(pszChangeset, change))
      return {"<no changeset>"};
    for (const VDB::TChangeItemRecord& item : changes.Items(change.ChangeID))
      aNames.push_back(item.strName.utf8_string());
    return aNames;
  }

  uint32_t ItemIDOf(const wchar_t* pszPath)
  {
    for (const VDB::TChangeItemRecord& item : VRW::CLocalChanges(A()).Items(0))
      if (item.strName == VCM::CString(pszPath))
        return item.nID;
    return 0;
  }

  std::string Changesets() const
  {
    const std::vector<std::string> aCount =
      CServerStore(m_tDir.File("server-data") + "/server.sqlite").Texts("SELECT count(*) FROM changeset");
    return aCount.empty() ? std::string() : aCount[0];
  }
};

TEST_F(ChangeSubmitChangesetTest, TheNamedChangesetBoundsTheSubmit)
{
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  ASSERT_TRUE(EditInto(A(), L"dir/b.txt", L"Other"));
  WriteFile(m_strA + "/a.txt", "default's\n");
  WriteFile(m_strA + "/dir/b.txt", "other's\n");

  // Nothing begins for a changeset the workspace does not hold.
  EXPECT_FALSE(Begin(L"Nobody").IsOk());

  // Other's one item goes, and Other with it; the default's stays.
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Other");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_FALSE(submit->SubmitToServer(L"other", nullptr, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(ItemsOf(L"Other"), std::vector<std::string>{"<no changeset>"});
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(State(A(), L"dir/b.txt") & 1u, 0u);
  EXPECT_EQ(State(A(), L"a.txt") & 1u, 1u) << "the default's item is still checked out";
  EXPECT_FALSE(Begin(L"Other").IsOk()) << "gone with its last item";
}

TEST_F(ChangeSubmitChangesetTest, TheItemsAreChangeItemsByTheirIdentifiers)
{
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  ASSERT_TRUE(EditInto(A(), L"dir/b.txt", L""));
  WriteFile(m_strA + "/a.txt", "picked\n");
  const uint32_t nA = ItemIDOf(L"a.txt");
  ASSERT_NE(nA, 0u);
  VCM::CArray<unsigned int> aItems;
  aItems.Add(nA);
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_FALSE(submit->SubmitToServer(L"one", &aItems, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"dir/b.txt"});

  // The default changeset emptied stays, and a changeset without items
  // begins nothing.
  const uint32_t nB = ItemIDOf(L"dir/b.txt");
  aItems.RemoveAll(false);
  aItems.Add(nB);
  submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_FALSE(submit->SubmitToServer(L"two", &aItems, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>());
  EXPECT_FALSE(Begin(L"Default").IsOk());
}

// Files of the same new bytes go up once: the submit is taken, and every
// one of them holds those bytes on the server.
TEST_F(ChangeSubmitChangesetTest, FilesOfTheSameBytesAreSubmittedTogether)
{
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  ASSERT_TRUE(EditInto(A(), L"dir/b.txt", L""));
  WriteFile(m_strA + "/a.txt", "the same\n");
  WriteFile(m_strA + "/dir/b.txt", "the same\n");
  const std::string strBefore = Changesets();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_FALSE(submit->SubmitToServer(L"twins", nullptr, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(Changesets(), std::to_string(std::stoi(strBefore) + 1));
  VCM::CSHA1Digest digest;
  digest.Update(reinterpret_cast<const uint8_t*>("the same\n"), 9);
  const std::string strSha1 = VCM::CString(VCM::CSHA1Digest::ToHex(digest.Final())).utf8_string();
  std::string strUpper;
  for (char c : strSha1)
    strUpper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(CServerStore(m_tDir.File("server-data") + "/server.sqlite")
              .Texts("SELECT hex(sha1) FROM tree_revision WHERE changeset_id = (SELECT max(id) FROM changeset)"),
            (std::vector<std::string>{strUpper, strUpper}));
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>());
}

TEST_F(ChangeSubmitChangesetTest, IssueActionsAreRefusedAndSendNothing)
{
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  const std::string strBefore = Changesets();
  VCM::CArray<VRO::TIssue> aIssues;
  aIssues.Add(VRO::TIssue());
  VCM::CArray<unsigned int> aActions;
  aActions.Add(1);
  VCM::CArray<unsigned int> aOwners;
  aOwners.Add(1);
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_TRUE(submit->SubmitToServer(L"with an issue", nullptr, &aIssues, &aActions, &aOwners, L"text", L"1"));
  // Empty arrays are no issues: the submit goes.
  VCM::CArray<VRO::TIssue> aNone;
  VCM::CArray<unsigned int> aNoNumbers;
  EXPECT_EQ(Changesets(), strBefore);
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
  EXPECT_FALSE(submit->SubmitToServer(L"no issue", nullptr, &aNone, &aNoNumbers, &aNoNumbers, L"", L""));
  submit->Release();
  EXPECT_EQ(std::stoi(Changesets()), std::stoi(strBefore) + 1);
}

// A refused submit writes nothing but a row of the event log naming the
// stream, the user and the status.
TEST_F(ChangeSubmitChangesetTest, ARefusedSubmitIsARowOfTheEventLog)
{
  ASSERT_TRUE(Lock(B(), L"", L"a.txt"));
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "refused\n");
  const std::string strBefore = Changesets();
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_TRUE(submit->SubmitToServer(L"refused", nullptr, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(Changesets(), strBefore);
  EXPECT_EQ(CServerStore(m_tDir.File("server-data") + "/server.sqlite")
              .Texts("SELECT name FROM event WHERE name LIKE 'Submit to stream %'"),
            std::vector<std::string>{"Submit to stream " + std::to_string(DEMO_DEV) + " by A refused: status 6"});
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
