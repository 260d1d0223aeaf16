// The main frame in the full client: its size on first start, its menus,
// help texts, toolbar size, layout, notebooks, refresh, resize events,
// perspective menus, status texts, floating frames and what outlives it.
// Each case starts the client in-process and runs its body at the loop's
// first tick.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ReposChain.h"
#include "CountingFSHandler.h"
#include "ManagedDisplay.h"
#include "TitledNode.h"
#include "VRMConnectionProxy.h"
#include "VWXImageFactory.h"
#include "VWXApplication.h"
#include "VWXConnectionNode.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXDiffStatusbar.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXListLog.h"
#include "VWXNotebookBase.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspInitResizeEvent.h"
#include "VWXRootNode.h"
#include "VWXWndDetail.h"
#include "kolvex-ui-probe.h"
#include "kolvex-ui.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/splitter.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CProbe;
using TEST::CTitledNode;
using TEST::MainFrame;
using TEST::RunInFullClient;
using TEST::WaitFor;



// Call this before the client starts, because the tests expect the stored values to be in force at
// the loop's first tick. strMain holds raw "key=value" lines, each with its own newline, and they
// all land in the one group written here. Opening the stream truncates the file, so a second call
// replaces the first settings instead of adding to them.
void WriteSettings(const TEST::CGuiHome& tHome, const std::string& strMain)
{
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file is complete when the client reads it.
  std::ofstream(tHome.GetPath() + "/.kolvexrc") << "[Dlgs/Main]\n" << strMain;
}

// A menu as text: labels without mnemonics, the accelerator after a
// space, "|" for a separator and "[...]" around a submenu's items.
std::string Describe(wxMenu* pMenu)
{
  // The text is built in menu order and recursively: a submenu's own description is nested in
  // brackets after its label, so one string comparison covers labels, order, accelerators and
  // nesting.
  std::string strText;
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    // The comma goes in front of every entry but the first, separators included, which is why a
    // separator reads ", |, " between two items.
    if (!strText.empty())
      strText += ", ";
    if (pItem->IsSeparator())
    {
      strText += "|";
      continue;
    }
    // GetItemLabel gives the raw label, with mnemonic marks and the tab before the accelerator. A
    // label "E&xit\tCtrl+Q" comes out as "Exit Ctrl+Q". GetItemLabelText would drop the
    // accelerator, which the tests want to see.
    wxString strLabel = pItem->GetItemLabel();
    strLabel.Replace("&", "");
    strLabel.Replace("\t", " ");
    strText += strLabel.utf8_string();
    if (pItem->IsCheckable())
      strText += " (check)";
    if (pItem->GetSubMenu() != nullptr)
      strText += " [" + Describe(pItem->GetSubMenu()) + "]";
  }
  return strText;
}

// A perspective that records what the frame asks of it.
class CRecordingPerspective : public KOLVEX::TEST::CBarePerspective
{
public:
  // The flags decide whether the frame offers a menu for this perspective, while the items decide
  // what goes into it. They are separate so that a test can set one without the other.
  CRecordingPerspective(unsigned int nFlags, std::vector<std::string> aItems, TPspType nType = PSP_WORKSPACES)
    : KOLVEX::TEST::CBarePerspective(nType, nFlags), m_aItems(std::move(aItems))
  {
  }
  // The title is set even when there are no items, so a perspective with the flag but an empty
  // list hands the frame an empty menu.
  void PopulateWindowsMenu(wxMenu* pMenu, VCM::CString& strTitle) override
  {
    // Ids run upwards from 20272 in list order: with {"One", "Two"} the items get 20272 and 20273.
    for (size_t i = 0; i < m_aItems.size(); ++i)
      pMenu->Append(20272 + static_cast<int>(i), wxString::FromUTF8(m_aItems[i]));
    strTitle = L"&Windows";
  }
  // The call is recorded first and then passed on to CPerspective, so the normal refresh still
  // takes place.
  void RefreshNodeWindows(CNodePtr node, bool bFlag) override
  {
    aRefreshed.push_back(node);
    aRefreshFlags.push_back(bFlag);
    // The frame's refreshing state has to be sampled during the call, since it is off again once
    // the refresh command returns. A later call overwrites the sample.
    bRefreshingSeen = MainFrame().IsRefreshingFrame();
    CPerspective::RefreshNodeWindows(node, bFlag);
  }

  // Plain pointers, used only to compare identity; they do not keep the nodes alive.
  std::vector<CNode*> aRefreshed;
  std::vector<bool> aRefreshFlags;
  bool bRefreshingSeen = false;

private:
  std::vector<std::string> m_aItems;
};

TEST(FrameGuiTest, FirstStartIsTitledAndSizedFromTheScreen)
{
  TEST::CGuiHome tHome;
  RunInFullClient([&] {
    EXPECT_EQ(MainFrame().GetTitle(), "Kolvex");
    const wxRect tArea = wxGetClientDisplayRect();
    // Integer arithmetic, multiplied before it is divided: a 1280x1024 area gives 1280 * 3 / 4 =
    // 960 by 1024 * 3 / 4 = 768.
    EXPECT_EQ(MainFrame().GetSize(), wxSize(tArea.width * 3 / 4, tArea.height * 3 / 4));
    // The literal numbers back up the formula, but hold only on a display of this size, so other
    // displays skip them.
    if (tArea.GetSize() == wxSize(1280, 1024))
    {
      EXPECT_EQ(MainFrame().GetSize(), wxSize(960, 768));
    }
    EXPECT_FALSE(MainFrame().IsMaximized());
    EXPECT_TRUE(MainFrame().GetIcons().GetIconCount() > 0);
  });
  // These checks come after RunInFullClient has returned, when the frame has closed and anything
  // it wrote on the way out would be on disk.
  EXPECT_FALSE(std::filesystem::exists(tHome.GetPath() + "/..kolvexrc"));
  EXPECT_FALSE(std::filesystem::exists(tHome.GetPath() + "/.kolvexrc")) << "the frame writes nothing on close";
}

