// The demo's guide.txt annotated from a workspace of demo_test in the full
// client: the file's context menu in the workspace's perspective opens the
// annotate window in the main frame, every line carries the changeset that
// last wrote it, and the window's rows, toolbar, views, legend, details,
// find, copy and text sizes work on it as a user meets them.

#include "FloatingWindows.h"
#include "ContextMenuChoice.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "ScreenPixels.h"
#include "TwoUsersFixture.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VDBIterator.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWAAnnotateWnd.h"
#include "VWAChangesetDlg.h"
#include "VWADataInterpreter.h"
#include "VWAFileData.h"
#include "VWAFrameKolvexAnnotate.h"
#include "VWALegendDlg.h"
#include "VWAToolbar.h"
#include "ScreenPixels.h"
#include "VWXChangesetDlg.h"
#include "VWXConnectionNode.h"
#include "VWXDlgConfig.h"
#include "VWXFindDlg.h"
#include "VWXFloatingFrame.h"
#include "VWXTextCtrl.h"
#include "WaitFor.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXTextCtrl.h"
#include "VWXWsPsp.h"
#include "WorkspaceSheetSteps.h"

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/fileconf.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <chrono>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const char DEMO_FLAGS[] = "demo:0x18A2";
// The state bits of a file the workspace changes or holds for a change.
const unsigned int CHANGE_BITS = VRO::TFile::STATE_CHECKED_OUT | VRO::TFile::STATE_BEING_ADDED |
                                 VRO::TFile::STATE_BEING_CHANGED | VRO::TFile::STATE_LOCKED_BY_ME |
                                 VRO::TFile::STATE_OUT_OF_DATE | VRO::TFile::STATE_MODIFIED;

VWA::CAnnotateWnd* FindAnnotateView(wxWindow* pWindow)
{
  if (auto* pView = dynamic_cast<VWA::CAnnotateWnd*>(pWindow))
    return pView;
  for (wxWindow* pChild : pWindow->GetChildren())
    if (VWA::CAnnotateWnd* pView = FindAnnotateView(pChild))
      return pView;
  return nullptr;
}

// One frame of the server's log: its way, session, target, code and bytes
// (the whole frame, length field included; empty when the log masked a
// value in it).
struct TLoggedFrame
{
  bool bSent = false;
  std::string strClient;
  unsigned long nHandle = 0;
  unsigned long nCode = 0;
  std::vector<uint8_t> aBytes;

  uint32_t U32At(size_t nAt) const
  {
    if (nAt + 4 > aBytes.size())
      return 0xFFFFFFFFu;
    return uint32_t(aBytes[nAt]) << 24 | uint32_t(aBytes[nAt + 1]) << 16 | uint32_t(aBytes[nAt + 2]) << 8 |
           aBytes[nAt + 3];
  }
};

std::vector<TLoggedFrame> LoggedFrames(const std::string& strLog)
{
  std::vector<TLoggedFrame> aFrames;
  std::istringstream log(strLog);
  for (std::string strLine; std::getline(log, strLine);)
  {
    TLoggedFrame frame;
    frame.bSent = strLine.rfind("send ", 0) == 0;
    if (!frame.bSent && strLine.rfind("recv ", 0) != 0)
      continue;
    const std::string strHandle = LogField(strLine, "handle");
    const std::string strCode = LogField(strLine, "code");
    if (strHandle.empty() || strHandle == "-" || strCode.empty() || strCode == "-")
      continue;
    frame.strClient = LogField(strLine, "client");
    frame.nHandle = std::stoul(strHandle);
    frame.nCode = std::stoul(strCode);
    const std::string strHex = LogField(strLine, "hex");
    if (strHex.find('<') == std::string::npos)
      for (size_t n = 0; n + 1 < strHex.size(); n += 2)
        frame.aBytes.push_back(static_cast<uint8_t>(std::stoul(strHex.substr(n, 2), nullptr, 16)));
    aFrames.push_back(frame);
  }
  return aFrames;
}

// Each file annotation the log's clients asked for: "file F stream S
// revision R". The annotation object is the one a view's call 199 made (its
// handle the reply's u16 after the status); its method 1 asks for a file's
// revisions, u32 file, stream and revision after the 14-byte header.
std::vector<std::string> AnnotationsAsked(const std::string& strLog)
{
  const unsigned long MAKE_ANNOTATION = 199;
  const unsigned long REPLY = 0x8000;
  std::set<std::pair<std::string, unsigned long>> setObjects;
  std::vector<std::string> aAsked;
  for (const TLoggedFrame& frame : LoggedFrames(strLog))
  {
    if (frame.bSent && frame.nCode == (REPLY | MAKE_ANNOTATION) && frame.aBytes.size() >= 17 && frame.aBytes[14] == 0)
      setObjects.emplace(frame.strClient, static_cast<unsigned long>(frame.aBytes[15]) << 8 | frame.aBytes[16]);
    else if (!frame.bSent && frame.nCode == 1 && setObjects.count({frame.strClient, frame.nHandle}) != 0)
      aAsked.push_back("file " + std::to_string(frame.U32At(14)) + " stream " + std::to_string(frame.U32At(18)) +
                       " revision " + std::to_string(frame.U32At(22)));
  }
  return aAsked;
}

// How many calls the log's clients made for a revision's record (67) or one
// of its pieces (68): what any download of a file's bytes asks.
size_t RevisionDownloads(const std::string& strLog)
{
  const std::vector<TLoggedFrame> aFrames = LoggedFrames(strLog);
  return static_cast<size_t>(std::count_if(aFrames.begin(), aFrames.end(), [](const TLoggedFrame& frame) {
    return !frame.bSent && frame.nHandle != 0 && (frame.nCode == 67 || frame.nCode == 68);
  }));
}

// Checks guide.txt out of the workspace, as the user's edit begins; its
// working file's path in strLocal.
void CheckOutGuide(VRW::CWorkspace& ws, std::string& strLocal)
{
  {
    VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
    VCM::CFilePath path(L"guide.txt");
    ASSERT_TRUE(proxy.IsOk());
    ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
    ASSERT_FALSE(proxy->Commit(false));
  }
  strLocal = ws.MakeExternalPath(VCM::CFilePath(L"guide.txt")).GeneratePath(L'/', true).ToUTF8String();
}

