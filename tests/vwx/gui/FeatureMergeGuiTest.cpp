// Merging a feature in the main window against the local server with the
// demo seed: demo_dev's "Merge All Changes Into Parent" opens the
// feature-merge changeset window over demo_dev and its parent stream demo,
// whose Submit overwrites demo with demo_dev's files as one changeset.

#include "ChangesetDlgReadings.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "KVXBaseException.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "VCMString.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VWCAppStreamData.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgClobberData.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXClobberChangesetNode.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNode.h"
#include "VWXDiff.h"
#include "VWXListView.h"
#include "VWXLoaderSession.h"
#include "VWXNotebook.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "WaitFor.h"
#include "WorkGate.h"

#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const uint32_t DEMO = 1;
const uint32_t DEMO_DEV = 2;
const unsigned int CMD_MERGE_INTO_PARENT = 20348;
const int TOOL_SUBMIT = ChangesetDlgCommands::CMD_SAVE;
const char SUCCESS[] = "All changes from '/demo/demo_dev' have been merged into '/demo'";

CStreamNode* StreamNode(TDemoRepos& t, uint32_t nID)
{
  return static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(nID)));
}

std::string Query(TDemoRepos& t, const std::string& strSql)
{
  return t.tServer.Rows(strSql.c_str());
}

std::string DemoChangesets(TDemoRepos& t)
{
  return Query(t, "SELECT COUNT(*) FROM changeset WHERE stream_id = 1");
}

// A changeset of demo's own: a.txt with other bytes than demo_dev's.
void EditDemosFile(TDemoRepos& t)
{
  t.tServer.Exec("INSERT INTO changeset (repository_id, stream_id, id_text, description, display_text) "
                 "VALUES (1, 1, '', 'a.txt on demo', '')");
  t.tServer.Exec("UPDATE changeset SET id_text = id WHERE id_text = ''");
  t.tServer.Exec("INSERT INTO change_item (changeset_id, position, path, action, content) "
                 "SELECT MAX(id), 0, 'a.txt', 'add', 'a on demo\n' FROM changeset WHERE stream_id = 1");
}

CChangesetDlg* ShownDlg(CRepositoryPspDriver& tPsp)
{
  return ShownChangesetDlg(*tPsp.GetPerspective()->GetNotebook());
}

bool IsOpen(CRepositoryPspDriver& tPsp)
{
  return dynamic_cast<CChangesetDlg*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentWndDetail()) != nullptr;
}

CChangesetDlgClobberData& Data(CChangesetDlg& tDlg)
{
  return *dynamic_cast<CChangesetDlgClobberData*>(tDlg.GetData());
}

// demo_dev's command, as its context menu runs it; the window once its
// lists are in.
CChangesetDlg* OpenMerge(TDemoRepos& t, CRepositoryPspDriver& tPsp)
{
  CStreamNode* pDev = StreamNode(t, DEMO_DEV);
  EXPECT_NE(pDev, nullptr);
  if (pDev == nullptr)
    return nullptr;
  EXPECT_TRUE(pDev->OnTreeUpdateUI(CMD_MERGE_INTO_PARENT));
  EXPECT_TRUE(pDev->OnTreeCmd(CMD_MERGE_INTO_PARENT, CPerspectivePtr(tPsp.GetPerspective())));
  CChangesetDlg* pDlg = ShownDlg(tPsp);
  if (pDlg != nullptr)
  {
    EXPECT_TRUE(WaitFor([&] { return !Data(*pDlg).IsLoading(); })) << "the lists load";
  }
  return pDlg;
}

class CCountingFunctor : public CChangesetDlgFunctor
{
public:
  explicit CCountingFunctor(int& nRuns) : m_nRuns(nRuns) {}
  void Implement() override { ++m_nRuns; }

private:
  int& m_nRuns;
};

// Submit pressed; true once the merge has ended.
bool Submit(CChangesetDlg& tDlg)
{
  CChangesetDlgClobberData& tData = Data(tDlg);
  ClickTool(tDlg, TOOL_SUBMIT);
  return WaitFor([&] { return !tData.IsMerging(); });
}