// One stored state and what the frame must look like after it. tNormal is compared only when
// bMaximised is false, so the maximised cases leave it as an empty rectangle.
struct TStoredGeometry
{
  // Serves both as the test's name suffix and as its printed value, so it has to be unique in the
  // suite and made of characters GoogleTest accepts in names.
  const char* pszName;
  const char* pszStored;
  bool bMaximised;
  wxRect tNormal;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TStoredGeometry. Without it a failure would print the struct's raw bytes.
void PrintTo(const TStoredGeometry& tCase, std::ostream* pOut)
{
  *pOut << tCase.pszName;
}

// Placement and maximising are the window manager's to grant, so these run
// on a display of their own with one.
class StoredGeometry : public ::testing::TestWithParam<TStoredGeometry>
{
};

// The order matters: the display first, then the home, then the settings file, and only then the
// client that uses all three.
TEST_P(StoredGeometry, OpensTheFrameAsStoredUnderAWindowManager)
{
  TEST::CManagedDisplay tDisplay;
  // Being too late skips the case, while a display that is not ready fails it, so this test has to
  // come before the IsReady one.
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  TEST::CGuiHome tHome;
  WriteSettings(tHome, GetParam().pszStored);
  RunInFullClient([&] {
    // A window manager acts asynchronously, so the geometry is looked at only once the frame has
    // focus. A failed ASSERT leaves just this lambda; the checks after RunInFullClient still run.
    ASSERT_TRUE(WaitFor([] { return MainFrame().IsActive(); })) << "the window manager never focused the frame";
    const wxRect tArea = wxGetClientDisplayRect();
    if (GetParam().bMaximised)
    {
      // The toolkit works out a maximised frame's position from the
      // decorations of a normal one, so only the size is exact.
      EXPECT_TRUE(WaitFor([&] { return MainFrame().IsMaximized() && MainFrame().GetSize() == tArea.GetSize(); }))
        << "maximised " << MainFrame().IsMaximized() << ", size " << MainFrame().GetSize().x << "x" << MainFrame().GetSize().y;
    }
    else
    {
      // Polled rather than read once, because the move and the resize may arrive after the focus
      // does.
      EXPECT_TRUE(WaitFor([] { return MainFrame().GetRect() == GetParam().tNormal; }))
        << "at " << MainFrame().GetPosition().x << "," << MainFrame().GetPosition().y << " size " << MainFrame().GetSize().x
        << "x" << MainFrame().GetSize().y;
      EXPECT_FALSE(MainFrame().IsMaximized());
    }
  });
  EXPECT_FALSE(std::filesystem::exists(tHome.GetPath() + "/..kolvexrc"));
}

// "PositionNotMaximised" expects the same rectangle as "Position", so an explicit maximized=0 must
// act like a missing key. "PositionMaximised" shows that maximising wins over a stored rectangle.
INSTANTIATE_TEST_SUITE_P(
  Stored, StoredGeometry,
  ::testing::Values(
    TStoredGeometry{"Position", "x=40\ny=50\nw=900\nh=700\n", false, wxRect(40, 50, 900, 700)},
    TStoredGeometry{"Maximised", "maximized=1\n", true, wxRect()},
    TStoredGeometry{"PositionMaximised", "x=40\ny=50\nw=900\nh=700\nmaximized=1\n", true, wxRect()},
    TStoredGeometry{"PositionNotMaximised", "x=40\ny=50\nw=900\nh=700\nmaximized=0\n", false,
                    wxRect(40, 50, 900, 700)}),
  [](const ::testing::TestParamInfo<TStoredGeometry>& tInfo) { return std::string(tInfo.param.pszName); });

// Ctrl+Q reaches the frame as a key press the toolkit turns into the Exit
// command; the forked client exits as the launcher does once its loop ends,
// and a loop that never ends is cut short by the alarm with another status.
void RunClientUntilCtrlQ()
{
  ::alarm(60);
  // Lives on this function's stack for the whole run of the client, and the record below is filled
  // in before KVXUI_RunGUI because the loop runs inside that call.
  CProbe tProbe;
  CProbe::Record().nTicksLeft = -1;
  CProbe::Record().pfnOnFirstTick = [] {
    // Status 3 tells a frame that never got the focus from a normal end. _Exit leaves at once,
    // without destructors or exit handlers, from inside the running loop.
    if (!WaitFor([] { return MainFrame().IsActive(); }))
      std::_Exit(3);
    // A simulated key goes to whichever window has the focus, so it is sent only after the frame
    // is active.
    TEST::Input().Char('q', wxMOD_CONTROL);
  };
  // Returns only when the loop has ended, which here takes the Exit command.
  KVXUI_RunGUI(nullptr);
  // The child must exit by itself: a death test whose statement returns counts as failed.
  // std::exit also runs exit handlers and static destructors, so a crash in those would change the
  // status.
  std::exit(0);
}

// Three endings are told apart: status 0 when the loop ends, status 3 when the frame is never
// focused, and death by SIGALRM when the loop hangs. Only the first one passes.
TEST(FrameGuiTest, CtrlQEndsTheProcessWithStatusZero)
{
  TEST::CManagedDisplay tDisplay;
  if (tDisplay.IsTooLate())
    GTEST_SKIP() << tDisplay.GetError();
  ASSERT_TRUE(tDisplay.IsReady()) << tDisplay.GetError();
  // Created before the fork, so the child inherits the home. The child leaves through std::exit,
  // which does not unwind the stack, so only the parent's copies of tHome and tDisplay are
  // destroyed, after the child has ended.
  TEST::CGuiHome tHome;
  // Forked before the toolkit starts, so the child opens the display
  // itself and the parent keeps no window.
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(RunClientUntilCtrlQ(), ::testing::ExitedWithCode(0), "");
}

TEST(FrameGuiTest, MenuBarHoldsTheFourMenusWithTheirItems)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxMenuBar* pBar = MainFrame().GetMenuBar();
    // An ASSERT, since every later line dereferences the bar.
    ASSERT_NE(pBar, nullptr);
    std::vector<std::string> aTitles;
    for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
      aTitles.push_back(pBar->GetMenuLabelText(i).utf8_string());
    EXPECT_EQ(aTitles, (std::vector<std::string>{"File", "View", "Tools", "Help"}));
    EXPECT_EQ(Describe(pBar->GetMenu(0)), "Register Server Ctrl+G, |, Select Repository Ctrl+R, Connect Ctrl+N, "
                                          "Disconnect Ctrl+D, |, Exit Ctrl+Q");
    // GTK takes no Tab accelerators: the two items have no key.
    EXPECT_EQ(Describe(pBar->GetMenu(1)),
              "Refresh F5, |, Back Alt+Left, Forward Alt+Right, Up Alt+Up, |, "
              "Previous Perspective, Next Perspective, Perspective [My Tasks Ctrl+1, "
              "Workspaces Ctrl+2, Repository Ctrl+3, Projects Ctrl+4, Merging Ctrl+5, Issues Ctrl+6, "
              "Reports Ctrl+7, Administration Ctrl+8], |, Toolbar [Show Small Images (check), "
              "Show Large Images (check)], |, Show Log (check)");
    // FindItem also searches nested menus and finds the item that opens a submenu by its own id,
    // so the next check can tell that item from a plain one.
    EXPECT_NE(pBar->FindItem(20261), nullptr);
    EXPECT_NE(pBar->FindItem(20261)->GetSubMenu(), nullptr) << "the Toolbar submenu has id 20261";
    EXPECT_EQ(Describe(pBar->GetMenu(2)), "Options Ctrl+O");
    EXPECT_EQ(Describe(pBar->GetMenu(3)), "User Guide F1, Admin Guide, Knowledge Base, Getting Started "
                                          "[Navigating the GUI, Streams, Merging, Projects], |, About");
    EXPECT_EQ(pBar->FindItem(wxID_EXIT)->GetHelp(), "Exit Kolvex");
  });
}

TEST(FrameGuiTest, PreviousAndNextNeedTwoPerspectives)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxMenu* pView = MainFrame().GetViewMenu();
    // UpdateUI makes the menu ask the frame for the current state of its items. Without it
    // IsEnabled would return whatever the last update left behind.
    auto enabled = [&](int nId) {
      pView->UpdateUI(&MainFrame());
      return pView->IsEnabled(nId);
    };
    EXPECT_FALSE(enabled(20298));
    // Constructing a perspective is enough to register it with the frame. With none or only a, the
    // items stay off; b makes two and turns both on.
    CRecordingPerspective a(0, {});
    EXPECT_FALSE(enabled(20298));
    EXPECT_FALSE(enabled(20299));
    CRecordingPerspective b(0, {});
    EXPECT_TRUE(enabled(20298));
    EXPECT_TRUE(enabled(20299));
  });
}

