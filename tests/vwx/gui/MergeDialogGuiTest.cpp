// The merge dialog: as the running client opens it for the connection
// layer (its title, saving and the question before a conflict is saved,
// the conflict colour on the screen, taking a side from its tool bar; the
// client's start-up probe answers its questions there), and on a frame of
// the controls fixture, whose message boxes are real: the questions of
// closing with their remembered answers.

#include "ControlsFixture.h"
#include "GuiHarness.h"
#include "MergeViewFixture.h"
#include "ModalDriver.h"
#include "VRMClientSide.h"
#include "VRWWorkspacePtr.h"
#include "VWMMergeCtrl.h"
#include "VWMMergeData.h"
#include "VWMMergeFrame.h"
#include "VWMMergeTextCtrl.h"
#include "VWXFindDlg.h"
#include "VWXMergeTool.h"
#include "VWXMsgBoxBase.h"
#include "VWXTextCtrl.h"
#include "WaitFor.h"

#include <sys/stat.h>

#include <wx/image.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace KOLVEX {
namespace {

using TEST::CMergeFiles;
using TEST::CMergeLook;
using TEST::CModalDriver;
using VWM::CMergeCtrl;
using VWM::CMergeFrame;

// The box texts are compared character for character, so a changed wording in the program fails
// the tests that use them.
const char SAVE_CHANGES[] = "Do you want to save your changes?";
const char DISCARD[] = "Are you sure you want to discard all changes?";
const char UNRESOLVED[] = "The merged file still has unresolved conflicts. Save anyway?";
const char NO_MERGE_TOOL[] = "This program has no merge tool: the file cannot be merged here.";

// Runs the dialog on the files through the client side, the steps inside
// its modal run; answers whether it reported a save.
bool RunDialog(CMergeFiles& files, const std::vector<CModalDriver::TStep>& aSteps, CModalDriver& tDriver,
               const VDB::TMIMERecord& type = CMergeFiles::Type())
{
  // The steps are handed to the driver before the call below, which does not return until the
  // dialog has closed; a script set after it would come too late to close the dialog.
  files.Open();
  tDriver.Script(aSteps);
  VRW::CWorkspacePtr workspace;
  const VWM::CMergeHeaders headers = CMergeFiles::Headers();
  return VRM::ClientSide().RunMergeDialog(nullptr, files.Stream(0), files.Stream(1), files.Stream(2),
                                          VCM::CString(files.ResultPath()), type, headers.GetTitleText(),
                                          headers.GetFile1Header(), headers.GetFile2Header(), false, workspace);
}

// The driver passes its steps a plain wxDialog. The cast to a reference throws std::bad_cast when
// another dialog came up instead, so a step cannot go on with the wrong window.
CMergeFrame& Frame(wxDialog& tDialog)
{
  return dynamic_cast<CMergeFrame&>(tDialog);
}

// A command from the dialog's tool bar.
void Tool(wxDialog& tDialog, int nId)
{
  wxCommandEvent event(wxEVT_MENU, nId);
  // Names the tool bar as the sender, as for a real click on a tool.
  event.SetEventObject(Frame(tDialog).GetToolBar());
  // ProcessEvent runs the handlers before it returns, so a step can read the dialog's state or the
  // result file directly after calling Tool.
  tDialog.GetEventHandler()->ProcessEvent(event);
}

// Reads the colour from the screen itself, not from the pane's style settings, so it tells what
// the user sees. The pane must be visible and uncovered at the sampled point, and the line must be
// scrolled into view.
std::string LineBackground(VWM::CMergeTextCtrl& pane, int nLine)
{
  // Carries out pending painting first; without it the pixel could still show the line as it was
  // before the last command.
  pane.Update();
  const wxPoint tAt = pane.PointFromPosition(pane.PositionFromLine(nLine));
  // Half the pane's width and half the line's height. With the one-letter lines used here, this
  // point lies well to the right of the text, so the pixel is background and not part of a letter.
  const wxPoint tPoint(pane.GetClientSize().GetWidth() / 2, tAt.y + pane.TextHeight(nLine) / 2);
  const wxImage tImage = TEST::ScreenPixels(wxRect(pane.ClientToScreen(tPoint), wxSize(1, 1))).ConvertToImage();
  // The CSS form of an opaque colour is "rgb(255, 170, 170)", which is the form the expectations
  // are written in.
  return wxColour(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0))
    .GetAsString(wxC2S_CSS_SYNTAX)
    .utf8_string();
}

