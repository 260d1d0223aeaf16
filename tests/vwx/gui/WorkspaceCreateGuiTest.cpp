// Creating a workspace from the Workspaces perspective's "Create Workspace"
// and the repository's "Create &Workspace" in the full client against the local server: the sheet, its proposals, the
// registration and the first update, and the workspace's perspective.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "ToolsOptions.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXDlgConfig.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXPerspective.h"
#include "VWXPropertySheetBase.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXWorkspacePropSheetGenPg.h"
#include "VWXWsPsp.h"
#include "WorkspaceSheetSteps.h"

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;
using VWX::CWorkspacePropSheetGenPg;

const char DEMO_FLAGS[] = "demo:0x18A2";

// Reads in binary mode, so line endings reach the comparison unchanged. A file that cannot be
// opened gives an empty string.
std::string ReadFile(const std::string& strPath)
{
  std::ifstream in(strPath, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// True when the owner, the group or others may write: mode 0644 gives true, 0444 false. A missing
// file gives false too, so a caller that expects a read-only file has to check separately that it
// exists.
bool Writable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

// A missing box gives "-", which keeps it apart from a box that is there but empty.
std::string Text(wxTextCtrl* pBox) { return pBox != nullptr ? pBox->GetValue().utf8_string() : std::string("-"); }

// Refreshes the node before reading it, so a call changes the tree as well as reporting on it. The
// texts come in the order of the children.
std::vector<std::string> ChildTexts(VWX::CNode& node)
{
  node.Refresh(0, true, false);
  std::vector<std::string> aTexts;
  for (int i = 0; i < node.GetChildren().GetCount(); ++i)
    aTexts.push_back(node.GetChildren()[i]->GetTreeTxt().ToUTF8String());
  return aTexts;
}

// Compares whole texts: "demo_dev" does not match the entry "demo_dev [/demo/demo_dev]".
bool Lists(const std::vector<std::string>& aTexts, const std::string& strText)
{
  return std::find(aTexts.begin(), aTexts.end(), strText) != aTexts.end();
}

// Null while a perspective of another class is active; the waits below use that as the sign that
// the workspace's perspective has not opened yet.
VWX::CWsPsp* ActiveWorkspacePsp()
{
  return dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
}

} // namespace

// Takes the sheet through to OK and then follows the one new workspace by the ID in its server
// record: from there to its root node, its database file and the perspective that shows it. The
// files on disk are checked against the folder the sheet proposed.
TEST(WorkspaceCreateGuiTest, CreateWorkspaceRegistersFillsAndOpensTheWorkspace)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    // View > Perspective > Workspaces.
    wxCommandEvent tWorkspaces(wxEVT_MENU, VWX::FrameDefs::ID_PSP_WORKSPACES);
    MainFrame().GetEventHandler()->ProcessEvent(tWorkspaces);
    VWX::CPerspectivePtr workspacesPsp = MainFrame().GetActivePerspective();
    ASSERT_EQ(workspacesPsp->GetType(), VWX::PSP_WORKSPACES);
    const std::string strFolder = t.strHome + "/kolvex-workspaces/demo/demo_dev";
    std::string strTitle, strProposed, strName, strHelp;
    CModalDriver tDriver;
    // The order matters: the folder and name proposals depend on the chosen stream, so the stream
    // comes first, then the page gets its chance to propose, and only then are the boxes read. OK
    // accepts the proposals untouched.
    tDriver.Script({[&](wxDialog& dialog) {
                      strTitle = dialog.GetTitle().utf8_string();
                      strHelp = static_cast<VWX::CPropertySheetBase&>(dialog).GetHelpLocation().ToUTF8String();
                      ChooseStream(L"/demo/demo_dev")(dialog);
                    },
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      CWorkspacePropSheetGenPg* pPage = GeneralPageOf(dialog);
                      ASSERT_NE(pPage, nullptr);
                      strProposed = Text(pPage->GetDirectoryBox());
                      strName = Text(pPage->GetNameBox());
                    },
                    CModalDriver::PressId(wxID_OK)});
    // The perspective's own "Create Workspace" tool.
    VWX::CMyWorkspacesPsp* pWorkspaces = dynamic_cast<VWX::CMyWorkspacesPsp*>(workspacesPsp.GetPerspective());
    ASSERT_NE(pWorkspaces, nullptr);
    ASSERT_TRUE(ClickTool(pWorkspaces->GetFilterTB(), 20123));
    // The strings compared below are filled in by the script's steps, so nothing is looked at
    // until the last step has been used.
    ASSERT_TRUE(IdleUntil([&] { return tDriver.AllUsed(); }));
    EXPECT_EQ(strTitle, "New 'demo' Workspace");
    EXPECT_EQ(strHelp, "kolvex-user-guide:ch05s04.html") << "Help opens Creating a workspace";
    EXPECT_EQ(strProposed, strFolder);
    EXPECT_EQ(strName, "demo_dev");

    const std::vector<WIRE::TWorkspaceRecord> aOnServer = ServerWorkspaces(*t.pRepos);
    ASSERT_EQ(aOnServer.size(), 1u);
    EXPECT_EQ(aOnServer[0].streamId, 2u);
    EXPECT_EQ(aOnServer[0].friendlyName, "demo_dev");

    EXPECT_EQ(ReadFile(strFolder + "/a.txt"), "a 5\n");
    // Existence is checked on its own because Writable is also false for a file that is not there.
    for (const char* pszFile : {"/a.txt", "/dir/a.txt", "/dir/b.txt", "/dir/sub/c.txt"})
    {
      EXPECT_TRUE(wxFileExists(strFolder + pszFile)) << pszFile;
      EXPECT_FALSE(Writable(strFolder + pszFile)) << pszFile << " is read-only after a check-in";
    }
    CMappingFolderNode* pRoot = RootOf(t, aOnServer[0].id);
    ASSERT_NE(pRoot, nullptr);
    const std::string strDB = pRoot->GetMappingFactory()->GetWorkspace()->GetDBPath().ToUTF8String();
    // Searching backwards from position 0 can match only at the very start, so the result is 0
    // exactly when the path begins with this prefix. The database lies inside the workspace's
    // folder here, not in the home folder's own .kolvex.
    EXPECT_EQ(strDB.rfind(strFolder + "/.kolvex/", 0), 0u) << strDB;
    EXPECT_TRUE(wxFileExists(strDB));

    ASSERT_TRUE(IdleUntil([] { return ActiveWorkspacePsp() != nullptr; })) << "the workspace's perspective opens";
    // Compares node addresses: the perspective must show the very node the factory gives for this
    // ID, not another node of the same workspace.
    EXPECT_EQ(ActiveWorkspacePsp()->GetWorkspace().operator->(), pRoot);
    EXPECT_TRUE(Lists(ChildTexts(*t.pRepos), "demo_dev [/demo/demo_dev]"));
    EXPECT_EQ(MainFrame().GetWorkspacesCtrl()->GetWorkspace().operator->(), pRoot);

    // Away and back: the workspace's entry in the Workspaces list opens its
    // perspective again.
    MainFrame().CreateMyWorkspacesPerspective(VWX::CReposNodePtr(t.pRepos));
    // Without this the wait below could be met by the perspective that was open before, and would
    // say nothing about the activation.
    ASSERT_EQ(ActiveWorkspacePsp(), nullptr);
    EXPECT_TRUE(pRoot->OnListActivateItem(MainFrame().GetActivePerspective()));
    ASSERT_TRUE(IdleUntil([] { return ActiveWorkspacePsp() != nullptr; }));
    const std::vector<std::string> aRoot = ChildTexts(*pRoot);
    EXPECT_TRUE(Lists(aRoot, "dir") && Lists(aRoot, "a.txt")) << ::testing::PrintToString(aRoot);
    // The search comes after ChildTexts has refreshed the root, so it goes through the children as
    // they are now. Only the raw pointer is kept, and it is used before the root is refreshed
    // again.
    VWX::CNode* pDir = nullptr;
    for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
      if (pRoot->GetChildren()[i]->GetTreeTxt() == L"dir")
        pDir = static_cast<VWX::CNode*>(pRoot->GetChildren()[i]);
    ASSERT_NE(pDir, nullptr);
    const std::vector<std::string> aDir = ChildTexts(*pDir);
    EXPECT_TRUE(Lists(aDir, "a.txt") && Lists(aDir, "b.txt") && Lists(aDir, "sub")) << ::testing::PrintToString(aDir);
  });
}

