// Merge rules and the merge states of changesets on them, from the core's
// enumerations to the local server's store and back: what a rule holds,
// who may change it, which rules a user sees, how a changeset moves between
// the states, which changesets every kind of list along a rule shows, and
// that a refused change leaves the store as it was; and the stream
// enumeration's lock of a whole stream between the two users.

#include "DemoViewTest.h"
#include "StoreRows.h"

#include "KVXBaseException.h"
#include "VROChange.h"
#include "VROChangeEnum.h"
#include "VROMergePathChangeEnum.h"
#include "VROMergePathEnum.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VROStreamData.h"
#include "VROStreamEnum.h"
#include "VROSubmitState.h"

#include <sqlite3.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const unsigned int DEMO = 1;
const unsigned int DEMO_DEV = 2;
const unsigned int DEMO_TEST = 3;
// The root stream of the second repository.
const unsigned int OTHER = 11;
const unsigned int ANN = 1;
const unsigned int BOB = 2;
const uint32_t EVERY_PERMISSION = 0xFFFFFFFF;
const uint32_t READ = 0x2;
// Every right of a user's entry: bit 0x1 would make the entry a group's.
const uint32_t EVERY_USER_RIGHT = EVERY_PERMISSION & ~0x1u;

class ServerMergeRulesTest : public DemoViewTest
{
protected:
  // "ann" holds every right and, on every stream and its files, every
  // permission; "bob" only reads demo and demo_dev and their files: he may
  // not merge into demo, nor read demo_test.
  void SetUp() override { Start({}); }

  void Start(std::vector<std::string> aExtra)
  {
    std::vector<std::string> aArgs = {"--seed-demo", "--repository", "other:2",       "--add-user", "ann",
                                      "--add-user",  "bob",          "--user-rights", "none"};
    aArgs.insert(aArgs.end(), aExtra.begin(), aExtra.end());
    m_pServer = StartServer("server", aArgs, "pw\npw\n");
    LogIn(L"ann");
    ASSERT_TRUE(m_tView.IsOk());
    for (unsigned int nStream : {DEMO, DEMO_DEV})
    {
      ASSERT_EQ(SetStreamAccess(nStream, {{ANN, EVERY_PERMISSION}, {0, READ}}), 0);
      ASSERT_EQ(SetFileAccess(nStream, {{ANN, EVERY_USER_RIGHT}, {0, READ}}), 0);
    }
    ASSERT_EQ(SetStreamAccess(DEMO_TEST, {{ANN, EVERY_PERMISSION}}), 0);
    ASSERT_EQ(SetFileAccess(DEMO_TEST, {{ANN, EVERY_USER_RIGHT}}), 0);
  }