// Answers the next message box with the button, after noting its text;
// bForget ticks "Don't show this dialog again" first.
void AnswerBox(CModalDriver& tDriver, std::vector<std::string>& aAsked, const char* pszButton, bool bForget = false)
{
  // The order matters: the text is read while the box is still there, the tick has to be set
  // before the button, and the button ends the box. The list is captured by reference, so it must
  // live until the box has been answered.
  std::vector<CModalDriver::TStep> aSteps;
  aSteps.push_back([&aAsked](wxDialog& tBox) { aAsked.push_back(CMergeLook::MessageOf(tBox)); });
  if (bForget)
    aSteps.push_back(CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN));
  aSteps.push_back(CModalDriver::Press(pszButton));
  // This only prepares the answer. Call it before the action that raises the box, because that
  // action is held up until the box is closed.
  tDriver.Script(aSteps);
}

// File 1 changes row 1 to B and file 2 changes row 3 to D. The two changes do not touch, so both
// go into the result with no choice by the user. The result file begins with file 1's text, so it
// is the D in the saved bytes that shows the save took place.
TEST(MergeDialogTest, ShowsBothKindsOfChangeAndSavesTheResult)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    CMergeFiles files("a\nb\nc\nd\ne\n", "a\nB\nc\nd\ne\n", "a\nb\nc\nD\ne\n");
    CModalDriver tDriver;
    // Boxes of the running client are not shown here: the probe notes their texts and gives this
    // answer to each of them.
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    std::string strTitle;
    std::string strText;
    std::string strSaved;
    bool bSavedInside = false;
    const bool bSaved = RunDialog(files,
                                  {[&](wxDialog& tDialog) {
                                     // What the step sees is copied into variables outside it,
                                     // because the dialog is at hand only while the step runs and
                                     // the values are checked after it has closed.
                                     strTitle = tDialog.GetTitle().utf8_string();
                                     CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                                     strText = CMergeLook::Text(ctrl);
                                     // Markers are read as a bit mask per row: bit 2 stands on the
                                     // row taken from file 1, bit 3 on the row taken from file 2.
                                     // Comparing the whole mask also rules out further markers on
                                     // the row.
                                     EXPECT_EQ(CMergeLook::Markers(ctrl, 1), 1 << 2);
                                     EXPECT_EQ(CMergeLook::Markers(ctrl, 3), 1 << 3);
                                     EXPECT_FALSE(ctrl.GetMergeData()->HasConflict());
                                     Tool(tDialog, CMergeCtrl::ID_SAVE);
                                     strSaved = files.ResultBytes();
                                     bSavedInside = Frame(tDialog).IsSaved();
                                   },
                                   CModalDriver::Close()},
                                  tDriver);
    EXPECT_EQ(strTitle, "Kolvex Merge - [notes.txt]");
    EXPECT_EQ(strText, "a\nB\nc\nD\ne\n");
    EXPECT_EQ(strSaved, "a\nB\nc\nD\ne\n");
    EXPECT_TRUE(bSavedInside);
    // The probe answers No to the question on closing, yet the dialog reports a save: the No does
    // not take back what the tool bar command had already written.
    EXPECT_TRUE(bSaved);
    // The single entry shows that saving without a conflict asks nothing; the question belongs to
    // the closing.
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>({SAVE_CHANGES}));
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

