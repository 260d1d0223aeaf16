// Merges into a workspace of A on demo: the merge state's start writes one
// pending changeset marked as a merge into the workspace's database (or
// nothing at all), its integration brings the source's files in (a file
// changed on both sides becoming a conflict), and the submit of the merge
// changeset writes the links; the store's and the workspace's tables show
// what each step wrote.

#include "PathExists.h"
#include "ChangeFixture.h"
#include "StoreRows.h"

#include "VROIntegStateMerge.h"
#include "VROIntegStateRemote.h"
#include "VROIssueEnum.h"
#include "VROMergeState.h"
#include "VROSlowMergeState.h"
#include "VRWChangeItemEnum.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"

#include <functional>

namespace KOLVEX {
namespace TEST {
namespace {

constexpr unsigned int DEMO = 1;
constexpr unsigned int SOURCE = 2;
constexpr int PROPERTY_MERGE = 5;

// A merge's selection and what Start is given besides.
struct TMergeCase
{
  const char* pszName;
  unsigned int nSource;
  std::vector<std::string> aSelected;
  std::string strDescription;
  unsigned int nOptions;
  // All changes instead of the selection.
  bool bAll;
  // What the start answers: 1 refused, 5 nothing to merge.
  uint8_t nStatus = 0;
};

class WorkspaceMergeTest : public ChangeTest
{
protected:
  void SetUp() override
  {
    ChangeTest::SetUp();
    m_strDemo = NewFolder("WD");
    VCM::CArray<VCM::CFilePath> aLocal;
    aLocal.Add(VCM::CFilePath(VCM::CString(m_strDemo.c_str(), wxConvUTF8)));
    VCM::CArray<VCM::CFilePath> aStream;
    aStream.Add(VCM::CFilePath());
    uint32_t nID = 0;
    ASSERT_TRUE(Workspaces().AddWorkspace(DEMO, 0, L"/demo", aStream, aLocal, &nID, false, false, false, L"Demo",
                                          false, false));
    m_tDemo = Workspaces().GetWorkspaceByID(nID);
    ASSERT_TRUE(m_tDemo.IsOk());
    ASSERT_TRUE(Update(D()));
  }

  VRW::CWorkspace& D() { return *m_tDemo.GetObject(); }

  std::string Store(const char* pszSql) { return SRV::TEST::StoreRows(m_tDir.File("server-data") + "/server.sqlite", pszSql); }
  std::string Store(const std::string& strSql) { return Store(strSql.c_str()); }
  // The number the store's next changeset takes, whatever the seed holds.
  unsigned int NextChangeset() { return static_cast<unsigned int>(std::stoul(Store("SELECT max(id) FROM changeset"))) + 1; }
  std::string Local(const char* pszSql)
  {
    return SRV::TEST::StoreRows(D().GetDB()->GetPath().ToUTF8String(), pszSql);
  }
  // The workspace's tables (the table engine makes a table at its first
  // write) and every row the merge could write, there and in the store.
  std::string Written()
  {
    std::string strRows = Local("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    const std::string strTables = ";" + strRows + ";";
    for (const char* pszTable : {"change", "change_item", "merge_change", "merge_item"})
      if (strTables.find(std::string(";") + pszTable + ";") != std::string::npos)
        strRows += "/" + Local((std::string("SELECT * FROM ") + pszTable).c_str());
    return strRows + "/" + Store("SELECT * FROM merge_log") + "/" + Store("SELECT * FROM workspace_merge") + "/" +
           Store("SELECT * FROM workspace_merge_change");
  }

  // A merge of the workspace with what fnChoose gives it, started: true
  // when Start wrote it (then finalised), else cleaned up; its status in
  // pStatus.
  bool RunMerge(const std::function<void(VRO::CMergeState&)>& fnChoose, uint8_t* pStatus)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(D())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CMergeState> merge =
      view.IsOk() ? view->BeginMerge(VRW::CWorkspacePtr(&D())) : VRW::TObjectInvokeRef<VRO::CMergeState>();
    EXPECT_TRUE(merge.IsOk());
    if (!merge.IsOk())
      return false;
    fnChoose(*merge.GetObject());
    const bool bStarted = merge->Start();
    if (pStatus != nullptr)
      *pStatus = merge->GetStartStatus();
    if (bStarted)
      merge->Finalise();
    else
      merge->Cleanup();
    merge->Release();
    return bStarted;
  }

