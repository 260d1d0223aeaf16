// The history of a workspace file in the full client against the local
// server: "Show History" on guide.txt in a new workspace of demo_test opens
// the history window in the workspace's perspective, with one row per
// revision the workspace keeps, as it does from the row of guide.txt once
// its "Delete" has taken it from the disk; a row's context menu reverts the
// file back to its revision.

#include "ChangesetDlgReadings.h"
#include "ContextMenuChoice.h"
#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "FileRightsHeld.h"
#include "FloatingWindows.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "StderrCapture.h"
#include "TempDir.h"
#include "VROMIMEApp.h"
#include "VROFile.h"
#include "VROMIMEAppConfig.h"
#include "VROMIMEAppFilter.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWChangeProxy.h"
#include "VRWCheckinParams.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXChangesetDlg.h"
#include "VWXDiff.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFileHistoryGenericList.h"
#include "VWXFileHistoryStreamPanel.h"
#include "VWXFrame.h"
#include "VWXListView.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXNotebook.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSFileHistoryNode.h"
#include "VWXWSFileHistorySubmittedRevNode.h"
#include "VWXWsPsp.h"
#include "WorkspaceSheetSteps.h"

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

const char DEMO_FLAGS[] = "demo:0x18A2";

std::string Text(const wxString& strText)
{
  return strText.utf8_string();
}

std::string ReadFile(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

struct THistory
{
  VWX::CWsPsp* pPsp = nullptr;
  VWX::CMappingFolderNode* pRoot = nullptr;
  VWX::CFileHistoryDlg* pDlg = nullptr;
  VWX::CFileHistoryGenericList* pList = nullptr;
};

// Waits until the perspective shows a history window with its rows, kept
// in h.
void AwaitHistoryWindow(THistory& h)
{
  ASSERT_TRUE(IdleUntil([&] {
    h.pDlg = dynamic_cast<VWX::CFileHistoryDlg*>(h.pPsp->GetDisplayIWnd());
    h.pList = h.pDlg != nullptr && h.pDlg->GetStreamPanel() != nullptr ? h.pDlg->GetStreamPanel()->GetList() : nullptr;
    return h.pList != nullptr && h.pDlg->IsShownOnScreen() && h.pList->GetItemCount() > 0;
  }))
    << "the history window with its rows";
}

// guide.txt's "Show History" from the list of a new workspace of demo_test;
// fnBefore, given the workspace, runs before the menu.
void OpenGuideHistory(TDemoClient& t, THistory& h, const std::function<void(VRW::CWorkspace&)>& fnBefore = nullptr)
{
  VWX::CListView* pFiles = OpenNewWorkspaceRoot(t, L"/demo/demo_test", L"guide.txt", h.pRoot);
  ASSERT_NE(pFiles, nullptr);
  h.pPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
  ASSERT_NE(h.pPsp, nullptr);
  if (fnBefore)
    fnBefore(*h.pRoot->GetMappingFactory()->GetWorkspace().GetObject());
  ASSERT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"guide.txt"), L"Show History"), wxNOT_FOUND);
  ASSERT_NO_FATAL_FAILURE(AwaitHistoryWindow(h));
}

// Each row "changeset-or-Local|rev|path".
std::vector<std::string> Rows(VWX::CFileHistoryGenericList& list)
{
  std::vector<std::string> aRows;
  for (long n = 0; n < list.GetItemCount(); ++n)
  {
    const bool bLocal = Text(list.GetItemText(n, VWX::CWSFileHistoryNode::N_COL_CHANGESET)) == "Local";
    aRows.push_back((bLocal ? "Local" : "submitted") + std::string("|") +
                    Text(list.GetItemText(n, VWX::CWSFileHistoryNode::N_COL_REV)) + "|" +
                    Text(list.GetItemText(n, VWX::CWSFileHistoryNode::N_COL_PATH)));
  }
  return aRows;
}

// Checks guide.txt out, writes the bytes and makes them a local revision,
// keeping it checked out.
void CheckInLocally(VRW::CWorkspace& ws, const std::string& strBytes)
{
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy = ws.GetChangeProxy(nullptr, true);
  ASSERT_TRUE(proxy.IsOk());
  VCM::CFilePath path(L"guide.txt");
  ASSERT_EQ(proxy->EditFile(path, 2, nullptr, VCM::CString(), false), VRW::frSuccess);
  std::ofstream(ws.MakeExternalPath(path).GeneratePath(L'/', true).ToUTF8String(), std::ios::binary | std::ios::trunc)
    << strBytes;
  VRW::CCheckinParams params;
  params.KeepCheckedOut(true);
  ASSERT_EQ(proxy->CheckinFile(path, params), VRW::frSuccess);
  ASSERT_FALSE(proxy->Commit(false));
}

// The window a file's "Show History" opened: a tab of the workspace's
// perspective, of the history window type and the default panel colour,
// with the history's six headers.
void ExpectHistoryTab(const THistory& h, const std::string& strFile)
{
  ASSERT_NE(h.pList, nullptr);
  EXPECT_EQ(h.pDlg->GetWndType(), VWX::IWndDetail::WND_TYPE_FILE_HISTORY);
  EXPECT_EQ(h.pDlg->GetBackgroundColour(), MainFrame().GetThemeBackgroundColour());
  VWX::CNotebook* pTabs = h.pPsp->GetNotebook();
  const int nTab = pTabs->GetPageIndex(h.pDlg);
  ASSERT_NE(nTab, wxNOT_FOUND);
  EXPECT_EQ(Text(pTabs->GetPageText(nTab)), "History of '" + strFile + "'");
  std::string strHeaders;
  for (int c = 0; c < h.pList->GetColumnCount(); ++c)
  {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    h.pList->GetColumn(c, column);
    strHeaders += Text(column.GetText()) + "|";
  }
  EXPECT_EQ(strHeaders, "Changeset|Rev|User|Date|Path|File Type|");
}