// Every item of a menu and its submenus, named by the path of labels to it.
void CollectItems(wxMenu* pMenu, const std::string& strPath, std::vector<std::pair<std::string, wxMenuItem*>>& aItems)
{
  // Walks depth first and lists a submenu's opener before its contents, so openers need entries in
  // the expected map too.
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->IsSeparator())
      continue;
    // Each level adds its label to the path: "View" gives "View/Toolbar", which gives
    // "View/Toolbar/Show Small Images". The path keeps equal labels in different menus apart.
    const std::string strItemPath = strPath + "/" + pItem->GetItemLabelText().utf8_string();
    aItems.emplace_back(strItemPath, pItem);
    if (pItem->GetSubMenu() != nullptr)
      CollectItems(pItem->GetSubMenu(), strItemPath, aItems);
  }
}

TEST(FrameGuiTest, HighlightingEveryItemOfTheMenuBarShowsItsHelpText)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The whole map is compared at the end, so a menu item that is added, removed or renamed fails
    // the case until its entry here follows.
    const std::map<std::string, std::string> mapExpected = {
      {"File/Register Server", "Register a new server"},
      {"File/Select Repository", "Select the server and repository"},
      {"File/Connect", "Connect to the server"},
      {"File/Disconnect", "Disconnect from the server"},
      {"File/Exit", "Exit Kolvex"},
      {"View/Refresh", "Refresh the active window"},
      {"View/Back", "Navigate to the previous window"},
      {"View/Forward", "Navigate to the next window"},
      {"View/Up", "Navigate to the parent window"},
      {"View/Previous Perspective", "Navigate to the previous perspective"},
      {"View/Next Perspective", "Navigate to the next perspective"},
      {"View/Perspective", ""},
      {"View/Perspective/My Tasks", "Start Work"},
      {"View/Perspective/Workspaces", "Create or open a workspace"},
      {"View/Perspective/Repository", "Show all streams"},
      {"View/Perspective/Projects", "Show all projects"},
      {"View/Perspective/Merging", "Merge changesets between streams"},
      {"View/Perspective/Issues", "Create, edit or view issues"},
      {"View/Perspective/Reports", "Create or view reports"},
      {"View/Perspective/Administration", "Administration"},
      {"View/Toolbar", ""},
      {"View/Toolbar/Show Small Images", "Show the toolbar with small images"},
      {"View/Toolbar/Show Large Images", "Show the toolbar with large images"},
      {"View/Show Log", "Show/Hide the Log Window"},
      {"Tools/Options", "Launch the options dialog"},
      {"Help/User Guide", "Launch the User Guide"},
      {"Help/Admin Guide", "Launch the Administration Guide"},
      {"Help/Knowledge Base", "Go to the Online Knowledge Base"},
      {"Help/Getting Started", ""},
      {"Help/Getting Started/Navigating the GUI", "Open the 'Getting Started Guide' for navigating the GUI"},
      {"Help/Getting Started/Streams", "Open the 'Getting Started Guide' for streams"},
      {"Help/Getting Started/Merging", "Open the 'Getting Started Guide' for merging"},
      {"Help/Getting Started/Projects", "Open the 'Getting Started Guide' for projects"},
      {"Help/About", "Launch the about dialog"},
    };
    wxMenuBar* pBar = MainFrame().GetMenuBar();
    ASSERT_NE(pBar, nullptr);
    std::vector<std::pair<std::string, wxMenuItem*>> aItems;
    for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
      CollectItems(pBar->GetMenu(i), pBar->GetMenuLabelText(i).utf8_string(), aItems);

    // Keyed by path like the expected map; the order in which items are highlighted plays no part
    // in the comparison.
    std::map<std::string, std::string> mapShown;
    wxStatusBar* pStatus = MainFrame().GetStatusBar();
    for (const auto& tItem : aItems)
    {
      // The toolkit sends a highlight through the item's own menu; a stale
      // text must not pass for the item's.
      pStatus->SetStatusText(L"<stale>", 0);
      // The event carries the item's id and the menu that owns it, since the help text is looked
      // up by id in that menu. For a nested item this is the submenu, not the top one.
      wxMenuEvent tEvent(wxEVT_MENU_HIGHLIGHT, tItem.second->GetId(), tItem.second->GetMenu());
      wxMenu::ProcessMenuEvent(tItem.second->GetMenu(), tEvent, &MainFrame());
      mapShown[tItem.first] = pStatus->GetStatusText(0).utf8_string();
    }
    EXPECT_EQ(mapShown, mapExpected);
  });
}

// One process per stored state: the client starts once per process.
class ToolbarSize : public ::testing::TestWithParam<std::pair<const char*, bool>>
{
};

// The parameter pairs the stored line with whether the large images are expected. The first two
// checks look at the state as loaded, before any command is sent.
TEST_P(ToolbarSize, ChecksFollowTheStoredStateAndStayExclusive)
{
  TEST::CGuiHome tHome;
  WriteSettings(tHome, GetParam().first);
  RunInFullClient([&] {
    wxMenu* pView = MainFrame().GetViewMenu();
    EXPECT_EQ(pView->IsChecked(20262), !GetParam().second);
    EXPECT_EQ(pView->IsChecked(20263), GetParam().second);
    // Sent twice on purpose: choosing the size that is already active must leave it checked, where
    // a plain check item would toggle off.
    for (int i = 0; i < 2; ++i)
    {
      // ProcessEvent runs the handler before it returns, so the checks after the loop see its
      // result without waiting.
      wxCommandEvent tSmall(wxEVT_MENU, 20262);
      MainFrame().GetEventHandler()->ProcessEvent(tSmall);
    }
    EXPECT_TRUE(pView->IsChecked(20262));
    EXPECT_FALSE(pView->IsChecked(20263));
    EXPECT_EQ(MainFrame().GetToolbarStatus(), CFrameBase::TOOLBAR_SMALL);
  });
}

// A stored 0 means small and a stored 1 means large. The value 5, neither of the two, is expected
// to count as large as well.
INSTANTIATE_TEST_SUITE_P(StoredStates, ToolbarSize,
                         ::testing::Values(std::make_pair("", false), std::make_pair("TB Size State=0\n", false),
                                           std::make_pair("TB Size State=1\n", true),
                                           std::make_pair("TB Size State=5\n", true)));

TEST(FrameGuiTest, SplitterHoldsTheHostPanelAboveTheLogUnderTheToolbarRow)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxSplitterWindow* pSplitter = MainFrame().GetSplitter();
    ASSERT_NE(pSplitter, nullptr);
    EXPECT_EQ(pSplitter->GetName(), "splitter");
    EXPECT_TRUE(pSplitter->HasFlag(wxSP_3D));
    EXPECT_EQ(pSplitter->GetMinimumPaneSize(), 20);
    EXPECT_EQ(pSplitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(pSplitter->GetWindow1(), MainFrame().GetHostPanel());
    // The log window exists as a child of the splitter, as the next line checks, but an unsplit
    // splitter reports no second window.
    EXPECT_EQ(pSplitter->GetWindow2(), nullptr) << "the log starts hidden";
    EXPECT_EQ(MainFrame().GetListLog()->GetParent(), pSplitter);
    EXPECT_GT(pSplitter->GetPosition().y, 0);
    // The toolbar's bottom edge may not lie below the splitter's top edge, or the toolbar would
    // cover part of the host panel.
    EXPECT_LE(static_cast<wxWindow*>(MainFrame().GetPerspectivesTB())->GetRect().GetBottom(), pSplitter->GetPosition().y);
    EXPECT_TRUE(MainFrame().GetHostPanel()->HasFlag(wxNO_BORDER));
    EXPECT_NE(dynamic_cast<CDiffStatusbar*>(MainFrame().GetStatusBar()), nullptr);
    // A lower bound, so more status fields may be added without touching this test.
    EXPECT_GE(MainFrame().GetStatusBar()->GetFieldsCount(), 11);
    // The picture is for a person to look at; the test does not compare it with anything.
    TEST::SaveScreenshot(&MainFrame(), TEST::ScreenshotDir() + "/main-frame.png");
  });
}

