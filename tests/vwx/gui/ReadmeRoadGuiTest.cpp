// The README's first tour in the full client, as tools/run.sh starts it: a
// fresh HOME, the local server with the demo repository and its flags, the
// user registered before the start, and from there only what a user does
// with the pointer and the keys: a toolbar tool, a context menu, a dialog's
// boxes and buttons, typing in the editor. Each step checks what the window
// shows and what the server's own store holds, and leaves a screenshot of
// the main window in the test's artifacts directory. A second user, bob,
// with a HOME and a registration of his own, starts a change of the same
// file before the road submits, meets the road's change at his update,
// keeps both in the merge, submits, and merges both into the demo stream.
// Each user's client runs in turn in this process, in that user's HOME.

#include "ChangesetDlgFixture.h"
#include "ClientProcess.h"
#include "ContextMenuChoice.h"
#include "DemoReposFixture.h"
#include "EnvGuard.h"
#include "ExitRoads.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ManagedDisplay.h"
#include "MergeWizardSteps.h"
#include "ModalDriver.h"
#include "ReposContextFixture.h"
#include "RepositoryPspDriver.h"
#include "StderrCapture.h"
#include "StoreRows.h"
#include "TempDir.h"
#include "ToolbarClick.h"
#include "VCMSHA1Digest.h"
#include "VRMServerInfo.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWAAnnotateWnd.h"
#include "VWAChange.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeTextCtrl.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgResolveData.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXEditor.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFrame.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeTool.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXMyWorkspacesPspView.h"
#include "VWXNotebook.h"
#include "VWXPerspective.h"
#include "VWXPspReposTB.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamsPsp.h"
#include "VWXTextCtrl.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXTreeView.h"
#include "VWXWizardPage.h"
#include "VWXWsPsp.h"
#include "VWXWsPspCtrler.h"
#include "WaitFor.h"
#include "WorkspaceSheetSteps.h"
#include "road/ReadmeRoadSteps.h"

#include <wx/dialog.h>
#include <wx/html/htmlcell.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace ROAD;

const char BOB_LINE[] = "a 5 changed by bob";

// Bob's pictures go beside the road's under names of their own.
std::string s_strShotPrefix;

// The step's picture of the main window, or of the dialog over it.
void Screenshot(const char* pszStep, wxWindow* pWindow = nullptr)
{
  wxWindow* pShown = pWindow != nullptr ? pWindow : &MainWindow();
  SettleBusyCursor();
  // The window paints what it was handed before the picture is taken.
  Pause(300);
  const std::string strPath = ScreenshotDir() + "/ReadmeRoad/" + s_strShotPrefix + pszStep + ".png";
  // Written under a name of this process's own and renamed when checked:
  // another run of the road (the sanitizer build's second registration of
  // it, say) writes the same names at the same time, and a picture read
  // while another process rewrites it would not load.
  const std::string strOwn = strPath + "." + std::to_string(::getpid()) + ".png";
  EXPECT_TRUE(SaveScreenshot(pShown, strOwn)) << strOwn;
  struct stat info;
  EXPECT_TRUE(::stat(strOwn.c_str(), &info) == 0 && info.st_size > 0) << strOwn;
  // The picture is the window as it stands on the screen, and holds more
  // than one colour: a capture of nothing is one flat field. A load that
  // fails says so here, not in a message box of the client's log.
  wxImage tImage;
  {
    wxLogNull tQuiet;
    EXPECT_TRUE(tImage.LoadFile(wxString::FromUTF8(strOwn), wxBITMAP_TYPE_PNG)) << strOwn;
  }
  std::error_code error;
  std::filesystem::rename(strOwn, strPath, error);
  EXPECT_FALSE(error) << strPath << ": " << error.message();
  if (!tImage.IsOk())
    return;
  EXPECT_EQ(tImage.GetSize(), pShown->GetScreenRect().GetSize()) << strPath;
  const unsigned char* pPixels = tImage.GetData();
  const size_t nBytes = static_cast<size_t>(tImage.GetWidth()) * tImage.GetHeight() * 3;
  bool bTwoColours = false;
  for (size_t nAt = 3; nAt + 3 <= nBytes && !bTwoColours; nAt += 3)
    bTwoColours = !std::equal(pPixels, pPixels + 3, pPixels + nAt);
  EXPECT_TRUE(bTwoColours) << strPath << " is one flat colour";
}

