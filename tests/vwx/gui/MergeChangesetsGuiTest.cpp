// The merge of changesets between two streams of the demo repository on the
// local server on 127.0.0.1, in the full client: the question and its
// remembered answers, the merges on the server with their progress, the
// interactive merge in its modal window when asked for or after a failure,
// the refresh of what shows merge state, and what happens offline, on an
// old server, on a lost line and when the view cannot be had. None of it
// asks a node factory from the worker's thread.

#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "LocalServer.h"
#include "LogRecorder.h"
#include "ModalDriver.h"
#include "ModalFrames.h"
#include "TDBThrowExcept.h"
#include "VRMServerDisconnected.h"
#include "VROIntegStateRemote.h"
#include "VROSlowMergeState.h"
#include "VWXAllPendingMergeChangesetsNode.h"
#include "VWXArchivedChangesetsNode.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgSlowMergeData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgSlowMergeFunctor.h"
#include "VWXConnectionNode.h"
#include "VWXDlgConfig.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXListView.h"
#include "VWXMergeChangesetPanel.h"
#include "VWXMergePathsNode.h"
#include "VWXMergeTool.h"
#include "VWXMsgBoxBase.h"
#include "VWXMultiProgressEvent.h"
#include "VWXProjectsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSlowMergeChangesetNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPendingMergesNode.h"

#include <wx/debug.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::App;
using TEST::CLocalServer;
using TEST::CModalDriver;
using TEST::FindChangesetDlg;
using TEST::IdleUntil;
using TEST::MainFrame;
using TEST::ModalFrames;
using TEST::RunInFullClient;

// In the calls of MergeChangesets below DEMO_DEV is the source and DEMO the destination.
const unsigned int DEMO = 1;
const unsigned int DEMO_DEV = 2;

// Compared word for word with the recorded message box, so a changed text in the client has to be
// changed here as well.
const char ONE_QUESTION[] =
  "Do you want Kolvex to automatically merge this changeset? 'No' will launch the Resolve Tool so you can preview and "
  "edit what changes get merged.";
const char SEVERAL_QUESTION[] =
  "Do you want Kolvex to automatically merge these changesets? 'No' will launch the Resolve Tool so you can preview "
  "and edit what changes get merged. 'No' will combine all the selected changesets and merge it as 1 changeset. "
  "'Yes' will merge each changeset individually.";
// wxNO_DEFAULT preselects No, so pressing Enter alone does not start a merge on the server.
const long QUESTION_STYLE = wxYES | wxNO | wxCANCEL | wxNO_DEFAULT | wxICON_QUESTION;

// Counts the factories' reports of a call off the GUI thread, from any
// thread, and passes every report on to the harness's handler.
std::atomic<int> s_nOffThread{0};
// The handler COffThreadCount replaced. CountOffThread passes reports on to it, and the destructor
// puts it back.
wxAssertHandler_t s_pfnPreviousAssert = nullptr;

void CountOffThread(const wxString& strFile, int nLine, const wxString& strFunction, const wxString& strCondition,
                    const wxString& strMessage)
{
  // The report is known by its words alone. They have to match the factories' message, or the
  // count stays at 0 whatever happens.
  if (strMessage.Contains("off the GUI thread"))
    ++s_nOffThread;
  if (s_pfnPreviousAssert != nullptr)
    s_pfnPreviousAssert(strFile, nLine, strFunction, strCondition, strMessage);
}

// Counts from 0 while it lives. Only one may live at a time, because the counter and the previous
// handler are shared: a second one would save CountOffThread as the handler to pass reports on to,
// and the first report would call itself without end.
class COffThreadCount
{
public:
  COffThreadCount()
  {
    s_nOffThread = 0;
    s_pfnPreviousAssert = wxSetAssertHandler(&CountOffThread);
  }
  ~COffThreadCount() { wxSetAssertHandler(s_pfnPreviousAssert); }
  // A copy's destructor would put the old handler back while the first object still counts.
  COffThreadCount(const COffThreadCount&) = delete;
  COffThreadCount& operator=(const COffThreadCount&) = delete;
};

// The progress calls the worker posts to the main frame.
class CProgressRecorder
{
public:
  // Bound to the main frame by this object's address, so the destructor has to unbind before the
  // object goes; it must also not outlive the frame.
  CProgressRecorder() { MainFrame().Bind(wxEVT_MULTIPROGRESS, &CProgressRecorder::OnProgress, this); }
  ~CProgressRecorder() { MainFrame().Unbind(wxEVT_MULTIPROGRESS, &CProgressRecorder::OnProgress, this); }
  CProgressRecorder(const CProgressRecorder&) = delete;
  CProgressRecorder& operator=(const CProgressRecorder&) = delete;

  // One text per call, in order of arrival: "all" for the whole run and "one" for a single
  // changeset, then the event's text and count. "one Processing Changeset 2 100" is the text
  // "Processing Changeset 2" with the count 100.
  std::vector<std::string> aCalls;

private:
  void OnProgress(CMultiProgressEvent& event)
  {
    // Only the beginnings and ends are noted; an event of another type passes without a row, so
    // the steps in between do not disturb the comparison.
    if (event.m_nType == MULTIPROGRESS_BEGIN)
      aCalls.push_back("all " + event.m_strText.utf8_string() + " " + std::to_string(event.m_nCount));
    else if (event.m_nType == MULTIPROGRESS_END)
      aCalls.push_back("all end");
    else if (event.m_nType == PROGRESS_BEGIN)
      aCalls.push_back("one " + event.m_strText.utf8_string() + " " + std::to_string(event.m_nCount));
    else if (event.m_nType == PROGRESS_END)
      aCalls.push_back("one end");
    // A handler added with Bind runs ahead of the frame's own. Without Skip the frame would not
    // get the event.
    event.Skip();
  }
};

// What RunOnDemo lends to a test. The pointers and references belong to the fixture and are good
// only while the test's function runs.
struct TDemo
{
  CConnectionNode* pServer;
  CReposNodeFactory* pRepos;
  CLocalServer& tServer;
  TEST::CLogRecorder& tLog;
};