// Initialises the client directly instead of going through RunInFullClient, so no loop runs and
// the checks are made straight in the test body.
TEST(FrameGuiTest, HostedModeHasOnlyTheLogPane)
{
  TEST::CGuiHome tHome;
  ASSERT_EQ(KVXUI_EnsureInitialised(), kvxuiSuccess);
  EXPECT_EQ(MainFrame().GetMenuBar(), nullptr);
  EXPECT_EQ(MainFrame().GetStatusBar(), nullptr);
  EXPECT_EQ(MainFrame().GetSplitter(), nullptr);
  EXPECT_EQ(MainFrame().GetHostPanel(), nullptr);
  ASSERT_NE(MainFrame().GetListLog(), nullptr);
  // With no splitter to hold it, the log is a direct child of the frame, and unlike in the full
  // client it is visible from the start.
  EXPECT_EQ(MainFrame().GetListLog()->GetParent(), &MainFrame());
  EXPECT_TRUE(MainFrame().GetListLog()->IsShown());
  // The hosted client was this test's: it goes with the test's HOME.
  kvxui_probe_end_hosted();
}

TEST(FrameGuiTest, NotebooksByTheme)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Themes 1 and 2 give the client's own notebook. Theme 0 gives the native one, and 7 checks
    // that a number outside that range falls back to native too.
    for (int nTheme : {0, 1, 2, 7})
    {
      for (bool bTop : {true, false})
      {
        wxBookCtrlBase* pBook = CFrame::CreateNotebookForTheme(nTheme, MainFrame().GetHostPanel(), wxID_ANY,
                                                               wxDefaultPosition, wxDefaultSize, bTop);
        if (nTheme == 1 || nTheme == 2)
        {
          ASSERT_NE(dynamic_cast<CNotebookBase*>(pBook), nullptr) << nTheme;
          // The AUI style is tested by its bottom flag alone: set for bottom tabs, absent for top
          // tabs. The native notebook has a separate flag for each side.
          EXPECT_EQ(pBook->HasFlag(wxAUI_NB_BOTTOM), !bTop) << nTheme;
        }
        else
        {
          ASSERT_NE(dynamic_cast<wxNotebook*>(pBook), nullptr) << nTheme;
          EXPECT_TRUE(pBook->HasFlag(bTop ? wxNB_TOP : wxNB_BOTTOM)) << nTheme;
        }
        pBook->Destroy();
      }
    }
    // Unlike the function above, this one takes no theme argument and has to find the theme in the
    // options.
    EXPECT_NE(dynamic_cast<wxNotebook*>(MainFrame().CreateNotebook(MainFrame().GetHostPanel(), wxID_ANY, wxDefaultPosition,
                                                              wxDefaultSize, true)),
              nullptr)
      << "theme 0 of the options";
  });
}

// Counts the resize events that reach any handler.
class CResizeCounter : public wxEventFilter
{
public:
  // The filter list holds a plain pointer to this object, so construction and destruction must
  // stay paired; a filter left behind would be called after its end.
  CResizeCounter() { wxEvtHandler::AddFilter(this); }
  ~CResizeCounter() override { wxEvtHandler::RemoveFilter(this); }
  // Called for every event before any handler sees it. Event_Skip lets the event go on as usual,
  // so counting does not change what the frame does.
  int FilterEvent(wxEvent& event) override
  {
    if (event.GetEventType() == wxEVT_PSP_INITRESIZE)
    {
      // The cast is valid only because the event type has just been checked.
      auto& tResize = static_cast<CPspInitResizeEvent&>(event);
      aPerspectives.push_back(tResize.GetPerspective().GetPerspective());
      // One event without the flag turns this false for good, until a test sets it back to true.
      bAllFlagged = bAllFlagged && tResize.IsInitialised();
    }
    return Event_Skip;
  }
  std::vector<CPerspective*> aPerspectives;
  bool bAllFlagged = true;
};

TEST(FrameGuiTest, EveryResizePostsOneEventPerPerspective)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CResizeCounter tCounter;
    wxSizeEvent tSize(wxSize(800, 600), MainFrame().GetId());
    MainFrame().GetEventHandler()->ProcessEvent(tSize);
    // The frame queues its resize events instead of handling them at once, so the queue has to be
    // emptied before anything can be counted.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(tCounter.aPerspectives.empty());
    CRecordingPerspective a(0, {}), b(0, {});
    // Registering posted each its first event, which is no resize.
    wxTheApp->ProcessPendingEvents();
    // Both records are reset, so that only events caused by the second size event are judged.
    tCounter.aPerspectives.clear();
    tCounter.bAllFlagged = true;
    MainFrame().GetEventHandler()->ProcessEvent(tSize);
    wxTheApp->ProcessPendingEvents();
    // Compares order as well as number: one event each, in the order the perspectives were
    // registered.
    EXPECT_EQ(tCounter.aPerspectives, (std::vector<CPerspective*>{&a, &b}));
    EXPECT_TRUE(tCounter.bAllFlagged);
  });
}

TEST(FrameGuiTest, RefreshReachesEveryServerItsProxyAndTheRootNode)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CServerNodeFactory& tServers = wxGetApp().GetServerNodeFactory();
    std::vector<CConnectionNode*> aNodes;
    // Both servers share an address and differ only in their connection id, which has to be enough
    // to give each its own node.
    for (uint32_t nID : {1u, 2u})
    {
      VRM::CServerInfo info;
      info.SetServer(L"127.0.0.1");
      info.SetConnectionID(nID);
      aNodes.push_back(static_cast<CConnectionNode*>(tServers.GetConnectionNode(info)));
    }
    // Has to exist before the command is sent, since it is what records the root node's refresh.
    CRecordingPerspective tView(0, {});
    wxCommandEvent tF5(wxEVT_MENU, 20265);
    // Runs the refresh to its end before returning, so its effects can be checked at once,
    // including that the refreshing state is off again.
    MainFrame().GetEventHandler()->ProcessEvent(tF5);
    // A refreshed registered proxy builds its repository views from the
    // local connection database; the server's subtree waits for the idle
    // pass.
    for (CConnectionNode* pNode : aNodes)
    {
      EXPECT_TRUE(pNode->GetConnection()->AreReposViewsInitialised());
      EXPECT_TRUE(MainFrame().GetRecursiveRefreshNodes().Find(CNodePtr(pNode)));
    }
    CNode* pRoot = static_cast<CNode*>(tServers.GetRootNode().operator->());
    // Exactly one entry: the root is refreshed once, and the server nodes do not reach the
    // perspective in this pass.
    EXPECT_EQ(tView.aRefreshed, std::vector<CNode*>{pRoot}) << "the root node was marked dirty";
    EXPECT_EQ(tView.aRefreshFlags, std::vector<bool>{true});
    EXPECT_TRUE(tView.bRefreshingSeen);
    EXPECT_FALSE(MainFrame().IsRefreshingFrame());
    tServers.Empty();
  });
}