// Every reply of the frame log: its status byte and the request it
// answers. A reply's code is its call's code with bit 15 set, and its first
// value, right after the 14-byte header (the length field included, as the
// log's hex is), is the status byte; -1 for a reply too short to hold one.
std::vector<std::pair<int, std::string>> ReplyStatuses(const std::string& strLog)
{
  // The last request of each client and caller id, for the reply's line.
  std::map<std::string, std::string> mapAsked;
  std::vector<std::pair<int, std::string>> aReplies;
  std::istringstream log(strLog);
  for (std::string strLine; std::getline(log, strLine);)
  {
    const bool bRecv = strLine.rfind("recv ", 0) == 0;
    if (!bRecv && strLine.rfind("send ", 0) != 0)
      continue;
    const std::string strCaller = LogField(strLine, "client") + "/" + LogField(strLine, "caller");
    const std::string strCode = LogField(strLine, "code");
    if (strCode.empty() || strCode == "-")
      continue;
    if (bRecv)
    {
      mapAsked[strCaller] = "handle=" + LogField(strLine, "handle") + " code=" + strCode;
      continue;
    }
    if ((std::stoul(strCode) & 0x8000u) == 0)
      continue;
    const std::string strHex = LogField(strLine, "hex");
    const int nStatus = strHex.size() < 30 ? -1 : static_cast<int>(std::stoul(strHex.substr(28, 2), nullptr, 16));
    aReplies.emplace_back(nStatus, "client/caller " + strCaller + " " + mapAsked[strCaller]);
  }
  return aReplies;
}

// The error texts of enumeration fetches the server ended with its error
// message (200 to an object, one string) rather than with the list's end.
std::vector<std::string> EnumerationErrors(const std::string& strLog)
{
  std::vector<std::string> aErrors;
  std::istringstream log(strLog);
  for (std::string strLine; std::getline(log, strLine);)
  {
    if (strLine.rfind("send ", 0) != 0 || LogField(strLine, "code") != "200" || LogField(strLine, "handle") == "0")
      continue;
    const std::string strHex = LogField(strLine, "hex");
    std::string strText;
    for (size_t nAt = 32; nAt + 2 <= strHex.size(); nAt += 2)
      strText += static_cast<char>(std::stoul(strHex.substr(nAt, 2), nullptr, 16));
    aErrors.push_back(LogField(strLine, "client") + " handle=" + LogField(strLine, "handle") + ": " + strText);
  }
  return aErrors;
}

// The replies that say failed (1) or denied (4), or hold no status.
std::vector<std::string> RefusedReplies(const std::vector<std::pair<int, std::string>>& aReplies)
{
  std::vector<std::string> aRefused;
  for (const auto& reply : aReplies)
    if (reply.first == 1 || reply.first == 4 || reply.first < 0)
      aRefused.push_back("status " + std::to_string(reply.first) + " to " + reply.second);
  return aRefused;
}

// Every file and folder under the folder, by its path from there.
std::vector<std::string> EntriesUnder(const std::string& strFolder)
{
  std::vector<std::string> aEntries;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(strFolder, error))
    aEntries.push_back(entry.path().lexically_relative(strFolder).string());
  std::sort(aEntries.begin(), aEntries.end());
  return aEntries;
}

// A road whose steps leave their pictures.
TRoad PicturedRoad(CLocalServer& tServer, const std::string& strHome, CModalDriver& tDriver,
                   const std::string& strFolder = std::string())
{
  TRoad t(tServer, strHome, tDriver, strFolder);
  t.fnShot = [](const char* pszStep, wxWindow* pWindow) { Screenshot(pszStep, pWindow); };
  return t;
}