  // 3,000 more changesets of demo_dev pending on its rule into demo: a list
  // too long for one answer.
  void AddThreeThousandPendingOnDev()
  {
    Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
         "INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
         "SELECT 1, 2, '', 'Waiting change ' || i, '' FROM n;"
         "UPDATE changeset SET id_text = CAST(id AS TEXT) WHERE description GLOB 'Waiting change *';"
         "INSERT INTO merge_state (refno, source, destination, state) "
         "SELECT id, 2, 1, 1 FROM changeset WHERE description GLOB 'Waiting change *';");
  }

  static VRO::TMergePath Rule(unsigned int nSrc, unsigned int nDst, uint32_t nFlags = 0)
  {
    VRO::TMergePath rule;
    rule.nSrcStreamID = nSrc;
    rule.nDstStreamID = nDst;
    rule.nFlags = nFlags;
    return rule;
  }

  static VRO::TMergePathChange Move(uint32_t nRefNo, unsigned int nSrc, unsigned int nDst, uint16_t nState)
  {
    VRO::TMergePathChange move;
    move.nRefNo = nRefNo;
    move.nSrcStreamID = nSrc;
    move.nDstStreamID = nDst;
    move.nState = nState;
    return move;
  }

  VRW::TObjectInvokeRef<VRO::CMergePathEnum> Rules(unsigned int nDst = 0, unsigned int nSrc = 0,
                                                   bool bAvailableOnly = false)
  {
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = m_tView->GetMergePathEnum(nDst, nSrc, bAvailableOnly);
    EXPECT_TRUE(tRules.IsOk());
    return tRules;
  }

  // The rules listed, as "source>destination".
  std::vector<std::string> RulePairs(bool bAvailableOnly)
  {
    std::vector<std::string> aPairs;
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules(0, 0, bAvailableOnly);
    VRO::TMergePath rule;
    for (bool bAt = tRules->GetFirst(rule); bAt; bAt = tRules->GetNext(rule))
      aPairs.push_back(std::to_string(rule.nSrcStreamID) + ">" + std::to_string(rule.nDstStreamID));
    tRules->Release();
    return aPairs;
  }

  VRO::TMergePath RuleOf(unsigned int nSrc, unsigned int nDst)
  {
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules(nDst, nSrc);
    VRO::TMergePath rule;
    EXPECT_TRUE(tRules->GetFirst(rule));
    tRules->Release();
    return rule;
  }

  // The changesets of the rule in that state, by number; "denied" when the
  // server hands out no enumeration. The list read with the rows sent in
  // the answer must be the same, and leave no object on the server.
  std::string InState(unsigned int nSrc, unsigned int nDst, uint32_t nState)
  {
    const std::string strList = Listed(m_tView->EnumMergePathChanges(nSrc, nDst, nState));
    VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tRows = m_tView->ListMergePathChanges(nSrc, nDst, nState);
    EXPECT_EQ(Listed(tRows), strList) << nSrc << ">" << nDst << " state " << nState;
    if (tRows.IsOk())
    {
      EXPECT_EQ(tRows->GetHandle(), 0) << "a short list comes with the answer";
    }
    return strList;
  }

  // Each rule's list from the one call for many rules, as Listed gives it;
  // "refused" alone when the call as a whole is answered otherwise.
  std::vector<std::string> OfRules(const std::vector<VRO::TMergePath>& aRules, uint32_t nState,
                                   bool bAllInAnswer = true)
  {
    std::vector<VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum>> aLists;
    if (!m_tView->ListMergePathChangesOfRules(aRules, nState, aLists))
    {
      EXPECT_TRUE(aLists.empty()) << "no list from a refused call";
      return {"refused"};
    }
    EXPECT_EQ(aLists.size(), aRules.size());
    std::vector<std::string> aListed;
    for (VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum>& tList : aLists)
    {
      if (tList.IsOk() && bAllInAnswer)
      {
        EXPECT_EQ(tList->GetHandle(), 0) << "the rows come with the answer";
      }
      aListed.push_back(Listed(tList));
    }
    return aListed;
  }

  static std::string Listed(VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges)
  {
    if (!tChanges.IsOk())
      return "denied";
    std::string strList;
    VRO::TChange change;
    for (bool bAt = tChanges->GetFirst(change); bAt; bAt = tChanges->GetNext(change))
      strList += (strList.empty() ? "" : ",") + std::to_string(change.nID);
    tChanges->Release();
    return strList;
  }

  // The changesets of a submitted-changes kind, newest first, as
  // "id:state" with "<links" when the changeset has links; "denied" when the
  // server hands out no enumeration.
  std::string Submitted(unsigned int nStream, uint32_t nKind, unsigned int nOther)
  {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> tChanges = m_tView->EnumSubmittedChanges(nStream, nKind, nOther, false, L"");
    if (!tChanges.IsOk())
      return "denied";
    std::string strList;
    VRO::TChange change;
    for (bool bAt = tChanges->GetFirst(change); bAt; bAt = tChanges->GetNext(change))
    {
      strList += (strList.empty() ? "" : ",") + std::to_string(change.nID) + ":" + std::to_string(change.nIntegState);
      for (int i = 0; i < change.aIntegs.GetCount(); ++i)
        strList += "<" + std::to_string(change.aIntegs[i].nID) + "'" + change.aIntegs[i].strName.utf8_string() + "'";
    }
    tChanges->Release();
    return strList;
  }

  // Writes into the running server's store, as another program could.
  void Exec(const char* pszSql)
  {
    sqlite3* pDb = nullptr;
    ASSERT_EQ(sqlite3_open((m_tDir.File("server-data") + "/server.sqlite").c_str(), &pDb), SQLITE_OK);
    sqlite3_busy_timeout(pDb, 5000);
    EXPECT_EQ(sqlite3_exec(pDb, pszSql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(pDb);
    sqlite3_close(pDb);
  }

  std::string MergeTables()
  {
    return Rows("SELECT * FROM merge_path ORDER BY id") + "/" +
           Rows("SELECT * FROM merge_state ORDER BY refno, source, destination") + "/" +
           Rows("SELECT id, name FROM event ORDER BY id");
  }

};

TEST_F(ServerMergeRulesTest, ARuleIsStoredWithItsFiltersAndFlagsOnceForItsPairAndGoesWithItsStates)
{
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules();
  VRO::TMergePath rule = Rule(DEMO_TEST, DEMO_DEV, 1);
  rule.propFilters.SetString(1, L"*.c");
  rule.propFilters.SetString(2, L"*.o");
  ASSERT_EQ(tRules->Add(rule), 0);
  EXPECT_EQ(rule.nID, 3u) << "after the demo's two rules";
  VCM::CString strInclude;
  VCM::CString strExclude;
  EXPECT_TRUE(rule.propFilters.GetString(1, strInclude) && rule.propFilters.GetString(2, strExclude));
  EXPECT_EQ(strInclude, VCM::CString(L"*.c"));
  EXPECT_EQ(strExclude, VCM::CString(L"*.o"));
  EXPECT_EQ(rule.nFlags, 1u);

  VRO::TMergePath again = Rule(DEMO_TEST, DEMO_DEV);
  EXPECT_EQ(tRules->Add(again), 5);
  EXPECT_EQ(Rows("SELECT count(*) FROM merge_path WHERE source_stream_id = 3 AND dest_stream_id = 2"), "1");
  VRO::TMergePath same = Rule(DEMO_DEV, DEMO_DEV);
  EXPECT_EQ(tRules->Add(same), 1);

  // The client sends back what it read: an unknown bit stays as it is.
  rule.nFlags = 0x11;
  ASSERT_EQ(tRules->Update(rule), 0);
  rule.nFlags |= 0x2;
  ASSERT_EQ(tRules->Update(rule), 0);
  EXPECT_EQ(RuleOf(DEMO_TEST, DEMO_DEV).nFlags, 0x13u);

  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges = m_tView->EnumMergePathChanges(DEMO_TEST, DEMO_DEV, 1);
  ASSERT_TRUE(tChanges.IsOk());
  ASSERT_EQ(tChanges->Add(Move(6, DEMO_TEST, DEMO_DEV, 1)), 0);
  EXPECT_EQ(RuleOf(DEMO_TEST, DEMO_DEV).nPendingCount, 1u);
  tChanges->Release();

  EXPECT_EQ(tRules->Delete(rule.nID), 0);
  EXPECT_EQ(Rows("SELECT count(*) FROM merge_state WHERE source = 3"), "0");
  EXPECT_EQ(Rows("SELECT count(*) FROM merge_path WHERE id = 3"), "0");
  EXPECT_EQ(Rows("SELECT name FROM event WHERE name LIKE 'Merge rule %' ORDER BY id"),
            "Merge rule '/demo/demo_test' to '/demo/demo_dev' created;"
            "Merge rule '/demo/demo_test' to '/demo/demo_dev' changed;"
            "Merge rule '/demo/demo_test' to '/demo/demo_dev' changed;"
            "Merge rule '/demo/demo_test' to '/demo/demo_dev' deleted");
  tRules->Release();
}

TEST_F(ServerMergeRulesTest, WithoutTheSubmitPermissionOnTheDestinationNoRuleChanges)
{
  LogIn(L"bob");
  const std::string strBefore = MergeTables();
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules();
  VRO::TMergePath rule = Rule(DEMO_TEST, DEMO);
  EXPECT_EQ(tRules->Add(rule), 4);
  VRO::TMergePath seeded;
  ASSERT_TRUE(tRules->GetByID(1, seeded));
  seeded.nFlags = 2;
  EXPECT_EQ(tRules->Update(seeded), 4);
  EXPECT_EQ(tRules->Delete(1), 4);
  EXPECT_EQ(MergeTables(), strBefore);
  tRules->Release();
}

// The merge right on a destination is the Edit right of its files, which
// the property sheet's File Permissions page offers; bit 0x4 of the
// stream's own list, which no page offers, gives none.
TEST_F(ServerMergeRulesTest, TheMergeRightIsTheEditRightOfTheDestinationsFiles)
{
  const uint32_t EDIT = 0x4;
  // The stream rights the sheet offers a stream: Read, Move, Delete,
  // Permissions and the four after them.
  const uint32_t SHEET_STREAM_RIGHTS = 0x2 | 0x400 | 0x10 | 0x20 | 0x800 | 0x1000 | 0x2000 | 0x4000;
  struct TCase
  {
    const char* pszName;
    std::vector<std::pair<uint32_t, uint32_t>> aFiles;
    std::vector<std::pair<uint32_t, uint32_t>> aStream;
    unsigned char nStatus;
  };
  const std::vector<TCase> aCases = {
    {"edit on the files, lists as the sheet saves them", {{ANN, EVERY_USER_RIGHT}, {BOB, READ | EDIT}},
     {{ANN, EVERY_PERMISSION}, {BOB, SHEET_STREAM_RIGHTS}}, 0},
    {"bit 0x4 of the stream list, the files read only", {{ANN, EVERY_USER_RIGHT}, {BOB, READ}},
     {{ANN, EVERY_PERMISSION}, {BOB, READ | EDIT}}, 4},
    {"edit by the global file table, the files inheriting", {}, {{ANN, EVERY_PERMISSION}, {BOB, READ}}, 0},
    {"edit on the files for someone else", {{ANN, EVERY_USER_RIGHT}, {0, READ}},
     {{ANN, EVERY_PERMISSION}, {BOB, SHEET_STREAM_RIGHTS}}, 4},
  };
  uint16_t nState = 1;
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    LogIn(L"ann");
    ASSERT_EQ(SetFileAccess(DEMO, c.aFiles), 0);
    ASSERT_EQ(SetStreamAccess(DEMO, c.aStream), 0);
    LogIn(L"bob");
    VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules();
    VRO::TMergePath rule = RuleOf(DEMO_DEV, DEMO);
    rule.nFlags ^= 2;
    EXPECT_EQ(tRules->Update(rule), c.nStatus);
    tRules->Release();
    VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges = m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1);
    ASSERT_TRUE(tChanges.IsOk());
    const uint16_t nNext = c.nStatus == 0 ? static_cast<uint16_t>(3 - nState) : nState;
    EXPECT_EQ(tChanges->Update(Move(2, DEMO_DEV, DEMO, nNext)), c.nStatus);
    nState = nNext;
    tChanges->Release();
  }
}