// All three versions differ in their one row, so neither side can be taken by itself. The step
// saves twice: first with the conflict open, where the probe's No stops it, then after taking file
// 1, where no question about conflicts comes up.
TEST(MergeDialogTest, AConflictIsSavedOnlyWhenTheUserAgrees)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    CMergeFiles files("x\n", "y\n", "z\n");
    CModalDriver tDriver;
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    std::string strConflict;
    std::string strTaken;
    std::string strAfterNo;
    // Starts as true, so that the check for false below fails if the step did not get as far as
    // setting it.
    bool bSavedAfterNo = true;
    std::string strText;
    std::string strSaved;
    const bool bSaved = RunDialog(files,
                                  {[&](wxDialog& tDialog) {
                                     CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                                     // An open conflict stands in the result as an empty row, with
                                     // neither y nor z in it.
                                     EXPECT_EQ(CMergeLook::Text(ctrl), "\n");
                                     strConflict = LineBackground(*ctrl.GetResultCtrl(), 0);
                                     Tool(tDialog, CMergeCtrl::ID_SAVE);
                                     strAfterNo = files.ResultBytes();
                                     // The result file begins as "y" and is also "y" once file 1
                                     // is taken, so its bytes cannot tell the two saves apart.
                                     // IsSaved can, and is therefore read between them.
                                     bSavedAfterNo = Frame(tDialog).IsSaved();
                                     Tool(tDialog, CMergeCtrl::ID_SELECT_FILE1);
                                     strText = CMergeLook::Text(ctrl);
                                     // Once a side is taken, the row carries the same marker as a
                                     // change that came from file 1 without a conflict, and its
                                     // colour changes with it.
                                     EXPECT_EQ(CMergeLook::Markers(ctrl, 0), 1 << 2);
                                     strTaken = LineBackground(*ctrl.GetResultCtrl(), 0);
                                     Tool(tDialog, CMergeCtrl::ID_SAVE);
                                     strSaved = files.ResultBytes();
                                   },
                                   CModalDriver::Close()},
                                  tDriver);
    EXPECT_EQ(strConflict, "rgb(255, 170, 170)");
    EXPECT_EQ(strAfterNo, "y\n") << "the result file as it was";
    EXPECT_FALSE(bSavedAfterNo);
    EXPECT_EQ(strText, "y\n");
    EXPECT_EQ(strTaken, "rgb(176, 223, 186)");
    EXPECT_EQ(strSaved, "y\n");
    EXPECT_TRUE(bSaved);
    // One question per attempt that needed it, in order: the first save asks about the conflict,
    // the second save asks nothing, and closing asks about the changes.
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>({UNRESOLVED, SAVE_CHANGES}));
  });
}

// The client reaches the dialog only through the tool its program
// installs; without one it says so and the result stays as it was.
TEST(MergeDialogTest, WithoutTheMergeToolTheClientSaysSoAndMergesNothing)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    VWX::IMergeTool* pTool = VWX::MergeTool();
    // Checked before anything is removed. A failed ASSERT returns from this lambda, so the removal
    // and the later reinstalling are then skipped together.
    ASSERT_NE(pTool, nullptr) << "the program installs the merge tool at start-up";
    CMergeFiles files("x\n", "y\n", "z\n");
    files.Open();
    CModalDriver tDriver;
    std::string strError;
    // Set before the call, so the answer is waiting whenever the error box appears, even after
    // RunMergeDialog has returned.
    tDriver.Answer(wxID_OK, [&](wxDialog& tBox) { strError = CMergeLook::MessageOf(tBox); });
    VWX::RemoveMergeTool(pTool);
    VRW::CWorkspacePtr workspace;
    const bool bSaved = VRM::ClientSide().RunMergeDialog(nullptr, files.Stream(0), files.Stream(1), files.Stream(2),
                                                         VCM::CString(files.ResultPath()), CMergeFiles::Type(),
                                                         L"notes.txt", L"file 1", L"file 2", false, workspace);
    // Put back before any of the checks, so the client has its merge tool again whatever they
    // find.
    VWX::InstallMergeTool(pTool);
    // The error box comes from the frame's log, a posted event.
    EXPECT_TRUE(TEST::WaitFor([&] { return tDriver.AllUsed(); }));
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(strError, NO_MERGE_TOOL);
    EXPECT_EQ(files.ResultBytes(), "y\n");
  });
}