// guide.txt's "Show Annotated History" from the list of a new workspace of
// demo_test; the annotate window once it shows the file's lines (thirteen
// unless fnBefore, given the workspace before the menu, changes them).
void OpenGuideFromWorkspace(TDemoClient& t, VWA::CAnnotateWnd*& pView,
                            const std::function<void(VRW::CWorkspace&)>& fnBefore = nullptr, unsigned int nLines = 13)
{
  pView = nullptr;
  VWX::CMappingFolderNode* pRoot = nullptr;
  VWX::CListView* pList = OpenNewWorkspaceRoot(t, L"/demo/demo_test", L"guide.txt", pRoot);
  ASSERT_NE(pList, nullptr);
  if (fnBefore)
  {
    const VRW::CWorkspacePtr workspace = pRoot->GetMappingFactory()->GetWorkspace();
    ASSERT_TRUE(workspace.IsOk());
    fnBefore(*workspace.GetObject());
    if (::testing::Test::HasFatalFailure())
      return;
  }
  const long nRow = pList->FindItem(-1, L"guide.txt");
  ASSERT_NE(ChooseFromContextMenu(*pList, nRow, L"Show Annotated History"), wxNOT_FOUND);
  // The window opens at the completion of the command's task, in an idle
  // pass: the toolkit lays it out and paints it in the loop's turns.
  ASSERT_TRUE(IdleUntil([&] {
    wxYield();
    pView = FindAnnotateView(&MainFrame());
    return pView != nullptr && pView->GetNumberOfLines() == nLines && pView->IsShownOnScreen() &&
           pView->GetTextCtrl()->GetClientSize().y > 0;
  }))
    << "the annotate window with guide.txt's " << nLines << " lines";
}

TEST(GuideAnnotateGuiTest, EachLineOfTheWorkspacesGuideShowsTheChangesetThatLastWroteIt)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromWorkspace(t, pView);
    ASSERT_NE(pView, nullptr);
    // The changeset of each description, as the seed numbered them.
    const auto fnChangeset = [&t](const char* pszDescription) {
      const std::string strSql =
        std::string("SELECT id FROM changeset WHERE stream_id = 3 AND description = '") + pszDescription + "'";
      return t.tServer.Rows(strSql.c_str());
    };
    const std::vector<std::pair<const char*, const char*>> aExpected = {
      {"The guide to the demo", "Fix the title"},
      {"This file shows who last changed each line.", "Start the guide"},
      {"Streams hold the files of a project.", "Start the guide"},
      {"Each changeset records one change.", "Start the guide"},
      {"A workspace holds your own copy of a stream.", "Explain workspaces"},
      {"You edit the files of a workspace on disk.", "Reword the workspace lines"},
      {"Submitting sends your changes to the stream.", "Explain workspaces"},
      {"Ask the help for more.", "Start the guide"},
      {"The end of the guide.", "Start the guide"},
      {"Merging", "Add the merging section"},
      {"A merge brings changes from one stream to another.", "Add the merging section"},
      {"Conflicts are settled line by line.", "Add the merging section"},
      {"The merge view shows both sides and the result.", "Add the merging section"},
    };
    std::vector<std::string> aRows, aWanted;
    for (size_t n = 0; n < aExpected.size(); ++n)
    {
      const VWA::TChange* pChange = pView->GetLineChange(static_cast<unsigned int>(n));
      ASSERT_NE(pChange, nullptr) << n;
      aRows.push_back(pView->GetLineText(static_cast<unsigned int>(n), L"").utf8_string() + " | " +
                      wxString(pChange->oName.GetString()).utf8_string());
      const std::string strID = fnChangeset(aExpected[n].second);
      ASSERT_FALSE(strID.empty()) << aExpected[n].second;
      aWanted.push_back(std::string(aExpected[n].first) + " | " + strID);
    }
    EXPECT_EQ(aRows, aWanted);
  });
}