  bool Merge(const TMergeCase& c, uint8_t* pStatus = nullptr)
  {
    return RunMerge([&](VRO::CMergeState& merge) { Choose(merge, c); }, pStatus);
  }

  static void Choose(VRO::CMergeState& state, const TMergeCase& c)
  {
    VRO::CMergeState* merge = &state;
    merge->SetSourceStream(c.nSource);
    if (c.bAll)
      merge->ProcessAllChanges();
    else
    {
      merge->ProcessSelectedChanges();
      for (const std::string& strID : c.aSelected)
        merge->AddSelectedChange(VCM::CString::FromUTF8Strict(strID));
    }
    merge->AddSrcDestPair(VCM::CFilePath(), VCM::CFilePath(), VCM::CString::FromUTF8Strict(c.strDescription));
    merge->SetOptions(c.nOptions);
  }

  // The first pending changeset of the workspace.
  bool Pending(VRO::TChange& change, bool* pMerge = nullptr)
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = D().GetPendingChanges();
    if (!pending.IsOk() || !pending->GetFirst())
      return false;
    change = pending->GetChange();
    if (pMerge != nullptr)
    {
      *pMerge = false;
      pending->GetProperties().GetProperty(PROPERTY_MERGE, *pMerge);
    }
    return true;
  }

  // Integrates the first pending changeset as the client's integration
  // does: true when done, with the conflicts left.
  bool Integrate(bool& bConflicts)
  {
    VRO::TChange change;
    if (!Pending(change))
      return false;
    VRO::CIntegStateMerge state(nullptr, VRW::CWorkspacePtr(&D()), false, VCM::CString());
    const bool bDone = state.Start(1, false, change.nID) && state.Finalise();
    bConflicts = state.HasConflicts();
    return bDone;
  }

  std::string m_strDemo;
  VRW::TObjectRef<VRW::CWorkspace> m_tDemo;
};

TEST_F(WorkspaceMergeTest, TwoSelectedChangesetsMergeAsOnePendingChangesetAndTheirSubmitLinksThem)
{
  ASSERT_TRUE(Merge({"two", DEMO_DEV, {"2", "3"}, "two\n", 16, false}));
  VRO::TChange change;
  bool bMerge = false;
  ASSERT_TRUE(Pending(change, &bMerge));
  EXPECT_TRUE(bMerge);
  EXPECT_EQ(change.pszDescription, VCM::CString(L"two\n"));
  EXPECT_EQ(change.nItemCount, 1u) << "a.txt, which both changed";
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = D().GetPendingChanges();
    ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
    VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = pending->GetItems(nullptr);
    ASSERT_TRUE(items.IsOk() && items->GetFirst()) << "the pending merge lists the file it brings";
    EXPECT_EQ(items->GetItem().pszPath.GeneratePath(), VCM::CString(L"a.txt"));
    EXPECT_EQ(items->GetItem().nType, static_cast<uint16_t>(VDB::TChangeItemRecord::TYPE_EDIT));
    EXPECT_EQ(items->GetItem().pszChangeID, change.pszID);
    EXPECT_FALSE(items->GetNext());
  }
  EXPECT_EQ(Store("SELECT kind, source_stream_id, dest_stream_id, refs, rollback, changeset_id, detail FROM merge_log"),
            "workspace|2|1|2,3|0|0|options 16");
  EXPECT_EQ(Local("SELECT path, action, state FROM merge_item"), "a.txt|1|0");
  EXPECT_EQ(ReadFile(m_strDemo + "/a.txt"), "a 1\n") << "nothing on disk before the integration";