// The Workspace page's home choice, set through Tools > Options, is where
// the new-workspace sheet proposes demo_dev's folder: the home folder
// itself, or the folder typed beside "Directory".
TEST(WorkspaceCreateGuiTest, TheOptionsHomeFolderIsWhereANewWorkspaceIsProposed)
{
  // One home choice: the radio button to click, what is typed beside it (empty for nothing) and
  // the folder expected. Both paths are relative to the client's home, so "/ws" leads to the
  // proposal home + "/ws/demo/demo_dev".
  struct TCase
  {
    const char* pszButton;
    const char* pszTyped;
    const char* pszProposed;
  };
  for (const TCase& c :
       {TCase{"btnWorkspaceHome", "", "/demo/demo_dev"}, TCase{"btnWorkspaceDir", "/ws", "/ws/demo/demo_dev"}})
  {
    SCOPED_TRACE(c.pszButton);
    RunOnDemoClient({"--repository", DEMO_FLAGS}, [&](TDemoClient& t) {
      MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
      // The options sheet is accepted before the workspace sheet opens, since the proposal is to
      // come from the stored choice.
      EXPECT_TRUE(OkToolsOptions("Workspace", [&](VWX::COptionsPropSheet& tSheet) {
        auto* pText = wxDynamicCast(tSheet.FindWindow("edtWorkspaceDir"), wxTextCtrl);
        ASSERT_NE(pText, nullptr);
        ClickOptionsRadio(wxDynamicCast(tSheet.FindWindow(c.pszButton), wxRadioButton));
        // The home folder case leaves the text box as it is; only the button decides there.
        if (*c.pszTyped != '\0')
          pText->SetValue(wxString::FromUTF8(t.strHome + c.pszTyped));
      }));
      wxCommandEvent tWorkspaces(wxEVT_MENU, VWX::FrameDefs::ID_PSP_WORKSPACES);
      MainFrame().GetEventHandler()->ProcessEvent(tWorkspaces);
      auto* pWorkspaces = dynamic_cast<VWX::CMyWorkspacesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
      ASSERT_NE(pWorkspaces, nullptr);
      std::string strProposed;
      CModalDriver tDriver;
      // Ends with Cancel because the proposal is all that is wanted: no workspace has to be
      // registered or filled for it.
      tDriver.Script({ChooseStream(L"/demo/demo_dev"),
                      [&](wxDialog& dialog) {
                        LetThePagePropose();
                        CWorkspacePropSheetGenPg* pPage = GeneralPageOf(dialog);
                        ASSERT_NE(pPage, nullptr);
                        strProposed = Text(pPage->GetDirectoryBox());
                      },
                      CModalDriver::PressId(wxID_CANCEL)});
      ASSERT_TRUE(ClickTool(pWorkspaces->GetFilterTB(), 20123));
      ASSERT_TRUE(IdleUntil([&] { return tDriver.AllUsed(); }));
      EXPECT_EQ(strProposed, t.strHome + c.pszProposed);
    });
  }
}

