// The submit from the changeset window of a workspace, in the full client
// against the local server: the road from a checked-out edit to the
// server's new changeset, the checks before anything is sent, the second
// session the submit talks over, one submit at a time, the issue details,
// the faults of the core calls (through the core's seams), the pre- and
// post-submit update options, and saving the description of an amended
// changeset; the issue submit wizard's pages, the issue road of a new user
// of tools/run.sh's server from a new Bug to the submit that resolves it,
// a submit refused for one issue's action, and the requests of the pages.

#include "ChangesetDlgFixture.h"
#include "GuiHarness.h"
#include "IssueActionFixture.h"
#include "IssueFormSteps.h"
#include "ListTickPixels.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "StderrCapture.h"
#include "ToolsOptions.h"
#include "VCMSHA1Digest.h"
#include "VRMServerDisconnected.h"
#include "VROIssueAction.h"
#include "VROIssueEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROUserIssueEnum.h"
#include "VRWChangeItemProxy.h"
#include "VRWChangeProxy.h"
#include "VRWLocalChanges.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssueSelectionDlg.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetDlgWorkspaceData.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXEditor.h"
#include "VWXFrame.h"
#include "VWXIssueActionSelectionDlg.h"
#include "VWXIssueSearchDlg.h"
#include "VWXIssueSubmitActionsPg.h"
#include "VWXIssueSubmitActiveIssuesPg.h"
#include "VWXIssueSubmitDescriptionPg.h"
#include "VWXIssueSubmitEndUsersPg.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXIssueTreeView.h"
#include "VWXIssueViewsNode.h"
#include "VWXIssuesPsp.h"
#include "VWXListPickerDlg.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXNotebook.h"
#include "VWXPspCtrler.h"
#include "VWXReposNodeFactory.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXTreeView.h"
#include "VWXUserIssueXRCPanel.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "VWXWizardFarewellPage.h"
#include "VWXWsPsp.h"
#include "WaitFor.h"
#include "WorkspaceCommandsFixture.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/generic/stattextg.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

const char ISSUES_AND_CHANGES[] = "demo:0x82";
const char CHANGES[] = "demo:0x80";
const int CMD_SAVE = 20105;
const int CMD_SUBMIT = 20115;
const int CMD_CHECK_OUT = 20169;

void SendCommand(wxWindow& tWnd, int nId)
{
  wxCommandEvent tEvent(wxEVT_MENU, nId);
  tEvent.SetEventObject(&tWnd);
  tWnd.GetEventHandler()->ProcessEvent(tEvent);
}

// The hooks and refusals a test sets end with it.
struct TSeams
{
  ~TSeams()
  {
    VRO::CSubmitState::SetHook(VRO::CSubmitState::THook());
    VRO::CReposView::RefuseNextBeginSubmits(0);
    VRW::CChangeItemProxy::SetChangesUnreadable(false);
    VRO::CReposView::RefuseNextUpdates(0);
    VRO::CReposViewProxy::SetClonesOffline(false);
    VRW::CWorkspace::DropAfterNextViewSwitch(false);
    VWX::CIssueSubmitWizard::SetDetailsHook(VWX::CIssueSubmitWizard::TDetailsHook());
  }
};

// The client ids of the server's frame log that received a frame of that
// code, in the log's text from nFrom on.
std::set<std::string> ClientsOf(const std::string& strLog, size_t nFrom, int nCode)
{
  std::istringstream log(strLog.substr(std::min(nFrom, strLog.size())));
  const std::string strCode = " code=" + std::to_string(nCode) + " ";
  std::set<std::string> setClients;
  for (std::string strLine; std::getline(log, strLine);)
  {
    if (strLine.rfind("recv client=", 0) != 0 || strLine.find(strCode) == std::string::npos)
      continue;
    setClients.insert(strLine.substr(5, strLine.find(' ', 5) - 5));
  }
  return setClients;
}

// The sessions of the log's text from nFrom on that sent nothing before.
std::set<std::string> NewClients(const std::string& strLog, size_t nFrom)
{
  std::set<std::string> setBefore;
  std::set<std::string> setNew;
  std::istringstream log(strLog);
  size_t nAt = 0;
  for (std::string strLine; std::getline(log, strLine); nAt += strLine.size() + 1)
  {
    if (strLine.rfind("recv client=", 0) != 0)
      continue;
    const std::string strClient = strLine.substr(5, strLine.find(' ', 5) - 5);
    if (nAt < nFrom)
      setBefore.insert(strClient);
    else if (setBefore.count(strClient) == 0)
      setNew.insert(strClient);
  }
  return setNew;
}

int CountOf(const std::string& strLog, size_t nFrom, const std::string& strClient, int nCode)
{
  std::istringstream log(strLog.substr(std::min(nFrom, strLog.size())));
  const std::string strHead = "recv " + strClient + " ";
  const std::string strCode = " code=" + std::to_string(nCode) + " ";
  int nCount = 0;
  for (std::string strLine; std::getline(log, strLine);)
    if (strLine.rfind(strHead, 0) == 0 && strLine.find(strCode) != std::string::npos)
      ++nCount;
  return nCount;
}

std::string Sha1Hex(const std::string& strBytes)
{
  VCM::CSHA1Digest digest;
  digest.Update(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
  return VCM::CString(VCM::CSHA1Digest::ToHex(digest.Final())).utf8_string();
}

std::string Upper(std::string str)
{
  for (char& c : str)
    c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
  return str;
}

std::string Count(TTwoUsers& t, const char* pszSql)
{
  return t.a.tServer.Rows(pszSql);
}

int Changesets(TTwoUsers& t)
{
  return std::stoi(Count(t, "SELECT count(*) FROM changeset"));
}

// The workspace perspective with a.txt checked out through its command and
// given new bytes; null when any failed.
CWsPsp* EditedWorkspace(TTwoUsers& t, const char* pszBytes)
{
  CWsPsp* pPsp = OpenWsPsp(t);
  CMappingFileNode* pA = pPsp != nullptr ? t.FileNodeA(L"a.txt") : nullptr;
  if (pA == nullptr || !t.pFactoryA->OnMappingItemMultiCmd(CMD_CHECK_OUT, Nodes({pA}), CPerspectivePtr(pPsp)))
    return nullptr;
  WriteFile(t.strFolderA + "/a.txt", pszBytes);
  return pPsp;
}

// The workspace root's Submit Changes, its window shown and its list filled.
CChangesetDlg* OpenSubmit(TTwoUsers& t, CWsPsp& tPsp)
{
  if (!t.pRootA->OnTreeCmd(CMD_SUBMIT, CPerspectivePtr(&tPsp)))
    return nullptr;
  if (!WaitFor([&] { return ShownDlg(tPsp) != nullptr; }))
    return nullptr;
  CChangesetDlg* pDlg = ShownDlg(tPsp);
  CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
  WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() > 0; });
  return pDlg;
}

void Describe(CChangesetDlg& tDlg, const wchar_t* pszText)
{
  tDlg.GetTopPane()->GetDescriptionCtrl()->SetValue(pszText);
}

// The submit's worker has ended and its completion has run or was dropped.
bool SubmitEnded(CWsPsp& tPsp, CChangesetDlg* pDlg)
{
  return WaitFor([&] {
    CChangesetDlg* pShown = ShownDlg(tPsp);
    if (pShown != pDlg)
      return true;
    const auto* pData = dynamic_cast<CChangesetDlgWorkspaceData*>(pShown->GetData());
    return pData != nullptr && !pData->IsSubmitting();
  }, std::chrono::seconds(20));
}

// A submit held in the core until the test lets it go, then answered.
class CHeldSubmit
{
public:
  explicit CHeldSubmit(VRO::CSubmitState::THookAnswer nAnswer) : m_pState(std::make_shared<TState>())
  {
    std::shared_ptr<TState> pState = m_pState;
    VRO::CSubmitState::SetHook([pState, nAnswer](const VRO::CSubmitState::TSubmitCall&) {
      ++pState->nCalls;
      pState->bEntered = true;
      while (!pState->bRelease)
        wxMilliSleep(5);
      return nAnswer;
    });
  }
  ~CHeldSubmit()
  {
    m_pState->bRelease = true;
    VRO::CSubmitState::SetHook(VRO::CSubmitState::THook());
  }
  CHeldSubmit(const CHeldSubmit&) = delete;
  CHeldSubmit& operator=(const CHeldSubmit&) = delete;

  bool WaitEntered() { return WaitFor([this] { return m_pState->bEntered.load(); }); }
  void Release() { m_pState->bRelease = true; }
  int Calls() const { return m_pState->nCalls; }

private:
  struct TState
  {
    std::atomic<bool> bEntered{false};
    std::atomic<bool> bRelease{false};
    std::atomic<int> nCalls{0};
  };
  std::shared_ptr<TState> m_pState;
};

// The workspace perspective, a.txt checked out with the bytes, and the
// submit's window over it with the description (none: the prompt); null
// when any failed.
CChangesetDlg* ReadyToSubmit(TTwoUsers& t, CWsPsp*& pPsp, const char* pszBytes, const wchar_t* pszDescription)
{
  pPsp = EditedWorkspace(t, pszBytes);
  if (pPsp == nullptr)
    return nullptr;
  CChangesetDlg* pDlg = OpenSubmit(t, *pPsp);
  if (pDlg != nullptr && pszDescription != nullptr)
    Describe(*pDlg, pszDescription);
  return pDlg;
}

// The word shown beside a tool of the window, or null.
wxWindow* ToolWord(CChangesetDlg& tDlg, const char* pszWord)
{
  for (wxWindow* pChild : tDlg.GetToolbar()->GetChildren())
  {
    auto* pText = dynamic_cast<wxGenericStaticText*>(pChild);
    if (pText != nullptr && pText->GetLabel() == pszWord)
      return pText;
  }
  return nullptr;
}

// A left click by the pointer on the middle of the window, sent through
// the display server as a hand's would be; the pointer settles first.
void ClickThroughTheToolkit(wxWindow& tWnd)
{
  wxUIActionSimulator& tInput = Input();
  tInput.MouseMove(tWnd.ClientToScreen(wxPoint(tWnd.GetClientSize().x / 2, tWnd.GetClientSize().y / 2)));
  WaitFor([] { return false; }, std::chrono::milliseconds(300));
  tInput.MouseClick();
}

// Submit pressed and the window closed on it.
bool SubmitCloses(CWsPsp& tPsp, CChangesetDlg& tDlg)
{
  SendCommand(tDlg, CMD_SUBMIT);
  return WaitFor([&] { return ShownDlg(tPsp) != &tDlg; }, std::chrono::seconds(20));
}

// The text of a wizard's farewell page, empty on any other page.
std::string FarewellOf(wxDialog& tDialog)
{
  auto* pWizard = dynamic_cast<CIssueSubmitWizard*>(&tDialog);
  if (pWizard == nullptr || pWizard->GetCurrentPage() != pWizard->GetFarewellPage())
    return std::string();
  return pWizard->GetFarewellPage()->GetTextCtrl()->GetValue().utf8_string();
}

// A's new bug with the summary, listed in A's issue table; its record as
// stored, or an issue of ID 0.
VRO::TIssue BugInTableOfA(TTwoUsers& t, const wchar_t* pszSummary)
{
  VRO::TIssue bug;
  bug.nTypeId = 1;
  bug.SetFieldValue(1, pszSummary);
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view.IsOk() ? view->GetIssueEnum() : decltype(issues)();
  if (!issues.IsOk())
    return VRO::TIssue();
  const uint8_t nStatus = issues->DoAction(bug, 1, VRO::N_ISSUE_OPERATOR_USER_ID, L"", L"");
  issues->Release();
  VWX::CConnectionNodeFactory* pConnection = t.pFactoryA->GetConnectionFactory();
  if (nStatus != 0 || pConnection == nullptr ||
      !WaitFor([&] { return !pConnection->GetMyIssuesFilter(false).IsEmpty(); }) ||
      !view->UpdateUserIssueTbl(pConnection->GetMyIssuesFilter(false)))
    return VRO::TIssue();
  return bug;
}

// The state A's issue table gives the issue.
VCM::CString StateInTableOfA(TTwoUsers& t, unsigned int nIssueID)
{
  VRO::TUserIssue issue;
  unsigned int nPosition = 0;
  VRO::CUserIssueEnum* pTable = t.a.pView->GetUserIssueEnum();
  for (bool bFound = pTable != nullptr && pTable->GetFirst(issue, nPosition); bFound;
       bFound = pTable->GetNext(issue, nPosition))
    if (issue.nId == nIssueID)
      return issue.strState;
  return VCM::CString(L"<not listed>");
}

size_t RowsWith(const std::string& strText)
{
  size_t nRows = 0;
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find(strText) != std::string::npos)
      ++nRows;
  return nRows;
}

bool HasRow(const std::string& strText)
{
  return RowsWith(strText) > 0;
}

} // namespace