// Checked out and edited on disk, guide.txt's changed and added lines are
// the user's own "New" edits, named by the registration's user and host
// and the workspace; every other line keeps the changeset that wrote it.
TEST(GuideAnnotateGuiTest, TheCheckedOutGuidesEditsOnDiskAreNewAndTheRestKeepTheirChangesets)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWA::CAnnotateWnd* pView = nullptr;
    wxString strWorkspace;
    wxString strUser;
    uint32_t nGuideID = 0;
    size_t nLogBefore = 0;
    const auto fnEdit = [&](VRW::CWorkspace& ws) {
      strWorkspace = wxString(ws.GetName());
      VDB::CIterator<VDB::TFileRecord> files(ws.GetDB()->GetFileTable(), 0, nullptr);
      VDB::TFileRecord file;
      for (bool b = files.GetFirst(&file, false); b && nGuideID == 0; b = files.GetNext(&file, false))
        if (file.Name == VCM::CString(L"guide.txt"))
          nGuideID = file.FileID;
      ASSERT_NE(nGuideID, 0u);
      VRM::CServerInfo info = ws.GetConnection()->GetServerInfo();
      strUser = wxString(info.GetUser()) + L"@" + wxString(info.GetClientHostName());
      std::string strLocal;
      CheckOutGuide(ws, strLocal);
      if (::testing::Test::HasFatalFailure())
        return;
      std::string strText;
      {
        std::ifstream in(strLocal, std::ios::binary);
        strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      const std::string strOld = "This file shows who last changed each line.";
      const size_t nAt = strText.find(strOld);
      ASSERT_NE(nAt, std::string::npos);
      strText.replace(nAt, strOld.size(), "This file shows who changed each line, and when.");
      strText += "A line of my own.\n";
      std::ofstream(strLocal, std::ios::binary | std::ios::trunc) << strText;
      nLogBefore = t.tServer.Log().size();
    };
    OpenGuideFromWorkspace(t, pView, fnEdit, 14);
    ASSERT_NE(pView, nullptr);
    // The server's annotation from the revision the workspace holds, asked
    // once; the own revision's bytes and the edits on disk are read here,
    // so nothing of the file is downloaded for it.
    const std::string strLog = t.tServer.Log();
    EXPECT_EQ(AnnotationsAsked(strLog),
              std::vector<std::string>{"file " + std::to_string(nGuideID) + " stream 3 revision 6"});
    EXPECT_EQ(RevisionDownloads(strLog.substr(nLogBefore)), 0u);
    const auto fnChangeset = [&t](const char* pszDescription) {
      const std::string strSql =
        std::string("SELECT id FROM changeset WHERE stream_id = 3 AND description = '") + pszDescription + "'";
      return t.tServer.Rows(strSql.c_str());
    };
    const std::vector<std::pair<const char*, const char*>> aExpected = {
      {"The guide to the demo", "Fix the title"},
      {"This file shows who changed each line, and when.", nullptr},
      {"Streams hold the files of a project.", "Start the guide"},
      {"Each changeset records one change.", "Start the guide"},
      {"A workspace holds your own copy of a stream.", "Explain workspaces"},
      {"You edit the files of a workspace on disk.", "Reword the workspace lines"},
      {"Submitting sends your changes to the stream.", "Explain workspaces"},
      {"Ask the help for more.", "Start the guide"},
      {"The end of the guide.", "Start the guide"},
      {"Merging", "Add the merging section"},
      {"A merge brings changes from one stream to another.", "Add the merging section"},
      {"Conflicts are settled line by line.", "Add the merging section"},
      {"The merge view shows both sides and the result.", "Add the merging section"},
      {"A line of my own.", nullptr},
    };
    std::vector<std::string> aRows, aWanted;
    for (size_t n = 0; n < aExpected.size(); ++n)
    {
      const VWA::TChange* pChange = pView->GetLineChange(static_cast<unsigned int>(n));
      ASSERT_NE(pChange, nullptr) << n;
      std::string strRow = pView->GetLineText(static_cast<unsigned int>(n), L"").utf8_string() + " | " +
                           wxString(pChange->oName.GetString()).utf8_string();
      std::string strWanted = std::string(aExpected[n].first) + " | ";
      if (aExpected[n].second == nullptr)
      {
        // The user's edits: every detail of the "New" change.
        strRow += " | " + wxString(pChange->oClient.GetString()).utf8_string() + " | " +
                  wxString(pChange->oDescription.GetString()).utf8_string() + " | " +
                  wxString(pChange->oStream.GetString()).utf8_string();
        strWanted += "New | " + strUser.utf8_string() + " | New edits which have not been checked in | " +
                     strWorkspace.utf8_string();
      }
      else
      {
        const std::string strID = fnChangeset(aExpected[n].second);
        ASSERT_FALSE(strID.empty()) << aExpected[n].second;
        strWanted += strID;
      }
      aRows.push_back(strRow);
      aWanted.push_back(strWanted);
    }
    EXPECT_EQ(aRows, aWanted);
  });
}

// ---- The window as the user meets it ---------------------------------------------------------

// What the screen shows of a line's row, past the end of the longest text
// (its width holds 50 pixels more) and clear of the scroll indicator.
wxColour RowColour(VWA::CAnnotateWnd& tView, unsigned int nLine)
{
  VWX::CTextCtrl* pText = tView.GetTextCtrl();
  pText->Refresh();
  pText->Update();
  const int nHeight = tView.GetLineHeight();
  const int nX = std::min(tView.GetTextMargin() + tView.GetMaxLineWidth() - 25, pText->GetClientSize().x - 40);
  const wxPoint tAt(nX, static_cast<int>(nLine) * nHeight + nHeight / 2);
  const wxImage tPixel = ReadScreenArea(wxRect(pText->ClientToScreen(tAt), wxSize(1, 1)));
  if (!tPixel.IsOk())
    return wxNullColour;
  return wxColour(tPixel.GetRed(0, 0), tPixel.GetGreen(0, 0), tPixel.GetBlue(0, 0));
}

std::string Rgb(const wxColour& tColour)
{
  if (!tColour.IsOk())
    return "unread";
  return std::to_string(tColour.Red()) + "," + std::to_string(tColour.Green()) + "," + std::to_string(tColour.Blue());
}

// The row's colour as read once it is painted as expected: the toolkit
// paints at its frame clock's next tick, so on a loaded display a row just
// refreshed can read its old colour (or the bare window) for a while. A
// few seconds are given; what was read last is answered.
std::string PaintedRgb(VWA::CAnnotateWnd& tView, unsigned int nLine, const std::string& strExpected)
{
  std::string strRead;
  WaitFor(
    [&] {
      strRead = Rgb(RowColour(tView, nLine));
      return strRead == strExpected;
    },
    std::chrono::seconds(3));
  return strRead;
}

// A command as a tool, a key or a menu item sends it to the window.
void Command(VWA::CAnnotateWnd& tView, int nID)
{
  wxCommandEvent tEvent(wxEVT_MENU, nID);
  tEvent.SetEventObject(&tView);
  tView.GetEventHandler()->ProcessEvent(tEvent);
}

bool IsEnabled(VWA::CAnnotateWnd& tView, int nID)
{
  wxUpdateUIEvent tEvent(nID);
  tView.GetEventHandler()->ProcessEvent(tEvent);
  return !tEvent.GetSetEnabled() || tEvent.GetEnabled();
}

void SelectLines(VWA::CAnnotateWnd& tView, std::vector<unsigned int> aLines)
{
  VCM::CArray<unsigned int> arrLines;
  for (unsigned int nLine : aLines)
    arrLines.Add(nLine);
  tView.SetSelection(arrLines);
}

std::vector<unsigned int> Selection(const VWA::CAnnotateWnd& tView)
{
  std::vector<unsigned int> aLines;
  for (int i = 0; i < tView.GetSelection().GetCount(); ++i)
    aLines.push_back(tView.GetSelection()[i]);
  return aLines;
}

