// The Move/Rename dialog of a stream in the full client against the local
// server's demo repository: what it shows, the question a move, a rename or
// both ask, the refusals before the question, No that keeps the dialog as
// it was, Yes that sends one request and closes it, Cancel that sends none,
// the remembered answers of the question, and the stream node's command
// after which the tree shows the stream in its new folder.

#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "VWXCommonMenu.h"
#include "VWXDlgConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXFrame.h"
#include "VWXMoveStreamDlg.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamTreeCtrl.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::TDemoRepos;

// The same id finds the item in the node's menu and is then passed to OnTreeCmd, so the last test
// ties the menu entry to the command it runs.
const unsigned int CMD_MOVE_RENAME = 20139;
const long QUESTION_STYLE = 1162;
const long REFUSAL_STYLE = 260;
// Compared whole with the recorded box, so the leading space, the quotes and the blank line all
// count.
const char MOVE_OLD_TO_RELEASES[] = " 'demo_old' will be moved to '/releases'.\n\nAre you sure you want to continue?";

// Returns the record by value: one taken before a move keeps its old name and nParentID, so the
// tests call this again after the dialog has closed.
VRO::TStream RecordOf(TDemoRepos& t, const wchar_t* pszName)
{
  return TEST::StreamNamed(t, pszName);
}

// Counts by the text of the server's log, whatever status the line reports, so a refused request
// counts as much as a successful one. A count of 0 therefore means that nothing was sent, not
// merely that nothing moved.
size_t MoveRequests(TDemoRepos& t)
{
  const std::string strLog = t.tServer.Log();
  size_t nCount = 0;
  for (size_t nAt = strLog.find(" move to folder "); nAt != std::string::npos;
       nAt = strLog.find(" move to folder ", nAt + 1))
    ++nCount;
  return nCount;
}

// The cast is to a reference, so a step that meets some other dialog, such as a message box,
// throws std::bad_cast instead of going on with a null pointer.
CMoveStreamDlg& Dlg(wxDialog& tDialog)
{
  return dynamic_cast<CMoveStreamDlg&>(tDialog);
}

wxTreeCtrl* Folders(wxDialog& tDialog)
{
  return Dlg(tDialog).GetStreamTree()->GetFoldersTree();
}

std::string Selected(wxDialog& tDialog)
{
  wxTreeCtrl* pTree = Folders(tDialog);
  return pTree->GetItemText(pTree->GetSelection()).utf8_string();
}

// Picks the folder of that name ("" the top level) as a click would.
CModalDriver::TStep Pick(const std::string& strName)
{
  // The step runs on a later loop turn, long after Pick has returned, so it holds its own copy of
  // the name.
  return [strName](wxDialog& tDialog) {
    wxTreeCtrl* pTree = Folders(tDialog);
    // A depth-first walk with an explicit stack. Children are pushed in order and taken from the
    // back, so the last sibling's branch is searched first; with two folders of one name, that
    // decides which is picked.
    std::vector<wxTreeItemId> aOpen{pTree->GetRootItem()};
    while (!strName.empty() && !aOpen.empty())
    {
      const wxTreeItemId item = aOpen.back();
      aOpen.pop_back();
      // The root is passed over even if its text matches, because the top level is asked for with
      // the empty name.
      if (pTree->GetItemText(item).utf8_string() == strName && item != pTree->GetRootItem())
      {
        pTree->SelectItem(item);
        return;
      }
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = pTree->GetFirstChild(item, cookie); child.IsOk();
           child = pTree->GetNextChild(item, cookie))
        aOpen.push_back(child);
    }
    // Reached with a name only when the whole tree was searched in vain. The assertion then leaves
    // this step alone: the selection stays as it was and the script's later steps still run. With
    // the empty name the loop was never entered and the root is selected.
    ASSERT_TRUE(strName.empty()) << "no folder " << strName;
    pTree->SelectItem(pTree->GetRootItem());
  };
}