// In the full client, logged in to a local server started with aExtra, with
// the demo repository's factory; the factories are never asked off the GUI
// thread meanwhile.
void RunOnDemo(const std::vector<std::string>& aExtra, const std::function<void(TDemo&)>& fnTest)
{
  TEST::RunOnDemoRepos(aExtra, [&](TEST::TDemoRepos& tRepos) {
    // Counting begins before the test's own steps and is read after the last worker has ended, so
    // a call made late by a worker is counted too.
    COffThreadCount tOffThread;
    TEST::CLogRecorder tLog;
    TDemo tDemo{tRepos.pServer, tRepos.pFactory, tRepos.tServer, tLog};
    // An ASSERT that fails in the test leaves only the test's function, so the two checks below
    // run in that case as well.
    fnTest(tDemo);
    EXPECT_TRUE(IdleUntil([] { return App().GetCommandWorkerCount() == 0; }));
    EXPECT_EQ(s_nOffThread.load(), 0) << "a factory was asked off the GUI thread";
  });
}

// A changeset made in memory with just these fields; its description is not read from the server.
VRO::TChange DevChange(unsigned int nID)
{
  VRO::TChange change;
  change.nID = nID;
  change.pszID = std::to_wstring(nID);
  change.nStreamID = DEMO_DEV;
  change.pszDescription = L"merged " + std::to_wstring(nID);
  return change;
}

// Keeps the order given. The ids {4, 3} thus reach the client unsorted, and the server's log shows
// whether they are merged by number.
VCM::CArray<VRO::TChange> DevChanges(const std::vector<unsigned int>& aIDs)
{
  VCM::CArray<VRO::TChange> aChanges;
  for (unsigned int nID : aIDs)
    aChanges.Add(DevChange(nID));
  return aChanges;
}

int Count(const std::string& strText, const std::string& strPart)
{
  int nCount = 0;
  // Goes on one character after each find, so overlapping matches count: "aa" is found twice in
  // "aaa".
  for (size_t nAt = strText.find(strPart); nAt != std::string::npos; nAt = strText.find(strPart, nAt + 1))
    ++nCount;
  return nCount;
}

// Runs the GUI loop until no command worker is left, and gives false when the wait ends without
// that. A window or a refresh the worker posted at its end can still be on its way afterwards, so
// some tests wait for those separately.
bool WorkersDone()
{
  return IdleUntil([] { return App().GetCommandWorkerCount() == 0; });
}

std::vector<std::string> LogRows()
{
  return TEST::LogPaneRows();
}

// The whole row has to be equal; a row that only contains the text does not count.
bool Logged(const std::string& strRow)
{
  for (const std::string& strLine : LogRows())
    if (strLine == strRow)
      return true;
  return false;
}

// What a modal frame's window shows of its merge: the changeset window over
// the merge's workspace, or the references panel of a merge without one.
struct TShownMerge
{
  // Stays false when the frame has neither window or when part of the changeset window's merge is
  // missing. The other fields then keep their defaults, so tests assert this one first.
  bool bShown = false;
  bool bDlg = false;
  VCM::CArray<VCM::CString> astrChangeIDs;
  VCM::CArray<VRO::TChange> aRemaining;
  // The answer to the question, carried along with the merge: true after Yes, false after No.
  bool bAutoMerge = false;
  unsigned int nDstStreamID = 0;
  VRO::TStream tDstStream;
  // Taken from the panel's merge, which may have no state. A changeset window without a slow merge
  // state is not reported as shown at all.
  bool bState = false;
};

TShownMerge MergeWindow(CFloatingFrame* pFrame)
{
  TShownMerge tShown;
  if (auto* pPanel = dynamic_cast<CMergeChangesetPanel*>(pFrame->FindWindow("pnlMergeChangeset")))
  {
    // The panel has the whole merge in one object, so its fields are taken as they are.
    const CSlowMergeChangesetNode::TLoadedMerge& tMerge = pPanel->GetMerge();
    tShown.bShown = true;
    tShown.astrChangeIDs = tMerge.astrChangeIDs;
    tShown.aRemaining = tMerge.aRemaining;
    tShown.bAutoMerge = tMerge.bAutoMerge;
    tShown.nDstStreamID = tMerge.nDstStreamID;
    tShown.tDstStream = tMerge.tDstStream;
    tShown.bState = tMerge.tState.IsOk();
    return tShown;
  }
  // The changeset window spreads the same facts over three objects: the data knows the destination
  // stream, the save functor the changesets still to come and the choice of Yes or No, and the
  // remote state the references.
  CChangesetDlg* pDlg = FindChangesetDlg(pFrame);
  // Each of these three steps gives null when the one before it did, so the single check below
  // covers the whole chain, a frame without a changeset window included.
  auto* pData = pDlg != nullptr ? dynamic_cast<CChangesetDlgSlowMergeData*>(pDlg->GetData()) : nullptr;
  auto* pFunctor = pData != nullptr ? dynamic_cast<CChangesetDlgSlowMergeFunctor*>(pData->GetSaveFunctor()) : nullptr;
  auto* pState = pData != nullptr ? dynamic_cast<VRO::CIntegStateRemote*>(pData->GetState()) : nullptr;
  if (pFunctor == nullptr || pState == nullptr || pState->GetSlowMergeState() == nullptr)
    return tShown;
  tShown.bShown = true;
  tShown.bDlg = true;
  tShown.astrChangeIDs = pState->GetSlowMergeState()->GetChangeReferences();
  tShown.aRemaining = pFunctor->GetChanges();
  tShown.bAutoMerge = pFunctor->GetAutoMerge();
  tShown.nDstStreamID = pFunctor->GetDstStreamID();
  tShown.tDstStream = pData->GetDestination();
  tShown.bState = true;
  return tShown;
}

std::vector<std::string> Texts(const VCM::CArray<VCM::CString>& aTexts)
{
  std::vector<std::string> aResult;
  for (int i = 0; i < aTexts.GetCount(); ++i)
    aResult.push_back(aTexts[i].utf8_string());
  return aResult;
}

// Tests with an open merge window call this before they end. The forced close gives no handler a
// veto, so no question can keep a modal frame open, and the idle passes then let the frames go.
void CloseFrames()
{
  for (CFloatingFrame* pFrame : ModalFrames())
    pFrame->Close(true);
  App().ProcessIdle();
  App().ProcessIdle();
}

// The nodes that show merge state, made and not yet filled.
struct TMergeStateNodes
{
  // Asking the factory makes the nodes, and they have to exist before the merge: a refresh shows
  // itself by filling a node that is there and still empty.
  explicit TMergeStateNodes(CReposNodeFactory& tRepos)
    : pRules(static_cast<CMergePathsNode*>(tRepos.GetMergePathsNode())),
      pAllPending(static_cast<CAllPendingMergeChangesetsNode*>(tRepos.GetAllPendingMergeChangesetsNode())),
      pProjects(static_cast<CProjectsNode*>(tRepos.GetProjectsNode())),
      pDemo(static_cast<CStreamNode*>(tRepos.GetStreamNode(DEMO)))
  {
  }