size_t Occurrences(const std::string& strText, const std::string& strPart)
{
  size_t nCount = 0;
  for (size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
    ++nCount;
  return nCount;
}

bool HasRow(const std::string& strText)
{
  const std::vector<std::string> aRows = LogPaneRows();
  return std::find(aRows.begin(), aRows.end(), strText) != aRows.end();
}

std::vector<std::string> MergeRows()
{
  std::vector<std::string> aRows;
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find("merge") != std::string::npos)
      aRows.push_back(strRow);
  return aRows;
}

// The sessions of the server's log (its "client=" field) that any line
// names before nFrom, those that sent a frame after it (a closing session's
// own note may come late), and those that listed a stream's file hashes
// after it.
struct TSessions
{
  std::set<std::string> setBefore;
  std::set<std::string> setAfter;
  std::set<std::string> setHashLists;
};

TSessions SessionsOf(const std::string& strLog, size_t nFrom)
{
  TSessions tSessions;
  std::istringstream log(strLog);
  size_t nAt = 0;
  for (std::string strLine; std::getline(log, strLine); nAt += strLine.size() + 1)
  {
    const size_t nClient = strLine.find("client=");
    if (nClient == std::string::npos)
      continue;
    const std::string strClient = strLine.substr(nClient, strLine.find(' ', nClient) - nClient);
    if (nAt < nFrom)
    {
      tSessions.setBefore.insert(strClient);
      continue;
    }
    if (strLine.rfind("recv ", 0) == 0)
      tSessions.setAfter.insert(strClient);
    if (strLine.rfind("note ", 0) == 0 && strLine.find(" file hashes of stream ") != std::string::npos)
      tSessions.setHashLists.insert(strClient);
  }
  return tSessions;
}

// The logins the server's log tells of after nFrom.
size_t LoginsAfter(const std::string& strLog, size_t nFrom)
{
  return Occurrences(strLog.substr(std::min(nFrom, strLog.size())), "login of '");
}

// The one session that listed file hashes after nFrom; empty when none or
// more than one did.
std::string HashListSession(TDemoRepos& t, size_t nFrom)
{
  const TSessions tSessions = SessionsOf(t.tServer.Log(), nFrom);
  return tSessions.setHashLists.size() == 1 ? *tSessions.setHashLists.begin() : std::string();
}

// The server saw the session's socket end: closed, or reset when the
// client let go with the server's last frames unread.
bool SessionEnded(TDemoRepos& t, const std::string& strClient)
{
  const std::string strLog = t.tServer.Log();
  const std::string strNote = "note " + strClient + " ";
  return strLog.find(strNote + "client closed the connection") != std::string::npos ||
         strLog.find(strNote + "read failed: ") != std::string::npos;
}

// demo_dev's command's window, its lists loaded, closed again; the session
// that listed them.
std::string MergeWindowSession(TDemoRepos& t, CRepositoryPspDriver& tPsp)
{
  const size_t nFrom = t.tServer.Log().size();
  CChangesetDlg* pDlg = OpenMerge(t, tPsp);
  if (pDlg == nullptr)
    return std::string();
  EXPECT_FALSE(Data(*pDlg).HasLoadFailed());
  EXPECT_GT(Items(*pDlg).GetItemCount(), 0) << "the items are listed";
  pDlg->Destroy();
  wxTheApp->ProcessPendingEvents();
  return HashListSession(t, nFrom);
}

// A repository whose kept session served one window already (demo's a.txt
// edited, so that the window lists items); the test is given that
// session, and no toolkit warning may come meanwhile.
void WithKeptSession(const std::vector<std::string>& aExtra, const std::string& strPasswords,
                     const std::function<void(TDemoRepos&, CRepositoryPspDriver&, const std::string&)>& fnTest)
{
  RunOnDemoRepos(
    aExtra,
    [&](TDemoRepos& t) {
      CStderrCapture tErrors;
      EditDemosFile(t);
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      const std::string strFirst = MergeWindowSession(t, tPsp);
      ASSERT_FALSE(strFirst.empty()) << "one session listed the first window's lists";
      ASSERT_TRUE(t.pFactory->GetLoaderSession().IsKept());
      fnTest(t, tPsp, strFirst);
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    },
    "ann", strPasswords);
}