TEST(WorkspaceFileHistoryGuiTest, ShowHistoryOpensATabOfTheRevisionsTheWorkspaceKeeps)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    OpenGuideHistory(t, h);
    ASSERT_NO_FATAL_FAILURE(ExpectHistoryTab(h, "guide.txt"));
    // A new workspace keeps the one revision it got.
    EXPECT_EQ(Rows(*h.pList), (std::vector<std::string>{"submitted|6|guide.txt"}));
    EXPECT_TRUE(
      IdleUntil([&] { return h.pDlg->ShowDescription() && !h.pDlg->GetDescriptionCtrl()->GetValue().empty(); }));
    EXPECT_EQ(Text(h.pDlg->GetDescriptionCtrl()->GetValue()), "Reword the workspace lines");
  });
}

// The node the list shows in the row of that name; null when none.
VWX::CNode* ListedNode(VWX::CListView& list, const wchar_t* pszName)
{
  const long nRow = list.FindItem(-1, pszName);
  return nRow == wxNOT_FOUND ? nullptr : static_cast<VWX::CNode*>(list.GetItemNode(nRow));
}

// A file deleted through its row's "Delete" keeps its history: the list
// shows it as deleted, and that row's "Show History" opens the same window
// as a present file's, with every revision the workspace kept of it, the
// local one made before the delete among them.
TEST(WorkspaceFileHistoryGuiTest, ADeletedFilesShowHistoryOpensATabOfTheRevisionsTheWorkspaceKept)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    VWX::CMappingFolderNode* pRoot = nullptr;
    VWX::CListView* pFiles = OpenNewWorkspaceRoot(t, L"/demo/demo_test", L"guide.txt", pRoot);
    ASSERT_NE(pFiles, nullptr);
    VWX::CWsPsp* pPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    ASSERT_NE(pPsp, nullptr);
    VWX::CMappingFileNode* pFile = dynamic_cast<VWX::CMappingFileNode*>(ListedNode(*pFiles, L"guide.txt"));
    ASSERT_NE(pFile, nullptr);
    const std::string strServerRev = std::to_string(pFile->GetFile().nRevision);
    VRW::CWorkspace& ws = *pRoot->GetMappingFactory()->GetWorkspace().GetObject();
    const std::string strLocal =
      ws.MakeExternalPath(VCM::CFilePath(L"guide.txt")).GeneratePath(L'/', true).ToUTF8String();
    ASSERT_NO_FATAL_FAILURE(CheckInLocally(ws, "a line of my own\n"));

    CModalDriver tDriver;
    std::string strQuestion;
    tDriver.Answer(wxID_YES, [&](wxDialog& dialog) { strQuestion = Text(dialog.GetTitle()); });
    ASSERT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"guide.txt"), L"Delete"), wxNOT_FOUND);
    EXPECT_EQ(strQuestion, "Delete Files");
    EXPECT_EQ(access(strLocal.c_str(), F_OK), -1) << "the file left the disk";
    ASSERT_TRUE(IdleUntil([&] {
      VWX::CNode* pRow = ListedNode(*pFiles, L"guide.txt");
      return pRow != nullptr && pRow->GetType() == VWX::NODE_TYPE_MAPPING_DEL_FILE;
    }))
      << "the list shows guide.txt as deleted";
    EXPECT_EQ(static_cast<int>(ListedNode(*pFiles, L"guide.txt")->GetTreeImage(false)), 15);

    THistory h;
    h.pPsp = pPsp;
    ASSERT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"guide.txt"), L"Show History"), wxNOT_FOUND);
    ASSERT_NO_FATAL_FAILURE(AwaitHistoryWindow(h));
    ASSERT_NO_FATAL_FAILURE(ExpectHistoryTab(h, "guide.txt"));
    EXPECT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|" + strServerRev + "|guide.txt"}));
  });
}

// Ticks the history panel's box as a click does; false when it has none.
bool TickBox(VWX::CFileHistoryDlg& dlg, const char* pszName)
{
  wxCheckBox* pBox = wxDynamicCast(dlg.GetStreamPanel()->FindWindow(wxXmlResource::GetXRCID(pszName)), wxCheckBox);
  if (pBox == nullptr)
    return false;
  pBox->SetValue(true);
  wxCommandEvent event(wxEVT_CHECKBOX, pBox->GetId());
  event.SetEventObject(pBox);
  event.SetInt(1);
  pBox->GetEventHandler()->ProcessEvent(event);
  return true;
}