  CNode* DemoPending() const
  {
    // Asked from demo's own stream factory at each call, while the other nodes are kept from the
    // start.
    return static_cast<CStreamPendingMergesNode*>(pDemo->GetStreamFactory()->GetStreamPendingMergesNode());
  }
  // Initialised stands for refreshed here. It tells of the first filling only, so each test needs
  // nodes that were not filled yet.
  bool AllRefreshed() const
  {
    return pRules->IsInitialised() && pAllPending->IsInitialised() && pProjects->IsInitialised() &&
           DemoPending()->IsInitialised();
  }
  // Not the opposite of AllRefreshed: with one node of the four filled, both are false.
  bool NoneRefreshed() const
  {
    return !pRules->IsInitialised() && !pAllPending->IsInitialised() && !pProjects->IsInitialised() &&
           !DemoPending()->IsInitialised();
  }

  CMergePathsNode* pRules;
  CAllPendingMergeChangesetsNode* pAllPending;
  CProjectsNode* pProjects;
  CStreamNode* pDemo;
};

// ---- The question and the merges on the server ---------------------------------------------

TEST(MergeChangesetsGuiTest, YesToOneChangesetMergesItOnTheServerWithProgressAndRefreshes)
{
  RunOnDemo({}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    ASSERT_TRUE(tNodes.NoneRefreshed());
    CProgressRecorder tProgress;
    // The probe gives this answer to the client's message box and records the box's text and
    // style.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    VCM::CArray<VRO::TChange> aChanges = DevChanges({2});
    // True does not mean that anything was merged: the call gives true after Cancel too, and after
    // Yes the work goes on in a worker. The results are therefore read only after WorkersDone.
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{ONE_QUESTION});
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, std::vector<long>{QUESTION_STYLE});
    ASSERT_TRUE(WorkersDone());
    // Waited for and not read once, since the end of the worker does not say that the line is
    // already in the server's log.
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1"); }));
    // One line in all, so the changeset was not sent a second time.
    EXPECT_EQ(Count(t.tServer.Log(), "quick merge of change"), 1);
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1: status 0"));
    EXPECT_TRUE(IdleUntil([&] { return tNodes.AllRefreshed(); }))
      << "merge rules, all pending merges, the destination's pending merges and the projects";
    // The run's own begin and end enclose those of the changeset; the count 1 at the beginning is
    // the number of changesets to merge.
    EXPECT_EQ(tProgress.aCalls, (std::vector<std::string>{"all Performing Merges 1", "one Processing Changeset 2 100",
                                                          "one end", "all end"}));
    EXPECT_TRUE(ModalFrames().empty()) << "nothing to resolve";
    // The client must work on its own list, not remove merged changesets from the caller's.
    EXPECT_EQ(aChanges.GetCount(), 1) << "the caller's list stays";
  });
}

TEST(MergeChangesetsGuiTest, TheQuestionHasItsCaptionAndItsTickedAnswerIsKeptUnderItsName)
{
  RunOnDemo({}, [](TDemo& t) {
    // With -1 the probe gives no answer of its own and the real dialog opens, so that the driver
    // can tick and press in it.
    TEST::CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    std::string strTitle;
    // Three steps on the one dialog, in this order: the title is read and the box ticked before
    // Yes closes it.
    tDriver.Script({[&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(CMessageBoxBase::ID_DONT_SHOW_AGAIN), CModalDriver::Press("btnYes")});
    VCM::CArray<VRO::TChange> aChanges = DevChanges({1});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    EXPECT_EQ(strTitle, "Auto-Merge Changeset");
    EXPECT_TRUE(tDriver.AllUsed());
    // Opens the settings under the name the client keeps the answer by, to read back what the
    // ticked box left there.
    VWX::CDlgConfig tConfig(L"MsgAutoMergeSingle", 0, 0);
    bool bShow = true;
    long nAnswer = 0;
    EXPECT_TRUE(tConfig.Read(L"show", &bShow));
    EXPECT_FALSE(bShow);
    EXPECT_TRUE(tConfig.Read(L"retcode", &nAnswer));
    EXPECT_EQ(nAnswer, wxID_YES);
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(IdleUntil([&] { return t.tServer.LogHas("quick merge of change '1' from stream 2 into stream 1"); }));
  });
}

TEST(MergeChangesetsGuiTest, ARememberedAnswerSkipsTheQuestionForOneAndForSeveral)
{
  RunOnDemo({}, [](TDemo& t) {
    VWX::CDlgConfig tConfig(L"MsgAutoMergeSingle", 0, 0);
    // The same two values the ticked box leaves in the test before: do not show, and Yes as the
    // answer to use.
    tConfig.Write(L"show", false);
    tConfig.Write(L"retcode", static_cast<long>(wxID_YES));
    // Without an answer from the probe a question would open as a real dialog, and the driver's
    // list of entered dialogs below would show it.
    TEST::CProbe::Record().nMessageBoxAnswer = -1;
    CModalDriver tDriver;
    VCM::CArray<VRO::TChange> aOne = DevChanges({2});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aOne, false, false, false));
    ASSERT_TRUE(WorkersDone());
    // Given as 4 then 3, so the order in the log can only come from the client's sorting. The
    // entry kept for one changeset silences the question for several as well.
    VCM::CArray<VRO::TChange> aTwo = DevChanges({4, 3});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aTwo, false, false, false));
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no question shown";
    // One line from the first call and two from the second.
    EXPECT_TRUE(IdleUntil([&] { return Count(t.tServer.Log(), "quick merge of change") == 3; }));
    const std::string strLog = t.tServer.Log();
    EXPECT_LT(strLog.find("quick merge of change '3'"), strLog.find("quick merge of change '4'")) << "by number";
    // Each of the three merges succeeded and made a changeset, not just reached the server.
    EXPECT_EQ(Count(strLog, ": status 0, changeset"), 3) << strLog;
  });
}

