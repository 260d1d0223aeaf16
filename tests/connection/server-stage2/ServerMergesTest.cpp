// Merges, rollbacks and clobbers of the demo repository, from the core's
// merge and submit objects to the local server and back: quick merges as
// new changesets or conflicts, the interactive merge's start in the log,
// stream folders made identical, the submit right, and answers forced by
// the server's switch.

#include "DemoViewTest.h"

#include "KVXBaseException.h"
#include "VROFileEnum.h"
#include "VROFileHistoryEnum.h"
#include "VROQuickMergeState.h"
#include "VROReposView.h"
#include "VROSlowMergeState.h"
#include "VROSubmitState.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// The demo's streams.
const unsigned int DEMO = 1;
// The expected log lines further down spell these ids as plain digits, such as "from stream 2 into
// stream 1", so changing one here means changing those strings too.
const unsigned int DEMO_DEV = 2;
const unsigned int DEMO_TEST = 3;

class ServerMergesTest : public DemoViewTest
{
protected:
  // "ann" holds every right; the demo's view is open.
  void Start(std::vector<std::string> args = {})
  {
    // The caller's switches stay in front and the seed and user follow them. There is one
    // --add-user, so the input passed to StartServer carries one password line.
    const std::vector<std::string> users = {"--seed-demo", "--add-user", "ann"};
    args.insert(args.end(), users.begin(), users.end());
    m_pServer = StartServer("server", args, "pw\n");
    LogIn(L"ann");
  }

  // The quick merge's result, 0xFF when it could not start.
  unsigned QuickMerge(const wchar_t* pszChange, unsigned int nFrom, unsigned int nInto,
                      uint32_t* pnChangeset = nullptr)
  {
    // Each call takes a merge object of its own, so a test may run several merges in a row without
    // state left over from the one before.
    VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
    EXPECT_TRUE(tMerge.IsOk());
    // EXPECT_TRUE only records the failure and goes on, and ASSERT_TRUE can't be used in a
    // function that returns a value. The explicit return keeps the calls below from going through
    // an empty reference.
    if (!tMerge.IsOk())
      return 0xFF;
    // Stays 0xFF when Start answers false, because Finalise is then skipped. A caller can so tell
    // a merge that never began from one that ended with a status such as 4, 6 or 9.
    unsigned nResult = 0xFF;
    if (tMerge->Start(nFrom, pszChange, nInto, L"merged", 0))
      nResult = tMerge->Finalise();
    // Read whatever the result was, and before the object is released.
    if (pnChangeset != nullptr)
      *pnChangeset = tMerge->GetMergedChangesetID();
    tMerge->Release();
    return nResult;
  }

  unsigned Clobber(unsigned int nFrom, unsigned int nChangeset, const wchar_t* pszFrom, unsigned int nInto,
                   const wchar_t* pszInto, uint32_t* pnChangeset = nullptr)
  {
    // A clobber works from stream to stream, so the submit is begun with an empty workspace
    // pointer.
    VRW::TObjectInvokeRef<VRO::CSubmitState> tSubmit = m_tView->BeginSubmit(VRW::CWorkspacePtr(), L"");
    EXPECT_TRUE(tSubmit.IsOk());
    if (!tSubmit.IsOk())
      return 0xFF;
    // 99 is a marker that no test expects. When a test finds 0 here after status 5, the call
    // itself must have written it.
    unsigned int nNew = 99;
    const unsigned nResult = tSubmit->ClobberStreamFolder(nNew, L"Synchronised", nFrom, nChangeset,
                                                          VCM::CFilePath(pszFrom), nInto, VCM::CFilePath(pszInto),
                                                          true, L"", VCM::CArray<unsigned int>());
    if (pnChangeset != nullptr)
      *pnChangeset = nNew;
    tSubmit->Release();
    return nResult;
  }

};

