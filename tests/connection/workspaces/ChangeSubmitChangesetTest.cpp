// The submit of one local changeset as the changeset window makes it: the
// changeset BeginSubmit names bounds what is sent, the items are change
// items by their identifiers, a changeset the submit empties goes (the
// default one stays, without its description), one's own submit keeps the
// workspace up to date, and the issue actions the submit takes commit with
// the changeset or not at all.

#include "ChangeFixture.h"
#include "ServerStore.h"

#include "VCMSHA1Digest.h"
#include "VROIssueAction.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VRWChangeItemProxy.h"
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

  // The description of the local changeset of that text, as the
  // changeset window saves it before a submit.
  void Describe(const wchar_t* pszChangeset, const wchar_t* pszDescription)
  {
    VRW::TObjectInvokeRef<VRW::CChangeItemProxy> proxy = A().GetChangeItemProxy();
    VDB::TChangeRecord record;
    ASSERT_TRUE(proxy.IsOk() && proxy->GetChange(pszChangeset, record, true, true));
    record.Description = pszDescription;
    proxy->UpdateChange(record);
  }

  std::string DescriptionOf(const wchar_t* pszChangeset)
  {
    VDB::TChangeRecord change;
    return VRW::CLocalChanges(A()).FindChange(pszChangeset, change) ? change.Description.utf8_string() : "<none>";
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
  Describe(L"Default", L"one");
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_FALSE(submit->SubmitToServer(L"one", &aItems, nullptr, nullptr, nullptr, VCM::CString(), VCM::CString()));
  submit->Release();
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"dir/b.txt"});
  EXPECT_EQ(DescriptionOf(L"Default"), "one") << "the items left keep their description";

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
  EXPECT_EQ(DescriptionOf(L"Default"), "") << "the next changeset starts without the submitted description";
  EXPECT_FALSE(Begin(L"Default").IsOk());
}

// One's own submit leaves the workspace at the stream's latest, though the
// server numbers changesets over all its streams and the new number does
// not follow the workspace's; another user's submit leaves it behind, and
// one's own submit after it does not hide it.
TEST_F(ChangeSubmitChangesetTest, OnesOwnSubmitKeepsTheWorkspaceUpToDateAnothersDoesNot)
{
  const std::vector<std::string> aLatest =
    CServerStore(m_tDir.File("server-data") + "/server.sqlite").Texts("SELECT MAX(id) FROM changeset");
  ASSERT_EQ(aLatest.size(), 1u);
  ASSERT_LT(A().GetRootSyncChangesetRef(), std::stoul(aLatest[0]))
    << "the other streams hold later changesets than the workspace's";

  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "A's own\n");
  ASSERT_EQ(Submit(A(), L"A's own"), 0);
  EXPECT_FALSE(A().IsOutOfDate());
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_FALSE(A().IsOutOfDate()) << "up to date after its own submit";

  ASSERT_TRUE(Update(B()));
  ASSERT_TRUE(EditInto(B(), L"dir/b.txt", L""));
  WriteFile(m_strB + "/dir/b.txt", "B's\n");
  ASSERT_EQ(Submit(B(), L"B's"), 0);
  ASSERT_TRUE(B().RefreshServerStatus(true));
  EXPECT_FALSE(B().IsOutOfDate()) << "B is up to date after its own submit";
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_TRUE(A().IsOutOfDate()) << "B's submit leaves A behind";

  ASSERT_TRUE(EditInto(A(), L"dir/a.txt", L""));
  WriteFile(m_strA + "/dir/a.txt", "A's again\n");
  ASSERT_EQ(Submit(A(), L"A's again"), 0);
  EXPECT_TRUE(A().IsOutOfDate()) << "A's own submit does not hide B's changeset";
  ASSERT_TRUE(A().RefreshServerStatus(true));
  EXPECT_TRUE(A().IsOutOfDate());
  ASSERT_TRUE(Update(A()));
  EXPECT_FALSE(A().IsOutOfDate());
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

// The demo's Bug type: Resolve (Open to Resolved, a submit's action) and
// Comment (Open to Open, with a description).
class SubmitIssuesTest : public ChangeSubmitChangesetTest
{
protected:
  static constexpr uint32_t BUG = 1, SUMMARY = 1, CREATE = 1, COMMENT = 2, RESOLVE = 3;

  CServerStore Store() const { return CServerStore(m_tDir.File("server-data") + "/server.sqlite"); }

  // A new open Bug of A's; its record as the server stored it.
  VRO::TIssue NewBug(const wchar_t* pszSummary)
  {
    VRO::TIssue issue;
    issue.nTypeId = BUG;
    issue.SetFieldValue(SUMMARY, pszSummary);
    VRW::TObjectInvokeRef<VRO::CReposView> view = A().GetReposViewProxy()->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
      view.IsOk() ? view->GetIssueEnum() : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
    EXPECT_TRUE(issues.IsOk());
    if (issues.IsOk())
    {
      EXPECT_EQ(issues->DoAction(issue, CREATE, VRO::N_ISSUE_OPERATOR_USER_ID, L"", L""), 0);
      issues->Release();
    }
    return issue;
  }