// A side whose load throws, as a connection lost inside the core may.
class CThrowingSide : public VWC::CAppStreamData
{
public:
  using VWC::CAppStreamData::CAppStreamData;
  bool OnRefresh() override { throw EBaseException(); }
};

class CThrowingSourceData : public CChangesetDlgClobberData
{
public:
  using CChangesetDlgClobberData::CChangesetDlgClobberData;

protected:
  VWC::CAppStreamData* MakeSide(VRO::CReposViewProxy* pProxy) override
  {
    return m_nMade++ == 0 ? new CThrowingSide(pProxy) : CChangesetDlgClobberData::MakeSide(pProxy);
  }

private:
  int m_nMade = 0;
};

// Sides whose loads wait until the test opens the gate, so the window can
// be looked at, or closed, while its lists load.
struct TGate : TWorkGate
{
  std::atomic<int> nLoaded{0};
};

class CGatedSide : public VWC::CAppStreamData
{
public:
  CGatedSide(VRO::CReposViewProxy* pProxy, TGate& tGate) : VWC::CAppStreamData(pProxy), m_tGate(tGate) {}
  bool OnRefresh() override
  {
    m_tGate.tOpened.wait();
    const bool bLoaded = VWC::CAppStreamData::OnRefresh();
    ++m_tGate.nLoaded;
    return bLoaded;
  }

private:
  TGate& m_tGate;
};

class CGatedData : public CChangesetDlgClobberData
{
public:
  CGatedData(CStreamNodeFactory* pFactory, const VRO::TChange& change, TGate& tGate)
    : CChangesetDlgClobberData(pFactory, change, L"/demo/demo_dev", L"/demo"), m_tGate(tGate)
  {
  }

protected:
  VWC::CAppStreamData* MakeSide(VRO::CReposViewProxy* pProxy) override { return new CGatedSide(pProxy, m_tGate); }

private:
  TGate& m_tGate;
};

VRO::TChange MergeIntoDemo()
{
  VRO::TChange change;
  change.nStreamID = DEMO;
  change.pszDescription = L"demo_dev";
  return change;
}

