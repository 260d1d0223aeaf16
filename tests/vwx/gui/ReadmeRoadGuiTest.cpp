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

// tools/run.sh's repository features and connection rights.
const char RUN_SCRIPT_FLAGS[] = "demo:0x102D8A2";
const char RUN_SCRIPT_ACCESS[] = "0x3100";
const char ROAD_LINE[] = "edited in the road test";
const wchar_t ROAD_DESCRIPTION[] = L"Road test change";
const char BOB_LINE[] = "a 5 changed by bob";

// Bob's pictures go beside the road's under names of their own.
std::string s_strShotPrefix;

// The event loop's turns, the display's input among them, until the
// condition holds or the time is up.
bool Until(const std::function<bool()>& fnDone, int nMilliseconds = 10000)
{
  return WaitFor(fnDone, std::chrono::milliseconds(nMilliseconds));
}

void Pause(int nMilliseconds)
{
  Until([] { return false; }, nMilliseconds);
}

bool Writable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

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

VWX::CWsPsp* ActiveWsPsp()
{
  return dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
}

// The perspective's list once it lists the file; null when it does not.
VWX::CListView* ListShowing(VWX::CWsPsp& tPsp, const wchar_t* pszFile)
{
  VWX::CListView* pList = nullptr;
  Until([&] {
    pList = dynamic_cast<VWX::CListView*>(tPsp.GetDisplayIWnd());
    return pList != nullptr && pList->FindItem(-1, pszFile) >= 0;
  });
  return pList != nullptr && pList->FindItem(-1, pszFile) >= 0 ? pList : nullptr;
}

// The tool of that ID on whichever of the perspective's toolbars holds it.
bool ClickPerspectiveTool(VWX::CSplitPerspective& tPsp, int nId)
{
  for (wxToolBar* pBar : {static_cast<wxToolBar*>(tPsp.GetFilterTB()), static_cast<wxToolBar*>(tPsp.GetReposTB())})
    if (pBar != nullptr && pBar->FindById(nId) != nullptr)
    {
      pBar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      return ClickTool(pBar, nId);
    }
  return false;
}

// What the server's store holds, as a query's rows.
std::string ServerRows(CLocalServer& tServer, const std::string& strSql)
{
  return tServer.Rows(strSql.c_str());
}

// The Submit Issues Wizard the repository's issue tracking asks before a
// submit, answered as a user with no issue to name does: Next through its
// pages, Finish on the last. The titles of the pages it showed.
CModalDriver::TStep ThroughTheWizard(std::vector<std::string>& aPages)
{
  return [&aPages](wxDialog& dialog) {
    auto& tWizard = dynamic_cast<VWX::CIssueSubmitWizard&>(dialog);
    Screenshot("6b-submit-issues-wizard", &dialog); // the same wizard for Bob
    for (int i = 0; i < 8; ++i)
    {
      VWX::CWizardPage* pPage = tWizard.GetCurrentPage();
      aPages.push_back(pPage != nullptr ? pPage->GetPageTitle().utf8_string() : std::string());
      wxWindow* pFinish = dialog.FindWindow("btnFinish");
      if (pFinish != nullptr && pFinish->IsShown() && pFinish->IsEnabled())
      {
        CModalDriver::Press("btnFinish")(dialog);
        return;
      }
      CModalDriver::Press("btnNext")(dialog);
      wxYield();
    }
  };
}

// The item of that text among the tree's shown items.
wxTreeItemId TreeItemNamed(wxTreeCtrl& tTree, const wxString& strText)
{
  for (wxTreeItemId item = tTree.GetFirstVisibleItem(); item.IsOk(); item = tTree.GetNextVisible(item))
    if (tTree.GetItemText(item) == strText)
      return item;
  return wxTreeItemId();
}

// The pointer moved onto the item and clicked, as a user does.
bool ClickTreeItem(wxTreeCtrl& tTree, const wxString& strText)
{
  wxTreeItemId item;
  wxRect tRect;
  if (!Until([&] {
        item = TreeItemNamed(tTree, strText);
        return item.IsOk() && tTree.GetBoundingRect(item, tRect, true) && tRect.height > 0;
      }))
    return false;
  wxUIActionSimulator tInput;
  tInput.MouseMove(tTree.ClientToScreen(wxPoint(tRect.x + tRect.width / 2, tRect.y + tRect.height / 2)));
  Pause(200);
  tInput.MouseClick();
  return true;
}