// Only the pointer is kept until the step runs, so the text must outlive the script, as a string
// literal does. SetValue also sends the text event, which ChangeValue would not.
CModalDriver::TStep Name(const wchar_t* pszName)
{
  return [pszName](wxDialog& tDialog) { Dlg(tDialog).GetNameField()->SetValue(pszName); };
}

// Sets the answer the probe gives to the client's message boxes from this step on. It must come
// before the Press that raises the question, and it stays in force for later boxes until it is set
// again.
CModalDriver::TStep AnswerWith(int nAnswer)
{
  return [nAnswer](wxDialog&) { CProbe::Record().nMessageBoxAnswer = nAnswer; };
}

// The dialog is never shown here: the folder tree, the selection and the name must all be in place
// once the constructor returns. "archive" is selected because demo_old lies in it.
TEST(MoveStreamDlgGuiTest, ShowsTheFoldersWithTheStreamsFolderPickedAndItsName)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, L"demo_old"));
    CStreamTreeCtrl* pTree = tDlg.GetStreamTree();
    ASSERT_NE(pTree, nullptr);
    ASSERT_EQ(pTree->GetPageCount(), 1u);
    EXPECT_EQ(pTree->GetPageText(0).utf8_string(), "Folders");
    EXPECT_EQ(pTree->GetPageToolTip(0).utf8_string(), "View of all Stream Folders");
    EXPECT_EQ(pTree->GetFoldersTree()->GetItemText(pTree->GetFoldersTree()->GetSelection()).utf8_string(), "archive");
    ASSERT_NE(tDlg.GetNameField(), nullptr);
    EXPECT_EQ(tDlg.GetNameField()->GetValue().utf8_string(), "demo_old");
    EXPECT_EQ(tDlg.GetNameField()->GetName(), "edtStreamName");
  });
}

TEST(MoveStreamDlgGuiTest, NoKeepsTheChoiceYesMovesOnceAndCloses)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, L"demo_old"));
    CModalDriver tDriver;
    // One script covers both presses of OK in a single ShowModal. After the No, the checking step
    // runs in the same dialog, and the second press picks no folder again, so it can succeed only
    // if the first choice was kept.
    tDriver.Script({Pick("releases"), AnswerWith(wxID_NO), CModalDriver::Press("btnOK"),
                    [&](wxDialog& tDialog) {
                      EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{MOVE_OLD_TO_RELEASES});
                      EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{QUESTION_STYLE});
                      EXPECT_TRUE(tDialog.IsShown()) << "No keeps the dialog open";
                      EXPECT_EQ(Selected(tDialog), "releases");
                      EXPECT_EQ(Dlg(tDialog).GetNameField()->GetValue().utf8_string(), "demo_old");
                      // The No must stop the move before anything goes to the server; the single
                      // request counted after ShowModal then belongs to the Yes.
                      EXPECT_EQ(MoveRequests(t), 0u);
                    },
                    AnswerWith(wxID_YES), CModalDriver::Press("btnOK")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    EXPECT_EQ(MoveRequests(t), 1u);
    EXPECT_TRUE(t.tServer.LogHas("name 'demo_old': status 0"));
    // The log shows that the request was accepted; this checks that the stream's record names the
    // new folder too.
    EXPECT_EQ(RecordOf(t, L"demo_old").nParentID, RecordOf(t, L"releases").nID);
  });
}

TEST(MoveStreamDlgGuiTest, CancelSendsNothing)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, L"demo_old"));
    CModalDriver tDriver;
    // Both the folder and the name are changed first, so Cancel has something to drop: it must
    // neither ask nor send.
    tDriver.Script({Pick("releases"), Name(L"renamed"), CModalDriver::Press("btnCancel")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    EXPECT_EQ(MoveRequests(t), 0u);
  });
}