TEST_F(ServerMergeRulesTest, OnlyTheRulesOfReadableStreamsAreAvailableAndTheOthersChangesAreNeverServed)
{
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules();
  VRO::TMergePath rule = Rule(DEMO_TEST, DEMO_DEV);
  ASSERT_EQ(tRules->Add(rule), 0);
  tRules->Release();

  LogIn(L"bob");
  EXPECT_EQ(RulePairs(true), std::vector<std::string>({"2>1"}));
  EXPECT_EQ(RulePairs(false), std::vector<std::string>({"2>1", "3>1", "3>2"}));
  EXPECT_EQ(InState(DEMO_TEST, DEMO_DEV, 1), "denied");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "9,3,2");
  EXPECT_TRUE(PollUntilLogged("server", "merge rule changes of stream 3: denied"));
}

TEST_F(ServerMergeRulesTest, AMoveBetweenStatesAnswersItsRealStatusAndTheListsFollow)
{
  enum EMove
  {
    ADD,
    UPDATE,
    REMOVE
  };
  struct TCase
  {
    EMove eMove;
    uint32_t nRefNo;
    uint16_t nState;
    unsigned char nStatus;
    // The changesets then in state 1, 2 and 4, and the pending count.
    const char* pszPending;
    const char* pszExcluded;
    const char* pszInProgress;
    uint32_t nPendingCount;
  };
  // From the demo's states: 2, 3 and 9 pending, 4 excluded.
  const TCase aCases[] = {
    {ADD, 5, 1, 0, "9,5,3,2", "4", "", 4},
    {ADD, 2, 2, 1, "9,5,3,2", "4", "", 4},     // a record present
    {UPDATE, 1, 2, 1, "9,5,3,2", "4", "", 4},  // a record missing
    {REMOVE, 1, 1, 1, "9,5,3,2", "4", "", 4},
    {ADD, 1, 3, 1, "9,5,3,2", "4", "", 4},  // no state 3
    {ADD, 1, 0, 1, "9,5,3,2", "4", "", 4},
    {UPDATE, 2, 8, 1, "9,5,3,2", "4", "", 4},
    {ADD, 6, 1, 1, "9,5,3,2", "4", "", 4},  // a changeset of demo_test
    {ADD, 77, 1, 1, "9,5,3,2", "4", "", 4},
    {UPDATE, 2, 4, 0, "9,5,3", "4", "2", 3},
    {ADD, 1, 2, 0, "9,5,3", "4,1", "2", 3},
    {REMOVE, 2, 0, 0, "9,5,3", "4,1", "", 3},
    {UPDATE, 3, 2, 0, "9,5", "4,3,1", "", 2},
  };
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges = m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1);
  ASSERT_TRUE(tChanges.IsOk());
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(std::to_string(c.eMove) + " of " + std::to_string(c.nRefNo) + " to " + std::to_string(c.nState));
    const VRO::TMergePathChange move = Move(c.nRefNo, DEMO_DEV, DEMO, c.nState);
    const unsigned char nStatus =
      c.eMove == ADD ? tChanges->Add(move) : c.eMove == UPDATE ? tChanges->Update(move) : tChanges->Remove(move);
    EXPECT_EQ(nStatus, c.nStatus);
    EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), c.pszPending);
    EXPECT_EQ(InState(DEMO_DEV, DEMO, 2), c.pszExcluded);
    EXPECT_EQ(InState(DEMO_DEV, DEMO, 4), c.pszInProgress);
    EXPECT_EQ(RuleOf(DEMO_DEV, DEMO).nPendingCount, c.nPendingCount);
  }
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 3), "denied") << "no list of state 3";
  tChanges->Release();
}