TEST(FrameGuiTest, PerspectiveMenuGoesBeforeHelpOnlyWhenOffered)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxMenuBar* pBar = MainFrame().GetMenuBar();
    // Each title is followed by a space, the last one included, which is why the expected strings
    // end in one.
    auto titles = [&] {
      std::string strTitles;
      for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
        strTitles += pBar->GetMenuLabelText(i).utf8_string() + " ";
      return strTitles;
    };
    // Three cases: flag and items, items without the flag, and the flag without items. Only the
    // first may produce a menu.
    CRecordingPerspective tWithMenu(CPerspective::CREATE_WINDOWS_MENU, {"One", "Two"}, PSP_WORKSPACES);
    CRecordingPerspective tWithout(0, {"One"}, PSP_MY_TASKS);
    CRecordingPerspective tEmpty(CPerspective::CREATE_WINDOWS_MENU, {}, PSP_REPOSITORY);
    // A repository that offers My Tasks as well as Workspaces.
    TEST::CReposChain tChain(TEST::WHOLE, 0x4000000);
    MainFrame().GetPerspectivesTB()->SetRepos(tChain.Node());
    // Selecting a perspective updates the menu bar and the toolbar together. Button 20287 belongs
    // to Workspaces and 20288 to My Tasks, so one must come up as the other goes down.
    MainFrame().SelectPerspective(CPerspectivePtr(&tWithMenu), false);
    EXPECT_EQ(titles(), "File View Tools Windows Help ");
    EXPECT_TRUE(MainFrame().GetPerspectivesTB()->GetToolState(20287));
    MainFrame().SelectPerspective(CPerspectivePtr(&tWithout), false);
    EXPECT_EQ(titles(), "File View Tools Help ");
    EXPECT_FALSE(MainFrame().GetPerspectivesTB()->GetToolState(20287));
    EXPECT_TRUE(MainFrame().GetPerspectivesTB()->GetToolState(20288));
    // Going back to tWithMenu puts the Windows menu on the bar again, so that selecting tEmpty
    // really has to remove one.
    MainFrame().SelectPerspective(CPerspectivePtr(&tWithMenu), false);
    MainFrame().SelectPerspective(CPerspectivePtr(&tEmpty), false);
    EXPECT_EQ(titles(), "File View Tools Help ");
  });
}

TEST(FrameGuiTest, StatusTextIsShownByTheNextIdlePass)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    wxStatusBar* pBar = MainFrame().GetStatusBar();
    // Hands the frame an idle event directly, so the test chooses the moment of the pass instead
    // of waiting for the loop.
    auto idle = [] {
      wxIdleEvent tIdle;
      MainFrame().GetEventHandler()->ProcessEvent(tIdle);
    };
    // The call only stores the text; the bar changes at the next idle event, as the checks before
    // and after idle() show.
    MainFrame().SetKOLVEXStatusText(VCM::CString(L"x"));
    EXPECT_EQ(pBar->GetStatusText(0), "");
    idle();
    EXPECT_EQ(pBar->GetStatusText(0), "x");
    MainFrame().SetKOLVEXStatusText(VCM::CString());
    idle();
    EXPECT_EQ(pBar->GetStatusText(0), "x") << "an empty text changes nothing";

    TEST::CTitledNode tParent(L"parent"), tChild(L"child");
    tParent.AddChild(&tChild);
    // Given a node, the frame shows the number of its children, here the one added above.
    MainFrame().SetKOLVEXStatusText(CNodePtr(&tParent));
    idle();
    EXPECT_EQ(pBar->GetStatusText(0), "1 Items");

    CFloatingFrame* pFloating = new CFloatingFrame(false);
    // While a floating frame is active the text goes to that frame's bar, and the main bar keeps
    // what it had.
    MainFrame().ActivateFloatingFrame(pFloating);
    MainFrame().SetKOLVEXStatusText(VCM::CString(L"y"));
    idle();
    EXPECT_EQ(pFloating->GetDiffStatusBar()->GetStatusText(0), "y");
    EXPECT_EQ(pBar->GetStatusText(0), "1 Items");
    pFloating->Close(true);
  });
}

// A detail window without a widget that records the nodes it is asked to refresh. Creating one is
// enough for the frame to reach it, because the tests never register it themselves.
class CRecordingWindow : public IWndDetail
{
public:
  CRecordingWindow() : IWndDetail(CPerspectivePtr(), WND_TYPE_LIST_VIEW, false) {}
  wxWindow* GetWxWnd() override { return nullptr; }
  void Populate() override {}
  void Refresh(CNodePtr node, bool) override { aRefreshed.push_back(node); }
  std::vector<CNode*> aRefreshed;
};

TEST(FrameGuiTest, FloatingFramesAndNodeWindowsInTheRegistries)
{
  TEST::CGuiHome tHome;
  // The frames' list views show the nodes until the client ends.
  CTitledNode tShown(L"shown"), tOther(L"other");
  RunInFullClient([&] {
    CFloatingFrame* pA = new CFloatingFrame(false);
    CFloatingFrame* pB = new CFloatingFrame(false);
    CFloatingFrame* pGone = new CFloatingFrame(false);
    pA->OpenWindow(CNodePtr(&tShown), WND_LAUNCH_DEFAULT, 0);
    pB->OpenWindow(CNodePtr(&tOther), WND_LAUNCH_DEFAULT, 0);
    // The titles are overwritten so that a refresh shows: the frame that displays the node gets
    // the node's name back, and the other keeps "old".
    pA->SetTitle("old");
    pB->SetTitle("old");
    // Deleted directly rather than closed, and it must still leave the registry, or the refresh
    // below would walk into a destroyed frame.
    delete pGone;
    CRecordingWindow tWindow;
    MainFrame().RefreshNodeWindows(CNodePtr(&tShown), false);
    EXPECT_EQ(pA->GetTitle(), "shown");
    EXPECT_EQ(pB->GetTitle(), "old");
    EXPECT_EQ(tWindow.aRefreshed, std::vector<CNode*>{&tShown});

    MainFrame().ActivateFloatingFrame(pA);
    // Activations are ignored only while registration is disabled, so it is switched on again
    // before the next steps rely on it.
    MainFrame().DisableFrameRegistration(true);
    MainFrame().ActivateFloatingFrame(pB);
    EXPECT_EQ(MainFrame().GetActiveFloatingFrame(), pA) << "registration off ignores an activation";
    MainFrame().DisableFrameRegistration(false);

    EXPECT_TRUE(MainFrame().UnregisterFloatingFrame(pA));
    // An unregistered frame can still be made active. The second unregister then finds nothing to
    // remove and returns false, but clears the active frame, whose id becomes 0.
    MainFrame().ActivateFloatingFrame(pA);
    EXPECT_FALSE(MainFrame().UnregisterFloatingFrame(pA)) << "no longer registered";
    EXPECT_EQ(MainFrame().GetActiveFloatingFrameID(), 0) << "yet the active frame is cleared";
    // Puts pA back, so that it counts among the frames checked further down.
    MainFrame().RegisterFloatingFrame(pA);

    MainFrame().ActivateFloatingFrame(pB);
    pB->Close(true);
    EXPECT_EQ(MainFrame().GetActiveFloatingFrame(), nullptr) << "a closed frame is not active";

    CFloatingFrame* pC = new CFloatingFrame(false);
    new CFloatingFrame(false);
    // The three are pA, pC and the unnamed frame: pGone was deleted and pB closed, and both have
    // left the registry.
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 3);
    MainFrame().DestroyFloatingFrames();
    EXPECT_EQ(MainFrame().GetFloatingFrames().GetCount(), 0);
    // Reads pC after DestroyFloatingFrames, so it relies on the frame being marked closed while
    // its memory is released later.
    EXPECT_TRUE(pC->IsClosed());
  });
}

