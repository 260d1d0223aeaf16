// The three boxes asked before something is deleted: a workspace (from its
// root's Delete in the full client against the local server, and its
// rules driven through the box's handlers), streams and a shared folder.

#include "PathExists.h"
#include "BarePerspective.h"
#include "DemoReposFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TwoUsersFixture.h"
#include "VROOptionsConfig.h"
#include "VRWWorkspace.h"
#include "VWXDeleteComponentDlg.h"
#include "VWXDeleteStreamDlg.h"
#include "VWXDeleteWorkspaceDlg.h"
#include "VWXDlgConfig.h"
#include "VWXMappingFolderNode.h"
#include "VWXMsgBoxBase.h"
#include "VWXMsgBoxDialog.h"
#include "VWXReposNodeFactory.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CDeleteWorkspaceDlg;

// Handed straight to the root's OnTreeCmd, so no menu has to be opened.
const int ID_DELETE_ROOT = 20166;
// The repository's feature word: workspace changes, which Delete needs.
const char* const WORKSPACE_CHANGES = "demo:128";

// Gives null when the dialog has no such child or the child is no checkbox. Only the stream test
// checks for that; the other callers use the result at once, so pass them IDs the box is known to
// have.
wxCheckBox* Box(wxDialog& dialog, int nId)
{
  return wxDynamicCast(dialog.FindWindow(nId), wxCheckBox);
}

std::string Label(wxDialog& dialog, const char* pszName)
{
  wxStaticText* pText = wxDynamicCast(wxWindow::FindWindowByName(pszName, &dialog), wxStaticText);
  // The box wraps its texts at a space.
  wxString strText = pText != nullptr ? pText->GetLabel() : wxString("<none>");
  strText.Replace("\n", " ");
  return strText.utf8_string();
}

// What the second question of the delete box showed.
struct TSecondQuestion
{
  std::string strCaption;
  std::string strMessage;
  // Starts as true, the wrong answer, so the test fails if the second question never comes up.
  bool bRememberBox = true;
};

} // namespace