// The road: a.txt checked out and edited, the root's Submit Changes, a
// description typed and the Submit tool pressed; the server holds one new
// changeset of a.txt's new bytes made over a second session, the workspace
// holds a.txt at that revision read-only in no changeset, the tab is gone.
TEST(ChangesetDlgSubmitGuiTest, TheRoadFromAnEditToTheServersChangeset)
{
  CStderrCapture tErrors;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "a road\n", nullptr);
    ASSERT_NE(pDlg, nullptr);
    VDB::TFileRecord before;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", before));
    const int nChangesets = Changesets(t);
    EXPECT_EQ(pDlg->GetTitle(), VCM::CString(L"Submit changeset"));
    wxToolBar& tBar = *pDlg->GetToolbar();
    ASSERT_NE(tBar.FindById(CMD_SAVE), nullptr);
    ASSERT_NE(tBar.FindById(CMD_SUBMIT), nullptr);
    tBar.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(tBar.GetToolEnabled(CMD_SUBMIT));
    EXPECT_TRUE(pDlg->GetTopPane()->GetDescriptionCtrl()->IsEditable());

    Describe(*pDlg, L"Road test");
    const size_t nLogFrom = t.a.tServer.Log().size();
    wxCommandEvent tClick(wxEVT_TOOL, CMD_SUBMIT);
    tClick.SetEventObject(&tBar);
    tBar.GetEventHandler()->ProcessEvent(tClick);
    EXPECT_FALSE(MainFrame().GetIdleNodeRefresh()) << "held off while the worker runs";
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }, std::chrono::seconds(20)));
    EXPECT_TRUE(MainFrame().GetIdleNodeRefresh());

    EXPECT_EQ(Changesets(t), nChangesets + 1);
    const std::string strNew = Count(t, "SELECT max(id) FROM changeset");
    EXPECT_EQ(Count(t, ("SELECT s.name, c.description FROM changeset c JOIN stream s ON s.id = c.stream_id "
                        "WHERE c.id = " + strNew).c_str()),
              "demo_dev|Road test");
    EXPECT_EQ(Count(t, ("SELECT client_name FROM changeset_client WHERE changeset_id = " + strNew).c_str()),
              "ann@" + wxGetFullHostName().Lower().utf8_string());
    EXPECT_EQ(Count(t, ("SELECT path, action FROM change_item WHERE changeset_id = " + strNew).c_str()), "a.txt|edit");
    EXPECT_EQ(Count(t, ("SELECT revision, hex(sha1) FROM tree_revision WHERE changeset_id = " + strNew).c_str()),
              std::to_string(before.Revision + 1) + "|" + Upper(Sha1Hex("a road\n")));

    // The submit's frames came over a session of its own.
    const std::string strLog = t.a.tServer.Log();
    const std::set<std::string> setBegins = ClientsOf(strLog, nLogFrom, 11);
    ASSERT_EQ(setBegins.size(), 1u);
    const std::string strClient = *setBegins.begin();
    EXPECT_EQ(strLog.substr(0, nLogFrom).find("recv " + strClient + " "), std::string::npos)
      << "a session the client had before the submit";
    EXPECT_GE(CountOf(strLog, nLogFrom, strClient, 2), 1) << "the pieces";
    EXPECT_GE(CountOf(strLog, nLogFrom, strClient, 3), 1) << "the items";

    VDB::TFileRecord after;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", after));
    EXPECT_EQ(after.Revision, before.Revision + 1);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 0u) << "not checked out";
    struct stat info;
    ASSERT_EQ(::stat((t.strFolderA + "/a.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0444u);
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).empty());
    EXPECT_EQ(ReadFile(t.strFolderA + "/a.txt"), "a road\n");
    // The workspace is on its own connection again.
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView);
  });
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
}

// The word beside a tool is part of the tool for the hand: a real click
// on "Submit" submits as the picture does. The submit leaves the workspace
// up to date, and the next changeset's window starts with no description;
// another user's submit then leaves the workspace out of date.
TEST(ChangesetDlgSubmitGuiTest, AClickOnAToolsWordDoesWhatTheToolDoes)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "by the word\n", L"Submitted by its word");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    wxWindow* pWord = ToolWord(*pDlg, "Submit");
    ASSERT_NE(pWord, nullptr);
    ASSERT_TRUE(WaitFor([&] { return pWord->IsShownOnScreen() && pWord->IsEnabled(); }));
    ClickThroughTheToolkit(*pWord);
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }, std::chrono::seconds(20))) << "the window closes";
    EXPECT_EQ(Changesets(t), nChangesets + 1);

    ASSERT_TRUE(t.pRootA->RefreshServerStatus(true));
    EXPECT_EQ(t.pRootA->GetServerStatus(), 1) << "up to date after one's own submit";
    CMappingFileNode* pA = t.FileNodeA(L"a.txt");
    ASSERT_NE(pA, nullptr);
    ASSERT_TRUE(t.pFactoryA->OnMappingItemMultiCmd(CMD_CHECK_OUT, Nodes({pA}), CPerspectivePtr(pPsp)));
    WriteFile(t.strFolderA + "/a.txt", "the next\n");
    CChangesetDlg* pNext = OpenSubmit(t, *pPsp);
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(pNext->GetTopPane()->GetDescriptionCtrl()->GetValue(), wxString(L"<<Enter description here>>"))
      << "the submitted description stays with the submitted changeset";

    ASSERT_TRUE(UpdateWorkspace(*t.wsB.GetObject()));
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
    WriteFile(t.strFolderB + "/dir/b.txt", "B's\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B's"), 0u);
    ASSERT_TRUE(t.pRootA->RefreshServerStatus(true));
    EXPECT_EQ(t.pRootA->GetServerStatus(), 2) << "another user's submit leaves it out of date";
  });
}

// A submit that is running keeps its window and tools: a second Submit
// does nothing, Save and Submit are off, their words grey and a real click
// on either word does nothing, and the close box leaves the window open;
// once it ends, the window closes on the one changeset.
TEST(ChangesetDlgSubmitGuiTest, OneSubmitAtATime)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "once\n", L"Once");
    ASSERT_NE(pDlg, nullptr);
    CHeldSubmit tHeld(VRO::CSubmitState::HOOK_GO_ON);
    const size_t nLogFrom = t.a.tServer.Log().size();
    SendCommand(*pDlg, CMD_SUBMIT);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(tHeld.WaitEntered());
    SendCommand(*pDlg, CMD_SUBMIT);
    wxToolBar& tBar = *pDlg->GetToolbar();
    tBar.UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_FALSE(tBar.GetToolEnabled(CMD_SUBMIT));
    EXPECT_FALSE(tBar.GetToolEnabled(CMD_SAVE));
    wxWindow* pSubmit = ToolWord(*pDlg, "Submit");
    wxWindow* pSave = ToolWord(*pDlg, "Save");
    EXPECT_NE(pSubmit, nullptr);
    EXPECT_NE(pSave, nullptr);
    if (pSubmit != nullptr && pSave != nullptr)
    {
      EXPECT_TRUE(WaitFor([&] { return !pSubmit->IsEnabled() && !pSave->IsEnabled(); })) << "the words grey";
      ClickThroughTheToolkit(*pSubmit);
      ClickThroughTheToolkit(*pSave);
      WaitFor([] { return false; }, std::chrono::milliseconds(300));
      EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays while the submit runs";
    }
    EXPECT_FALSE(pDlg->DoClose(true)) << "the close box leaves it open";
    tHeld.Release();
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }, std::chrono::seconds(20)));
    EXPECT_EQ(tHeld.Calls(), 1);
    const std::string strLog = t.a.tServer.Log();
    const std::set<std::string> setBegins = ClientsOf(strLog, nLogFrom, 11);
    ASSERT_EQ(setBegins.size(), 1u);
    EXPECT_EQ(CountOf(strLog, nLogFrom, *setBegins.begin(), 11), 1);
  });
}

// The window closed by navigation while the submit runs: the completion is
// dropped, and the workspace is on its own view with the clone offline
// all the same.
TEST(ChangesetDlgSubmitGuiTest, AWindowGoneBeforeTheCompletionStillRestoresTheWorkspace)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "gone\n", L"Gone");
    ASSERT_NE(pDlg, nullptr);
    CHeldSubmit tHeld(VRO::CSubmitState::HOOK_REFUSED);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(tHeld.WaitEntered());
    VRM::IConnectionProxyBase* pClone = t.wsA.GetObject()->GetConnection();
    EXPECT_NE(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView) << "the clone's view meanwhile";
    ASSERT_NE(pClone, nullptr);
    pDlg->OnNavigateAway(false);
    pDlg->PerspectiveClose();
    ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }));
    tHeld.Release();
    ASSERT_TRUE(WaitFor([&] { return t.wsA.GetObject()->GetReposViewProxy() == t.a.pView; }, std::chrono::seconds(20)));
    EXPECT_TRUE(MainFrame().GetIdleNodeRefresh());
  });
}

// The faults of the submit's core calls, through the core's seams: what
// the window, the log pane and the workspace show afterwards. The last row
// makes its changeset: the job is done although an exception followed.
TEST(ChangesetDlgSubmitGuiTest, TheFaultsOfTheSubmit)
{
  TSeams tSeams;
  enum TFault
  {
    BEGIN_EMPTY,
    SUBMIT_REFUSED,
    VIEW_OFFLINE,
    DISCONNECTED,
    DROPPED_AFTER_THE_CLONE,
    DROPPED_AFTER_THE_SUBMIT
  };
  struct TCase
  {
    const char* pszName;
    TFault nFault;
    const char* pszRow;
    const char* pszBox;
    bool bCloses;
  };
  const char* const pszException = "Handled exception during submit";
  const std::vector<TCase> aCases = {
    {"BeginSubmit begins nothing", BEGIN_EMPTY, nullptr, nullptr, false},
    {"SubmitToServer answers true", SUBMIT_REFUSED, nullptr, nullptr, false},
    {"the view offline on the worker", VIEW_OFFLINE, "Failed to connect to server", nullptr, false},
    {"the connection drops in SubmitToServer", DISCONNECTED, pszException, nullptr, false},
    {"an exception in Submit after the clone", DROPPED_AFTER_THE_CLONE, nullptr,
     "Handled exception during submit\n'Connection to server lost'.", false},
    {"an exception after a completed SubmitToServer", DROPPED_AFTER_THE_SUBMIT, pszException, nullptr, true},
  };
  RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
    CWsPsp* pPsp = EditedWorkspace(t, "faults\n");
    ASSERT_NE(pPsp, nullptr);
    const int nChangesets = Changesets(t);
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszName);
      CChangesetDlg* pDlg = OpenSubmit(t, *pPsp);
      ASSERT_NE(pDlg, nullptr);
      Describe(*pDlg, L"Faulty");
      const size_t nRows = tCase.pszRow != nullptr ? RowsWith(tCase.pszRow) : 0;
      const unsigned int nListings = t.pFactoryA->GetListingCount();
      VRO::CReposView::RefuseNextBeginSubmits(tCase.nFault == BEGIN_EMPTY ? 1 : 0);
      VRO::CReposViewProxy::SetClonesOffline(tCase.nFault == VIEW_OFFLINE);
      VRW::CWorkspace::DropAfterNextViewSwitch(tCase.nFault == DROPPED_AFTER_THE_CLONE);
      VRO::CSubmitState::SetHook([&](const VRO::CSubmitState::TSubmitCall&) {
        if (tCase.nFault == DISCONNECTED)
          throw VRM::EServerDisconnected();
        return tCase.nFault == DROPPED_AFTER_THE_SUBMIT ? VRO::CSubmitState::HOOK_GO_ON_THEN_DROP
                                                       : VRO::CSubmitState::HOOK_REFUSED;
      });
      CProbe::Record().aMessageBoxes.clear();
      SendCommand(*pDlg, CMD_SUBMIT);
      ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
      EXPECT_EQ(ShownDlg(*pPsp) != pDlg, tCase.bCloses) << "the window closes only on a done job";
      EXPECT_EQ(CProbe::Record().aMessageBoxes,
                tCase.pszBox != nullptr ? std::vector<std::string>{tCase.pszBox} : std::vector<std::string>());
      if (tCase.pszRow != nullptr)
      {
        EXPECT_TRUE(WaitFor([&] { return RowsWith(tCase.pszRow) > nRows; }))
          << ::testing::PrintToString(LogPaneRows());
      }
      EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView) << "the workspace's own view again";
      EXPECT_TRUE(MainFrame().GetIdleNodeRefresh());
      VRO::CSubmitState::SetHook(VRO::CSubmitState::THook());
      VRO::CReposViewProxy::SetClonesOffline(false);
      if (tCase.bCloses)
      {
        EXPECT_TRUE(WaitFor([&] { return t.pFactoryA->GetListingCount() > nListings; })) << "the workspace refreshed";
        continue;
      }
      pDlg->PerspectiveClose();
      ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }));
      EXPECT_EQ(Changesets(t), nChangesets) << "nothing made";
    }
    EXPECT_EQ(Changesets(t), nChangesets + 1) << "the last row's changeset";
    // The main session still works: the workspace lists its files afresh.
    EXPECT_NE(t.FileNodeA(L"a.txt"), nullptr);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 0u) << "submitted by the last row";
  });
}

// Issue tracking: with the repository's bit the wizard runs; with no
// active issue it goes from its first page to the farewell, and the core
// gets three empty arrays and the description; the prompt for active
// issues is on afterwards. Without it the core gets
// nulls and empty texts.
TEST(ChangesetDlgSubmitGuiTest, TheIssueDetailsFollowTheRepositorysBit)
{
  TSeams tSeams;
  struct TCase
  {
    const char* pszRepository;
    bool bIssues;
  };
  for (const TCase& tCase : {TCase{ISSUES_AND_CHANGES, true}, TCase{CHANGES, false}})
  {
    SCOPED_TRACE(tCase.pszRepository);
    RunWithTwoUsers({"--repository", tCase.pszRepository}, [&](TTwoUsers& t) {
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "issues\n", L"With issues");
      ASSERT_NE(pDlg, nullptr);
      VRO::COptionsConfig().SetPromptActiveIssueCreate(false);
      std::vector<VRO::CSubmitState::TSubmitCall> aCalls;
      VRO::CSubmitState::SetHook([&](const VRO::CSubmitState::TSubmitCall& call) {
        aCalls.push_back(call);
        return VRO::CSubmitState::HOOK_GO_ON;
      });
      CModalDriver tDriver;
      std::string strFarewell;
      if (tCase.bIssues)
        tDriver.Script({CModalDriver::Press("btnNext"), [&](wxDialog& dialog) { strFarewell = FarewellOf(dialog); },
                        CModalDriver::Press("btnFinish")});
      ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
      EXPECT_EQ(tDriver.GetEntered().size(), tCase.bIssues ? 1u : 0u);
      EXPECT_EQ(strFarewell, tCase.bIssues ? "No issues will be submitted with this changeset" : "");
      ASSERT_EQ(aCalls.size(), 1u);
      const VRO::CSubmitState::TSubmitCall& call = aCalls[0];
      EXPECT_EQ(call.strDescription, VCM::CString(L"With issues"));
      EXPECT_TRUE(call.bHasItems);
      EXPECT_EQ(call.aItems.GetCount(), 1);
      EXPECT_EQ(call.bHasIssues, tCase.bIssues);
      EXPECT_EQ(call.nIssues, 0);
      EXPECT_EQ(call.bHasActions, tCase.bIssues);
      EXPECT_EQ(call.bHasOwners, tCase.bIssues);
      EXPECT_EQ(call.strIssueText, tCase.bIssues ? VCM::CString(L"With issues") : VCM::CString());
      EXPECT_EQ(call.strHours, VCM::CString());
      EXPECT_EQ(VRO::COptionsConfig().PromptActiveIssueCreate(), tCase.bIssues);
    });
  }
}