TEST(MergeChangesetsGuiTest, CancelMergesNothingAndOnAnOldServerOnlyTheOkQuestionComes)
{
  struct TCase
  {
    const char* pszProfile;
    std::vector<unsigned int> aIDs;
    int nAnswer;
    std::string strQuestion;
    long nStyle;
  };
  // The old server differs only with several changesets: its question has OK and Cancel and no way
  // to the interactive merge. A single changeset gets the same question on both servers.
  const std::vector<TCase> aCases = {
    {"2016/1", {1}, wxID_CANCEL, ONE_QUESTION, QUESTION_STYLE},
    {"2016/1", {1, 2}, wxID_CANCEL, SEVERAL_QUESTION, QUESTION_STYLE},
    {"2008/4",
     {1, 2},
     wxID_CANCEL,
     "Are you sure you want to automatically merge these changes on the server?",
     wxOK | wxCANCEL | wxICON_QUESTION},
    {"2008/4", {1}, wxID_CANCEL, ONE_QUESTION, QUESTION_STYLE},
  };
  for (const TCase& tCase : aCases)
  {
    // Each case runs on a server of its own with its profile, so the recorded questions are
    // compared as one box per case.
    RunOnDemo({"--profile", tCase.pszProfile}, [&](TDemo& t) {
      TEST::CProbe::Record().nMessageBoxAnswer = tCase.nAnswer;
      VCM::CArray<VRO::TChange> aChanges = DevChanges(tCase.aIDs);
      EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false)) << tCase.pszProfile;
      EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.strQuestion}) << tCase.pszProfile;
      EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, std::vector<long>{tCase.nStyle}) << tCase.pszProfile;
      // Can be read at once, without waiting: Cancel ends the request before a worker is made.
      EXPECT_EQ(App().GetCommandWorkerCount(), 0) << "no task";
    });
  }
}

TEST(MergeChangesetsGuiTest, OnAnOldServerTwoAutomaticMergesStopAtTheFailureAndReportIt)
{
  RunOnDemo({"--profile", "2008/4", "--force-answer", "41:2:6@2"}, [](TDemo& t) {
    // The question of this server for several changesets has no Yes, so OK is the answer that
    // starts the merges.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_OK;
    // Sorted, the order is 2, 3, 4. The forced answer hits the second merge: 2 goes through, 3
    // fails and is named in the log pane, and 4 is not sent.
    VCM::CArray<VRO::TChange> aChanges = DevChanges({4, 2, 3});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(IdleUntil([] { return Logged("Failed to merge change '3'."); })) << ::testing::PrintToString(LogRows());
    const std::string strLog = t.tServer.Log();
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1: status 0")) << strLog;
    EXPECT_FALSE(t.tServer.LogHas("quick merge of change '4'")) << "not attempted";
    EXPECT_FALSE(t.tServer.LogHas("slow merge")) << "no interactive merge without the question's No";
    EXPECT_TRUE(ModalFrames().empty());
  });
}

// ---- The interactive merge ---------------------------------------------------------------

TEST(MergeChangesetsGuiTest, TheSecondOfThreeFailingOpensTheRestInTheInteractiveMergeAndStillRefreshes)
{
  RunOnDemo({"--force-answer", "41:2:6@2"}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    // Merged by number: 2 succeeds, 3 gets the forced failure and opens in the window, and 4 waits
    // there as the one changeset remaining.
    VCM::CArray<VRO::TChange> aChanges = DevChanges({4, 3, 2});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>{SEVERAL_QUESTION});
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1: status 0"));
    EXPECT_FALSE(t.tServer.LogHas("quick merge of change '4'"));
    // Only the failed changeset is loaded; 4 must not be combined with it, since the answer was
    // Yes.
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '3' into stream 1, rollback 0"))
      << t.tServer.Log();
    const std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    // Searching backwards from position 0 tests only the beginning of the title; the text after
    // the opening quote is left open.
    EXPECT_EQ(aFrames[0]->GetTitle().utf8_string().rfind("Resolve changeset '", 0), 0u) << aFrames[0]->GetTitle();
    const TShownMerge tShown = MergeWindow(aFrames[0]);
    ASSERT_TRUE(tShown.bShown);
    EXPECT_TRUE(tShown.bDlg) << "the changeset window over the merge's workspace";
    EXPECT_EQ(Texts(tShown.astrChangeIDs), std::vector<std::string>{"3"});
    ASSERT_EQ(tShown.aRemaining.GetCount(), 1);
    EXPECT_EQ(tShown.aRemaining[0].pszID, VCM::CString(L"4"));
    // The Yes goes with the window, so that after its save changeset 4 is tried on the server
    // first.
    EXPECT_TRUE(tShown.bAutoMerge);
    EXPECT_EQ(tShown.tDstStream.strName, VCM::CString(L"demo"));
    EXPECT_TRUE(tShown.bState);
    EXPECT_TRUE(IdleUntil([&] { return tNodes.AllRefreshed(); })) << "one changeset merged";
    CloseFrames();
  });
}

TEST(MergeChangesetsGuiTest, NoWithTwoChangesetsLoadsOneInteractiveMergeAndRefreshesNothing)
{
  RunOnDemo({}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    // Answered with No, the two become one merge: the references are sent sorted as '1,2', one
    // window opens, and nothing remains for later.
    VCM::CArray<VRO::TChange> aChanges = DevChanges({2, 1});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    ASSERT_TRUE(WorkersDone());
    EXPECT_FALSE(t.tServer.LogHas("quick merge"));
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '1,2' into stream 1, rollback 0"))
      << t.tServer.Log();
    EXPECT_EQ(Count(t.tServer.Log(), "slow merge start"), 1);
    const std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    ASSERT_TRUE(MergeWindow(aFrames[0]).bShown);
    EXPECT_EQ(Texts(MergeWindow(aFrames[0]).astrChangeIDs), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(MergeWindow(aFrames[0]).aRemaining.GetCount(), 0);
    // Gives a refresh asked for by mistake the time to fill the nodes; without these passes the
    // check below could pass too early.
    App().ProcessIdle();
    App().ProcessIdle();
    EXPECT_TRUE(tNodes.NoneRefreshed()) << "nothing merged on the server";
    CloseFrames();
  });
}