TEST(MoveStreamDlgGuiTest, AFolderMovedAndRenamedAtOnceAsksBothAndTheServerKeepsItsStreams)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream archive = RecordOf(t, L"archive");
    CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, archive);
    CModalDriver tDriver;
    tDriver.Script({Pick(""), Name(L"attic"), AnswerWith(wxID_YES), CModalDriver::Press("btnOK")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
    // One box holds both parts, the rename first. The move part already uses the new name, so it
    // reads 'attic' and not 'archive', and the top level appears as an empty name.
    EXPECT_EQ(CProbe::Record().aMessageBoxes,
              std::vector<std::string>{" 'archive' will be renamed to 'attic'.\n\n 'attic' will be moved to ''.\n\n"
                                       "Are you sure you want to continue?"});
    const VRO::TStream attic = RecordOf(t, L"attic");
    // The same id under the new name shows that the folder was changed in place. demo_old, checked
    // below, still has that id as its parent, so it went along without a request of its own.
    EXPECT_EQ(attic.nID, archive.nID);
    EXPECT_EQ(attic.nParentID, 0u) << "at the top level";
    EXPECT_EQ(RecordOf(t, L"demo_old").nParentID, archive.nID);
    EXPECT_TRUE(t.tServer.LogHas("stream " + std::to_string(archive.nID) + " move to folder 0 name 'attic': status 0"));
  });
}

// Each case runs OK once with the folder tree and name as given; the
// dialog stays open with one box of its own text and style.
TEST(MoveStreamDlgGuiTest, EachRefusalComesBeforeTheQuestionAndKeepsTheDialogOpen)
{
  // A pszFolder equal to the item's present folder means no move: demo_old with "archive" and its
  // own name changes nothing, while "archive" with demo_older is a rename alone. The a^b case also
  // picks a new folder, yet only the name is complained of, so that refusal comes before any
  // question about the move. The last case does reach the question, and No keeps its dialog open
  // like the others.
  const struct
  {
    const char* pszWhat;
    const wchar_t* pszItem;
    const char* pszFolder;
    const wchar_t* pszName;
    const char* pszBox;
    long nStyle;
  } aCases[] = {
    {"nothing changed", L"demo_old", "archive", L"demo_old", "No changes have been made", REFUSAL_STYLE},
    {"an empty name", L"demo_old", "archive", L"", "An invalid name has been entered", REFUSAL_STYLE},
    {"a name the rule refuses", L"demo_old", "releases", L"a^b", "An invalid name has been entered", REFUSAL_STYLE},
    {"a folder into itself", L"releases", "releases", L"releases",
     "You cannot move a stream folder to be a child of itself or one of its children.", REFUSAL_STYLE},
    {"a folder below itself", L"releases", "archive", L"releases",
     "You cannot move a stream folder to be a child of itself or one of its children.", REFUSAL_STYLE},
    {"a rename alone", L"demo_old", "archive", L"demo_older",
     " 'demo_old' will be renamed to 'demo_older'.\n\nAre you sure you want to continue?", QUESTION_STYLE},
  };
  TEST::RunOnDemoRepos({}, [&](TDemoRepos& t) {
    for (const auto& tCase : aCases)
    {
      SCOPED_TRACE(tCase.pszWhat);
      // The cases share one client and one probe record, so both lists are emptied for each case;
      // otherwise a box from the case before would break the comparison with a one-element list.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      // Should a refusal be missing and the question come up in its place, No keeps the dialog
      // open and sends nothing, so the case fails on the box's text without moving a stream under
      // the cases that follow.
      CProbe::Record().nMessageBoxAnswer = wxID_NO;
      CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, tCase.pszItem));
      CModalDriver tDriver;
      tDriver.Script({Pick(tCase.pszFolder), Name(tCase.pszName), CModalDriver::Press("btnOK"),
                      [&](wxDialog& tDialog) {
                        EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{tCase.pszBox});
                        EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{tCase.nStyle});
                        EXPECT_TRUE(tDialog.IsShown());
                      },
                      CModalDriver::Press("btnCancel")});
      EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    }
    // Checked once for all the cases together, since none of them may get as far as a request.
    EXPECT_EQ(MoveRequests(t), 0u);
  });
}

