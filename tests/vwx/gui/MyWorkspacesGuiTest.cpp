// The Workspaces perspective in the real frame against the local server:
// the page a user meets with no workspace, its tools, a workspace created
// from its link and shown in its table, the workspace opened from its row,
// the page's links answered inside the client or by the browser, the page
// while the server is away, a workspace left behind by another user's
// submit, and the sections: their options and the merges the server lists.

#include "DemoReposFixture.h"
#include "TwoUsersFixture.h"
#include "WorkspaceCommandsFixture.h"
#include "VWCCompareTree.h"
#include "VWCCompareTreeHeader.h"
#include "VWCCompareWnd.h"
#include "VWCComparePanel.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ToolbarClick.h"
#include "WorkspaceSheetSteps.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROChangeEnum.h"
#include "VROStreamDataEnum.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXCommandIDs.h"
#include "VWXFrameDefs.h"
#include "VWXFloatingFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyWorkspacesNode.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXMyWorkspacesPspView.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamCompareNode.h"
#include "VWXWsPsp.h"

#include <wx/dialog.h>
#include <wx/ffile.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

namespace {

using VWX::CMappingFolderNode;
using VWX::CMyWorkspacesNode;
using VWX::CMyWorkspacesPsp;
using VWX::CMyWorkspacesPspView;

// An argument for --repository: the repository's name, a colon and its flag word. With this word
// the perspective's toolbar comes without tool 20331, which the first test checks.
const char DEMO_FLAGS[] = "demo:0x18A2";
// With this flag word the repository has projects: tool 20331 is there, and the tests that seed
// features or tasks through --project-item run on it.
const char PROJECT_FLAGS[] = "demo:0x300082";

// The addresses handed to the recorder since the last clear. It stands at namespace level because
// RecordBrowser is a free function with no object to write into.
std::vector<std::string> aBrowsed;

// Starts no browser; it keeps the address as UTF-8 so that a test can compare it letter for
// letter. The second argument is ignored.
bool RecordBrowser(const wxString& strAddress, int)
{
  aBrowsed.push_back(strAddress.utf8_string());
  return true;
}

// Puts the recorder in the browser's place for the life of the object.
struct CBrowserRecorder
{
  // The launcher that was in place comes back from the setter and is kept for the destructor.
  // Clearing the list here drops what an earlier test recorded.
  CBrowserRecorder() : pfnOld(VWX::CFrame::SetBrowserLauncher(&RecordBrowser)) { aBrowsed.clear(); }
  // Runs also when a failed ASSERT returns early from the test's body, so a later test does not
  // find the recorder in place.
  ~CBrowserRecorder() { VWX::CFrame::SetBrowserLauncher(pfnOld); }
  VWX::CFrame::TBrowserLauncher pfnOld;
};

// Null when the perspective in front is of another type, so the tests assert on the result before
// they use it.
CMyWorkspacesPsp* ActiveWorkspaces()
{
  return dynamic_cast<CMyWorkspacesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
}

CMyWorkspacesNode* NodeOf(TDemoClient& t)
{
  // The cast is unchecked and relies on the factory giving a node of this very type. The
  // repository must still have its factory.
  return static_cast<CMyWorkspacesNode*>(t.pRepos->GetFactory()->GetMyWorkspacesNode());
}

// View > Perspective > Workspaces on the repository, as the menu sends it.
CMyWorkspacesPsp* OpenFromMenu(TDemoClient& t)
{
  // The menu event carries only a command id, so the repository has to be the frame's context
  // before the event is sent.
  MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
  wxCommandEvent tEvent(wxEVT_MENU, VWX::FrameDefs::ID_PSP_WORKSPACES);
  // ProcessEvent handles the event before it returns, so the active perspective can be read on the
  // next line.
  MainFrame().GetEventHandler()->ProcessEvent(tEvent);
  return ActiveWorkspaces();
}

// The page once it was made again after nBefore generations.
CMyWorkspacesPspView* PageAfter(TDemoClient& t, int nBefore)
{
  // Waits in idle time until the generation count is above nBefore. Pass 0 for a page not made
  // yet, otherwise the count read before the action that remakes it: with 3 read before a click,
  // the wait ends at 4 or more. A count read after the action could already include the new page,
  // and the wait would be for one that does not come. Null means no view, or no new generation in
  // time.
  CMyWorkspacesPspView* pView = NodeOf(t)->GetPageView();
  if (pView == nullptr || !IdleUntil([&] { return pView->GetGenerationCount() > nBefore; }))
    return nullptr;
  return pView;
}

// The page's source with its tags, for checks on link targets, picture names and bold titles,
// which Shown leaves out.
std::string Text(CMyWorkspacesPspView& tView) { return tView.GetPageText().utf8_string(); }

// What the window shows, its markup aside.
std::string Shown(CMyWorkspacesPspView& tView) { return tView.ToText().utf8_string(); }

// Calls the view's link handler directly, so no mouse position or layout is involved. The target
// need not be on the page either, which lets a test send made-up ones.
void Click(CMyWorkspacesPspView& tView, const wxString& strTarget)
{
  const wxHtmlLinkInfo tLink(strTarget);
  tView.OnLinkClicked(tLink);
}

bool Has(const std::string& strText, const std::string& strPart) { return strText.find(strPart) != std::string::npos; }

// Counts matches that do not overlap, as each search starts behind the last match: "aa" in "aaaa"
// gives 2. strPart must not be empty, since an empty one is found at the same place again and the
// loop would not end.
size_t Count(const std::string& strText, const std::string& strPart)
{
  size_t nCount = 0;
  for (size_t n = strText.find(strPart); n != std::string::npos; n = strText.find(strPart, n + strPart.size()))
    ++nCount;
  return nCount;
}

// A null toolbar counts as one without the tool, so an expected miss says something only once
// another tool was found on the same bar.
bool HasTool(wxToolBar* pToolBar, int nId) { return pToolBar != nullptr && pToolBar->FindById(nId) != nullptr; }

CModalDriver::TStep CheckTitle(const std::string& strTitle)
{
  // The title is captured by value because the step runs later, when the dialog is up and the
  // caller's string may be gone.
  return [strTitle](wxDialog& dialog) { EXPECT_EQ(dialog.GetTitle().utf8_string(), strTitle); };
}

} // namespace