TEST(MergeChangesetsGuiTest, NoWhileTheStreamsMergeNodeIsInUseFails)
{
  RunOnDemo({}, [](TDemo& t) {
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pRepos->GetStreamNode(DEMO_DEV));
    ASSERT_NE(pDev, nullptr);
    VCM::CArray<VCM::CString> aEarlier;
    aEarlier.Add(VCM::CString(L"5"));
    CSlowMergeChangesetNode* pNode =
      static_cast<CSlowMergeChangesetNode*>(pDev->GetStreamFactory()->GetSlowMergeChangesetNode(3, aEarlier));
    ASSERT_NE(pNode, nullptr);
    // An empty merge is enough to mark the node as in use, as if a window had yet to take it. The
    // requests below come from the same stream and need this very node.
    pNode->KeepLoadedMerge(std::make_unique<CSlowMergeChangesetNode::TLoadedMerge>());
    struct TCase
    {
      std::vector<unsigned int> aIDs;
      const char* pszWarning;
    };
    // Several changesets fail as a group without a number, a single one is named.
    for (const TCase& tCase : {TCase{{1, 2}, "Failed to merge changes."}, TCase{{1}, "Failed to merge change '1'."}})
    {
      TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
      VCM::CArray<VRO::TChange> aChanges = DevChanges(tCase.aIDs);
      EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
      ASSERT_TRUE(WorkersDone());
      EXPECT_TRUE(IdleUntil([&] { return Logged(tCase.pszWarning); })) << ::testing::PrintToString(LogRows());
    }
    EXPECT_FALSE(t.tServer.LogHas("slow merge")) << "nothing loaded";
    EXPECT_TRUE(ModalFrames().empty());
    // The references 5 and the destination 3 of the earlier request are still in the node after
    // both refused ones, so a refusal must not write to the node first.
    EXPECT_EQ(Texts(pNode->GetChangeIDs()), std::vector<std::string>{"5"}) << "the earlier merge is untouched";
    EXPECT_EQ(pNode->GetDstStreamID(), 3u);
    EXPECT_TRUE(pNode->InUse());
  });
}

TEST(MergeChangesetsGuiTest, ASlowMergeTheServerRefusesIsLetGoAndReported)
{
  RunOnDemo({"--force-answer", "46:2:1"}, [](TDemo& t) {
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    VCM::CArray<VRO::TChange> aChanges = DevChanges({1});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(IdleUntil([] { return Logged("Failed to merge change '1'."); }));
    EXPECT_TRUE(ModalFrames().empty());
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pRepos->GetStreamNode(DEMO_DEV));
    // The factory gives null while the node is in use, so getting a node for another changeset
    // shows that the refused merge has freed it.
    VCM::CArray<VCM::CString> aNext;
    aNext.Add(VCM::CString(L"2"));
    EXPECT_NE(static_cast<CSlowMergeChangesetNode*>(pDev->GetStreamFactory()->GetSlowMergeChangesetNode(1, aNext)),
              nullptr)
      << "the node is free again";
    EXPECT_TRUE(IdleUntil([&] {
      const std::string strLog = t.tServer.Log();
      // The release is looked for after the refusal only: an earlier one in the log belongs to
      // some other object.
      const size_t nRefused = strLog.find("forced answer to method 2 of type 46");
      return nRefused != std::string::npos && strLog.find(" code=200 ", nRefused) != std::string::npos;
    }))
      << "the merge object is let go:\n"
      << t.tServer.Log();
  });
}

TEST(MergeChangesetsGuiTest, AMergeIntoTheNodesOwnStreamIsARollbackUnlessTheFirstFlagIsSet)
{
  RunOnDemo({}, [](TDemo& t) {
    CStreamNode* pDev = static_cast<CStreamNode*>(t.pRepos->GetStreamNode(DEMO_DEV));
    ASSERT_NE(pDev, nullptr);
    struct TCase
    {
      bool bFirst;
      const char* pszLogged;
    };
    // Source and destination are the same stream in both cases, and only the flag decides: false
    // logs rollback 1, true logs rollback 0.
    for (const TCase& tCase : {TCase{false, "references '4' into stream 2, rollback 1"},
                               TCase{true, "references '4' into stream 2, rollback 0"}})
    {
      VCM::CArray<VCM::CString> aReferences;
      aReferences.Add(VCM::CString(L"4"));
      CSlowMergeChangesetNode* pNode = static_cast<CSlowMergeChangesetNode*>(
        pDev->GetStreamFactory()->GetSlowMergeChangesetNode(DEMO_DEV, aReferences));
      ASSERT_NE(pNode, nullptr);
      // Called directly, without the question and without a worker, so the result and the server's
      // log can be read right after it.
      ASSERT_TRUE(pNode->LoadMerge(tCase.bFirst, VCM::CArray<VRO::TChange>(), false));
      EXPECT_TRUE(t.tServer.LogHas(tCase.pszLogged)) << t.tServer.Log();
      EXPECT_TRUE(pNode->InUse()) << "until a window takes it";
      ASSERT_NE(pNode->GetLoadedMerge(), nullptr);
      // The merge carries the full record of the destination stream, looked up from the id, not
      // just the number.
      EXPECT_EQ(pNode->GetLoadedMerge()->tDstStream.strName, VCM::CString(L"demo_dev"));
      // Does what a window does when it takes the merge over. Without it the second case would get
      // null from the factory, because the node would still be in use.
      pNode->TakeLoadedMerge();
      EXPECT_FALSE(pNode->InUse());
    }
  });
}

// ---- Offline, old servers and lost lines ---------------------------------------------------

TEST(MergeChangesetsGuiTest, ALostLineEndsTheMergeKeepsTheFirstAndRefreshes)
{
  RunOnDemo({"--force-answer", "41:2:close@2"}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    // The line is cut at the second quick merge: 2 is already merged, 3 meets the closed line, and
    // 4 is never sent.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    VCM::CArray<VRO::TChange> aChanges = DevChanges({2, 3, 4});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    ASSERT_TRUE(WorkersDone());
    // wx holds back messages logged on another thread until the main thread flushes them, so the
    // recorder has the worker's error only after this.
    wxLog::FlushActive();
    EXPECT_NE(std::find(t.tLog.GetErrors().begin(), t.tLog.GetErrors().end(), "Merge ended: Connection to server lost"),
              t.tLog.GetErrors().end())
      << ::testing::PrintToString(t.tLog.GetErrors());
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '2' from stream 2 into stream 1: status 0"));
    EXPECT_FALSE(t.tServer.LogHas("quick merge of change '4'"));
    EXPECT_TRUE(ModalFrames().empty());
    // Only these two nodes are waited for here, not all four as on a line that holds.
    EXPECT_TRUE(IdleUntil([&] { return tNodes.pRules->IsInitialised() && tNodes.pAllPending->IsInitialised(); }))
      << "the first merged";
  });
}

