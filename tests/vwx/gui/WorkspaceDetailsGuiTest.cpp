// The sheet of an existing workspace ("Workspace Details") in the full
// client: what may change, a rename, a switch of stream and the server's
// refusals.

#include "GuiHarness.h"
#include "ModalDriver.h"
#include "WorkspaceSheetSteps.h"
#include "VROFileEnum.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNode.h"
#include "VWXWorkspacePropSheetGenPg.h"

#include <wx/dialog.h>
#include <wx/filefn.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

namespace {

// Each test runs a demo client, creates a workspace through the creation sheet and opens the
// details sheet by sending a command to the workspace's root node. The sheet is modal, so the
// steps are queued in a CModalDriver beforehand and act on it while OnTreeCmd is still running.
// Outcomes are then read from the client's node and workspace, from the server's records and from
// the message boxes kept in CProbe::Record(). That record is shared with the creation step, so a
// test that looks at its boxes clears it just before opening the sheet.
const char DEMO_FLAGS[] = "demo:0x18A2";
// Has to equal the number under which the root node's OnTreeCmd opens this sheet; with another
// number the scripted steps would have no sheet to act on.
const int ID_PROPERTIES = 20164;

// The flags start as true while the test expects false, so a Look step that never ran, or that
// found no page, fails the test instead of passing it.
struct TLooks
{
  std::string strTitle;
  bool bLineEnding = true, bDirectory = true, bStoreInHome = true, bMultiUserShown = true;
};

// The step keeps a reference to looks, so the caller's object must still exist when the driver
// runs it.
CModalDriver::TStep Look(TLooks& looks)
{
  return [&looks](wxDialog& dialog) {
    looks.strTitle = dialog.GetTitle().utf8_string();
    VWX::CWorkspacePropSheetGenPg* pPage = GeneralPageOf(dialog);
    ASSERT_NE(pPage, nullptr);
    looks.bLineEnding = pPage->FindWindow(L"rboxLineEnding")->IsEnabled();
    looks.bDirectory = pPage->GetDirectoryBox()->IsEnabled();
    looks.bStoreInHome = pPage->FindWindow(L"chkStoreInHome")->IsEnabled();
    looks.bMultiUserShown = pPage->FindWindow(L"chkMultiUser")->IsShown();
  };
}

// Only the pointer is captured, so the text must outlive the script; string literals do. The step
// just types: the name is applied by a later OK.
CModalDriver::TStep Rename(const wchar_t* pszName)
{
  return [pszName](wxDialog& dialog) { TypeInto(GeneralPageOf(dialog)->GetNameBox(), pszName); };
}


// Asks the server instead of the client's tree, as the two can differ: after an offline rename the
// tree says "Away" while this still returns "Main".
std::string ServerName(TDemoClient& t, uint32_t nID)
{
  for (const WIRE::TWorkspaceRecord& record : ServerWorkspaces(*t.pRepos))
    if (record.id == nID)
      return record.friendlyName;
  // No test expects "-", so a workspace missing on the server fails the comparison.
  return "-";
}

} // namespace

TEST(WorkspaceDetailsGuiTest, TheDetailsRenameTheWorkspaceAndKeepTheRestFixed)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const uint32_t nID = CreateThroughSheet(t, L"/demo/demo_dev", L"Main");
    ASSERT_NE(nID, 0u);
    VWX::CMappingFolderNode* pRoot = RootOf(t, nID);
    ASSERT_NE(pRoot, nullptr);
    TLooks looks;
    CModalDriver tDriver;
    // Look comes first, so it sees the sheet before anything is typed into it.
    tDriver.Script({Look(looks), Rename(L"Renamed"), CModalDriver::PressId(wxID_OK)});
    EXPECT_TRUE(pRoot->OnTreeCmd(ID_PROPERTIES, MainFrame().GetActivePerspective()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(looks.strTitle, "Workspace Details");
    EXPECT_FALSE(looks.bLineEnding);
    EXPECT_FALSE(looks.bDirectory);
    EXPECT_FALSE(looks.bStoreInHome);
    EXPECT_FALSE(looks.bMultiUserShown);
    EXPECT_EQ(ServerName(t, nID), "Renamed");
    // The tree text is the name followed by the stream path in brackets, so a rename changes only
    // the first part.
    EXPECT_EQ(pRoot->GetTreeTxt().ToUTF8String(), "Renamed [/demo/demo_dev]");
  });
}

// The switch is asked first: No keeps the sheet open, Yes switches and the
// workspace then holds the other stream's files.
TEST(WorkspaceDetailsGuiTest, AnotherStreamIsAskedForThenSwitchedTo)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const uint32_t nID = CreateThroughSheet(t, L"/demo/demo_dev");
    VWX::CMappingFolderNode* pRoot = RootOf(t, nID);
    ASSERT_NE(pRoot, nullptr);
    bool bStillOpen = false;
    CModalDriver tDriver;
    // The first OK meets the answer No and the sheet stays; the fourth step notes that and changes
    // the answer to Yes, so the second OK switches. Had No closed the sheet, bStillOpen would
    // remain false.
    tDriver.Script({ChooseStream(L"/demo/demo_test"),
                    [](wxDialog&) { CProbe::Record().nMessageBoxAnswer = wxID_NO; },
                    CModalDriver::PressId(wxID_OK),
                    [&](wxDialog& dialog) {
                      bStillOpen = dialog.IsModal();
                      CProbe::Record().nMessageBoxAnswer = wxID_YES;
                    },
                    CModalDriver::PressId(wxID_OK)});
    CProbe::Record().aMessageBoxes.clear();
    EXPECT_TRUE(pRoot->OnTreeCmd(ID_PROPERTIES, MainFrame().GetActivePerspective()));
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(bStillOpen) << "No keeps the sheet";
    EXPECT_TRUE(Told("Are you sure you want to switch this workspace to a different stream?"));
    VRW::CWorkspace& ws = *pRoot->GetMappingFactory()->GetWorkspace().GetObject();
    EXPECT_EQ(ws.GetStreamID(), 3u);
    const std::string strFolder = ws.GetPathMapLocal(0).GeneratePath(L'/', true).ToUTF8String();
    // The stream ID alone would not show that the disk followed: t.txt must have arrived and a.txt
    // must be gone.
    EXPECT_TRUE(wxFileExists(strFolder + "/t.txt"));
    EXPECT_FALSE(wxFileExists(strFolder + "/a.txt"));
  });
}