// A click on the item's expand button, found where the tree's own hit
// test puts it.
bool ClickTreeButton(wxTreeCtrl& tTree, const wxString& strText)
{
  wxTreeItemId item = TreeItemNamed(tTree, strText);
  wxRect tRect;
  if (!item.IsOk() || !tTree.GetBoundingRect(item, tRect, true))
    return false;
  const int nY = tRect.y + tRect.height / 2;
  for (int nX = 0; nX < tRect.x; ++nX)
  {
    int nFlags = 0;
    if (tTree.HitTest(wxPoint(nX, nY), nFlags) == item && (nFlags & wxTREE_HITTEST_ONITEMBUTTON) != 0)
    {
      wxUIActionSimulator tInput;
      tInput.MouseMove(tTree.ClientToScreen(wxPoint(nX + 2, nY)));
      Pause(200);
      tInput.MouseClick();
      return Until([&] { return tTree.IsExpanded(item); });
    }
  }
  return false;
}

std::vector<std::string> TabTexts(VWX::CNotebookPsp& tPsp)
{
  std::vector<std::string> aTabs;
  for (size_t n = 0; n < tPsp.GetNotebook()->GetPageCount(); ++n)
    aTabs.push_back(tPsp.GetNotebook()->GetPageText(n).utf8_string());
  return aTabs;
}

template <typename T>
T* FindBelow(wxWindow* pWindow)
{
  if (pWindow == nullptr)
    return nullptr;
  if (auto* pFound = dynamic_cast<T*>(pWindow))
    return pFound;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (T* pFound = FindBelow<T>(pChild))
      return pFound;
  return nullptr;
}

std::vector<std::string> ErrorRows()
{
  std::vector<std::string> aErrors;
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find("Failed") != std::string::npos || strRow.find("rror") != std::string::npos)
      aErrors.push_back(strRow);
  return aErrors;
}

// A field of a frame-log line ("code=32828 "), or "" when the line has none.
std::string LogField(const std::string& strLine, const std::string& strName)
{
  const size_t nAt = strLine.find(" " + strName + "=");
  if (nAt == std::string::npos)
    return std::string();
  const size_t nValue = nAt + strName.size() + 2;
  return strLine.substr(nValue, strLine.find(' ', nValue) - nValue);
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

void StartChoosing()
{
  // The start chooses the repository itself, as it does after run.sh.
  CProbe::Record().setSkips.clear();
}

// What the steps of the road share: the server, the HOME, the workspace's
// folder and, once made, its perspective, list and core workspace, and the
// changeset the road submitted.
struct TRoad
{
  CLocalServer& tServer;
  std::string strHome;
  CModalDriver& tDriver;
  std::string strFolder;
  VWX::CWsPsp* pPsp = nullptr;
  VWX::CListView* pList = nullptr;
  VRW::CWorkspace* pWs = nullptr;
  std::string strNew;
};

// 1. Connected to demo, the Workspaces perspective active.
void TheClientOpensConnected(TRoad& /*t*/)
{
  ASSERT_TRUE(Until([] { return MainFrame().GetTitle() == "Repository 'demo' - Kolvex"; }))
    << MainFrame().GetTitle().utf8_string();
  ASSERT_TRUE(Until([] {
    return MainFrame().GetActivePerspective() && MainFrame().GetActivePerspective()->GetType() == VWX::PSP_WORKSPACES;
  }));
  Screenshot("1-connected");
}

// 2. Create Workspace on demo_dev: the perspective's own tool, the
// stream chosen in the sheet, OK.
void CreateTheWorkspace(TRoad& t)
{
  auto* pWorkspaces = dynamic_cast<VWX::CMyWorkspacesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
  ASSERT_NE(pWorkspaces, nullptr);
  std::string strSheetTitle;
  t.tDriver.Script({[&](wxDialog& dialog) {
                      strSheetTitle = dialog.GetTitle().utf8_string();
                      ChooseStream(L"/demo/demo_dev")(dialog);
                    },
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      Screenshot("2a-new-workspace-sheet", &dialog);
                    },
                    CModalDriver::PressId(wxID_OK)});
  ASSERT_TRUE(ClickTool(pWorkspaces->GetFilterTB(), 20123));
  ASSERT_TRUE(Until([&] { return t.tDriver.AllUsed(); }));
  EXPECT_EQ(strSheetTitle, "New 'demo' Workspace");
  t.strFolder = t.strHome + "/kolvex-workspaces/demo/demo_dev";
  EXPECT_EQ(ServerRows(t.tServer, "SELECT w.friendly_name, s.name FROM workspace w JOIN stream s ON "
                                  "s.id = w.stream_id ORDER BY w.id DESC LIMIT 1"),
            "demo_dev|demo_dev")
    << "the server lists the new workspace";
  ASSERT_TRUE(Until([] { return ActiveWsPsp() != nullptr; })) << "the workspace's perspective opens";
  t.pPsp = ActiveWsPsp();
  VWX::CMappingFolderNode* pRoot = t.pPsp->GetWorkspace().operator->();
  ASSERT_NE(pRoot, nullptr);
  t.pList = ListShowing(*t.pPsp, L"a.txt");
  ASSERT_NE(t.pList, nullptr) << "the workspace's root lists a.txt as the perspective opens";
  EXPECT_GE(t.pList->FindItem(-1, L"dir"), 0);
  for (const char* pszFile : {"/a.txt", "/dir/a.txt", "/dir/b.txt", "/dir/sub/c.txt"})
    EXPECT_FALSE(Writable(t.strFolder + pszFile)) << pszFile << " is read-only";
  t.pWs = pRoot->GetMappingFactory()->GetWorkspace().GetObject();
  Screenshot("2-workspace");
}