TEST(MergeChangesetsGuiTest, OfflineNothingStarts)
{
  RunOnDemo({}, [](TDemo& t) {
    // The connection goes before the request, which must then give up at once: it returns false,
    // where Cancel returns true, and asks nothing.
    t.pServer->GetConnection()->GoOffline();
    VCM::CArray<VRO::TChange> aChanges = DevChanges({1});
    EXPECT_FALSE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, true, true, false));
    EXPECT_EQ(App().GetCommandWorkerCount(), 0) << "no task";
    // Giving up early must leave the main frame's idle refresh switched on, or the windows would
    // no longer follow the server.
    EXPECT_TRUE(MainFrame().GetIdleNodeRefresh());
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(MergeChangesetsGuiTest, AServerOlderThan2008Point4SaysItCannotMerge)
{
  RunOnDemo({"--profile", "2008/3"}, [](TDemo& t) {
    VCM::CArray<VRO::TChange> aChanges = DevChanges({1});
    // The version is checked before the question, so the only box is this message with an OK
    // button.
    EXPECT_FALSE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    EXPECT_EQ(
      TEST::CProbe::Record().aMessageBoxes,
      std::vector<std::string>{"You can only merge changesets on the server with the 2008/4 Kolvex Server or later."});
    EXPECT_EQ(TEST::CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION});
    EXPECT_EQ(App().GetCommandWorkerCount(), 0);
    // One idle pass, so that a request sent late would be in the log before it is searched. The
    // plain word "merge" covers quick and interactive merges alike.
    App().ProcessIdle();
    EXPECT_FALSE(t.tServer.LogHas("merge")) << "no merge sent";
  });
}

TEST(MergeChangesetsGuiTest, TheIdleRefreshComesBackWhenTheViewCannotBeHad)
{
  RunOnDemo({}, [](TDemo& t) {
    // The state from before, so that the same check after the exception tells something.
    ASSERT_TRUE(MainFrame().SupportIdleNodeRefresh());
    // A switch for the whole process: while it is on, the lost server is thrown out of the call.
    // It has to be off again before the test ends, or the steps that follow would run with it.
    TDB::SetThrowExceptOnServerDisconnected(true);
    VCM::CArray<VRO::TChange> aChanges = DevChanges({1});
    // EXPECT_THROW catches the exception and goes on even when it fails, so the switch is put back
    // in either case.
    EXPECT_THROW(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, true, true, false), VRM::EServerDisconnected);
    TDB::SetThrowExceptOnServerDisconnected(false);
    EXPECT_TRUE(MainFrame().GetIdleNodeRefresh());
    EXPECT_TRUE(MainFrame().SupportIdleNodeRefresh());
    EXPECT_EQ(App().GetCommandWorkerCount(), 0);
  });
}

// ---- After an interactive merge was saved ------------------------------------------------

// The save of the first merge window, as the changeset window runs it: the
// follow-up takes what the window's merge holds.
CChangesetDlgSlowMergeFunctor FollowUpOf(CReposNodeFactory* pRepos, const TShownMerge& tMerge)
{
  // With 3 in the window and 4 remaining, the functor gets the list {4}, the destination 1 and the
  // choice made for the whole chain.
  return CChangesetDlgSlowMergeFunctor(pRepos, DEMO_DEV, tMerge.nDstStreamID, tMerge.aRemaining, tMerge.bAutoMerge);
}

TEST(MergeChangesetsGuiTest, SavingTheFirstOfAChainMergesTheRestWithoutAskingAndWithTheSameChoice)
{
  RunOnDemo({"--force-answer", "41:2:6@1"}, [](TDemo& t) {
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    // Sorted, 3 comes first and gets the forced failure, so it opens in the window and 4 is left
    // for the follow-up.
    VCM::CArray<VRO::TChange> aChanges = DevChanges({4, 3});
    EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
    ASSERT_TRUE(WorkersDone());
    // The merge window comes from the worker's end, posted to the GUI
    // thread: it may open after the worker has gone.
    ASSERT_TRUE(IdleUntil([] { return ModalFrames().size() == 1u; })) << t.tServer.Log();
    std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_TRUE(MergeWindow(aFrames[0]).bShown);
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '3' into stream 1, rollback 0, continue 0"))
      << "the first merge begins nothing earlier:\n"
      << t.tServer.Log();
    // Taken while the window is open, because the merge is read out of the window and goes with
    // it.
    CChangesetDlgSlowMergeFunctor tSave = FollowUpOf(t.pRepos, MergeWindow(aFrames[0]));
    // Closed without saving, so only tSave below starts the rest of the chain. Changeset 3
    // therefore stays unmerged, which is why 4 fails on the server by itself.
    CloseFrames();
    // Drops the question of the first request, so that any box recorded from here on comes from
    // the follow-up.
    TEST::CProbe::Record().aMessageBoxes.clear();
    tSave.Implement();
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty()) << "asked once for the whole chain";
    // Yes stays Yes: the next is tried on the server first; it changes what
    // the unmerged one changed, so it goes on interactively, as a
    // continuation.
    EXPECT_TRUE(t.tServer.LogHas("quick merge of change '4' from stream 2 into stream 1: status 6")) << t.tServer.Log();
    EXPECT_TRUE(t.tServer.LogHas("slow merge start from stream 2 references '4' into stream 1, rollback 0, continue 1"))
      << t.tServer.Log();
    ASSERT_TRUE(IdleUntil([] { return ModalFrames().size() == 1u; }));
    aFrames = ModalFrames();
    ASSERT_TRUE(MergeWindow(aFrames[0]).bShown);
    EXPECT_EQ(Texts(MergeWindow(aFrames[0]).astrChangeIDs), std::vector<std::string>{"4"});
    EXPECT_EQ(MergeWindow(aFrames[0]).aRemaining.GetCount(), 0);
    EXPECT_TRUE(MergeWindow(aFrames[0]).bAutoMerge);
    CloseFrames();
    // Running the follow-up must not empty its list: the one changeset, 4, is still in it.
    EXPECT_EQ(tSave.GetChanges().GetCount(), 1) << "the follow-up keeps its list";
  });
}

TEST(MergeChangesetsGuiTest, AnInteractiveFollowUpLoadsTheNextMergeAsAContinuation)
{
  RunOnDemo({}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    // This answer would be used if a question came; the empty list of boxes below shows that none
    // did.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_YES;
    // Made directly, without a first window. The last argument false stands for No, so 5 and 2 go
    // into one interactive merge, sorted as '2,5'.
    CChangesetDlgSlowMergeFunctor tSave(t.pRepos, DEMO_DEV, DEMO, DevChanges({5, 2}), false);
    tSave.Implement();
    ASSERT_TRUE(WorkersDone());
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
    EXPECT_FALSE(t.tServer.LogHas("quick merge")) << "No stays No";
    // "continue 1" marks a merge that a follow-up started; the first merge of a chain is logged
    // with "continue 0".
    EXPECT_TRUE(
      t.tServer.LogHas("slow merge start from stream 2 references '2,5' into stream 1, rollback 0, continue 1"))
      << t.tServer.Log();
    const std::vector<CFloatingFrame*> aFrames = ModalFrames();
    ASSERT_EQ(aFrames.size(), 1u);
    ASSERT_TRUE(MergeWindow(aFrames[0]).bShown);
    EXPECT_EQ(Texts(MergeWindow(aFrames[0]).astrChangeIDs), (std::vector<std::string>{"2", "5"}));
    App().ProcessIdle();
    EXPECT_TRUE(tNodes.NoneRefreshed()) << "nothing merged yet";
    CloseFrames();
  });
}