// The order of the calls is the point of this test. Change 3 conflicts while demo lacks change 2,
// and goes in cleanly once 2 is merged. The two log lines at the end show both answers for the
// same change 3.
TEST_F(ServerMergesTest, AQuickMergeIsANewChangesetOfTheDestinationAndAConflictAnswersItsOwnStatus)
{
  Start();
  uint32_t nChangeset = 0;
  EXPECT_EQ(QuickMerge(L"1", DEMO_DEV, DEMO), 6u) << "demo took it and then changed dir/b.txt itself";
  // demo holds a.txt as changeset 1 wrote it; changeset 3 changed the one 2 wrote.
  EXPECT_EQ(QuickMerge(L"3", DEMO_DEV, DEMO), 6u);
  // The two conflicts before this took no changeset number, so this merge gets 23 and the next one
  // 24.
  EXPECT_EQ(QuickMerge(L"2", DEMO_DEV, DEMO, &nChangeset), 0u);
  EXPECT_EQ(nChangeset, 23u) << "after the demo's twenty-two; the conflict wrote nothing";
  EXPECT_EQ(QuickMerge(L"3", DEMO_DEV, DEMO), 0u);
  EXPECT_TRUE(PollUntilLogged("server", "quick merge of change '3' from stream 2 into stream 1: status 6"));
  EXPECT_TRUE(PollUntilLogged("server", "quick merge of change '3' from stream 2 into stream 1: status 0, changeset 24"));
}

TEST_F(ServerMergesTest, AQuickMergeOfAnUnknownOrForeignChangeDoesNotStart)
{
  Start();
  struct TCase
  {
    const wchar_t* pszChange;
    unsigned int nFrom;
    unsigned int nInto;
  };
  // In turn: a change that doesn't exist, a change of another stream than the named source, a
  // source that is also the destination, and a destination that doesn't exist.
  for (const TCase& c : {TCase{L"42", DEMO_DEV, DEMO}, TCase{L"6", DEMO_DEV, DEMO}, TCase{L"1", DEMO_DEV, DEMO_DEV},
                         TCase{L"1", DEMO_DEV, 77}})
  {
    SCOPED_TRACE(std::to_string(c.nFrom) + " into " + std::to_string(c.nInto));
    // QuickMerge also returns 0xFF when it gets no merge object, but its own EXPECT_TRUE has then
    // failed the test already. If the test passes, it was Start that refused.
    EXPECT_EQ(QuickMerge(c.pszChange, c.nFrom, c.nInto), 0xFFu);
  }
}

TEST_F(ServerMergesTest, TheInteractiveMergeLogsItsStartWithReferencesAndRollbackFlag)
{
  Start();
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> tMerge = m_tView->BeginSlowMerge();
  ASSERT_TRUE(tMerge.IsOk());
  VCM::CArray<VCM::CString> aReferences;
  aReferences.Add(L"2");
  aReferences.Add(L"3");
  // The references are set before Start and show up in its log line as '2,3', while Start itself
  // names change 3 alone. GetChange answers with the change given to Start, not with the list.
  ASSERT_TRUE(tMerge->SetChangeReferences(aReferences));
  EXPECT_EQ(tMerge->GetChange().nID, 0u) << "before the start";
  EXPECT_TRUE(tMerge->Start(VCM::CFilePath(L"/tmp/merge"), DEMO_DEV, L"3", DEMO, false, false));
  EXPECT_EQ(tMerge->GetTempDir(), VCM::CFilePath(L"/tmp/merge"));
  EXPECT_EQ(tMerge->GetChange().nID, 3u);
  EXPECT_EQ(tMerge->GetChange().pszDescription, VCM::CString(L"a.txt, revision 3"));
  EXPECT_EQ(tMerge->GetChange().nStreamID, DEMO_DEV);
  tMerge->Release();

  VRW::TObjectInvokeRef<VRO::CSlowMergeState> tRollback = m_tView->BeginSlowMerge();
  ASSERT_TRUE(tRollback.IsOk());
  // A rollback names the same stream as source and destination, which the quick merge refuses. No
  // references were set here, so the log line lists the change itself, '5'.
  EXPECT_TRUE(tRollback->Start(VCM::CFilePath(L"/tmp/rb"), DEMO_DEV, L"5", DEMO_DEV, true, false));
  // Started a second time on the same object, with a change that belongs to another stream. The
  // rollback flag doesn't lift the rule that the change must be the source stream's own.
  EXPECT_FALSE(tRollback->Start(VCM::CFilePath(L"/tmp/rb"), DEMO_DEV, L"6", DEMO_DEV, true, false))
      << "changeset 6 is demo_test's";
  EXPECT_TRUE(
    PollUntilLogged("server", "slow merge start from stream 2 references '2,3' into stream 1, rollback 0, continue 0"));
  EXPECT_TRUE(
    PollUntilLogged("server", "slow merge start from stream 2 references '5' into stream 2, rollback 1, continue 0"));
}

