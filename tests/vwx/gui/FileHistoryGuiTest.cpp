// The annotated history of a workspace file and the server's history of a
// file of the workspace's stream: what the nodes open and what their
// windows and rows show.

#include "AnnotateRows.h"
#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "IdleDriver.h"
#include "ModalDriver.h"
#include "ModelLifeLog.h"
#include "VRMConnection.h"
#include "VRMIConnectionProxyBase.h"
#include "VRMServerInfo.h"
#include "VRODeletedFile.h"
#include "VROFile.h"
#include "VROFileHistoryEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VROSyncState.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWAFileData.h"
#include "VWXAnnotateHistoryNode.h"
#include "VWXConnectionNode.h"
#include "VWXFileHistoryBaseNode.h"
#include "VWXMappingDelFileNode.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXStreamFileHistoryNode.h"
#include "VWXWSFileHistoryBaseRevNode.h"
#include "VWXWSFileHistoryNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <vector>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <unistd.h>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::TFileWs;

CPerspectivePtr Psp(TFileWs& ws)
{
  return CPerspectivePtr(&ws.tPerspective);
}

const char* const ANNOTATE_FAILED =
  "Failed to show annotated history for file 'a.txt'. Unable to generate annotation data.";

// Idle passes until the annotate's task has ended and its completion has
// had its turn, within a bound.
bool IdleUntilTheTaskEnded()
{
  for (int i = 0; i < 5000 && TEST::App().GetCommandWorkerCount() > 0; ++i)
  {
    TEST::Idle();
    wxMilliSleep(2);
  }
  return TEST::App().GetCommandWorkerCount() == 0;
}

// Whether a log pane row from the nth on reads so (the task's own
// connection writes its row of connecting too).
bool HasRowSince(size_t nFrom, const std::string& strRow)
{
  const std::vector<std::string> aRows = TEST::LogPaneRows();
  return std::find(aRows.begin() + static_cast<long>(std::min(nFrom, aRows.size())), aRows.end(), strRow) !=
         aRows.end();
}

// The command, then its task to its end.
void Annotate(TFileWs& ws, CMappingFileNode& node)
{
  node.OnShowAnnotatedHistory(Psp(ws));
  ASSERT_TRUE(IdleUntilTheTaskEnded());
}

// The annotated node the last request opened, its window made and filled;
// each row "text | change | user" with the user's part before the '@'.
std::vector<std::string> AnnotatedRows(TFileWs& ws, CAnnotateHistoryNode*& pNode)
{
  std::vector<std::string> aRows;
  pNode = static_cast<CAnnotateHistoryNode*>(static_cast<CNode*>(ws.tPerspective.lastWindow.operator->()));
  EXPECT_EQ(ws.tPerspective.lastWindow.GetType(), NODE_TYPE_ANNOTATE_HISTORY);
  if (pNode == nullptr || ws.tPerspective.lastWindow.GetType() != NODE_TYPE_ANNOTATE_HISTORY)
    return aRows;
  EXPECT_EQ(pNode->GetName(), VCM::CString(L"Kolvex Annotate"));
  return TEST::AnnotateWindowRows(pNode, Psp(ws), true);
}

TEST(FileHistoryGuiTest, TheAnnotatedHistoryNamesTheRevisionThatBroughtEachLine)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    const std::string strServer = TEST::ReadBytes(ws.Local("a.txt"));
    ASSERT_FALSE(strServer.empty());
    const std::string strServerLine = strServer.substr(0, strServer.find('\n'));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", strServer + "checked in\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "new first\n" + strServer + "checked in\n", false));
    EXPECT_TRUE(pNode->OnTreeUpdateUI(20111)) << "the row is built and the type is text";
    EXPECT_TRUE(pNode->OnTreeCmd(20111, Psp(ws)));
    ASSERT_TRUE(IdleUntilTheTaskEnded());
    EXPECT_EQ(ws.tPerspective.aCalls,
              std::vector<std::string>{"window " + std::to_string(NODE_TYPE_ANNOTATE_HISTORY) + " 0"});
    CAnnotateHistoryNode* pAnnotate = nullptr;
    const std::vector<std::string> aRows = AnnotatedRows(ws, pAnnotate);
    const wxString strUser = ws.workspace->GetConnection()->GetServerInfo().GetUser();
    ASSERT_EQ(aRows.size(), 3u);
    EXPECT_EQ(aRows[0], "new first | New | " + strUser.utf8_string());
    // The line the server's revision holds goes back to the changeset
    // that wrote it, as the server's history names it.
    EXPECT_EQ(aRows[1].rfind(strServerLine + " | ", 0), 0u) << aRows[1];
    EXPECT_EQ(aRows[1].find(" | New"), std::string::npos) << aRows[1];
    EXPECT_EQ(aRows[1].find(" | local/"), std::string::npos) << aRows[1];
    // The file's own revisions number its download 1, the check-in 2.
    EXPECT_EQ(aRows[2], "checked in | local/2 | " + strUser.utf8_string());
    ASSERT_NE(pAnnotate, nullptr);
    EXPECT_EQ(pAnnotate->GetName(), VCM::CString(L"Kolvex Annotate - [a.txt]"));
    EXPECT_EQ(pAnnotate->GetDisplayWnd(Psp(ws), nullptr, 0), nullptr) << "the window took the model over";
  });
}

