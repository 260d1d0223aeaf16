// The stream folder tree and the two picker dialogs against the demo of
// the local server on 127.0.0.1, in real windows of the full client: the
// folder paths, a refresh that keeps the user's folder, selection by path
// with and without case, the veto; the dialogs' OK and double click, and
// their size kept between two runs (the settings centre a dialog on its
// parent). And the workspace sheet's Streams
// page reached from the repository's "Create Workspace", with the folder
// tree of its multi-path dialog.

#include "DemoReposFixture.h"
#include "DemoWorkspace.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "TreeItemTexts.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMainFrame.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamAndStreamFolderTreeCtrl.h"
#include "VWXStreamFolderSelectionDlg.h"
#include "VWXStreamFolderTreeCtrl.h"
#include "VWXStreamNode.h"
#include "VWXStreamSelectionDlg.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWorkspaceFolderPathDlg.h"
#include "VWXWorkspacePropSheetGenPg.h"
#include "VWXWorkspaceRootFolderDlg.h"
#include "WorkspaceSheetSteps.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

using VWX::CStreamFolderTreeCtrl;

// Ids the demo data gives its entries. The first two are streams. RELEASES is a stream folder with
// an id of its own, so it can be looked up in the tree like a stream and then refused as a pick.
// The tests depend on these numbers, so demo data numbered in another order would break them.
const unsigned int DEMO_DEV = 2;
const unsigned int DEMO_TEST = 3;
const unsigned int RELEASES = 4;
const char NO_STREAM[] = "You must select a stream for this operation";

// Gives the path as UTF-8, so that it can be compared with plain literals. The root gives an empty
// string, and so does a selection that was vetoed while the root was selected.
std::string Selected(CStreamFolderTreeCtrl& tree)
{
  return tree.GetSelectedPath().ToUTF8String();
}

// Every item below the root, each selected in turn: its path, and whether
// it said it was a shared folder.
std::vector<std::string> EveryPath(CStreamFolderTreeCtrl& tree, wxTreeItemId item, bool& bShared)
{
  // The walk puts a parent before its children, so "dir" comes before "dir/sub". It moves the
  // selection as it goes and leaves it on the last item visited. A test that needs a certain
  // selection must set it after this call.
  std::vector<std::string> aPaths;
  // The cookie is local to the call, so the recursion below a child does not disturb the iteration
  // on this level.
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
  {
    // Path and shared flag are both read from the selection, so the item has to be selected before
    // either is asked for.
    tree.SelectItem(child);
    aPaths.push_back(Selected(tree));
    // The flag only ever goes from false to true and is passed down by reference, so one shared
    // folder at any depth is enough to set it. The caller must start it at false.
    bShared = bShared || tree.IsSelectedItemComponent();
    for (const std::string& strBelow : EveryPath(tree, child, bShared))
      aPaths.push_back(strBelow);
  }
  return aPaths;
}

VWX::CNode* Node(VWX::CReposNodeFactory& tFactory, unsigned int nStreamID)
{
  // The CNodePtr ends with the return, so the plain pointer keeps no hold on the node. The tests
  // pass it straight to FindItem and do not store it.
  return static_cast<VWX::CNodePtr>(tFactory.GetStreamNode(nStreamID));
}

// A double click on the item, as the tree reports it.
void Activate(wxTreeCtrl& tree, wxTreeItemId item)
{
  // A failed assertion returns from this function only. The calling step goes on, and its later
  // checks then report what did not happen.
  ASSERT_TRUE(item.IsOk());
  tree.SelectItem(item);
  wxTreeEvent event(wxEVT_TREE_ITEM_ACTIVATED, &tree, item);
  // ProcessEvent runs the handlers before it returns, so a message box or a closed dialog can be
  // checked on the very next line.
  tree.GetEventHandler()->ProcessEvent(event);
}