TEST_F(ServerMergeRulesTest, WithoutTheSubmitPermissionOnTheDestinationNoChangesetMoves)
{
  LogIn(L"bob");
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges = m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1);
  ASSERT_TRUE(tChanges.IsOk());
  const std::string strBefore = MergeTables();
  EXPECT_EQ(tChanges->Add(Move(5, DEMO_DEV, DEMO, 1)), 4);
  EXPECT_EQ(tChanges->Update(Move(2, DEMO_DEV, DEMO, 2)), 4);
  EXPECT_EQ(tChanges->Remove(Move(3, DEMO_DEV, DEMO, 0)), 4);
  EXPECT_EQ(MergeTables(), strBefore);
  tChanges->Release();
}

TEST_F(ServerMergeRulesTest, HostileRulesAndStatesAnswerOneAndLeaveTheStoreAsItWas)
{
  const std::string strBefore = MergeTables();
  VRW::TObjectInvokeRef<VRO::CMergePathEnum> tRules = Rules();
  VRO::TMergePath longFilter = Rule(DEMO_TEST, DEMO_DEV);
  longFilter.propFilters.SetString(1, VCM::CString(std::wstring(4097, L'x').c_str()));
  VRO::TMergePath foreign = Rule(OTHER, DEMO);
  VRO::TMergePath unknown = Rule(DEMO_DEV, 77);
  for (VRO::TMergePath* pRule : {&longFilter, &foreign, &unknown})
    EXPECT_EQ(tRules->Add(*pRule), 1) << pRule->nSrcStreamID << ">" << pRule->nDstStreamID;
  VRO::TMergePath seeded;
  ASSERT_TRUE(tRules->GetByID(1, seeded));
  seeded.nDstStreamID = DEMO_TEST;
  EXPECT_EQ(tRules->Update(seeded), 1) << "a rule keeps its streams";
  tRules->Release();

  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tChanges = m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1);
  ASSERT_TRUE(tChanges.IsOk());
  EXPECT_EQ(tChanges->Add(Move(6, DEMO_DEV, DEMO, 1)), 1) << "changeset 6 is demo_test's";
  tChanges->Release();

  // A merge's texts past their bounds: an ID text of 256 bytes does not
  // start; a description of 64 KiB and one byte is longer than any string
  // the wire carries, and the core refuses to send it.
  const std::string strChangesets = Rows("SELECT id FROM changeset ORDER BY id");
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
  ASSERT_TRUE(tMerge.IsOk());
  EXPECT_FALSE(tMerge->Start(DEMO_DEV, std::wstring(256, L'7').c_str(), DEMO, L"merged", 0));
  EXPECT_THROW(tMerge->Start(DEMO_DEV, L"2", DEMO, std::wstring(65537, L'd').c_str(), 0), EBaseException);
  EXPECT_EQ(tMerge->Finalise(), 1) << "never started";
  tMerge->Release();
  EXPECT_EQ(Rows("SELECT id FROM changeset ORDER BY id"), strChangesets);
  EXPECT_EQ(MergeTables(), strBefore);
}