// Another stream's guide.txt in the workspace file's history: demo's, as
// after a merge of demo_test's into it, follows the own revisions (demo_test
// was made at no changeset of demo); that of a stream made from demo_test
// at its newest changeset stands before the revision it branched after, and
// that of one made at an older changeset after the own revisions.
TEST(WorkspaceFileHistoryGuiTest, TheParentAndChildStreamsRowsStandWhereTheStreamsBranched)
{
  const struct
  {
    const char* pszBox;
    std::vector<std::string> aServer;
    std::vector<std::string> aRows; // "changeset|rev" each
  } aCases[] = {
    {"chkParent", {"--import", "1:"}, {"21|6", "demo|"}},
    {"chkChild", {"--stream", "demo:stream:kid::demo_test", "--import", "11:"}, {"kid|", "21|6"}},
    // Made at changeset 18 (revision 3), older than the workspace's copy:
    // the server revisions it stands among have no rows of their own, so
    // it follows the own revision with the other streams' rows.
    {"chkChild", {"--stream", "demo:stream:kid::demo_test@18", "--import", "11:"}, {"21|6", "kid|"}},
  };
  for (const auto& test : aCases)
  {
    SCOPED_TRACE(test.pszBox);
    TEST::CTempDir tImport;
    std::ofstream(tImport.GetPath() + "/guide.txt") << "The guide, elsewhere\n";
    std::vector<std::string> aArgs = {"--repository", DEMO_FLAGS};
    for (const std::string& strArg : test.aServer)
      aArgs.push_back(strArg.back() == ':' ? strArg + tImport.GetPath() : strArg);
    RunOnDemoClient(aArgs, [&](TDemoClient& t) {
      THistory h;
      OpenGuideHistory(t, h);
      ASSERT_NE(h.pList, nullptr);
      EXPECT_EQ(h.pList->GetItemCount(), 1);
      ASSERT_TRUE(TickBox(*h.pDlg, test.pszBox));
      EXPECT_TRUE(IdleUntil([&] { return h.pList->GetItemCount() == 2; })) << h.pList->GetItemCount();
      std::vector<std::string> aRows;
      for (long n = 0; n < h.pList->GetItemCount(); ++n)
      {
        aRows.push_back(Text(h.pList->GetItemText(n, VWX::CWSFileHistoryNode::N_COL_CHANGESET)) + "|" +
                        Text(h.pList->GetItemText(n, VWX::CWSFileHistoryNode::N_COL_REV)));
        if (aRows.back().back() == '|')
        {
          EXPECT_EQ(h.pList->GetItemBackgroundColour(n), wxColour(191, 216, 216)) << aRows.back();
        }
      }
      EXPECT_EQ(aRows, test.aRows);
    });
  }
}

// The server stream's folder made to hold what a stream's held at a
// changeset (0: its latest), as another user's submit would: one new
// revision of guide.txt on the server, whose changeset's number goes to
// nNew.
void ClobberDemoTest(TDemoClient& t, unsigned int nFrom, unsigned int nChangeset, unsigned int& nNew)
{
  VRO::CReposViewProxy* pProxy = t.pRepos->GetFactory()->GetReposView();
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  ASSERT_TRUE(view.IsOk());
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(VRW::CWorkspacePtr(), L"");
  ASSERT_TRUE(submit.IsOk());
  nNew = 0;
  EXPECT_EQ(submit->ClobberStreamFolder(nNew, L"Changed elsewhere", nFrom, nChangeset, VCM::CFilePath(), 3,
                                        VCM::CFilePath(), true, L"", VCM::CArray<unsigned int>()),
            0u);
  submit->Release();
}

// The walk of a workspace file's history over a server that moved on: the
// workspace holds revision 6 and made a local revision; the server then
// wrote revisions 7 and 8, and kid was made from demo_test at revision 6's
// changeset (21). The server lists 8, 7, kid, 6 ... 1; the rows are the
// server's newer revisions in the conflict picture, the local row, kid's
// row before the revision it stands for, then the submitted revision 6;
// the server's 5 to 1 have no rows.
TEST(WorkspaceFileHistoryGuiTest, TheRowsMergeTheServersNewerRevisionsAChildStreamAndTheOwnRevisions)
{
  TEST::CTempDir tImport;
  std::ofstream(tImport.GetPath() + "/guide.txt") << "The guide, on kid\n";
  RunOnDemoClient(
    {"--repository", DEMO_FLAGS, "--stream", "demo:stream:kid::demo_test", "--import", "11:" + tImport.GetPath()},
    [&](TDemoClient& t) {
      THistory h;
      unsigned int nSeventh = 0, nEighth = 0;
      OpenGuideHistory(t, h, [&](VRW::CWorkspace& ws) {
        CheckInLocally(ws, "A local guide\n");
        ClobberDemoTest(t, 11, 0, nSeventh);
        ClobberDemoTest(t, 3, 21, nEighth);
      });
      ASSERT_NE(h.pList, nullptr);
      ASSERT_TRUE(TickBox(*h.pDlg, "chkChild"));
      EXPECT_TRUE(IdleUntil([&] { return h.pList->GetItemCount() == 5; })) << h.pList->GetItemCount();
      // "image|changeset|rev" each.
      std::vector<std::string> aRows;
      for (long n = 0; n < h.pList->GetItemCount(); ++n)
      {
        wxListItem item;
        item.SetId(n);
        item.SetMask(wxLIST_MASK_IMAGE);
        EXPECT_TRUE(h.pList->GetItem(item));
        aRows.push_back(std::to_string(item.GetImage()) + "|" +
                        Text(h.pList->GetItemText(n, VWX::CWSFileHistoryNode::N_COL_CHANGESET)) + "|" +
                        Text(h.pList->GetItemText(n, VWX::CWSFileHistoryNode::N_COL_REV)));
      }
      // Revision 6 came into the new workspace as an add: image 14.
      EXPECT_EQ(aRows, (std::vector<std::string>{"8|" + std::to_string(nEighth) + "|8",
                                                 "8|" + std::to_string(nSeventh) + "|7", "9|Local|", "31|kid|",
                                                 "14|21|6"}));
      EXPECT_EQ(h.pList->GetItemBackgroundColour(3), wxColour(191, 216, 216)) << "kid's row";
      EXPECT_NE(h.pList->GetItemBackgroundColour(0), h.pList->GetItemBackgroundColour(4))
        << "the server's newer revisions in the conflict colour";
      EXPECT_EQ(h.pList->GetItemBackgroundColour(0), h.pList->GetItemBackgroundColour(1));
    });
}