TEST(FrameGuiTest, ModalStackAndDialogs)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Plain panels are enough here, as the test looks only at the order of the stack and not at
    // any dialog's behaviour.
    wxPanel* pFirst = new wxPanel(MainFrame().GetHostPanel());
    wxPanel* pSecond = new wxPanel(MainFrame().GetHostPanel());
    // Returns at once instead of waiting for the dialog to end, which is why a second one can be
    // stacked on top of it.
    MainFrame().RunModalDialog(pFirst);
    MainFrame().RunModalDialog(pSecond);
    EXPECT_EQ(MainFrame().HaveModalDialogs(), 2);
    EXPECT_EQ(MainFrame().GetTopModalDlg(), pSecond);
    MainFrame().EndModalDialog();
    EXPECT_EQ(MainFrame().GetTopModalDlg(), pFirst);
    MainFrame().EndModalDialog();
    // One call more than there are dialogs: ending on an empty stack must be harmless and leave
    // the count at 0, not below it.
    MainFrame().EndModalDialog();
    EXPECT_EQ(MainFrame().HaveModalDialogs(), 0);
  });
}

class CCountingNode : public CNode
{
public:
  CCountingNode() : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0) {}
};

TEST(FrameGuiTest, DeletedNodeLeavesTheClipboardAndTheOtherIsRedrawn)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CRecordingWindow tWindow;
    TEST::CTitledNode tKept(L"kept");
    CNode* pDeleted = new TEST::CTitledNode(L"deleted");
    VCM::CArray<CNodePtr> aNodes;
    aNodes.Add(CNodePtr(&tKept));
    aNodes.Add(CNodePtr(pDeleted));
    // The frame now refers to both nodes, and pDeleted is destroyed while it is still on the
    // clipboard.
    MainFrame().SetCopyNodes(aNodes, true);
    delete pDeleted;
    // Discards refreshes caused by the copy and the deletion, so that only those of EmptyCopyNodes
    // are compared.
    tWindow.aRefreshed.clear();
    MainFrame().EmptyCopyNodes();
    EXPECT_EQ(tWindow.aRefreshed, std::vector<CNode*>{&tKept});
    EXPECT_FALSE(MainFrame().HaveCopiedItems());
  });
}

// Perspectives, detail windows, floating frames and nodes that outlive the
// frame must not reach it as they go.
CPerspective* s_pLatePerspective = nullptr;
// Kept outside the test body because these objects are created inside the client's run and deleted
// only after it.
IWndDetail* s_pLateWindow = nullptr;
CNode* s_pLateNode = nullptr;

TEST(FrameGuiTest, RegisteredObjectsOutliveTheFrame)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    s_pLatePerspective = new CRecordingPerspective(0, {});
    // The perspective is also made the current one, so the frame is holding on to it when it goes
    // down.
    MainFrame().SelectPerspective(CPerspectivePtr(s_pLatePerspective), false);
    s_pLateWindow = new CRecordingWindow;
    s_pLateNode = new TEST::CTitledNode(L"late");
    VCM::CArray<CNodePtr> aNodes;
    aNodes.Add(CNodePtr(s_pLateNode));
    MainFrame().SetCopyNodes(aNodes, false);
    new CFloatingFrame(false);
  });
  // Proves that the application is gone before the deletes below. Each destructor then runs
  // without a frame to unregister from, and must cope with that.
  EXPECT_EQ(wxTheApp, nullptr);
  delete s_pLateNode;
  delete s_pLateWindow;
  delete s_pLatePerspective;
}

TEST(FrameGuiTest, ImagesFromTheArchive)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // The argument picks the strip size: 96 gives 16x16 cells here, while the case that passes 150
    // reads the 24x24 files.
    CImageFactory tFactory(96);
    tFactory.SetResourcePath(wxGetApp().GetResourceArchivePath());
    EXPECT_GE(tFactory.GetImageList()->GetImageCount(), 147);
    EXPECT_EQ(tFactory.GetImageList()->GetSize(), wxSize(16, 16));
    // A checked image is twice as wide as a node image, 32 by 16, at the same height.
    EXPECT_EQ(tFactory.GetCheckedImageList()->GetSize(), wxSize(32, 16));
    EXPECT_TRUE(tFactory.GetToolbarBitmap(TBIMG_COPY).IsOk());
    EXPECT_EQ(tFactory.GetBigToolbarDisabledBitmap(TBIMG_OPEN).GetSize(), wxSize(24, 24));
    // The cast makes an id far beyond the last cell, which must give an invalid bitmap rather than
    // a read outside the strip.
    EXPECT_FALSE(tFactory.GetToolbarBitmap(static_cast<ETBImageId>(500)).IsOk()) << "outside the strip";
    EXPECT_TRUE(tFactory.GetButtonBitmap(BTNIMG_UP).IsOk());
    EXPECT_EQ(tFactory.GetButtonBitmap(BTNIMG_UP).GetMask(), nullptr) << "alpha, not a mask";
    EXPECT_TRUE(tFactory.GetWizardLogoBitmap().IsOk());
    EXPECT_TRUE(tFactory.GetKolvexIcon().GetIcon(wxSize(48, 48)).IsOk());

    // Each style picks the cell that matches the cut of the strip.
    const wxImage tStrip = tFactory.GetBitmapFromPNG(L"msgboximages.png").ConvertToImage();
    // Each pair is a style and its cell. Exclamation wins when combined with question (1), no icon
    // style at all also gives 1, and question alone gives 3.
    const std::pair<unsigned int, int> aStyles[] = {{wxICON_QUESTION | wxICON_EXCLAMATION, 1}, {0, 1},
                                                    {wxICON_INFORMATION, 0}, {wxICON_HAND, 2},
                                                    {wxICON_QUESTION, 3}};
    for (const auto& tStyle : aStyles)
    {
      const wxImage tCell = tFactory.GetMessageBoxBitmap(tStyle.first).ConvertToImage();
      // Cell n starts at x = 48 * n, so the hand icon in cell 2 is cut from x = 96.
      const wxImage tExpected = tStrip.GetSubImage(wxRect(48 * tStyle.second, 0, 48, 48));
      ASSERT_TRUE(tCell.IsOk());
      // Compares the colour bytes only, 48 * 48 * 3 = 6912 of them; wxImage keeps alpha in a
      // separate buffer that is not looked at here.
      EXPECT_EQ(0, memcmp(tCell.GetData(), tExpected.GetData(), 48 * 48 * 3)) << tStyle.first;
    }

    CFrameBase& tBase = MainFrame();
    const wxIconBundle tApp = tBase.GetIconFromID(IMG_APPLICATION);
    EXPECT_TRUE(tBase.GetImageList()->GetImageCount() > 0);
    ASSERT_EQ(tApp.GetIconCount(), 1u);
    EXPECT_EQ(tApp.GetIconByIndex(0).GetSize(), wxSize(48, 48)) << "the application bundle, not node image 0";
    const wxIconBundle tWarning = tBase.GetIconFromID(IMG_WARNING);
    ASSERT_EQ(tWarning.GetIconCount(), 1u);
    // An icon other than the application's comes at the size of the node images, not at 48x48.
    EXPECT_EQ(tWarning.GetIconByIndex(0).GetSize(), tBase.GetImageList()->GetSize());
  });
}