// The root's Delete in the full client: the box's texts, the parent box
// following the files box, and the second question asked even with a Yes
// remembered under the name an earlier version gave it. No keeps the box
// open; Cancel then deletes nothing.
TEST(DeleteConfirmationGuiTest, TheRootsDeleteAsksTheFilesQuestionEvenWithARememberedYes)
{
  RunOnDemoRepos({"--repository", WORKSPACE_CHANGES}, [](TDemoRepos& t) {
    const std::string strFolder = wxGetHomeDir().utf8_string() + "/wsA";
    VRW::TObjectRef<VRW::CWorkspace> ws = AddUpdatedWorkspace(t.pView, strFolder, L"Main");
    ASSERT_TRUE(ws.IsOk());
    VWX::CMappingFolderNodePtr root = t.pFactory->GetMappingNode(ws);
    VWX::CMappingFolderNode* pRoot = static_cast<VWX::CMappingFolderNode*>(root);
    ASSERT_NE(pRoot, nullptr);
    // A stored Yes as the settings hold it: show is false, so no asking, and retcode 5103 is the
    // value of wxID_YES. It must be written before the command runs, or the box would have nothing
    // to wrongly obey.
    const VWX::CDlgConfig tRemembered(L"MsgDeleteWorkspaceFolder", 0, 0);
    ASSERT_TRUE(tRemembered.Write(L"show", false));
    ASSERT_TRUE(tRemembered.Write(L"retcode", 5103L));
    // Off at the start, so the files box opens unticked and the scripted tick is a real change. It
    // also gives the last check its meaning: the box is ticked and OK pressed before the No, so
    // true at the end would mean the option was stored too early.
    VRO::COptionsConfig().SetDeleteWSFiles(false);
    // The second question is answered by tDriver.Answer below, so no button's ID is set for the
    // probe here.
    CProbe::Record().nMessageBoxAnswer = -1;

    std::string strCaption, strMessage, strFiles, strParents;
    // Both flags start at the opposite of what is expected, so a step that never ran cannot pass.
    bool bParentsEnabledUnticked = true;
    bool bParentsEnabledTicked = false;
    TSecondQuestion tSecond;
    CModalDriver tDriver;
    // The steps run in order on the first box: read it, tick files, read the parent box again,
    // press OK, press Cancel. OK brings up the second question while this box is still open, and
    // the Cancel step needs the box to have outlived the No.
    tDriver.Script({[&](wxDialog& dialog) {
                      strCaption = dialog.GetTitle().utf8_string();
                      strMessage = Label(dialog, "stcMessage");
                      strFiles = Box(dialog, CDeleteWorkspaceDlg::ID_DELETE_FILES)->GetLabel().utf8_string();
                      strParents = Box(dialog, CDeleteWorkspaceDlg::ID_DELETE_PARENTS)->GetLabel().utf8_string();
                      bParentsEnabledUnticked = Box(dialog, CDeleteWorkspaceDlg::ID_DELETE_PARENTS)->IsEnabled();
                    },
                    CModalDriver::Tick(CDeleteWorkspaceDlg::ID_DELETE_FILES, true),
                    [&](wxDialog& dialog) {
                      bParentsEnabledTicked = Box(dialog, CDeleteWorkspaceDlg::ID_DELETE_PARENTS)->IsEnabled();
                    },
                    CModalDriver::Press("btnOK"), CModalDriver::Press("btnCancel")});
    // Answers the nested question, not the scripted box. Like the script it has to be in place
    // before OnTreeCmd, because the boxes are shown and closed within that call.
    tDriver.Answer(wxID_NO, [&](wxDialog& dialog) {
      // The question may come as the stock message dialog or as the client's own box. The stock
      // one is asked for its caption and message directly, the other is read through its title and
      // its stcMessage text.
      wxMessageDialog* pStock = wxDynamicCast(&dialog, wxMessageDialog);
      tSecond.strCaption = (pStock != nullptr ? pStock->GetCaption() : dialog.GetTitle()).utf8_string();
      tSecond.strMessage =
        pStock != nullptr ? pStock->GetMessage().utf8_string() : Label(dialog, "stcMessage");
      // Without this checkbox the user has no way to silence the question from the box itself.
      tSecond.bRememberBox = dialog.FindWindow(VWX::CMessageBoxBase::ID_DONT_SHOW_AGAIN) != nullptr;
    });
    CBarePerspective tPsp;
    EXPECT_TRUE(pRoot->OnTreeCmd(ID_DELETE_ROOT, VWX::CPerspectivePtr(&tPsp)));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(strCaption, "Delete Workspace");
    EXPECT_EQ(strMessage, "Are you sure you want to delete the Workspace 'Main'?");
    EXPECT_EQ(strFiles, "Delete all files from the folder '" + strFolder + "'?");
    EXPECT_EQ(strParents, "Delete &empty parent folders?");
    EXPECT_FALSE(bParentsEnabledUnticked);
    EXPECT_TRUE(bParentsEnabledTicked);
    EXPECT_EQ(tSecond.strCaption, "Delete All Files & Folders");
    EXPECT_EQ(tSecond.strMessage, "Are you sure you want to delete all files from the folder '" + strFolder + "'?");
    EXPECT_FALSE(tSecond.bRememberBox);
    // Neither the node nor the file on disk may be touched: the No refused the files, and the
    // Cancel dropped the whole deletion.
    EXPECT_FALSE(pRoot->IsRemoved());
    EXPECT_TRUE(TEST::PathExists(strFolder + "/a.txt"));
    EXPECT_FALSE(VRO::COptionsConfig().GetDeleteWSFiles()) << "nothing kept from a box that was cancelled";
  });
}