// The issues of a submit go with it: the issue the wizard returns is
// resolved on the server by the changeset, and the user's issue table is
// filled again by the my-issues filter, so that it shows the new state.
TEST(ChangesetDlgSubmitGuiTest, TheIssuesOfASubmitMoveWithItAndRenewTheUsersTable)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    const VRO::TIssue bug = BugInTableOfA(t, L"fixed by a submit");
    ASSERT_NE(bug.nId, 0u);
    const auto fnStateInTable = [&]() { return StateInTableOfA(t, bug.nId); };
    ASSERT_EQ(fnStateInTable(), VCM::CString(L"Open"));

    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "fixed\n", L"Fix the bug");
    ASSERT_NE(pDlg, nullptr);
    VWX::CIssueSubmitWizard::SetDetailsHook(
      [&](VCM::CArray<VRO::TIssue>& aIssues, VCM::CArray<unsigned int>& aActions, VCM::CArray<unsigned int>& aOwners) {
        aIssues.Add(bug);
        aActions.Add(3);
        aOwners.Add(0);
      });
    std::vector<VRO::CSubmitState::TSubmitCall> aCalls;
    VRO::CSubmitState::SetHook([&](const VRO::CSubmitState::TSubmitCall& call) {
      aCalls.push_back(call);
      return VRO::CSubmitState::HOOK_GO_ON;
    });
    const int nChangesets = Changesets(t);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    ASSERT_EQ(aCalls.size(), 1u);
    EXPECT_EQ(aCalls[0].nIssues, 1);
    EXPECT_EQ(Changesets(t), nChangesets + 1);
    EXPECT_EQ(fnStateInTable(), VCM::CString(L"Resolved")) << "the table was filled again after the submit";
    VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
    ASSERT_TRUE(issues.IsOk());
    VRO::TIssue stored;
    ASSERT_TRUE(issues->GetByRef(bug.strRef, stored));
    issues->Release();
    EXPECT_EQ(stored.nStateId, 2u);
  });
}

// The changeset window's Submit asks the editor below to save an added
// file's edits first: a save that fails stops the submit before anything
// reaches the server.
TEST(ChangesetDlgSubmitGuiTest, AnEditorBelowThatCannotSaveStopsTheSubmit)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    WriteFile(t.strFolderA + "/new.txt", "first\n");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = t.wsA.GetObject()->GetChangeProxy(nullptr, true);
      VCM::CFilePath path(L"new.txt");
      ASSERT_TRUE(proxy.IsOk() && proxy->AddFile(path, true, nullptr, true, L"", L"") == VRW::frSuccess &&
                  !proxy->Commit(false));
    }
    CChangesetDlg* pDlg = OpenSubmit(t, *pPsp);
    ASSERT_NE(pDlg, nullptr);
    Describe(*pDlg, L"Added");
    CListView& tItems = *pDlg->GetTopPane()->GetItemsView();
    ASSERT_TRUE(SelectRow(tItems, "new.txt"));
    CEditor* pEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (pEditor = dynamic_cast<CEditor*>(pDlg->GetBottomWnd())) != nullptr; }));
    ASSERT_NE(pEditor->GetTextEditorWnd(), nullptr);
    pEditor->GetTextEditorWnd()->GetEditor()->InsertText(0, L"unsaved ");
    const std::string strPath = t.strFolderA + "/new.txt";
    ASSERT_EQ(::chmod(strPath.c_str(), 0444), 0);
    const size_t nLogFrom = t.a.tServer.Log().size();
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    SendCommand(*pDlg, CMD_SUBMIT);
    for (int i = 0; i < 5; ++i)
      wxTheApp->ProcessIdle();
    CProbe::Record().nMessageBoxAnswer = 5100;
    ASSERT_FALSE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Do you want to save changes to '" + strPath + "'?");
    EXPECT_EQ(ShownDlg(*pPsp), pDlg);
    EXPECT_TRUE(ClientsOf(t.a.tServer.Log(), nLogFrom, 11).empty()) << "no BeginSubmit";
    EXPECT_EQ(ReadFile(strPath), "first\n");
  });
}

// Amending: Properties of the current changeset opens the window with Save;
// the description saved goes into the workspace database and the local
// changesets list; a record that cannot be read is reported and the close
// asks again.
TEST(ChangesetDlgSubmitGuiTest, AmendingSavesTheDescription)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    CWsPsp* pPsp = OpenWsPsp(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(Edit(*t.wsA.GetObject(), L"a.txt"));
    CChangesetDlg* pDlg = AmendDefault(t, *pPsp);
    ASSERT_NE(pDlg, nullptr);
    EXPECT_EQ(pDlg->GetTitle(), VCM::CString(L"Amend changeset 'Default'"));
    ASSERT_NE(pDlg->GetToolbar()->FindById(CMD_SAVE), nullptr);
    EXPECT_EQ(pDlg->GetToolbar()->FindById(CMD_SUBMIT), nullptr);
    EXPECT_TRUE(pDlg->GetTopPane()->GetDescriptionCtrl()->IsEditable());

    auto fnStored = [&] {
      VDB::TChangeRecord record;
      VRW::CLocalChanges(*t.wsA.GetObject()).FindChange(L"Default", record);
      return record.Description.utf8_string();
    };
    Describe(*pDlg, L"New text");
    SendCommand(*pDlg, CMD_SAVE);
    EXPECT_EQ(fnStored(), "New text");
    EXPECT_FALSE(pDlg->IsDescriptionDirty());
    EXPECT_EQ(LocalChange(t).pszDescription, VCM::CString(L"New text")) << "the local changesets list";
    EXPECT_EQ(t.pFactoryA->GetCurrentChangesetNode(LocalChange(t))->GetChange().pszDescription,
              VCM::CString(L"New text"))
      << "the changeset's node";
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pDlg->DoClose(true));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>()) << "nothing to ask";

    // Edited again, closed with No: the record stays.
    Describe(*pDlg, L"Other text");
    CProbe::Record().nMessageBoxAnswer = wxID_NO;
    EXPECT_TRUE(pDlg->DoClose(true));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{"Do you want to save the description?"});
    EXPECT_EQ(fnStored(), "New text");

    // Unreadable: the error row, the mark kept, the close asks again.
    Describe(*pDlg, L"Lost text");
    VRW::CChangeItemProxy::SetChangesUnreadable(true);
    SendCommand(*pDlg, CMD_SAVE);
    EXPECT_TRUE(WaitFor([] { return HasRow("Failed to save the description of changeset 'Default'."); }))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_TRUE(pDlg->IsDescriptionDirty());
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pDlg->DoClose(true));
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{"Do you want to save the description?"});
    CProbe::Record().nMessageBoxAnswer = 5100;
    VRW::CChangeItemProxy::SetChangesUnreadable(false);
    EXPECT_EQ(fnStored(), "New text");
  });
}

namespace {

// B changes dir/b.txt on demo_dev and submits it.
void BSubmitsB(TTwoUsers& t, const std::string& strBytes)
{
  ASSERT_TRUE(UpdateWorkspace(*t.wsB.GetObject()));
  ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"dir/b.txt"));
  WriteFile(t.strFolderB + "/dir/b.txt", strBytes);
  ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"B changes dir/b.txt"), 0u);
}

} // namespace

// The update before the submit (the option on): B's dir/b.txt reaches A's
// workspace, the update's completion runs on the GUI thread while the
// worker waits, and the new changeset holds a.txt alone.
TEST(ChangesetDlgSubmitGuiTest, ThePreSubmitUpdateBringsInWhatOthersSubmitted)
{
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    BSubmitsB(t, "B's b\n");
    VRO::COptionsConfig().SetPreSubmitUpdate(true);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "A's a\n", L"After the update");
    ASSERT_NE(pDlg, nullptr);
    const int nEnded = t.pRootA->GetEndedUpdateCount();
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(t.pRootA->GetEndedUpdateCount(), nEnded + 1);
    EXPECT_TRUE(t.pRootA->WasLastCompletionOnGuiThread());
    EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), "B's b\n");
    const std::string strNew = Count(t, "SELECT max(id) FROM changeset");
    EXPECT_EQ(Count(t, ("SELECT c.description, i.path FROM changeset c JOIN change_item i ON i.changeset_id = c.id "
                        "WHERE c.id = " + strNew).c_str()),
              "After the update|a.txt");
  });
}

// An update that is refused (through the core's seam) stops the submit
// quietly: nothing sent, no box, the window open.
TEST(ChangesetDlgSubmitGuiTest, ARefusedPreSubmitUpdateStopsTheSubmit)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", CHANGES}, [](TTwoUsers& t) {
    VRO::COptionsConfig().SetPreSubmitUpdate(true);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "A's a\n", L"Refused update");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    const size_t nLogFrom = t.a.tServer.Log().size();
    CProbe::Record().aMessageBoxes.clear();
    VRO::CReposView::RefuseNextUpdates(1);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_EQ(ShownDlg(*pPsp), pDlg);
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>());
    EXPECT_TRUE(ClientsOf(t.a.tServer.Log(), nLogFrom, 11).empty()) << "no BeginSubmit";
    EXPECT_EQ(Changesets(t), nChangesets);
    EXPECT_FALSE(t.pRootA->GetLastUpdateSucceeded());
  });
}

// The update after the submit: off, no preview; on, the preview opens once
// after the window closed, and Cancel there starts no update.
TEST(ChangesetDlgSubmitGuiTest, ThePostSubmitUpdateOffersItsPreview)
{
  for (const bool bOn : {false, true})
  {
    SCOPED_TRACE(bOn ? "on" : "off");
    RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
      BSubmitsB(t, "B's b\n");
      VRO::COptionsConfig().SetUpdatePreviews(true);
      VRO::COptionsConfig().SetPostSubmitUpdate(bOn);
      const std::string strB = ReadFile(t.strFolderA + "/dir/b.txt");
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "A's a\n", L"Then the update");
      ASSERT_NE(pDlg, nullptr);
      const int nEnded = t.pRootA->GetEndedUpdateCount();
      CModalDriver tDriver;
      std::vector<std::string> aTitles;
      if (bOn)
        tDriver.Script({[&](wxDialog& dialog) { aTitles.push_back(dialog.GetTitle().utf8_string()); },
                        CModalDriver::Press("btnCancel")});
      ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
      for (int i = 0; i < 10; ++i)
        wxTheApp->ProcessIdle();
      EXPECT_EQ(tDriver.GetEntered().size(), bOn ? 1u : 0u);
      EXPECT_EQ(aTitles, bOn ? std::vector<std::string>{"Update Preview"} : std::vector<std::string>());
      EXPECT_EQ(t.pRootA->GetEndedUpdateCount(), nEnded) << "no update ran";
      EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), strB);
    });
  }
}

// The Submit page's two update boxes, set through Tools > Options against
// what was stored: "before" brings B's dir/b.txt in ahead of the submit and
// offers no preview after; "after" leaves the workspace as it was until the
// preview that opens once the window closed.
TEST(ChangesetDlgSubmitGuiTest, TheSubmitPagesUpdateBoxesDecideWhenASubmitUpdates)
{
  for (const bool bBefore : {true, false})
  {
    SCOPED_TRACE(bBefore ? "before" : "after");
    RunWithTwoUsers({"--repository", CHANGES}, [&](TTwoUsers& t) {
      BSubmitsB(t, "B's b\n");
      VRO::COptionsConfig options;
      options.SetUpdatePreviews(!bBefore);
      options.SetPreSubmitUpdate(!bBefore);
      options.SetPostSubmitUpdate(bBefore);
      EXPECT_TRUE(OkToolsOptions("Submit", [&](COptionsPropSheet& tSheet) {
        for (const char* pszBox : {"chkUpdateBefore", "chkUpdateAfter"})
        {
          auto* pBox = wxDynamicCast(tSheet.FindWindow(pszBox), wxCheckBox);
          ASSERT_NE(pBox, nullptr) << pszBox;
          ASSERT_TRUE(pBox->IsEnabled()) << pszBox;
          CModalDriver::Click(pBox, bBefore == (std::string(pszBox) == "chkUpdateBefore"));
        }
      }));
      const std::string strB = ReadFile(t.strFolderA + "/dir/b.txt");
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "A's a\n", L"Updated when the sheet says");
      ASSERT_NE(pDlg, nullptr);
      const int nEnded = t.pRootA->GetEndedUpdateCount();
      CModalDriver tDriver;
      std::vector<std::string> aTitles;
      if (!bBefore)
        tDriver.Script({[&](wxDialog& dialog) { aTitles.push_back(dialog.GetTitle().utf8_string()); },
                        CModalDriver::Press("btnCancel")});
      ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
      for (int i = 0; i < 10; ++i)
        wxTheApp->ProcessIdle();
      EXPECT_EQ(t.pRootA->GetEndedUpdateCount(), nEnded + (bBefore ? 1 : 0));
      EXPECT_EQ(ReadFile(t.strFolderA + "/dir/b.txt"), bBefore ? std::string("B's b\n") : strB);
      EXPECT_EQ(aTitles, bBefore ? std::vector<std::string>() : std::vector<std::string>{"Update Preview"});
    });
  }
}

// The server goes away during the submit (its items call closes the
// connection instead of being carried out): the window stays open, the
// workspace keeps its change and check-out and is on its own connection
// again, and the same Submit once more makes the one changeset.
TEST(ChangesetDlgSubmitGuiTest, AServerGoneDuringTheSubmitLosesNothing)
{
  RunWithTwoUsers({"--repository", CHANGES, "--force-answer", "11:3:close@1"}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "through a drop\n", L"Dropped");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_TRUE(t.a.tServer.LogHas("forced answer to method 3 of type 11: closing"));
    EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
    EXPECT_TRUE(WaitFor([] { return HasRow("Handled exception during submit"); }))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(Changesets(t), nChangesets);
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 1u) << "still checked out";
    ASSERT_EQ(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).size(), 1u);

    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(Changesets(t), nChangesets + 1);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 0u);
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).empty());
  });
}