// The boxes under the list at window widths from too narrow for one line
// to roomy: each keeps its least width and stays inside the window, the
// toolkit lays none of them out below its least size (a critical, seen on
// a busy machine whose tab first came narrow).
TEST(WorkspaceFileHistoryGuiTest, TheBoxesKeepTheirLeastWidthInANarrowWindow)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    OpenGuideHistory(t, h);
    ASSERT_NE(h.pList, nullptr);
    CStderrCapture tErrors;
    const wxSize tFirst = h.pDlg->GetSize();
    for (int nWidth : {260, 470, 540, 900})
    {
      // Read before the loop turns: the tab sizes its page back at idle.
      h.pDlg->SetSize(wxSize(nWidth, 600));
      h.pDlg->Layout();
      for (const char* pszName : {"chkParent", "chkChild", "chkMoveToFirstDifference"})
      {
        wxCheckBox* pBox = wxDynamicCast(h.pDlg->FindWindow(wxXmlResource::GetXRCID(pszName)), wxCheckBox);
        ASSERT_NE(pBox, nullptr) << pszName;
        EXPECT_GE(pBox->GetSize().x, pBox->GetBestSize().x) << pszName << " at " << nWidth;
        const wxRect tBox(pBox->GetPosition() + pBox->GetParent()->GetPosition(), pBox->GetSize());
        EXPECT_LE(tBox.GetRight(), nWidth) << pszName << " at " << nWidth;
      }
      int nTurns = 0;
      IdleUntil([&] { return ++nTurns > 10; });
    }
    h.pDlg->SetSize(tFirst);
    EXPECT_EQ(tErrors.GtkMessages(), std::vector<std::string>());
  });
}

// The names a folder holds, sorted.
std::vector<std::string> FolderEntries(const std::string& strFolder)
{
  std::vector<std::string> aNames;
  for (const auto& entry : std::filesystem::directory_iterator(strFolder))
    aNames.push_back(entry.path().filename().string());
  std::sort(aNames.begin(), aNames.end());
  return aNames;
}

// Guide.txt's history after a local check-in of a line of the user's and
// a further edit on disk: a local row over the submitted revision the
// workspace got. What the file held at first and its path come back.
// Fails when the history does not list those two rows.
void OpenEditedGuideHistory(TDemoClient& t, THistory& h, std::string& strGot, std::string& strLocal)
{
  OpenGuideHistory(t, h, [&](VRW::CWorkspace& ws) {
    strLocal = ws.MakeExternalPath(VCM::CFilePath(L"guide.txt")).GeneratePath(L'/', true).ToUTF8String();
    strGot = ReadFile(strLocal);
    CheckInLocally(ws, "a line of my own\n");
    std::ofstream(strLocal, std::ios::binary | std::ios::trunc) << "edited again\n";
  });
  ASSERT_NE(h.pList, nullptr);
  ASSERT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|6|guide.txt"}));
}

TEST(WorkspaceFileHistoryGuiTest, RevertBackToRevisionFromTheRowsMenuWritesItOverTheFile)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    std::string strGot;
    std::string strLocal;
    ASSERT_NO_FATAL_FAILURE(OpenEditedGuideHistory(t, h, strGot, strLocal));
    const size_t nRows = LogPaneRows().size();
    ASSERT_NE(ChooseFromContextMenu(*h.pList, 1, L"Revert Back to Revision"), wxNOT_FOUND);
    EXPECT_EQ(ReadFile(strLocal), strGot);
    const std::vector<std::string> aRows = LogPaneRows();
    ASSERT_GT(aRows.size(), nRows);
    EXPECT_EQ(aRows.back(), "The file '" + strLocal + "' has been reverted back to revision '1'");
    // The check-in kept what was on disk as a new local revision.
    EXPECT_TRUE(IdleUntil([&] { return h.pList->GetItemCount() == 3; }))
      << "the workspace's nodes refreshed: the history lists the new local revision";
  });
}