// The step, and what did not hold in it as the test's failures; a step
// that had to stop ends the road there.
void Walk(TRoad& t, TStep pfnStep)
{
  pfnStep(t);
  for (const std::string& strFailure : t.aFailures)
    ADD_FAILURE() << strFailure;
  t.aFailures.clear();
  if (t.bStopped)
    FAIL() << "the road cannot go on from there";
}

// Bob's first line: its end, his words added.
void BobEditsTheFirstLine(TRoad& t)
{
  TypeInTheEditor(
    t,
    [](wxUIActionSimulator& tInput) {
      tInput.Char(WXK_HOME, wxMOD_CONTROL);
      tInput.Char(WXK_END);
      Pause(100);
      tInput.Text(" changed by bob");
    },
    std::string(BOB_LINE) + "\n");
}

// The first cell of the page whose link starts so, and its place on the
// page.
const wxHtmlCell* LinkCell(const wxHtmlCell* pCell, const wxString& strStart)
{
  for (; pCell != nullptr; pCell = pCell->GetNext())
  {
    const wxHtmlLinkInfo* pLink = pCell->GetLink();
    // A word of the link, not the box holding it.
    if (pCell->GetFirstChild() == nullptr && pLink != nullptr && pLink->GetHref().StartsWith(strStart) &&
        pCell->GetWidth() > 0)
      return pCell;
    if (const wxHtmlCell* pFound = LinkCell(pCell->GetFirstChild(), strStart))
      return pFound;
  }
  return nullptr;
}

// The pointer on the page's link and a click, as a user follows it.
bool ClickLink(wxHtmlWindow& tPage, const wxString& strStart)
{
  const wxHtmlCell* pCell = nullptr;
  if (!Until([&] {
        pCell = tPage.GetInternalRepresentation() != nullptr ? LinkCell(tPage.GetInternalRepresentation(), strStart)
                                                             : nullptr;
        return pCell != nullptr;
      }))
    return false;
  const wxPoint tOnPage = pCell->GetAbsPos() + wxPoint(pCell->GetWidth() / 2, pCell->GetHeight() / 2);
  const wxPoint tShown = tPage.CalcScrolledPosition(tOnPage);
  wxUIActionSimulator& tInput = Input();
  tInput.MouseMove(tPage.ClientToScreen(tShown));
  Pause(200);
  tInput.MouseDown();
  Pause(100);
  tInput.MouseUp();
  return true;
}

// Bob's workspace perspective as his client opens it again: his
// workspace's name on the Workspaces page.
void BobOpensHisWorkspace(TRoad& t)
{
  VWX::CMyWorkspacesPspView* pPage = nullptr;
  ASSERT_TRUE(Until([&] {
    pPage = FindBelow<VWX::CMyWorkspacesPspView>(&MainWindow());
    return pPage != nullptr && pPage->IsShownOnScreen();
  }))
    << "the Workspaces page";
  ASSERT_TRUE(ClickLink(*pPage, L"workspace#Start:")) << pPage->ToText().utf8_string();
  ASSERT_TRUE(Until([] { return ActiveWsPsp() != nullptr; }))
    << "the workspace perspective: " << MainFrame().GetActivePerspective()->GetType() << " "
    << ::testing::PrintToString(LogPaneRows());
  t.pPsp = ActiveWsPsp();
  VWX::CMappingFolderNode* pRoot = t.pPsp->GetWorkspace().operator->();
  ASSERT_NE(pRoot, nullptr);
  t.pWs = pRoot->GetMappingFactory()->GetWorkspace().GetObject();
}