// The reply lost after the server made the changeset: the window stays
// open and the store holds the one changeset; Submit again carries the
// same token, which the server answers with that changeset: still one in
// all, a.txt at its new revision and no longer checked out, the window
// closed.
TEST(ChangesetDlgSubmitGuiTest, AReplyLostAfterTheCommitMakesNoSecondChangeset)
{
  RunWithTwoUsers({"--repository", CHANGES, "--close-after", "11:3@1"}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "lost reply\n", L"Lost reply");
    ASSERT_NE(pDlg, nullptr);
    VDB::TFileRecord before;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", before));
    const int nBefore = Changesets(t);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_TRUE(t.a.tServer.LogHas("method 3 of type 11 carried out; closing instead of its answer"));
    EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
    EXPECT_EQ(Changesets(t), nBefore + 1);
    const std::string strMade = Count(t, "SELECT max(id) FROM changeset");
    EXPECT_EQ(Count(t, ("SELECT description FROM changeset WHERE id = " + strMade).c_str()), "Lost reply");
    EXPECT_EQ(Count(t, ("SELECT count(*) FROM submit_token WHERE changeset_id = " + strMade).c_str()), "1");
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 1u) << "not settled yet";

    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(Changesets(t), nBefore + 1) << "no second changeset";
    EXPECT_TRUE(t.a.tServer.LogHas("repeated submit token '"));
    EXPECT_TRUE(t.a.tServer.LogHas("': changeset " + strMade + ", nothing written"));
    VDB::TFileRecord after;
    ASSERT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).FindFile(L"a.txt", after));
    EXPECT_EQ(after.Revision, before.Revision + 1);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 0u);
    EXPECT_TRUE(VRW::CLocalChanges(*t.wsA.GetObject()).Items(0).empty());
  });
}

// A server that takes no further session closes the submit's own
// connection as it is made: the log pane says the connection was lost,
// nothing is sent, and the window stays open over a workspace on its own
// connection.
TEST(ChangesetDlgSubmitGuiTest, ASubmitConnectionThatCannotBeMadeSendsNothing)
{
  RunWithTwoUsers({"--repository", CHANGES, "--max-sessions", "2"}, [](TTwoUsers& t) {
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "no session\n", L"No session");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_EQ(ShownDlg(*pPsp), pDlg);
    EXPECT_TRUE(WaitFor([] { return HasRow("Handled exception during submit\n'Connection to server lost'."); }))
      << ::testing::PrintToString(LogPaneRows());
    EXPECT_EQ(Changesets(t), nChangesets);
    EXPECT_EQ(t.wsA.GetObject()->GetReposViewProxy(), t.a.pView);
    EXPECT_EQ(TTwoUsers::State(*t.wsA.GetObject(), L"", L"a.txt") & 1u, 1u);
  });
}

// After a submit the user's reviews are read again when the user has
// looked at them; a list never shown stays unloaded and no list of the
// review changesets (a repository view's method 152) is asked for it.
TEST(ChangesetDlgSubmitGuiTest, ASubmitReadsMyReviewsAgainOnlyWhenTheyWereShown)
{
  for (const bool bShown : {true, false})
  {
    RunWithTwoUsers({"--repository", CHANGES, "--seed-review", "ann"}, [&](TTwoUsers& t) {
      CNode* pReviews = static_cast<CNode*>(CNodePtr(t.a.pFactory->GetMyReviewsNode()));
      ASSERT_NE(pReviews, nullptr);
      if (bShown)
      {
        pReviews->Refresh(0, true, false);
        ASSERT_EQ(pReviews->GetChildCount(), 1);
      }
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "beside a review\n", L"Beside a review");
      ASSERT_NE(pDlg, nullptr);
      const size_t nLogFrom = t.a.tServer.Log().size();
      wxToolBar& tBar = *pDlg->GetToolbar();
      wxCommandEvent tClick(wxEVT_TOOL, CMD_SUBMIT);
      tClick.SetEventObject(&tBar);
      tBar.GetEventHandler()->ProcessEvent(tClick);
      ASSERT_TRUE(WaitFor([&] { return ShownDlg(*pPsp) != pDlg; }, std::chrono::seconds(20)));
      // The idle passes that run the deferred refreshes.
      WaitFor([] { return false; }, std::chrono::milliseconds(500));
      std::istringstream log(t.a.tServer.Log().substr(nLogFrom));
      int nAsked = 0;
      for (std::string strLine; std::getline(log, strLine);)
        nAsked += strLine.rfind("recv client=", 0) == 0 && strLine.find(" code=152 ") != std::string::npos ? 1 : 0;
      EXPECT_EQ(pReviews->IsInitialised(), bShown);
      EXPECT_EQ(nAsked > 0, bShown) << nAsked;
    });
  }
}

// ---- the Submit Issues Wizard ---------------------------------------------------------------------

namespace {

// A's new bug with the summary, made active in A's workspace and listed in
// A's issue table; its record as stored, or an issue of ID 0.
VRO::TIssue ActiveBugOfA(TTwoUsers& t, const wchar_t* pszSummary)
{
  const VRO::TIssue bug = BugInTableOfA(t, pszSummary);
  VCM::CArray<unsigned int> aIDs;
  aIDs.Add(bug.nId);
  if (bug.nId == 0 || t.a.pView->ActivateIssues(aIDs, t.wsA.GetObject()->GetWorkspaceID()) != 0)
    return VRO::TIssue();
  return bug;
}

// The step of "Select Issues": My Issues chosen in its tree, and of its
// rows the one of that reference alone selected.
CModalDriver::TStep SelectMyIssue(TTwoUsers& t, const std::string& strRef)
{
  return [&t, strRef](wxDialog& dialog) {
    auto& tSelect = dynamic_cast<CActiveIssueSelectionDlg&>(dialog);
    tSelect.GetTreeView()->SelectNode(CNodePtr(t.a.pFactory->GetMyIssuesNode()));
    CListView* pList = tSelect.GetListView();
    ASSERT_TRUE(WaitFor([&] { return pList->GetItemCount() > 0 && !pList->HasPendingWork(); }));
    for (long n = 0; n < pList->GetItemCount(); ++n)
      pList->SetItemState(n, pList->GetItemText(n, 0).utf8_string() == strRef ? wxLIST_STATE_SELECTED : 0,
                          wxLIST_STATE_SELECTED);
  };
}

// Submit pressed and every dialog the driver was given answered and closed.
bool SubmitAnswered(CChangesetDlg& tDlg, CModalDriver& tDriver)
{
  SendCommand(tDlg, CMD_SUBMIT);
  return WaitFor([&] { return tDriver.AllUsed() && tDriver.GetOpen() == 0; }, std::chrono::seconds(30));
}

CIssueSubmitWizard& WizardOf(wxDialog& tDialog)
{
  return dynamic_cast<CIssueSubmitWizard&>(tDialog);
}

std::string PageOf(wxDialog& tDialog)
{
  CWizardPage* pPage = WizardOf(tDialog).GetCurrentPage();
  return pPage != nullptr ? pPage->GetPageTitle().utf8_string() : std::string();
}

// Records the title of the page shown.
CModalDriver::TStep Note(std::vector<std::string>& aPages)
{
  return [&aPages](wxDialog& tDialog) { aPages.push_back(PageOf(tDialog)); };
}

std::vector<std::string> Rows(wxListCtrl& tList, int nColumn)
{
  std::vector<std::string> aRows;
  for (long i = 0; i < tList.GetItemCount(); ++i)
    aRows.push_back(tList.GetItemText(i, nColumn).utf8_string());
  return aRows;
}

} // namespace

// The road of one active issue with two permitted actions: Active Issues
// lists it checked, Issue Actions offers the default Resolve, the owner
// page is skipped (the action hands the issue to its owner), the
// description and hours go into the farewell, and Finish stores the
// changeset with the action: the bug Resolved, still A's, with a Resolve
// row naming the new changeset, the description and the hours.
TEST(IssueSubmitWizardGuiTest, AnActiveIssueIsResolvedByTheSubmitWithTheWizardsAnswers)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue bug = ActiveBugOfA(t, L"Typo in a.txt");
    ASSERT_NE(bug.nId, 0u);
    ASSERT_EQ(bug.strRef, VCM::CString(L"BUG-1"));
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "typo fixed\n", L"Fix a.txt");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    std::vector<std::string> aPages;
    std::vector<std::string> aListed;
    std::vector<std::string> aActions;
    std::string strFarewell;
    bool bChecked = false;
    bool bFromResource = false;
    CModalDriver tDriver;
    tDriver.Script({Note(aPages),
                    [&](wxDialog& dialog) {
                      wxCheckListBox* pList = WizardOf(dialog).GetActiveIssuesPage()->GetList();
                      for (unsigned int i = 0; i < pList->GetCount(); ++i)
                        aListed.push_back(pList->GetString(i).utf8_string());
                      bChecked = pList->GetCount() == 1 && pList->IsChecked(0);
                    },
                    CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog& dialog) {
                      CIssueSubmitActionsPage* pPage = WizardOf(dialog).GetActionsPage();
                      aActions = Rows(*pPage->GetList(), 2);
                      bFromResource = !pPage->IsResourceMissing() && pPage->GetList()->GetParent() == pPage;
                    },
                    CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog& dialog) {
                      WizardOf(dialog).GetDescriptionPage()->GetDescriptionCtrl()->ChangeValue(L"Fix typo");
                      WizardOf(dialog).GetDescriptionPage()->GetHoursCtrl()->ChangeValue(L"2");
                    },
                    CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog& dialog) { strFarewell = FarewellOf(dialog); }, CModalDriver::Press("btnFinish")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Active Issues", "Issue Actions", "Issue Action Description",
                                                "Completing the Submit Issues Wizard"}));
    EXPECT_EQ(aListed, std::vector<std::string>{"BUG-1 - Typo in a.txt"});
    EXPECT_TRUE(bChecked) << "an issue new to the list comes checked";
    EXPECT_EQ(aActions, std::vector<std::string>{"Resolve"}) << "the type's default submission action";
    EXPECT_TRUE(bFromResource) << "the page's controls come from its resource";
    EXPECT_EQ(strFarewell, "The action 'Resolve' will be performed on issue 'BUG-1'.\n\nAfter the action has been "
                           "performed the owner will be user 'ann'.\n\nThe description for the actions will be:\n\n"
                           "Fix typo\n\nThe actions took 2 hours to complete.");
    ASSERT_EQ(Changesets(t), nChangesets + 1);
    const std::string strChangeset = Count(t, "SELECT max(id) FROM changeset");
    EXPECT_EQ(Count(t, ("SELECT state_id || ' ' || owner_id FROM issue WHERE id = " + std::to_string(bug.nId)).c_str()),
              "2 " + std::to_string(UserID(t.a, "ann")));
    EXPECT_EQ(Count(t, ("SELECT action_id || ' ' || change_id || ' ' || description || ' ' || hours FROM "
                        "issue_history WHERE issue_id = " +
                        std::to_string(bug.nId) + " AND action_id = 3")
                         .c_str()),
              "3 " + strChangeset + " Fix typo 2.000000");
  });
}

// The wizard stands on the frame's modal stack while it lives (twice while
// it is shown: once for its life, once for its modal run) and leaves it
// when the submit is over. Its details are read on the submit's worker,
// and the issue lookups they make go over the submit's own session.
TEST(IssueSubmitWizardGuiTest, TheDetailsAreReadOnTheWorkerOverTheSubmitsSession)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue bug = ActiveBugOfA(t, L"Typo in a.txt");
    ASSERT_NE(bug.nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "typo fixed\n", L"Fix a.txt");
    ASSERT_NE(pDlg, nullptr);
    CFrame* pFrame = CFrame::GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    const int nModalBefore = pFrame->HaveModalDialogs();
    std::atomic<int> nDetails{0};
    std::atomic<bool> bDetailsOnGui{true};
    CIssueSubmitWizard::SetDetailsHook(
      [&](VCM::CArray<VRO::TIssue>&, VCM::CArray<unsigned int>&, VCM::CArray<unsigned int>&) {
        ++nDetails;
        bDetailsOnGui = wxIsMainThread();
      });
    int nModalShown = -1;
    bool bTopIsWizard = false;
    wxWeakRef<wxWindow> tWizard;
    size_t nFrom = 0;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& dialog) {
                      tWizard = &dialog;
                      nModalShown = pFrame->HaveModalDialogs();
                      bTopIsWizard = pFrame->GetTopModalDlg() == &dialog;
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) {
                      WizardOf(dialog).GetDescriptionPage()->GetDescriptionCtrl()->ChangeValue(L"Fix typo");
                      WizardOf(dialog).GetDescriptionPage()->GetHoursCtrl()->ChangeValue(L"2");
                    },
                    CModalDriver::Press("btnNext"), [&](wxDialog&) { nFrom = t.a.tServer.Log().size(); },
                    CModalDriver::Press("btnFinish")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(nModalShown, nModalBefore + 2);
    EXPECT_TRUE(bTopIsWizard);
    EXPECT_EQ(nDetails.load(), 1);
    EXPECT_FALSE(bDetailsOnGui.load()) << "the details are read on the worker";
    const std::string strLog = t.a.tServer.Log();
    const std::set<std::string> setClone = NewClients(strLog, nFrom);
    const std::set<std::string> setReads = ClientsOf(strLog, nFrom, 191);
    EXPECT_EQ(setClone.size(), 1u) << "the submit's clone";
    EXPECT_EQ(setReads, setClone) << "the issue lookups after Finish go over the clone alone";
    EXPECT_TRUE(WaitFor([&] { return tWizard.get() == nullptr; })) << "the wizard goes with the submit";
    EXPECT_EQ(pFrame->HaveModalDialogs(), nModalBefore);
    EXPECT_EQ(Count(t, ("SELECT state_id FROM issue WHERE id = " + std::to_string(bug.nId)).c_str()), "2");
  });
}

// The description page's checks, Next only: hours that are no number are
// refused whatever the actions ask, a decimal fraction passes, and Back
// takes the page as it is.
TEST(IssueSubmitWizardGuiTest, TheDescriptionPageChecksTheHoursOnNextOnly)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    ASSERT_NE(ActiveBugOfA(t, L"Hours").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "hours\n", L"Hours");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    std::vector<std::string> aMessages;
    auto fnHours = [](const wchar_t* pszHours) {
      return
        [pszHours](wxDialog& dialog) { WizardOf(dialog).GetDescriptionPage()->GetHoursCtrl()->ChangeValue(pszHours); };
    };
    auto fnTakeMessages = [&aMessages](wxDialog&) {
      aMessages.insert(aMessages.end(), CProbe::Record().aMessageBoxes.begin(), CProbe::Record().aMessageBoxes.end());
      CProbe::Record().aMessageBoxes.clear();
    };
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"), Note(aPages), fnHours(L"abc"),
                    CModalDriver::Press("btnNext"), Note(aPages), fnTakeMessages, CModalDriver::Press("btnBack"),
                    Note(aPages), CModalDriver::Press("btnNext"), fnHours(L"1.5"), CModalDriver::Press("btnNext"),
                    Note(aPages), fnTakeMessages, CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Issue Action Description", "Issue Action Description", "Issue Actions",
                                                "Completing the Submit Issues Wizard"}));
    EXPECT_EQ(aMessages, std::vector<std::string>{"The time taken to complete is not a valid number"});
    EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "Cancel leaves the changeset window";
  });
}