// A second workspace of the same stream is proposed beside the first, and
// the folders in use are pointed out.
TEST(WorkspaceCreateGuiTest, TheProposalAvoidsAndPointsOutFoldersInUse)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const std::string strFirst = t.strHome + "/kolvex-workspaces/demo/demo_dev";
    {
      // The first workspace has to be registered before the second sheet opens, otherwise no
      // folder would be in use. The block ends this driver's life before the next one is made.
      CModalDriver tDriver;
      tDriver.Script({ChooseStream(L"/demo/demo_dev"), [](wxDialog&) { LetThePagePropose(); },
                      CModalDriver::PressId(wxID_OK)});
      ASSERT_TRUE(t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective()));
      ASSERT_EQ(ServerWorkspaces(*t.pRepos).size(), 1u);
    }
    // What the directory box showed for one typed folder: whether its text was red, and its
    // tooltip.
    struct TWarning
    {
      std::string strTyped;
      bool bRed;
      std::string strTip;
    };
    std::vector<TWarning> aSeen;
    std::string strProposed, strName, strTypedKept, strNameKept;
    bool bForcedTicked = false, bForcedDisabled = false, bFreedEnabled = false, bFreedTick = true;
    ASSERT_TRUE(wxMkdir(t.strHome + "/existing"));
    // Four relations to the first workspace: a plain existing folder, one below it, one above it,
    // and a neighbour whose name merely begins with the same letters. The last would be taken for
    // a folder inside demo_dev if paths were compared as bare text.
    std::vector<wxString> aTyped = {wxString::FromUTF8(t.strHome + "/existing"), wxString::FromUTF8(strFirst + "/sub"),
                                    wxString::FromUTF8(t.strHome + "/kolvex-workspaces/demo"),
                                    wxString::FromUTF8(t.strHome + "/kolvex-workspaces/demo/demo_dev2")};
    CModalDriver tDriver;
    tDriver.Script(
      {ChooseStream(L"/demo/demo_dev"),
       [&](wxDialog& dialog) {
         LetThePagePropose();
         CWorkspacePropSheetGenPg* pPage = GeneralPageOf(dialog);
         ASSERT_NE(pPage, nullptr);
         strProposed = Text(pPage->GetDirectoryBox());
         strName = Text(pPage->GetNameBox());
         // A folder in the stream keeps the database at home.
         wxCheckBox* pHome = wxDynamicCast(pPage->FindWindow(L"chkStoreInHome"), wxCheckBox);
         ASSERT_NE(pHome, nullptr);
         // Unticked first, so that a tick seen after the folder is chosen can only have been set
         // by the page.
         pHome->SetValue(false);
         ChooseStream(L"/demo/demo_dev", L"dir")(dialog);
         LetThePagePropose();
         bForcedTicked = pHome->GetValue();
         bForcedDisabled = !pHome->IsEnabled();
         // Back to the whole stream: the box is free again, but the page does not take back the
         // tick it set.
         ChooseStream(L"/demo/demo_dev")(dialog);
         LetThePagePropose();
         bFreedEnabled = pHome->IsEnabled();
         bFreedTick = pHome->GetValue();
         // Each folder is judged straight after it is typed, before the next one replaces it. The
         // results keep the order of aTyped, so aSeen[1] belongs to the folder below the first
         // workspace.
         for (const wxString& strTyped : aTyped)
         {
           TypeInto(pPage->GetDirectoryBox(), strTyped);
           const wxColour tColour = pPage->GetDirectoryBox()->GetForegroundColour();
           aSeen.push_back({strTyped.utf8_string(), tColour == wxColour(L"RED"),
                            pPage->GetDirectoryBox()->GetToolTipText().utf8_string()});
         }
         // Once name and folder have been typed, choosing another stream must not overwrite them
         // with new proposals. The folder still in the box is the last one of the loop, demo_dev2,
         // which is what strTypedKept is compared with.
         TypeInto(pPage->GetNameBox(), L"Mine");
         ChooseStream(L"/demo/demo_test")(dialog);
         LetThePagePropose();
         strTypedKept = Text(pPage->GetDirectoryBox());
         strNameKept = Text(pPage->GetNameBox());
       },
       CModalDriver::PressId(wxID_CANCEL)});
    ASSERT_TRUE(t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective()));
    // demo_dev is taken by the first workspace, so folder and name both get the suffix "-1".
    EXPECT_EQ(strProposed, strFirst + "-1");
    EXPECT_EQ(strName, "demo_dev-1");
    EXPECT_TRUE(bForcedTicked);
    EXPECT_TRUE(bForcedDisabled);
    EXPECT_TRUE(bFreedEnabled);
    EXPECT_TRUE(bFreedTick) << "the tick stays as it was forced";
    const char INSIDE[] = "Warning: A workspace has already been created at or above this location";
    ASSERT_EQ(aSeen.size(), 4u);
    EXPECT_TRUE(aSeen[0].bRed);
    EXPECT_EQ(aSeen[0].strTip, "Warning: This folder already exists");
    EXPECT_TRUE(aSeen[1].bRed);
    EXPECT_EQ(aSeen[1].strTip, INSIDE);
    // This folder exists on disk too, having been made for the first workspace, so the case also
    // shows that the warning about a workspace goes before the one about an existing folder.
    EXPECT_TRUE(aSeen[2].bRed);
    EXPECT_EQ(aSeen[2].strTip, INSIDE) << "a folder that would hold the first workspace";
    EXPECT_FALSE(aSeen[3].bRed) << "demo_dev2 is not inside demo_dev";
    EXPECT_EQ(aSeen[3].strTip, "");
    EXPECT_EQ(strTypedKept, t.strHome + "/kolvex-workspaces/demo/demo_dev2");
    EXPECT_EQ(strNameKept, "Mine");
    EXPECT_EQ(ServerWorkspaces(*t.pRepos).size(), 1u) << "cancelled: nothing registered";
  });
}