// The window over demo_dev and demo (demo's a.txt edited) made as the
// command makes it, over gated sides; the gate opens after the checks
// whatever they found, so the load never outlives the test.
void WithGatedWindow(
  const std::function<void(TDemoRepos&, CRepositoryPspDriver&, CChangesetDlg&, TGate&)>& fnCheck)
{
  RunOnDemoRepos({}, [&](TDemoRepos& t) {
    CStderrCapture tErrors;
    EditDemosFile(t);
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CPerspectivePtr perspective(tPsp.GetPerspective());
    TGate tGate;
    tGate.nWaits = App().GetWaitCount();
    tGate.nRows = LogPaneRows().size();
    CChangesetDlg* pDlg =
      new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                        new CGatedData(StreamNode(t, DEMO_DEV)->GetStreamFactory(), MergeIntoDemo(), tGate));
    fnCheck(t, tPsp, *pDlg, tGate);
    tGate.Open();
    EXPECT_TRUE(WaitFor([&] { return App().GetWaitCount() == tGate.nWaits; })) << "the load ended";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

} // namespace

// The main road: the window over demo_dev and demo lists demo_dev's files,
// a.txt edited with demo's bytes on the left; Submit makes one changeset
// on demo, tells so, runs the functor once and closes the window.
TEST(FeatureMergeGuiTest, SubmitMergesTheFeatureAsOneChangesetAndClosesTheWindow)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    EditDemosFile(t);
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const std::string strBefore = DemoChangesets(t);
    CChangesetDlg* pDlg = OpenMerge(t, tPsp);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle().utf8_string(), "Merge Changes from '/demo/demo_dev' to '/demo'");
    const std::vector<int> aTools = ToolIds(*pDlg->GetToolbar());
    ASSERT_NE(std::find(aTools.begin(), aTools.end(), TOOL_SUBMIT), aTools.end());
    EXPECT_EQ(pDlg->GetToolbar()->GetToolShortHelp(TOOL_SUBMIT).utf8_string(), "Submit (Ctrl+S)");
    EXPECT_EQ(std::find(aTools.begin(), aTools.end(), ChangesetDlgCommands::CMD_SUBMIT), aTools.end());
    EXPECT_FALSE(pDlg->GetTopPane()->AreChecksEnabled());
    EXPECT_TRUE(pDlg->CanEditDescription());
    EXPECT_TRUE(pDlg->CanSave()) << "the description need not change";

    CListView& tItems = Items(*pDlg);
    ASSERT_TRUE(WaitFor([&] { return tItems.GetItemCount() > 0; }));
    std::vector<std::string> aRows;
    for (int i = 0; i < tItems.GetItemCount(); ++i)
      aRows.push_back(tItems.GetItemText(i).utf8_string());
    ASSERT_NE(std::find(aRows.begin(), aRows.end(), "a.txt"), aRows.end()) << ::testing::PrintToString(aRows);
    CDiff* pDiff = dynamic_cast<CDiff*>(Select(*pDlg, "a.txt"));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_EQ(DiffSide(*pDiff, false), "a on demo\n") << "the destination's on the left";
    EXPECT_EQ(DiffSide(*pDiff, true), Query(t, "SELECT content FROM change_item i JOIN changeset c ON c.id = "
                                               "i.changeset_id WHERE c.stream_id = 2 AND i.path = 'a.txt' "
                                               "ORDER BY c.id DESC LIMIT 1"))
      << "the source's on the right";

    int nRuns = 0;
    pDlg->SetSaveFunctor(new CCountingFunctor(nRuns));
    ASSERT_TRUE(Submit(*pDlg));
    EXPECT_TRUE(WaitFor([&] { return !IsOpen(tPsp); })) << "the window closes";
    EXPECT_TRUE(HasRow(SUCCESS)) << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(nRuns, 1);
    EXPECT_EQ(DemoChangesets(t), std::to_string(std::stoi(strBefore) + 1));
    EXPECT_EQ(Query(t, "SELECT description FROM changeset WHERE stream_id = 1 ORDER BY id DESC LIMIT 1"), "demo_dev");
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// Every refusal keeps the window open with its own text and writes
// nothing; a second Submit while one runs starts nothing.
TEST(FeatureMergeGuiTest, ARefusedMergeTellsWhyAndKeepsTheWindow)
{
  struct TCase
  {
    const char* pszWhat;
    std::vector<std::string> aRows;
  };
  const TCase aCases[] = {
    {"identical", {"Failed to merge feature changes. The 2 streams are identical."}},
    {"no right", {"Failed to merge feature changes. You do not have permission to submit to the version."}},
    {"out of date",
     {"Failed to merge feature changes. The feature stream is out of date. Please resolve any update conflicts."}},
    {"offline",
     {"Failed to merge changes. Failed to go online.",
      "Failed to merge feature changes. Please check the event log for more details."}},
  };
  for (const TCase& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszWhat);
    RunOnDemoRepos({}, [&](TDemoRepos& t) {
      CStderrCapture tErrors;
      const std::string strWhat = tCase.pszWhat;
      if (strWhat != "identical")
        EditDemosFile(t);
      if (strWhat == "out of date")
      {
        // demo_dev a feature of the version demo, which moved on since.
        t.tServer.Exec("INSERT INTO stream_data (repository_id, kind, stream_id, name, description) "
                       "VALUES (1, 1, 1, 'v1', '')");
        t.tServer.Exec("INSERT INTO stream_data (repository_id, kind, stream_id, version_id, name, description) "
                       "SELECT 1, 2, 2, MAX(id), 'f1', '' FROM stream_data");
      }
      CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      if (strWhat == "no right")
      {
        ASSERT_TRUE(TakeAwayTheSubmitRight(t));
      }
      if (strWhat == "identical")
      {
        // A first merge makes demo what demo_dev is.
        CChangesetDlg* pFirst = OpenMerge(t, tPsp);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_TRUE(Submit(*pFirst));
        ASSERT_TRUE(WaitFor([&] { return !IsOpen(tPsp); }));
      }
      const size_t nAsked = Occurrences(t.tServer.Log(), "clobber of stream");
      const size_t nRowsBefore = MergeRows().size();
      const std::string strBefore = DemoChangesets(t);
      CChangesetDlg* pDlg = OpenMerge(t, tPsp);
      ASSERT_NE(pDlg, nullptr);
      if (strWhat == "offline")
        t.pView->GoOffline();
      ClickTool(*pDlg, TOOL_SUBMIT);
      EXPECT_TRUE(Data(*pDlg).IsMerging());
      EXPECT_FALSE(pDlg->CanSave()) << "no second merge while one runs";
      EXPECT_TRUE(pDlg->GetData()->VetoClose());
      ClickTool(*pDlg, TOOL_SUBMIT);
      ASSERT_TRUE(WaitFor([&] { return !Data(*pDlg).IsMerging(); }));
      wxTheApp->ProcessPendingEvents();
      const std::vector<std::string> aRows = MergeRows();
      EXPECT_EQ(std::vector<std::string>(aRows.begin() + std::min(nRowsBefore, aRows.size()), aRows.end()),
                tCase.aRows);
      EXPECT_TRUE(IsOpen(tPsp)) << "the window stays";
      EXPECT_TRUE(pDlg->CanSave()) << "and may be submitted again";
      EXPECT_EQ(DemoChangesets(t), strBefore);
      EXPECT_EQ(Occurrences(t.tServer.Log(), "clobber of stream") - nAsked, strWhat == "offline" ? 0u : 1u)
        << "one merge asked";
      pDlg->PerspectiveClose();
      EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
    });
  }
}