// The line index of the first line of that text.
unsigned int LineOf(VWA::CAnnotateWnd& tView, const wchar_t* pszText)
{
  for (unsigned int n = 0; n < tView.GetNumberOfLines(); ++n)
    if (tView.GetLineText(n, L"") == pszText)
      return n;
  ADD_FAILURE() << "no line " << wxString(pszText).utf8_string();
  return 0;
}

// The revisions the workspace keeps of guide.txt stay its own: once the
// user's edit is submitted and the workspace updated, the file's row in
// the workspace's list shows no change, drawn as the untouched t.txt is.
TEST(GuideAnnotateGuiTest, AfterTheGuidesSubmitAndUpdateItsRowShowsNoChange)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWX::CMappingFolderNode* pRoot = nullptr;
    VWX::CListView* pList = OpenNewWorkspaceRoot(t, L"/demo/demo_test", L"guide.txt", pRoot);
    ASSERT_NE(pList, nullptr);
    const VRW::CWorkspacePtr workspace = pRoot->GetMappingFactory()->GetWorkspace();
    ASSERT_TRUE(workspace.IsOk());
    VRW::CWorkspace& ws = *workspace.GetObject();
    // The row's state bits and picture, read from the list as it stands.
    const auto fnRow = [pList](const wchar_t* pszName) {
      const long nRow = pList->FindItem(-1, pszName);
      wxListItem tItem;
      tItem.SetId(nRow);
      tItem.SetMask(wxLIST_MASK_IMAGE);
      const VWX::CNodePtr node = nRow >= 0 ? pList->GetItemNode(nRow) : VWX::CNodePtr();
      const VWX::CMappingFileNode* pFile = dynamic_cast<const VWX::CMappingFileNode*>(node.operator->());
      if (pFile == nullptr || !pList->GetItem(tItem))
        return std::make_pair(0xFFFFu, -1);
      return std::make_pair(pFile->GetFileState() & CHANGE_BITS, tItem.GetImage());
    };
    // View/Refresh from the frame's menu, as the user asks the list anew
    // after working on the files elsewhere.
    const auto fnRefresh = [] {
      wxMenuBar* pBar = MainFrame().GetMenuBar();
      const int nID = pBar != nullptr ? pBar->FindMenuItem(L"View", L"Refresh") : wxNOT_FOUND;
      ASSERT_NE(nID, wxNOT_FOUND);
      ASSERT_TRUE(pBar->IsEnabled(nID));
      wxCommandEvent tEvent(wxEVT_MENU, nID);
      tEvent.SetEventObject(&MainFrame());
      MainFrame().GetEventHandler()->ProcessEvent(tEvent);
    };
    const std::pair<unsigned int, int> tUntouched = fnRow(L"t.txt");
    ASSERT_GE(tUntouched.second, 0);
    ASSERT_EQ(tUntouched.first, 0u);
    std::string strLocal;
    CheckOutGuide(ws, strLocal);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    std::ofstream(strLocal, std::ios::binary | std::ios::app) << "A line of my own.\n";
    // The checked-out row is drawn otherwise: the comparison below can see
    // a change.
    fnRefresh();
    EXPECT_TRUE(IdleUntil([&] { return fnRow(L"guide.txt") != tUntouched; })) << "the checked-out row";
    unsigned int nChangeset = 0;
    ASSERT_EQ(SubmitAll(ws, L"A line of my own", &nChangeset), 0u);
    ASSERT_NE(nChangeset, 0u);
    ASSERT_TRUE(UpdateWorkspace(ws));
    fnRefresh();
    EXPECT_TRUE(IdleUntil([&] { return fnRow(L"guide.txt") == tUntouched; }))
      << "state " << fnRow(L"guide.txt").first << " picture " << fnRow(L"guide.txt").second << " against t.txt's "
      << tUntouched.second;
  });
}