TEST(MergeChangesetsGuiTest, TheLastSaveOfAChainRefreshesWhatShowsMergeStateAndMergesNothing)
{
  RunOnDemo({}, [](TDemo& t) {
    TMergeStateNodes tNodes(*t.pRepos);
    ASSERT_TRUE(tNodes.NoneRefreshed());
    // Nothing remains after the last save. The choice is Yes here, so the empty list alone has to
    // keep a merge from starting.
    CChangesetDlgSlowMergeFunctor tSave(t.pRepos, DEMO_DEV, DEMO, VCM::CArray<VRO::TChange>(), true);
    tSave.Implement();
    EXPECT_EQ(App().GetCommandWorkerCount(), 0) << "no merge started";
    // The refresh belongs to the follow-up itself, since no worker runs that could ask for it.
    EXPECT_TRUE(IdleUntil([&] { return tNodes.AllRefreshed(); }))
      << "merge rules, all pending merges, the destination's pending merges and the projects";
    EXPECT_TRUE(TEST::CProbe::Record().aMessageBoxes.empty());
    // A merge sent late would reach the log during this pass, before the two checks below.
    App().ProcessIdle();
    EXPECT_FALSE(t.tServer.LogHas("merge of change")) << t.tServer.Log();
    EXPECT_FALSE(t.tServer.LogHas("slow merge start"));
  });
}

// ---- The interactive merge in the changeset window -----------------------------------------

// The interactive merge of dev's edit of dir/b.txt into demo, which
// changed it too, open in its modal frame.
struct TOpenedMerge
{
  // The pointers hold only until the frame closes. The tests that close it use a weak reference
  // for the frame and ask the server and the disk, not these objects, about what is left.
  CFloatingFrame* pFrame = nullptr;
  CChangesetDlg* pDlg = nullptr;
  CChangesetDlgSlowMergeData* pData = nullptr;
  // The folder as text, so that its removal can be checked after the merge itself is gone.
  std::string strFolder;
  // The slow merge object's handle on the server, and how many releases
  // of that handle the server had had when the window opened (handles
  // are used again).
  uint16_t nHandle = 0;
  int nReleasesBefore = 0;
};

// The client's releases of that handle in the frame log.
int ReleasesReceived(const std::string& strLog, uint16_t nHandle)
{
  // The spaces on both sides keep the number whole: " handle=1 code=200 " does not match a line
  // with handle=12.
  const std::string strFrame = " handle=" + std::to_string(nHandle) + " code=200 ";
  std::istringstream tLines(strLog);
  int nCount = 0;
  // Only lines that begin with "recv " count, which are the frames the server received; its own
  // answers with the same handle are left out.
  for (std::string strLine; std::getline(tLines, strLine);)
    if (strLine.rfind("recv ", 0) == 0 && strLine.find(strFrame) != std::string::npos)
      ++nCount;
  return nCount;
}

// The window that held the merge closed while the session goes on: the
// server is told the merge is over.
bool MergeLetGo(TDemo& t, const TOpenedMerge& o)
{
  // Exactly one release more than at the opening: with two counted then, it waits for three.
  return IdleUntil([&] { return ReleasesReceived(t.tServer.Log(), o.nHandle) == o.nReleasesBefore + 1; });
}

// Returns nothing because ASSERT needs a void function; the results go into o. A failed ASSERT
// ends only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE before they use the
// pointers.
void OpenInteractiveMerge(TDemo& t, TOpenedMerge& o)
{
  // No leads straight to the interactive merge, without a try on the server first.
  TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
  VCM::CArray<VRO::TChange> aChanges = DevChanges({9});
  EXPECT_TRUE(t.pRepos->MergeChangesets(DEMO_DEV, DEMO, aChanges, false, false, false));
  ASSERT_TRUE(WorkersDone());
  const std::vector<CFloatingFrame*> aFrames = ModalFrames();
  ASSERT_EQ(aFrames.size(), 1u) << t.tServer.Log();
  o.pFrame = aFrames[0];
  o.pDlg = FindChangesetDlg(aFrames[0]);
  ASSERT_NE(o.pDlg, nullptr);
  o.pData = dynamic_cast<CChangesetDlgSlowMergeData*>(o.pDlg->GetData());
  ASSERT_NE(o.pData, nullptr);
  auto* pState = dynamic_cast<VRO::CIntegStateRemote*>(o.pData->GetState());
  // Both are checked here, since the three lines that follow read through them without asking
  // again.
  ASSERT_TRUE(pState != nullptr && pState->GetSlowMergeState() != nullptr);
  o.strFolder = pState->GetSlowMergeState()->GetWorkspaceFolder();
  o.nHandle = pState->GetSlowMergeState()->GetHandle();
  ASSERT_TRUE(wxDirExists(o.strFolder)) << "the merge's workspace";
  o.nReleasesBefore = ReleasesReceived(t.tServer.Log(), o.nHandle);
}