// Next on Active Issues reads the checked issues afresh: one resolved
// meanwhile is refused by name and state, and the wizard stays.
TEST(IssueSubmitWizardGuiTest, AnActiveIssueResolvedMeanwhileIsRefusedOnNext)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue bug = ActiveBugOfA(t, L"Resolved elsewhere");
    ASSERT_NE(bug.nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "meanwhile\n", L"Meanwhile");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    std::vector<std::string> aMessages;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    // Another client resolved it; the store is written beside the server.
    tDriver.Script(
      {[&](wxDialog&) { t.a.tServer.Exec("UPDATE issue SET state_id = 2 WHERE id = " + std::to_string(bug.nId)); },
       CModalDriver::Press("btnNext"), Note(aPages), [&](wxDialog&) { aMessages = CProbe::Record().aMessageBoxes; },
       CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aPages, std::vector<std::string>{"Active Issues"});
    EXPECT_EQ(aMessages, std::vector<std::string>{"Issue '" + bug.strRef.ToUTF8String() +
                                                  "' is currently 'Resolved' which does not allow active "
                                                  "issues.\nPlease consult the issue administrator."});
  });
}

// "Choose action" opens the chooser over exactly the row's actions; its
// Cancel leaves the row's action. The buttons want exactly one row.
TEST(IssueSubmitWizardGuiTest, ChooseActionListsTheRowsActionsAndCancelKeepsTheChoice)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    ASSERT_NE(ActiveBugOfA(t, L"Chooser").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "chooser\n", L"Chooser");
    ASSERT_NE(pDlg, nullptr);
    bool bEnabledWithout = true;
    bool bEnabledWith = false;
    std::vector<std::string> aOffered;
    std::string strTitle;
    std::vector<std::string> aAfter;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) {
                      CIssueSubmitActionsPage* pPage = WizardOf(dialog).GetActionsPage();
                      bEnabledWithout = pPage->GetActionButton()->IsEnabled() || pPage->GetIssueButton()->IsEnabled();
                      pPage->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                    },
                    [&](wxDialog& dialog) {
                      CIssueSubmitActionsPage* pPage = WizardOf(dialog).GetActionsPage();
                      bEnabledWith = pPage->GetActionButton()->IsEnabled() && pPage->GetIssueButton()->IsEnabled();
                    },
                    CModalDriver::Press("btnAction"),
                    [&](wxDialog& dialog) { aAfter = Rows(*WizardOf(dialog).GetActionsPage()->GetList(), 2); },
                    CModalDriver::Press("btnCancel")});
    tDriver.Script({[&](wxDialog& dialog) {
                      strTitle = dialog.GetTitle().utf8_string();
                      aOffered = Rows(*dynamic_cast<CIssueActionSelectionDlg&>(dialog).GetList(), 0);
                    },
                    CModalDriver::EndWith(wxID_CANCEL)});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_FALSE(bEnabledWithout);
    EXPECT_TRUE(bEnabledWith);
    EXPECT_EQ(strTitle, "Issue Action Selection");
    EXPECT_EQ(aOffered, (std::vector<std::string>{"Comment", "Resolve"}));
    EXPECT_EQ(aAfter, std::vector<std::string>{"Resolve"});
  });
}

// The owners after each test action, one table: a group gives itself and
// its members as the end-user kind allows, the pseudo owners resolve to no
// owner, the issue's owner and the submitting user, and a single candidate
// skips the owner page. Each case is chosen on Issue Actions, then Next
// shows where the wizard went.
TEST(IssueSubmitWizardGuiTest, TheOwnersOfEachActionFollowItsEndUsers)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    // carol never logs in: a row of the store is all she needs.
    t.a.tServer.Exec("INSERT INTO user (name, locked, expired, password_login, certificate, unix_login) VALUES "
                     "('carol', 0, 0, 1, 0, 0)");
    const uint32_t nA = UserID(t.a, "ann");
    const uint32_t nB = UserID(t.a, "bob");
    const uint32_t nC = UserID(t.a, "carol");
    const uint32_t nG = AddGroup(t.a, "G", {nA, nB, nC});
    struct TCase
    {
      TTestAction tAction;
      std::vector<std::string> aCandidates;
      std::string strPage;
    };
    const std::string strOwners = "Issue End User/Group";
    const std::string strDescription = "Issue Action Description";
    const std::vector<TCase> aCases = {
      {{101, "Both", {0}, {nB, nG}, 0}, {"bob", "G", "ann", "bob", "carol"}, strOwners},
      {{102, "Groups", {0}, {nB, nG}, 1}, {"G"}, strDescription},
      {{103, "Users", {0}, {nB, nG}, 2}, {"bob", "ann", "bob", "carol"}, strOwners},
      {{104, "Nobody", {0}, {VRO::N_NONE_USER_ID}, 0}, {"[None]"}, strDescription},
      {{105, "Owner", {0}, {VRO::N_ISSUE_OWNER_USER_ID}, 0}, {"ann"}, strDescription},
      {{106, "Operator", {0}, {VRO::N_ISSUE_OPERATOR_USER_ID}, 0}, {"ann"}, strDescription},
    };
    for (const TCase& tCase : aCases)
      AddAction(t.a, tCase.tAction);
    ASSERT_NE(ActiveBugOfA(t, L"Owners").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "owners\n", L"Owners");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::vector<std::string>> aSeen;
    std::vector<std::string> aPages;
    std::string strFarewell;
    unsigned int nNobodyOwner = 0;
    CModalDriver tDriver;
    std::vector<CModalDriver::TStep> aSteps{CModalDriver::Press("btnNext")};
    std::vector<std::vector<CModalDriver::TStep>> aChoosers;
    for (const TCase& tCase : aCases)
    {
      aSteps.push_back([](wxDialog& dialog) {
        WizardOf(dialog).GetActionsPage()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
      });
      aSteps.push_back(CModalDriver::Press("btnAction"));
      aSteps.push_back(CModalDriver::Press("btnNext"));
      aSteps.push_back([&](wxDialog& dialog) {
        aPages.push_back(PageOf(dialog));
        std::vector<std::string> aNames;
        const auto& aRows = WizardOf(dialog).GetIssueEndUsers();
        for (const auto& candidate : aRows.empty() ? decltype(aRows[0].aCandidates)() : aRows[0].aCandidates)
          aNames.push_back(candidate.strName.utf8_string());
        aSeen.push_back(aNames);
      });
      if (tCase.tAction.nID == 104)
        aSteps.push_back([&](wxDialog& dialog) {
          CIssueSubmitWizard& tWizard = WizardOf(dialog);
          strFarewell = tWizard.GetFarewellText().utf8_string();
          // The details a Finish here would give the submit.
          VCM::CArray<VRO::TIssue> aIssues;
          VCM::CArray<unsigned int> aActions, aOwners;
          VCM::CString strText, strHours;
          if (tWizard.OnFinished() && tWizard.GetDetails(aIssues, aActions, aOwners, strText, strHours) &&
              aOwners.GetCount() == 1)
            nNobodyOwner = aOwners[0];
        });
      aSteps.push_back(CModalDriver::Press("btnBack"));
      // The chooser of the case picks its action.
      const std::string strName = tCase.tAction.pszName;
      aChoosers.push_back({[strName](wxDialog& dialog) {
                             wxListCtrl* pList = dynamic_cast<CIssueActionSelectionDlg&>(dialog).GetList();
                             const long nRow = pList->FindItem(-1, wxString::FromUTF8(strName));
                             ASSERT_GE(nRow, 0) << strName;
                             pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                           },
                           CModalDriver::EndWith(wxID_OK)});
    }
    aSteps.push_back(CModalDriver::Press("btnCancel"));
    // The dialogs take the scripts in the order they open: the wizard first.
    tDriver.Script(aSteps);
    for (const std::vector<CModalDriver::TStep>& aChooser : aChoosers)
      tDriver.Script(aChooser);
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    ASSERT_EQ(aSeen.size(), aCases.size());
    for (size_t i = 0; i < aCases.size(); ++i)
    {
      SCOPED_TRACE(aCases[i].tAction.pszName);
      EXPECT_EQ(aSeen[i], aCases[i].aCandidates);
      EXPECT_EQ(aPages[i], aCases[i].strPage);
    }
    EXPECT_NE(strFarewell.find("the owner will be group '[None]'"), std::string::npos) << strFarewell;
    EXPECT_EQ(nNobodyOwner, VRO::N_NONE_USER_ID) << "the details give no owner as such";
  });
}

// Active Issues keeps each check mark with its issue: the first unchecked,
// a third issue activated meanwhile, and "Activate an Issue" cancelled
// fills the list again with the first still unchecked and the others
// checked. "Edit Issue" wants one highlighted row and opens that issue in
// a window of its own.
TEST(IssueSubmitWizardGuiTest, ActiveIssuesKeepTheirCheckMarksAndOpenForEditing)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    ASSERT_NE(ActiveBugOfA(t, L"First").nId, 0u);
    ASSERT_NE(ActiveBugOfA(t, L"Second").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "checks\n", L"Checks");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aRows;
    bool bEditWithout = true;
    bool bEditWith = false;
    auto fnList = [](wxDialog& dialog) { return WizardOf(dialog).GetActiveIssuesPage()->GetList(); };
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& dialog) {
                      fnList(dialog)->Check(0, false);
                      ASSERT_NE(ActiveBugOfA(t, L"Third").nId, 0u);
                    },
                    CModalDriver::PressId(CIssueSubmitActiveIssuesPage::ID_ACTIVATE_ISSUE),
                    [&](wxDialog& dialog) {
                      wxCheckListBox* pList = fnList(dialog);
                      for (unsigned int i = 0; i < pList->GetCount(); ++i)
                        aRows.push_back((pList->IsChecked(i) ? "[x] " : "[ ] ") + pList->GetString(i).utf8_string());
                      bEditWithout = WizardOf(dialog).GetActiveIssuesPage()->GetEditButton()->IsEnabled();
                      pList->SetSelection(0);
                      wxCommandEvent tEvent(wxEVT_LISTBOX, pList->GetId());
                      tEvent.SetEventObject(pList);
                      pList->ProcessWindowEvent(tEvent);
                      bEditWith = WizardOf(dialog).GetActiveIssuesPage()->GetEditButton()->IsEnabled();
                    },
                    CModalDriver::PressId(CIssueSubmitActiveIssuesPage::ID_EDIT_ISSUE),
                    CModalDriver::Press("btnCancel")});
    tDriver.Answer(wxID_CANCEL, [](wxDialog& dialog) { EXPECT_EQ(dialog.GetTitle().utf8_string(), "Select Issues"); });
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aRows, (std::vector<std::string>{"[ ] BUG-1 - First", "[x] BUG-2 - Second", "[x] BUG-3 - Third"}));
    EXPECT_FALSE(bEditWithout);
    EXPECT_TRUE(bEditWith);
    CUserIssueXRCPropSheet* pForm = nullptr;
    EXPECT_TRUE(IdleUntil([&] {
      const std::vector<CUserIssueXRCPropSheet*> aForms = IssueWindows();
      pForm = aForms.empty() ? nullptr : aForms.front();
      return pForm != nullptr && pForm->GetPanel() != nullptr;
    }));
    EXPECT_EQ(pForm != nullptr ? pForm->GetTitle().utf8_string() : std::string(), "Amend 'BUG-1'");
    CloseIssueWindows();
  });
}

// An action that needs a field the issue lacks: Next says which, opens the
// issue in a window of its own and stays; once the field is filled the
// next Next goes on.
TEST(IssueSubmitWizardGuiTest, AnActionsMissingFieldOpensTheIssueAndHoldsThePage)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    AddAction(t.a, TTestAction{107, "Explain", {0}, {VRO::N_ISSUE_OWNER_USER_ID}, 0, {DETAILS_FIELD}});
    VRO::TIssue bug = ActiveBugOfA(t, L"Fields");
    ASSERT_NE(bug.nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "fields\n", L"Fields");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    std::vector<std::string> aMessages;
    size_t nFormsHeld = 0;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"),
                    [](wxDialog& dialog) {
                      WizardOf(dialog).GetActionsPage()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED,
                                                                                 wxLIST_STATE_SELECTED);
                    },
                    CModalDriver::Press("btnAction"), CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog&) {
                      aMessages = CProbe::Record().aMessageBoxes;
                      ASSERT_TRUE(IdleUntil([&] { return !IssueWindows().empty(); }));
                      // A floating frame is both a top-level window and a child of the main one.
                      const std::vector<CUserIssueXRCPropSheet*> aForms = IssueWindows();
                      nFormsHeld = std::set<CUserIssueXRCPropSheet*>(aForms.begin(), aForms.end()).size();
                      VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
                      VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
                      VRO::TIssue filled = bug;
                      filled.SetFieldValue(DETAILS_FIELD, L"Steps to see it");
                      ASSERT_EQ(issues->ModifyIssueFieldValues(filled), 0);
                      issues->Release();
                    },
                    CModalDriver::Press("btnNext"), Note(aPages), CModalDriver::Press("btnCancel")});
    tDriver.Script({[](wxDialog& dialog) {
                      wxListCtrl* pList = dynamic_cast<CIssueActionSelectionDlg&>(dialog).GetList();
                      pList->SetItemState(pList->FindItem(-1, L"Explain"), wxLIST_STATE_SELECTED,
                                          wxLIST_STATE_SELECTED);
                    },
                    CModalDriver::EndWith(wxID_OK)});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Issue Actions", "Issue Action Description"}));
    EXPECT_EQ(aMessages, std::vector<std::string>{"The 'Details' must be specified before you can Explain the Bug."});
    EXPECT_EQ(nFormsHeld, 1u);
    CloseIssueWindows();
  });
}