TEST(MyWorkspacesGuiTest, TheRoadFromAnEmptyPageToAWorkspaceOpenedFromItsRow)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    CMyWorkspacesPsp* pPsp = OpenFromMenu(t);
    ASSERT_NE(pPsp, nullptr);
    EXPECT_EQ(pPsp->GetPspName().utf8_string(), "Workspaces");
    CMyWorkspacesPspView* pView = PageAfter(t, 0);
    ASSERT_NE(pView, nullptr);
    // The link's target is only in the markup, while the heading is text the user reads, so one is
    // looked for in Text and the other in Shown.
    EXPECT_TRUE(Has(Text(*pView), "href=\"add_workspace\"")) << Text(*pView);
    EXPECT_TRUE(Has(Shown(*pView), "GETTING STARTED")) << Shown(*pView);
    wxToolBar* pTools = pPsp->GetFilterTB();
    for (int nTool : {20123, 20102, 20270})
      EXPECT_TRUE(HasTool(pTools, nTool)) << nTool;
    // The three tools found above prove that the toolbar exists, so these misses are real ones.
    // 20331 is the options tool, which comes with projects.
    for (int nTool : {20331, int(VWX::CMD_BACK), int(VWX::CMD_FORWARD), int(VWX::CMD_UP)})
      EXPECT_FALSE(HasTool(pTools, nTool)) << nTool;

    // The getting-started link opens the new workspace's sheet.
    {
      // The script has to be in place before the click: the sheet is worked through while Click
      // runs, and AllUsed is checked as soon as it returns.
      CModalDriver tDriver;
      // The order matters: the stream is chosen before the page is left to propose, and OK comes
      // last because it closes the sheet.
      tDriver.Script({CheckTitle("New 'demo' Workspace"), ChooseStream(L"/demo/demo_dev"),
                      [](wxDialog&) { LetThePagePropose(); }, CModalDriver::PressId(wxID_OK)});
      Click(*pView, L"add_workspace");
      EXPECT_TRUE(tDriver.AllUsed());
    }
    // Asserted, not just expected, because the first entry of this list is indexed further down.
    ASSERT_EQ(ServerWorkspaces(*t.pRepos).size(), 1u);
    // Read before the menu command, so that PageAfter can tell the refreshed page from the one
    // already shown.
    const int nBefore = pView->GetGenerationCount();
    ASSERT_EQ(OpenFromMenu(t), pPsp) << "the same perspective";
    pView = PageAfter(t, nBefore);
    ASSERT_NE(pView, nullptr) << "and refreshed";
    const std::string strShown = Shown(*pView);
    // Counting the title with only its closing tag also finds longer titles that end in the word,
    // such as <b>OTHER WORKSPACES</b>. One hit here, together with the bare <b>WORKSPACES</b> on
    // the next line, leaves room for no second table of that kind.
    EXPECT_EQ(Count(Text(*pView), "WORKSPACES</b>"), 1u) << "one table, titled alone: " << strShown;
    EXPECT_TRUE(Has(Text(*pView), "<b>WORKSPACES</b>"));
    for (const char* pszText : {"demo_dev", "/demo/demo_dev", "This workspace is up to date", "Changes"})
      EXPECT_TRUE(Has(strShown, pszText)) << pszText << " in " << strShown;

    // The row's name opens the workspace's perspective.
    CMappingFolderNode* pRoot = RootOf(t, ServerWorkspaces(*t.pRepos)[0].id);
    ASSERT_NE(pRoot, nullptr);
    // A row's link is a kind, '#', a verb, ':' and the node's id in decimal. For a node with id 17
    // the page holds workspace#Start:17, and the click below sends the same text.
    EXPECT_TRUE(Has(Text(*pView), "workspace#Start:" + std::to_string(pRoot->GetNodeID())));
    Click(*pView, wxString::Format(L"workspace#Start:%u", pRoot->GetNodeID()));
    // The perspective may not have changed yet when Click returns, so its type is polled in idle
    // time.
    ASSERT_TRUE(IdleUntil([] {
      return dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective()) != nullptr;
    }));
    // The child array is read directly below and would hold only what was listed so far, so the
    // node is refreshed first.
    pRoot->Refresh(0, true, false);
    std::vector<std::string> aChildren;
    for (int i = 0; i < pRoot->GetChildren().GetCount(); ++i)
      aChildren.push_back(pRoot->GetChildren()[i]->GetTreeTxt().ToUTF8String());
    // Only presence is tested, not order or number, so further entries in the stream do not
    // disturb the test.
    EXPECT_NE(std::find(aChildren.begin(), aChildren.end(), "dir"), aChildren.end());
    EXPECT_NE(std::find(aChildren.begin(), aChildren.end(), "a.txt"), aChildren.end());
  });
}