// "Rollback Revision" on the revision the workspace got, with the file not
// checked out: the rollback checks it out and takes the revision's change
// out (nothing was before it), and the workspace's list the user goes back
// to shows the row checked out without being asked to refresh.
TEST(WorkspaceFileHistoryGuiTest, RollbackRevisionChecksTheFileOutAndTheWorkspacesListShowsIt)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    VWX::CListView* pFiles = OpenNewWorkspaceRoot(t, L"/demo/demo_test", L"guide.txt", h.pRoot);
    ASSERT_NE(pFiles, nullptr);
    h.pPsp = dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    ASSERT_NE(h.pPsp, nullptr);
    const auto ListedFile = [&] { return dynamic_cast<VWX::CMappingFileNode*>(ListedNode(*pFiles, L"guide.txt")); };
    const auto IsCheckedOut = [](VWX::CMappingFileNode* pFile) {
      return pFile != nullptr && (pFile->GetFile().nState & VRO::TFile::STATE_CHECKED_OUT) != 0;
    };
    ASSERT_NE(ListedFile(), nullptr);
    ASSERT_FALSE(IsCheckedOut(ListedFile()));
    const int nImageBefore = static_cast<int>(ListedFile()->GetTreeImage(false));
    VRW::CWorkspace& ws = *h.pRoot->GetMappingFactory()->GetWorkspace().GetObject();
    const std::string strLocal =
      ws.MakeExternalPath(VCM::CFilePath(L"guide.txt")).GeneratePath(L'/', true).ToUTF8String();
    ASSERT_FALSE(ReadFile(strLocal).empty());

    ASSERT_NE(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"guide.txt"), L"Show History"), wxNOT_FOUND);
    ASSERT_NO_FATAL_FAILURE(AwaitHistoryWindow(h));
    ASSERT_EQ(h.pList->GetItemCount(), 1);
    ASSERT_NE(ChooseFromContextMenu(*h.pList, 0, L"Rollback Revision"), wxNOT_FOUND);
    EXPECT_EQ(ReadFile(strLocal), "") << "the revision's change taken out";
    // Back to the workspace's folder, as a click on it in the tree does.
    h.pPsp->OpenWindow(VWX::CNodePtr(h.pRoot), VWX::WND_LAUNCH_CURRENT_TAB, 0);
    EXPECT_TRUE(IdleUntil([&] {
      pFiles = dynamic_cast<VWX::CListView*>(h.pPsp->GetDisplayIWnd());
      return pFiles != nullptr && IsCheckedOut(ListedFile());
    }))
      << "the workspace's nodes refreshed: the list's row is checked out";
    if (pFiles != nullptr && ListedFile() != nullptr)
    {
      EXPECT_NE(static_cast<int>(ListedFile()->GetTreeImage(false)), nImageBefore) << "its picture says so";
    }
  });
}

// The file's folder made read-only, with the process held to the folder's
// permissions as a user without the superuser's override is: the revision
// cannot be written beside the file, so the user reads why and the file
// keeps what it held, byte for byte, with nothing left beside it.
TEST(WorkspaceFileHistoryGuiTest, RevertIntoAReadOnlyFolderSaysSoAndKeepsTheFile)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    std::string strGot;
    std::string strLocal;
    ASSERT_NO_FATAL_FAILURE(OpenEditedGuideHistory(t, h, strGot, strLocal));
    const std::string strFolder = strLocal.substr(0, strLocal.rfind('/'));
    const std::vector<std::string> aBefore = FolderEntries(strFolder);
    const size_t nRows = LogPaneRows().size();
    ASSERT_EQ(chmod(strFolder.c_str(), 0555), 0);
    {
      CFileRightsHeld held;
      ASSERT_TRUE(held.IsHeld());
      const std::string strProbe = strFolder + "/probe";
      ASSERT_EQ(open(strProbe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644), -1) << "the folder refuses a new file";
      ASSERT_EQ(errno, EACCES);
      ASSERT_NE(ChooseFromContextMenu(*h.pList, 1, L"Revert Back to Revision"), wxNOT_FOUND);
    }
    ASSERT_EQ(chmod(strFolder.c_str(), 0755), 0);
    EXPECT_EQ(ReadFile(strLocal), "edited again\n");
    EXPECT_EQ(FolderEntries(strFolder), aBefore);
    const std::vector<std::string> aRows = LogPaneRows();
    ASSERT_GT(aRows.size(), nRows);
    EXPECT_EQ(aRows.back(), "Failed to revert back to revision because the file revision data could not be written");
  });
}

// Selects only those rows, as clicks with Ctrl held do; the first has the
// focus.
void SelectRows(VWX::CFileHistoryGenericList& list, const std::vector<long>& aRows)
{
  for (long n = 0; n < list.GetItemCount(); ++n)
  {
    const bool bChosen = std::find(aRows.begin(), aRows.end(), n) != aRows.end();
    const long nState = bChosen ? wxLIST_STATE_SELECTED | (n == aRows.front() ? wxLIST_STATE_FOCUSED : 0) : 0;
    list.SetItemState(n, nState, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
  }
  wxTheApp->ProcessPendingEvents();
}

// Selects only that row, as a click does.
void SelectRow(VWX::CFileHistoryGenericList& list, long nRow)
{
  SelectRows(list, {nRow});
}

TEST(WorkspaceFileHistoryGuiTest, TheDifferencesPageShowsTheChangeFromTheRevisionBefore)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    OpenGuideHistory(t, h, [](VRW::CWorkspace& ws) { CheckInLocally(ws, "A line of my own.\n"); });
    ASSERT_NE(h.pList, nullptr);
    ASSERT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|6|guide.txt"}));
    SelectRow(*h.pList, 0);
    EXPECT_TRUE(h.pDlg->ShowDescription());
    EXPECT_EQ(Text(h.pDlg->GetDescriptionCtrl()->GetValue()), "") << "a local revision has no description";

    wxBookCtrlBase* pBook = h.pDlg->GetNotebook();
    for (size_t n = 0; n < pBook->GetPageCount(); ++n)
      if (pBook->GetPageText(n) == L"Differences")
        pBook->SetSelection(n);
    wxTheApp->ProcessPendingEvents();
    ASSERT_TRUE(h.pDlg->ShowDiffs());
    SelectRow(*h.pList, 0);
    EXPECT_EQ(DiffSide(*h.pDlg->GetDiff(), true), "A line of my own.\n");
    EXPECT_NE(DiffSide(*h.pDlg->GetDiff(), false).find("The guide to the demo\n"), std::string::npos);

    // The first revision the workspace keeps: every line inserted.
    SelectRow(*h.pList, 1);
    EXPECT_EQ(DiffSide(*h.pDlg->GetDiff(), false), "");
    EXPECT_NE(DiffSide(*h.pDlg->GetDiff(), true).find("The guide to the demo\n"), std::string::npos);
  });
}