TEST_F(ServerMergeRulesTest, AQuickMergeAlongTheRuleLinksTheChangesetsAndDropsItsState)
{
  struct TCase
  {
    const wchar_t* pszChange;
    unsigned nStatus;
  };
  // 4 conflicts: demo's a.txt is then the one 2 wrote, not 3's; so does
  // "Edit b on dev" (9) with demo's own edit of dir/b.txt.
  const std::string strCount = Rows("SELECT count(*) FROM changeset");
  const std::string strNew = std::to_string(std::stoul(Rows("SELECT max(id) FROM changeset")) + 1);
  // The seed's own merge: demo_release took in demo_dev's 5.
  const std::string strRelease = Rows("SELECT id FROM changeset WHERE description = 'Merged from demo_dev'");
  for (const TCase& c : {TCase{L"2", 0}, TCase{L"4", 6}, TCase{L"9", 6}})
  {
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
    ASSERT_TRUE(tMerge.IsOk());
    ASSERT_TRUE(tMerge->Start(DEMO_DEV, c.pszChange, DEMO, L"merged", 0));
    EXPECT_EQ(tMerge->Finalise(), c.nStatus) << c.pszChange;
    tMerge->Release();
  }
  EXPECT_EQ(Rows("SELECT dest_changeset, source_changeset, items FROM integration ORDER BY dest_changeset"),
            "7|1|4;" + strRelease + "|5|1;" + strNew + "|2|1");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "9,3");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 2), "4") << "a conflict moves nothing";
  EXPECT_EQ(Rows("SELECT count(*) FROM changeset"), std::to_string(std::stoul(strCount) + 1)) << "the merge's alone";
}

TEST_F(ServerMergeRulesTest, TheStreamEnumerationLocksAStreamAndAnswersFalseWhenDone)
{
  ASSERT_NE(m_tView->GetStreamEnum(), nullptr);
  EXPECT_FALSE(m_tView->GetStreamEnum()->LockStream(DEMO, true));
  LogIn(L"bob");
  ASSERT_NE(m_tView->GetStreamEnum(), nullptr);
  EXPECT_TRUE(m_tView->GetStreamEnum()->LockStream(DEMO, true)) << "ann holds it";
  EXPECT_TRUE(m_tView->GetStreamEnum()->LockStream(DEMO, false)) << "not bob's lock";
  EXPECT_EQ(Rows("SELECT stream_id, user_id FROM stream_lock"), "1|1");
  LogIn(L"ann");
  EXPECT_FALSE(m_tView->GetStreamEnum()->LockStream(DEMO, false));
  EXPECT_EQ(Rows("SELECT count(*) FROM stream_lock"), "0");
}