// The options chosen on the page become the next workspace's defaults,
// the advanced section's state is remembered, and a database kept at home
// leaves the folder without one.
TEST(WorkspaceCreateGuiTest, TheChosenOptionsBecomeTheDefaults)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    // SetValue sends no click event, so a tick reaches the options only if the page reads the box
    // itself on OK. The assertion leaves just this helper: a missing box fails the test, but the
    // step goes on.
    auto fnTick = [](CWorkspacePropSheetGenPg& page, const wchar_t* pszName, bool bValue) {
      wxCheckBox* pBox = wxDynamicCast(page.FindWindow(pszName), wxCheckBox);
      ASSERT_NE(pBox, nullptr);
      pBox->SetValue(bValue);
    };
    CModalDriver tDriver;
    tDriver.Script({ChooseStream(L"/demo/demo_dev"),
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      CWorkspacePropSheetGenPg* pPage = GeneralPageOf(dialog);
                      ASSERT_NE(pPage, nullptr);
                      // The advanced section is opened first: its panel, the sheet's grown height
                      // and the remembered ShowAdvanced value all depend on it.
                      pPage->ShowHideAdvanced(true, true);
                      EXPECT_TRUE(pPage->FindWindow(L"pnlAdvanced")->IsShown());
                      EXPECT_GE(dialog.GetSize().GetHeight(), 500);
                      // The box exists but stays hidden, and the step does not touch it; the
                      // monitor option is expected to be off afterwards.
                      EXPECT_FALSE(pPage->FindWindow(L"chkMonitor")->IsShown());
                      fnTick(*pPage, L"chkStoreInHome", true);
                      fnTick(*pPage, L"chkReadOnly", false);
                      fnTick(*pPage, L"chkDownloadHistoric", true);
                      // The index counts from 0, so this is the third choice, and the same number
                      // 2 is expected back as the default line ending.
                      wxDynamicCast(pPage->FindWindow(L"rboxLineEnding"), wxRadioBox)->SetSelection(2);
                    },
                    // Grown for the panel, the sheet keeps the stream list
                    // at its least height rather than squeezing it.
                    [](wxDialog& dialog) {
                      // Checked in a step of its own, after the one that opened the panel. The
                      // list must have at least its minimum height, and the client area must hold
                      // the minimum height of the whole layout.
                      wxWindow* pStreams = GeneralPageOf(dialog)->FindWindow(L"lstStreams_container");
                      ASSERT_NE(pStreams, nullptr);
                      EXPECT_GE(pStreams->GetSize().y, pStreams->GetMinSize().y);
                      EXPECT_GE(dialog.GetClientSize().y, dialog.GetSizer()->GetMinSize().y);
                    },
                    CModalDriver::PressId(wxID_OK)});
    t.pRepos->OnTreeCmd(20123, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    // Starts false, so it can only become true through the value the sheet stored.
    bool bShowAdvanced = false;
    EXPECT_TRUE(VWX::CDlgConfig(L"WorkspacePropSheet", 0, 0).Read(L"ShowAdvanced", &bShowAdvanced));
    EXPECT_TRUE(bShowAdvanced);
    // Made after the sheet has closed, so it is asked for what the sheet left behind.
    const VRO::COptionsConfig options;
    EXPECT_TRUE(options.GetStoreWorkspaceInHomeDir());
    EXPECT_FALSE(options.GetMakeCheckInReadOnly());
    EXPECT_TRUE(options.DownloadHistoricData());
    EXPECT_EQ(options.GetDefaultLineEnding(), 2);
    EXPECT_FALSE(options.GetMonitorWorkspaces());
    const std::vector<WIRE::TWorkspaceRecord> aOnServer = ServerWorkspaces(*t.pRepos);
    ASSERT_EQ(aOnServer.size(), 1u);
    CMappingFolderNode* pRoot = RootOf(t, aOnServer[0].id);
    ASSERT_NE(pRoot, nullptr);
    const std::string strDB = pRoot->GetMappingFactory()->GetWorkspace()->GetDBPath().ToUTF8String();
    // With the home box ticked the database goes below the home folder's .kolvex/workspaces, and
    // the workspace's own folder must not get a .kolvex at all.
    EXPECT_EQ(strDB.rfind(t.strHome + "/.kolvex/workspaces/", 0), 0u) << strDB;
    EXPECT_TRUE(wxFileExists(strDB));
    EXPECT_FALSE(wxDirExists(t.strHome + "/kolvex-workspaces/demo/demo_dev/.kolvex"));
    EXPECT_FALSE(pRoot->GetMappingFactory()->GetWorkspace()->IsReadOnly());
  });
}