// Builds the merge frame directly on the fixture's host window, without the client and its probe.
// Message boxes are therefore real dialogs, and each one a test expects needs an answer from the
// fixture's driver.
class MergeFrameTest : public TEST::CControlsFixture
{
protected:
  // A merge dialog on the files, run with the steps; answers IsSaved.
  bool Run(CMergeFiles& files, const std::vector<CModalDriver::TStep>& aSteps,
           const VDB::TMIMERecord& type = CMergeFiles::Type(), bool bLargeToolbar = false)
  {
    // Opens the files anew on each call, so one test can run several dialogs on the same set.
    files.Open();
    m_pDriver->Script(aSteps);
    CMergeFrame tFrame(m_pHost, files.Stream(0), files.Stream(1), files.Stream(2), VCM::CString(files.ResultPath()),
                       type, CMergeFiles::Headers(), bLargeToolbar);
    // Blocks while the scripted steps run; the last step has to close the dialog. IsSaved is read
    // afterwards while the frame, a local, still exists.
    tFrame.ShowModal();
    return tFrame.IsSaved();
  }

  // Texts of the boxes in the order they came up. The list is not cleared between two calls of Run
  // in one test, so it can also show that a second run added nothing.
  std::vector<std::string> m_aAsked;
};

// With a conflict open, closing asks whether to discard and not whether to save. The first close
// is answered No and must leave the dialog up for the next step; the second is answered Yes, ends
// it and leaves the result file as it was.
TEST_F(MergeFrameTest, ClosingWithAConflictAsksToDiscardIt)
{
  CMergeFiles files("x\n", "y\n", "z\n");
  bool bStillOpen = false;
  const bool bSaved = Run(files, {[&](wxDialog&) { AnswerBox(*m_pDriver, m_aAsked, "btnNo"); }, CModalDriver::Close(),
                                  [&](wxDialog& tDialog) {
                                    // Noted before the second answer is prepared, while only the
                                    // first close has happened.
                                    bStillOpen = tDialog.IsShown();
                                    AnswerBox(*m_pDriver, m_aAsked, "btnYes");
                                  },
                                  CModalDriver::Close()});
  EXPECT_TRUE(bStillOpen);
  EXPECT_FALSE(bSaved);
  EXPECT_EQ(m_aAsked, std::vector<std::string>({DISCARD, DISCARD}));
  EXPECT_EQ(files.ResultBytes(), "y\n");
  EXPECT_TRUE(m_pDriver->AllUsed());
}

// Yes on a read-only result keeps the dialog open; a Cancel is never
// remembered; a remembered No closes the next dialog without asking.
TEST_F(MergeFrameTest, TheSaveQuestionOnClosingRemembersOnlyYesOrNo)
{
  // Only file 1 differs from the base, so there is no conflict and closing asks the save question.
  CMergeFiles files("a\nb\n", "a\nB\n", "a\nb\n");
  ::chmod(files.ResultPath().c_str(), 0444);
  bool bStillOpen = false;
  const bool bSaved =
    Run(files, {[&](wxDialog&) {
                  AnswerBox(*m_pDriver, m_aAsked, "btnYes");
                  // Yes leads to a second box, the refusal for the read-only file, so two answers
                  // have to be ready before this one close.
                  m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { m_aAsked.push_back(CMergeLook::MessageOf(tBox)); });
                },
                CModalDriver::Close(),
                [&](wxDialog& tDialog) {
                  bStillOpen = tDialog.IsShown();
                  // The tick is set and then Cancel pressed. The dialog stays open, and the next
                  // close must ask again, which it would not do if the Cancel had been remembered.
                  AnswerBox(*m_pDriver, m_aAsked, "btnCancel", true);
                },
                CModalDriver::Close(), [&](wxDialog&) { AnswerBox(*m_pDriver, m_aAsked, "btnNo", true); },
                CModalDriver::Close()});
  EXPECT_TRUE(bStillOpen);
  EXPECT_FALSE(bSaved);
  // Three closes give four texts: the question and the read-only message for Yes, the question for
  // Cancel, and the question for No.
  EXPECT_EQ(m_aAsked, std::vector<std::string>({SAVE_CHANGES, "File is Readonly. Make file writable before saving.",
                                                SAVE_CHANGES, SAVE_CHANGES}));
  // This script holds nothing but the close, with no answer prepared for a box. The dialog has to
  // end on the No remembered from the run before.
  EXPECT_FALSE(Run(files, {CModalDriver::Close()}));
  EXPECT_EQ(m_aAsked.size(), 4u) << "the remembered No answered";
  EXPECT_EQ(files.ResultBytes(), "a\nB\n");
  EXPECT_TRUE(m_pDriver->AllUsed());
}