TEST(MyWorkspacesGuiTest, LinksOfTheClientsFormStayInsideItAndOnlyWebAddressesReachTheBrowser)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    const uint32_t nID = CreateThroughSheet(t, L"/demo/demo_dev");
    ASSERT_NE(nID, 0u);
    CMappingFolderNode* pRoot = RootOf(t, nID);
    ASSERT_NE(pRoot, nullptr);
    ASSERT_NE(OpenFromMenu(t), nullptr);
    CMyWorkspacesPspView* pView = PageAfter(t, 0);
    ASSERT_NE(pView, nullptr);
    const std::string strDesktop = t.strHome + "/opens.desktop";
    {
      // A real entry that names a command, so the two links to it below point at something that
      // exists and could be launched. The inner scope closes the file, and so writes it out,
      // before a link is clicked.
      wxFFile tFile(wxString::FromUTF8(strDesktop), L"w");
      tFile.Write(L"[Desktop Entry]\nType=Application\nExec=false\n");
    }
    CBrowserRecorder tBrowser;
    // Each case holds a target, the exact list the recorder must have afterwards, and whether the
    // log pane gets the row about a link without effect. The upper-case MAILTO must reach the
    // browser with its spelling kept. The dead links are an id that is no number, a Close with an
    // id, an unknown kind with a valid node id, and the local file, once as a file URL and once as
    // a bare path.
    struct TCase
    {
      std::string strTarget;
      std::vector<std::string> aBrowsed;
      bool bDoesNothing;
    } aCases[] = {
      {"http://example.invalid/doc", {"http://example.invalid/doc"}, false},
      {"MAILTO:someone@example.invalid", {"MAILTO:someone@example.invalid"}, false},
      {"workspace#Update:x", {}, true},
      {"workspace#Close:3", {}, true},
      {"nothing#Start:" + std::to_string(pRoot->GetNodeID()), {}, true},
      {"file://" + strDesktop, {}, true},
      {strDesktop, {}, true},
    };
    for (const TCase& tCase : aCases)
    {
      SCOPED_TRACE(tCase.strTarget);
      // The bare name is the recorder's list and tCase.aBrowsed the expected one. Clearing per
      // case keeps the addresses of earlier clicks out of the comparison.
      aBrowsed.clear();
      const std::vector<std::string> aBefore = LogPaneRows();
      Click(*pView, wxString::FromUTF8(tCase.strTarget));
      EXPECT_EQ(aBrowsed, tCase.aBrowsed);
      const std::vector<std::string> aRows = LogPaneRows();
      const std::string strRow = "The link '" + tCase.strTarget + "' does nothing here.";
      // The pane may hold rows from before, so the test takes the difference: 0 before and 1 after
      // is one new row. A dead link must add exactly one, a web address none.
      EXPECT_EQ(std::count(aRows.begin(), aRows.end(), strRow) - std::count(aBefore.begin(), aBefore.end(), strRow),
                tCase.bDoesNothing ? 1 : 0);
    }

    // Update on the workspace's row runs the workspace's update.
    const int nUpdates = pRoot->GetEndedUpdateCount();
    aBrowsed.clear();
    Click(*pView, wxString::Format(L"workspace#Update:%u", pRoot->GetNodeID()));
    EXPECT_TRUE(IdleUntil([&] { return pRoot->GetEndedUpdateCount() == nUpdates + 1; })) << "the update ran";
    EXPECT_TRUE(pRoot->GetLastUpdateSucceeded());
    EXPECT_TRUE(aBrowsed.empty());

    // A section's close: a kind of no section stores nothing and makes the
    // page again; the pending merges' one hides the section with its count.
    VRO::COptionsConfig().SetMyTasksPendingChanges(true, 5);
    const int nBefore = pView->GetGenerationCount();
    Click(*pView, L"workspace#Close");
    EXPECT_NE(PageAfter(t, nBefore), nullptr) << "made again";
    int nCount = 0;
    // The getter returns whether the section is shown and writes its count to nCount, so one call
    // checks both halves.
    EXPECT_TRUE(VRO::COptionsConfig().GetMyTasksPendingChanges(nCount, false));
    EXPECT_EQ(nCount, 5);
    Click(*pView, L"PendingMerge#Close");
    // Read right after the click with no wait between, so the handler itself has to store the
    // option, not some later idle work.
    EXPECT_FALSE(VRO::COptionsConfig().GetMyTasksPendingChanges(nCount, false));
    EXPECT_EQ(nCount, 5);
    EXPECT_TRUE(aBrowsed.empty());
    // The two links to this file must have left it in place as well as unopened.
    EXPECT_TRUE(wxFileExists(wxString::FromUTF8(strDesktop)));
  });
}