// Tools > Options points the home-kept databases at another folder: after
// the restart the sheet asks for, a new workspace's database is made there,
// and the workspace made before still lists its files from its own.
TEST(WorkspaceCreateGuiTest, ANewDatabaseFolderServesTheWorkspacesMadeAfterARestart)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    VRO::COptionsConfig().SetStoreWorkspaceInHomeDir(true);
    // Stands for the start of a client, as the same call does further down for the restart; home
    // databases have to be switched on before it.
    VRW::CWorkspace::ForgetHomeDatabaseFolder();
    // A new workspace of the stream made through the sheet and the database
    // its node opens; empty when either failed.
    auto fnNew = [&t](const wchar_t* pszStream, uint32_t& nID) {
      // The ID goes back to the caller through nID. When it is 0 no node is looked up and the path
      // is empty, which then fails the caller's check for the expected prefix.
      nID = CreateThroughSheet(t, pszStream);
      CMappingFolderNode* pRoot = nID != 0 ? RootOf(t, nID) : nullptr;
      return pRoot != nullptr ? pRoot->GetMappingFactory()->GetWorkspace()->GetDBPath().ToUTF8String() : std::string();
    };
    CMappingFolderNode* pOld = nullptr;
    ASSERT_NE(OpenNewWorkspaceRoot(t, L"/demo/demo_dev", L"a.txt", pOld), nullptr) << "filled by its first update";
    // ID and database path are noted before the option changes; they are what the old workspace is
    // found by and compared with at the end.
    const uint32_t nOld = pOld->GetMappingFactory()->GetWorkspace()->GetWorkspaceID();
    const std::string strOldDB = pOld->GetMappingFactory()->GetWorkspace()->GetDBPath().ToUTF8String();
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);

    const std::string strFolder = t.strHome + "/dbs";
    bool bEnabled = false;
    {
      CModalDriver tDriver;
      // One step does everything: it notes whether the box and its button can be used, types the
      // folder and then runs the OK step directly on the same sheet, so the folder is in the box
      // before the sheet is accepted.
      tDriver.Script({[&](wxDialog& sheet) {
        wxTextCtrl* pBox = wxDynamicCast(sheet.FindWindow(L"edtDatabaseDir"), wxTextCtrl);
        ASSERT_NE(pBox, nullptr);
        bEnabled = pBox->IsEnabled() && sheet.FindWindow(L"btnSelDatabaseDir")->IsEnabled();
        pBox->SetValue(wxString::FromUTF8(strFolder));
        CModalDriver::PressId(wxID_OK)(sheet);
      }});
      wxCommandEvent tOptions(wxEVT_MENU, VWX::FrameDefs::ID_OPTIONS);
      tOptions.SetEventObject(&MainFrame());
      MainFrame().GetEventHandler()->ProcessEvent(tOptions);
      EXPECT_TRUE(tDriver.AllUsed());
    }
    EXPECT_TRUE(bEnabled);
    // The probe answers the client's boxes with OK.
    EXPECT_TRUE(Told("You will need to restart all Kolvex Clients for the workspace database changes to take effect."));
    // The option holds the new folder at once; the message above concerns when the databases
    // follow it.
    EXPECT_EQ(wxString(VRO::COptionsConfig().GetBaseDatabaseDir()).utf8_string(), strFolder);

    // The restart the question asks for.
    VRW::CWorkspace::ForgetHomeDatabaseFolder();
    uint32_t nNew = 0;
    const std::string strNewDB = fnNew(L"/demo/demo_test", nNew);
    EXPECT_EQ(strNewDB.rfind(strFolder + "/ws-", 0), 0u) << strNewDB;
    EXPECT_TRUE(wxFileExists(strNewDB));

    // The workspace made before, as a client started afresh reads it from
    // its mapping row: still its own database.
    ASSERT_NE(t.pRepos->GetFactory(), nullptr);
    // A second enumeration over the same repository view, asked by ID, because the object behind
    // pOld has known its database path since before the change.
    VRO::CWorkspaceEnum fresh(t.pRepos->GetFactory()->GetReposView());
    VRW::TObjectRef<VRW::CWorkspace> old = fresh.GetWorkspaceByID(nOld);
    ASSERT_TRUE(old.IsOk());
    // Were the path worked out again from the option, it would now begin with the dbs folder. It
    // has to be the path noted earlier.
    EXPECT_EQ(old.GetObject()->GetDBPath().ToUTF8String(), strOldDB);
    EXPECT_EQ(strOldDB.rfind(t.strHome + "/.kolvex/workspaces/", 0), 0u) << strOldDB;
    EXPECT_TRUE(wxFileExists(strOldDB));
    std::vector<std::string> aOld;
    // Each pass refreshes the node and stores the list in aOld, so a failure prints the last list
    // seen.
    EXPECT_TRUE(IdleUntil([&] { return Lists(aOld = ChildTexts(*pOld), "a.txt"); })) << ::testing::PrintToString(aOld);
  });
}