// The type passed to Run has an empty first argument, and its second one, text/x-foo, is what the
// message must quote. The options command is expected to end in that message.
TEST_F(MergeFrameTest, OptionsOfATypeWithoutAFilterSayHowToMakeOne)
{
  CMergeFiles files("a\n", "b\n", "a\n");
  Run(files,
      {[&](wxDialog& tDialog) {
         // Prepared before the command, because the box it raises has to be answered before the
         // step can go on.
         m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { m_aAsked.push_back(CMergeLook::MessageOf(tBox)); });
         Tool(tDialog, CMergeCtrl::ID_OPTIONS);
         // Prepared only after the first box is done. File 1's change makes the closing ask, and
         // this No lets the dialog go without saving.
         AnswerBox(*m_pDriver, m_aAsked, "btnNo");
       },
       CModalDriver::Close()},
      CMergeFiles::Type(L"", L"text/x-foo"));
  EXPECT_EQ(m_aAsked, std::vector<std::string>({"You must create a file type filter for 'text/x-foo' using 'Tools | "
                                                "Options...'",
                                                SAVE_CHANGES}));
}

// The dialog's update-UI answer for a command, as its tool bar asks it.
bool Enabled(wxDialog& tDialog, int nId)
{
  wxUpdateUIEvent event(nId);
  event.SetEventObject(Frame(tDialog).GetToolBar());
  // The starting value is enabled, so a command that no handler answers counts as enabled. A false
  // result therefore means that a handler refused the command.
  event.Enable(true);
  tDialog.GetEventHandler()->ProcessEvent(event);
  return !event.GetSetEnabled() || event.GetEnabled();
}

// Tells which window opened a dialog by comparing its parent with the known panes. For an
// unexpected parent it gives the class and window name, so a failed comparison shows who the owner
// was.
std::string OwnerOf(wxDialog& tDialog, CMergeCtrl& ctrl)
{
  wxWindow* pParent = tDialog.GetParent();
  if (pParent == ctrl.GetResultCtrl())
    return "result pane";
  if (pParent == &ctrl)
    return "merge view";
  return pParent != nullptr
           ? wxString(pParent->GetClassInfo()->GetClassName()).utf8_string() + " " + pParent->GetName().utf8_string()
           : std::string("none");
}

// Raises the top-level window first, since a window in the background may not get the keyboard.
// The focus can arrive later through events, so the function waits for it and answers false if it
// does not come.
bool Focus(wxWindow* pWindow)
{
  wxGetTopLevelParent(pWindow)->Raise();
  pWindow->SetFocus();
  return TEST::WaitFor([&] { return pWindow->HasFocus(); });
}

// Copies the selected rows into a std::vector, which the checks can compare and print. Rows count
// from 0: row 19 is the line a user calls 20.
std::vector<unsigned int> Selected(CMergeCtrl& ctrl)
{
  std::vector<unsigned int> aRows;
  for (int i = 0; i < ctrl.GetSelection().GetCount(); ++i)
    aRows.push_back(ctrl.GetSelection()[i]);
  return aRows;
}