// The seed's real conflict: demo_dev's "Edit b on dev" against demo's own
// edit of the same line.
TEST_F(ServerMergesTest, TheInteractiveMergeOfTheSeedsConflictNamesItsChangeAndItsContinueFlag)
{
  Start();
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> tMerge = m_tView->BeginSlowMerge();
  ASSERT_TRUE(tMerge.IsOk());
  // The last two arguments are the rollback and the continue flag, in the order in which the log
  // line prints them: false and true become "rollback 0, continue 1". The start succeeds although
  // the change conflicts, since nothing is merged yet.
  EXPECT_TRUE(tMerge->Start(VCM::CFilePath(L"/tmp/merge"), DEMO_DEV, L"9", DEMO, false, true));
  EXPECT_EQ(tMerge->GetChange().nID, 9u);
  EXPECT_EQ(tMerge->GetChange().pszDescription, VCM::CString(L"Edit b on dev"));
  EXPECT_EQ(tMerge->GetChange().nItemCount, 1u);
  tMerge->Release();
  EXPECT_TRUE(
    PollUntilLogged("server", "slow merge start from stream 2 references '9' into stream 1, rollback 0, continue 1"));
}

TEST_F(ServerMergesTest, AClobberMakesTheFolderIdenticalOnceAndThenAnswersIdentical)
{
  Start();
  uint32_t nChangeset = 0;
  // Changeset 0 asks for the source as it is now, and the empty paths take both streams whole.
  EXPECT_EQ(Clobber(DEMO_DEV, 0, L"", DEMO_TEST, L"", &nChangeset), 0u);
  EXPECT_EQ(nChangeset, 23u);
  // The same call again finds nothing to change. It answers 5 and sets the changeset to 0, so the
  // 23 of the first call doesn't linger in the variable.
  EXPECT_EQ(Clobber(DEMO_DEV, 0, L"", DEMO_TEST, L"", &nChangeset), 5u);
  EXPECT_EQ(nChangeset, 0u);
  // At changeset 2 a.txt was older than it is now.
  EXPECT_EQ(Clobber(DEMO_DEV, 2, L"", DEMO_TEST, L""), 0u);
  // A folder into a folder of its own name: the rest of the stream stays.
  EXPECT_EQ(Clobber(DEMO_DEV, 0, L"dir", DEMO, L"dir"), 0u);
  // Slashes around the folder name make no difference: "/dir/" is the folder that the call before
  // has just made identical.
  EXPECT_EQ(Clobber(DEMO_DEV, 0, L"/dir/", DEMO, L"dir"), 5u);
  // A folder below "dir" became identical along with it, so this one also answers 5.
  EXPECT_EQ(Clobber(DEMO_DEV, 0, L"dir/sub", DEMO, L"dir/sub"), 5u);
  EXPECT_TRUE(PollUntilLogged("server", "clobber of stream 3 with stream 2: status 0, changeset 23 'Synchronised'"));
}