// Interactively merged, dev's edit of dir/b.txt meets demo's: the changeset
// window over the merge's workspace lists it in conflict, the merge's sides
// are the source stream (left) and the destination (right), the tool and
// the close question say Submit; the source's side taken, Save submits the
// merge into demo (the window closes only when the server took it), and
// the completion reads demo's changesets again.
TEST(MergeChangesetsGuiTest, AnInteractiveMergeIsResolvedInTheChangesetWindowAndSubmittedIntoTheDestination)
{
  RunOnDemo({}, [](TDemo& t) {
    const int CMD_SAVE = 20105;
    const std::string strMerged = "Edit b on dev, merged by hand";
    const std::string strDemoRead = "submitted changesets of stream 1 ";
    TMergeStateNodes tNodes(*t.pRepos);
    CStreamNode* pDemo = static_cast<CStreamNode*>(t.pRepos->GetStreamNode(DEMO));
    ASSERT_NE(pDemo, nullptr);
    // The destination's changesets, shown before the merge.
    ASSERT_NE(static_cast<CArchivedChangesetsNode*>(pDemo->GetStreamFactory()->GetArchivedChangesetsNode()), nullptr);

    TOpenedMerge o;
    ASSERT_NO_FATAL_FAILURE(OpenInteractiveMerge(t, o));
    // The frame destroys itself after the submit, so the wait below asks the weak reference first
    // and touches the frame only while it exists.
    wxWeakRef<CFloatingFrame> pFrame(o.pFrame);
    CChangesetDlg* pDlg = o.pDlg;
    CChangesetDlgSlowMergeData* pData = o.pData;
    EXPECT_EQ(pData->GetDstStreamID(), DEMO);
    ASSERT_NE(pDlg->GetToolbar(), nullptr);
    EXPECT_EQ(pDlg->GetToolbar()->GetToolShortHelp(CMD_SAVE).utf8_string(), "Submit (Ctrl+S)");

    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    // The items are not there when the window opens; they arrive while the loop runs, and the row
    // can be selected only then.
    ASSERT_TRUE(IdleUntil([&] { return TEST::ItemsListed(*pDlg, 1); }))
      << tItems.GetItemCount();
    ASSERT_TRUE(TEST::SelectRow(tItems, "dir/b.txt"));
    // Selecting the file brings up the merge panel. It has to exist and also be the window shown
    // at the bottom before it is used.
    ASSERT_TRUE(IdleUntil([&] {
      return pData->GetMergePanel() != nullptr && pDlg->GetBottomWnd() == pData->GetMergePanel()->GetWnd();
    }));
    IMergePanel* pPanel = pData->GetMergePanel();
    // False is the left side, the source stream, and true the right side, the destination;
    // AcceptFile below counts the sides in the same way.
    EXPECT_EQ(pPanel->GetHeader(false).ToUTF8String(), "demo_dev : 'b.txt'");
    EXPECT_EQ(pPanel->GetHeader(true).ToUTF8String(), "demo : 'b.txt'");
    const std::string strFolder = o.strFolder;

    TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
    tRecord.aMessageBoxes.clear();
    // Cancel has to keep the window open with its merge, and the save below depends on it: DoClose
    // returns false and everything stays as it was.
    tRecord.nMessageBoxAnswer = wxID_CANCEL;
    EXPECT_FALSE(pDlg->DoClose(true));
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>{"Do you want to submit these changes?"});

    tRecord.aMessageBoxes.clear();
    // Any box that Save might open would be answered with OK and recorded, so the empty list after
    // the save shows that none came.
    tRecord.nMessageBoxAnswer = wxID_OK;
    pPanel->AcceptFile(false);
    pDlg->GetTopPane()->GetDescriptionCtrl()->SetValue(VCM::CString::FromUTF8Strict(strMerged));
    // The changesets of demo were read before, so only a count higher than this one shows a new
    // reading after the submit.
    const int nReadsBefore = Count(t.tServer.Log(), strDemoRead);
    const std::string strDemoNewest = "SELECT description FROM changeset WHERE stream_id = 1 ORDER BY id DESC LIMIT 1";
    wxCommandEvent tSave(wxEVT_MENU, CMD_SAVE);
    tSave.SetEventObject(pDlg);
    pDlg->GetEventHandler()->ProcessEvent(tSave);
    // Three signs of a closed window, since it may be seen destroyed, hidden or just marked as
    // closed, depending on how far the loop has come.
    ASSERT_TRUE(IdleUntil([&] { return !pFrame || !pFrame->IsShown() || pFrame->IsClosed(); }, 20000))
      << ::testing::PrintToString(tRecord.aMessageBoxes);
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>());
    // Asked of the server's own data: the newest changeset of stream 1 has the typed description,
    // so the submit went to demo and carried the text.
    EXPECT_EQ(t.tServer.Rows(strDemoNewest.c_str()), strMerged);
    EXPECT_TRUE(IdleUntil([&] { return tNodes.AllRefreshed(); })) << "the save's callback ran";
    EXPECT_TRUE(IdleUntil([&] { return Count(t.tServer.Log(), strDemoRead) > nReadsBefore; }))
      << "the destination's changesets are read again:\n"
      << t.tServer.Log();
    EXPECT_TRUE(IdleUntil([&] { return !wxDirExists(strFolder); })) << "the merge's workspace goes with the window";
    EXPECT_TRUE(MergeLetGo(t, o)) << "the submitted merge is let go with its window";
    EXPECT_TRUE(WorkersDone());
  });
}

// No to the close question ends the interactive merge unsubmitted: the
// window closes, its workspace goes, and nothing reaches the destination.
TEST(MergeChangesetsGuiTest, NoToTheCloseQuestionEndsAnInteractiveMergeWithoutSubmitting)
{
  RunOnDemo({}, [](TDemo& t) {
    const char* pszDemoChangesets = "SELECT COUNT(*) FROM changeset WHERE stream_id = 1";
    // The number of demo's changesets before the merge; the same text has to come back at the end.
    const std::string strBefore = t.tServer.Rows(pszDemoChangesets);
    TOpenedMerge o;
    ASSERT_NO_FATAL_FAILURE(OpenInteractiveMerge(t, o));
    wxWeakRef<CFloatingFrame> pFrame(o.pFrame);
    TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
    tRecord.aMessageBoxes.clear();
    tRecord.nMessageBoxAnswer = wxID_NO;
    App().ProcessIdle();
    // The starting point for MergeLetGo: if the handle were released while the window is open, the
    // later count would prove nothing about the closing.
    EXPECT_EQ(ReleasesReceived(t.tServer.Log(), o.nHandle), o.nReleasesBefore) << "the open window holds the merge";
    // The frame's close box.
    o.pFrame->Close(false);
    // The close was not forced, so the question could come and No could be given; a forced close
    // as in CloseFrames is not used here.
    EXPECT_EQ(tRecord.aMessageBoxes, std::vector<std::string>{"Do you want to submit these changes?"});
    ASSERT_TRUE(IdleUntil([&] { return !pFrame || !pFrame->IsShown() || pFrame->IsClosed(); }));
    EXPECT_TRUE(IdleUntil([&] { return !wxDirExists(o.strFolder); })) << "the merge's workspace goes with the window";
    EXPECT_TRUE(MergeLetGo(t, o)) << t.tServer.Log();
    // More passes after the folder is gone, so that a late refresh of the closed window's items
    // would have the chance to bring it back and be caught.
    for (int i = 0; i < 5; ++i)
      App().ProcessIdle();
    EXPECT_FALSE(wxDirExists(o.strFolder)) << "nothing lists the removed workspace again";
    EXPECT_EQ(t.tServer.Rows(pszDemoChangesets), strBefore);
    EXPECT_TRUE(WorkersDone());
  });
}

} // namespace
} // namespace KOLVEX