  bool bConflicts = true;
  ASSERT_TRUE(Integrate(bConflicts));
  EXPECT_FALSE(bConflicts);
  EXPECT_EQ(ReadFile(m_strDemo + "/a.txt"), "a 3\n");
  EXPECT_FALSE(Pending(change)) << "nothing left to integrate";
  EXPECT_EQ(Local("SELECT c.IDText, c.IsMerge, i.Name, i.Type, i.CheckedOut FROM change c "
                  "JOIN change_item i ON i.ChangeID = c.ChangeID"),
            "Merge 1|1|a.txt|1|1");

  const unsigned int nNext = NextChangeset();
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(D(), L"two", &nChangeset), 0);
  ASSERT_EQ(nChangeset, nNext);
  const std::string strNew = std::to_string(nChangeset);
  EXPECT_EQ(Store("SELECT dest_changeset, source_changeset, items FROM integration WHERE dest_changeset = " + strNew),
            strNew + "|2|1;" + strNew + "|3|1");
  EXPECT_EQ(Store("SELECT refno, state FROM merge_state WHERE refno IN (2, 3)"), "") << "no longer pending";
  EXPECT_EQ(Store("SELECT * FROM workspace_merge"), "");
  EXPECT_EQ(Local("SELECT * FROM merge_change"), "");

  // Integrated now, 2 and 3 are no longer among every change to merge.
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(D())->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CMergeState> merge = view->BeginMerge(VRW::CWorkspacePtr(&D()));
  ASSERT_TRUE(merge.IsOk());
  merge->ProcessAllChanges();
  VCM::CString strDescription;
  ASSERT_TRUE(merge->GetMergeDescription(strDescription, DEMO_DEV));
  EXPECT_EQ(strDescription, VCM::CString(L"a.txt, revision 5\n\nEdit b on dev\n"))
    << "4 is excluded on the rule, 1 came with the seed";
  merge->Release();
}

// A changeset of the workspace's own stream rolled back in the workspace:
// a proxy released without Commit leaves nothing pending; one that
// commits leaves the reverse as a pending merge, whose integration brings
// the file back as it was before the changeset.
TEST_F(WorkspaceMergeTest, RollingBackAChangesetInTheWorkspaceWaitsAsAPendingMergeOnlyOnceCommitted)
{
  // An edit of a.txt submitted from the workspace.
  const unsigned int nEdit = SubmitEdit(D(), m_strDemo, L"a.txt", "a 2\n");
  ASSERT_NE(nEdit, 0u);
  const VCM::CString strID(std::to_wstring(nEdit));
  const std::string strBefore = ReadFile(m_strDemo + "/a.txt");
  VRO::TChange change;
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = D().GetChangeProxy(nullptr, true);
    ASSERT_TRUE(proxy.IsOk());
    ASSERT_EQ(proxy->RollbackChange(strID, 0), 0);
  }
  EXPECT_FALSE(Pending(change)) << "dropped without Commit";
  EXPECT_EQ(Local("SELECT * FROM merge_change"), "");

  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = D().GetChangeProxy(nullptr, true);
    ASSERT_TRUE(proxy.IsOk());
    ASSERT_EQ(proxy->RollbackChange(strID, 0), 0);
    ASSERT_FALSE(proxy->Commit(false));
  }
  bool bMerge = false;
  ASSERT_TRUE(Pending(change, &bMerge));
  EXPECT_TRUE(bMerge);
  EXPECT_EQ(change.nItemCount, 1u);
  EXPECT_EQ(ReadFile(m_strDemo + "/a.txt"), strBefore) << "nothing on disk before the integration";
  bool bConflicts = true;
  ASSERT_TRUE(Integrate(bConflicts));
  EXPECT_FALSE(bConflicts);
  EXPECT_EQ(ReadFile(m_strDemo + "/a.txt"), "a 1\n") << "as before the edit";

  // Nothing of that number to take back.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = D().GetChangeProxy(nullptr, true);
  EXPECT_NE(proxy->RollbackChange(VCM::CString(L"999999"), 0), 0);
}