TEST(FileHistoryGuiTest, TheAnnotatedHistoryFollowsTheServersRevisions)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    // The demo's a.txt was written by five changesets, one line each time.
    CMappingFileNode* pNode = ws.File(L"a.txt");
    Annotate(ws, *pNode);
    CAnnotateHistoryNode* pAnnotate = nullptr;
    const std::vector<std::string> aRows = AnnotatedRows(ws, pAnnotate);
    ASSERT_EQ(aRows.size(), 1u);
    const std::string strText = TEST::ReadBytes(ws.Local("a.txt")).substr(0, 3);
    EXPECT_EQ(aRows[0].rfind(strText + " | ", 0), 0u) << aRows[0];
    EXPECT_NE(aRows[0].find(" | " + std::to_string(pNode->GetFile().nRevision) + " | "), std::string::npos)
      << "the changeset of the revision held: " << aRows[0];
  });
}

TEST(FileHistoryGuiTest, TheAnnotatedHistoryOfABinaryTypeSaysItCannot)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    {
      VRW::TObjectInvokeRef<VRW::CChangeProxy> change = ws.workspace->GetChangeProxy(nullptr, true);
      ASSERT_TRUE(change.IsOk());
      VCM::CFilePath path(L"a.txt");
      ASSERT_EQ(change->UpdateFileFileType(pNode->GetFile().nID, path, L"application/octet-stream", VCM::CString()),
                VRW::frSuccess);
      ASSERT_FALSE(change->Commit(false));
    }
    Annotate(ws, *pNode);
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    ASSERT_FALSE(aRows.empty());
    EXPECT_EQ(aRows.back(), ANNOTATE_FAILED);
    EXPECT_TRUE(ws.tPerspective.aCalls.empty());
  });
}

// A list the workspace cannot annotate fails the command as a binary type
// does: a hole in the file's own revisions, bytes the store lost, a
// checked-out file gone from disk, a server that refuses the annotation.
// Whatever the end, the task's own database connection goes with it.
TEST(FileHistoryGuiTest, AnOwnRevisionListThatCannotBeWalkedSaysItCannot)
{
  struct TCase
  {
    const char* pszWhat;
    std::function<void(TFileWs&, uint32_t)> fnBreak;
    std::vector<std::string> aServer;
  };
  const std::vector<TCase> aCases = {
    {"a gap",
     [](TFileWs& ws, uint32_t nID) {
       ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "second\n", true));
       ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "third\n", true));
       VRW::CWSDatabase& db = *ws.workspace->GetDB();
       VDB::TFileRevRecord row;
       ASSERT_TRUE(db.GetOwnRevision(nID, 2, row));
       db.Remove(db.GetOwnRevTable(), row);
     },
     {}},
    {"lost bytes",
     [](TFileWs& ws, uint32_t nID) {
       VRW::CWSDatabase& db = *ws.workspace->GetDB();
       VDB::TFileRevRecord row;
       ASSERT_TRUE(db.GetOwnRevision(nID, 1, row));
       row.SHA1 = VCM::CString(L"ffffffffffffffffffffffffffffffffffffffff");
       db.Update(db.GetOwnRevTable(), row);
     },
     {}},
    {"a checked-out file gone from disk",
     [](TFileWs& ws, uint32_t) {
       ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "edited\n", false));
       ASSERT_EQ(unlink(ws.Local("a.txt").c_str()), 0);
     },
     {}},
    {"an annotation the server refuses", [](TFileWs&, uint32_t) {}, {"--force-answer", "39:1:1"}},
  };
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(each.pszWhat);
    TEST::RunOnFileWs(
      [&](TFileWs& ws) {
        CMappingFileNode* pNode = ws.File(L"a.txt");
        each.fnBreak(ws, pNode->GetFile().nID);
        if (::testing::Test::HasFatalFailure())
          return;
        const size_t nConnections = ws.workspace->GetThreadDBCount();
        Annotate(ws, *pNode);
        const std::vector<std::string> aRows = TEST::LogPaneRows();
        ASSERT_FALSE(aRows.empty());
        EXPECT_EQ(aRows.back(), ANNOTATE_FAILED);
        EXPECT_TRUE(ws.tPerspective.aCalls.empty());
        EXPECT_EQ(ws.workspace->GetThreadDBCount(), nConnections) << "the task's connection was let go of";
      },
      true, each.aServer);
  }
}

// The command hands the work to a task and returns: nothing is shown
// until the completion, which opens the window, and the task's database
// connection does not outlive it.
TEST(FileHistoryGuiTest, TheAnnotateIsMadeOnATaskAndShownAtItsCompletion)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "edited\n", false));
    ASSERT_TRUE(IdleUntilTheTaskEnded());
    const size_t nConnections = ws.workspace->GetThreadDBCount();
    const size_t nRows = TEST::LogPaneRows().size();
    pNode->OnShowAnnotatedHistory(Psp(ws));
    EXPECT_TRUE(ws.tPerspective.aCalls.empty()) << "nothing before the completion";
    EXPECT_EQ(TEST::App().GetCommandWorkerCount(), 1);
    ASSERT_TRUE(IdleUntilTheTaskEnded());
    EXPECT_EQ(ws.tPerspective.aCalls,
              std::vector<std::string>{"window " + std::to_string(NODE_TYPE_ANNOTATE_HISTORY) + " 0"});
    EXPECT_FALSE(HasRowSince(nRows, ANNOTATE_FAILED));
    EXPECT_EQ(ws.workspace->GetThreadDBCount(), nConnections);
    CAnnotateHistoryNode* pAnnotate = nullptr;
    const std::vector<std::string> aRows = AnnotatedRows(ws, pAnnotate);
    ASSERT_EQ(aRows.size(), 1u);
    EXPECT_EQ(aRows[0].rfind("edited | New | ", 0), 0u) << aRows[0];
  });
}