// 30 lines; file 1 changes lines 5, 15 and 25, file 2 line 10.
std::string Lines(int nVersion)
{
  std::string strText;
  for (int i = 0; i < 30; ++i)
  {
    const bool bChanged = (nVersion == 1 && (i == 5 || i == 15 || i == 25)) || (nVersion == 2 && i == 10);
    strText += (bChanged ? "changed " : "line ") + std::to_string(i) + (i == 8 ? " mark" : "") + "\n";
  }
  return strText;
}

// The 17 tools with their separators, 24 x 24 with large images and
// 16 x 16 without; the original-change tool and command are the host's,
// and the dialog has none.
TEST_F(MergeFrameTest, TheToolBarHoldsTheMergeToolsInOrder)
{
  // The order is part of the check. An id of -1 stands for a separator; the other ids are plain
  // numbers, so giving a command a new number fails here. Tips and help texts must match exactly.
  const struct
  {
    int nId;
    const char* pszTip;
    const char* pszHelp;
  } aTools[] = {
    {20383, "Save", "Write the Merged file to disk"},
    {-1, "", ""},
    {20386, "Undo... (Ctrl+Z)", "Undo"},
    {-1, "", ""},
    {20303, "Find... (Ctrl+F)", "Launch the Find dialog"},
    {20305, "Find Next (F3)", "Find the next occurance of the specified text"},
    {20306, "Find Previous(Shift+F3)", "Find the previous occurance of the specified text"},
    {-1, "", ""},
    {20324, "Show previous change (Shift+F7)", "Navigate to the previous changes"},
    {20325, "Show next change (F7)", "Navigate to the next changes"},
    {-1, "", ""},
    {20381, "Show prev conflict (Shift+F7)", "Navigate to the previous conflict"},
    {20382, "Show next conflict (F7)", "Navigate to the next conflict"},
    {-1, "", ""},
    {20332, "View Original Change", "Toggles whether the original server changes are shown"},
    {-1, "", ""},
    {20377, "Select Left Change", "Select the left change to be added to the merge file"},
    {20378, "Select Right Change", "Select the right change to be added to the merge file"},
    {-1, "", ""},
    {20323, "Increase text size", "Increases the text size"},
    {20322, "Decrease text size", "Decreases the text size"},
    {-1, "", ""},
    {20321, "Show/Hide line numbers",
     "Toggles whether the numbers for each line should be displayed down the left margin"},
    {-1, "", ""},
    {20331, "Options", "Launch the options dialog"},
  };
  CMergeFiles files(Lines(0), Lines(1), Lines(2));
  for (bool bLarge : {true, false})
  {
    Run(files,
        {[&](wxDialog& tDialog) {
           wxToolBar* pToolBar = Frame(tDialog).GetToolBar();
           // Has to be an ASSERT: the loop below uses the tool bar's count to index the table, so
           // more tools than entries would read past its end.
           ASSERT_EQ(pToolBar->GetToolsCount(), sizeof(aTools) / sizeof(aTools[0]));
           for (size_t i = 0; i < pToolBar->GetToolsCount(); ++i)
           {
             const wxToolBarToolBase* pTool = pToolBar->GetToolByPos(static_cast<int>(i));
             if (aTools[i].nId < 0)
             {
               EXPECT_TRUE(pTool->IsSeparator()) << i;
               continue;
             }
             EXPECT_EQ(pTool->GetId(), aTools[i].nId) << i;
             EXPECT_EQ(pTool->GetShortHelp().utf8_string(), aTools[i].pszTip) << i;
             EXPECT_EQ(pTool->GetLongHelp().utf8_string(), aTools[i].pszHelp) << i;
             // The line number tool is the one that stays pressed; the others must be plain
             // buttons.
             EXPECT_EQ(pTool->CanBeToggled(), aTools[i].nId == 20321) << i;
           }
           EXPECT_EQ(pToolBar->GetToolBitmapSize(), bLarge ? wxSize(24, 24) : wxSize(16, 16));
           // Asks the dialog's handlers directly. The checks after UpdateWindowUI look at the
           // tools themselves, so they also cover the way from the handler's answer to the tool's
           // state.
           EXPECT_FALSE(Enabled(tDialog, CMergeCtrl::ID_TOGGLE_ORIGINAL));
           EXPECT_FALSE(Enabled(tDialog, CMergeCtrl::ID_VIEW_ORIGINAL));
           EXPECT_TRUE(Enabled(tDialog, CMergeCtrl::ID_NEXT_CHANGES));
           // Tool states normally follow in idle time. This sends the update events at once, so
           // the states read below are current.
           pToolBar->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
           EXPECT_FALSE(pToolBar->GetToolEnabled(CMergeCtrl::ID_TOGGLE_ORIGINAL));
           EXPECT_FALSE(pToolBar->GetToolEnabled(CMergeCtrl::ID_UNDO)) << "nothing typed";
           EXPECT_TRUE(pToolBar->GetToolEnabled(CMergeCtrl::ID_SAVE));
           // The merged changes make the closing ask in both rounds of the loop, so each round
           // prepares its own No.
           AnswerBox(*m_pDriver, m_aAsked, "btnNo");
         },
         CModalDriver::Close()},
        CMergeFiles::Type(), bLarge);
  }
  EXPECT_TRUE(m_pDriver->AllUsed());
}