TEST_F(WorkspaceMergeTest, AFileChangedOnBothSidesBecomesAConflictOfTheMergeChangeset)
{
  ASSERT_TRUE(Merge({"edit_b", DEMO_DEV, {"9"}, "", 0, false}));
  bool bConflicts = false;
  ASSERT_TRUE(Integrate(bConflicts));
  EXPECT_TRUE(bConflicts);
  EXPECT_EQ(ReadFile(m_strDemo + "/dir/b.txt"), "dir b on demo\n") << "the workspace's bytes kept";
  VRO::TChange change;
  bool bMerge = false;
  ASSERT_TRUE(Pending(change, &bMerge));
  EXPECT_TRUE(bMerge && change.bHasConflicts);
  EXPECT_EQ(Local("SELECT i.Name, i.Conflict, i.CheckedOut FROM change_item i"), "dir/b.txt|1|1");
  EXPECT_EQ(Local("SELECT path, source_revision, state FROM merge_item"), "dir/b.txt|2|1")
    << "the source's revision to resolve it with";
}

void PrintTo(const TMergeCase& c, std::ostream* pOut)
{
  *pOut << c.pszName;
}

TEST_F(WorkspaceMergeTest, AnotherUsersWorkspaceTakesNoMerge)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = m_tB.m_pView->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  EXPECT_FALSE(view->BeginMerge(VRW::CWorkspacePtr(&D())).IsOk()) << "the demo workspace is A's";
  EXPECT_TRUE(view->BeginMerge(VRW::CWorkspacePtr(&B())).IsOk());
}

TEST_F(WorkspaceMergeTest, ASourceTheUserMayNotReadGivesNothing)
{
  // demo_test's own list: everyone may submit to it, nobody read it.
  const uint16_t SET_STREAM_ACCESS = 172;
  VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(D())->GetReposViewOnline();
  ASSERT_TRUE(view.IsOk());
  VCM::CBuffer arguments;
  for (uint32_t nValue : {3u, 1u, 0u, 0x4u})
    arguments.Add(nValue);
  VCM::CBuffer reply = view->MethodCall(SET_STREAM_ACCESS, arguments, false);
  uint8_t nSet = 0xFF;
  reply.Get(nSet);
  ASSERT_EQ(nSet, 0);
  const std::string strBefore = Store("SELECT * FROM merge_log");
  uint8_t nStatus = 0;
  EXPECT_FALSE(Merge({"unreadable", 3, {"6"}, "", 0, false}, &nStatus));
  EXPECT_EQ(nStatus, 4);
  EXPECT_EQ(Store("SELECT * FROM merge_log"), strBefore);
}

// Merges by issue: the demo's open bug names demo_dev's changeset 2, the
// resolved one changeset 3; neither is integrated into demo.
class IssueMergeTest : public WorkspaceMergeTest
{
protected:
  std::vector<std::string> ServerArgs() const override { return {"--seed-merge-issues"}; }

  uint32_t IssueOf(const char* pszSummary)
  {
    return static_cast<uint32_t>(
      std::stoul(Store((std::string("SELECT issue_id FROM issue_value WHERE value = '") + pszSummary + "'").c_str())));
  }

  // True when Start wrote the merge; its status in nStatus.
  bool MergeIssues(const std::vector<uint32_t>& aIssues, uint8_t& nStatus)
  {
    VCM::CArray<unsigned int> aIDs;
    for (uint32_t nID : aIssues)
      aIDs.Add(nID);
    return RunMerge([&](VRO::CMergeState& merge) { merge.ProcessIssues(aIDs); }, &nStatus);
  }

  size_t Offered()
  {
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = ViewOf(D())->GetReposViewOnline()->GetMergedIssueEnum(DEMO, 0, 1);
    size_t nCount = 0;
    VRO::TIssue issue;
    unsigned int nPosition = 0;
    for (bool bMore = issues.IsOk() && issues->GetFirst(issue, nPosition); bMore;
         bMore = issues->GetNext(issue, nPosition))
      ++nCount;
    return nCount;
  }