// The submit right is the Edit right of the destination's effective file
// list, the one the File Permissions page offers; the stream table's bit
// 0x4 has no say.
TEST_F(ServerMergesTest, TheDestinationsFileListHoldsTheSubmitRight)
{
  const uint16_t GLOBAL_FILES = 33;
  const uint16_t GLOBAL_STREAMS = 34;
  struct TCase
  {
    const char* pszName;
    uint16_t nGlobalMethod; // 0: the global tables as seeded
    // Pairs of an id and its rights mask; id 0 stands for everyone.
    std::vector<std::pair<uint32_t, uint32_t>> aGlobal;
    std::vector<std::pair<uint32_t, uint32_t>> aDestinationFiles; // empty: inherited
    bool bRefused;
  };
  // The own lists keep Permissions (32), so that the next case may set
  // them again.
  const uint32_t READ = 0x2, READ_PERMISSIONS = 0x22, READ_EDIT_PERMISSIONS = 0x26;
  // 0x22 is READ with 0x20, and 0x26 adds 0x4 to that, so the destination lists of the second and
  // third case differ in the Edit bit alone. The last case takes 0x4 from the stream table instead
  // and must still be allowed.
  const std::vector<TCase> aCases = {
    {"the global file table reads only", GLOBAL_FILES, {{0, READ}}, {}, true},
    {"the destination's own list reads only", 0, {}, {{0, READ_PERMISSIONS}}, true},
    {"the destination's own list grants Edit over a read-only global table", GLOBAL_FILES, {{0, READ}},
     {{0, READ_EDIT_PERMISSIONS}}, false},
    {"the stream table without 0x4", GLOBAL_STREAMS, {{0, READ}}, {}, false},
  };
  Start();
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    // Each case starts from the tables as seeded: everyone holds every right.
    ASSERT_EQ(SetGlobalAccess(GLOBAL_FILES, {{0, 0xFFFFFFFF}}), 0);
    ASSERT_EQ(SetGlobalAccess(GLOBAL_STREAMS, {{0, 0xFFFFFFFF}}), 0);
    // Both streams get the list because the clobber goes into DEMO_TEST and the quick merge into
    // DEMO. An empty list also removes what an earlier case set, so that the global table counts
    // again.
    ASSERT_EQ(SetFileAccess(DEMO_TEST, c.aDestinationFiles), 0);
    ASSERT_EQ(SetFileAccess(DEMO, c.aDestinationFiles), 0);
    // Narrowed last, since these tables bind ann as well: with READ alone she would lack the
    // Permissions right that setting the lists above calls for.
    if (c.nGlobalMethod != 0)
    {
      ASSERT_EQ(SetGlobalAccess(c.nGlobalMethod, c.aGlobal), 0);
    }
    // Counted anew for each case, because the allowed cases add changesets.
    const std::string strBefore = Rows("SELECT COUNT(*) FROM changeset");
    // Allowed, the clobber may find the folders identical (5) after an
    // earlier case made them so.
    const unsigned nClobber = Clobber(DEMO_DEV, 0, L"", DEMO_TEST, L"");
    // Expected to answer 0 in both allowed cases, even though the first of them has already merged
    // change 2 into demo. Only the clobber may answer 5 there.
    const unsigned nMerge = QuickMerge(L"2", DEMO_DEV, DEMO);
    if (c.bRefused)
    {
      EXPECT_EQ(nClobber, 4u);
      EXPECT_EQ(nMerge, 4u);
      EXPECT_EQ(Rows("SELECT COUNT(*) FROM changeset"), strBefore) << "nothing written";
    }
    else
    {
      EXPECT_TRUE(nClobber == 0 || nClobber == 5) << nClobber;
      EXPECT_EQ(nMerge, 0u);
    }
  }
}