// Commands reach the focused pane first: with the result pane focused its
// editor takes go-to-line and line numbers for itself; with a side pane
// focused they are the merge view's.
TEST_F(MergeFrameTest, CommandsGoToTheFocusedPaneFirst)
{
  CMergeFiles files(Lines(0), Lines(1), Lines(2));
  // Whose go-to-line came up: the editor's or the merge view's.
  std::string strGotoOwner[2];
  // Index 0 of each margin array is the width before the line number command and index 1 the width
  // after it. In strGotoOwner, 0 is the run with the result pane focused and 1 the one with a side
  // pane focused.
  std::vector<unsigned int> aAfterGoto;
  int nSideMargin[2] = {0, 0};
  int nResultMargin[2] = {0, 0};
  Run(files, {[&](wxDialog& tDialog) {
                CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                VWM::CMergeTextCtrl* pResult = ctrl.GetResultCtrl();
                // The focus decides who gets the command, so the test stops here if it could not
                // be set.
                ASSERT_TRUE(Focus(pResult));
                // Notes who owns the go-to-line dialog and cancels it, so this first round moves
                // nothing.
                m_pDriver->Script({[&](wxDialog& tGoto) { strGotoOwner[0] = OwnerOf(tGoto, ctrl); },
                                   CModalDriver::EndWith(wxID_CANCEL)});
                Tool(tDialog, CMergeCtrl::ID_GOTO_LINE);
                nSideMargin[0] = ctrl.GetTextMargin();
                nResultMargin[0] = pResult->GetMarginWidth(0);
                wxCommandEvent tNumbers(wxEVT_MENU, CMergeCtrl::ID_SHOW_LINE_NUMBERS);
                // A toggle tool sends its new state with the command, which Tool does not do, so
                // the event is built by hand. A margin of width 0 sends 1 to turn the numbers on,
                // any other width sends 0, so the width has to change whatever the setting was at
                // the start.
                tNumbers.SetInt(nResultMargin[0] == 0 ? 1 : 0);
                tNumbers.SetEventObject(Frame(tDialog).GetToolBar());
                tDialog.GetEventHandler()->ProcessEvent(tNumbers);
                nSideMargin[1] = ctrl.GetTextMargin();
                nResultMargin[1] = pResult->GetMarginWidth(0);

                ASSERT_TRUE(Focus(ctrl.GetLeftCtrl()));
                // The dialog takes the line number as users count it: 20 typed here must select
                // row 19.
                m_pDriver->Script({[&](wxDialog& tGoto) { strGotoOwner[1] = OwnerOf(tGoto, ctrl); },
                                   CModalDriver::TypeInFirstText(L"20"), CModalDriver::Press("btnOK")});
                Tool(tDialog, CMergeCtrl::ID_GOTO_LINE);
                aAfterGoto = Selected(ctrl);
                AnswerBox(*m_pDriver, m_aAsked, "btnNo");
              },
              CModalDriver::Close()});
  EXPECT_EQ(strGotoOwner[0], "result pane") << "the editor's own go-to-line";
  EXPECT_EQ(strGotoOwner[1], "merge view");
  EXPECT_EQ(aAfterGoto, std::vector<unsigned int>({19}));
  EXPECT_NE(nResultMargin[0], nResultMargin[1]) << "the result pane's numbers toggled";
  // Shows that the result pane's editor kept the command for itself and did not pass it on to the
  // merge view.
  EXPECT_EQ(nSideMargin[0], nSideMargin[1]) << "the side panes' numbers untouched";
  EXPECT_TRUE(m_pDriver->AllUsed());
}