// A source side that throws while it loads: the window opens with an
// error row, no items and Submit off, and closes cleanly.
TEST(FeatureMergeGuiTest, ASourceThatThrowsWhileLoadingLeavesAnEmptyWindow)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CPerspectivePtr perspective(tPsp.GetPerspective());
    CStreamNodeFactory* pFactory = StreamNode(t, DEMO_DEV)->GetStreamFactory();
    CChangesetDlg* pDlg =
      new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                        new CThrowingSourceData(pFactory, MergeIntoDemo(), L"/demo/demo_dev", L"/demo"));
    ASSERT_TRUE(WaitFor([&] { return !Data(*pDlg).IsLoading(); }));
    wxTheApp->ProcessPendingEvents();
    const std::vector<std::string> aRows = LogPaneRows();
    EXPECT_NE(std::find_if(aRows.begin(), aRows.end(),
                           [](const std::string& s) { return s.find("Failed to load the feature changes.") == 0; }),
              aRows.end())
      << ::testing::PrintToString(aRows);
    EXPECT_TRUE(Data(*pDlg).HasLoadFailed());
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    EXPECT_TRUE(WaitFor([&] { return !tItems.HasPendingWork(); }));
    EXPECT_EQ(tItems.GetItemCount(), 0);
    EXPECT_FALSE(pDlg->CanSave());
    pDlg->Destroy();
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The lists load on a thread of their own: the window is there at once,
// empty and with Submit greyed, and lists the items and selects the first
// when both lists are in.
TEST(FeatureMergeGuiTest, TheWindowOpensAtOnceAndListsTheItemsWhenTheLoadEnds)
{
  WithGatedWindow([](TDemoRepos&, CRepositoryPspDriver&, CChangesetDlg& tDlg, TGate& tGate) {
    // Not the readings' Items, which waits for rows.
    CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
    for (int i = 0; i < 5; ++i)
      wxTheApp->Yield(true);
    EXPECT_TRUE(Data(tDlg).IsLoading());
    EXPECT_EQ(tItems.GetItemCount(), 0);
    EXPECT_FALSE(tDlg.CanSave()) << "nothing to submit yet";
    const std::vector<int> aTools = ToolIds(*tDlg.GetToolbar());
    EXPECT_NE(std::find(aTools.begin(), aTools.end(), TOOL_SUBMIT), aTools.end()) << "the tool is there, greyed";
    tGate.Open();
    ASSERT_TRUE(WaitFor([&] { return !Data(tDlg).IsLoading() && tItems.GetItemCount() > 0; }));
    EXPECT_EQ(tGate.nLoaded.load(), 2);
    EXPECT_FALSE(Data(tDlg).HasLoadFailed());
    EXPECT_TRUE(tDlg.CanSave());
    EXPECT_TRUE(WaitFor([&] { return tItems.GetSelectedItemCount() == 1; })) << "the first item is selected";
    EXPECT_TRUE(WaitFor([&] { return tDlg.GetBottomWnd() != Data(tDlg).GetNullWnd(); })) << "and shown";
    tDlg.Destroy();
    wxTheApp->ProcessPendingEvents();
  });
}