// "Change User/Group" offers exactly the row's candidates, no owner as the
// pseudo group "[No Group]", which the row then shows as "[None]" with the
// group image; an action that names no candidate stops Next.
TEST(IssueSubmitWizardGuiTest, ChangeUserGroupOffersTheRowsCandidatesAndARowWithoutOneStopsNext)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const uint32_t nB = UserID(t.a, "bob");
    AddAction(t.a, TTestAction{108, "Hand", {0}, {VRO::N_NONE_USER_ID, nB}, 0});
    AddAction(t.a, TTestAction{109, "Orphan", {0}, {}, 0});
    ASSERT_NE(ActiveBugOfA(t, L"Owners").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "owner\n", L"Owner");
    ASSERT_NE(pDlg, nullptr);
    std::string strTitle;
    std::vector<std::string> aOffered;
    std::vector<std::string> aOwner;
    int nImage = -1;
    std::vector<std::string> aPages;
    std::vector<std::string> aMessages;
    auto fnSelectFirst = [](wxListCtrl* pList) {
      pList->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    };
    auto fnPick = [](const wchar_t* pszName) {
      return std::vector<CModalDriver::TStep>{[pszName](wxDialog& dialog) {
                                                wxListCtrl* pList = dynamic_cast<CListPickerDlg&>(dialog).GetList();
                                                const long nRow = pList->FindItem(-1, pszName);
                                                ASSERT_GE(nRow, 0);
                                                pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                              },
                                              CModalDriver::EndWith(wxID_OK)};
    };
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) { fnSelectFirst(WizardOf(dialog).GetActionsPage()->GetList()); },
                    CModalDriver::Press("btnAction"), CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog& dialog) { fnSelectFirst(WizardOf(dialog).GetEndUsersPage()->GetList()); },
                    CModalDriver::PressId(CIssueSubmitEndUsersPage::ID_CHANGE_OWNER),
                    [&](wxDialog& dialog) {
                      wxListCtrl* pList = WizardOf(dialog).GetEndUsersPage()->GetList();
                      aOwner = Rows(*pList, 2);
                      wxListItem item;
                      item.SetId(0);
                      item.SetColumn(2);
                      item.SetMask(wxLIST_MASK_IMAGE);
                      if (pList->GetItem(item))
                        nImage = item.GetImage();
                    },
                    CModalDriver::Press("btnBack"),
                    [&](wxDialog& dialog) { fnSelectFirst(WizardOf(dialog).GetActionsPage()->GetList()); },
                    CModalDriver::Press("btnAction"), CModalDriver::Press("btnNext"), Note(aPages),
                    CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog&) { aMessages = CProbe::Record().aMessageBoxes; }, CModalDriver::Press("btnCancel")});
    tDriver.Script(fnPick(L"Hand"));
    std::vector<CModalDriver::TStep> aPicker{[&](wxDialog& dialog) {
      strTitle = dialog.GetTitle().utf8_string();
      aOffered = Rows(*dynamic_cast<CListPickerDlg&>(dialog).GetList(), 0);
    }};
    for (const CModalDriver::TStep& step : fnPick(L"[No Group]"))
      aPicker.push_back(step);
    tDriver.Script(aPicker);
    tDriver.Script(fnPick(L"Orphan"));
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(strTitle, "User/Group Selection");
    EXPECT_EQ(aOffered, (std::vector<std::string>{"[No Group]", "bob"}));
    EXPECT_EQ(aOwner, std::vector<std::string>{"[None]"});
    EXPECT_EQ(nImage, 32) << "the group image";
    EXPECT_EQ(aPages,
              (std::vector<std::string>{"Issue End User/Group", "Issue End User/Group", "Issue End User/Group"}));
    EXPECT_EQ(aMessages, std::vector<std::string>{"You must specify a user/group for issue 'BUG-1'"});
  });
}

// An action only the issue's owner may perform is offered on the user's
// own issue and not on one another user owns.
TEST(IssueSubmitWizardGuiTest, AnOwnersActionIsOfferedOnTheUsersOwnIssueOnly)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    AddAction(t.a, TTestAction{110, "Mine", {VRO::N_ISSUE_OWNER_USER_ID}, {VRO::N_ISSUE_OWNER_USER_ID}, 0});
    const VRO::TIssue own = ActiveBugOfA(t, L"Ann's");
    const VRO::TIssue other = ActiveBugOfA(t, L"Bob's");
    ASSERT_NE(own.nId, 0u);
    ASSERT_NE(other.nId, 0u);
    // Handed to bob after it became active here.
    t.a.tServer.Exec("UPDATE issue SET owner_id = " + std::to_string(UserID(t.a, "bob")) +
                     " WHERE id = " + std::to_string(other.nId));
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "owner only\n", L"Owner only");
    ASSERT_NE(pDlg, nullptr);
    std::map<std::string, bool> mapOffered;
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) {
                      for (const auto& entry : WizardOf(dialog).GetIssueActions())
                        mapOffered[entry.tIssue.strRef.ToUTF8String()] = entry.aActionIDs.Find(110);
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(mapOffered,
              (std::map<std::string, bool>{{own.strRef.ToUTF8String(), true}, {other.strRef.ToUTF8String(), false}}));
  });
}

// The submit's issue road from an issue not yet active: "Activate an
// Issue" in the wizard, My Issues and the bug in Select Issues, then the
// bug listed checked, Resolve on Issue Actions, the farewell and Finish:
// one new changeset, the bug Resolved with its history Create then Resolve
// and only the Resolve row naming the changeset, and A's table reading
// Resolved.
TEST(IssueSubmitWizardGuiTest, AnIssueActivatedFromTheWizardIsResolvedByTheSubmit)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue bug = BugInTableOfA(t, L"Crash on start");
    ASSERT_NE(bug.nId, 0u);
    const std::string strRef = bug.strRef.ToUTF8String();
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "no crash\n", L"Start cleanly");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    std::vector<std::string> aBefore;
    std::vector<std::string> aListed;
    std::vector<std::string> aActions;
    std::string strFarewell;
    auto fnRows = [](wxDialog& dialog) {
      std::vector<std::string> aRows;
      wxCheckListBox* pList = WizardOf(dialog).GetActiveIssuesPage()->GetList();
      for (unsigned int i = 0; i < pList->GetCount(); ++i)
        aRows.push_back((pList->IsChecked(i) ? "[x] " : "[ ] ") + pList->GetString(i).utf8_string());
      return aRows;
    };
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog& dialog) { aBefore = fnRows(dialog); },
                    CModalDriver::PressId(CIssueSubmitActiveIssuesPage::ID_ACTIVATE_ISSUE),
                    [&](wxDialog& dialog) { aListed = fnRows(dialog); }, CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) {
                      if (PageOf(dialog) == "Issue Actions")
                        aActions = Rows(*WizardOf(dialog).GetActionsPage()->GetList(), 2);
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    [&](wxDialog& dialog) { strFarewell = FarewellOf(dialog); }, CModalDriver::Press("btnFinish")});
    tDriver.Script({SelectMyIssue(t, strRef), CModalDriver::Press("btnOk")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_EQ(aBefore, std::vector<std::string>());
    EXPECT_EQ(aListed, std::vector<std::string>{"[x] " + strRef + " - Crash on start"});
    EXPECT_EQ(aActions, std::vector<std::string>{"Resolve"});
    EXPECT_EQ(strFarewell.rfind("The action 'Resolve' will be performed on issue '" + strRef + "'.", 0), 0u)
      << strFarewell;
    ASSERT_EQ(Changesets(t), nChangesets + 1);
    const std::string strChangeset = Count(t, "SELECT max(id) FROM changeset");
    const std::string strID = std::to_string(bug.nId);
    EXPECT_EQ(Count(t, ("SELECT state_id FROM issue WHERE id = " + strID).c_str()), "2");
    EXPECT_EQ(Count(t, ("SELECT group_concat(action_id || ':' || change_id, ' ') FROM (SELECT action_id, change_id "
                        "FROM issue_history WHERE issue_id = " +
                        strID + " ORDER BY id)")
                         .c_str()),
              "1:0 3:" + strChangeset);
    EXPECT_EQ(StateInTableOfA(t, bug.nId), VCM::CString(L"Resolved"));
  });
}

// With one action offered and one owner the Issue Actions and owner pages
// are skipped, and Active Issues makes the check of the action's fields:
// the issue opens, the page holds, and once the field is filled Next goes
// on to the description, whose Back returns to Active Issues.
TEST(IssueSubmitWizardGuiTest, ASkippedActionsPageStillHoldsForAMissingField)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    AddAction(t.a, TTestAction{107, "Explain", {0}, {VRO::N_ISSUE_OWNER_USER_ID}, 0, {DETAILS_FIELD}});
    t.a.tServer.Exec("UPDATE issue_state SET valid_actions = " + IdBlob({107}) + " WHERE id = 1");
    const VRO::TIssue bug = ActiveBugOfA(t, L"Skipped");
    ASSERT_NE(bug.nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "skipped\n", L"Skipped");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    std::vector<std::string> aMessages;
    bool bOpened = false;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog&) {
                      aMessages = CProbe::Record().aMessageBoxes;
                      bOpened = IdleUntil([&] { return !IssueWindows().empty(); });
                      VRW::TObjectInvokeRef<VRO::CReposView> view = t.a.pView->GetReposViewOnline();
                      VRW::TObjectInvokeRef<VRO::CIssueEnum> issues = view->GetIssueEnum();
                      VRO::TIssue filled = bug;
                      filled.SetFieldValue(DETAILS_FIELD, L"Steps");
                      ASSERT_EQ(issues->ModifyIssueFieldValues(filled), 0);
                      issues->Release();
                    },
                    CModalDriver::Press("btnNext"), Note(aPages), CModalDriver::Press("btnBack"), Note(aPages),
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Active Issues", "Issue Action Description", "Active Issues"}))
      << "Back skips the pages Next skipped";
    EXPECT_EQ(aMessages, std::vector<std::string>{"The 'Details' must be specified before you can Explain the Bug."});
    EXPECT_TRUE(bOpened);
    CloseIssueWindows();
  });
}

// What the chosen action asks of the description page: an action that
// needs a description refuses an emptied one, an action that requires
// time refuses empty hours.
TEST(IssueSubmitWizardGuiTest, TheDescriptionPageAsksWhatTheChosenActionNeeds)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    TTestAction tDescribe{111, "Describe", {0}, {VRO::N_ISSUE_OWNER_USER_ID}, 0};
    tDescribe.bNeedsDescription = true;
    TTestAction tTimed{112, "Timed", {0}, {VRO::N_ISSUE_OWNER_USER_ID}, 0};
    tTimed.bRequiresTime = true;
    AddAction(t.a, tDescribe);
    AddAction(t.a, tTimed);
    ASSERT_NE(ActiveBugOfA(t, L"Needs").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "needs\n", L"Needs");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aMessages;
    auto fnChoose = [](wxDialog& dialog) {
      WizardOf(dialog).GetActionsPage()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    };
    auto fnTake = [&aMessages](wxDialog&) {
      aMessages.insert(aMessages.end(), CProbe::Record().aMessageBoxes.begin(), CProbe::Record().aMessageBoxes.end());
      CProbe::Record().aMessageBoxes.clear();
    };
    auto fnPick = [](const wchar_t* pszName) {
      return std::vector<CModalDriver::TStep>{[pszName](wxDialog& dialog) {
                                                wxListCtrl* pList = dynamic_cast<CListPickerDlg&>(dialog).GetList();
                                                pList->SetItemState(pList->FindItem(-1, pszName),
                                                                    wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
                                              },
                                              CModalDriver::EndWith(wxID_OK)};
    };
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), fnChoose, CModalDriver::Press("btnAction"),
                    CModalDriver::Press("btnNext"),
                    [](wxDialog& dialog) {
                      WizardOf(dialog).GetDescriptionPage()->GetDescriptionCtrl()->ChangeValue(L" \n");
                    },
                    CModalDriver::Press("btnNext"), fnTake, CModalDriver::Press("btnBack"), fnChoose,
                    CModalDriver::Press("btnAction"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    fnTake, CModalDriver::Press("btnCancel")});
    tDriver.Script(fnPick(L"Describe"));
    tDriver.Script(fnPick(L"Timed"));
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aMessages, (std::vector<std::string>{"You must specify a description",
                                                   "You must specify the time taken to complete"}));
  });
}

// The actions chosen stay with their issues over Back and Next, also when
// a third issue became active in between; two selected rows disable both
// buttons.
TEST(IssueSubmitWizardGuiTest, ChosenActionsStayWithTheirIssuesOverBackAndNext)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    ASSERT_NE(ActiveBugOfA(t, L"One").nId, 0u);
    ASSERT_NE(ActiveBugOfA(t, L"Two").nId, 0u);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "kept\n", L"Kept");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aAfter;
    bool bEnabledWithTwo = true;
    CModalDriver tDriver;
    tDriver.Script(
      {CModalDriver::Press("btnNext"),
       [](wxDialog& dialog) {
         WizardOf(dialog).GetActionsPage()->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
       },
       CModalDriver::Press("btnAction"), CModalDriver::Press("btnBack"),
       [&](wxDialog&) { ASSERT_NE(ActiveBugOfA(t, L"Three").nId, 0u); }, CModalDriver::Press("btnNext"),
       CModalDriver::Press("btnBack"), CModalDriver::Press("btnNext"),
       [&](wxDialog& dialog) {
         CIssueSubmitActionsPage* pPage = WizardOf(dialog).GetActionsPage();
         aAfter = Rows(*pPage->GetList(), 0);
         const std::vector<std::string> aActions = Rows(*pPage->GetList(), 2);
         for (size_t i = 0; i < aAfter.size() && i < aActions.size(); ++i)
           aAfter[i] += " " + aActions[i];
         pPage->GetList()->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
         pPage->GetList()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
         bEnabledWithTwo = pPage->GetActionButton()->IsEnabled() || pPage->GetIssueButton()->IsEnabled();
       },
       CModalDriver::Press("btnCancel")});
    tDriver.Script({[](wxDialog& dialog) {
                      wxListCtrl* pList = dynamic_cast<CListPickerDlg&>(dialog).GetList();
                      pList->SetItemState(pList->FindItem(-1, L"Comment"), wxLIST_STATE_SELECTED,
                                          wxLIST_STATE_SELECTED);
                    },
                    CModalDriver::EndWith(wxID_OK)});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aAfter, (std::vector<std::string>{"BUG-1 Comment", "BUG-2 Resolve", "BUG-3 Resolve"}));
    EXPECT_FALSE(bEnabledWithTwo);
  });
}