TEST_F(ServerMergeRulesTest, AProjectItemsStreamPathIsThePathOfItsStream)
{
  VRO::TStreamData item;
  EXPECT_EQ(m_tView->GetStreamDataStreamPath(item), VCM::CString()) << "no stream";
  item.nStreamId = DEMO_DEV;
  EXPECT_EQ(m_tView->GetStreamDataStreamPath(item), VCM::CString(L"/demo/demo_dev"));
  item.nStreamId = OTHER;
  EXPECT_EQ(m_tView->GetStreamDataStreamPath(item), VCM::CString()) << "a stream of another repository";
}

TEST_F(ServerMergeRulesTest, APlaceholderEntryLeadsEveryChangeEnumerationWhenAsked)
{
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>();
  m_pServer.reset();
  m_pServer = StartServer("placeholder", {"--seed-demo", "--placeholder-changes", "--add-user", "ann"}, "pw\n");
  LogIn(L"ann");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "0,9,3,2");
  VRW::TObjectInvokeRef<VRO::CChangeEnum> tChanges = m_tView->GetStreamChangeEnum(DEMO_DEV);
  ASSERT_TRUE(tChanges.IsOk());
  VRO::TChange change;
  ASSERT_TRUE(tChanges->GetFirst(change));
  EXPECT_EQ(change.nID, 0u);
  EXPECT_EQ(change.pszID, VCM::CString(L"0"));
  EXPECT_EQ(change.nStreamID, DEMO_DEV);
  ASSERT_TRUE(tChanges->GetNext(change));
  EXPECT_EQ(change.nID, 9u) << "then the stream's own, newest first";
  tChanges->Release();
}

TEST_F(ServerMergeRulesTest, TheSeedsRulesAndStatesAreListedAsSeeded)
{
  EXPECT_EQ(RulePairs(false), std::vector<std::string>({"2>1", "3>1"}));
  const VRO::TMergePath rule = RuleOf(DEMO_DEV, DEMO);
  EXPECT_EQ(rule.nFlags, 2u);
  EXPECT_EQ(rule.nPendingCount, 3u);
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "9,3,2") << "9 is \"Edit b on dev\"";
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 2), "4");
}

// The kinds seen from another stream, over the seed's link of changeset 7
// of demo to changeset 1 of demo_dev.
TEST_F(ServerMergeRulesTest, EveryKindOfChangesAlongARuleReadsTheLinks)
{
  struct TCase
  {
    unsigned int nStream;
    uint32_t nKind;
    unsigned int nOther;
    const char* pszList;
  };
  const TCase aFully[] = {
    {DEMO_DEV, 1, DEMO, "9:0,5:0,4:0,3:0,2:0,1:2<7'7'"},
    {DEMO_DEV, 2, DEMO, "1:2<7'7'"},  // the re-merge list
    {DEMO, 2, DEMO_DEV, "7:0<1'1'"},  // what came from demo_dev
    {DEMO_DEV, 4, DEMO, "5:0"},       // neither linked nor with a state
    {DEMO_DEV, 13, DEMO, ""},
    {DEMO_DEV, 1, DEMO_TEST, "9:0,5:0,4:0,3:0,2:0,1:0"},
  };
  for (const TCase& c : aFully)
  {
    SCOPED_TRACE(std::to_string(c.nStream) + " kind " + std::to_string(c.nKind) + " " + std::to_string(c.nOther));
    EXPECT_EQ(Submitted(c.nStream, c.nKind, c.nOther), c.pszList);
  }
  // Two of changeset 1's four items reached demo: partly integrated.
  Exec("UPDATE integration SET items = 2 WHERE dest_changeset = 7");
  const TCase aPartly[] = {
    {DEMO_DEV, 13, DEMO, "1:1<7'7'"},
    {DEMO_DEV, 4, DEMO, "5:0"},
    {DEMO_DEV, 2, DEMO, "1:1<7'7'"},
  };
  for (const TCase& c : aPartly)
  {
    SCOPED_TRACE(std::to_string(c.nStream) + " kind " + std::to_string(c.nKind) + " partly");
    EXPECT_EQ(Submitted(c.nStream, c.nKind, c.nOther), c.pszList);
  }
}