// Each revision of the file as "revision: stream [changesets] path; ...",
// its integrations as the server wrote them.
std::vector<std::string> IntegrationsOf(VRO::CReposView& view, unsigned int nStream, const wchar_t* pszName)
{
  std::vector<std::string> aRows;
  VRW::TObjectInvokeRef<VRO::CFileEnum> files = view.GetStreamFileEnum(nStream, L"", false, false);
  VRO::CFileEnum::TEntry file;
  // The history is asked for by file id, so the name is first looked up in the stream's file list.
  EXPECT_TRUE(files.IsOk() && files->GetFileByName(pszName, file));
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> history = view.GetFileHistoryEnum(nStream, file.nID, 0);
  EXPECT_TRUE(history.IsOk());
  if (!history.IsOk())
    return aRows;
  VRO::THistoryItem entry;
  unsigned int nPosition = 0;
  // Rows keep the order of the enumeration, which is newest revision first, as the expected lists
  // below show.
  for (bool b = history->GetFirst(entry, nPosition); b; b = history->GetNext(entry, nPosition))
  {
    // A revision without integrations stays as "1:" with nothing after the colon. The last test of
    // the source's own revisions relies on that ending.
    std::string strRow = std::to_string(entry.nRevision) + ":";
    for (int i = 0; i < entry.tIntegrations.aIntegrations.GetCount(); ++i)
    {
      const VCM::TIntegration& source = entry.tIntegrations.aIntegrations[i];
      strRow += " " + std::to_string(source.nStreamID) + " [";
      // A space goes before each id but the first, so changes 1 and 2 from stream 2 read " 2 [1 2]
      // a.txt;".
      for (int j = 0; j < source.aChangeIDs.GetCount(); ++j)
        strRow += (j > 0 ? " " : "") + std::to_string(source.aChangeIDs[j]);
      strRow += "] " + source.strPath.ToUTF8String() + ";";
    }
    aRows.push_back(strRow);
  }
  history->Release();
  return aRows;
}

TEST_F(ServerMergesTest, ARevisionAQuickMergeWroteNamesTheStreamAndChangesetItCameFrom)
{
  Start();
  // The demo seed merged demo_dev's changeset 1 into demo; 2 and 3 rewrite
  // a.txt there, merged one by one.
  ASSERT_EQ(QuickMerge(L"2", DEMO_DEV, DEMO), 0u);
  ASSERT_EQ(QuickMerge(L"3", DEMO_DEV, DEMO), 0u);
  // Each merge made one revision, and each revision names just the changeset merged in that step,
  // not those merged before it.
  EXPECT_EQ(IntegrationsOf(*m_tView.GetObject(), DEMO, L"a.txt"),
            (std::vector<std::string>{"3: 2 [3] a.txt;", "2: 2 [2] a.txt;", "1: 2 [1] a.txt;"}));
  for (const std::string& strRow : IntegrationsOf(*m_tView.GetObject(), DEMO_DEV, L"a.txt"))
    EXPECT_EQ(strRow.back(), ':') << "the source's own revisions were merged from nowhere: " << strRow;
}

// Takes an empty list of changes or an empty path as well; the display test needs both for its
// edge cases.
VCM::TIntegration Source(uint32_t nStream, std::initializer_list<unsigned int> changes, const wchar_t* pszPath)
{
  VCM::TIntegration source;
  source.nStreamID = nStream;
  for (unsigned int nChange : changes)
    source.aChangeIDs.Add(nChange);
  source.strPath = pszPath;
  return source;
}