// 8. Bob's Update To Latest: the conflict reported, the resolve window
// over the pending changeset.
void BobUpdates(TRoad& t)
{
  std::string strPreview, strBox;
  t.tDriver.Script({[&](wxDialog& dialog) {
                      strPreview = dialog.GetTitle().utf8_string();
                      Screenshot("8a-update-preview", &dialog);
                    },
                    CModalDriver::Press("btnOK")});
  t.tDriver.Script({[&](wxDialog& dialog) {
                      strBox = dialog.GetTitle().utf8_string();
                      Screenshot("8b-update-conflicts", &dialog);
                    },
                    CModalDriver::Press("btnOK")});
  ASSERT_TRUE(ClickPerspectiveTool(*t.pPsp, 20102)) << "the Update To Latest tool";
  ASSERT_TRUE(WaitFor([&] { return t.tDriver.AllUsed(); }, std::chrono::seconds(30)));
  EXPECT_EQ(strPreview, "Update Preview");
  EXPECT_EQ(strBox, "Update Conflicts");
  VWX::CChangesetDlg* pDlg = nullptr;
  ASSERT_TRUE(Until([&] {
    pDlg = ShownDlg(*t.pPsp);
    return pDlg != nullptr && pDlg->GetTopPane()->GetItemsView()->GetItemCount() > 0;
  }))
    << "the resolve window";
  EXPECT_EQ(pDlg->GetTitle().ToUTF8String().rfind("Resolve changeset '", 0), 0u) << pDlg->GetTitle().ToUTF8String();
  // The pointer off the toolbar, so that no tip covers the picture.
  Input().MouseMove(pDlg->ClientToScreen(wxPoint(pDlg->GetSize().GetWidth() / 2, 40)));
  Screenshot("8c-resolve");
}

// 8. Both changes kept: the conflict's context menu in Bob's side,
// "Select Right Then Left", then the window's Save.
void BobKeepsBothChanges(TRoad& t)
{
  VWX::CChangesetDlg* pDlg = ShownDlg(*t.pPsp);
  ASSERT_NE(pDlg, nullptr);
  auto* pData = dynamic_cast<VWX::CChangesetDlgResolveData*>(pDlg->GetData());
  ASSERT_NE(pData, nullptr);
  VWX::IMergePanel* pPanel = nullptr;
  unsigned int nKey = 0;
  ASSERT_TRUE(Until([&] {
    pPanel = pData->GetMergePanel();
    return pPanel != nullptr && pPanel->GetShownKey(nKey) && pPanel->HasConflict(nKey);
  }))
    << "a.txt's merge with its conflict";
  VWM::CMergeCtrl* pMerge = FindBelow<VWM::CMergeCtrl>(pPanel->GetWnd());
  ASSERT_NE(pMerge, nullptr);
  VWX::CTextCtrl* pBobs = pMerge->GetRightCtrl();
  EXPECT_NE(ChooseFromMenuOpenedBy(
              [&] {
                wxMouseEvent tClick(wxEVT_RIGHT_DOWN);
                tClick.m_x = pBobs->GetClientSize().GetWidth() / 2;
                tClick.m_y = 4;
                tClick.SetEventObject(pBobs);
                pBobs->ProcessWindowEvent(tClick);
              },
              L"Select Right Then Left"),
            wxNOT_FOUND);
  EXPECT_TRUE(Until([&] { return !pPanel->HasConflict(nKey); })) << "the conflict settled";
  // Bob's line stands in for the first, so the old one goes: a click on
  // the result's second line, the line selected and deleted.
  VWM::CMergeTextCtrl* pResult = pMerge->GetResultCtrl();
  const std::string strBoth = std::string(BOB_LINE) + "\n" + ROAD_LINE + "\n";
  ASSERT_EQ(pResult->GetText().utf8_string(), std::string(BOB_LINE) + "\na 5\n" + ROAD_LINE + "\n");
  wxUIActionSimulator& tInput = Input();
  tInput.MouseMove(pResult->ClientToScreen(pResult->PointFromPosition(pResult->PositionFromLine(1)) +
                                           wxPoint(10, pResult->TextHeight(1) / 2)));
  Pause(100);
  tInput.MouseClick();
  ASSERT_TRUE(Until([&] { return pResult->HasFocus() && pResult->GetCurrentLine() == 1; }))
    << "the result pane takes the keys";
  tInput.Char(WXK_HOME);
  tInput.Char(WXK_DOWN, wxMOD_SHIFT);
  tInput.Char(WXK_DELETE);
  EXPECT_TRUE(Until([&] { return pResult->GetText().utf8_string() == strBoth; })) << pResult->GetText().utf8_string();
  Screenshot("8d-both-kept");
  wxTextCtrl* pDescription = pDlg->GetTopPane()->GetDescriptionCtrl();
  pDescription->SetFocus();
  ASSERT_TRUE(Until([&] { return pDescription->HasFocus(); }));
  Input().Text("Merged the road test change");
  ASSERT_TRUE(ClickTool(pDlg->GetToolbar(), 20105)) << "the resolve window's Save";
  ASSERT_TRUE(WaitFor([&] { return ShownDlg(*t.pPsp) != pDlg; }, std::chrono::seconds(30))) << "the window closes";
  EXPECT_EQ(CTempDir::ReadAll(t.strFolder + "/a.txt"), strBoth);
  EXPECT_TRUE(Writable(t.strFolder + "/a.txt")) << "a.txt stays checked out with the merge";
  Screenshot("8e-merged");
}