// Closed before the task ends, the perspective's window takes the
// completion with it: no window is opened, and the model (freed once) and
// the task's connection go.
TEST(FileHistoryGuiTest, ACompletionWhoseWindowIsGoneIsDropped)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    TEST::CFramedPerspective tPerspective;
    const size_t nConnections = ws.workspace->GetThreadDBCount();
    const size_t nRows = TEST::LogPaneRows().size();
    TEST::CModelLifeLog tLog;
    pNode->OnShowAnnotatedHistory(CPerspectivePtr(&tPerspective));
    tPerspective.Close();
    ASSERT_TRUE(IdleUntilTheTaskEnded());
    EXPECT_TRUE(tPerspective.aCalls.empty());
    const std::vector<uint64_t> aMade = tLog.Made();
    ASSERT_EQ(aMade.size(), 1u);
    EXPECT_EQ(tLog.FreedCount(aMade[0]), 1);
    EXPECT_FALSE(HasRowSince(nRows, ANNOTATE_FAILED));
    EXPECT_EQ(ws.workspace->GetThreadDBCount(), nConnections);
  });
}

// The local file is opened without a check: a missing one reads as no
// lines, and the window shows an empty text.
TEST(FileHistoryGuiTest, AMissingLocalFileAnnotatesAsAnEmptyText)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    ASSERT_EQ(unlink(ws.Local("a.txt").c_str()), 0);
    Annotate(ws, *pNode);
    CAnnotateHistoryNode* pAnnotate = nullptr;
    EXPECT_TRUE(AnnotatedRows(ws, pAnnotate).empty());
    ASSERT_NE(pAnnotate, nullptr);
  });
}

// ---- The server's history ------------------------------------------------------------------

CMappingDelFileNode* DeletedNode(TFileWs& ws, uint32_t nID, const wchar_t* pszName)
{
  VRO::TDeletedFile file;
  file.nID = nID;
  file.strName = pszName;
  return static_cast<CMappingDelFileNode*>(ws.pMapping->GetMappingDelFileNode(file, 0, VCM::CFilePath(pszName)));
}

TEST(FileHistoryGuiTest, TheServersHistoryListsEachRevisionWithItsChangeset)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    const uint32_t nID = ws.File(L"a.txt")->GetFile().nID;
    const uint32_t nHeld = ws.File(L"a.txt")->GetFile().nRevision;
    ASSERT_TRUE(ws.SubmitElsewhere(L"a.txt", "from elsewhere\n"));
    CMappingDelFileNode* pDeleted = DeletedNode(ws, nID, L"a.txt");
    pDeleted->OnShowServerHistory(Psp(ws));
    ASSERT_EQ(ws.tPerspective.lastWindow.GetType(), NODE_TYPE_STREAM_FILE_HISTORY);
    CStreamFileHistoryNode* pHistory =
      static_cast<CStreamFileHistoryNode*>(static_cast<CNode*>(ws.tPerspective.lastWindow.operator->()));
    EXPECT_EQ(pHistory->GetName(), VCM::CString(L"History of 'a.txt'"));
    EXPECT_EQ(pHistory->GetTreeImage(false), static_cast<EImageId>(15)) << "a deleted file's image";
    EXPECT_EQ(pHistory->GetListColCount(), 6);
    EXPECT_EQ(pHistory->GetListColHeader(CStreamFileHistoryNode::N_COL_USER), VCM::CString(L"User"));
    pHistory->Refresh(0, true, false);
    const int nCount = pHistory->GetChildren().GetCount();
    ASSERT_EQ(nCount, static_cast<int>(nHeld) + 1) << "every revision, the new one too";
    CNodePtr newest = pHistory->GetChildren()[0];
    EXPECT_EQ(newest.GetType(), NODE_TYPE_FILE_HISTORY_REV);
    EXPECT_EQ(newest->GetListColTxt(CStreamFileHistoryNode::N_COL_REV), VCM::CString(std::to_wstring(nHeld + 1)));
    EXPECT_FALSE(newest->GetListColTxt(CStreamFileHistoryNode::N_COL_CHANGESET).empty());
    EXPECT_EQ(newest->GetListColTxt(CStreamFileHistoryNode::N_COL_USER),
              ws.workspace->GetConnection()->GetServerInfo().GetUser());
    EXPECT_FALSE(newest->GetListColTxt(CStreamFileHistoryNode::N_COL_DATE).empty());
    EXPECT_EQ(newest->GetListColTxt(CStreamFileHistoryNode::N_COL_PATH), VCM::CString(L"a.txt"));
    EXPECT_EQ(newest->GetToolTip(), VCM::CString(L"Changed elsewhere"));
    CNodePtr oldest = pHistory->GetChildren()[nCount - 1];
    EXPECT_EQ(oldest->GetListColTxt(CStreamFileHistoryNode::N_COL_REV), VCM::CString(L"1"));

    pDeleted->OnShowServerHistory(Psp(ws));
    EXPECT_EQ(static_cast<CNode*>(ws.tPerspective.lastWindow.operator->()), static_cast<CNode*>(pHistory))
      << "the same node each time";
  });
}