  // State, owner's name and the history rows (action, hours, changeset)
  // of one issue, as the store holds them.
  std::vector<std::string> Issue(uint32_t nID) const
  {
    const std::string strID = std::to_string(nID);
    std::vector<std::string> aRows = Store().Texts(
      "SELECT i.state_id || ' ' || u.name FROM issue i JOIN user u ON u.id = i.owner_id WHERE i.id = " + strID);
    for (const std::string& strRow :
         Store().Texts("SELECT action_id || ' ' || hours || ' ' || description || ' ' || change_id FROM "
                       "issue_history WHERE issue_id = " +
                       strID + " ORDER BY id"))
      aRows.push_back(strRow);
    return aRows;
  }

  uint32_t UserID(const char* pszName) const
  {
    const std::vector<std::string> aID =
      Store().Texts(std::string("SELECT id FROM user WHERE name = '") + pszName + "'");
    return aID.empty() ? 0 : static_cast<uint32_t>(std::stoul(aID[0]));
  }

  // Submits the default changeset with the issues' actions and owners:
  // whether the core answered that it was made.
  bool SubmitWith(const std::vector<VRO::TIssue>& aWith, const std::vector<uint32_t>& aActionIDs,
                  const std::vector<uint32_t>& aOwnerIDs, const wchar_t* pszHours)
  {
    VCM::CArray<VRO::TIssue> aIssues;
    VCM::CArray<unsigned int> aActions;
    VCM::CArray<unsigned int> aOwners;
    for (size_t n = 0; n < aWith.size(); ++n)
    {
      aIssues.Add(aWith[n]);
      aActions.Add(aActionIDs[n]);
      aOwners.Add(aOwnerIDs[n]);
    }
    VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
    if (!submit.IsOk())
      return false;
    const bool bRefused =
      submit->SubmitToServer(L"with issues", nullptr, &aIssues, &aActions, &aOwners, L"fixed it", pszHours);
    submit->Release();
    return !bRefused;
  }
};

TEST_F(SubmitIssuesTest, TheIssuesActionsCommitWithTheChangeset)
{
  // The submit's action may hand the issue to any user.
  Store().Exec("UPDATE issue_action SET end_users = x'000100000000', end_user_type = 2 WHERE id = 3");
  const VRO::TIssue first = NewBug(L"first");
  const VRO::TIssue second = NewBug(L"second");
  ASSERT_NE(first.nId, 0u);
  ASSERT_NE(second.nId, 0u);
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "with issues\n");
  const int nBefore = std::stoi(Changesets());

  ASSERT_TRUE(SubmitWith({first, second}, {RESOLVE, COMMENT}, {UserID("B"), 0}, L"1.5"));

  ASSERT_EQ(std::stoi(Changesets()), nBefore + 1);
  const std::string strNew = Store().Texts("SELECT max(id) FROM changeset")[0];
  // The first went to Resolved and to B, the second stayed open and A's;
  // each history entry names the new changeset.
  EXPECT_EQ(Issue(first.nId), (std::vector<std::string>{"2 B", "1  " + std::string(" 0"), "3 1.5 fixed it " + strNew}));
  EXPECT_EQ(Issue(second.nId),
            (std::vector<std::string>{"1 A", "1  " + std::string(" 0"), "2 1.5 fixed it " + strNew}));
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>());
}

// One action the server refuses refuses the submit: no changeset, no issue
// moved, the items still to submit; the refusal's status is the event log's.
TEST_F(SubmitIssuesTest, OneRefusedActionRefusesTheWholeSubmit)
{
  const VRO::TIssue open = NewBug(L"open");
  VRO::TIssue resolved = NewBug(L"resolved");
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "first\n");
  // Resolved by a submit of its own, so that Comment is no longer valid.
  ASSERT_TRUE(SubmitWith({resolved}, {RESOLVE}, {0}, L""));
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "second\n");
  const std::string strBefore = Changesets();
  const std::vector<std::string> aOpenBefore = Issue(open.nId);
  const std::vector<std::string> aResolvedBefore = Issue(resolved.nId);
  ASSERT_EQ(aResolvedBefore.size(), 3u);
  EXPECT_EQ(aResolvedBefore[0], "2 A");

  EXPECT_FALSE(SubmitWith({open, resolved}, {RESOLVE, COMMENT}, {0, 0}, L"2"));

  EXPECT_EQ(Changesets(), strBefore);
  EXPECT_EQ(Issue(open.nId), aOpenBefore);
  EXPECT_EQ(Issue(resolved.nId), aResolvedBefore);
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(Store().Texts("SELECT name FROM event WHERE name LIKE 'Submit to stream %'"),
            std::vector<std::string>{"Submit to stream " + std::to_string(DEMO_DEV) + " by A refused: status 1"});
  // The refused action is the event log's too, and no action was logged
  // as performed by the refused submit.
  EXPECT_EQ(Store().Texts("SELECT count(*) FROM event WHERE name LIKE 'Refused: A may not perform ''Comment''%'"),
            std::vector<std::string>{"1"});
  EXPECT_EQ(Store().Texts("SELECT count(*) FROM event WHERE name LIKE 'A performed ''Resolve''%'"),
            std::vector<std::string>{"1"});
}