namespace {

// One row of the rules table: the options stored before the box opens, what the user does, then
// what must hold after ValidateOK. Rows are filled by position, so a new field has to go into each
// row at the same place.
struct TDeleteCase
{
  const char* pszName;
  bool bFilesBefore;
  bool bParentsBefore;
  // Clicks on box 1000, in order.
  std::vector<bool> aFileClicks;
  // Ticked after the file clicks, and by value only; no click handler is called for the parent
  // box.
  bool bParentsTick;
  // The probe's answer to the second question; 0 when none is expected.
  int nSecondAnswer;
  // What ValidateOK answers, then the boxes and the options after it.
  bool bCloses;
  // Read after ValidateOK, so it can differ from the state after the last click: in the No row the
  // tick enabled the parent box, yet it ends disabled.
  bool bParentsEnabled;
  // The flags are what the box hands its caller, the options what is stored for the next time.
  // They part in the No row, where both flags are false but the parent option is still true.
  bool bFilesFlag;
  bool bParentsFlag;
  bool bFilesOption;
  bool bParentsOption;
};

} // namespace

// The box driven through its handlers: what opens enabled and ticked,
// what a click on the files box does to the parent box, and what OK keeps.
TEST(DeleteConfirmationGuiTest, TheDeleteBoxRules)
{
  // The first and last rows both start with files off and parents on. In the first, OK closes the
  // box and stores the parent option as false; in the last, the No leaves the options at false and
  // true. The third row shows that a parent tick lost by unticking files does not return: after
  // the clicks false, true the parent box is enabled but unticked, and false is stored.
  const TDeleteCase aCases[] = {
    {"options off: parents unticked and disabled", false, true, {}, false, 0, true, false, false, false, false,
     false},
    {"unticking files unticks and disables parents", true, true, {false}, false, 0, true, false, false, false, false,
     false},
    {"ticking files again enables parents unticked", true, true, {false, true}, false, wxID_YES, true, true, true,
     false, true, false},
    {"files and parents, Yes", false, false, {true}, true, wxID_YES, true, true, true, true, true, true},
    {"files and parents, No keeps the options as before", false, true, {true}, true, wxID_NO, false, false, false,
     false, false, true},
  };
  // Stands outside the client's run so that the fresh HOME is there before the client starts and
  // goes only after it has ended.
  CGuiHome tHome;
  RunInFullClient([&] {
    for (const TDeleteCase& c : aCases)
    {
      SCOPED_TRACE(c.pszName);
      // All rows share one client, so options and probe records left by the row before are
      // overwritten here. The options must be set before the box is built, as its opening state
      // comes from them.
      VRO::COptionsConfig().SetDeleteWSFiles(c.bFilesBefore);
      VRO::COptionsConfig().SetDeleteWSParentFolders(c.bParentsBefore);
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().nMessageBoxAnswer = c.nSecondAnswer;
      CDeleteWorkspaceDlg box(&MainWindow(), L"Main", L"Delete all files from the folder '/w'?");
      int nResult = 0;
      // Sets the box up without ShowModal, so no modal loop runs and the test can call the
      // handlers itself. The dialog and its checkboxes are asked for only after this.
      ASSERT_FALSE(box.Initialise(nResult));
      VWX::CMessageBoxDialog* pDialog = box.GetDialog();
      ASSERT_NE(pDialog, nullptr);
      wxCheckBox* pParents = pDialog->GetCheckbox(CDeleteWorkspaceDlg::ID_DELETE_PARENTS);
      // The opening state can be checked only where no click has changed it. For the first row,
      // files false and parents true give false && true, so the parent box must be unticked, and
      // it is disabled along with files.
      if (c.aFileClicks.empty())
      {
        EXPECT_EQ(box.GetCheckboxValue(CDeleteWorkspaceDlg::ID_DELETE_FILES), c.bFilesBefore);
        EXPECT_EQ(pParents->GetValue(), c.bFilesBefore && c.bParentsBefore);
        EXPECT_EQ(pParents->IsEnabled(), c.bFilesBefore);
      }
      for (const bool bTick : c.aFileClicks)
      {
        // A click is played in two halves: the new value first, then the handler that reacts to
        // it.
        box.SetCheckboxValue(CDeleteWorkspaceDlg::ID_DELETE_FILES, bTick);
        box.CheckboxClicked(CDeleteWorkspaceDlg::ID_DELETE_FILES, bTick);
        EXPECT_EQ(pParents->IsEnabled(), bTick);
        // Holds for ticking as well as unticking: a click on files never brings a parent tick
        // back.
        EXPECT_FALSE(pParents->GetValue());
      }
      if (c.bParentsTick)
        box.SetCheckboxValue(CDeleteWorkspaceDlg::ID_DELETE_PARENTS, true);
      // Asks the second question, if one is due, and settles flags and options, so everything
      // below has to be read after it.
      EXPECT_EQ(box.ValidateOK(), c.bCloses);
      // Counts the questions as well as their answer: an answer of 0 means that OK with files
      // unticked must ask nothing, any other that it asks exactly once.
      EXPECT_EQ(CProbe::Record().aMessageBoxes.size(), c.nSecondAnswer != 0 ? 1u : 0u);
      EXPECT_EQ(pParents->IsEnabled(), c.bParentsEnabled);
      EXPECT_EQ(box.m_bDeleteFiles, c.bFilesFlag);
      EXPECT_EQ(box.m_bDeleteParentFolders, c.bParentsFlag);
      EXPECT_EQ(VRO::COptionsConfig().GetDeleteWSFiles(), c.bFilesOption);
      EXPECT_EQ(VRO::COptionsConfig().GetDeleteWSParentFolders(), c.bParentsOption);
    }
    // A question already in lower case is asked as it stands; a
    // capitalised one reads on as the sentence's end.
    CDeleteWorkspaceDlg lower(&MainWindow(), L"Main", L"delete every file?");
    // The question is available from the constructor's text alone; Initialise has not been called
    // on this box.
    EXPECT_EQ(lower.GetSecondQuestion().utf8_string(), "delete every file?");
    CDeleteWorkspaceDlg upper(&MainWindow(), L"Main", L"Delete Every file?");
    // Only the first letter is lowered: the capital of "Every" stays.
    EXPECT_EQ(upper.GetSecondQuestion().utf8_string(), "delete Every file?");
  });
}