TEST_F(ServerMergeRulesTest, AQuickMergeMakesItsChangesetFullyIntegratedAndAConflictNothing)
{
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
  ASSERT_TRUE(tMerge.IsOk());
  ASSERT_TRUE(tMerge->Start(DEMO_DEV, L"2", DEMO, L"merged", 0));
  EXPECT_EQ(tMerge->Finalise(), 0);
  const std::string strNew = std::to_string(tMerge->GetMergedChangesetID());
  tMerge->Release();
  EXPECT_EQ(Submitted(DEMO_DEV, 1, DEMO), "9:0,5:0,4:0,3:0,2:2<" + strNew + "'" + strNew + "',1:2<7'7'");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "9,3") << "2 is no longer pending";
  EXPECT_EQ(Submitted(DEMO, 2, DEMO_DEV), strNew + ":0<2'2',7:0<1'1'");
  // The merge's changeset tells what it took in, and 2 where it went.
  VRW::TObjectInvokeRef<VRO::CChangeEnum> merged = m_tView->EnumSubmittedChange(static_cast<unsigned>(std::stoul(strNew)), 0, VCM::CString());
  VRO::TChange change;
  ASSERT_TRUE(merged.IsOk() && merged->GetFirst(change));
  merged->Release();
  ASSERT_EQ(change.oMergedFrom.GetCount(), 1);
  EXPECT_EQ(change.oMergedFrom.m_aIntegs[0].nID, 2u);
  EXPECT_TRUE(change.oMergedFrom.m_aIntegs[0].bFull);
  VDB::CChangeIntegrations to;
  EXPECT_FALSE(m_tView->GetChangeLinkIntegs(2, to));
  ASSERT_EQ(to.GetCount(), 1);
  EXPECT_EQ(to.m_aIntegs[0].nID, std::stoul(strNew));
  EXPECT_EQ(to.m_aIntegs[0].nParentID, 0u);
  EXPECT_EQ(to.m_aIntegs[0].nStreamID, static_cast<uint32_t>(DEMO));
  EXPECT_TRUE(m_tView->GetChangeLinkIntegs(999, to)) << "a changeset the server does not know";
  EXPECT_TRUE(to.IsEmpty());
}

TEST_F(ServerMergeRulesTest, TheChangesOfAStreamTheUserMayNotReadAreNotServed)
{
  LogIn(L"bob");
  EXPECT_EQ(Submitted(DEMO_TEST, 1, DEMO), "denied");
  EXPECT_EQ(Submitted(DEMO_TEST, 3, 0), "denied");
  EXPECT_EQ(Submitted(DEMO_DEV, 4, DEMO), "5:0");
}

// demo_test is the stream of a feature of the version whose stream is
// demo: demo's changesets 7 and 8 came after the feature's first, 6.
TEST_F(ServerMergeRulesTest, AFeatureThatMissedItsVersionsChangesetsIsOutOfDateForAClobber)
{
  Exec("INSERT INTO stream_data (id, repository_id, kind, stream_id, version_id, name, description) VALUES "
       "(100, 1, 1, 1, 0, 'v1', ''), (101, 1, 2, 3, 100, 'f1', '')");
  const auto clobber = [this] {
    VRW::TObjectInvokeRef<VRO::CSubmitState> tSubmit = m_tView->BeginSubmit(VRW::CWorkspacePtr(), L"");
    EXPECT_TRUE(tSubmit.IsOk());
    unsigned int nNew = 0;
    const unsigned nResult =
      tSubmit->ClobberStreamFolder(nNew, L"Feature done", DEMO_TEST, 0, VCM::CFilePath(), DEMO, VCM::CFilePath(), true,
                                   L"", VCM::CArray<unsigned int>());
    tSubmit->Release();
    return nResult;
  };
  const std::string strChangesets = Rows("SELECT id FROM changeset ORDER BY id");
  EXPECT_EQ(clobber(), VRO::CSubmitState::CLOBBER_OUT_OF_DATE);
  EXPECT_EQ(Rows("SELECT id FROM changeset ORDER BY id"), strChangesets) << "nothing written";
  for (const wchar_t* pszChange : {L"7", L"8"})
  {
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
    ASSERT_TRUE(tMerge.IsOk());
    ASSERT_TRUE(tMerge->Start(DEMO, pszChange, DEMO_TEST, L"taken", 0));
    ASSERT_EQ(tMerge->Finalise(), 0) << pszChange;
    tMerge->Release();
    if (pszChange[0] == L'7')
    {
      EXPECT_EQ(clobber(), VRO::CSubmitState::CLOBBER_OUT_OF_DATE) << "8 is still missed";
    }
  }
  EXPECT_EQ(clobber(), VRO::CSubmitState::CLOBBER_OK) << "the feature took them both";
}