// Two active issues whose state offers no action at all: Next on Issue
// Actions names the first and stops there, so the second gets no message
// of its own and the page stays.
TEST(IssueSubmitWizardGuiTest, AnIssueWithNoActionStopsTheActionsPageAtTheFirstSuchRow)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    // BUG-1 to BUG-7 are made and left inactive, so the rows are BUG-8, BUG-9.
    for (int i = 0; i < 7; ++i)
      ASSERT_NE(BugInTableOfA(t, L"Earlier").nId, 0u);
    const VRO::TIssue eighth = ActiveBugOfA(t, L"Eighth");
    const VRO::TIssue ninth = ActiveBugOfA(t, L"Ninth");
    ASSERT_EQ(eighth.strRef, VCM::CString(L"BUG-8"));
    ASSERT_EQ(ninth.strRef, VCM::CString(L"BUG-9"));
    t.a.tServer.Exec("UPDATE issue_state SET valid_actions = x'' WHERE id = 1");
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "no action\n", L"No action");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    std::vector<std::string> aRows;
    std::vector<std::string> aActions;
    std::vector<std::string> aMessages;
    std::vector<long> aData;
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog& dialog) {
                      CIssueSubmitActionsPage* pPage = WizardOf(dialog).GetActionsPage();
                      aRows = Rows(*pPage->GetList(), 0);
                      aActions = Rows(*pPage->GetList(), 2);
                      for (long n = 0; n < pPage->GetList()->GetItemCount(); ++n)
                        aData.push_back(static_cast<long>(pPage->GetList()->GetItemData(n)));
                      CProbe::Record().aMessageBoxes.clear();
                    },
                    CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog&) {
                      aMessages = CProbe::Record().aMessageBoxes;
                      // No issue window opens for a row left without an action.
                      EXPECT_FALSE(IdleUntil([] { return !IssueWindows().empty(); }, 1000));
                    },
                    CModalDriver::Press("btnCancel")});
    ASSERT_TRUE(SubmitAnswered(*pDlg, tDriver));
    EXPECT_EQ(aPages, (std::vector<std::string>{"Issue Actions", "Issue Actions"}));
    EXPECT_EQ(aRows, (std::vector<std::string>{"BUG-8", "BUG-9"}));
    EXPECT_EQ(aActions, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(aData, (std::vector<long>{-1, -1}));
    EXPECT_EQ(aMessages, std::vector<std::string>{"You must specify an action for issue 'BUG-8'"});
    CloseIssueWindows();
  });
}

// ---- The issue road -------------------------------------------------------------------------

namespace {

// The value tools/run.sh gives the server's flag, read from the script.
std::string RunScriptValue(const char* pszFlag)
{
  std::ifstream tScript(KOLVEX_TEST_RUN_SCRIPT);
  const std::string strScript((std::istreambuf_iterator<char>(tScript)), std::istreambuf_iterator<char>());
  std::smatch tValue;
  if (!std::regex_search(strScript, tValue, std::regex(std::string(pszFlag) + " ((demo:)?0x[0-9A-Fa-f]+)")))
    return std::string();
  return tValue[1].str();
}

// The tree's menu command with the node selected, as its context menu sends it.
void SendTreeCommand(CIssuesPsp& tPsp, CNodePtr node, int nCommand)
{
  CTreeView* pTree = tPsp.GetCtrler()->GetTreeView();
  pTree->SelectNode(node);
  wxCommandEvent tEvent(wxEVT_MENU, nCommand);
  tEvent.SetEventObject(pTree);
  pTree->ProcessWindowEvent(tEvent);
}

// Ctrl+6 typed into the main frame, and the Issues perspective it shows.
CIssuesPsp* IssuesByKey()
{
  MainFrame().Raise();
  if (!WaitFor([] { return MainFrame().IsShownOnScreen() && MainFrame().IsActive(); }))
    return nullptr;
  Input().Char('6', wxMOD_CONTROL);
  CIssuesPsp* pPsp = nullptr;
  WaitFor([&] {
    pPsp = dynamic_cast<CIssuesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    return pPsp != nullptr && pPsp->GetCtrler() != nullptr && pPsp->GetCtrler()->GetTreeView()->IsShownOnScreen();
  });
  return pPsp;
}

// The item of that label on the node's menu; -1 without one.
int MenuItemOf(CNode& tNode, wxWindow* pOwner, const char* pszLabel)
{
  CCommonMenu menu(pOwner, false, false, false);
  tNode.PopulateTreeMenu(menu);
  for (size_t i = 0; i < menu.GetMenuItemCount(); ++i)
  {
    const wxMenuItem* pItem = menu.FindItemByPosition(i);
    if (!pItem->IsSeparator() && pItem->GetItemLabelText().utf8_string() == pszLabel)
      return pItem->GetId();
  }
  return -1;
}

} // namespace

// The road of a new user of tools/run.sh's server: a Bug made from My
// Issues, found and commented on, then activated from the wizard and
// resolved by the submit of a workspace change.
TEST(IssueSubmitWizardGuiTest, TheIssueRoadFromANewBugToItsResolvingSubmit)
{
  const std::string strFlags = RunScriptValue("--repository");
  const std::string strAccess = RunScriptValue("--connection-access");
  ASSERT_FALSE(strFlags.empty());
  ASSERT_FALSE(strAccess.empty());
  TSeams tSeams;
  RunWithTwoUsers(
    {"--repository", strFlags, "--connection-access", strAccess, "--seed-issues", "demo:3:ann", "--seed-review", "ann"},
    [&](TTwoUsers& t) {
      // The demo repository open, as the client starts with it.
      MainFrame().SetReposContext(CReposNodePtr(t.a.pRepos), false);
      CIssuesPsp* pIssues = IssuesByKey();
      ASSERT_NE(pIssues, nullptr);
      CNodePtr mine(t.a.pFactory->GetMyIssuesNode());
      CMyIssuesNode* pMine = static_cast<CMyIssuesNode*>(mine.operator->());
      auto fnShown = [&] { return dynamic_cast<CListView*>(pIssues->GetDisplayIWnd()); };
      ASSERT_TRUE(WaitFor([&] { return fnShown() != nullptr && !fnShown()->HasPendingWork(); }));
      const int nBefore = static_cast<CNode*>(mine)->GetChildCount();

      // My Issues -> New Bug, its tab and form.
      SendTreeCommand(*pIssues, mine, static_cast<int>(CMyIssuesNode::N_FIRST_NEW_CMD));
      CUserIssueXRCPropSheet* pNew = nullptr;
      ASSERT_TRUE(WaitFor([&] {
        for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
          if (pSheet->GetTitle() == L"New Bug")
            pNew = pSheet;
        return pNew != nullptr;
      }));
      CNotebook* pBook = pIssues->GetNotebook();
      EXPECT_EQ(pBook->GetPageText(static_cast<size_t>(pBook->GetSelection())).utf8_string(), "New Bug");
      FormCtrl<wxTextCtrl>(pNew->GetPanel(), L"Summary")->SetValue(L"Crash on start");
      ChooseInCombo(FormCtrl<wxComboBox>(pNew->GetPanel(), L"Severity"), L"High");
      PressIssueOK(pNew);
      const std::string strMine = "My Issues (" + std::to_string(nBefore + 1) + ")";
      ASSERT_TRUE(WaitFor([&] { return mine->GetTreeTxt().ToUTF8String() == strMine; })) << mine->GetTreeTxt();
      EXPECT_TRUE(pMine->IsBold());
      const unsigned int nID = static_cast<unsigned int>(std::stoul(Count(t, "SELECT max(id) FROM issue")));
      const std::string strRef = ReadIssue(t.a, nID).strRef.ToUTF8String();
      EXPECT_EQ(
        Count(t, ("SELECT value FROM issue_value WHERE field_id = 1 AND issue_id = " + std::to_string(nID)).c_str()),
        "Crash on start");
      const std::vector<std::string> aLog = LogPaneRows();
      EXPECT_NE(std::find(aLog.begin(), aLog.end(), "The Bug '" + strRef + "' was created"), aLog.end())
        << ::testing::PrintToString(aLog);
      // The form's tab closed with its OK and the tree's selection did not
      // change: the notebook shows My Issues again by itself.
      ASSERT_TRUE(WaitFor([&] { return fnShown() != nullptr; })) << pBook->GetPageCount();
      CListView* pMineList = fnShown();
      const std::string strRow = strRef + "|Crash on start|Open|ann|";
      EXPECT_TRUE(WaitFor([&] { return Rows(pMineList).find(strRow) != std::string::npos; })) << Rows(pMineList);

      // My Issues -> Find "crash" -> the row's Comment.
      std::string strFound, strSheet;
      CModalDriver tDriver;
      tDriver.Script({[](wxDialog& tDialog) {
                        wxDynamicCast(tDialog.FindWindow(XRCID("edtFindText")), wxTextCtrl)->ChangeValue(L"crash");
                      },
                      CModalDriver::Press("btnFind"),
                      [&](wxDialog& tDialog) {
                        auto& tSearch = dynamic_cast<CIssueSearchDlg&>(tDialog);
                        ASSERT_TRUE(WaitFor([&] { return !tSearch.IsSearching(); }));
                        CListView* pList = tSearch.GetListView();
                        WaitFor([&] { return !pList->HasPendingWork(); });
                        strFound = Rows(pList);
                        for (long n = 0; n < pList->GetItemCount(); ++n)
                          if (pList->GetItemText(n, 0).utf8_string() == strRef)
                          {
                            CNodePtr row = pList->GetItemNode(n);
                            const int nComment = MenuItemOf(*row, pList, "Comment");
                            ASSERT_GE(nComment, 0);
                            row->OnTreeCmd(static_cast<unsigned int>(nComment), CPerspectivePtr(pIssues));
                          }
                      },
                      CModalDriver::Press("btnClose")});
      tDriver.Script(
        {[&](wxDialog& tDialog) {
           strSheet = tDialog.GetTitle().utf8_string();
           wxDynamicCast(tDialog.FindWindow(XRCID("edtDescription")), wxTextCtrl)->ChangeValue(L"Looking into it");
         },
         CModalDriver::PressId(wxID_OK)});
      SendTreeCommand(*pIssues, mine, static_cast<int>(CMyIssuesNode::N_CMD_FIND));
      EXPECT_NE(strFound.find(strRef + "|Crash on start|Open|ann"), std::string::npos) << strFound;
      EXPECT_EQ(strSheet, "Comment '" + strRef + "'");
      EXPECT_TRUE(tDriver.AllUsed());
      CloseIssueWindows();

      // The workspace's submit, the wizard activating the Bug and resolving it.
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "no crash\n", L"Start cleanly");
      ASSERT_NE(pDlg, nullptr);
      const int nChangesets = Changesets(t);
      std::vector<std::string> aListed, aActions;
      std::string strFarewell;
      tDriver.Script({CModalDriver::PressId(CIssueSubmitActiveIssuesPage::ID_ACTIVATE_ISSUE),
                      [&](wxDialog& dialog) {
                        wxCheckListBox* pList = WizardOf(dialog).GetActiveIssuesPage()->GetList();
                        for (unsigned int i = 0; i < pList->GetCount(); ++i)
                          aListed.push_back((pList->IsChecked(i) ? "[x] " : "[ ] ") +
                                            pList->GetString(i).utf8_string());
                      },
                      CModalDriver::Press("btnNext"),
                      [&](wxDialog& dialog) {
                        if (PageOf(dialog) == "Issue Actions")
                        {
                          wxListCtrl& tList = *WizardOf(dialog).GetActionsPage()->GetList();
                          aActions = Rows(tList, 0);
                          const std::vector<std::string> aChosen = Rows(tList, 2);
                          aActions.insert(aActions.end(), aChosen.begin(), aChosen.end());
                        }
                      },
                      CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                      [&](wxDialog& dialog) { strFarewell = FarewellOf(dialog); }, CModalDriver::Press("btnFinish")});
      tDriver.Script({SelectMyIssue(t, strRef), CModalDriver::Press("btnOk")});
      ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(aListed, std::vector<std::string>{"[x] " + strRef + " - Crash on start"});
      EXPECT_EQ(aActions, (std::vector<std::string>{strRef, "Resolve"}));
      EXPECT_EQ(strFarewell.rfind("The action 'Resolve' will be performed on issue '" + strRef + "'.", 0), 0u)
        << strFarewell;
      ASSERT_EQ(Changesets(t), nChangesets + 1);
      const std::string strChangeset = Count(t, "SELECT max(id) FROM changeset");
      EXPECT_EQ(Count(t, ("SELECT stream_id FROM changeset WHERE id = " + strChangeset).c_str()), "2") << "demo_dev";
      const std::string strID = std::to_string(nID);
      EXPECT_EQ(
        Count(t, ("SELECT s.name FROM issue i JOIN issue_state s ON s.id = i.state_id WHERE i.id = " + strID).c_str()),
        "Resolved");
      EXPECT_EQ(Count(t, ("SELECT group_concat(a.name || ':' || u.name || ':' || h.change_id, ' ') FROM (SELECT * FROM "
                          "issue_history WHERE issue_id = " +
                          strID +
                          " ORDER BY id) h JOIN issue_action a ON a.id = h.action_id JOIN user u ON u.id = "
                          "h.operator_id")
                           .c_str()),
                "Create:ann:0 Comment:ann:0 Resolve:ann:" + strChangeset);

      // Back in the Issues perspective, My Issues reads the new state.
      ASSERT_EQ(IssuesByKey(), pIssues);
      pMine->Refresh(0, true, false);
      pMine->SetDirty(false);
      const std::string strResolved = strRef + "|Crash on start|Resolved|ann|";
      EXPECT_TRUE(WaitFor([&] {
        CListView* pList = fnShown();
        return pList != nullptr && Rows(pList).find(strResolved) != std::string::npos;
      }))
        << (fnShown() != nullptr ? Rows(fnShown()) : std::string());
    });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