// The stream box: OK only once the deletion is confirmed, one stream by
// name or several.
TEST(DeleteConfirmationGuiTest, TheStreamBoxWantsItsConfirmationTicked)
{
  CGuiHome tHome;
  RunInFullClient([&] {
    struct TCase
    {
      const wchar_t* pszName;
      const char* pszCaption;
      const char* pszConfirm;
    };
    for (const TCase& c : {TCase{L"Dev", "Delete Stream 'Dev'", "&Permanently delete stream 'Dev'."},
                           TCase{L"", "Delete Multiple Streams", "&Permanently delete these streams."}})
    {
      SCOPED_TRACE(c.pszCaption);
      VWX::CDeleteStreamDlg box(&MainWindow(), c.pszName);
      std::string strCaption, strMessage, strExtra, strConfirm;
      // Both start at the opposite of what is expected, so a skipped step shows up as a failure.
      bool bOKBefore = true;
      bool bOKAfter = false;
      CModalDriver tDriver;
      // The state of OK is brought up to date by an update-UI pass, so one is run before each
      // reading. The first press of OK comes while the button is disabled and must leave the box
      // open, since the tick and the second press follow in the same box.
      tDriver.Script({CModalDriver::UpdateUI(),
                      [&](wxDialog& dialog) {
                        strCaption = dialog.GetTitle().utf8_string();
                        strMessage = Label(dialog, "stcMessage");
                        strExtra = Label(dialog, "stcExtra");
                        wxCheckBox* pConfirm = Box(dialog, VWX::CMessageBoxBase::ID_CONFIRM);
                        strConfirm = pConfirm != nullptr ? pConfirm->GetLabel().utf8_string() : "<none>";
                        bOKBefore = wxWindow::FindWindowByName("btnOK", &dialog)->IsEnabled();
                      },
                      CModalDriver::Press("btnOK"), CModalDriver::Tick(VWX::CMessageBoxBase::ID_CONFIRM, true),
                      CModalDriver::UpdateUI(),
                      [&](wxDialog& dialog) {
                        bOKAfter = wxWindow::FindWindowByName("btnOK", &dialog)->IsEnabled();
                      },
                      CModalDriver::Press("btnOK")});
      EXPECT_EQ(box.ShowModal(), wxID_OK);
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(strCaption, c.pszCaption);
      EXPECT_EQ(strMessage, "Deleting a stream will permanently delete any data associated with this stream.");
      EXPECT_EQ(strExtra, "Any pending change reviews or current changes linked to this stream will also be removed.");
      EXPECT_EQ(strConfirm, c.pszConfirm);
      EXPECT_FALSE(bOKBefore);
      EXPECT_TRUE(bOKAfter);
    }
  });
}