// A workspace file's history puts the server's revisions that the
// workspace does not hold yet before the revisions it keeps.
TEST(FileHistoryGuiTest, AWorkspaceFilesHistoryStartsWithTheServersNewerRevisions)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    const uint32_t nHeld = pNode->GetFile().nRevision;
    ASSERT_TRUE(ws.SubmitElsewhere(L"a.txt", "from elsewhere\n"));
    CWSFileHistoryNodePtr history =
      ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), pNode->GetFile().nID, IMG_APPLICATION);
    history->Refresh(0, true, false);
    ASSERT_EQ(history->GetChildren().GetCount(), 2) << "the server's new revision and the one kept";
    CNodePtr newer = history->GetChildren()[0];
    EXPECT_EQ(newer.GetType(), NODE_TYPE_FILE_HISTORY_REV);
    EXPECT_EQ(newer->GetToolTip(), VCM::CString(L"Changed elsewhere"));
    EXPECT_EQ(newer->GetListColTxt(CStreamFileHistoryNode::N_COL_REV), VCM::CString(std::to_wstring(nHeld + 1)));
    EXPECT_EQ(history->GetChildListImage(newer, false), static_cast<EImageId>(8));
    EXPECT_EQ(history->GetChildListItemColourEnum(newer), 4) << "the conflict colour";
    // The revision the workspace took stands for the server's revision it
    // is: that one has no row of its own.
    CNodePtr held = history->GetChildren()[1];
    ASSERT_EQ(held.GetType(), NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV);
    EXPECT_EQ(held->GetListColTxt(CWSFileHistoryNode::N_COL_REV), VCM::CString(std::to_wstring(nHeld)));
    EXPECT_FALSE(held->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET).empty());
    EXPECT_NE(history->GetChildListItemColourEnum(held), 4);
  });
}

// Whether a log pane row from the nth on holds the text.
bool HasRowHoldingSince(size_t nFrom, const std::string& strText)
{
  const std::vector<std::string> aRows = TEST::LogPaneRows();
  for (size_t n = std::min(nFrom, aRows.size()); n < aRows.size(); ++n)
    if (aRows[n].find(strText) != std::string::npos)
      return true;
  return false;
}

// The file dialog answers this path, then the toolkit's dialog is back.
class CSaveAnswer
{
public:
  explicit CSaveAnswer(const std::string& strPath)
  {
    CSavePathAsker::Set([strPath](CFileAsk& dialog, wxString& strChosen) {
      EXPECT_EQ(dialog.GetMessage(), wxString(L"Save File As"));
      EXPECT_EQ(dialog.GetFilename(), wxString(L"a.txt"));
      EXPECT_EQ(dialog.GetWildcard(), wxString(L"*.txt"));
      strChosen = wxString::FromUTF8(strPath);
      return true;
    });
  }
  ~CSaveAnswer() { CSavePathAsker::Set(CSavePathAsker::TAsk()); }
};

CWSFileHistoryBaseRevNode* OwnRowOf(CWSFileHistoryNodePtr& history, uint32_t nRevision)
{
  for (int n = 0; n < history->GetChildren().GetCount(); ++n)
  {
    CNodePtr row = history->GetChildren()[n];
    if (row.GetType() != NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV &&
        row.GetType() != NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
      continue;
    CWSFileHistoryBaseRevNode* pRow = static_cast<CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row));
    if (pRow->GetRevision().Revision == nRevision)
      return pRow;
  }
  return nullptr;
}

// a.txt's history, refreshed.
CWSFileHistoryNodePtr RefreshedHistory(TFileWs& ws)
{
  CWSFileHistoryNodePtr history =
    ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), ws.File(L"a.txt")->GetFile().nID, IMG_APPLICATION);
  history->Refresh(0, true, false);
  return history;
}

// Submits the workspace's pending changes from the workspace itself; false
// when the server refuses.
bool SubmitHere(TFileWs& ws, const wchar_t* pszDescription)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = ws.t.pView->GetReposViewOnline();
  if (!view.IsOk())
    return false;
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(ws.workspace, L"");
  if (!submit.IsOk())
    return false;
  uint8_t nStatus = 0xFD;
  submit->SubmitToServer(pszDescription, nullptr, false, nullptr, &nStatus);
  submit->Release();
  return nStatus == 0;
}

bool IsCheckedOut(TFileWs& ws)
{
  return (ws.File(L"a.txt")->GetFile().nState & VRO::TFile::STATE_CHECKED_OUT) != 0;
}