// 8. "Bob's change" submitted: the server's a.txt at revision 7 with
// both edits.
void BobSubmits(TRoad& t)
{
  SubmitTheCurrentChangeset(t, "Bob's change");
  if (t.bStopped)
    return;
  EXPECT_EQ(ServerRows(t.tServer, "SELECT revision FROM tree_revision WHERE changeset_id = " + t.strNew), "7")
    << "a.txt at revision 7";
  const std::string strBoth = std::string(BOB_LINE) + "\n" + ROAD_LINE + "\n";
  EXPECT_EQ(ServerRows(t.tServer, "SELECT lower(hex(sha1)) FROM tree_revision WHERE changeset_id = " + t.strNew),
            VCM::CSHA1Digest::ToHex(VCM::CSHA1Digest::Of(strBoth.data(), strBoth.size())).ToUTF8String())
    << "the server's a.txt holds both edits";
  EXPECT_TRUE(Until([&] { return !Writable(t.strFolder + "/a.txt"); })) << "a.txt read-only again";
  EXPECT_TRUE(VRW::CLocalChanges(*t.pWs).Items(0).empty()) << "the current changeset is empty";
  Screenshot("8f-submitted");
}

std::string MergeLines(const std::string& strLog)
{
  std::string strLines;
  size_t nStart = 0;
  for (size_t nEnd = strLog.find('\n'); nEnd != std::string::npos; nStart = nEnd + 1, nEnd = strLog.find('\n', nStart))
    if (strLog.compare(nStart, nEnd - nStart, "") != 0 &&
        strLog.substr(nStart, nEnd - nStart).find("merge") != std::string::npos)
      strLines += strLog.substr(nStart, nEnd - nStart) + "\n";
  return strLines;
}