// The lists load over a session of their own, which no earlier call used,
// while the GUI thread keeps the main connection: an item's file is
// fetched over that one once the load is done, not over the load's
// session nor a new one.
TEST(FeatureMergeGuiTest, TheListsLoadOverASessionOfTheirOwn)
{
  WithGatedWindow([](TDemoRepos& t, CRepositoryPspDriver&, CChangesetDlg& tDlg, TGate& tGate) {
    const size_t nFrom = t.tServer.Log().size();
    tGate.Open();
    ASSERT_TRUE(WaitFor([&] { return !Data(tDlg).IsLoading(); }));
    ASSERT_FALSE(Data(tDlg).HasLoadFailed());
    const TSessions tLoad = SessionsOf(t.tServer.Log(), nFrom);
    ASSERT_FALSE(tLoad.setBefore.empty()) << "the main session talked before";
    ASSERT_EQ(tLoad.setHashLists.size(), 1u) << "both lists over one session";
    EXPECT_EQ(tLoad.setBefore.count(*tLoad.setHashLists.begin()), 0u) << "not one of the sessions before";
    const size_t nItemFrom = t.tServer.Log().size();
    CDiff* pDiff = dynamic_cast<CDiff*>(Select(tDlg, "a.txt"));
    ASSERT_NE(pDiff, nullptr);
    EXPECT_EQ(DiffSide(*pDiff, false), "a on demo\n");
    const TSessions tItem = SessionsOf(t.tServer.Log(), nItemFrom);
    ASSERT_FALSE(tItem.setAfter.empty()) << "the file was fetched";
    for (const std::string& strSession : tItem.setAfter)
      EXPECT_EQ(tLoad.setBefore.count(strSession), 1u) << strSession << " is not the main session";
    tDlg.Destroy();
    wxTheApp->ProcessPendingEvents();
  });
}

// Getting a session online costs a login; the repository keeps the one
// its first window loaded over, so the next window logs in no more and
// lists over that same session, which is not the main one.
TEST(FeatureMergeGuiTest, TwoWindowsInARowLogInOnce)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStderrCapture tErrors;
    EditDemosFile(t);
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    const size_t nFrom = t.tServer.Log().size();
    const std::string strFirst = MergeWindowSession(t, tPsp);
    ASSERT_FALSE(strFirst.empty()) << "one session listed the first window's lists";
    EXPECT_EQ(LoginsAfter(t.tServer.Log(), nFrom), 1u) << "the first window's session logged in";
    const size_t nSecondFrom = t.tServer.Log().size();
    EXPECT_EQ(MergeWindowSession(t, tPsp), strFirst) << "the second window's lists over the same session";
    EXPECT_EQ(LoginsAfter(t.tServer.Log(), nSecondFrom), 0u) << "no second login";
    EXPECT_EQ(SessionsOf(t.tServer.Log(), nFrom).setBefore.count(strFirst), 0u) << "not the main session";
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The kept session goes with the connection: once the main connection is
// down the repository lets it go, and a window after the reconnect loads
// over a fresh session.
TEST(FeatureMergeGuiTest, AReconnectedRepositoryLoadsOverAFreshSession)
{
  WithKeptSession({}, std::string(), [](TDemoRepos& t, CRepositoryPspDriver& tPsp, const std::string& strFirst) {
    VRM::CConnectionProxy* pProxy = t.pServer->GetConnection();
    pProxy->GoOffline();
    EXPECT_TRUE(WaitFor([&] { return !t.pFactory->GetLoaderSession().IsKept(); })) << "let go of while offline";
    pProxy->GoOnline();
    ASSERT_TRUE(pProxy->GetConnectionOnline().IsOk());
    const size_t nFrom = t.tServer.Log().size();
    const std::string strSecond = MergeWindowSession(t, tPsp);
    ASSERT_FALSE(strSecond.empty());
    EXPECT_NE(strSecond, strFirst);
    EXPECT_EQ(SessionsOf(t.tServer.Log(), nFrom).setBefore.count(strSecond), 0u) << "a session new to the server";
  });
}