TEST(WorkspaceFileHistoryGuiTest, ShowChangesetOpensTheSubmittedRowsChangesetInATab)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    OpenGuideHistory(t, h, [](VRW::CWorkspace& ws) { CheckInLocally(ws, "A line of my own.\n"); });
    ASSERT_NE(h.pList, nullptr);
    ASSERT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|6|guide.txt"}));
    const std::string strChange = Text(h.pList->GetItemText(1, VWX::CWSFileHistoryNode::N_COL_CHANGESET));
    // A local revision was made by no changeset.
    SelectRow(*h.pList, 0);
    EXPECT_FALSE(static_cast<VWX::CNode*>(h.pList->GetItemNode(0))->OnTreeUpdateUI(20268));
    EXPECT_TRUE(static_cast<VWX::CNode*>(h.pList->GetItemNode(1))->OnTreeUpdateUI(20268));

    VWX::CNotebook* pTabs = h.pPsp->GetNotebook();
    const size_t nTabs = pTabs->GetPageCount();
    // The command as the row's menu sends it to the list (a context menu
    // whose command adds a tab while the menu still holds the pointer
    // makes the toolkit complain of an unmapped grab window).
    SelectRow(*h.pList, 1);
    wxCommandEvent event(wxEVT_MENU, 20268);
    event.SetEventObject(h.pList);
    ASSERT_TRUE(h.pList->GetEventHandler()->ProcessEvent(event));
    VWX::CChangesetDlg* pShown = nullptr;
    ASSERT_TRUE(IdleUntil([&] {
      for (size_t n = 0; n < pTabs->GetPageCount(); ++n)
        if (auto* pDlg = dynamic_cast<VWX::CChangesetDlg*>(pTabs->GetPage(n)))
          pShown = pDlg;
      return pShown != nullptr;
    }))
      << "a new tab with the changeset's window";
    EXPECT_EQ(pTabs->GetPageCount(), nTabs + 1);
    EXPECT_EQ(Text(pShown->GetTitle()), "View changeset '" + strChange + "'");
    EXPECT_EQ(pTabs->GetCurrentWndDetail(), h.pDlg) << "the new tab opens behind the history";
    const std::vector<std::string> aLog = LogPaneRows();
    EXPECT_EQ(std::count_if(aLog.begin(), aLog.end(),
                            [](const std::string& strRow) {
                              return strRow.find("Failed") != std::string::npos ||
                                     strRow.find("exception") != std::string::npos;
                            }),
              0)
      << ::testing::PrintToString(aLog);
    // Brought forward it shows, and its page is realised before the
    // client closes.
    pTabs->SetSelection(static_cast<size_t>(pTabs->GetPageIndex(pShown)));
    EXPECT_TRUE(IdleUntil([&] { return pShown->IsShownOnScreen(); }));

    // A row whose change key the workspace no longer keeps a changeset of
    // (the row keeps its copy of the record) opens nothing and says so.
    auto* pRow = dynamic_cast<VWX::CWSFileHistorySubmittedRevNode*>(static_cast<VWX::CNode*>(h.pList->GetItemNode(1)));
    ASSERT_NE(pRow, nullptr);
    uint32_t nChangeKey = 0;
    ASSERT_TRUE(pRow->GetRevision().Properties.GetProperty(VRW::CWSDatabase::PROPERTY_CHANGE_KEY, nChangeKey));
    VRW::CWSDatabase* pDB = h.pRoot->GetMappingFactory()->GetWorkspace().GetObject()->GetDB();
    for (const char* pszTable : {"taken_in_change", "submitted_change"})
      pDB->Execute(("DELETE FROM " + std::string(pszTable) + " WHERE id = " + std::to_string(nChangeKey)).c_str(),
                   nullptr);
    pTabs->SetSelection(static_cast<size_t>(pTabs->GetPageIndex(h.pDlg)));
    SelectRow(*h.pList, 1);
    ASSERT_TRUE(h.pList->GetEventHandler()->ProcessEvent(event));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(pTabs->GetPageCount(), nTabs + 1);
    EXPECT_EQ(LogPaneRows().back(), "Failed to enumerate changeset") << ::testing::PrintToString(LogPaneRows());
  });
}