// The shared-folder box starts ticked, keeps an untick through Cancel in
// the settings file and opens unticked the next time.
TEST(DeleteConfirmationGuiTest, TheSharedFolderBoxRemembersItsBoxOnCancel)
{
  CGuiHome tHome;
  RunInFullClient([&] {
    bool bFirst = false;
    std::string strCaption, strMessage, strLabel;
    {
      // The inner block ends this box and its driver before the second box is made, so the second
      // can know of the untick only through what was stored.
      VWX::CDeleteComponentDlg box(&MainWindow(), L"Delete the folder '/lib' from stream 'Dev'?");
      CModalDriver tDriver;
      tDriver.Script({[&](wxDialog& dialog) {
                        strCaption = dialog.GetTitle().utf8_string();
                        strMessage = Label(dialog, "stcMessage");
                        bFirst = Box(dialog, VWX::CDeleteComponentDlg::ID_CHECKBOX)->GetValue();
                        strLabel = Box(dialog, VWX::CDeleteComponentDlg::ID_CHECKBOX)->GetLabel().utf8_string();
                      },
                      CModalDriver::Tick(VWX::CDeleteComponentDlg::ID_CHECKBOX, false),
                      CModalDriver::Press("btnCancel")});
      EXPECT_EQ(box.ShowModal(), wxID_CANCEL);
      // The untick reaches the caller's value too, although the box was left with Cancel.
      EXPECT_FALSE(box.m_bCheckboxValue);
    }
    EXPECT_TRUE(bFirst);
    EXPECT_EQ(strCaption, "Remove Shared Folder");
    EXPECT_EQ(strMessage, "Are you sure you want to remove the shared folder?");
    EXPECT_EQ(strLabel, "Delete the folder '/lib' from stream 'Dev'?");
    const std::string strSettings = DialogSettingsText();
    // The search text spans the section's heading and the line after it, so the entry must come
    // first in its section. The 0 is the untick; the whole file is printed if the text is not
    // found.
    EXPECT_NE(strSettings.find("[Dlgs/MsgComponentDelete]\nCheckbox1000=0"), std::string::npos) << strSettings;

    VWX::CDeleteComponentDlg again(&MainWindow(), L"Delete the folder '/lib' from stream 'Dev'?");
    // Starts as true so that a box that was never shown fails the check.
    bool bSecond = true;
    CModalDriver tDriver;
    tDriver.Answer(wxID_OK, [&](wxDialog& dialog) {
      bSecond = Box(dialog, VWX::CDeleteComponentDlg::ID_CHECKBOX)->GetValue();
    });
    EXPECT_EQ(again.ShowModal(), wxID_OK);
    EXPECT_FALSE(bSecond);
  });
}

} // namespace TEST
} // namespace KOLVEX
