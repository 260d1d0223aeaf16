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
#include "VWXMergeTool.h"
#include "VWXMsgBoxBase.h"
#include "VWXTextCtrl.h"

#include <sys/stat.h>

#include <wx/image.h>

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

const char SAVE_CHANGES[] = "Do you want to save your changes?";
const char DISCARD[] = "Are you sure you want to discard all changes?";
const char UNRESOLVED[] = "The merged file still has unresolved conflicts. Save anyway?";
const char NO_MERGE_TOOL[] = "This program has no merge tool: the file cannot be merged here.";

// Runs the dialog on the files through the client side, the steps inside
// its modal run; answers whether it reported a save.
bool RunDialog(CMergeFiles& files, const std::vector<CModalDriver::TStep>& aSteps, CModalDriver& tDriver,
               const VDB::TMIMERecord& type = CMergeFiles::Type())
{
  files.Open();
  tDriver.Script(aSteps);
  VRW::CWorkspacePtr workspace;
  const VWM::CMergeHeaders headers = CMergeFiles::Headers();
  return VRM::ClientSide().RunMergeDialog(nullptr, files.Stream(0), files.Stream(1), files.Stream(2),
                                          VCM::CString(files.ResultPath()), type, headers.GetTitleText(),
                                          headers.GetFile1Header(), headers.GetFile2Header(), false, workspace);
}

CMergeFrame& Frame(wxDialog& tDialog)
{
  return dynamic_cast<CMergeFrame&>(tDialog);
}

// A command from the dialog's tool bar.
void Tool(wxDialog& tDialog, int nId)
{
  wxCommandEvent event(wxEVT_MENU, nId);
  event.SetEventObject(Frame(tDialog).GetToolBar());
  tDialog.GetEventHandler()->ProcessEvent(event);
}

std::string LineBackground(VWM::CMergeTextCtrl& pane, int nLine)
{
  pane.Update();
  const wxPoint tAt = pane.PointFromPosition(pane.PositionFromLine(nLine));
  const wxPoint tPoint(pane.GetClientSize().GetWidth() / 2, tAt.y + pane.TextHeight(nLine) / 2);
  const wxImage tImage = TEST::ScreenPixels(wxRect(pane.ClientToScreen(tPoint), wxSize(1, 1))).ConvertToImage();
  return wxColour(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0))
    .GetAsString(wxC2S_CSS_SYNTAX)
    .utf8_string();
}

// Answers the next message box with the button, after noting its text;
// bForget ticks "Don't show this dialog again" first.
void AnswerBox(CModalDriver& tDriver, std::vector<std::string>& aAsked, const char* pszButton, bool bForget = false)
{
  std::vector<CModalDriver::TStep> aSteps;
  aSteps.push_back([&aAsked](wxDialog& tBox) { aAsked.push_back(CMergeLook::MessageOf(tBox)); });
  if (bForget)
    aSteps.push_back(CModalDriver::Tick(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN));
  aSteps.push_back(CModalDriver::Press(pszButton));
  tDriver.Script(aSteps);
}