// The own revisions newest first; a local one says so and has no
// changeset to show; revision 1 carries the path and no previous one.
// Revert writes an own revision back over the file, after a checkout that
// may be refused; Save As writes it elsewhere and says when it cannot.
TEST(FileHistoryGuiTest, AWorkspaceFilesOwnRevisionsRevertAndSave)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    CMappingFileNode* pNode = ws.File(L"a.txt");
    const std::string strFirst = TEST::ReadBytes(ws.Local("a.txt"));
    CWSFileHistoryNodePtr history =
      ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), pNode->GetFile().nID, IMG_APPLICATION);
    EXPECT_EQ(history->GetName(), VCM::CString(L"History of 'a.txt'"));
    EXPECT_EQ(history->GetDisplayWndType(), IWndDetail::WND_TYPE_FILE_HISTORY);
    ASSERT_EQ(history->GetListColCount(), 6);
    EXPECT_EQ(history->GetListColHeader(CWSFileHistoryNode::N_COL_FILETYPE), VCM::CString(L"File Type"));
    history->Refresh(0, true, false);
    CWSFileHistoryBaseRevNode* pFirst = OwnRowOf(history, 1);
    ASSERT_NE(pFirst, nullptr);

    // A double click on revision 1 opens a read-only copy in the default
    // (here the built-in) editor.
    ASSERT_TRUE(pFirst->OnTreeActivateItem(Psp(ws)));
    ASSERT_EQ(ws.tPerspective.aCalls.size(), 1u);
    EXPECT_EQ(ws.tPerspective.aCalls[0].rfind("editor Revision 1 of 'a.txt'", 0), 0u) << ws.tPerspective.aCalls[0];
    EXPECT_EQ(TEST::ReadBytes(ws.tPerspective.strEditorPath), strFirst);
    EXPECT_TRUE(TEST::IsReadOnly(ws.tPerspective.strEditorPath));

    // A refused checkout writes nothing.
    size_t nRows = TEST::LogPaneRows().size();
    VRW::CChangeProxy::ForceResult(L"EditFile", L"a.txt", VRW::frLockedByOther);
    ASSERT_TRUE(pFirst->OnTreeCmd(20169, Psp(ws)));
    EXPECT_TRUE(HasRowHoldingSince(nRows, "Failed to revert back to revision because the file checkout failed"));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), strFirst);

    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "a local line\n", true));
    history->Refresh(0, true, false);
    ASSERT_GE(history->GetChildren().GetCount(), 2);
    CNodePtr newest = history->GetChildren()[0];
    ASSERT_EQ(newest.GetType(), NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV);
    EXPECT_EQ(newest->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET), VCM::CString(L"Local"));
    EXPECT_EQ(newest->GetListColTxt(CWSFileHistoryNode::N_COL_REV), VCM::CString());
    EXPECT_EQ(newest->GetTreeImage(false), static_cast<EImageId>(9));
    EXPECT_FALSE(newest->OnTreeUpdateUI(20268)) << "a local row has no changeset";
    EXPECT_TRUE(newest->OnTreeUpdateUI(20187)) << "it has a previous revision";
    pFirst = OwnRowOf(history, 1);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(static_cast<CNode*>(history->GetChildren()[history->GetChildren().GetCount() - 1]),
              static_cast<CNode*>(pFirst))
      << "the oldest last";
    EXPECT_FALSE(pFirst->OnTreeUpdateUI(20187));
    EXPECT_FALSE(pFirst->OnTreeUpdateUI(20188));
    EXPECT_EQ(pFirst->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString(L"a.txt"));

    // Checked out: checked in keeping the checkout, then written back.
    nRows = TEST::LogPaneRows().size();
    ASSERT_TRUE(pFirst->OnTreeCmd(20169, Psp(ws)));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), strFirst);
    EXPECT_TRUE(
      HasRowHoldingSince(nRows, "The file '" + ws.Local("a.txt") + "' has been reverted back to revision '1'"));

    {
      const std::string strSaved = TEST::TFileWs::TempDir() + "/saved-a.txt";
      CSaveAnswer answer(strSaved);
      ASSERT_TRUE(pFirst->OnTreeCmd(20105, Psp(ws)));
      EXPECT_EQ(TEST::ReadBytes(strSaved), strFirst);
    }
    {
      const std::string strNowhere = TEST::TFileWs::TempDir() + "/no-such-folder/a.txt";
      CSaveAnswer answer(strNowhere);
      nRows = TEST::LogPaneRows().size();
      ASSERT_TRUE(pFirst->OnTreeCmd(20105, Psp(ws)));
      EXPECT_TRUE(HasRowHoldingSince(nRows, "Failed to save revision 1 to '" + strNowhere + "'"));
    }
  });
}

// A double click on an own revision opens a read-only copy of it in the
// editor its type is given.
TEST(FileHistoryGuiTest, ADoubleClickOnRevisionOneOpensItInTheTypesEditor)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseRecorderAsEditor(L"--edit %1");
    const std::string strFirst = TEST::ReadBytes(ws.Local("a.txt"));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "second\n", true));
    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    CWSFileHistoryBaseRevNode* pFirst = OwnRowOf(history, 1);
    ASSERT_NE(pFirst, nullptr);
    TEST::ForgetRecorderRun();
    ASSERT_TRUE(pFirst->OnTreeActivateItem(Psp(ws)));
    const std::vector<std::string> aArgs = TEST::RecorderArgs();
    ASSERT_EQ(aArgs.size(), 3u) << ::testing::PrintToString(aArgs);
    EXPECT_EQ(aArgs[1], "--edit");
    EXPECT_NE(aArgs[2], ws.Local("a.txt")) << "a copy, not the working file";
    EXPECT_EQ(TEST::ReadBytes(aArgs[2]), strFirst);
    EXPECT_TRUE(TEST::IsReadOnly(aArgs[2]));
    EXPECT_TRUE(ws.tPerspective.aCalls.empty()) << "not the built-in editor";
  });
}