TEST(StreamPickerDlgGuiTest, TheFolderTreeHoldsPathsInsideTheStream)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    // With this pair of flags the tree stays enabled after a refresh and lets its selection move.
    // The control built at the end of the test takes the opposite pair and does neither.
    CStreamFolderTreeCtrl* pTree = new CStreamFolderTreeCtrl(&MainWindow(), t.pView, true, false);
    pTree->SetSize(300, 300);
    pTree->RefreshFolders(DEMO_DEV, L"demo_dev", VCM::CString());
    EXPECT_EQ(pTree->GetItemText(pTree->GetRootItem()).utf8_string(), "demo_dev");
    EXPECT_EQ(Selected(*pTree), "") << "the root, selected, holds no path";
    EXPECT_TRUE(pTree->IsEnabled());
    bool bShared = false;
    EXPECT_EQ(EveryPath(*pTree, pTree->GetRootItem(), bShared), (std::vector<std::string>{"dir", "dir/sub"}));
    EXPECT_FALSE(bShared);

    ASSERT_TRUE(pTree->SetSelection(VCM::CFilePath(L"dir/sub")));
    // The path passed in differs from the selected folder on purpose. The result "dir/sub" shows
    // that the selection already there wins over the requested "dir".
    pTree->RefreshFolders(DEMO_DEV, L"demo_dev", L"dir");
    EXPECT_EQ(Selected(*pTree), "dir/sub") << "a refresh keeps the user's folder";
    EXPECT_FALSE(pTree->SetSelection(VCM::CFilePath(L"DIR/SUB"))) << "SetSelection matches in exact case";
    EXPECT_EQ(Selected(*pTree), "dir/sub") << "a failed SetSelection changes nothing";
    ASSERT_TRUE(pTree->SetSelection(VCM::CFilePath()));
    EXPECT_EQ(pTree->GetSelection(), pTree->GetRootItem()) << "an empty path selects the root";
    // The control is a child of the main window, which would otherwise keep it for as long as the
    // window lives.
    pTree->Destroy();

    // The path given to a refresh is matched without regard to case, unlike SetSelection:
    // "DIR/SUB" selects "dir/sub". An unknown path leaves the root selected. The demo_test stream
    // has no folders at all, so "dir" finds nothing there and the list of top items is empty.
    struct TCase
    {
      unsigned int nStream;
      const wchar_t* pszSelect;
      std::string strSelected;
      std::vector<std::string> aTop;
    } aCases[] = {
      {DEMO_DEV, L"DIR/SUB", "dir/sub", {"dir"}}, {DEMO_DEV, L"nowhere", "", {"dir"}}, {DEMO_TEST, L"dir", "", {}}};
    for (const TCase& test : aCases)
    {
      // Each case needs a new control, because a refresh of a used one would keep its former
      // folder and ignore the requested path.
      CStreamFolderTreeCtrl* pFresh = new CStreamFolderTreeCtrl(&MainWindow(), t.pView, true, false);
      pFresh->SetSize(300, 300);
      pFresh->RefreshFolders(test.nStream, L"root", test.pszSelect);
      EXPECT_EQ(Selected(*pFresh), test.strSelected) << wxString(test.pszSelect);
      EXPECT_EQ(ChildItemTexts(*pFresh, pFresh->GetRootItem()), test.aTop) << test.nStream;
      pFresh->Destroy();
    }

    // Vetoed, no selection changes, by code either.
    CStreamFolderTreeCtrl* pVetoed = new CStreamFolderTreeCtrl(&MainWindow(), t.pView, false, true);
    pVetoed->SetSize(300, 300);
    pVetoed->RefreshFolders(DEMO_DEV, L"demo_dev", L"dir");
    EXPECT_FALSE(pVetoed->IsEnabled()) << "disabled after the refresh, as asked";
    EXPECT_EQ(pVetoed->GetSelection(), pVetoed->GetRootItem()) << "the root the control starts on; \"dir\" vetoed";
    // The result tells that the path was found in the tree, not that the selection moved. That is
    // why the selected path is checked separately on the next line.
    EXPECT_TRUE(pVetoed->SetSelection(VCM::CFilePath(L"dir/sub")));
    EXPECT_EQ(Selected(*pVetoed), "") << "a vetoed SetSelection changes nothing";
    pVetoed->Destroy();
  });
}

TEST(StreamPickerDlgGuiTest, AWorkspacesFolderTreeHasNoSharedFolders)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CDemoWorkspace tWs(t, L"Mine");
    ASSERT_TRUE(tWs.IsOk());
    CStreamFolderTreeCtrl* pTree = new CStreamFolderTreeCtrl(&MainWindow(), VRW::CWorkspacePtr(tWs.Ref()), true, false);
    pTree->SetSize(300, 300);
    // The stream id is 0 here, as the folders come from the workspace given to the constructor.
    // "Dir" selects "dir", so the requested path ignores case for a workspace too.
    pTree->RefreshFolders(0, L"Mine", L"Dir");
    EXPECT_EQ(Selected(*pTree), "dir");
    bool bShared = false;
    EXPECT_EQ(EveryPath(*pTree, pTree->GetRootItem(), bShared), (std::vector<std::string>{"dir", "dir/sub"}));
    EXPECT_FALSE(bShared);
    pTree->Destroy();
  });
}