// 9. The Streams perspective's demo stream, "Merge Changes Into" from its
// context menu: the merge wizard from demo_dev, the road's and Bob's
// changesets ticked with the earlier ones a.txt needs on demo (demo holds
// the first changeset's files only, so a.txt's revisions 2 to 5 come
// first), Finish, its questions answered Yes.
void MergeIntoDemo(TRoad& t)
{
  TDemoRepos tDemo = DemoOf(t);
  CRepositoryPspDriver tStreams(tDemo);
  ASSERT_TRUE(tStreams.IsReady());
  ASSERT_TRUE(tStreams.ClickItem("demo"));
  std::vector<unsigned int> aTicks;
  for (const char* pszRevision : {"2", "3", "4", "5", "6", "7"})
    aTicks.push_back(static_cast<unsigned int>(std::stoul(ServerRows(
      t.tServer, std::string("SELECT changeset_id FROM tree_revision WHERE stream_id = 2 AND path = 'a.txt' AND "
                             "revision = ") +
                   pszRevision))));
  std::vector<std::string> aRows;
  t.tDriver.Script({ExpectPage("Source Stream"), PickSource(L"/demo/demo_dev"), CModalDriver::Press("btnNext"),
                    ExpectPage("Changesets"), TickChangesets(aTicks), Step([&](wxDialog& dialog) {
                      aRows = ChangesetRows(dialog);
                      Screenshot("9a-merge-wizard", &dialog);
                    }),
                    AnswerBoxesWith(wxID_YES), CModalDriver::Press("btnFinish")});
  VWX::CTreeView* pTree = tStreams.GetPerspective()->GetCtrler()->GetTreeView();
  const wxTreeItemId tDemoItem = TreeItemNamed(*pTree, L"demo");
  ASSERT_TRUE(tDemoItem.IsOk());
  EXPECT_NE(ChooseFromMenuOpenedBy(
              [&] {
                wxTreeEvent tMenu(wxEVT_TREE_ITEM_MENU, pTree, tDemoItem);
                wxRect tRect;
                pTree->GetBoundingRect(tDemoItem, tRect, true);
                tMenu.SetPoint(tRect.GetPosition());
                pTree->ProcessWindowEvent(tMenu);
              },
              L"Merge Changes Into"),
            wxNOT_FOUND);
  ASSERT_TRUE(WaitFor([&] { return t.tDriver.AllUsed() && t.tDriver.GetOpen() == 0; }, std::chrono::seconds(30)))
    << "the wizard ends";
  for (unsigned int nTick : aTicks)
    EXPECT_NE(std::find(aRows.begin(), aRows.end(), "[x] " + std::to_string(nTick) + "|Not Integrated"), aRows.end())
      << nTick << " " << ::testing::PrintToString(aRows);
  // The store is read once the server has told the last merge's end, not
  // while it writes.
  const std::string strLast =
    "quick merge of change '" + std::to_string(aTicks.back()) + "' from stream 2 into stream 1";
  ASSERT_TRUE(WaitFor([&] { return t.tServer.LogHas(strLast); }, std::chrono::seconds(30)))
    << MergeLines(t.tServer.Log());
  for (unsigned int nTick : aTicks)
    EXPECT_TRUE(
      t.tServer.LogHas("quick merge of change '" + std::to_string(nTick) + "' from stream 2 into stream 1: status 0"))
      << nTick << " " << MergeLines(t.tServer.Log());
  EXPECT_EQ(ServerRows(t.tServer, "SELECT i.content FROM change_item i JOIN changeset c ON c.id = i.changeset_id "
                                  "WHERE c.stream_id = 1 AND i.path = 'a.txt' ORDER BY c.id DESC LIMIT 1"),
            std::string(BOB_LINE) + "\n" + ROAD_LINE + "\n")
    << "demo's a.txt holds Bob's change and the road's line";
  EXPECT_EQ(ErrorRows(), std::vector<std::string>());
  Screenshot("9-merged");
}

} // namespace