// A file the submit let go of is checked out before the revision is written
// over it: the working file is then writable and the checkout is kept.
TEST(FileHistoryGuiTest, RevertingAFileThatIsNotCheckedOutChecksItOutFirst)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "second\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "third\n", false));
    ASSERT_TRUE(SubmitHere(ws, L"Submitted here"));
    ASSERT_FALSE(IsCheckedOut(ws)) << "the submit let the checkout go";
    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    CWSFileHistoryBaseRevNode* pSecond = OwnRowOf(history, 2);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(pSecond->GetType(), NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV);

    const size_t nRows = TEST::LogPaneRows().size();
    ASSERT_TRUE(pSecond->OnTreeCmd(20169, Psp(ws)));
    EXPECT_TRUE(IsCheckedOut(ws));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), "second\n");
    EXPECT_TRUE(
      HasRowHoldingSince(nRows, "The file '" + ws.Local("a.txt") + "' has been reverted back to revision '2'"));
    EXPECT_EQ(access(ws.Local("a.txt").c_str(), W_OK), 0) << "the checkout made it writable";
  });
}

// Rolling an own revision back takes its change out of the working file
// and keeps the later ones; a working file that changed the same lines, or
// a commit that fails, says so and leaves the file as it was.
TEST(FileHistoryGuiTest, RollbackRevisionTakesOutItsChangeAndKeepsTheLaterOnes)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "one\ntwo\nthree\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "ONE\ntwo\nthree\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "Uno\ntwo\nthree\n", false));
    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    CWSFileHistoryBaseRevNode* pThird = OwnRowOf(history, 3);
    ASSERT_NE(pThird, nullptr);
    EXPECT_TRUE(pThird->OnTreeUpdateUI(20172));

    size_t nRows = TEST::LogPaneRows().size();
    ASSERT_TRUE(pThird->OnTreeCmd(20172, Psp(ws)));
    EXPECT_TRUE(HasRowHoldingSince(nRows, "Failed to roll back revision 3 because the rollback failed"));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), "Uno\ntwo\nthree\n") << "line 1 changed again: nothing written";

    std::ofstream(ws.Local("a.txt"), std::ios::binary | std::ios::trunc) << "ONE\ntwo\nTHREE\n";
    nRows = TEST::LogPaneRows().size();
    VRW::CChangeProxy::FailNextCommit();
    ASSERT_TRUE(pThird->OnTreeCmd(20172, Psp(ws)));
    EXPECT_TRUE(HasRowHoldingSince(nRows, "Failed to roll back revision 3 because the commit failed"));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), "ONE\ntwo\nTHREE\n");

    ASSERT_TRUE(pThird->OnTreeCmd(20172, Psp(ws)));
    EXPECT_EQ(TEST::ReadBytes(ws.Local("a.txt")), "one\ntwo\nTHREE\n") << "line 1 as before it, line 3 kept";
  });
}