// All or nothing: BUG-1 and BUG-2 go with the submit, and BUG-2 is
// resolved by another user after the wizard, before the submit reaches
// the server. No changeset is stored, BUG-1 keeps its state, the message
// names BUG-2's action and the window stays open; submitted again without
// BUG-2, the changeset is stored and BUG-1 resolved.
TEST(IssueSubmitWizardGuiTest, AnActionRefusedMeanwhileRefusesTheWholeSubmitAndIsNamed)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue first = ActiveBugOfA(t, L"First");
    const VRO::TIssue second = ActiveBugOfA(t, L"Second");
    ASSERT_NE(first.nId, 0u);
    ASSERT_NE(second.nId, 0u);
    ASSERT_EQ(second.strRef, VCM::CString(L"BUG-2"));
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "both\n", L"Both issues");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    const std::string strFirst = "SELECT state_id FROM issue WHERE id = " + std::to_string(first.nId);
    const std::string strSecondID = std::to_string(second.nId);
    // B resolves BUG-2 once the wizard has ended, as the submit starts.
    VRO::CSubmitState::SetHook([&](const VRO::CSubmitState::TSubmitCall&) {
      t.a.tServer.Exec("UPDATE issue SET state_id = 2, owner_id = " + std::to_string(UserID(t.a, "bob")) +
                       " WHERE id = " + strSecondID);
      VRO::CSubmitState::SetHook(VRO::CSubmitState::THook());
      return VRO::CSubmitState::HOOK_GO_ON;
    });
    CProbe::Record().aMessageBoxes.clear();
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    CModalDriver::Press("btnFinish")});
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
    EXPECT_EQ(Changesets(t), nChangesets);
    EXPECT_EQ(Count(t, strFirst.c_str()), "1") << "BUG-1 unchanged";
    // The connection's error display: a row of the log pane.
    const std::string strRefused =
      "The changeset was not submitted: the action 'Resolve' on issue 'BUG-2' was refused.";
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<std::string> aRows = LogPaneRows();
      return std::count(aRows.begin(), aRows.end(), strRefused) == 1;
    }))
      << ::testing::PrintToString(LogPaneRows());

    // Again without BUG-2.
    tDriver.Script({[](wxDialog& dialog) {
                      wxCheckListBox* pList = WizardOf(dialog).GetActiveIssuesPage()->GetList();
                      for (unsigned int i = 0; i < pList->GetCount(); ++i)
                        if (pList->GetString(i).StartsWith("BUG-2 "))
                          pList->Check(i, false);
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    CModalDriver::Press("btnFinish")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(Changesets(t), nChangesets + 1);
    EXPECT_EQ(Count(t, strFirst.c_str()), "2") << "BUG-1 Resolved";
  });
}

// The repository requires a Bug of everyone: a submit without an issue
// is held (nothing stored, the type named, the window open); with the
// active bug checked it is stored. With the bug active in the workspace,
// the workspace meets the requirement and a checkout need not ask.
TEST(IssueSubmitWizardGuiTest, ASubmitWithoutTheRequiredIssueTypeIsHeldAndNamesTheType)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
    const VRO::TIssue bug = ActiveBugOfA(t, L"Required");
    ASSERT_NE(bug.nId, 0u);
    EXPECT_FALSE(t.wsA.GetObject()->HasRequiredIssueType()) << "nothing is required yet";
    t.a.tServer.Exec("INSERT INTO issue_requirement (repository_id, stream_id, position, principal_id, type_ids, "
                     "merged_ok, fully_merged) SELECT id, 0, 0, 0, (SELECT id FROM issue_type WHERE name = 'Bug'), "
                     "0, 0 FROM repository WHERE name = 'demo'");
    EXPECT_TRUE(t.wsA.GetObject()->HasRequiredIssueType()) << "the active bug meets the requirement";
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "needs a bug\n", L"Needs a bug");
    ASSERT_NE(pDlg, nullptr);
    const int nChangesets = Changesets(t);
    CModalDriver tDriver;
    tDriver.Script({[](wxDialog& dialog) {
                      wxCheckListBox* pList = WizardOf(dialog).GetActiveIssuesPage()->GetList();
                      for (unsigned int i = 0; i < pList->GetCount(); ++i)
                        pList->Check(i, false);
                    },
                    CModalDriver::Press("btnNext"), CModalDriver::Press("btnFinish")});
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(ShownDlg(*pPsp), pDlg) << "the window stays open";
    EXPECT_EQ(Changesets(t), nChangesets);
    const std::string strHeld =
      "The changeset was not submitted: it must be submitted with an active issue of type Bug.";
    EXPECT_TRUE(WaitFor([&] {
      const std::vector<std::string> aRows = LogPaneRows();
      return std::count(aRows.begin(), aRows.end(), strHeld) == 1;
    }))
      << ::testing::PrintToString(LogPaneRows());

    tDriver.Script({CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    CModalDriver::Press("btnFinish")});
    ASSERT_TRUE(SubmitCloses(*pPsp, *pDlg));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(Changesets(t), nChangesets + 1);
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {
namespace {

// The requests of the log's text from nFrom on, by code to the connection
// or to an object, with their counts.
std::map<std::string, int> RequestsFrom(const std::string& strLog, size_t nFrom)
{
  std::istringstream log(strLog.substr(std::min(nFrom, strLog.size())));
  std::map<std::string, int> mapRequests;
  for (std::string strLine; std::getline(log, strLine);)
  {
    if (strLine.rfind("recv client=", 0) != 0)
      continue;
    const size_t nHandle = strLine.find(" handle=");
    const size_t nCode = strLine.find(" code=");
    if (nHandle == std::string::npos || nCode == std::string::npos)
      continue;
    const std::string strHandle = strLine.substr(nHandle + 8, strLine.find(' ', nHandle + 1) - nHandle - 8);
    const std::string strCode = strLine.substr(nCode + 6, strLine.find(' ', nCode + 1) - nCode - 6);
    ++mapRequests[(strHandle == "0" ? "connection " : "object ") + strCode];
  }
  return mapRequests;
}

} // namespace

// With 50 active issues, going back and forth over the pages asks the
// server for nothing but the reads of each checked issue that the Next of
// Active Issues makes.
TEST(IssueSubmitWizardGuiTest, BackAndForthOverFiftyIssuesSendsOnlyTheIssueReads)
{
  TSeams tSeams;
  RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES, "--seed-issues", "demo:49:ann"}, [&](TTwoUsers& t) {
    const VRO::TIssue last = BugInTableOfA(t, L"Fiftieth");
    ASSERT_EQ(last.strRef, VCM::CString(L"BUG-50"));
    VCM::CArray<unsigned int> aIDs;
    for (unsigned int n = 1; n <= 50; ++n)
      aIDs.Add(n);
    ASSERT_EQ(t.a.pView->ActivateIssues(aIDs, t.wsA.GetObject()->GetWorkspaceID()), 0);
    CWsPsp* pPsp = nullptr;
    CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "fifty\n", L"Fifty");
    ASSERT_NE(pDlg, nullptr);
    std::vector<std::string> aPages;
    size_t nFrom = 0;
    std::map<std::string, int> mapFirst, mapBack;
    CModalDriver tDriver;
    tDriver.Script({[&](wxDialog&) { nFrom = t.a.tServer.Log().size(); }, CModalDriver::Press("btnNext"), Note(aPages),
                    [&](wxDialog&) {
                      mapFirst = RequestsFrom(t.a.tServer.Log(), nFrom);
                      nFrom = t.a.tServer.Log().size();
                    },
                    CModalDriver::Press("btnBack"), CModalDriver::Press("btnNext"), CModalDriver::Press("btnNext"),
                    Note(aPages), CModalDriver::Press("btnBack"), CModalDriver::Press("btnBack"), Note(aPages),
                    [&](wxDialog&) { mapBack = RequestsFrom(t.a.tServer.Log(), nFrom); },
                    CModalDriver::Press("btnCancel")});
    SendCommand(*pDlg, CMD_SUBMIT);
    ASSERT_TRUE(SubmitEnded(*pPsp, pDlg));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(aPages, (std::vector<std::string>{"Issue Actions", "Issue Action Description", "Active Issues"}));
    // Each read is an enumeration of one issue (view method 191), its
    // fetches (method 0, not counted) and its release; no page makes an
    // enumeration of anything else. The first Next reads the 50 checked
    // issues once; in the second look the Next from Active Issues and the
    // Next from Issue Actions read them once each, the two Backs nothing
    // more. The connection itself is asked nothing: the wizard had its
    // tables before its first page.
    auto fnObjects = [](const std::map<std::string, int>& mapRequests) {
      std::map<std::string, int> mapObjects;
      int nConnection = 0;
      for (const auto& tEntry : mapRequests)
        if (tEntry.first.rfind("object ", 0) == 0 && tEntry.first != "object 0")
          mapObjects[tEntry.first] = tEntry.second;
        else if (tEntry.first.rfind("connection ", 0) == 0)
          nConnection += tEntry.second;
      EXPECT_EQ(nConnection, 0) << ::testing::PrintToString(mapRequests);
      return mapObjects;
    };
    EXPECT_EQ(fnObjects(mapFirst), (std::map<std::string, int>{{"object 191", 50}, {"object 200", 50}}));
    EXPECT_EQ(fnObjects(mapBack), (std::map<std::string, int>{{"object 191", 100}, {"object 200", 100}}));
  });
}

// ---- View/Modify Issues ---------------------------------------------------------------------------

namespace {

const int CMD_VIEW_ISSUES_TOOL = 20269;

// The IDs of the issues active in A's workspace.
std::vector<unsigned int> ActiveInWorkspaceOfA(TTwoUsers& t)
{
  std::vector<unsigned int> aIDs;
  std::unique_ptr<VRO::CUserIssueEnum> pIssues =
    t.a.pView->GetUserIssueEnumForMapping(t.wsA.GetObject()->GetWorkspaceID());
  VRO::TUserIssue record;
  unsigned int nPosition = 0;
  for (bool b = pIssues && pIssues->GetFirst(record, nPosition); b; b = pIssues->GetNext(record, nPosition))
    aIDs.push_back(record.nId);
  return aIDs;
}

bool ShownIn(wxDialog& tDialog, const char* pszName)
{
  wxWindow* pChild = tDialog.FindWindow(XRCID(pszName));
  return pChild != nullptr && pChild->IsShown();
}

// Activates the selected row as a double click or Enter would.
CModalDriver::TStep ActivateSelectedRow()
{
  return [](wxDialog& tDialog) {
    CListView* pList = dynamic_cast<CActiveIssueSelectionDlg&>(tDialog).GetListView();
    const long nRow = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(nRow, 0);
    wxListEvent tEvent(wxEVT_LIST_ITEM_ACTIVATED, pList->GetId());
    tEvent.m_itemIndex = nRow;
    tEvent.SetEventObject(pList);
    pList->GetEventHandler()->ProcessEvent(tEvent);
  };
}

} // namespace

// The Submit window's View Issues tool opens "View/Modify Issues" over the
// workspace: no Cancel button, no message text, the user's issues in its
// lists. OK with or without a chosen row, activating a row and the title
// bar's close only close it: no message, no issue made active, the Submit
// window still there.
TEST(ViewModifyIssuesGuiTest, TheSubmitWindowsViewIssuesToolShowsIssuesAndOnlyClosesOnOK)
{
  enum TEnd
  {
    END_OK,
    END_ACTIVATE,
    END_CLOSE_BOX
  };
  struct TCase
  {
    const char* pszCase;
    bool bChooseRow;
    TEnd eEnd;
  } aCases[] = {{"OK with a row chosen", true, END_OK},
                {"OK with nothing chosen", false, END_OK},
                {"a row activated", true, END_ACTIVATE},
                {"the title bar's close", true, END_CLOSE_BOX}};
  for (const TCase& tCase : aCases)
  {
    RunWithTwoUsers({"--repository", ISSUES_AND_CHANGES}, [&](TTwoUsers& t) {
      const VRO::TIssue bug = BugInTableOfA(t, L"Looked at only");
      ASSERT_NE(bug.nId, 0u) << tCase.pszCase;
      CWsPsp* pPsp = nullptr;
      CChangesetDlg* pDlg = ReadyToSubmit(t, pPsp, "looked at\n", L"Look at issues");
      ASSERT_NE(pDlg, nullptr) << tCase.pszCase;
      wxToolBar& tBar = *pDlg->GetToolbar();
      ASSERT_NE(tBar.FindById(CMD_VIEW_ISSUES_TOOL), nullptr) << tCase.pszCase;
      pDlg->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      EXPECT_TRUE(tBar.GetToolEnabled(CMD_VIEW_ISSUES_TOOL)) << tCase.pszCase;
      std::string strTitle;
      bool bCancelShown = true;
      bool bMessageShown = true;
      int nRows = 0;
      CModalDriver tDriver;
      std::vector<CModalDriver::TStep> aSteps{[&](wxDialog& tDialog) {
        strTitle = tDialog.GetTitle().utf8_string();
        bCancelShown = ShownIn(tDialog, "btnCancel");
        bMessageShown = ShownIn(tDialog, "txtMsg");
      }};
      if (tCase.bChooseRow)
        aSteps.push_back(SelectMyIssue(t, "BUG-1"));
      aSteps.push_back(
        [&](wxDialog& tDialog) { nRows = dynamic_cast<CActiveIssueSelectionDlg&>(tDialog).GetIssueCount(); });
      // The resource's ids are numbered afresh at each start of the client.
      aSteps.push_back(tCase.eEnd == END_ACTIVATE    ? ActivateSelectedRow()
                       : tCase.eEnd == END_CLOSE_BOX ? CModalDriver::Close()
                                                     : CModalDriver::Press("btnOk"));
      tDriver.Script(aSteps);
      wxCommandEvent tClick(wxEVT_TOOL, CMD_VIEW_ISSUES_TOOL);
      tClick.SetEventObject(&tBar);
      tBar.GetEventHandler()->ProcessEvent(tClick);
      ASSERT_TRUE(WaitFor([&] { return tDriver.AllUsed() && tDriver.GetOpen() == 0; })) << tCase.pszCase;
      EXPECT_EQ(tDriver.GetEntered().size(), 1u) << tCase.pszCase << ": no message after the dialog";
      EXPECT_EQ(strTitle, "View/Modify Issues") << tCase.pszCase;
      EXPECT_FALSE(bCancelShown) << tCase.pszCase;
      EXPECT_FALSE(bMessageShown) << tCase.pszCase;
      EXPECT_TRUE(!tCase.bChooseRow || nRows > 0) << tCase.pszCase << ": My Issues listed";
      EXPECT_EQ(ActiveInWorkspaceOfA(t), std::vector<unsigned int>{}) << tCase.pszCase;
      EXPECT_EQ(StateInTableOfA(t, bug.nId), VCM::CString(L"Open")) << tCase.pszCase;
      EXPECT_EQ(ShownDlg(*pPsp), pDlg) << tCase.pszCase;
    });
  }
}

} // namespace TEST
} // namespace KOLVEX