TEST_F(ServerMergesTest, DisplayableIntegrationsWriteRunsOfThreeOrMoreAsARange)
{
  Start();
  struct TCase
  {
    std::initializer_list<unsigned int> changes;
    const char* pszText;
  };
  // The cases show that ids are sorted and repeated ones dropped before runs are formed: 6, 4, 5
  // gives "4-6" and 3, 3, 2, 1 gives "1-3". A run of two stays a list, so 14 and 15 are written
  // "14, 15" where 9 to 12 becomes "9-12".
  const TCase aCases[] = {
    {{7}, "7"},
    {{4, 5}, "4, 5"},
    {{6, 4, 5}, "4-6"},
    {{1, 2, 3, 5, 9, 10, 11, 12, 14, 15}, "1-3, 5, 9-12, 14, 15"},
    {{3, 3, 2, 1}, "1-3"},
  };
  for (const TCase& c : aCases)
  {
    VCM::TIntegrations integrations;
    integrations.aIntegrations.Add(Source(DEMO_DEV, c.changes, L"dir/a.txt"));
    // A second source in every case shows that each source gets its own entry, in the order given,
    // and that ids of different sources are never joined.
    integrations.aIntegrations.Add(Source(DEMO_TEST, {8}, L""));
    VCM::CArray<VCM::TDisplayIntegration> aDisplay;
    ASSERT_TRUE(m_tView->GetDisplayableIntegs(integrations, aDisplay)) << c.pszText;
    ASSERT_EQ(aDisplay.GetCount(), 2) << c.pszText;
    EXPECT_EQ(aDisplay[0].nStreamID, DEMO_DEV);
    EXPECT_EQ(aDisplay[0].tPath.GeneratePath().ToUTF8String(), "dir/a.txt");
    EXPECT_EQ(aDisplay[0].strText.ToUTF8String(), c.pszText);
    EXPECT_EQ(aDisplay[1].tPath.GetSegmentCount(), 0) << "a source whose path is unknown";
    EXPECT_EQ(aDisplay[1].strText.ToUTF8String(), "8");
  }
  VCM::TIntegrations broken;
  // The valid source comes first, so a result written entry by entry would already have been
  // touched when the second source fails.
  broken.aIntegrations.Add(Source(DEMO_DEV, {2}, L"a.txt"));
  broken.aIntegrations.Add(Source(DEMO_TEST, {}, L"a.txt"));
  VCM::CArray<VCM::TDisplayIntegration> aDisplay;
  // With one entry in it beforehand, the count of 1 below catches both an emptied array and an
  // appended entry.
  aDisplay.Add(VCM::TDisplayIntegration());
  EXPECT_FALSE(m_tView->GetDisplayableIntegs(broken, aDisplay)) << "a source without a changeset";
  EXPECT_EQ(aDisplay.GetCount(), 1) << "left as it was";
}

TEST_F(ServerMergesTest, AForcedAnswerTakesOnlyTheNthCallOfItsTypeAndMethod)
{
  // "41:2:9@2" answers the second call of method 2 on type 41 with status 9; the log line at the
  // end spells out the same numbers. Method 2 is the call behind Finalise, as the status arrives
  // there. "46:2:1" has no "@" and meets the first start of the interactive merge.
  Start({"--force-answer", "41:2:9@2", "--force-answer", "46:2:1"});
  EXPECT_EQ(QuickMerge(L"2", DEMO_DEV, DEMO), 0u);
  EXPECT_EQ(QuickMerge(L"3", DEMO_DEV, DEMO), 9u);
  // Would not be 0 if the forced call had reached the merge, so the switch replaces the work and
  // not just its answer. This third call is past the "@2" and runs normally.
  EXPECT_EQ(QuickMerge(L"3", DEMO_DEV, DEMO), 0u) << "the forced answer wrote nothing";
  VRW::TObjectInvokeRef<VRO::CSlowMergeState> tMerge = m_tView->BeginSlowMerge();
  ASSERT_TRUE(tMerge.IsOk());
  EXPECT_FALSE(tMerge->Start(VCM::CFilePath(L"/tmp/m"), DEMO_DEV, L"3", DEMO, false, false));
  EXPECT_TRUE(PollUntilLogged("server", "forced answer to method 2 of type 41: status 9"));
}

TEST_F(ServerMergesTest, AForcedCloseEndsTheCallWithTheLostConnection)
{
  // The merge before the second Finalise uses up the first call, so the close strikes only after a
  // working merge on the same connection.
  Start({"--force-answer", "41:2:close@2"});
  EXPECT_EQ(QuickMerge(L"2", DEMO_DEV, DEMO), 0u);
  VRW::TObjectInvokeRef<VRO::CQuickMergeState> tMerge = m_tView->BeginQuickMerge();
  ASSERT_TRUE(tMerge.IsOk());
  ASSERT_TRUE(tMerge->Start(DEMO_DEV, L"3", DEMO, L"merged", 0));
  // Written out rather than left to EXPECT_THROW because the message is compared too. Finalise
  // must throw and not return a status, which a caller could take for an answer of the server.
  try
  {
    tMerge->Finalise();
    ADD_FAILURE() << "the call came back";
  }
  catch (const EBaseException& e)
  {
    EXPECT_EQ(e.GetErrorMessage(), VCM::CString(L"Connection to server lost"));
  }
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