TEST(StreamPickerDlgGuiTest, TheStreamDialogTakesAStreamAndRefusesAFolder)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CModalDriver tDriver;
    bool bOpenAfterRefusal = false;
    std::vector<std::string> aBoxes;
    wxSize tSize;
    {
      VWX::CStreamSelectionDlg tDlg(&MainWindow(), t.pFactory, 0);
      // The steps must be scripted before ShowModal, which does not return until the dialog is
      // closed. They run while it is open and pass their findings out through the captured
      // variables.
      tDriver.Script({[&](wxDialog& dialog) {
        VWX::CStreamAndStreamFolderTreeCtrl* pTree = StreamsPageOf(dialog);
        ASSERT_NE(pTree, nullptr);
        // Cleared so that the list copied two lines below holds just the box caused by activating
        // the folder.
        CProbe::Record().aMessageBoxes.clear();
        Activate(*pTree, pTree->FindItem(Node(*t.pFactory, RELEASES)));
        aBoxes = CProbe::Record().aMessageBoxes;
        // A dialog stops being modal once it is told to end, so this shows that the refusal left
        // it open.
        bOpenAfterRefusal = dialog.IsModal();
        dialog.SetSize(wxRect(60, 70, 420, 380));
        // The size is read back instead of assumed, since the window system may not grant exactly
        // 420 by 380.
        tSize = dialog.GetSize();
        // This activation closes the dialog with OK, so the resizing has to come before it.
        Activate(*pTree, pTree->FindItem(Node(*t.pFactory, DEMO_TEST)));
      }});
      EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
      EXPECT_EQ(tDlg.GetStreamID(), DEMO_TEST);
    }
    EXPECT_EQ(aBoxes, std::vector<std::string>{NO_STREAM});
    EXPECT_TRUE(bOpenAfterRefusal);
    EXPECT_NE(DialogSettingsText().find("[Dlgs/StreamSelection]"), std::string::npos) << DialogSettingsText();

    // Reopened at its stored size, centred on its parent as every dialog
    // with a parent is, with the stream preselected.
    wxSize tSizeAgain;
    wxPoint tCentre, tParentCentre;
    unsigned int nSelected = 0;
    VWX::CStreamSelectionDlg tAgain(&MainWindow(), t.pFactory, DEMO_DEV);
    tDriver.Script({[&](wxDialog& dialog) {
                      tSizeAgain = dialog.GetSize();
                      // The centre is the top left corner plus half the size: a dialog of 420 by
                      // 380 at (60, 70) has its centre at (270, 260).
                      tCentre = dialog.GetScreenRect().GetPosition() + dialog.GetSize() / 2;
                      tParentCentre = MainWindow().GetScreenRect().GetPosition() + MainWindow().GetSize() / 2;
                      nSelected = tAgain.GetPanel()->GetSelectedStreamID();
                    },
                    CModalDriver::Press("btnCancel")});
    EXPECT_EQ(tAgain.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(tSizeAgain, tSize);
    // Halving in whole numbers drops the odd pixel of either window, so the centres may differ a
    // little even when the dialog is centred.
    EXPECT_LE(std::abs(tCentre.x - tParentCentre.x), 2) << tCentre.x << " " << tParentCentre.x;
    EXPECT_LE(std::abs(tCentre.y - tParentCentre.y), 2) << tCentre.y << " " << tParentCentre.y;
    EXPECT_EQ(nSelected, DEMO_DEV);
    EXPECT_EQ(tAgain.GetStreamID(), DEMO_DEV) << "a cancel keeps the value";
  });
}

TEST(StreamPickerDlgGuiTest, TheFolderDialogClosesOnOkWithWhateverIsSelected)
{
  RunOnDemoRepos({}, [](TDemoRepos& t) {
    CModalDriver tDriver;
    wxSize tSize;
    {
      VWX::CStreamFolderSelectionDlg tDlg(&MainWindow(), t.pView, DEMO_DEV, L"demo_dev", VCM::CString());
      tDriver.Script({[&](wxDialog& dialog) {
                        dialog.SetSize(wxRect(50, 40, 360, 410));
                        tSize = dialog.GetSize();
                      },
                      CModalDriver::Press("btnOK")});
      EXPECT_EQ(tDlg.ShowModal(), wxID_OK);
      EXPECT_EQ(tDlg.GetStreamFolderPath(), VCM::CString()) << "the root: the stream's top";
    }
    std::string strPreselected;
    wxSize tSizeAgain;
    VWX::CStreamFolderSelectionDlg tAgain(&MainWindow(), t.pView, DEMO_DEV, L"demo_dev", L"DIR");
    tDriver.Script({[&](wxDialog& dialog) {
      strPreselected = Selected(*tAgain.GetTree());
      tSizeAgain = dialog.GetSize();
      // The item activated is the one preselected from "DIR". The dialog then returns "dir", the
      // spelling of the folder in the tree and not that of the argument.
      Activate(*tAgain.GetTree(), tAgain.GetTree()->GetSelection());
    }});
    EXPECT_EQ(tAgain.ShowModal(), wxID_OK) << "a double click is OK";
    EXPECT_EQ(strPreselected, "dir");
    EXPECT_EQ(tAgain.GetStreamFolderPath(), VCM::CString(L"dir"));
    EXPECT_EQ(tSizeAgain, tSize);
    EXPECT_NE(DialogSettingsText().find("[Dlgs/StreamFolderSelection]"), std::string::npos) << DialogSettingsText();
  });
}