// The picker's pages follow its flags: the Streams page for stream flags,
// none for project flags while the project pages are not built.
TEST(WorkspaceCreateGuiTest, ThePickersPagesFollowItsFlags)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    // The flags and the number of pages they give. 0x036C contains 0x0004 and gets the Streams
    // page; 0x0070 and 0x0200 do not contain it and get none, although 0x0200 is also part of
    // 0x036C.
    struct TCase
    {
      uint32_t nFlags;
      int nPages;
    } aCases[] = {{0x0004, 1}, {0x0070, 0}, {0x036C, 1}, {0x0200, 0}};
    for (const TCase& tCase : aCases)
    {
      // A child of the main window, made anew for each set of flags and destroyed at the end of
      // the pass so that the panels do not pile up there.
      VWX::CStreamSelectionPanel* pPanel = new VWX::CStreamSelectionPanel(&MainWindow(), t.pRepos->GetFactory(),
                                                                          tCase.nFlags);
      // The pages are counted before Initialise, so they have to be settled by the constructor;
      // Initialise must succeed even with no page.
      EXPECT_EQ(pPanel->GetPickerPageCount(), tCase.nPages) << tCase.nFlags;
      EXPECT_TRUE(pPanel->Initialise()) << tCase.nFlags;
      if (tCase.nPages == 1)
      {
        EXPECT_EQ(pPanel->GetKindIndex(VWX::CStreamSelectionPageSet::ePageStreams), 0);
        EXPECT_EQ(pPanel->GetFrontPage(), 0);
        EXPECT_FALSE(pPanel->SetSelection(999u, VCM::CFilePath())) << "no such stream";
        EXPECT_EQ(pPanel->GetFrontPage(), 0) << "the Streams page stays in front";
        // Folders inside a stream only where the flags ask for them.
        const bool bFolders = (tCase.nFlags & 0x0008) != 0;
        // 0x0004 lacks the bit 0x0008, so the folder is refused; 0x036C has it, so dir/sub is
        // accepted.
        EXPECT_EQ(pPanel->SetSelection(2u, VCM::CFilePath(L"dir/sub")), bFolders) << tCase.nFlags;
        if (!bFolders)
        {
          // After the refusal the stream is chosen without a folder, so that the two checks below
          // hold for both sets of flags.
          EXPECT_TRUE(pPanel->SetSelection(2u, VCM::CFilePath()));
        }
        EXPECT_EQ(pPanel->GetSelectedStreamID(), 2u);
        EXPECT_EQ(pPanel->GetSelectedStreamPath(), VCM::CString(L"/demo/demo_dev"));
      }
      else
        EXPECT_EQ(pPanel->GetSelectedStreamID(), 0u);
      // Every pass reaches this, with or without pages, as the checks above note a failure and
      // carry on.
      pPanel->Destroy();
    }
  });
}

} // namespace TEST
} // namespace KOLVEX