TEST(ReadmeRoadGuiTest, TheFirstTourThenBobsConflictAndBothChangesMergedIntoDemo)
{
  // Typing needs the keyboard focus, which only a window manager gives a
  // window, as on the user's desktop.
  CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  CStderrCapture tErrors;
  // A temporary folder of the road's own for whatever the clients and the
  // server put aside: at the end it must hold nothing but the server's
  // folder, which the server made there, as nothing but the two HOMEs and
  // that folder is the road's to keep.
  // The two HOMEs are made beside it, not in it; the first one made last,
  // so that HOME names it.
  CTempDir tTemp;
  CGuiHome tBobHome;
  CGuiHome tHome;
  CEnvGuard tTempDir;
  tTempDir.Set("TMPDIR", tTemp.GetPath());
  CLocalServer tServer(
    {"--repository", RUN_SCRIPT_FLAGS, "--connection-access", RUN_SCRIPT_ACCESS, "--add-user", "bob"}, "demo",
    std::string(), true, "secret\n");
  ASSERT_NE(tServer.Port(), 0);
  VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"demo");
  info.SetAutoConnect(true);
  RegisterBeforeStart(info);
  // Bob's own HOME, registered for him; the client starts in whichever
  // HOME is set.
  CEnvGuard tHomes;
  tHomes.Set("HOME", tBobHome.GetPath());
  VRM::CServerInfo bob = LocalRegistration(tServer.Port(), L"bob");
  bob.SetAutoConnect(true);
  RegisterBeforeStart(bob);
  std::string strBobFolder;
  // Each workspace's database, checked once its client has let it go.
  std::vector<std::string> aDatabases;

  // Before the road's submit Bob makes his workspace on demo_dev and
  // changes a.txt's first line.
  s_strShotPrefix = "8-bob-";
  RunInFullClient(
    [&] {
      CModalDriver tDriver;
      TRoad b = PicturedRoad(tServer, tBobHome.GetPath(), tDriver);
      for (TStep pfnStep : {&TheClientOpensConnected, &CreateTheWorkspace, &CheckOut, &BobEditsTheFirstLine})
      {
        Walk(b, pfnStep);
        if (::testing::Test::HasFatalFailure())
          return;
      }
      strBobFolder = b.strFolder;
    },
    &StartChoosing);
  if (::testing::Test::HasFatalFailure())
    return;

  s_strShotPrefix.clear();
  tHomes.Set("HOME", tHome.GetPath());
  RunInFullClient(
    [&] {
      CModalDriver tDriver;
      TRoad t = PicturedRoad(tServer, tHome.GetPath(), tDriver);
      for (TStep pfnStep : {&TheClientOpensConnected, &CreateTheWorkspace, &CheckOut, &EditInTheEditor,
                            &DiffTheCurrentItem, &Submit, &HistoryAndAnnotate})
      {
        Walk(t, pfnStep);
        if (::testing::Test::HasFatalFailure())
          return;
      }

      // The workspace's database, as the road leaves it.
      const std::string strDB = t.pWs->GetDBPath().ToUTF8String();
      EXPECT_EQ(strDB.rfind(t.strFolder + "/", 0), 0u) << strDB;
      EXPECT_EQ(SRV::TEST::StoreRows(strDB, "PRAGMA integrity_check"), "ok");
      aDatabases.push_back(strDB);

      EXPECT_EQ(ErrorRows(), std::vector<std::string>());
    },
    &StartChoosing);
  if (::testing::Test::HasFatalFailure())
    return;

  // Bob's client again: his update meets the road's change.
  s_strShotPrefix = "8-bob-";
  tHomes.Set("HOME", tBobHome.GetPath());
  RunInFullClient(
    [&] {
      CModalDriver tDriver;
      TRoad b = PicturedRoad(tServer, tBobHome.GetPath(), tDriver, strBobFolder);
      for (TStep pfnStep : {&TheClientOpensConnected, &BobOpensHisWorkspace, &BobUpdates, &BobKeepsBothChanges,
                            &BobSubmits, &MergeIntoDemo})
      {
        Walk(b, pfnStep);
        if (::testing::Test::HasFatalFailure())
          return;
      }
      aDatabases.push_back(b.pWs->GetDBPath().ToUTF8String());
      EXPECT_EQ(aDatabases.back().rfind(strBobFolder + "/", 0), 0u) << aDatabases.back();
      EXPECT_EQ(ErrorRows(), std::vector<std::string>());
    },
    &StartChoosing);
  s_strShotPrefix.clear();
  if (::testing::Test::HasFatalFailure())
    return;

  // 10. Bob's client as its own program, ended by File > Exit from the
  // keyboard: its exit status.
  {
    CClientProcess tClient(KOLVEX_TEST_CLIENT_BINARY,
                           {{"KOLVEX_RES_DIR", std::string(KOLVEX_TEST_RES_DIR)}, {"HOME", tBobHome.GetPath()}});
    const unsigned long nWindow = tClient.WaitForWindow("Repository 'demo' - Kolvex", std::chrono::seconds(30));
    ASSERT_NE(nWindow, 0u) << tClient.ReadStderr();
    const TExitRoad& tFileExit = ExitRoads().front();
    EXPECT_TRUE(PrepareExit(tClient, nWindow, tFileExit)) << "the File menu";
    EXPECT_TRUE(RequestExit(tClient, nWindow, tFileExit));
    EXPECT_EQ(tClient.WaitForExit(std::chrono::seconds(20)), 0) << tClient.ReadStderr();
  }
  EXPECT_EQ(aDatabases.size(), 2u);
  for (const std::string& strDB : aDatabases)
    EXPECT_EQ(SRV::TEST::StoreRows(strDB, "PRAGMA integrity_check"), "ok") << strDB << " after its client ended";
  EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  const std::string strLog = tServer.Log();
  EXPECT_EQ(strLog.find("forced"), std::string::npos);
  // No request of the whole road was failed or denied.
  const auto aReplies = ReplyStatuses(strLog);
  EXPECT_GT(std::count_if(aReplies.begin(), aReplies.end(), [](const auto& reply) { return reply.first == 0; }), 100)
    << "the frame log holds the road's answered requests";
  EXPECT_EQ(RefusedReplies(aReplies), std::vector<std::string>());
  EXPECT_EQ(EnumerationErrors(strLog), std::vector<std::string>());
  std::vector<std::string> aLeft = EntriesUnder(tTemp.GetPath());
  const std::string strServerFolder = std::filesystem::path(tServer.Folder()).filename().string();
  aLeft.erase(std::remove_if(aLeft.begin(), aLeft.end(),
                             [&](const std::string& strEntry) {
                               return strEntry == strServerFolder || strEntry.rfind(strServerFolder + "/", 0) == 0;
                             }),
              aLeft.end());
  EXPECT_EQ(aLeft, std::vector<std::string>()) << "left in TMPDIR beside the server's folder";
}