// The kept session logged in as the registration did when it was made: a
// registration that now names another user (or server, or password) must
// not have that user's windows list over the first user's login, so the
// next window logs in afresh as the new user. Changed here while the main
// connection stays up, so no offline pass can let the session go first.
TEST(FeatureMergeGuiTest, ARegistrationOfAnotherUserLoadsOverASessionOfThatUser)
{
  WithKeptSession(
    {"--add-user", "bob"}, "secret\n", [](TDemoRepos& t, CRepositoryPspDriver& tPsp, const std::string& strFirst) {
      VRM::CConnectionProxy* pProxy = t.pServer->GetConnection();
      VRM::CServerInfo tInfo = pProxy->GetServerInfo();
      tInfo.SetUser(L"bob");
      tInfo.SetPassword(L"secret");
      pProxy->SetServerInfo(tInfo);
      const size_t nFrom = t.tServer.Log().size();
      const std::string strSecond = MergeWindowSession(t, tPsp);
      ASSERT_FALSE(strSecond.empty());
      EXPECT_NE(strSecond, strFirst);
      const std::string strAfter = t.tServer.Log().substr(nFrom);
      EXPECT_EQ(Occurrences(strAfter, "login of '"), 1u);
      EXPECT_EQ(Occurrences(strAfter, "password login of 'bob' from"), 1u) << "the new user's login";
      EXPECT_TRUE(WaitFor([&] { return SessionEnded(t, strFirst); })) << "the first user's session closed";
    });
}

// A kept session lies unused no longer than the idle time: it is closed on
// the server and the repository keeps none, so the next window logs in
// again. The idle time is shortened only once the session is kept, and
// given back before the next window, so that neither the first window's
// loads nor the next one's find their session let go of between them on a
// busy machine.
TEST(FeatureMergeGuiTest, AnIdleSessionIsClosedAndTheNextWindowLogsInAgain)
{
  WithKeptSession({}, std::string(), [](TDemoRepos& t, CRepositoryPspDriver& tPsp, const std::string& strFirst) {
    CLoaderSession& tSession = t.pFactory->GetLoaderSession();
    const std::chrono::milliseconds tIdle = tSession.SetIdleTime(std::chrono::milliseconds(200));
    EXPECT_TRUE(WaitFor([&] { return !tSession.IsKept(); })) << "let go of when idle";
    EXPECT_TRUE(WaitFor([&] { return SessionEnded(t, strFirst); })) << "closed on the server";
    tSession.SetIdleTime(tIdle);
    const size_t nFrom = t.tServer.Log().size();
    const std::string strSecond = MergeWindowSession(t, tPsp);
    ASSERT_FALSE(strSecond.empty());
    EXPECT_NE(strSecond, strFirst);
    EXPECT_EQ(LoginsAfter(t.tServer.Log(), nFrom), 1u) << "a login for the next window";
    EXPECT_TRUE(tSession.IsKept()) << "kept again for the window after";
  });
}