TEST(GuideAnnotateGuiTest, TheTabHoldsTheToolbarAndRowsColouredByRecentChangeWithTheirDetailsOnHover)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromWorkspace(t, pView);
    ASSERT_NE(pView, nullptr);
    auto* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pView->GetParent());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->GetWndType(), VWX::IWndDetail::WND_TYPE_ANNOTATE);
    ASSERT_TRUE(pFrame->GetNode());
    EXPECT_EQ(pFrame->GetNode()->GetName(), L"Kolvex Annotate - [guide.txt]");

    // The tools in order: separators as "-", controls as "control".
    VWA::CToolbar* pToolbar = pFrame->GetToolbar();
    std::vector<std::string> aTools;
    for (size_t n = 0; n < pToolbar->GetToolsCount(); ++n)
    {
      const wxToolBarToolBase* pTool = pToolbar->GetToolByPos(static_cast<int>(n));
      if (pTool->IsSeparator())
        aTools.push_back("-");
      else if (pTool->IsControl())
        aTools.push_back("control");
      else
        aTools.push_back(std::to_string(pTool->GetId()) + " " + pTool->GetShortHelp().utf8_string());
    }
    const std::vector<std::string> aWantedTools = {"20303 Find... (Ctrl+F)",
                                                   "20305 Find Next (F3)",
                                                   "20306 Find Previous(Shift+F3)",
                                                   "-",
                                                   "20323 Increase text size",
                                                   "20322 Decrease text size",
                                                   "20321 Show/Hide line numbers",
                                                   "-",
                                                   "20219 Show/Hide Changeset Information",
                                                   "-",
                                                   "20220 Show/Hide the Legend",
                                                   "-",
                                                   "control",
                                                   "control"};
    EXPECT_EQ(aTools, aWantedTools);
    EXPECT_EQ(pToolbar->GetToolBitmapSize(), wxSize(16, 16)) << "the frame's toolbar is small";
    EXPECT_EQ(pToolbar->GetToolLongHelp(20305), L"Find the next occurance of the specified text");
    const wxToolBarToolBase* pLabel = pToolbar->GetToolByPos(static_cast<int>(pToolbar->GetToolsCount()) - 2);
    auto* pShowing = dynamic_cast<wxStaticText*>(pLabel->GetControl());
    ASSERT_NE(pShowing, nullptr);
    EXPECT_EQ(pShowing->GetLabel(), L" Showing  ");
    wxChoice* pChoice = pView->GetViewSelector();
    ASSERT_NE(pChoice, nullptr);
    EXPECT_EQ(
      pChoice->GetStrings(),
      wxArrayString(
        4,
        std::vector<wxString>{L"Changes by Time", L"Changes by User", L"Changes by Stream", L"Recent Changes"}.data()));
    EXPECT_EQ(pChoice->GetSelection(), VWA::CAnnotateWnd::VIEW_RECENT) << "nothing stored";

    // A click on Find reaches the text window and nobody else on the way.
    int nFrameSaw = 0;
    auto fnSaw = [&](wxCommandEvent& event) {
      ++nFrameSaw;
      event.Skip();
    };
    pFrame->Bind(wxEVT_MENU, fnSaw, VWA::CAnnotateWnd::ID_FIND);
    MainFrame().Bind(wxEVT_MENU, fnSaw, VWA::CAnnotateWnd::ID_FIND);
    EXPECT_FALSE(IsEnabled(*pView, VWA::CAnnotateWnd::ID_FIND_NEXT)) << "no find dialog yet";
    pToolbar->OnLeftClick(VWA::CAnnotateWnd::ID_FIND, false);
    EXPECT_TRUE(IsEnabled(*pView, VWA::CAnnotateWnd::ID_FIND_NEXT)) << "the click opened the find dialog";
    EXPECT_EQ(nFrameSaw, 0);
    pFrame->Unbind(wxEVT_MENU, fnSaw, VWA::CAnnotateWnd::ID_FIND);
    MainFrame().Unbind(wxEVT_MENU, fnSaw, VWA::CAnnotateWnd::ID_FIND);

    // Recent Changes: six chunks newest first, and the rows painted in them.
    std::vector<std::string> aBrushes;
    for (int n = 0; n < 6; ++n)
      aBrushes.push_back(Rgb(pView->GetChunkBrushes()[n].GetColour()));
    EXPECT_EQ(aBrushes, (std::vector<std::string>{"50,204,50", "91,214,91", "132,224,132", "173,234,173", "214,244,214",
                                                  "255,254,255"}));
    EXPECT_EQ(pView->GetInterpreter()->GetChunkName(6), L"") << "no seventh chunk";
    EXPECT_EQ(PaintedRgb(*pView, 0, "173,234,173"), "173,234,173") << "Fix the title";
    EXPECT_EQ(PaintedRgb(*pView, LineOf(*pView, L"Ask the help for more."), "255,254,255"), "255,254,255")
      << "Start the guide";

    // Hover over the reworded line.
    const unsigned int nReworded = LineOf(*pView, L"You edit the files of a workspace on disk.");
    const VWA::TChange* pChange = pView->GetLineChange(nReworded);
    ASSERT_NE(pChange, nullptr);
    EXPECT_EQ(pChange->oTimestamp.GetUTC(), VCM::CTimestamp(2024, 12, 3, 10, 0, 0, false).GetUTC());
    pView->OnMouseMoveOverLine(nReworded);
    // The server's changeset carries its client through the workspace's
    // source as it does on the server.
    EXPECT_EQ(pView->GetTextCtrl()->GetToolTipText(),
              L"Change: " + wxString(pChange->oName.GetString()) + L" : Client: lead@buildhost : Date: " +
                VCM::CTimestamp(2024, 12, 3, 10, 0, 0, false).Format(wxDateTime::Local) +
                L"\nReword the workspace lines");
  });
}