  void StoreExec(const char* pszSql)
  {
    sqlite3* pDb = nullptr;
    ASSERT_EQ(
      sqlite3_open_v2((m_tDir.File("server-data") + "/server.sqlite").c_str(), &pDb, SQLITE_OPEN_READWRITE, nullptr),
      SQLITE_OK);
    sqlite3_busy_timeout(pDb, 5000);
    EXPECT_EQ(sqlite3_exec(pDb, pszSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
    sqlite3_close(pDb);
  }
};

// The open bug's changeset comes in from its own stream; once its merge is
// submitted, the bug is no longer offered for demo.
TEST_F(IssueMergeTest, AnIssuesChangesetMergesFromItsStreamAndOnceSubmittedTheIssueIsNoLongerOffered)
{
  ASSERT_EQ(Offered(), 2u);
  uint8_t nStatus = 0xFF;
  ASSERT_TRUE(MergeIssues({IssueOf("Greeting reads wrong on dev")}, nStatus));
  EXPECT_EQ(nStatus, 0);
  VRO::TChange change;
  bool bMerge = false;
  ASSERT_TRUE(Pending(change, &bMerge));
  EXPECT_TRUE(bMerge);
  EXPECT_EQ(Store("SELECT kind, source_stream_id, dest_stream_id, refs FROM merge_log"), "workspace|2|1|2");
  bool bConflicts = true;
  ASSERT_TRUE(Integrate(bConflicts));
  EXPECT_FALSE(bConflicts);
  EXPECT_EQ(ReadFile(m_strDemo + "/a.txt"), "a 2\n");
  unsigned int nChangeset = 0;
  ASSERT_EQ(Submit(D(), L"bug", &nChangeset), 0);
  EXPECT_EQ(
    Store(("SELECT source_changeset FROM integration WHERE dest_changeset = " + std::to_string(nChangeset)).c_str()),
    "2");
  EXPECT_EQ(Offered(), 1u) << "only the resolved bug is left";
}

// Nothing to merge writes nothing; the changesets of one issue in two
// streams are refused rather than fetched from the wrong one.
TEST_F(IssueMergeTest, NothingToMergeAndChangesetsOfTwoStreamsStartNothing)
{
  const std::string strBefore = Written();
  uint8_t nStatus = 0xFF;
  EXPECT_FALSE(MergeIssues({999}, nStatus));
  EXPECT_EQ(nStatus, 5) << "no such issue: nothing to merge";
  EXPECT_EQ(Written(), strBefore);
  const uint32_t nOpen = IssueOf("Greeting reads wrong on dev");
  StoreExec(("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
             "VALUES (" +
             std::to_string(nOpen) + ", 2, 0, 6, '', '', 0)")
              .c_str());
  EXPECT_FALSE(MergeIssues({nOpen}, nStatus));
  EXPECT_EQ(nStatus, 1);
  EXPECT_EQ(Written(), strBefore);
}

// With fully merged issues required on demo, a merge by issue that leaves
// a changeset of an issue it carries on demo_dev is refused and stores
// nothing; once every changeset of those issues comes along it is stored.
class FullyMergedIssueTest : public IssueMergeTest
{
protected:
  void SetUp() override
  {
    IssueMergeTest::SetUp();
    // The fixed bug names the open bug's changeset too: it has two.
    StoreExec(("INSERT INTO issue_history (issue_id, action_id, operator_id, change_id, description, hours, time) "
               "VALUES (" +
               std::to_string(IssueOf("Greeting fixed on dev")) + ", 2, 0, 2, '', '', 0)")
                .c_str());
    StoreExec("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, merged_ok, "
              "fully_merged) SELECT repository_id, id, 0, 0, '', 0, 1 FROM stream WHERE id = 1");
  }

  // The merge by issue, integrated: the submit's status.
  uint8_t MergeAndSubmit(const std::vector<uint32_t>& aIssues, unsigned int& nChangeset)
  {
    uint8_t nStatus = 0xFF;
    EXPECT_TRUE(MergeIssues(aIssues, nStatus));
    bool bConflicts = true;
    EXPECT_TRUE(Integrate(bConflicts));
    EXPECT_FALSE(bConflicts);
    return Submit(D(), L"bugs", &nChangeset);
  }
};

TEST_F(FullyMergedIssueTest, AMergeLeavingTheSecondChangesetOfAnIssueIsRefusedWithNothingStored)
{
  const std::string strBefore = Store("SELECT COUNT(*) FROM changeset") + "/" + Store("SELECT * FROM integration");
  unsigned int nChangeset = 0;
  EXPECT_EQ(MergeAndSubmit({IssueOf("Greeting reads wrong on dev")}, nChangeset), 28)
    << "changeset 2 carries the fixed bug, whose changeset 3 stays behind";
  EXPECT_EQ(nChangeset, 0u);
  EXPECT_EQ(Store("SELECT COUNT(*) FROM changeset") + "/" + Store("SELECT * FROM integration"), strBefore);
  EXPECT_EQ(Store("SELECT COUNT(*) FROM workspace_merge"), "1") << "the merge waits for another submit";
  // A row for another user asks nothing of this one.
  StoreExec("UPDATE issue_requirement SET principal_id = 77");
  EXPECT_EQ(Submit(D(), L"bugs", &nChangeset), 0);
}

TEST_F(FullyMergedIssueTest, AMergeBringingBothChangesetsIsStored)
{
  unsigned int nChangeset = 0;
  ASSERT_EQ(MergeAndSubmit({IssueOf("Greeting fixed on dev")}, nChangeset), 0);
  EXPECT_EQ(Store(("SELECT source_changeset FROM integration WHERE dest_changeset = " + std::to_string(nChangeset) +
                   " ORDER BY 1")
                    .c_str()),
            "2;3");
}

// The interactive merge: its start makes a temporary workspace of the
// destination holding the change integrated, the remote integration
// resolves and saves it into the destination and removes the workspace.
class InteractiveMergeTest : public WorkspaceMergeTest
{
protected:
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> StartSlow(const wchar_t* pszChange, unsigned int nInto, bool bRollback)
  {
    VRW::TObjectInvokeRef<VRO::CReposView> view = ViewOf(D())->GetReposViewOnline();
    VRW::TObjectInvokeRef<VRO::CSlowMergeState> slow = view->BeginSlowMerge();
    EXPECT_TRUE(slow.IsOk());
    if (slow.IsOk() &&
        !slow->Start(VCM::CFilePath(VCM::CString::FromUTF8Strict(m_strTemp)), SOURCE_STREAM, pszChange, nInto,
                     bRollback, false))
      slow = VRW::TObjectInvokeRef<VRO::CSlowMergeState>();
    return slow;
  }

  static constexpr unsigned int SOURCE_STREAM = 2;
  std::string m_strTemp = NewFolder("tmp");
};

TEST_F(InteractiveMergeTest, TheSeedsConflictIsResolvedInTheTemporaryWorkspaceAndSavedWithItsLink)
{
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> slow = StartSlow(L"9", DEMO, false);
  ASSERT_TRUE(slow.IsOk());
  EXPECT_EQ(slow->GetChange().pszDescription, VCM::CString(L"Edit b on dev"));
  ASSERT_TRUE(slow->refWorkspace.IsOk());
  VRW::CWorkspace& temp = *slow->refWorkspace.GetObject();
  const std::string strFolder = slow->GetWorkspaceFolder();
  EXPECT_EQ(strFolder.compare(0, m_strTemp.size() + 1, m_strTemp + "/"), 0) << strFolder;
  EXPECT_EQ(temp.GetStreamID(), DEMO);
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = temp.GetPendingChanges();
  ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
  bool bMerge = false;
  EXPECT_TRUE(pending->GetProperties().GetProperty(PROPERTY_MERGE, bMerge) && bMerge);
  EXPECT_TRUE(pending->GetChange().bHasConflicts);
  EXPECT_EQ(ReadFile(strFolder + "/dir/b.txt"), "dir b on demo\n");

  VRO::CIntegStateRemote remote(slow->GetConnection(), slow.GetObject(), false, VCM::CString());
  uint32_t nChangeset = 0;
  EXPECT_EQ(remote.Save(L"merged", nChangeset), 1) << "a conflict is left";
  EXPECT_FALSE(remote.ResolveItem(L"a.txt", "x")) << "no conflict there";
  ASSERT_TRUE(remote.ResolveItem(L"dir/b.txt", "dir b on both\n"));
  const unsigned int nNext = NextChangeset();
  ASSERT_EQ(remote.Save(L"Edit b on dev, merged", nChangeset), 0);
  ASSERT_EQ(nChangeset, nNext);
  const std::string strNew = std::to_string(nChangeset);
  EXPECT_EQ(Store("SELECT c.stream_id, i.path, i.action, i.content FROM changeset c JOIN change_item i "
                  "ON i.changeset_id = c.id WHERE c.id = " + strNew),
            "1|dir/b.txt|edit|dir b on both\n");
  EXPECT_EQ(Store("SELECT dest_changeset, source_changeset, items FROM integration WHERE dest_changeset = " + strNew),
            strNew + "|9|1");
  EXPECT_EQ(Store("SELECT refno FROM merge_state WHERE refno = 9"), "") << "no longer pending";
  remote.Cleanup();
  EXPECT_FALSE(TEST::PathExists(strFolder));
  EXPECT_FALSE(slow->refWorkspace.IsOk());
  EXPECT_EQ(Store("SELECT COUNT(*) FROM workspace WHERE stream_id = 1"), "1") << "the user's own demo workspace";
  slow->Release();
}

// Resolved by hand as a pending changeset is: the conflict is the item,
// with the source's base, the source's revision as the server's version and
// the destination's bytes as the user's; the integration refuses while it
// is open, and once a side is taken it resolves and submits in one.
TEST_F(InteractiveMergeTest, TheConflictIsResolvedByHandAndTheIntegrationSubmitsIt)
{
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> slow = StartSlow(L"9", DEMO, false);
  ASSERT_TRUE(slow.IsOk());
  ASSERT_TRUE(slow->refWorkspace.IsOk());
  VRW::TObjectInvokeRef<VRW::CChangeEnum> pending = slow->refWorkspace.GetObject()->GetPendingChanges();
  ASSERT_TRUE(pending.IsOk() && pending->GetFirst());
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = pending->GetItems(nullptr);
  ASSERT_TRUE(items.IsOk() && items->GetFirst());
  const VRO::TChangeItem item = items->GetItem();
  EXPECT_EQ(item.pszPath.GeneratePath(L'/', false), VCM::CString(L"dir/b.txt"));
  EXPECT_FALSE(items->GetNext()) << "one conflict, listed as the pending changeset's item";

  VRO::CIntegStateRemote remote(slow->GetConnection(), slow.GetObject(), false, VCM::CString());
  ASSERT_TRUE(remote.PrepareResolve(true, pending->GetChange().nID));
  EXPECT_TRUE(remote.IsSubmitMode());
  const int nItem = remote.FindItem(item.tFileID);
  ASSERT_EQ(nItem, 0);
  EXPECT_EQ(remote.GetConflictType(nItem), VRO::CIntegState::CONFLICT_TEXT);
  EXPECT_EQ(ReadFile(remote.GetVersionFile(nItem, VRO::CIntegState::VERSION_BASE)), "dir b\n");
  EXPECT_EQ(ReadFile(remote.GetVersionFile(nItem, VRO::CIntegState::VERSION_SERVER)), "dir b on dev\n");
  EXPECT_EQ(ReadFile(remote.GetVersionFile(nItem, VRO::CIntegState::VERSION_LOCAL)), "dir b on demo\n");
  const std::string strBefore = Store("SELECT COUNT(*) FROM changeset");
  EXPECT_FALSE(remote.IntegrateItems(nullptr)) << "the conflict is open";
  EXPECT_EQ(Store("SELECT COUNT(*) FROM changeset"), strBefore);

  ASSERT_TRUE(remote.AcceptVersion(nItem, VRO::CIntegState::VERSION_SERVER));
  remote.SetDescription(L"Edit b on dev, by hand");
  const std::string strNew = std::to_string(NextChangeset());
  ASSERT_TRUE(remote.IntegrateItems(nullptr));
  EXPECT_EQ(Store("SELECT c.stream_id, c.description, i.path, i.content FROM changeset c JOIN change_item i "
                  "ON i.changeset_id = c.id WHERE c.id = " + strNew),
            "1|Edit b on dev, by hand|dir/b.txt|dir b on dev\n");
  EXPECT_EQ(Store("SELECT dest_changeset, source_changeset FROM integration WHERE dest_changeset = " + strNew),
            strNew + "|9");
  const std::string strFolder = slow->GetWorkspaceFolder();
  remote.Cleanup();
  EXPECT_FALSE(TEST::PathExists(strFolder));
  slow->Release();
}

TEST_F(InteractiveMergeTest, ARollbackTakesTheChangeBackOutWithoutALink)
{
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> slow = StartSlow(L"3", SOURCE_STREAM, true);
  ASSERT_TRUE(slow.IsOk());
  ASSERT_TRUE(slow->refWorkspace.IsOk());
  EXPECT_TRUE(slow->IsRollback());
  VRO::CIntegStateRemote remote(slow->GetConnection(), slow.GetObject(), false, VCM::CString());
  // Changesets 4 and 5 changed a.txt since: the user takes what 2 left.
  ASSERT_TRUE(remote.ResolveWithSource(L"a.txt"));
  EXPECT_EQ(ReadFile(slow->GetWorkspaceFolder() + "/a.txt"), "a 2\n");
  const unsigned int nNext = NextChangeset();
  uint32_t nChangeset = 0;
  ASSERT_EQ(remote.Save(L"Back out 3", nChangeset), 0);
  ASSERT_EQ(nChangeset, nNext);
  const std::string strNew = std::to_string(nChangeset);
  EXPECT_EQ(Store("SELECT c.stream_id, i.path, i.content FROM changeset c JOIN change_item i "
                  "ON i.changeset_id = c.id WHERE c.id = " + strNew),
            "2|a.txt|a 2\n");
  EXPECT_EQ(Store("SELECT * FROM integration WHERE dest_changeset = " + strNew), "");
  remote.Cleanup();
  slow->Release();
}

class WorkspaceMergeRefusedTest : public WorkspaceMergeTest, public ::testing::WithParamInterface<TMergeCase>
{
};

TEST_P(WorkspaceMergeRefusedTest, StartAnswersFalseAndNothingIsWritten)
{
  const TMergeCase& c = GetParam();
  const std::string strBefore = Written();
  uint8_t nStatus = 0;
  EXPECT_FALSE(Merge(c, &nStatus));
  EXPECT_EQ(nStatus, c.nStatus);
  EXPECT_EQ(Written(), strBefore);
  VRO::TChange change;
  EXPECT_FALSE(Pending(change));
}

std::vector<std::string> Many(size_t nCount)
{
  std::vector<std::string> aIDs;
  for (size_t i = 0; i < nCount; ++i)
    aIDs.push_back(i % 2 == 0 ? "2" : "3");
  return aIDs;
}

INSTANTIATE_TEST_SUITE_P(
  Cases, WorkspaceMergeRefusedTest,
  ::testing::Values(TMergeCase{"nothing_selected", SOURCE, {}, "", 0, false, 5},
                    TMergeCase{"unknown_changeset", SOURCE, {"99"}, "", 0, false, 1},
                    TMergeCase{"changeset_of_another_stream", SOURCE, {"6"}, "", 0, false, 1},
                    TMergeCase{"already_integrated", SOURCE, {"1"}, "", 0, false, 5},
                    TMergeCase{"source_is_the_workspaces_stream", DEMO, {"7"}, "", 0, false, 1},
                    TMergeCase{"unknown_stream", 99, {"2"}, "", 0, false, 1},
                    TMergeCase{"selected_100001", SOURCE, Many(100001), "", 0, false, 1},
                    TMergeCase{"description_64KiB_and_1", SOURCE, {"2"}, std::string(65537, 'd'), 0, false, 1},
                    TMergeCase{"id_text_256_bytes", SOURCE, {std::string(256, '2')}, "", 0, false, 1}),
  [](const ::testing::TestParamInfo<TMergeCase>& info) { return std::string(info.param.pszName); });

} // namespace
} // namespace TEST
} // namespace KOLVEX