TEST(MergeDialogTest, ShowsBothKindsOfChangeAndSavesTheResult)
{
  TEST::CGuiHome tHome;
  TEST::RunInFullClient([&] {
    CMergeFiles files("a\nb\nc\nd\ne\n", "a\nB\nc\nd\ne\n", "a\nb\nc\nD\ne\n");
    CModalDriver tDriver;
    TEST::CProbe::Record().nMessageBoxAnswer = wxID_NO;
    std::string strTitle;
    std::string strText;
    std::string strSaved;
    bool bSavedInside = false;
    const bool bSaved = RunDialog(files,
                                  {[&](wxDialog& tDialog) {
                                     strTitle = tDialog.GetTitle().utf8_string();
                                     CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                                     strText = CMergeLook::Text(ctrl);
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
    EXPECT_TRUE(bSaved);
    EXPECT_EQ(TEST::CProbe::Record().aMessageBoxes, std::vector<std::string>({SAVE_CHANGES}));
    EXPECT_TRUE(tDriver.AllUsed());
  });
}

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
    bool bSavedAfterNo = true;
    std::string strText;
    std::string strSaved;
    const bool bSaved = RunDialog(files,
                                  {[&](wxDialog& tDialog) {
                                     CMergeCtrl& ctrl = *Frame(tDialog).GetMergeCtrl();
                                     EXPECT_EQ(CMergeLook::Text(ctrl), "\n");
                                     strConflict = LineBackground(*ctrl.GetResultCtrl(), 0);
                                     Tool(tDialog, CMergeCtrl::ID_SAVE);
                                     strAfterNo = files.ResultBytes();
                                     bSavedAfterNo = Frame(tDialog).IsSaved();
                                     Tool(tDialog, CMergeCtrl::ID_SELECT_FILE1);
                                     strText = CMergeLook::Text(ctrl);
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
    ASSERT_NE(pTool, nullptr) << "the program installs the merge tool at start-up";
    CMergeFiles files("x\n", "y\n", "z\n");
    files.Open();
    CModalDriver tDriver;
    std::string strError;
    tDriver.Answer(wxID_OK, [&](wxDialog& tBox) { strError = CMergeLook::MessageOf(tBox); });
    VWX::RemoveMergeTool(pTool);
    VRW::CWorkspacePtr workspace;
    const bool bSaved =
      VRM::ClientSide().RunMergeDialog(nullptr, files.Stream(0), files.Stream(1), files.Stream(2),
                                       VCM::CString(files.ResultPath()), CMergeFiles::Type(), L"notes.txt",
                                       L"file 1", L"file 2", false, workspace);
    VWX::InstallMergeTool(pTool);
    // The error box comes from the frame's log, a posted event.
    EXPECT_TRUE(TEST::WaitFor([&] { return tDriver.AllUsed(); }));
    EXPECT_FALSE(bSaved);
    EXPECT_EQ(strError, NO_MERGE_TOOL);
    EXPECT_EQ(files.ResultBytes(), "y\n");
  });
}

class MergeFrameTest : public TEST::CControlsFixture
{
protected:
  // A merge dialog on the files, run with the steps; answers IsSaved.
  bool Run(CMergeFiles& files, const std::vector<CModalDriver::TStep>& aSteps,
           const VDB::TMIMERecord& type = CMergeFiles::Type())
  {
    files.Open();
    m_pDriver->Script(aSteps);
    CMergeFrame tFrame(m_pHost, files.Stream(0), files.Stream(1), files.Stream(2), VCM::CString(files.ResultPath()),
                       type, CMergeFiles::Headers(), false);
    tFrame.ShowModal();
    return tFrame.IsSaved();
  }

  std::vector<std::string> m_aAsked;
};

TEST_F(MergeFrameTest, ClosingWithAConflictAsksToDiscardIt)
{
  CMergeFiles files("x\n", "y\n", "z\n");
  bool bStillOpen = false;
  const bool bSaved = Run(files, {[&](wxDialog&) { AnswerBox(*m_pDriver, m_aAsked, "btnNo"); }, CModalDriver::Close(),
                                  [&](wxDialog& tDialog) {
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
  CMergeFiles files("a\nb\n", "a\nB\n", "a\nb\n");
  ::chmod(files.ResultPath().c_str(), 0444);
  bool bStillOpen = false;
  const bool bSaved =
    Run(files, {[&](wxDialog&) {
                  AnswerBox(*m_pDriver, m_aAsked, "btnYes");
                  m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { m_aAsked.push_back(CMergeLook::MessageOf(tBox)); });
                },
                CModalDriver::Close(),
                [&](wxDialog& tDialog) {
                  bStillOpen = tDialog.IsShown();
                  AnswerBox(*m_pDriver, m_aAsked, "btnCancel", true);
                },
                CModalDriver::Close(), [&](wxDialog&) { AnswerBox(*m_pDriver, m_aAsked, "btnNo", true); },
                CModalDriver::Close()});
  EXPECT_TRUE(bStillOpen);
  EXPECT_FALSE(bSaved);
  EXPECT_EQ(m_aAsked, std::vector<std::string>({SAVE_CHANGES, "File is Readonly. Make file writable before saving.",
                                                SAVE_CHANGES, SAVE_CHANGES}));
  EXPECT_FALSE(Run(files, {CModalDriver::Close()}));
  EXPECT_EQ(m_aAsked.size(), 4u) << "the remembered No answered";
  EXPECT_EQ(files.ResultBytes(), "a\nB\n");
  EXPECT_TRUE(m_pDriver->AllUsed());
}

TEST_F(MergeFrameTest, OptionsOfATypeWithoutAFilterSayHowToMakeOne)
{
  CMergeFiles files("a\n", "b\n", "a\n");
  Run(files,
      {[&](wxDialog& tDialog) {
         m_pDriver->Answer(wxID_OK, [&](wxDialog& tBox) { m_aAsked.push_back(CMergeLook::MessageOf(tBox)); });
         Tool(tDialog, CMergeCtrl::ID_OPTIONS);
         AnswerBox(*m_pDriver, m_aAsked, "btnNo");
       },
       CModalDriver::Close()},
      CMergeFiles::Type(L"", L"text/x-foo"));
  EXPECT_EQ(m_aAsked, std::vector<std::string>({"You must create a file type filter for 'text/x-foo' using 'Tools | "
                                                "Options...'",
                                                SAVE_CHANGES}));
}

} // namespace
} // namespace KOLVEX