TEST(StreamPickerDlgGuiTest, TheWorkspaceSheetPicksFromTheStreamTreeAndItsFolderTree)
{
  RunOnDemoClient({"--repository", "demo:0x18A2"}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    VWX::CReposNodeFactory* pFactory = t.pRepos->GetFactory();
    // Results are collected in the steps and compared after the command returns. An assertion that
    // fails inside a step leaves only that step, and its variables then keep their empty start
    // values.
    bool bHidden = false;
    std::vector<std::string> aTop, aReleases, aFolders, aPaths;
    std::string strProposed;
    CModalDriver tDriver;
    auto fnFolders = [&](wxDialog& dialog) {
      VWX::CWorkspaceFolderPathDlg* pPath = dynamic_cast<VWX::CWorkspaceFolderPathDlg*>(&dialog);
      ASSERT_NE(pPath, nullptr);
      CStreamFolderTreeCtrl& tree = *pPath->GetTree();
      aFolders = ChildItemTexts(tree, tree.GetRootItem());
      bool bShared = false;
      aPaths = EveryPath(tree, tree.GetRootItem(), bShared);
    };
    auto fnMaps = [&](wxDialog& dialog) {
      VWX::CWorkspaceRootFolderDlg* pMaps = dynamic_cast<VWX::CWorkspaceRootFolderDlg*>(&dialog);
      ASSERT_NE(pMaps, nullptr);
      wxCommandEvent tPress;
      // OnAdd opens the next dialog, so the steps for that dialog are scripted before it is
      // called. The same order is kept one level up, where the steps for the root folder dialog
      // are set before btnMultiPath is pressed.
      tDriver.Script({fnFolders, CModalDriver::Press("btnCancel")});
      pMaps->OnAdd(tPress);
    };
    tDriver.Script({[&](wxDialog& dialog) {
                      VWX::CStreamAndStreamFolderTreeCtrl* pTree = StreamsPageOf(dialog);
                      ASSERT_NE(pTree, nullptr);
                      bHidden = pTree->HasFlag(wxTR_HIDE_ROOT);
                      aTop = ChildItemTexts(*pTree, pTree->GetRootItem());
                      const wxTreeItemId releases = pTree->FindItem(Node(*pFactory, RELEASES));
                      ASSERT_TRUE(releases.IsOk());
                      pTree->Expand(releases);
                      aReleases = ChildItemTexts(*pTree, releases);
                      ChooseStream(L"/demo/demo_dev/demo_rel")(dialog);
                    },
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      // The page must have made its proposal before the box is read. For
                      // /demo/demo_dev/demo_rel the proposed folder ends in demo/demo_rel, without
                      // the demo_dev level.
                      strProposed = GeneralPageOf(dialog)->GetDirectoryBox()->GetValue().utf8_string();
                      wxDynamicCast(GeneralPageOf(dialog)->FindWindow(L"chkStoreInHome"), wxCheckBox)->SetValue(true);
                      tDriver.Script({fnMaps, CModalDriver::Press("btnCancel")});
                      // The event carries the button's own id, so a handler bound by id recognises
                      // it, and as a command event it travels up from the button to its parents.
                      wxCommandEvent tPress(wxEVT_BUTTON, dialog.FindWindow(L"btnMultiPath")->GetId());
                      dialog.FindWindow(L"btnMultiPath")->GetEventHandler()->ProcessEvent(tPress);
                    },
                    CModalDriver::PressId(wxID_CANCEL)});
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    // Without this check a dialog that never opened would show up only as empty results.
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(aTop,
              (std::vector<std::string>{"demo", "demo_dev", "demo_test", "releases", "compare_left", "compare_right",
                                        "demo_release"}));
    EXPECT_EQ(aReleases, (std::vector<std::string>{"demo_rel", "archive"}));
    EXPECT_EQ(strProposed, t.strHome + "/kolvex-workspaces/demo/demo_rel");
    // These are the folders of demo_rel, whereas demo_dev has "dir". So the dialog follows the
    // stream chosen on the Streams page in the first step.
    EXPECT_EQ(aFolders, std::vector<std::string>{"src"});
    EXPECT_EQ(aPaths, (std::vector<std::string>{"src", "src/lib"}));
  });
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