TEST(MyWorkspacesGuiTest, WithTheServerAwayTheRowsAreDisabledAndTheLinksOnlyAskToConnect)
{
  RunOnDemoClient({"--repository", DEMO_FLAGS}, [](TDemoClient& t) {
    ASSERT_NE(CreateThroughSheet(t, L"/demo/demo_dev"), 0u);
    ASSERT_NE(OpenFromMenu(t), nullptr);
    CMyWorkspacesPspView* pView = PageAfter(t, 0);
    ASSERT_NE(pView, nullptr);
    // Checked while connected, so that the missing picture below is a change and not a name the
    // page does not use.
    EXPECT_TRUE(Has(Text(*pView), "home_update.gif"));
    // The page was made while connected; only now does the server go away. The assertion on the
    // next line makes sure the node sees it too, as the rest depends on that.
    t.pServer->GetConnection()->GoOffline();
    ASSERT_FALSE(NodeOf(t)->IsServerConnected());
    // Read after the connection is gone, so a page made during GoOffline is already counted and
    // cannot end the wait for the one that Populate asks for.
    const int nBefore = pView->GetGenerationCount();
    pView->Populate();
    pView = PageAfter(t, nBefore);
    ASSERT_NE(pView, nullptr);
    const std::string strPage = Text(*pView);
    // Each picture is looked for under both names. For update the page must hold
    // home_update_disabled.gif and not home_update.gif; the second is no part of the first, so the
    // checks do not disturb each other.
    for (const char* pszPicture : {"update", "submit", "rebase", "delete"})
    {
      EXPECT_TRUE(Has(strPage, std::string("home_") + pszPicture + "_disabled.gif")) << pszPicture;
      EXPECT_FALSE(Has(strPage, std::string("home_") + pszPicture + ".gif")) << pszPicture;
    }
    CBrowserRecorder tBrowser;
    // Drops the messages of the steps before, so that the one looked for below belongs to this
    // click.
    CProbe::Record().aMessageBoxes.clear();
    // It has no script. It stands here to note any dialog that is entered, and an empty list means
    // none was.
    CModalDriver tDriver;
    Click(*pView, L"add_workspace");
    EXPECT_TRUE(tDriver.GetEntered().empty()) << "no sheet";
    EXPECT_TRUE(aBrowsed.empty());
    EXPECT_TRUE(Told("You must connect to '127.0.0.1' to perform this operation."))
      << ::testing::PrintToString(CProbe::Record().aMessageBoxes);
  });
}