// A list too long for one frame is an enumeration fetched as ever, which
// the server drops itself once fetched: the client has nothing to release.
TEST_F(ServerMergeRulesTest, AListTooLongForTheAnswerIsDroppedByTheServerOnceFetched)
{
  AddThreeThousandPendingOnDev();
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tRows = m_tView->ListMergePathChanges(DEMO_DEV, DEMO, 1);
  ASSERT_TRUE(tRows.IsOk());
  const uint16_t nHandle = tRows->GetHandle();
  EXPECT_NE(nHandle, 0) << "no room for the rows in the answer";
  EXPECT_EQ(tRows->GetCount(), 3003);
  EXPECT_EQ(Listed(tRows), Listed(m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1)));
  // The old form's call came back after the server's word that it dropped
  // the first list's object.
  EXPECT_FALSE(m_tView->GetConnection()->ObjectFromHandle(nHandle).IsOk());
}

// A server that does not know the rows sent with the answer refuses the
// flag as a malformed call: the list is then the enumeration it knows.
TEST_F(ServerMergeRulesTest, AServerRefusingTheRowsWithTheAnswerIsAskedForItsEnumeration)
{
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>();
  m_pServer.reset();
  Start({"--force-answer", "1:171:1@1"});
  VRW::TObjectInvokeRef<VRO::CMergePathChangeEnum> tRows = m_tView->ListMergePathChanges(DEMO_DEV, DEMO, 1);
  ASSERT_TRUE(tRows.IsOk());
  EXPECT_NE(tRows->GetHandle(), 0) << "a server object to fetch from";
  EXPECT_EQ(Listed(tRows), "9,3,2");
  EXPECT_EQ(InState(DEMO_DEV, DEMO, 1), "9,3,2") << "the next list comes with the answer again";
}

// The lists of many rules in one answer are, rule by rule and in the
// rules' order, what each rule's own call gives: a refused rule is refused
// alone, a bad state refuses the whole call, and a list too long for one
// answer comes alone while the rules after it are asked together again.
TEST_F(ServerMergeRulesTest, TheListsOfManyRulesInOneAnswerAreEachRulesOwn)
{
  struct TCase
  {
    bool bBob;
    std::vector<VRO::TMergePath> aRules;
    uint32_t nState;
  };
  const TCase aCases[] = {
    {false, {Rule(DEMO_DEV, DEMO), Rule(DEMO_TEST, DEMO)}, 1},
    {false, {Rule(DEMO_TEST, DEMO), Rule(DEMO_DEV, DEMO), Rule(DEMO_DEV, DEMO)}, 2},
    {false, {}, 1},
    {true, {Rule(DEMO_DEV, DEMO), Rule(DEMO_TEST, DEMO), Rule(DEMO_DEV, OTHER), Rule(OTHER, DEMO)}, 1},
  };
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(std::string(c.bBob ? "bob" : "ann") + ", " + std::to_string(c.aRules.size()) + " rules, state " +
                 std::to_string(c.nState));
    LogIn(c.bBob ? L"bob" : L"ann");
    std::vector<std::string> aOwn;
    for (const VRO::TMergePath& rule : c.aRules)
      aOwn.push_back(InState(rule.nSrcStreamID, rule.nDstStreamID, c.nState));
    EXPECT_EQ(OfRules(c.aRules, c.nState), aOwn);
  }
  LogIn(L"bob");
  EXPECT_EQ(OfRules({Rule(DEMO_DEV, DEMO), Rule(DEMO_TEST, DEMO)}, 1), std::vector<std::string>({"9,3,2", "denied"}))
    << "bob reads demo_dev but not demo_test";
  EXPECT_EQ(OfRules({Rule(DEMO_DEV, DEMO), Rule(DEMO_DEV, DEMO)}, 3), std::vector<std::string>({"refused"}))
    << "no such state";

  AddThreeThousandPendingOnDev();
  LogIn(L"ann");
  const std::string strLong = Listed(m_tView->EnumMergePathChanges(DEMO_DEV, DEMO, 1));
  const std::vector<std::string> aLong = {strLong, InState(DEMO_TEST, DEMO, 1), strLong};
  EXPECT_EQ(OfRules({Rule(DEMO_DEV, DEMO), Rule(DEMO_TEST, DEMO), Rule(DEMO_DEV, DEMO)}, 1, false), aLong)
    << "3,003 rows do not fit one answer";
}

// A server that does not know the call, or refuses it once, leaves the
// caller to ask rule by rule; the next call is answered whole again.
TEST_F(ServerMergeRulesTest, AServerRefusingTheListsOfManyRulesLeavesThemToBeAskedOneByOne)
{
  m_tView = VRW::TObjectInvokeRef<VRO::CReposView>();
  m_pServer.reset();
  Start({"--force-answer", "1:174:2@1"});
  EXPECT_EQ(OfRules({Rule(DEMO_DEV, DEMO), Rule(DEMO_DEV, DEMO)}, 1), std::vector<std::string>({"refused"}));
  EXPECT_EQ(OfRules({Rule(DEMO_DEV, DEMO), Rule(DEMO_TEST, DEMO)}, 1),
            std::vector<std::string>({"9,3,2", InState(DEMO_TEST, DEMO, 1)}));
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