TEST(GuideAnnotateGuiTest, TextSizesLineNumbersBlocksCopyAndFindWorkOnTheRows)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromWorkspace(t, pView);
    ASSERT_NE(pView, nullptr);
    // Text sizes: from 8 seven steps up reach 22, two down from 8 reach 4.
    ASSERT_EQ(pView->GetFontSize(), 8);
    for (int n = 0; n < 7; ++n)
      Command(*pView, VWA::CAnnotateWnd::ID_INCREASE_TEXT_SIZE);
    EXPECT_EQ(pView->GetFontSize(), 22);
    EXPECT_FALSE(IsEnabled(*pView, VWA::CAnnotateWnd::ID_INCREASE_TEXT_SIZE));
    for (int n = 0; n < 7; ++n)
      Command(*pView, VWA::CAnnotateWnd::ID_DECREASE_TEXT_SIZE);
    ASSERT_EQ(pView->GetFontSize(), 8);
    Command(*pView, VWA::CAnnotateWnd::ID_DECREASE_TEXT_SIZE);
    Command(*pView, VWA::CAnnotateWnd::ID_DECREASE_TEXT_SIZE);
    EXPECT_EQ(pView->GetFontSize(), 4);
    EXPECT_FALSE(IsEnabled(*pView, VWA::CAnnotateWnd::ID_DECREASE_TEXT_SIZE));
    EXPECT_TRUE(IsEnabled(*pView, VWA::CAnnotateWnd::ID_INCREASE_TEXT_SIZE));
    // F7 and Shift+F7 change nothing.
    const int nTop = pView->GetScrollPos(wxVERTICAL);
    Command(*pView, VWA::CAnnotateWnd::ID_NEXT_CHANGES);
    Command(*pView, VWA::CAnnotateWnd::ID_PREVIOUS_CHANGES);
    EXPECT_EQ(pView->GetFontSize(), 4);
    EXPECT_EQ(pView->GetScrollPos(wxVERTICAL), nTop);
    EXPECT_TRUE(Selection(*pView).empty());

    // Line numbers: off, then on through the check tool, from 1.
    auto* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pView->GetParent());
    ASSERT_NE(pFrame, nullptr);
    EXPECT_FALSE(pFrame->GetToolbar()->GetToolState(VWA::CAnnotateWnd::ID_SHOW_LINE_NUMBERS));
    EXPECT_FALSE(pView->AreLineNumbersShown());
    pFrame->GetToolbar()->ToggleTool(VWA::CAnnotateWnd::ID_SHOW_LINE_NUMBERS, true);
    pFrame->GetToolbar()->OnLeftClick(VWA::CAnnotateWnd::ID_SHOW_LINE_NUMBERS, true);
    EXPECT_TRUE(pView->AreLineNumbersShown());
    int nNumber = 0;
    VCM::CString strText;
    pView->GetLineInfo(0, VWX::DIFFWND_RIGHT, nNumber, strText);
    EXPECT_EQ(nNumber, 1);

    // A double click on one of the merging section's four lines selects
    // exactly them; Ctrl+C copies their texts.
    const unsigned int nMerging = LineOf(*pView, L"Merging");
    VWX::CTextCtrl* pText = pView->GetTextCtrl();
    wxMouseEvent tClick(wxEVT_LEFT_DCLICK);
    tClick.SetPosition(wxPoint(40, static_cast<int>(nMerging + 2) * pView->GetLineHeight() + 1));
    tClick.SetEventObject(pText);
    pText->GetEventHandler()->ProcessEvent(tClick);
    EXPECT_EQ(Selection(*pView), (std::vector<unsigned int>{nMerging, nMerging + 1, nMerging + 2, nMerging + 3}));
    Command(*pView, VWA::CAnnotateWnd::ID_COPY);
    wxString strCopied;
    if (wxTheClipboard->Open())
    {
      wxTextDataObject tData;
      if (wxTheClipboard->GetData(tData))
        strCopied = tData.GetText();
      wxTheClipboard->Close();
    }
    EXPECT_EQ(strCopied, L"Merging\nA merge brings changes from one stream to another.\n"
                         L"Conflicts are settled line by line.\nThe merge view shows both sides and the result.\n");

    // Find "workspace" below the selection, then the next and the one
    // before.
    SelectLines(*pView, {});
    Command(*pView, VWA::CAnnotateWnd::ID_FIND);
    VWX::CFindDlg* pFind = nullptr;
    for (wxWindow* pChild : pView->GetChildren())
      if (auto* pDlg = dynamic_cast<VWX::CFindDlg*>(pChild))
        pFind = pDlg;
    ASSERT_NE(pFind, nullptr);
    pFind->GetFindCombo()->SetValue(L"workspace");
    pFind->GetDirectionRadio()->SetSelection(1);
    pFind->GetCaseCheck()->SetValue(false);
    pFind->DoOK();
    const unsigned int nFirst = LineOf(*pView, L"A workspace holds your own copy of a stream.");
    const unsigned int nSecond = LineOf(*pView, L"You edit the files of a workspace on disk.");
    EXPECT_EQ(Selection(*pView), std::vector<unsigned int>{nFirst});
    Command(*pView, VWA::CAnnotateWnd::ID_FIND_NEXT);
    EXPECT_EQ(Selection(*pView), std::vector<unsigned int>{nSecond});
    Command(*pView, VWA::CAnnotateWnd::ID_FIND_PREVIOUS);
    EXPECT_EQ(Selection(*pView), std::vector<unsigned int>{nFirst});

    // Ctrl+G with 12: line 12 selected and brought to the middle.
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::TypeInFirstText(L"12"), CModalDriver::Press("btnOK")});
    Command(*pView, VWA::CAnnotateWnd::ID_GOTO_LINE);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(Selection(*pView), std::vector<unsigned int>{11});
    const int nVisible = std::min(pView->GetTextCtrl()->GetLineCount(), 13);
    const int nCentred = nVisible > 1 && 11 > nVisible / 2 ? 11 - nVisible / 2 : 0;
    // As far as the scroll bar goes: a window that shows every line stays
    // at the top.
    const int nMaxTop = std::max(pView->GetScrollRange(wxVERTICAL) - pView->GetScrollThumb(wxVERTICAL), 0);
    EXPECT_EQ(pView->GetScrollPos(wxVERTICAL), std::min(nCentred, nMaxTop)) << nVisible << " lines shown";
    EXPECT_EQ(pView->GetTextCtrl()->GetTopLine(), static_cast<unsigned int>(pView->GetScrollPos(wxVERTICAL)));
  });
}