// 3. Checkout from a.txt's context menu.
void CheckOut(TRoad& t)
{
  EXPECT_NE(ChooseFromContextMenu(*t.pList, t.pList->FindItem(-1, L"a.txt"), L"Checkout"), wxNOT_FOUND);
  EXPECT_TRUE(Until([&] { return Writable(t.strFolder + "/a.txt"); })) << "a.txt turns writable";
  EXPECT_EQ(VRW::CLocalChanges(*t.pWs).Items(0).size(), 1u) << "the current changeset lists a.txt";
  Screenshot("3-checked-out");
}

// Open With Kolvex Editor, the keys typed into it, Ctrl+S: the file
// then holds the text.
void TypeInTheEditor(TRoad& t, const std::function<void(wxUIActionSimulator&)>& fnType, const std::string& strText)
{
  t.pList = ListShowing(*t.pPsp, L"a.txt");
  ASSERT_NE(t.pList, nullptr);
  EXPECT_NE(
    ChooseFromContextMenu(*t.pList, t.pList->FindItem(-1, L"a.txt"), L"Open With Kolvex Editor  Shift+Double Click"),
    wxNOT_FOUND);
  VWX::CEditor* pEditor = nullptr;
  ASSERT_TRUE(Until([&] {
    pEditor = dynamic_cast<VWX::CEditor*>(t.pPsp->GetNotebook()->GetCurrentWndDetail());
    return pEditor != nullptr && pEditor->GetTextEditorWnd() != nullptr;
  }))
    << "the editor opens in a tab";
  VWX::CTextEditorCtrl* pText = pEditor->GetTextEditorWnd()->GetEditor();
  ASSERT_NE(pText, nullptr);
  wxUIActionSimulator tInput;
  ASSERT_TRUE(Until([] { return MainFrame().IsActive(); })) << "the window manager focuses the frame";
  tInput.MouseMove(pText->ClientToScreen(wxPoint(pText->GetSize().GetWidth() / 2, 8)));
  Pause(100);
  tInput.MouseClick();
  ASSERT_TRUE(Until([&] { return pText->HasFocus(); })) << "the editor takes the keys";
  EXPECT_FALSE(pText->GetReadOnly());
  fnType(tInput);
  Pause(200);
  tInput.Char('S', wxMOD_CONTROL);
  EXPECT_TRUE(Until([&] { return CTempDir::ReadAll(t.strFolder + "/a.txt") == strText; }))
    << CTempDir::ReadAll(t.strFolder + "/a.txt");
  Screenshot("4-edited");
}