// Every strip a factory reads, fetched twice through each getter.
void UseEveryStripTwice(CImageFactory& tFactory)
{
  // The second round must be served from what the first one loaded, which the caller checks by
  // counting file opens.
  for (int i = 0; i < 2; ++i)
  {
    tFactory.GetImageList();
    tFactory.GetCheckedImageList();
    tFactory.GetToolbarBitmap(TBIMG_COPY);
    tFactory.GetToolbarDisabledBitmap(TBIMG_PASTE);
    tFactory.GetBigToolbarBitmap(TBIMG_OPEN);
    tFactory.GetBigToolbarDisabledBitmap(TBIMG_NEW);
    tFactory.GetButtonBitmap(BTNIMG_UP);
    // The two rounds ask for different cells of the same strip, so the strip itself has to be kept
    // and not just the last bitmap cut from it.
    tFactory.GetMessageBoxBitmap(i == 0 ? wxICON_QUESTION : wxICON_HAND);
    tFactory.GetWizardLogoBitmap();
  }
}

TEST(FrameGuiTest, EachStripIsReadOnceAndAFailedReadIsTriedAgain)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Stands between the factory and the archive and counts opens by file name, once the resource
    // path points at PSZ_ROOT.
    TEST::CCountingFSHandler tHandler(wxGetApp().GetResourceArchivePath());
    tHandler.FailOpens("tbimages_24x24.png", 1);
    CImageFactory tFactory(150);
    tFactory.SetResourcePath(TEST::CCountingFSHandler::PSZ_ROOT);
    EXPECT_FALSE(tFactory.GetToolbarBitmap(TBIMG_COPY).IsOk()) << "the first read fails";
    UseEveryStripTwice(tFactory);
    EXPECT_TRUE(tFactory.GetToolbarBitmap(TBIMG_COPY).IsOk());
    // The 24x24 toolbar strip has 2 opens, the failed one and the one that succeeded; the rest
    // have 1. The maps must match exactly, so an unexpected file fails the case too.
    const std::map<std::string, int> mapExpected = {
      {"treeimages_24x24.png", 1},     {"treeimages2_24x24.png", 1},     {"checkedimages_24x24.png", 1},
      {"checkedimages2_24x24.png", 1}, {"tbimages_24x24.png", 2},        {"tbimages_24x24_disabled.png", 1},
      {"tbimages_40x40.png", 1},       {"tbimages_40x40_disabled.png", 1}, {"btnimages.png", 1},
      {"msgboximages.png", 1},         {"wizardlogo.bmp", 1}};
    EXPECT_EQ(tHandler.Opens(), mapExpected);
  });
}

std::string PngOf(int nWidth, int nHeight)
{
  // Makes a picture of the wanted size encoded as PNG. Saving needs wxWidgets' PNG handler to be
  // registered, so call it inside the running client.
  wxImage tImage(nWidth, nHeight);
  tImage.InitAlpha();
  wxMemoryOutputStream tOut;
  tImage.SaveFile(tOut, wxBITMAP_TYPE_PNG);
  // Sized from the stream's length and filled by length, because PNG data contains zero bytes that
  // would cut short a C string.
  std::string strBytes(tOut.GetLength(), '\0');
  tOut.CopyTo(&strBytes[0], strBytes.size());
  return strBytes;
}

TEST(FrameGuiTest, AStripGivesOneImagePerWholeCell)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    // Only whole cells count, and nCell is also the strip's height. A width of 330 gives 330 / 16
    // = 20 with 10 pixels left over, 15 gives none, and 2940 / 20 gives 147.
    struct
    {
      int nWidth;
      int nCell;
      int nImages;
    } const aCases[] = {{330, 16, 20}, {320, 16, 20}, {15, 16, 0}, {16, 16, 1}, {2940, 20, 147}, {72, 48, 1}};
    TEST::CCountingFSHandler tHandler(wxEmptyString);
    // Opens without trouble but does not decode, unlike "missing.png", which is never served. Both
    // must add nothing and return 0.
    tHandler.Serve("broken.png", "not a picture");
    CImageFactory tFactory(96);
    tFactory.SetResourcePath(TEST::CCountingFSHandler::PSZ_ROOT);
    for (const auto& tCase : aCases)
    {
      // The same name is served anew for each case, so AddImagesFromPNGFile has to read the file
      // on every call.
      tHandler.Serve("strip.png", PngOf(tCase.nWidth, tCase.nCell));
      // A fresh list per case, so the image count can be compared directly with the number
      // returned.
      wxImageList tList(tCase.nCell, tCase.nCell, true, 1);
      EXPECT_EQ(tFactory.AddImagesFromPNGFile(&tList, L"strip.png", tCase.nCell, tCase.nCell), tCase.nImages)
        << tCase.nWidth;
      EXPECT_EQ(tList.GetImageCount(), tCase.nImages) << tCase.nWidth;
    }
    wxImageList tList(16, 16, true, 1);
    EXPECT_EQ(tFactory.AddImagesFromPNGFile(&tList, L"missing.png", 16, 16), 0);
    EXPECT_EQ(tFactory.AddImagesFromPNGFile(&tList, L"broken.png", 16, 16), 0);
    EXPECT_EQ(tList.GetImageCount(), 0);
  });
}

// A folder's row shows the icon theme's folder, closed, or open when the
// row is opened (a workspace's or a stream's folder, the mapping and stream
// trees): the cells those rows name, compared pixel by pixel with the
// theme's own pictures where those are opaque.
TEST(FrameGuiTest, TheFolderCellsShowTheThemesFolders)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CImageFactory tFactory(96);
    tFactory.SetResourcePath(wxGetApp().GetResourceArchivePath());
    wxImageList* pList = tFactory.GetImageList();
    // The numbers are cell positions in the node image list: 19 is the open folder and 20 the
    // closed one.
    const std::pair<int, const char*> aCases[] = {{19, "folder-open"}, {20, "folder"}};
    for (const auto& tCase : aCases)
    {
      const wxImage tTheme(wxString::Format("%s/16x16/places/%s.png", KOLVEX_TEST_ICON_THEME_DIR, tCase.second),
                           wxBITMAP_TYPE_PNG);
      ASSERT_TRUE(tTheme.IsOk()) << tCase.second;
      const wxImage tCell = pList->GetBitmap(tCase.first).ConvertToImage();
      // An ASSERT, because the loops below use the theme's width and height to read pixels from
      // the cell.
      ASSERT_EQ(tCell.GetSize(), tTheme.GetSize()) << tCase.first;
      int nOpaque = 0;
      int nDiffer = 0;
      for (int y = 0; y < tTheme.GetHeight(); ++y)
        for (int x = 0; x < tTheme.GetWidth(); ++x)
        {
          // Partly transparent pixels are left out, since their colours may differ without any
          // visible difference.
          if (tTheme.HasAlpha() && tTheme.GetAlpha(x, y) != 255)
            continue;
          ++nOpaque;
          // Each channel may be off by up to 8: 200 against 208 still matches, 200 against 209
          // does not.
          const bool bSame = std::abs(tCell.GetRed(x, y) - tTheme.GetRed(x, y)) <= 8 &&
                             std::abs(tCell.GetGreen(x, y) - tTheme.GetGreen(x, y)) <= 8 &&
                             std::abs(tCell.GetBlue(x, y) - tTheme.GetBlue(x, y)) <= 8;
          nDiffer += bSame ? 0 : 1;
        }
      // Guards against an empty pass: with hardly any opaque pixels compared, finding no
      // difference would prove nothing.
      EXPECT_GT(nOpaque, 20) << tCase.second;
      EXPECT_EQ(nDiffer, 0) << "cell " << tCase.first << " is not the theme's " << tCase.second;
    }
  });
}