TEST(GuideAnnotateGuiTest, ViewsRepaintAtOnceRelabelTheLegendAndTheChosenViewIsStoredOnClose)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromWorkspace(t, pView);
    ASSERT_NE(pView, nullptr);
    auto* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pView->GetParent());
    ASSERT_NE(pFrame, nullptr);
    Command(*pView, VWA::CAnnotateWnd::ID_SHOW_LEGEND);
    VWA::CLegendDlg* pLegend = pView->GetLegendDlg();
    ASSERT_NE(pLegend, nullptr);
    EXPECT_TRUE(pLegend->IsShown());
    const auto fnLegendRows = [&] {
      std::vector<std::string> aRows;
      for (int n = 0; n < pLegend->GetLabels().GetCount(); ++n)
        if (pLegend->GetLabels()[n]->IsShown())
          aRows.push_back(Rgb(pLegend->GetSwatches()[n]->GetBackgroundColour()));
      return aRows;
    };
    EXPECT_EQ(fnLegendRows().size(), 6u) << "Recent Changes";

    // The stream view, chosen as the user does: every change of the
    // workspace's guide is demo_test's, so one named chunk, the palette's
    // first colour, repainted at once.
    wxChoice* pChoice = pView->GetViewSelector();
    const auto fnChoose = [&](int nView) {
      pChoice->SetSelection(nView);
      wxCommandEvent tChosen(wxEVT_CHOICE, pChoice->GetId());
      tChosen.SetEventObject(pChoice);
      tChosen.SetInt(nView);
      pChoice->GetEventHandler()->ProcessEvent(tChosen);
    };
    fnChoose(VWA::CAnnotateWnd::VIEW_STREAM);
    std::set<std::string> aRowColours;
    for (unsigned int n = 0; n < pView->GetNumberOfLines(); ++n)
      aRowColours.insert(PaintedRgb(*pView, n, "173,234,234"));
    EXPECT_EQ(aRowColours, std::set<std::string>{"173,234,234"}) << "TURQUOISE";
    EXPECT_EQ(pView->GetInterpreter()->GetChunkName(0), L"demo_test");
    EXPECT_EQ(fnLegendRows(), std::vector<std::string>{"173,234,234"});
    // Fitted to one row: shorter than with six.
    const int nOneRowHeight = pLegend->GetSize().y;
    fnChoose(VWA::CAnnotateWnd::VIEW_RECENT);
    EXPECT_EQ(fnLegendRows().size(), 6u) << "relabelled at once";
    EXPECT_GT(pLegend->GetSize().y, nOneRowHeight);
    EXPECT_EQ(PaintedRgb(*pView, 0, "173,234,173"), "173,234,173") << "repainted in the recent colours";

    // The user view: the guide's two clients, the newest change's first,
    // each line in its writer's colour.
    fnChoose(VWA::CAnnotateWnd::VIEW_USER);
    EXPECT_EQ(pView->GetInterpreter()->GetChunkName(0), L"lead@buildhost");
    EXPECT_EQ(pView->GetInterpreter()->GetChunkName(1), L"demo@localhost");
    EXPECT_EQ(fnLegendRows(), (std::vector<std::string>{"173,234,234", "204,50,50"}));
    EXPECT_EQ(PaintedRgb(*pView, 0, "204,50,50"), "204,50,50") << "Fix the title, by demo@localhost";
    const unsigned int nEdited = LineOf(*pView, L"You edit the files of a workspace on disk.");
    EXPECT_EQ(PaintedRgb(*pView, nEdited, "173,234,234"), "173,234,234")
      << "Reword the workspace lines, by lead@buildhost";
    fnChoose(VWA::CAnnotateWnd::VIEW_RECENT);

    // The details of a selection inside one change, then over two.
    Command(*pView, VWA::CAnnotateWnd::ID_SHOW_CHANGESET);
    VWA::CChangesetDlg* pDetails = pView->GetChangesetDlg();
    ASSERT_NE(pDetails, nullptr);
    EXPECT_TRUE(pDetails->IsShown());
    const auto fnLabel = [&](const char* pszName) {
      wxWindow* pControl = pDetails->FindWindow(XRCID(pszName));
      return pControl != nullptr ? pControl->GetLabel() : wxString(L"missing");
    };
    const auto fnDescription = [&] {
      auto* pEdit = dynamic_cast<wxTextCtrl*>(pDetails->FindWindow(XRCID("edtAnnoDescription")));
      return pEdit != nullptr ? pEdit->GetValue() : wxString(L"missing");
    };
    const unsigned int nReworded = LineOf(*pView, L"You edit the files of a workspace on disk.");
    const VWA::TChange* pChange = pView->GetLineChange(nReworded);
    ASSERT_NE(pChange, nullptr);
    SelectLines(*pView, {nReworded});
    EXPECT_EQ(fnLabel("stcChangeText"), wxString(pChange->oName.GetString()));
    EXPECT_EQ(fnLabel("stcClientText"), L"lead@buildhost");
    EXPECT_EQ(fnLabel("stcStream"), L"demo_test");
    EXPECT_EQ(fnLabel("stcDateText"), wxString(pChange->oTimestamp.Format(wxDateTime::Local)));
    EXPECT_EQ(fnDescription(), L"Reword the workspace lines");
    SelectLines(*pView, {nReworded - 1, nReworded});
    EXPECT_EQ(fnLabel("stcChangeText") + fnLabel("stcClientText") + fnLabel("stcStream") + fnLabel("stcDateText") +
                fnDescription(),
              L"")
      << "two changes";
    // Closed by its button, it stores its place; the next one comes back
    // there.
    pDetails->SetSize(wxRect(60, 70, 700, 560));
    IdleUntil([&] { return pDetails->GetSize() == wxSize(700, 560); }, 3000);
    wxCommandEvent tCloseButton(wxEVT_BUTTON, XRCID("btnClose"));
    tCloseButton.SetEventObject(pDetails);
    pDetails->GetEventHandler()->ProcessEvent(tCloseButton);
    EXPECT_EQ(pView->GetChangesetDlg(), nullptr);
    const VWX::CDlgConfig tStored(VWA::CChangesetDlg::CONFIG_GROUP, 0, 0);
    long nWidth = 0;
    EXPECT_TRUE(tStored.Read(L"w", &nWidth));
    EXPECT_EQ(nWidth, 700) << "the width stored";
    IdleUntil([] { return false; }, 100);
    Command(*pView, VWA::CAnnotateWnd::ID_SHOW_CHANGESET);
    ASSERT_NE(pView->GetChangesetDlg(), nullptr);
    EXPECT_EQ(pView->GetChangesetDlg()->GetSize(), wxSize(700, 560)) << "the stored geometry";

    // The user view stored when the tab closes; the next window opens on it.
    fnChoose(VWA::CAnnotateWnd::VIEW_USER);
    wxCloseEvent tClose(wxEVT_CLOSE_WINDOW, pFrame->GetId());
    tClose.SetEventObject(pFrame);
    tClose.SetCanVeto(true);
    pFrame->HandleWindowEvent(tClose);
    EXPECT_FALSE(tClose.GetVeto());
    EXPECT_EQ(VWA::CAnnotateWnd::ReadStoredView(), VWA::CAnnotateWnd::VIEW_USER);
    {
      wxFileConfig tConfig(L"KOLVEX Client", wxEmptyString, wxEmptyString, wxEmptyString,
                           wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_GLOBAL_FILE);
      EXPECT_EQ(tConfig.ReadLong(L"/Dlgs/Annotations Frame/View", -5), 1);
      // A value that names no view: the next window leaves the selector
      // empty and colours by time.
      tConfig.Write(L"/Dlgs/Annotations Frame/View", 7L);
    }
    wxToolBar tBar(pFrame, wxID_ANY);
    VWA::CAnnotateWnd tNext(pFrame, VWX::CPerspectivePtr());
    tNext.AppendToolbarTools(&tBar, false, false);
    tNext.Populate(nullptr, nullptr);
    EXPECT_EQ(tNext.GetViewSelector()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(tNext.GetInterpreter()->GetDisplayName(), L"Changes by Time");
  });
}