// 4. The road's line typed at the end.
void EditInTheEditor(TRoad& t)
{
  TypeInTheEditor(
    t,
    [](wxUIActionSimulator& tInput) {
      tInput.Char(WXK_END, wxMOD_CONTROL);
      Pause(100);
      tInput.Text(ROAD_LINE);
      tInput.Char(WXK_RETURN);
    },
    std::string("a 5\n") + ROAD_LINE + "\n");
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

// 5. The current changeset's item: Local Changesets on the Changes
// page, the default changeset opened, Show Differences on a.txt.
void DiffTheCurrentItem(TRoad& t)
{
  VWX::CTreeView* pChanges = t.pPsp->GetWsCtrler()->GetChangesPage();
  ASSERT_NE(pChanges, nullptr);
  ASSERT_TRUE(ClickTreeItem(*pChanges, L"Local Changesets (1)"));
  VWX::CListView* pChangesets = nullptr;
  ASSERT_TRUE(Until([&] {
    pChangesets = dynamic_cast<VWX::CListView*>(t.pPsp->GetDisplayIWnd());
    return pChangesets != nullptr && t.pPsp->GetDisplayNode() &&
           t.pPsp->GetDisplayNode()->GetTreeTxt() == L"Local Changesets (1)" && pChangesets->GetItemCount() == 1;
  }))
    << "the local changesets listed";
  // The node's button opens it in the tree; its default changeset is
  // clicked there.
  ASSERT_TRUE(ClickTreeButton(*pChanges, L"Local Changesets (1)"));
  ASSERT_TRUE(ClickTreeItem(*pChanges, L"[Default] (1)")) << "the default changeset in the tree";
  VWX::CListView* pItems = nullptr;
  ASSERT_TRUE(Until([&] {
    pItems = dynamic_cast<VWX::CListView*>(t.pPsp->GetDisplayIWnd());
    return pItems != nullptr && t.pPsp->GetDisplayNode() &&
           t.pPsp->GetDisplayNode().GetType() == VWX::NODE_TYPE_CURRENT_CHANGESET &&
           pItems->FindItem(-1, L"a.txt") >= 0;
  }))
    << "the current changeset lists a.txt";
  Screenshot("5a-current-changeset");
  EXPECT_NE(ChooseFromContextMenu(*pItems, pItems->FindItem(-1, L"a.txt"), L"Show Differences"), wxNOT_FOUND);
  VWX::CTextDiffCtrl* pDiffCtrl = nullptr;
  ASSERT_TRUE(Until([&] {
    pDiffCtrl = FindBelow<VWX::CTextDiffCtrl>(t.pPsp->GetNotebook()->GetCurrentPage());
    return pDiffCtrl != nullptr;
  }))
    << "the text diff opens: " << ::testing::PrintToString(TabTexts(*t.pPsp)) << " "
    << ::testing::PrintToString(LogPaneRows());
  ASSERT_TRUE(Until([&] { return pDiffCtrl->GetDiffData().GetDiffTotal() > 0; }));
  EXPECT_EQ(pDiffCtrl->GetDiffData().GetDiffTotal(), 1) << "one change";
  int nLine = 0;
  VCM::CString strRight;
  pDiffCtrl->GetDiffData().GetLineInfo2(1, nLine, strRight);
  EXPECT_EQ(strRight.ToUTF8String(), ROAD_LINE) << "the inserted line in the right pane";
  Screenshot("5-diff");
}

// Submit (Ctrl+B) from the perspective's toolbar: the changeset window,
// the description typed, its Submit tool, the issues wizard answered. The
// new changeset's number in the server's store.
void SubmitTheCurrentChangeset(TRoad& t, const char* pszDescription)
{
  wxUIActionSimulator tInput;
  ASSERT_TRUE(ClickPerspectiveTool(*t.pPsp, 20115)) << "the Submit tool";
  VWX::CChangesetDlg* pDlg = nullptr;
  ASSERT_TRUE(Until([&] {
    pDlg = ShownDlg(*t.pPsp);
    return pDlg != nullptr && pDlg->GetTopPane()->GetItemsView()->GetItemCount() > 0;
  }))
    << "the changeset window opens listing a.txt";
  EXPECT_EQ(pDlg->GetTitle(), VCM::CString(L"Submit changeset"));
  wxTextCtrl* pDescription = pDlg->GetTopPane()->GetDescriptionCtrl();
  pDescription->SetFocus();
  ASSERT_TRUE(Until([&] { return pDescription->HasFocus(); }));
  pDescription->SelectAll();
  tInput.Text(pszDescription);
  ASSERT_TRUE(Until([&] { return pDescription->GetValue() == wxString::FromUTF8(pszDescription); }))
    << pDescription->GetValue().utf8_string();
  Screenshot("6a-changeset-window");
  const std::string strBefore = ServerRows(t.tServer, "SELECT count(*) FROM changeset");
  std::vector<std::string> aWizardPages;
  t.tDriver.Script({ThroughTheWizard(aWizardPages)});
  ASSERT_TRUE(ClickTool(pDlg->GetToolbar(), VWX::ChangesetDlgCommands::CMD_SUBMIT));
  ASSERT_TRUE(WaitFor([&] { return ShownDlg(*t.pPsp) != pDlg; }, std::chrono::seconds(30))) << "the window closes";
  EXPECT_TRUE(t.tDriver.AllUsed());
  EXPECT_EQ(aWizardPages, (std::vector<std::string>{"Active Issues", "Completing the Submit Issues Wizard"}));
  EXPECT_EQ(std::stoi(ServerRows(t.tServer, "SELECT count(*) FROM changeset")), std::stoi(strBefore) + 1);
  t.strNew = ServerRows(t.tServer, "SELECT max(id) FROM changeset");
  EXPECT_EQ(ServerRows(t.tServer, "SELECT s.name, c.description FROM changeset c JOIN stream s ON "
                                  "s.id = c.stream_id WHERE c.id = " +
                                    t.strNew),
            std::string("demo_dev|") + pszDescription);
}

// 6. The road's change submitted: a.txt at its next revision, read-only
// again, the current changeset empty.
void Submit(TRoad& t)
{
  SubmitTheCurrentChangeset(t, "Road test change");
  if (::testing::Test::HasFatalFailure())
    return;
  EXPECT_EQ(ServerRows(t.tServer, "SELECT path, action FROM change_item WHERE changeset_id = " + t.strNew),
            "a.txt|edit");
  EXPECT_EQ(ServerRows(t.tServer, "SELECT revision FROM tree_revision WHERE changeset_id = " + t.strNew), "6")
    << "a.txt at its next revision";
  EXPECT_TRUE(Until([&] { return !Writable(t.strFolder + "/a.txt"); })) << "a.txt read-only again";
  EXPECT_TRUE(VRW::CLocalChanges(*t.pWs).Items(0).empty()) << "the current changeset is empty";
  Screenshot("6-submitted");
}

// The main window's repository, as the Streams perspective's driver
// takes it.
TDemoRepos DemoOf(TRoad& t)
{
  return TDemoRepos{t.tServer, nullptr, static_cast<VWX::CReposNode*>(MainFrame().GetReposContext().operator->()),
                    nullptr,   nullptr, t.strHome};
}

// 7. The Streams perspective: demo_dev, a.txt's history and its
// annotated history.
void HistoryAndAnnotate(TRoad& t)
{
  TDemoRepos tDemo = DemoOf(t);
  CRepositoryPspDriver tStreams(tDemo);
  ASSERT_TRUE(tStreams.IsReady());
  ASSERT_TRUE(tStreams.ClickItem("demo_dev"));
  VWX::CListView* pFiles = nullptr;
  ASSERT_TRUE(Until([&] {
    pFiles = dynamic_cast<VWX::CListView*>(tStreams.GetPerspective()->GetDisplayIWnd());
    return pFiles != nullptr && pFiles->FindItem(-1, L"a.txt") >= 0;
  }))
    << tStreams.Rows();
  EXPECT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"a.txt"), L"Show History"), wxNOT_FOUND);
  VWX::CFileHistoryDlg* pHistory = nullptr;
  ASSERT_TRUE(Until([&] {
    pHistory = dynamic_cast<VWX::CFileHistoryDlg*>(tStreams.GetPerspective()->GetDisplayIWnd());
    return pHistory != nullptr && pHistory->IsShownOnScreen();
  }))
    << "the history window";
  EXPECT_TRUE(pHistory->ShowDescription());
  EXPECT_EQ(pHistory->GetDescriptionCtrl()->GetValue(), ROAD_DESCRIPTION) << "the newest revision first";
  Screenshot("7a-history");
  ASSERT_TRUE(tStreams.Press("<")) << "Back to demo_dev's files";
  ASSERT_TRUE(Until([&] {
    pFiles = dynamic_cast<VWX::CListView*>(tStreams.GetPerspective()->GetDisplayIWnd());
    return pFiles != nullptr && pFiles->FindItem(-1, L"a.txt") >= 0;
  }));
  EXPECT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"a.txt"), L"Show Annotated History"), wxNOT_FOUND);
  VWA::CAnnotateWnd* pAnnotate = nullptr;
  ASSERT_TRUE(Until([&] {
    pAnnotate = FindBelow<VWA::CAnnotateWnd>(&MainWindow());
    return pAnnotate != nullptr && pAnnotate->GetNumberOfLines() == 2;
  }))
    << "the annotated a.txt with its two lines";
  const std::string strFirst =
    ServerRows(t.tServer, "SELECT changeset_id FROM tree_revision WHERE stream_id = 2 AND path = 'a.txt' AND "
                          "revision = 5");
  std::vector<std::string> aLines;
  for (unsigned int n = 0; n < pAnnotate->GetNumberOfLines(); ++n)
  {
    const VWA::TChange* pChange = pAnnotate->GetLineChange(n);
    aLines.push_back(pAnnotate->GetLineText(n, L"").utf8_string() + " | " +
                     (pChange != nullptr ? wxString(pChange->oName.GetString()).utf8_string() : "?"));
  }
  EXPECT_EQ(aLines, (std::vector<std::string>{"a 5 | " + strFirst, std::string(ROAD_LINE) + " | " + t.strNew}));
  Screenshot("7-annotated");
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
  wxUIActionSimulator tInput;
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
  wxUIActionSimulator().MouseMove(pDlg->ClientToScreen(wxPoint(pDlg->GetSize().GetWidth() / 2, 40)));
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
  wxUIActionSimulator tInput;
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
  wxUIActionSimulator().Text("Merged the road test change");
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
  if (::testing::Test::HasFatalFailure())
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
  // server put aside: it must be empty again at the end, as nothing but the
  // two HOMEs and the server's folder is the road's to keep.
  CTempDir tTemp;
  CEnvGuard tTempDir;
  tTempDir.Set("TMPDIR", tTemp.GetPath());
  CGuiHome tHome;
  CLocalServer tServer(
    {"--repository", RUN_SCRIPT_FLAGS, "--connection-access", RUN_SCRIPT_ACCESS, "--add-user", "bob"}, "demo",
    std::string(), true, "secret\n");
  ASSERT_NE(tServer.Port(), 0);
  VRM::CServerInfo info = LocalRegistration(tServer.Port(), L"demo");
  info.SetAutoConnect(true);
  RegisterBeforeStart(info);
  // Bob's own HOME, registered for him; the client starts in whichever
  // HOME is set.
  CGuiHome tBobHome;
  VRM::CServerInfo bob = LocalRegistration(tServer.Port(), L"bob");
  bob.SetAutoConnect(true);
  RegisterBeforeStart(bob);
  CEnvGuard tHomes;
  std::string strBobFolder;
  // Each workspace's database, checked once its client has let it go.
  std::vector<std::string> aDatabases;

  // Before the road's submit Bob makes his workspace on demo_dev and
  // changes a.txt's first line.
  s_strShotPrefix = "8-bob-";
  RunInFullClient(
    [&] {
      CModalDriver tDriver;
      TRoad b{tServer, tBobHome.GetPath(), tDriver, std::string(), nullptr, nullptr, nullptr, std::string()};
      for (void (*pfnStep)(TRoad&) : {&TheClientOpensConnected, &CreateTheWorkspace, &CheckOut, &BobEditsTheFirstLine})
      {
        pfnStep(b);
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
      TRoad t{tServer, tHome.GetPath(), tDriver, std::string(), nullptr, nullptr, nullptr, std::string()};
      for (void (*pfnStep)(TRoad&) : {&TheClientOpensConnected, &CreateTheWorkspace, &CheckOut, &EditInTheEditor,
                                      &DiffTheCurrentItem, &Submit, &HistoryAndAnnotate})
      {
        pfnStep(t);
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
      TRoad b{tServer, tBobHome.GetPath(), tDriver, strBobFolder, nullptr, nullptr, nullptr, std::string()};
      for (void (*pfnStep)(TRoad&) : {&TheClientOpensConnected, &BobOpensHisWorkspace, &BobUpdates,
                                      &BobKeepsBothChanges, &BobSubmits, &MergeIntoDemo})
      {
        pfnStep(b);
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
  EXPECT_EQ(EntriesUnder(tTemp.GetPath()), std::vector<std::string>()) << "left in TMPDIR";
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