// The frame log's replies are read by their status byte, each named by the
// request it answers; an enumeration's error message counts as a refusal.
TEST(ReadmeRoadFrameLog, TheRefusedRepliesAreReadFromTheirStatusByte)
{
  const std::string strLog =
    "recv client=1 handle=3 code=64 caller=2147483648 length=13 hex=000d0000000000030040800000000a\n"
    "send client=1 handle=3 code=32832 caller=2147483648 length=13 hex=000d00000000000380408000000004\n"
    "recv client=1 handle=3 code=60 caller=100 length=12 hex=000c000000000003003c00000064\n"
    "send client=2 handle=3 code=32828 caller=100 length=13 hex=000d000000000003803c0000006400\n"
    "send client=1 handle=3 code=32828 caller=100 length=13 hex=000d000000000003803c0000006401\n"
    "send client=1 handle=5 code=200 caller=0 length=16 hex=001000000000000500c80000000000026e6f\n"
    "send client=1 handle=0 code=1 caller=0 length=12 hex=000c0000000000000001000000\n"
    "note client=1 keepalive answer 7 matched\n";
  const auto aReplies = ReplyStatuses(strLog);
  ASSERT_EQ(aReplies.size(), 3u);
  EXPECT_EQ(aReplies[1].first, 0) << "another client's reply to the same caller id";
  EXPECT_EQ(RefusedReplies(aReplies),
            (std::vector<std::string>{"status 4 to client/caller 1/2147483648 handle=3 code=64",
                                      "status 1 to client/caller 1/100 handle=3 code=60"}));
  EXPECT_EQ(EnumerationErrors(strLog), std::vector<std::string>{"1 handle=5: no"});
}

} // namespace TEST
} // namespace KOLVEX