// Leaves the user reading the stream alone, by its own access list
// (method 172: stream, count, then user and permission each).
void DenyMoves(TDemoRepos& t, unsigned int nStreamID)
{
  // The order of the Adds is the layout of the call: the stream, a count of 1, then the one entry,
  // user 0 with permission 0x2. Another entry would need a higher count as well.
  VCM::CBuffer arguments;
  arguments.Add(static_cast<uint32_t>(nStreamID));
  arguments.Add(static_cast<uint32_t>(1));
  arguments.Add(static_cast<uint32_t>(0));
  arguments.Add(static_cast<uint32_t>(0x2));
  VCM::CBuffer reply = t.pView->GetReposViewOnline()->MethodCall(172, arguments, false);
  // Starts at a value other than 0, so a status that was never filled in cannot pass for success.
  uint8_t nStatus = 0xFF;
  reply.Get(nStatus);
  ASSERT_EQ(nStatus, 0);
}

// Looks at the newest row alone, so it must run right after the press it checks, before anything
// else is logged. The emptiness check comes first because back() on an empty vector is undefined.
CModalDriver::TStep LastLogRow(const char* pszRow)
{
  return [pszRow](wxDialog& tDialog) {
    EXPECT_TRUE(tDialog.IsShown());
    const std::vector<std::string> aRows = TEST::LogPaneRows();
    ASSERT_FALSE(aRows.empty());
    EXPECT_EQ(aRows.back(), pszRow);
  };
}

// The server's two kinds of refusal: each an error line of the log pane
// naming the item, the dialog left open.
TEST(MoveStreamDlgGuiTest, AServerRefusalIsAnErrorLineAndTheDialogStaysOpen)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    const VRO::TStream old = RecordOf(t, L"demo_old");
    // Set once for both presses of OK: each has to get past the question for the server to be the
    // one that refuses.
    CProbe::Record().nMessageBoxAnswer = wxID_YES;
    CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, old);
    CModalDriver tDriver;
    // The order matters. The first press is made while the user may still move the stream, so it
    // is refused with status 1 and gives the general line. Only then is the permission taken away,
    // and the name is put back, so the second press meets status 4 and gives the permissions line.
    // The folder is not picked again, which relies on the dialog keeping "releases" after a
    // refusal.
    tDriver.Script({Pick("releases"), Name(L"DEMO_DEV"), CModalDriver::Press("btnOK"),
                    LastLogRow("Failed to move 'demo_old'. Check the event log for further details."),
                    [&](wxDialog&) { DenyMoves(t, old.nID); }, Name(L"demo_old"), CModalDriver::Press("btnOK"),
                    LastLogRow("Failed to move 'demo_old'. You do not have the necessary permissions."),
                    CModalDriver::Press("btnCancel")});
    EXPECT_EQ(tDlg.ShowModal(), wxID_CANCEL);
    EXPECT_TRUE(t.tServer.LogHas("name 'DEMO_DEV': status 1"));
    EXPECT_TRUE(t.tServer.LogHas("name 'demo_old': status 4"));
  });
}