// Offline the stream cannot change, but the name can: the sheet takes it at
// once and the server hears of it at the workspace's next refresh online.
TEST(WorkspaceDetailsGuiTest, ARenameOfflineIsTakenAndSentOnceOnline)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const uint32_t nID = CreateThroughSheet(t, L"/demo/demo_dev", L"Main");
    VWX::CMappingFolderNode* pRoot = RootOf(t, nID);
    ASSERT_NE(pRoot, nullptr);
    VRO::CReposViewProxy* pProxy = pRoot->GetMappingFactory()->GetWorkspace()->GetReposViewProxy();
    ASSERT_NE(pProxy, nullptr);
    // Comes after the creation, which needs the server.
    pProxy->GoOffline();
    CModalDriver tDriver;
    tDriver.Script({Rename(L"Away"), CModalDriver::PressId(wxID_OK)});
    CProbe::Record().aMessageBoxes.clear();
    pRoot->OnTreeCmd(ID_PROPERTIES, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << CProbe::Record().aMessageBoxes.front();
    EXPECT_EQ(pRoot->GetTreeTxt().ToUTF8String(), "Away [/demo/demo_dev]");
    pProxy->GoOnline();
    // Asked between GoOnline and the refresh, so "Main" shows that reconnecting alone does not
    // send the name either.
    EXPECT_EQ(ServerName(t, nID), "Main") << "nothing was sent offline";
    EXPECT_TRUE(pRoot->GetMappingFactory()->GetWorkspace()->RefreshServerStatus(false));
    EXPECT_EQ(ServerName(t, nID), "Away");
  });
}

// The server's refusals: a switch it refuses keeps the sheet open; a rename
// it refuses is said, and a switch in the same OK still happens.
TEST(WorkspaceDetailsGuiTest, RefusalsOfTheServerAreSaid)
{
  // The forced answer is an argument of the client's start, so each refusal gets its own run.
  RunOnDemoClient({"--repository", DEMO_FLAGS, "--force-answer", "1:115:1"}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    VWX::CMappingFolderNode* pRoot = RootOf(t, CreateThroughSheet(t, L"/demo/demo_dev"));
    ASSERT_NE(pRoot, nullptr);
    bool bStillOpen = false;
    CModalDriver tDriver;
    // A refused switch leaves the sheet open, so the script must end with Cancel for OnTreeCmd to
    // return.
    tDriver.Script({ChooseStream(L"/demo/demo_test"),
                    [](wxDialog&) { CProbe::Record().nMessageBoxAnswer = wxID_YES; },
                    CModalDriver::PressId(wxID_OK), [&](wxDialog& dialog) { bStillOpen = dialog.IsModal(); },
                    CModalDriver::PressId(wxID_CANCEL)});
    CProbe::Record().aMessageBoxes.clear();
    pRoot->OnTreeCmd(ID_PROPERTIES, MainFrame().GetActivePerspective());
    EXPECT_TRUE(Told("Failed to switch workspace to another stream."));
    EXPECT_TRUE(bStillOpen);
  });
  RunOnDemoClient({"--repository", DEMO_FLAGS, "--force-answer", "1:61:4"}, [](TDemoClient& t) {
    MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
    const uint32_t nID = CreateThroughSheet(t, L"/demo/demo_dev");
    VWX::CMappingFolderNode* pRoot = RootOf(t, nID);
    ASSERT_NE(pRoot, nullptr);
    CModalDriver tDriver;
    // One OK carries both changes. No Cancel follows, because a refused rename, unlike a refused
    // switch, lets the sheet close.
    tDriver.Script({Rename(L"Renamed"), ChooseStream(L"/demo/demo_test"),
                    [](wxDialog&) { CProbe::Record().nMessageBoxAnswer = wxID_YES; },
                    CModalDriver::PressId(wxID_OK)});
    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    pRoot->OnTreeCmd(ID_PROPERTIES, MainFrame().GetActivePerspective());
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_TRUE(Told("Failed to update workspace friendly name"));
    const std::vector<long>& aStyles = CProbe::Record().aMessageStyles;
    // Searched for instead of comparing the whole list, since the switch question belongs to the
    // same OK.
    EXPECT_NE(std::find(aStyles.begin(), aStyles.end(), 260L), aStyles.end());
    // The workspace was created without a name of its own and so took the last part of its stream
    // path, which the refused rename leaves in place.
    EXPECT_EQ(ServerName(t, nID), "demo_dev");
    EXPECT_EQ(pRoot->GetMappingFactory()->GetWorkspace()->GetStreamID(), 3u) << "the switch is still made";
  });
}

} // namespace TEST
} // namespace KOLVEX