TEST(MyWorkspacesGuiTest, TheOptionsToolOffersTheWorkspaceSectionsOnly)
{
  RunOnDemoClient({"--repository", PROJECT_FLAGS}, [](TDemoClient& t) {
    CMyWorkspacesPsp* pPsp = OpenFromMenu(t);
    ASSERT_NE(pPsp, nullptr);
    ASSERT_TRUE(HasTool(pPsp->GetFilterTB(), 20331)) << "the repository has projects";
    // Stored as hidden with 5, so the dialog must open with the section off and its count
    // disabled. The 2 read at the end can then only come from the dialog.
    VRO::COptionsConfig().SetMyTasksUpdateConflicts(false, 5);
    CModalDriver tDriver;
    // An ASSERT that fails in here returns from this step alone; pressing OK is a step of its own.
    tDriver.Script({[](wxDialog& dialog) {
                      EXPECT_EQ(dialog.GetTitle().utf8_string(), "My Tasks Options");
                      for (const char* pszTask : {"WorkingTasks", "AssignedTasks", "GroupTasks"})
                      {
                        // The names follow a pattern: for GroupTasks they are rbShowGroupTasks,
                        // rbNoGroupTasks and txtGroupTasksCount. The controls must exist and be
                        // disabled, so a missing one fails as well.
                        for (const std::string& strName : {std::string("rbShow") + pszTask,
                                                           std::string("rbNo") + pszTask,
                                                           std::string("txt") + pszTask + "Count"})
                        {
                          wxWindow* pControl = dialog.FindWindow(strName);
                          ASSERT_NE(pControl, nullptr) << strName;
                          EXPECT_FALSE(pControl->IsEnabled()) << strName;
                        }
                      }
                      auto* pShow = dynamic_cast<wxRadioButton*>(dialog.FindWindow("rbShowUpdateConflicts"));
                      auto* pCount = dynamic_cast<wxTextCtrl*>(dialog.FindWindow("txtUpdateConflictsCount"));
                      ASSERT_NE(pShow, nullptr);
                      ASSERT_NE(pCount, nullptr);
                      EXPECT_TRUE(pShow->IsEnabled());
                      EXPECT_FALSE(pShow->GetValue()) << "stored hidden";
                      EXPECT_FALSE(pCount->IsEnabled());
                      // SetValue sends no event in wxWidgets, so the radio event is built and sent
                      // by hand below. Without it the dialog's handler would not run and the count
                      // would stay disabled.
                      pShow->SetValue(true);
                      wxCommandEvent tEvent(wxEVT_RADIOBUTTON, pShow->GetId());
                      tEvent.SetEventObject(pShow);
                      pShow->GetEventHandler()->ProcessEvent(tEvent);
                      EXPECT_TRUE(pCount->IsEnabled()) << "showing the section enables its count";
                      // ChangeValue, unlike SetValue, sends no text event, so the dialog has to
                      // read the 2 from the control when OK is pressed.
                      pCount->ChangeValue(L"2");
                    },
                    CModalDriver::PressId(wxID_OK)});
    // Takes effect in time, because the script's steps run only once the tool is clicked. The odd
    // count of 9 shows whether OK writes over a section whose controls were disabled.
    VRO::COptionsConfig().SetMyTasksWorkingTasks(false, 9);
    ASSERT_TRUE(ClickTool(pPsp->GetFilterTB(), 20331));
    // Waiting for the used script alone could end while the dialog is still closing. The options
    // are read only once no dialog is open.
    ASSERT_TRUE(IdleUntil([&] { return tDriver.AllUsed() && tDriver.GetOpen() == 0; }));
    int nCount = 0;
    EXPECT_TRUE(VRO::COptionsConfig().GetMyTasksUpdateConflicts(nCount, false));
    EXPECT_EQ(nCount, 2);
    EXPECT_FALSE(VRO::COptionsConfig().GetMyTasksWorkingTasks(nCount, false)) << "a task section is left alone";
    EXPECT_EQ(nCount, 9);
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

namespace {

// The online view's record of the caller's pending feature of that name,
// and the enumeration it came in.
VRO::TStreamData PendingFeature(TDemoClient& t, const wchar_t* pszName,
                                VRW::TObjectInvokeRef<VRO::CStreamDataEnum>& items)
{
  // The caller gets the enumeration as well as the record because the linked stream is later
  // created through that same enumeration.
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pRepos->GetFactory()->GetReposView()->GetReposViewOnline();
  items = view.IsOk() ? view->GetStreamDataEnumForStateByType(2, 25154, 7172)
                      : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  VRO::TStreamData record;
  unsigned int nAt = 0;
  // The test of IsOk comes first, so an invalid enumeration skips the loop. A name that is not
  // found gives an empty record, which the caller's check of strName catches.
  for (bool b = items.IsOk() && items->GetFirst(record, nAt); b; b = items->GetNext(record, nAt))
  {
    if (record.strName == pszName)
      return record;
  }
  return VRO::TStreamData();
}

} // namespace

TEST(MyWorkspacesGuiTest, AFeatureWithItsLinkedStreamIsReadyAndOneWithoutIsAssignedUntilItsSectionCloses)
{
  RunOnDemoClient({"--repository", PROJECT_FLAGS, "--project-item", "demo:2:Linked", "--item-owner", "alice",
                   "--item-stream-parent", "demo_dev", "--project-item", "demo:2:Plain", "--item-owner", "alice"},
                  [](TDemoClient& t) {
                    VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items;
                    const VRO::TStreamData linked = PendingFeature(t, L"Linked", items);
                    ASSERT_EQ(linked.strName, L"Linked");
                    unsigned int nStream = 0;
                    // Done before the page is first opened, so its first generation already tells
                    // the two features apart. Plain gets no stream; that is the only difference
                    // the test makes between them.
                    ASSERT_EQ(items->CreateLinkedStream(linked, nStream, 0), 0);
                    ASSERT_NE(OpenFromMenu(t), nullptr);
                    CMyWorkspacesPspView* pView = PageAfter(t, 0);
                    ASSERT_NE(pView, nullptr);
                    const std::string strShown = Shown(*pView);
                    EXPECT_TRUE(Has(strShown, "MY FEATURES")) << strShown;
                    // Name and status are matched as one piece of markup, which ties each status
                    // to its own feature. Looking for the two statuses alone would also pass if
                    // they were swapped.
                    EXPECT_TRUE(Has(Text(*pView), "Linked</b> <font size=\"2\">(priority 3, ready to integrate)"))
                      << Text(*pView);
                    EXPECT_TRUE(Has(Text(*pView), "Plain</b> <font size=\"2\">(priority 3, assigned to you)"));
                    EXPECT_TRUE(Has(Text(*pView), "href=\"CompletedFeatures#Close\""));

                    const int nBefore = pView->GetGenerationCount();
                    Click(*pView, L"CompletedFeatures#Close");
                    pView = PageAfter(t, nBefore);
                    ASSERT_NE(pView, nullptr);
                    EXPECT_FALSE(Has(Shown(*pView), "MY FEATURES"));
                    int nCount = 0;
                    // The link calls the section CompletedFeatures, but the option behind it is
                    // the one for pending features. The test stores no count itself, so closing
                    // must leave the 5 that the option gives without that.
                    EXPECT_FALSE(VRO::COptionsConfig().GetMyTasksPendingFeatures(nCount, false));
                    EXPECT_EQ(nCount, 5) << "hidden with its count";
                  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

namespace {

// The compare panel a floating frame opened since the frames listed shows.
VWC::CComparePanel* NewComparePanel(const std::vector<wxWindow*>& aBefore)
{
  // Frames are skipped when they are of another class, were open before, or are being deleted:
  // Destroy on a frame only queues its deletion, so a closed one can still be in this list.
  for (wxWindow* pWindow : wxTopLevelWindows)
  {
    if (dynamic_cast<VWX::CFloatingFrame*>(pWindow) == nullptr || pWindow->IsBeingDeleted() ||
        std::find(aBefore.begin(), aBefore.end(), pWindow) != aBefore.end())
      continue;
    // A search with its own stack instead of recursion, since the panel may sit at any depth in
    // the frame. The first panel found is returned; null lets a caller poll again.
    std::vector<wxWindow*> aOpen = {pWindow};
    while (!aOpen.empty())
    {
      wxWindow* pAt = aOpen.back();
      aOpen.pop_back();
      if (auto* pPanel = dynamic_cast<VWC::CComparePanel*>(pAt))
        return pPanel;
      for (wxWindow* pChild : pAt->GetChildren())
        aOpen.push_back(pChild);
    }
  }
  return nullptr;
}

bool TreeHolds(VWC::CCompareTree* pTree, const std::string& strLabel)
{
  // The walk starts at the item after the root, so the root's own label is not compared. Labels
  // must match whole: "a.txt" is not found in "aa.txt".
  for (wxTreeItemId item = pTree->GetNext(pTree->GetRootItem(), true); item.IsOk(); item = pTree->GetNext(item, true))
  {
    if (pTree->GetItemText(item).utf8_string() == strLabel)
      return true;
  }
  return false;
}

} // namespace

// Another user's submit leaves the workspace behind: after the page's
// "refresh_status" its row says so, and the row's own link opens the
// workspace's outstanding changes, its last taken changeset against the
// stream now, in a window of its own.
TEST(MyWorkspacesGuiTest, AWorkspaceLeftBehindShowsItsOutstandingChangesFromItsRow)
{
  RunWithTwoUsers({}, [](TTwoUsers& t) {
    VRO::TChange last;
    {
      VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = t.wsA.GetObject()->GetIntegChanges();
      // The body is empty because the calls do the work: each one writes over last, which ends as
      // the last change in the list. This must happen before bob submits, as it is the expected
      // left side of the comparison.
      for (bool b = changes.IsOk() && changes->GetFirst(last); b; b = changes->GetNext(last))
      {
      }
    }
    const std::string strTaken = wxString(last.pszID).utf8_string();
    ASSERT_FALSE(strTaken.empty());
    // The file is opened for edit before it is written, and only then submitted. From here on the
    // stream is one changeset ahead of what the other workspace has taken.
    ASSERT_TRUE(Edit(*t.wsB.GetObject(), L"a.txt"));
    WriteFile(t.strFolderB + "/a.txt", "bob's a\n");
    ASSERT_EQ(SubmitAll(*t.wsB.GetObject(), L"bob's a"), 0u);

    MainFrame().SetReposContext(VWX::CReposNodePtr(t.a.pRepos), false);
    wxCommandEvent tMenu(wxEVT_MENU, VWX::FrameDefs::ID_PSP_WORKSPACES);
    MainFrame().GetEventHandler()->ProcessEvent(tMenu);
    ASSERT_NE(ActiveWorkspaces(), nullptr);
    auto* pNode = static_cast<CMyWorkspacesNode*>(t.a.pFactory->GetMyWorkspacesNode());
    CMyWorkspacesPspView* pView = pNode->GetPageView();
    ASSERT_NE(pView, nullptr);
    ASSERT_TRUE(IdleUntil([&] { return pView->GetGenerationCount() > 0; }));
    const std::string strCompare = "workspace#Compare:" + std::to_string(t.pRootA->GetNodeID());
    // The client has not asked the server since bob's submit, so the link must be missing. This
    // makes its later appearance the effect of refresh_status.
    EXPECT_FALSE(Has(Text(*pView), strCompare)) << "not asked yet: " << Text(*pView);

    const int nBefore = pView->GetGenerationCount();
    Click(*pView, L"refresh_status");
    // A new generation alone is not enough, since the page may be made again before the status has
    // arrived. The wait therefore asks for the link too.
    ASSERT_TRUE(IdleUntil([&] { return pView->GetGenerationCount() > nBefore && Has(Text(*pView), strCompare); }))
      << Text(*pView);
    EXPECT_EQ(t.pRootA->GetServerStatus(), CMappingFolderNode::SERVER_STATUS_OUT_OF_DATE);
    const std::string strShown = Shown(*pView);
    EXPECT_TRUE(Has(strShown, "This workspace is out of date")) << strShown;
    EXPECT_TRUE(Has(strShown, "[View outstanding changes]")) << strShown;

    // A copy taken before the click, because wxTopLevelWindows is the live list and the new frame
    // is known only by not being in the copy.
    std::vector<wxWindow*> aFrames(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    CBrowserRecorder tBrowser;
    Click(*pView, wxString::FromUTF8(strCompare));
    VWC::CComparePanel* pPanel = nullptr;
    // The condition assigns pPanel each time it is polled, so the panel is at hand when the wait
    // ends.
    ASSERT_TRUE(IdleUntil([&] { return (pPanel = NewComparePanel(aFrames)) != nullptr; })) << "a window of its own";
    // The compare frame goes with the test, however it ends: a frame left
    // open is laid out again under later tests.
    struct TFrameCloser
    {
      // A weak reference turns null when its window is deleted, so a frame that is already gone is
      // not destroyed a second time.
      wxWeakRef<wxWindow> pFrame;
      ~TFrameCloser()
      {
        if (pFrame.get() != nullptr)
          pFrame->Destroy();
        // Destroy only marks a frame for deletion. Handling the pending events here carries it out
        // before the next test starts.
        wxTheApp->ProcessPendingEvents();
      }
    } tCloser{wxGetTopLevelParent(pPanel)};
    EXPECT_TRUE(aBrowsed.empty());
    // The left side is the stream at the changeset taken, written as stream, '^' and the id; the
    // right side is the stream with no id, which is its present state.
    EXPECT_EQ(pPanel->GetHeader(true)->m_headerText->GetValue().utf8_string(), "/demo/demo_dev^" + strTaken);
    EXPECT_EQ(pPanel->GetHeader(false)->m_headerText->GetValue().utf8_string(), "/demo/demo_dev");
    // The tree may be filled some time after the panel is up, so its content is waited for.
    EXPECT_TRUE(IdleUntil([&] { return TreeHolds(pPanel->GetCompareWnd()->GetLeftTree(), "a.txt"); }))
      << "the file bob changed since";
    // The other workspace's row links its own node, never this one's.
    EXPECT_EQ(Count(Text(*pView), strCompare), 1u);
  });
}

} // namespace TEST
} // namespace KOLVEX

namespace KOLVEX {
namespace TEST {

// Two tasks of alice's over demo_dev's changesets, none merged yet: merged
// into demo, where demo_dev's dir/b.txt was changed too, they conflict;
// merged into demo_test, which touched none of their files, they wait.
// Closing the conflicts hides them with their count and leaves the
// pending merges' table standing.
TEST(MyWorkspacesGuiTest, ClosingTheConflictsKeepsThePendingMergesOfTheServer)
{
  RunOnDemoClient({"--repository", PROJECT_FLAGS, "--project-item", "demo:3:Clash", "--item-owner", "alice",
                   "--item-stream", "demo_dev", "--project-item", "demo:3:Behind", "--item-owner", "alice",
                   "--item-stream", "demo_dev", "--item-stream-parent", "demo_test"},
                  [](TDemoClient& t) {
                    // Both sections are stored as shown with 5, so neither can be missing because
                    // of an option, and the 5 read after the close is the one stored here.
                    VRO::COptionsConfig().SetMyTasksUpdateConflicts(true, 5);
                    VRO::COptionsConfig().SetMyTasksPendingChanges(true, 5);
                    ASSERT_NE(OpenFromMenu(t), nullptr);
                    CMyWorkspacesPspView* pView = PageAfter(t, 0);
                    ASSERT_NE(pView, nullptr);
                    const std::string strPage = Text(*pView);
                    EXPECT_TRUE(Has(Shown(*pView), "UPDATE CONFLICTS")) << strPage;
                    // The name and the reason are matched together, so it is this task that is in
                    // conflict. Behind is looked for by its bold name alone.
                    EXPECT_TRUE(Has(strPage, "<b>Clash</b> <font size=\"2\">needs its conflicts resolved")) << strPage;
                    EXPECT_TRUE(Has(Shown(*pView), "PENDING MERGES")) << strPage;
                    EXPECT_TRUE(Has(strPage, "<b>Behind</b>")) << strPage;
                    EXPECT_EQ(Count(strPage, "<b>Clash</b>"), 1u) << "a conflict is not also pending";

                    const int nBefore = pView->GetGenerationCount();
                    Click(*pView, L"ConflictMerge#Close");
                    pView = PageAfter(t, nBefore);
                    ASSERT_NE(pView, nullptr);
                    int nCount = 0;
                    // The link's kind is ConflictMerge, and the option it must switch off is the
                    // one for update conflicts. As with the other sections, only the flag changes.
                    EXPECT_FALSE(VRO::COptionsConfig().GetMyTasksUpdateConflicts(nCount, false));
                    EXPECT_EQ(nCount, 5) << "hidden with its count";
                    const std::string strAfter = Text(*pView);
                    EXPECT_FALSE(Has(Shown(*pView), "UPDATE CONFLICTS")) << strAfter;
                    // Looked for without tags, so the task may not turn up in the pending merges'
                    // table either once its own section is hidden.
                    EXPECT_FALSE(Has(strAfter, "Clash")) << strAfter;
                    EXPECT_TRUE(Has(Shown(*pView), "PENDING MERGES")) << strAfter;
                    EXPECT_TRUE(Has(strAfter, "<b>Behind</b>")) << strAfter;
                    EXPECT_TRUE(VRO::COptionsConfig().GetMyTasksPendingChanges(nCount, false));
                  });
}

} // namespace TEST
} // namespace KOLVEX