// Each kind of refusal an action meets refuses the submit with its own
// status and leaves the issues and the items as they were; the core tells
// the user which action on which issue was refused, as the server names
// them (an action of no name of the type by its number).
TEST_F(SubmitIssuesTest, EveryRefusalOfAnActionIsTheSubmitsStatus)
{
  const VRO::TIssue first = NewBug(L"first");
  const VRO::TIssue second = NewBug(L"second");
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  WriteFile(m_strA + "/a.txt", "refused\n");
  const std::string strBefore = Changesets();
  const std::vector<std::string> aFirst = Issue(first.nId);
  const std::vector<std::string> aSecond = Issue(second.nId);
  struct TCase
  {
    const char* pszName;
    const char* pszSetUp;
    std::vector<VRO::TIssue> aIssues;
    std::vector<uint32_t> aActions;
    std::vector<uint32_t> aOwners;
    int nStatus;
    // The action and the issue the message names.
    const char* pszAction;
    const VRO::TIssue& refused;
  };
  const std::vector<TCase> aCases = {
    {"one issue named twice", "", {first, first}, {COMMENT, RESOLVE}, {0, 0}, 1, "Resolve", first},
    {"a new owner the action does not list",
     "",
     {first, second},
     {COMMENT, RESOLVE},
     {0, UserID("B")},
     1,
     "Resolve",
     second},
    {"an action of another type's number", "", {first, second}, {COMMENT, 99}, {0, 0}, 1, "99", second},
    // Comment's operators: a group nobody is in.
    {"not an operator of the action",
     "UPDATE issue_action SET operators = x'0001000003E7' WHERE id = 2",
     {first, second},
     {RESOLVE, COMMENT},
     {0, 0},
     4,
     "Comment",
     second},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    if (tCase.pszSetUp[0] != 0)
      Store().Exec(tCase.pszSetUp);
    m_tProxy.m_aErrors.clear();
    EXPECT_FALSE(SubmitWith(tCase.aIssues, tCase.aActions, tCase.aOwners, L""));
    EXPECT_EQ(m_tProxy.m_aErrors, std::vector<VCM::CString>{wxString::Format(
                                    L"The changeset was not submitted: the action '%s' on issue '%s' was refused.",
                                    tCase.pszAction, tCase.refused.strRef.ToString().wc_str())});
    EXPECT_EQ(Changesets(), strBefore);
    EXPECT_EQ(Issue(first.nId), aFirst);
    EXPECT_EQ(Issue(second.nId), aSecond);
    EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(Store().Texts("SELECT name FROM event WHERE name LIKE 'Submit to stream %' ORDER BY id DESC LIMIT 1"),
              std::vector<std::string>{"Submit to stream " + std::to_string(DEMO_DEV) + " by A refused: status " +
                                       std::to_string(tCase.nStatus)});
  }
}

// Arrays that do not pair up, or empty ones, are the core's to settle:
// the first sends nothing, the second is a submit without issues.
TEST_F(SubmitIssuesTest, ArraysThatDoNotPairUpSendNothing)
{
  const VRO::TIssue bug = NewBug(L"unpaired");
  ASSERT_TRUE(EditInto(A(), L"a.txt", L""));
  const std::string strBefore = Changesets();
  VCM::CArray<VRO::TIssue> aIssues;
  aIssues.Add(bug);
  VCM::CArray<unsigned int> aNoActions;
  VCM::CArray<unsigned int> aOwners;
  aOwners.Add(0);
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = Begin(L"Default");
  ASSERT_TRUE(submit.IsOk());
  EXPECT_TRUE(submit->SubmitToServer(L"unpaired", nullptr, &aIssues, &aNoActions, &aOwners, L"text", L"1"));
  EXPECT_TRUE(submit->SubmitToServer(L"no actions", nullptr, &aIssues, nullptr, &aOwners, L"text", L"1"));
  EXPECT_EQ(Changesets(), strBefore);
  EXPECT_EQ(ItemsOf(L"Default"), std::vector<std::string>{"a.txt"});
  VCM::CArray<VRO::TIssue> aNone;
  VCM::CArray<unsigned int> aNoNumbers;
  EXPECT_FALSE(submit->SubmitToServer(L"no issue", nullptr, &aNone, &aNoNumbers, &aNoNumbers, L"", L""));
  submit->Release();
  EXPECT_EQ(std::stoi(Changesets()), std::stoi(strBefore) + 1);
  EXPECT_EQ(Issue(bug.nId).size(), 2u);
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