// Two own revisions, or one and the file on disk, in the diff application:
// the lower revision on the left whichever was selected first; a server
// revision with a local one cannot be compared.
TEST(FileHistoryGuiTest, OwnRevisionsCompareWithTheLowerOnTheLeft)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    TEST::UseRecorderAsDiff();
    const std::string strFirst = TEST::ReadBytes(ws.Local("a.txt"));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "second\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "third\n", true));
    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    CWSFileHistoryBaseRevNode* pSecond = OwnRowOf(history, 2);
    CWSFileHistoryBaseRevNode* pThird = OwnRowOf(history, 3);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pThird, nullptr);
    VCM::CArray<CNodePtr> aThirdFirst;
    aThirdFirst.Add(CNodePtr(pThird));
    aThirdFirst.Add(CNodePtr(pSecond));
    const struct
    {
      const char* pszCase;
      std::function<void()> fnRun;
      std::string strLeft;
      std::string strRight;
    } aCases[] = {
      {"compare with previous", [&] { pThird->OnTreeCmd(20187, Psp(ws)); }, "second\n", "third\n"},
      {"double click", [&] { pSecond->OnTreeActivateItem(Psp(ws)); }, strFirst, "second\n"},
      {"two rows, the higher first", [&] { history->OnListMultiCmd(20187, aThirdFirst, Psp(ws)); }, "second\n",
       "third\n"},
    };
    for (const auto& tCase : aCases)
    {
      TEST::ForgetRecorderRun();
      tCase.fnRun();
      const std::vector<std::string> aArgs = TEST::RecorderArgs();
      ASSERT_EQ(aArgs.size(), 3u) << tCase.pszCase;
      EXPECT_EQ(TEST::ReadBytes(aArgs[1]), tCase.strLeft) << tCase.pszCase;
      EXPECT_EQ(TEST::ReadBytes(aArgs[2]), tCase.strRight) << tCase.pszCase;
      EXPECT_TRUE(TEST::IsReadOnly(aArgs[1])) << tCase.pszCase;
    }
    TEST::ForgetRecorderRun();
    ASSERT_TRUE(pSecond->OnTreeCmd(20181, Psp(ws)));
    const std::vector<std::string> aArgs = TEST::RecorderArgs();
    ASSERT_EQ(aArgs.size(), 3u);
    EXPECT_EQ(TEST::ReadBytes(aArgs[1]), "second\n");
    EXPECT_EQ(aArgs[2], ws.Local("a.txt"));

    ASSERT_TRUE(ws.SubmitElsewhere(L"a.txt", "from elsewhere\n"));
    history->Refresh(0, true, false);
    ASSERT_EQ(history->GetChildren()[0].GetType(), NODE_TYPE_FILE_HISTORY_REV);
    VCM::CArray<CNodePtr> aServerAndLocal;
    aServerAndLocal.Add(history->GetChildren()[0]);
    aServerAndLocal.Add(CNodePtr(OwnRowOf(history, 3)));
    EXPECT_TRUE(history->OnListMultiUpdateUI(20187, aServerAndLocal));
    {
      // The box is let through to the toolkit, so that its caption and
      // buttons are those the user sees.
      TEST::TProbeRecord& tRecord = TEST::CProbe::Record();
      tRecord.aMessageBoxes.clear();
      tRecord.aMessageStyles.clear();
      const int nAnswerBefore = tRecord.nMessageBoxAnswer;
      tRecord.nMessageBoxAnswer = -1;
      TEST::CModalDriver tDriver;
      std::string strCaption = "<not shown>";
      long nButtons = -1;
      tDriver.Answer(wxID_OK, [&](wxDialog& dialog) {
        strCaption = dialog.GetTitle().utf8_string();
        if (wxMessageDialog* pBox = dynamic_cast<wxMessageDialog*>(&dialog))
          nButtons = pBox->GetMessageDialogStyle() & (wxOK | wxCANCEL | wxYES_NO);
      });
      TEST::ForgetRecorderRun();
      EXPECT_TRUE(history->OnListMultiCmd(20187, aServerAndLocal, Psp(ws)));
      tRecord.nMessageBoxAnswer = nAnswerBefore;
      EXPECT_EQ(tRecord.aMessageBoxes,
                std::vector<std::string>{"You cannot compare a local revision with a revision from another stream"});
      EXPECT_EQ(tRecord.aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION | wxCENTRE});
      EXPECT_EQ(tDriver.GetEntered().size(), 1u);
      EXPECT_EQ(strCaption, "");
      EXPECT_EQ(nButtons, static_cast<long>(wxOK)) << "OK alone";
      EXPECT_FALSE(TEST::RecorderRan());
    }
    aServerAndLocal.Add(CNodePtr(pSecond));
    EXPECT_FALSE(history->OnListMultiUpdateUI(20187, aServerAndLocal)) << "three rows";

    // A server revision with a submitted one: the lower revision of the
    // stream on the left, in either order of selection.
    CWSFileHistoryBaseRevNode* pGot = OwnRowOf(history, 1);
    ASSERT_NE(pGot, nullptr);
    ASSERT_EQ(pGot->GetType(), NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV);
    for (bool bServerFirst : {true, false})
    {
      VCM::CArray<CNodePtr> aPair;
      aPair.Add(bServerFirst ? history->GetChildren()[0] : CNodePtr(pGot));
      aPair.Add(bServerFirst ? CNodePtr(pGot) : history->GetChildren()[0]);
      TEST::ForgetRecorderRun();
      EXPECT_TRUE(history->OnListMultiCmd(20187, aPair, Psp(ws)));
      const std::vector<std::string> aServerArgs = TEST::RecorderArgs();
      ASSERT_EQ(aServerArgs.size(), 3u) << bServerFirst;
      EXPECT_EQ(TEST::ReadBytes(aServerArgs[1]), strFirst) << bServerFirst;
      EXPECT_EQ(TEST::ReadBytes(aServerArgs[2]), "from elsewhere\n") << bServerFirst;
    }

    // Offline the server's side cannot be fetched: the log pane says so and
    // no comparison starts.
    VCM::CArray<CNodePtr> aPair;
    aPair.Add(history->GetChildren()[0]);
    aPair.Add(CNodePtr(pGot));
    ws.t.pServer->GetConnection()->GoOffline();
    const size_t nRows = TEST::LogPaneRows().size();
    TEST::ForgetRecorderRun();
    EXPECT_TRUE(history->OnListMultiCmd(20187, aPair, Psp(ws)));
    EXPECT_TRUE(HasRowHoldingSince(nRows, "Failed to connect to server"));
    EXPECT_FALSE(TEST::RecorderRan());
  });
}

// A submitted revision whose changeset item the workspace does not keep
// shows no other revision's path or type: a plain edit with both empty.
TEST(FileHistoryGuiTest, ASubmittedRevisionWithoutItsItemShowsNoBorrowedOne)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    // Another file's item of the same changeset stays: it must not be taken.
    ws.workspace->GetDB()->Execute("UPDATE taken_in_change_item SET item_id = item_id + 100000, "
                                   "second_path = 'elsewhere.txt', file_type = 'text/x-other', type = 0",
                                   nullptr);
    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    CWSFileHistoryBaseRevNode* pBare = OwnRowOf(history, 1);
    ASSERT_NE(pBare, nullptr);
    ASSERT_EQ(pBare->GetType(), NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV) << "its changeset is kept";
    EXPECT_FALSE(pBare->GetListColTxt(CWSFileHistoryNode::N_COL_CHANGESET).empty());
    EXPECT_EQ(pBare->GetListColTxt(CWSFileHistoryNode::N_COL_PATH), VCM::CString());
    EXPECT_EQ(pBare->GetListColTxt(CWSFileHistoryNode::N_COL_FILETYPE), VCM::CString());
    EXPECT_EQ(pBare->GetTreeImage(false), static_cast<EImageId>(16));
  });
}