// The keys act in the dialog: F7 and Shift+F7 step, Ctrl+F opens find,
// F3 and Shift+F3 find again either way.
TEST_F(MergeFrameTest, TheKeysStepAndFindInTheDialog)
{
  CMergeFiles files(Lines(0), Lines(1), Lines(2));
  // Selections in the order they are noted: at opening, after F7, F7 and Shift+F7, after F3, and
  // after Shift+F3.
  std::vector<std::vector<unsigned int>> aSteps;
  bool bFindOpen = false;
  Run(files, {[&](wxDialog& tDialog) {
                CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                VWX::CTextCtrl* pLeft = ctrl.GetLeftCtrl();
                ASSERT_TRUE(Focus(pLeft));
                wxUIActionSimulator& tKeys = TEST::Input();
                // Nothing has been pressed yet; the expected 5 is the first change, selected when
                // the dialog opens.
                aSteps.push_back(Selected(ctrl));
                for (int nModifier : {wxMOD_NONE, wxMOD_NONE, wxMOD_SHIFT})
                {
                  tKeys.Char(WXK_F7, nModifier);
                  // The simulated key comes in as ordinary input, so events have to be handled
                  // before the selection is read.
                  TEST::CControlsFixture::Settle();
                  aSteps.push_back(Selected(ctrl));
                }
                tKeys.Char('F', wxMOD_CONTROL);
                TEST::CControlsFixture::Settle();
                // The find dialog does not block: the step goes on while it is open and fills it
                // in directly.
                VWX::CFindDlg* pFind = ctrl.GetFindDlg();
                bFindOpen = pFind != nullptr;
                ASSERT_NE(pFind, nullptr);
                pFind->GetFindCombo()->SetValue(L"mark");
                // Hidden and the focus given back to the left pane, so that F3 is pressed in the
                // pane and not in the find dialog.
                pFind->Hide();
                ASSERT_TRUE(Focus(pLeft));
                tKeys.Char(WXK_F3);
                TEST::CControlsFixture::Settle();
                aSteps.push_back(Selected(ctrl));
                // F3 has already selected row 8, and Shift+F3 is to end there too. Moving the
                // selection to row 20 first makes sure that the last 8 comes from a search
                // backwards and is not left over.
                ctrl.SetSelection(VCM::CArray<unsigned int>());
                VCM::CArray<unsigned int> arrRow;
                arrRow.Add(20);
                ctrl.SetSelection(arrRow);
                tKeys.Char(WXK_F3, wxMOD_SHIFT);
                TEST::CControlsFixture::Settle();
                aSteps.push_back(Selected(ctrl));
                AnswerBox(*m_pDriver, m_aAsked, "btnNo");
              },
              CModalDriver::Close()});
  EXPECT_TRUE(bFindOpen);
  // F7 goes from 5 to 15 and 25, and Shift+F7 back to 15; row 10, changed by file 2, is no stop
  // while the left pane has the focus. The marked row 8 lies above row 15, so the forward search
  // has to come round to it, while from row 20 it is found going back.
  EXPECT_EQ(aSteps, (std::vector<std::vector<unsigned int>>{{5}, {15}, {25}, {15}, {8}, {8}}));
  EXPECT_TRUE(m_pDriver->AllUsed());
}

} // namespace
} // namespace KOLVEX