// guide.txt's "Show Annotated History" from demo_test's list in the
// Repository perspective; the annotate window once it shows the lines.
void OpenGuideFromStream(TDemoRepos& tDemo, CRepositoryPspDriver& tPsp, VWA::CAnnotateWnd*& pView)
{
  pView = nullptr;
  ASSERT_TRUE(tPsp.IsReady());
  ASSERT_TRUE(tPsp.ClickItem("demo"));
  ASSERT_TRUE(tPsp.Press("^"));
  ASSERT_TRUE(tPsp.DoubleClickRow("demo_test")) << "shown: " << tPsp.Shown();
  VWX::CListView* pList = nullptr;
  ASSERT_TRUE(IdleUntil([&] {
    pList = dynamic_cast<VWX::CListView*>(tPsp.GetPerspective()->GetDisplayIWnd());
    return pList != nullptr && pList->FindItem(-1, L"guide.txt") >= 0;
  }))
    << "demo_test's list shows guide.txt: " << tPsp.Rows();
  ASSERT_NE(ChooseFromContextMenu(*pList, pList->FindItem(-1, L"guide.txt"), L"Show Annotated History"), wxNOT_FOUND);
  ASSERT_TRUE(IdleUntil([&] {
    pView = FindAnnotateView(&MainFrame());
    return pView != nullptr && pView->GetNumberOfLines() == 13;
  }))
    << "the annotate window with guide.txt's thirteen lines";
  (void)tDemo;
}

TEST(GuideAnnotateGuiTest, TheStreamsListOfDemoTestOpensTheGuideAnnotated)
{
  RunOnDemoRepos({}, [](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromStream(tDemo, tPsp, pView);
    if (pView == nullptr)
      return;
    auto* pFrame = dynamic_cast<VWA::CFrameKolvexAnnotate*>(pView->GetParent());
    ASSERT_NE(pFrame, nullptr);
    ASSERT_TRUE(pFrame->GetNode());
    EXPECT_EQ(pFrame->GetNode()->GetName(), L"Kolvex Annotate - [guide.txt]");
    // The server's changesets carry their clients: the hover names them.
    const unsigned int nReworded = LineOf(*pView, L"You edit the files of a workspace on disk.");
    const VWA::TChange* pChange = pView->GetLineChange(nReworded);
    ASSERT_NE(pChange, nullptr);
    pView->OnMouseMoveOverLine(nReworded);
    EXPECT_EQ(pView->GetTextCtrl()->GetToolTipText(),
              L"Change: " + wxString(pChange->oName.GetString()) + L" : Client: lead@buildhost : Date: " +
                VCM::CTimestamp(2024, 12, 3, 10, 0, 0, false).Format(wxDateTime::Local) +
                L"\nReword the workspace lines");
  });
}

bool IsLaunchEnabled(VWA::CAnnotateWnd& tView)
{
  wxUpdateUIEvent tUpdate(VWA::CAnnotateWnd::ID_LAUNCH_CHANGESET);
  tUpdate.SetEventObject(&tView);
  tView.ProcessWindowEvent(tUpdate);
  return tUpdate.GetEnabled();
}

std::vector<VWX::CChangesetDlg*> FloatingChangesetDlgs()
{
  return FloatingWindowsOf<VWX::CChangesetDlg>();
}

TEST(GuideAnnotateGuiTest, ALinesChangesetOpensInAWindowOfItsOwnFromTheLinesMenu)
{
  RunOnDemoRepos({}, [](TDemoRepos& tDemo) {
    CRepositoryPspDriver tPsp(tDemo);
    VWA::CAnnotateWnd* pView = nullptr;
    OpenGuideFromStream(tDemo, tPsp, pView);
    if (pView == nullptr)
      return;
    wxMenu tMenu;
    ASSERT_TRUE(pView->PopulateContextMenu(tMenu, 0, L""));
    const int nItem = tMenu.FindItem(L"Launch Changeset Dialog");
    ASSERT_EQ(nItem, VWA::CAnnotateWnd::ID_LAUNCH_CHANGESET);
    EXPECT_EQ(tMenu.GetHelpString(nItem), L"Launch the changeset dialog associated with this change");

    SelectLines(*pView, {});
    EXPECT_FALSE(IsLaunchEnabled(*pView)) << "no line selected";
    const unsigned int nReworded = LineOf(*pView, L"You edit the files of a workspace on disk.");
    const VWA::TChange* pChange = pView->GetLineChange(nReworded);
    ASSERT_NE(pChange, nullptr);
    SelectLines(*pView, {nReworded});
    ASSERT_TRUE(IsLaunchEnabled(*pView));
    wxCommandEvent tLaunch(wxEVT_MENU, VWA::CAnnotateWnd::ID_LAUNCH_CHANGESET);
    tLaunch.SetEventObject(pView);
    pView->ProcessWindowEvent(tLaunch);
    std::vector<VWX::CChangesetDlg*> aDlgs;
    ASSERT_TRUE(IdleUntil([&] {
      aDlgs = FloatingChangesetDlgs();
      return aDlgs.size() == 1 && aDlgs[0]->IsShownOnScreen();
    }))
      << "one floating frame with the changeset's window";
    EXPECT_EQ(aDlgs[0]->GetTitle(), L"View changeset '" + wxString(pChange->oName.GetString()) + L"'");
    // Closed at once: the window may still be making its first item's
    // window, whose wait for the server turns the event loop.
    for (wxWindow* pTop : wxTopLevelWindows)
      if (dynamic_cast<VWX::CFloatingFrame*>(pTop) != nullptr)
        pTop->Close(true);
    ASSERT_TRUE(IdleUntil([&] { return FloatingChangesetDlgs().empty(); }));

    // A server gone offline ends the command without a window.
    tDemo.pServer->GetConnection()->GoOffline();
    SelectLines(*pView, {nReworded});
    pView->ProcessWindowEvent(tLaunch);
    for (int i = 0; i < 20; ++i)
      wxYield();
    EXPECT_TRUE(FloatingChangesetDlgs().empty());
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