// A stream the server no longer has hides none of the revisions the
// workspace alone keeps: they are listed, and the log pane says the
// server's part is missing.
TEST(FileHistoryGuiTest, OwnRevisionsOutliveTheServersStream)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "a local line\n", true));
    ws.t.tServer.Exec("DELETE FROM stream WHERE id = " + std::to_string(ws.workspace->GetStreamID()));
    VRW::TObjectInvokeRef<VRO::CReposView> view = ws.t.pView->GetReposViewOnline();
    ASSERT_TRUE(view.IsOk());
    // The stream list is asked again, as after a reconnection.
    view->SetStreamEnum(nullptr);
    CWSFileHistoryNodePtr history =
      ws.pMapping->GetWSFileHistoryNode(VCM::CFilePath(L"a.txt"), ws.File(L"a.txt")->GetFile().nID, IMG_APPLICATION);
    const size_t nRows = TEST::LogPaneRows().size();
    history->Refresh(0, true, false);
    std::vector<uint32_t> aRevisions;
    for (int n = 0; n < history->GetChildren().GetCount(); ++n)
    {
      CNodePtr row = history->GetChildren()[n];
      ASSERT_TRUE(row.GetType() == NODE_TYPE_WS_FILE_HISTORY_LOCAL_REV ||
                  row.GetType() == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV)
        << row.GetType();
      aRevisions.push_back(static_cast<CWSFileHistoryBaseRevNode*>(static_cast<CNode*>(row))->GetRevision().Revision);
    }
    EXPECT_EQ(aRevisions, (std::vector<uint32_t>{2, 1}));
    const std::vector<std::string> aLog = TEST::LogPaneRows();
    ASSERT_EQ(aLog.size(), nRows + 1);
    EXPECT_EQ(aLog.back(), "The server history of 'a.txt' is not available.");
  });
}

// The user demo_dev's history of a.txt names for that server revision;
// "<none>" when the history lists no such revision.
std::string ServerUserOf(TFileWs& ws, uint32_t nFileID, uint32_t nRevision)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = ws.t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CFileHistoryEnum> entries =
    view.IsOk() ? view->GetFileHistoryEnum(2, nFileID, 0) : VRW::TObjectInvokeRef<VRO::CFileHistoryEnum>();
  VRO::THistoryItem entry;
  unsigned int nAt = 0;
  for (bool b = entries.IsOk() && entries->GetFirst(entry, nAt); b; b = entries->GetNext(entry, nAt))
    if (entry.nRevision == nRevision)
      return entry.strUser.ToUTF8String();
  return "<none>";
}

// What the workspace took and made, newest first: B's changeset it took
// by an update, A's own submit, A's local revision, the revision it got
// first; none of the server's revisions it holds has a row of its own.
// A submitted row names the user the server's history names for its
// revision: the submitter, or none for the demo's own changesets.
TEST(FileHistoryGuiTest, TheOwnRevisionsListWhatTheWorkspaceTookAndMade)
{
  TEST::RunOnFileWs([](TFileWs& ws) {
    const uint32_t nGot = ws.File(L"a.txt")->GetFile().nRevision;
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "a local line\n", true));
    ASSERT_TRUE(ws.EditAndWrite(L"a.txt", "submitted here\n", false));
    ASSERT_TRUE(SubmitHere(ws, L"Submitted here"));
    ASSERT_TRUE(ws.SubmitElsewhere(L"a.txt", "from elsewhere\n"));
    VRO::CSyncState sync(ws.workspace, nullptr);
    sync.AddFolder(ws.workspace->GetRootFolderID(), 0, VCM::CFilePath());
    ASSERT_TRUE(sync.SyncToLatest(false));
    sync.Finalise();
    // The client's status pass keeps the changesets the update took in.
    ws.workspace->RefreshServerStatus(true);

    CWSFileHistoryNodePtr history = RefreshedHistory(ws);
    std::vector<std::string> aRows;
    for (int n = 0; n < history->GetChildren().GetCount(); ++n)
    {
      CNodePtr row = history->GetChildren()[n];
      aRows.push_back(std::to_string(row.GetType()) + " " +
                      row->GetListColTxt(CWSFileHistoryNode::N_COL_REV).ToUTF8String() + " " +
                      (row.GetType() == NODE_TYPE_WS_FILE_HISTORY_SUBMITTED_REV ? row->GetToolTip().ToUTF8String()
                                                                                : std::string("-")));
    }
    EXPECT_EQ(aRows, (std::vector<std::string>{"120 " + std::to_string(nGot + 2) + " Changed elsewhere",
                                               "120 " + std::to_string(nGot + 1) + " Submitted here", "121  -",
                                               "120 " + std::to_string(nGot) + " " +
                                                 history->GetChildren()[3]->GetToolTip().ToUTF8String()}));
    EXPECT_FALSE(history->GetChildren()[3]->GetToolTip().empty()) << "the first changeset's description";

    std::vector<std::string> aUsers;
    for (int n = 0; n < history->GetChildren().GetCount(); ++n)
      aUsers.push_back(history->GetChildren()[n]->GetListColTxt(CWSFileHistoryNode::N_COL_USER).ToUTF8String());
    const uint32_t nID = ws.File(L"a.txt")->GetFile().nID;
    const std::string strUser = ws.workspace->GetConnection()->GetServerInfo().GetUser().ToUTF8String();
    ASSERT_FALSE(strUser.empty());
    EXPECT_EQ(ServerUserOf(ws, nID, nGot + 2), strUser);
    EXPECT_EQ(aUsers, (std::vector<std::string>{strUser, strUser, "", ServerUserOf(ws, nID, nGot)}))
      << "a local revision names no user";
    EXPECT_EQ(ServerUserOf(ws, nID, nGot), "") << "the demo's changesets have no submitter";
  });
}

} // namespace
} // namespace KOLVEX