// The question's own box, shown by the client: the probe lets it through.
TEST(MoveStreamDlgGuiTest, ARememberedNoIsAskedAgainARememberedYesIsTaken)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CProbe::Record().nMessageBoxAnswer = -1;
    const CDlgConfig tConfig(CMoveStreamDlg::PSZ_MSG_NAME, 0, 0);
    // The two values stand for a box the user asked not to see again: show is false and retcode
    // holds the answer given then, here No.
    tConfig.Write(L"show", false);
    tConfig.Write(L"retcode", static_cast<long>(wxID_NO));
    {
      CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, L"demo_old"));
      CModalDriver tDriver;
      std::string strCaption;
      tDriver.Script({Pick("releases"), CModalDriver::Press("btnOK")});
      // Queued after the script because actions are taken in the order the dialogs open: the Move
      // dialog first, then its question. The caption is read in the inspection callback, while the
      // box exists.
      tDriver.Answer(wxID_YES, [&](wxDialog& tBox) { strCaption = tBox.GetTitle().utf8_string(); });
      EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
      EXPECT_EQ(tDriver.GetEntered().size(), 2u) << "the question was shown again";
      EXPECT_EQ(strCaption, "Move Stream");
    }
    // Both values are written again, so the second half does not depend on what the box shown in
    // the first half left in the settings.
    tConfig.Write(L"show", false);
    tConfig.Write(L"retcode", static_cast<long>(wxID_YES));
    {
      // The record is fetched anew: demo_old is in releases by now, so picking archive is a real
      // change and not "No changes have been made".
      CMoveStreamDlg tDlg(&TEST::MainWindow(), t.pView, RecordOf(t, L"demo_old"));
      CModalDriver tDriver;
      // No answer is queued for a box, so if the question were shown after all, the driver would
      // fail the test and cancel it.
      tDriver.Script({Pick("archive"), CModalDriver::Press("btnOK")});
      EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
      EXPECT_EQ(tDriver.GetEntered().size(), 1u) << "the remembered Yes stands for the question";
    }
    EXPECT_EQ(RecordOf(t, L"demo_old").nParentID, RecordOf(t, L"archive").nID);
  });
}

TEST(MoveStreamDlgGuiTest, TheStreamNodesMoveRenameMovesItAndTheTreeFollows)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    CStreamNode* pOld = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(RecordOf(t, L"demo_old").nID));
    CStreamNode* pReleases = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(RecordOf(t, L"releases").nID));
    CStreamNode* pArchive = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(RecordOf(t, L"archive").nID));
    ASSERT_TRUE(pOld != nullptr && pReleases != nullptr && pArchive != nullptr);
    CCommonMenu tMenu(&TEST::MainFrame(), false, false, false);
    pOld->PopulateTreeMenu(tMenu);
    // The item is looked up only after Finalise, so it is the finished menu that is checked for
    // label and help text.
    tMenu.Finalise(CNodePtr(pOld), CNodePtr(pArchive), nullptr);
    wxMenuItem* pItem = tMenu.FindItem(CMD_MOVE_RENAME);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetItemLabel().utf8_string(), "&Move/Rename");
    EXPECT_EQ(pItem->GetHelp().utf8_string(),
              "Move the stream/folder to amother existing steam folder or Rename the stream/folder");

    // Both folders are refreshed before the command, so the tree holds demo_old under archive to
    // begin with. The count of 1 matters at the end, when archive must have no children left.
    pReleases->Refresh(0, true, false);
    pArchive->Refresh(0, true, false);
    ASSERT_EQ(pArchive->GetChildren().GetCount(), 1);
    CModalDriver tDriver;
    // Queued before OnTreeCmd, which opens the dialog itself. AllUsed then shows that a dialog did
    // open and take the script; without it, a command that did nothing would be noticed only by
    // the tree check.
    tDriver.Script({Pick("releases"), AnswerWith(wxID_YES), CModalDriver::Press("btnOK")});
    EXPECT_TRUE(pOld->OnTreeCmd(CMD_MOVE_RENAME, CPerspectivePtr()));
    EXPECT_TRUE(tDriver.AllUsed());
    auto fnHolds = [](CStreamNode* pFolder, const char* pszName) {
      for (int n = 0; n < pFolder->GetChildren().GetCount(); ++n)
        if (pFolder->GetChildren()[n]->GetTreeTxt().utf8_string() == pszName)
          return true;
      return false;
    };
    // Waits for the tree instead of looking once, so the nodes may catch up after OnTreeCmd has
    // returned. Both halves are needed: the first alone would pass with demo_old listed in both
    // folders, the second alone with it lost from the tree.
    EXPECT_TRUE(TEST::IdleUntil(
      [&] { return fnHolds(pReleases, "demo_old") && pArchive->GetChildren().GetCount() == 0; }))
      << "demo_old under releases and nothing left under archive";
  });
}

} // namespace
} // namespace KOLVEX