// One load at a time holds the kept session: a window opened while
// another's load holds it loads at once over a session of its own, and
// the kept one is free again for the window after.
TEST(FeatureMergeGuiTest, AWindowOpenedWhileTheSessionIsHeldLoadsOverOneOfItsOwn)
{
  WithGatedWindow([](TDemoRepos& t, CRepositoryPspDriver& tPsp, CChangesetDlg& tDlg, TGate& tGate) {
    const size_t nFrom = t.tServer.Log().size();
    const std::string strOwn = MergeWindowSession(t, tPsp);
    ASSERT_FALSE(strOwn.empty()) << "loaded while the gated load holds the kept session";
    EXPECT_EQ(tGate.nLoaded.load(), 0);
    const size_t nGatedFrom = t.tServer.Log().size();
    tGate.Open();
    ASSERT_TRUE(WaitFor([&] { return !Data(tDlg).IsLoading(); }));
    const std::string strKept = HashListSession(t, nGatedFrom);
    ASSERT_FALSE(strKept.empty());
    EXPECT_NE(strKept, strOwn);
    EXPECT_EQ(SessionsOf(t.tServer.Log(), nFrom).setBefore.count(strKept), 0u);
    const size_t nLastFrom = t.tServer.Log().size();
    EXPECT_EQ(MergeWindowSession(t, tPsp), strKept) << "the kept session, handed back";
    EXPECT_EQ(LoginsAfter(t.tServer.Log(), nLastFrom), 0u);
    tDlg.Destroy();
    wxTheApp->ProcessPendingEvents();
  });
}

// A window closed while its lists load: the load runs out and its
// completion is dropped, so nothing is listed for the window that went
// and nothing is reported; the session it held serves the next window.
TEST(FeatureMergeGuiTest, AWindowClosedWhileItsListsLoadDropsTheLoad)
{
  WithGatedWindow([](TDemoRepos& t, CRepositoryPspDriver& tPsp, CChangesetDlg& tDlg, TGate& tGate) {
    EXPECT_GT(App().GetWaitCount(), tGate.nWaits) << "the load runs";
    tDlg.Destroy();
    wxTheApp->ProcessPendingEvents();
    tGate.Open();
    ASSERT_TRUE(WaitFor([&] { return tGate.nLoaded.load() == 2 && App().GetWaitCount() == tGate.nWaits; }));
    for (int i = 0; i < 5; ++i)
      wxTheApp->Yield(true);
    CClobberChangesetNodePtr node =
      StreamNode(t, DEMO_DEV)->GetStreamFactory()->GetClobberChangesetNode(DEMO, L"/demo");
    CClobberChangesetNode* pNode = static_cast<CClobberChangesetNode*>(node);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetChildren().GetCount(), 0) << "no completion listed the items";
    // The load's own session tells it connected; nothing else is told.
    const std::vector<std::string> aRows = LogPaneRows();
    std::vector<std::string> aNew;
    std::copy_if(aRows.begin() + std::min(tGate.nRows, aRows.size()), aRows.end(), std::back_inserter(aNew),
                 [](const std::string& strRow) { return strRow.rfind("Connected to server '127.0.0.1'", 0) != 0; });
    EXPECT_EQ(aNew, std::vector<std::string>());

    const size_t nFrom = t.tServer.Log().size();
    EXPECT_FALSE(MergeWindowSession(t, tPsp).empty());
    EXPECT_EQ(LoginsAfter(t.tServer.Log(), nFrom), 0u) << "over the session the closed window's load held";
  });
}

// The command is offered only where there is a parent stream to merge
// into: demo_dev was made from demo, demo_rel from demo_dev; demo is a
// root stream and "releases" a stream folder.
TEST(FeatureMergeGuiTest, TheCommandIsOfferedOnlyBelowAParentStream)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    EXPECT_TRUE(StreamNode(t, DEMO_DEV)->OnTreeUpdateUI(CMD_MERGE_INTO_PARENT));
    EXPECT_FALSE(StreamNode(t, DEMO)->OnTreeUpdateUI(CMD_MERGE_INTO_PARENT)) << "the top stream";
    const VRO::TStream rel = StreamNamed(t, L"demo_rel");
    ASSERT_NE(rel.nID, 0u);
    CStreamNode* pRel = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(rel)));
    ASSERT_NE(pRel, nullptr);
    EXPECT_TRUE(pRel->OnTreeUpdateUI(CMD_MERGE_INTO_PARENT)) << "held in a stream folder";
    const VRO::TStream releases = StreamNamed(t, L"releases");
    CStreamNode* pFolder = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(releases)));
    ASSERT_NE(pFolder, nullptr);
    EXPECT_FALSE(pFolder->OnTreeUpdateUI(CMD_MERGE_INTO_PARENT)) << "a stream folder";
  });
}

} // namespace TEST
} // namespace KOLVEX