TEST(WorkspaceFileHistoryGuiTest, ShowChangesetFromAFloatingHistoryOpensAFloatingFrame)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    OpenGuideHistory(t, h);
    ASSERT_NE(h.pList, nullptr);
    // The same history in a frame of its own, as "Open in New Window" puts it.
    (new VWX::CFloatingFrame(false))->OpenWindow(h.pDlg->GetNode(), VWX::WND_LAUNCH_DEFAULT, 0);
    VWX::CFileHistoryGenericList* pList = nullptr;
    ASSERT_TRUE(IdleUntil([&] {
      std::vector<VWX::CFileHistoryDlg*> aDlgs = FloatingWindowsOf<VWX::CFileHistoryDlg>();
      pList = aDlgs.size() == 1 && aDlgs[0]->GetStreamPanel() != nullptr ? aDlgs[0]->GetStreamPanel()->GetList()
                                                                          : nullptr;
      return pList != nullptr && pList->IsShownOnScreen() && pList->GetItemCount() > 0;
    }));
    const size_t nTabs = h.pPsp->GetNotebook()->GetPageCount();
    SelectRow(*pList, 0);
    wxCommandEvent event(wxEVT_MENU, 20268);
    event.SetEventObject(pList);
    ASSERT_TRUE(pList->GetEventHandler()->ProcessEvent(event));
    std::vector<VWX::CChangesetDlg*> aShown;
    EXPECT_TRUE(IdleUntil([&] {
      aShown = FloatingWindowsOf<VWX::CChangesetDlg>();
      return aShown.size() == 1 && aShown[0]->IsShownOnScreen();
    }))
      << "a new floating frame with the changeset's window";
    ASSERT_EQ(aShown.size(), 1u);
    EXPECT_NE(wxGetTopLevelParent(aShown[0]), wxGetTopLevelParent(pList)) << "not a tab beside the history";
    EXPECT_EQ(h.pPsp->GetNotebook()->GetPageCount(), nTabs) << "no tab in the main window";
    for (wxWindow* pTop : wxTopLevelWindows)
      if (dynamic_cast<VWX::CFloatingFrame*>(pTop) != nullptr)
        pTop->Close(true);
    EXPECT_TRUE(IdleUntil([&] { return FloatingWindowsOf<VWX::CChangesetDlg>().empty(); }));
  });
}

// A comparison chosen from the menu of a row of the selected ones, and the
// bytes of its two sides.
struct TCompareCase
{
  const char* pszItem;
  std::vector<long> aSelected;
  long nMenuRow;
  std::string strLeft;
  std::string strRight;
};

// The floating frames not being closed.
std::vector<VWX::CFloatingFrame*> OpenFloatingFrames()
{
  return FloatingWindowsOf<VWX::CFloatingFrame>();
}

// Comparisons of the workspace's own revisions in the client's own diff
// window, from the rows' menus: each opens a floating frame of its own
// (never a tab), titled with the file, the lower revision on the left
// whichever row the menu was opened on; closing it leaves the client and
// the history going, and the next comparison opens a new frame again.
TEST(WorkspaceFileHistoryGuiTest, ComparingOwnRevisionsOpensAFloatingFrameOfItsOwn)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    THistory h;
    std::string strGot;
    std::string strLocal;
    ASSERT_NO_FATAL_FAILURE(OpenEditedGuideHistory(t, h, strGot, strLocal));
    const TCompareCase aCases[] = {
      {"Compare Revisions", {1, 0}, 1, strGot, "a line of my own\n"},
      {"Compare Revisions", {0, 1}, 0, strGot, "a line of my own\n"},
      {"Compare with Previous Revision", {0}, 0, strGot, "a line of my own\n"},
      {"Compare with Local File", {0}, 0, "a line of my own\n", "edited again\n"},
    };
    VWX::CNotebook* pTabs = h.pPsp->GetNotebook();
    const size_t nTabs = pTabs->GetPageCount();
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(std::string(tCase.pszItem) + " on row " + std::to_string(tCase.nMenuRow));
      ASSERT_TRUE(OpenFloatingFrames().empty());
      SelectRows(*h.pList, tCase.aSelected);
      ASSERT_NE(ChooseFromContextMenu(*h.pList, tCase.nMenuRow, wxString::FromUTF8(tCase.pszItem)), wxNOT_FOUND);
      std::vector<VWX::CDiff*> aDiffs;
      ASSERT_TRUE(IdleUntil([&] {
        aDiffs = FloatingWindowsOf<VWX::CDiff>();
        return aDiffs.size() == 1 && aDiffs[0]->IsShownOnScreen();
      }))
        << "a frame of its own with the comparison";
      const std::vector<VWX::CFloatingFrame*> aFrames = OpenFloatingFrames();
      ASSERT_EQ(aFrames.size(), 1u);
      EXPECT_EQ(wxGetTopLevelParent(aDiffs[0]), aFrames[0]);
      EXPECT_FALSE(aFrames[0]->IsModal());
      EXPECT_EQ(Text(aFrames[0]->GetTitle()), "guide.txt");
      EXPECT_EQ(DiffSide(*aDiffs[0], false), tCase.strLeft);
      EXPECT_EQ(DiffSide(*aDiffs[0], true), tCase.strRight);
      EXPECT_EQ(pTabs->GetPageCount(), nTabs) << "no tab in the main window";

      aFrames[0]->Close(true);
      EXPECT_TRUE(IdleUntil([&] { return OpenFloatingFrames().empty(); }));
      EXPECT_TRUE(MainFrame().IsShown());
      EXPECT_EQ(pTabs->GetCurrentWndDetail(), h.pDlg) << "the history stays the main window's tab";
      EXPECT_TRUE(h.pList->IsShownOnScreen());
      EXPECT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|6|guide.txt"}));
    }
  });
}