// The strips the factory cuts, in every theme's archive: name, cell size
// and the least number of cells the client's ids need (the check boxes have
// no fixed ids). A node or check-box strip counts together with its second
// half.
TEST(FrameGuiTest, EveryArchiveHoldsEveryStripWithItsCells)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    struct TStrip
    {
      std::string strName;
      std::string strSecond;
      wxSize tCell;
      int nLeast;
    };
    // These two strips come in a single size; the others are added below, once for each cell size.
    std::vector<TStrip> aStrips = {{"btnimages.png", "", wxSize(24, 24), 2},
                                   {"msgboximages.png", "", wxSize(48, 48), 4}};
    for (int nSide : {16, 20, 24})
    {
      const std::string strSize = std::to_string(nSide) + "x" + std::to_string(nSide) + ".png";
      // The 147 cells are required of both halves together, so it does not matter where the strip
      // is divided.
      aStrips.push_back({"treeimages_" + strSize, "treeimages2_" + strSize, wxSize(nSide, nSide), 147});
      // Cells are twice as wide as high, for example 32x16 at side 16, which matches the checked
      // image list.
      aStrips.push_back({"checkedimages_" + strSize, "checkedimages2_" + strSize, wxSize(2 * nSide, nSide), 1});
    }
    for (int nSide : {16, 20, 24, 32, 40})
    {
      // The extension is left off here because the disabled strips put "_disabled" between the
      // size and ".png".
      const std::string strSize = std::to_string(nSide) + "x" + std::to_string(nSide);
      aStrips.push_back({"tbimages_" + strSize + ".png", "", wxSize(nSide, nSide), 77});
      aStrips.push_back({"tbimages_" + strSize + "_disabled.png", "", wxSize(nSide, nSide), 77});
    }
    for (int nTheme : {0, 1, 2})
    {
      // "#zip:" is the wxWidgets file system notation for reading inside an archive, so the
      // factory can treat each theme's archive as its resource folder.
      const wxString strArchive = wxString::Format("%s/kolvex-theme%d.zip#zip:", KOLVEX_TEST_RES_DIR, nTheme);
      CImageFactory tFactory(96);
      tFactory.SetResourcePath(strArchive);
      for (const TStrip& tStrip : aStrips)
      {
        const wxString strName = wxString::FromUTF8(tStrip.strName);
        const wxImage tImage = tFactory.GetBitmapFromPNG(strName.wc_str()).ConvertToImage();
        ASSERT_TRUE(tImage.IsOk()) << nTheme << " " << tStrip.strName;
        // The strip must be exactly one cell high, or the cells cut from it would not be whole
        // pictures.
        EXPECT_EQ(tImage.GetHeight(), tStrip.tCell.GetHeight()) << nTheme << " " << tStrip.strName;
        wxImageList tList(tStrip.tCell.GetWidth(), tStrip.tCell.GetHeight(), true, 1);
        int nCells = tFactory.AddImagesFromPNGFile(&tList, strName.wc_str(), tStrip.tCell.GetWidth(),
                                                   tStrip.tCell.GetHeight());
        // The second half goes into the same list and its cells are added to the count before the
        // minimum is checked.
        if (!tStrip.strSecond.empty())
          nCells += tFactory.AddImagesFromPNGFile(&tList, wxString::FromUTF8(tStrip.strSecond).wc_str(),
                                                  tStrip.tCell.GetWidth(), tStrip.tCell.GetHeight());
        EXPECT_GE(nCells, tStrip.nLeast) << nTheme << " " << tStrip.strName;
      }
      EXPECT_TRUE(tFactory.GetWizardLogoBitmap().IsOk()) << nTheme;
    }
  });
}

// Records its own end, so that a test can tell which nodes a deletion took.
class CRecordedNode : public CNode
{
public:
  CRecordedNode(std::vector<std::string>& aGone, const char* pszName)
    : CNode(VWX::NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, VWX::IMG_APPLICATION, VWX::IMG_APPLICATION, VCM::CString(), 0), m_aGone(aGone), m_strName(pszName)
  {
  }
  // A derived destructor's body runs before the base class's, so a node records its name before
  // CNode's own clean-up starts.
  ~CRecordedNode() override { m_aGone.push_back(m_strName); }

private:
  // A reference to the test's list, which must therefore outlive every node that writes to it.
  std::vector<std::string>& m_aGone;
  std::string m_strName;
};

TEST(FrameGuiTest, DeletedNodesGoAtTheNextIdlePassWithTheChildrenNoOneElseHolds)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    std::vector<std::string> aGone;
    CNode* pParent = new CRecordedNode(aGone, "parent");
    CNode* pOnlyChild = new CRecordedNode(aGone, "only child");
    CNode* pGrandChild = new CRecordedNode(aGone, "grandchild");
    CNode* pShared = new CRecordedNode(aGone, "shared");
    CNode* pOther = new CRecordedNode(aGone, "other parent");
    CNode* pGoneEarly = new CRecordedNode(aGone, "gone early");
    // The tree built here: the only child and the grandchild hang from pParent alone, while
    // pShared has pOther as a second parent.
    pParent->AddChild(pOnlyChild);
    pOnlyChild->AddChild(pGrandChild);
    pParent->AddChild(pShared);
    pOther->AddChild(pShared);
    // Sent to the application object, not to the frame as in the status text test, since queued
    // deletions are carried out there.
    auto idle = [] {
      wxIdleEvent tIdle;
      wxTheApp->ProcessEvent(tIdle);
    };

    // Queues the same node twice, and pGoneEarly once, to check that neither a duplicate nor a
    // node that has already gone is deleted later.
    pParent->Delete();
    pParent->Delete();
    pGoneEarly->Delete();
    EXPECT_TRUE(aGone.empty()) << "nothing goes before the idle pass";
    // Destroyed by hand while still queued, so the queue has to drop it or the idle pass would
    // delete it a second time.
    delete pGoneEarly;
    aGone.clear();
    idle();
    // Parents go before their children. The shared node is missing from the list because pOther
    // still holds it.
    EXPECT_EQ(aGone, (std::vector<std::string>{"parent", "only child", "grandchild"}));
    CNodePtr parent;
    unsigned int nCursor = 0;
    // Must succeed before the parent is used, and it leaves nCursor where GetNextParent goes on
    // looking for a second one.
    ASSERT_TRUE(pShared->GetFirstParent(parent, nCursor));
    EXPECT_EQ(static_cast<CNode*>(parent), pOther);
    EXPECT_FALSE(pShared->GetNextParent(parent, nCursor)) << "the deleted parent is no longer linked";
    EXPECT_EQ(pOther->GetChildren().GetCount(), 1);
    // A second pass finds nothing left, so the count stays at the three nodes recorded above.
    idle();
    EXPECT_EQ(aGone.size(), 3u) << "a node queued twice is deleted once";
    delete pOther;
    delete pShared;
  });
}

} // namespace
} // namespace KOLVEX