// A diff application of text files that keeps what it was given: its
// arguments one a line in "args", and the bytes of the two files it was
// asked to compare in "left" and "right", read while it runs.
std::string WriteRecordingDiff(const std::string& strDir)
{
  const std::string strScript = strDir + "/record-diff";
  std::ofstream(strScript) << "#!/bin/sh\n"
                           << "cat \"$1\" > '" << strDir << "/left'\n"
                           << "cat \"$2\" > '" << strDir << "/right'\n"
                           << "printf '%s\\n' \"$@\" > '" << strDir << "/args'\n";
  chmod(strScript.c_str(), 0755);
  return strScript;
}

// What the application chooser showed: its title and entries.
struct TChooser
{
  std::string strTitle;
  std::vector<std::string> aEntries;
};

// Notes the chooser and picks that entry, as a click on it does.
CModalDriver::TStep PickEntry(TChooser& tShown, int nEntry)
{
  return [&tShown, nEntry](wxDialog& tDialog) {
    tShown.strTitle = Text(tDialog.GetTitle());
    for (wxWindow* pChild : tDialog.GetChildren())
      if (wxListBox* pList = dynamic_cast<wxListBox*>(pChild))
      {
        for (unsigned int n = 0; n < pList->GetCount(); ++n)
          tShown.aEntries.push_back(Text(pList->GetString(n)));
        pList->SetSelection(nEntry);
      }
  };
}

// The "Using" items and "Compare Revisions With" ask which diff
// application to run before anything runs, then run the one chosen on the
// two revisions' files, the lower on the left; no frame is left behind for
// an outside application. Cancelling the choice runs nothing.
TEST(WorkspaceFileHistoryGuiTest, TheUsingItemsAskForTheApplicationAndRunItOnTheRevisions)
{
  CTempDir tRecord;
  const std::string strScript = WriteRecordingDiff(tRecord.GetPath());
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [&](TDemoClient& t) {
    AddDiffApp(L"Does nothing", L"/bin/true", false);
    AddDiffApp(L"Recording diff", wxString::FromUTF8(strScript), false);
    THistory h;
    std::string strGot;
    std::string strLocal;
    ASSERT_NO_FATAL_FAILURE(OpenEditedGuideHistory(t, h, strGot, strLocal));
    const TCompareCase aCases[] = {
      {"Compare with Previous Revision Using", {0}, 0, strGot, "a line of my own\n"},
      {"Compare with Local File Using", {0}, 0, "a line of my own\n", "edited again\n"},
      {"Compare Revisions With", {0, 1}, 0, strGot, "a line of my own\n"},
    };
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszItem);
      for (const char* pszFile : {"/args", "/left", "/right"})
        std::remove((tRecord.GetPath() + pszFile).c_str());
      SelectRows(*h.pList, tCase.aSelected);
      TChooser tShown;
      bool bRanBeforeChoice = true;
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog&) { bRanBeforeChoice = !ReadFile(tRecord.GetPath() + "/args").empty(); },
                      PickEntry(tShown, 1), CModalDriver::PressId(wxID_OK)});
      ASSERT_NE(ChooseFromContextMenu(*h.pList, tCase.nMenuRow, wxString::FromUTF8(tCase.pszItem)), wxNOT_FOUND);
      EXPECT_TRUE(tDriver.AllUsed());
      ASSERT_EQ(tDriver.GetEntered().size(), 1u) << "one choice of application";
      EXPECT_FALSE(bRanBeforeChoice);
      EXPECT_EQ(tShown.strTitle, "Diff Application Selection Dialog");
      EXPECT_EQ(tShown.aEntries, (std::vector<std::string>{"Does nothing", "Recording diff"}));
      const std::string strArgs = ReadFile(tRecord.GetPath() + "/args");
      EXPECT_EQ(std::count(strArgs.begin(), strArgs.end(), '\n'), 2) << strArgs;
      EXPECT_EQ(ReadFile(tRecord.GetPath() + "/left"), tCase.strLeft);
      EXPECT_EQ(ReadFile(tRecord.GetPath() + "/right"), tCase.strRight);
      EXPECT_TRUE(IdleUntil([] { return OpenFloatingFrames().empty(); })) << "an outside application leaves no frame";
    }

    // Cancelled: nothing runs and no frame stays.
    std::remove((tRecord.GetPath() + "/args").c_str());
    SelectRow(*h.pList, 0);
    CModalDriver tDriver;
    tDriver.Script({CModalDriver::PressId(wxID_CANCEL)});
    ASSERT_NE(ChooseFromContextMenu(*h.pList, 0, L"Compare with Previous Revision Using"), wxNOT_FOUND);
    EXPECT_EQ(tDriver.GetEntered().size(), 1u);
    EXPECT_EQ(ReadFile(tRecord.GetPath() + "/args"), "");
    EXPECT_TRUE(IdleUntil([] { return OpenFloatingFrames().empty(); }));
    EXPECT_EQ(Rows(*h.pList), (std::vector<std::string>{"Local||", "submitted|6|guide.txt"}));
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
