// Every item of the menu bar (submenus included) and every tool of the
// toolbar row on the started client with no server: an enabled one's
// command, sent as the menu event, does what the table below names, and an
// enabled command the table does not know fails the walk. The commands
// whose work is not built yet are found disabled, and sending them opens
// nothing.

#include "BarePerspective.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "ReposChain.h"
#include "VWXAboutDlg.h"
#include "VWXFloatingFrame.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXListLog.h"
#include "VWXOptionsPropSheet.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"

#include <wx/html/helpctrl.h>
#include <wx/html/helpfrm.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::MainFrame;
using TEST::RunInFullClient;

// The ids are repeated here as plain numbers, so a command renumbered in the client shows up in
// the walk: its new id has no entry in Effects(), and the old entry is reported as not found
// enabled.
enum : int
{
  ID_REGISTER_SERVER = 20117,
  ID_SELECT_REPOSITORY = 20122,
  ID_OPTIONS = 20160,
  ID_TB_SMALL = 20262,
  ID_TB_BIG = 20263,
  ID_SHOW_LOG = 20264,
  ID_REFRESH = 20265,
  ID_USER_GUIDE = 20279,
  ID_ADMIN_GUIDE = 20280,
  ID_KNOWLEDGE_BASE = 20281,
  ID_GS_WS = 20282,
  ID_GS_MERGING = 20283,
  ID_GS_STREAM = 20284,
  ID_GS_PROJECTS = 20285,
  ID_PSP_ADMIN = 20294,
};

// One command as it stood when CollectItems read it. The states are a snapshot: a command sent
// later in the walk can change the real item without changing its TItem, so the table's entries
// compare against the state from before the walk.
struct TItem
{
  int nId;
  // Labels joined by slashes, as in "Help/Getting Started/Streams"; the second test finds its
  // items by this path.
  std::string strPath;
  bool bEnabled;
  bool bCheckable;
  bool bChecked;
};

// Walks the menu depth first and appends its leaves in the order shown. An item that opens a
// submenu gets no entry of its own; its label becomes one more part of the path of the items below
// it.
void CollectMenu(wxMenu* pMenu, const std::string& strPath, std::vector<TItem>& aItems)
{
  for (wxMenuItem* pItem : pMenu->GetMenuItems())
  {
    if (pItem->IsSeparator())
      continue;
    // GetItemLabelText drops the mnemonic and the accelerator, so a label such as "&Open\tCtrl+O"
    // adds "/Open" to the path.
    const std::string strItem = strPath + "/" + pItem->GetItemLabelText().utf8_string();
    if (pItem->GetSubMenu() != nullptr)
      CollectMenu(pItem->GetSubMenu(), strItem, aItems);
    else
      aItems.push_back({pItem->GetId(), strItem, pItem->IsEnabled(), pItem->IsCheckable(),
                        pItem->IsCheckable() && pItem->IsChecked()});
  }
}

// The menu bar's and the toolbar row's items, with their states as the
// update-UI handlers leave them.
std::vector<TItem> CollectItems(CFrame& tFrame)
{
  wxMenuBar* pBar = tFrame.GetMenuBar();
  // Runs the update-UI handlers now. Without this the items would carry the states of their last
  // update, and the walk would tell enabled from disabled by stale values.
  pBar->UpdateMenus();
  std::vector<TItem> aItems;
  for (size_t i = 0; i < pBar->GetMenuCount(); ++i)
    CollectMenu(pBar->GetMenu(i), wxMenuItem::GetLabelText(pBar->GetMenuLabel(i)).utf8_string(), aItems);
  // Tools come after the menus on purpose of order: a command found in both places is walked once,
  // by its first entry, which is the menu's.
  CPerspectivesTB* pTools = tFrame.GetPerspectivesTB();
  // The row's counterpart of UpdateMenus: the tools' handlers are asked before the states are read
  // below.
  pTools->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  for (size_t i = 0; i < pTools->GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = pTools->GetToolByPos(static_cast<int>(i));
    if (pTool->IsSeparator())
      continue;
    // The labels stand a space apart from their pictures.
    aItems.push_back({pTool->GetId(), "Toolbar/" + pTool->GetLabel().Strip(wxString::leading).utf8_string(), pTool->IsEnabled(),
                      pTool->CanBeToggled(), pTool->IsToggled()});
  }
  return aItems;
}

// Gives the command to the frame's handlers without a click, and they run before this returns.
// Nothing here asks whether the item is enabled, which is what lets the second test send disabled
// commands.
void Send(CFrame& tFrame, const TItem& tItem)
{
  wxCommandEvent tEvent(wxEVT_MENU, tItem.nId);
  tEvent.SetEventObject(&tFrame);
  // A check item's command carries its new state, as a click gives it.
  if (tItem.bCheckable)
    tEvent.SetInt(tItem.bChecked ? 0 : 1);
  tFrame.GetEventHandler()->ProcessEvent(tEvent);
}

// Measures the first position only, which therefore has to be a tool with a picture and not a
// separator. The last test looks at every tool of the row.
int ToolBitmapHeight(CFrame& tFrame)
{
  return tFrame.GetPerspectivesTB()->GetToolByPos(0)->GetNormalBitmap().GetHeight();
}

// The shown help window's title, or empty.
std::string HelpTitle(CFrame& tFrame)
{
  wxHtmlHelpController* pHelp = tFrame.GetHelpController();
  if (pHelp == nullptr || pHelp->GetFrame() == nullptr || !pHelp->GetFrame()->IsShown())
    return std::string();
  return pHelp->GetFrame()->GetTitle().utf8_string();
}

// What RecordBrowser was handed, in order. The knowledge base entry empties it before it sends its
// command, so that only this command counts.
std::vector<std::string> s_aBrowsed;

// Notes the address and starts no browser. True is what wxLaunchDefaultBrowser returns for a
// browser that was started.
bool RecordBrowser(const wxString& strAddress, int)
{
  s_aBrowsed.push_back(strAddress.utf8_string());
  return true;
}

// Sees the frame's refresh reach the windows of the root node.
class CRefreshWatch : public KOLVEX::TEST::CBarePerspective
{
public:
  // The count goes up first and the call then goes on to CPerspective, so the watch adds to the
  // refresh and does not replace it.
  void RefreshNodeWindows(CNodePtr node, bool bFlag) override
  {
    ++nRefreshes;
    CPerspective::RefreshNodeWindows(node, bFlag);
  }
  int nRefreshes = 0;
};

// What each enabled command does, as the walk sees it: the command is sent
// by the entry, which tells whether its effect was seen.
struct TEffect
{
  // Ends the sentence of a failure message, as in "did not do what it should: opens the About
  // box".
  const char* pszWhat;
  // The entry sends the command itself because some effects need preparation: a value read from
  // before (the log pane's visibility, the number of floating frames) or a modal answer queued
  // before the dialog blocks.
  std::function<bool(CFrame&, const TItem&, CModalDriver&)> fnSendAndSee;
};

bool OpensModal(CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver,
                const std::function<bool(wxDialog&)>& fnIsIt)
{
  // Stays false when no dialog comes, so a command that opens nothing fails its entry.
  bool bSeen = false;
  // The answer has to be queued before the command goes out: a modal dialog holds Send until it is
  // closed, and nothing after that call could answer it.
  tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { bSeen = fnIsIt(tDialog); });
  Send(tFrame, tItem);
  return bSeen;
}

// Every dialog the command opens, each cancelled; true when their titles
// were these.
bool OpensModalsTitled(CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver,
                       const std::vector<std::string>& aTitles)
{
  // One answer is queued for each expected title, and each notes the title it meets, so this list
  // has the order in which the dialogs opened.
  std::vector<std::string> aSeen;
  for (size_t i = 0; i < aTitles.size(); ++i)
    tDriver.Answer(wxID_CANCEL, [&](wxDialog& tDialog) { aSeen.push_back(tDialog.GetTitle().utf8_string()); });
  Send(tFrame, tItem);
  // The comparison finds a missing, wrong or misordered dialog; AllUsed makes sure no queued
  // answer is left over for the next command of the walk.
  return aSeen == aTitles && tDriver.AllUsed();
}

// Built at the first call and used in both directions by the walk: an enabled command without an
// entry fails, and so does an entry whose command was not found enabled.
const std::map<int, TEffect>& Effects()
{
  static const std::map<int, TEffect> s_mapEffects = {
    {ID_REFRESH,
     {"refreshes the windows of the server nodes",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        // The watch has to exist before the command is sent and is read right after, so only a
        // refresh made within Send is counted.
        CRefreshWatch tWatch;
        Send(tFrame, tItem);
        return tWatch.nRefreshes > 0;
      }}},
    {ID_TB_BIG,
     {"draws the toolbar row with the large pictures",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        // Two separate facts: the height shows the pictures in the row were exchanged, the status
        // shows the frame keeps the choice.
        return ToolBitmapHeight(tFrame) == tFrame.GetBigToolbarBitmap(TBIMG_PSP_WORKSPACES).GetHeight() &&
               tFrame.GetToolbarStatus() == CFrameBase::TOOLBAR_LARGE;
      }}},
    {ID_TB_SMALL,
     {"draws the toolbar row with the small pictures",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        return ToolBitmapHeight(tFrame) == tFrame.GetToolbarBitmap(TBIMG_PSP_WORKSPACES).GetHeight() &&
               tFrame.GetToolbarStatus() == CFrameBase::TOOLBAR_SMALL;
      }}},
    {ID_SHOW_LOG,
     {"shows or hides the log pane",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        const bool bShownBefore = tFrame.GetListLog()->IsShown();
        Send(tFrame, tItem);
        // bChecked is the state from before. A checked item sends 0 and the log must then be
        // unwanted; an unchecked one sends 1 and the log must be wanted.
        return tFrame.GetListLog()->IsShown() != bShownBefore && tFrame.IsLogWanted() == !tItem.bChecked;
      }}},
    // Without a registered server each choice of a repository asks for one
    // first.
    {ID_REGISTER_SERVER,
     {"opens the Register Server wizard, then the repository choice",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver) {
        // The first wizard is the command's own; the second is the one the repository choice opens
        // for want of a server, before its own dialog comes.
        return OpensModalsTitled(tFrame, tItem, tDriver,
                                 {"Register Server", "Register Server", "Repository Selection"});
      }}},
    {ID_SELECT_REPOSITORY,
     {"opens the repository choice",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver) {
        return OpensModalsTitled(tFrame, tItem, tDriver, {"Register Server", "Repository Selection"});
      }}},
    {ID_PSP_ADMIN,
     {"opens the Administration perspective and presses its button",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        CPerspectivePtr active = tFrame.GetActivePerspective();
        // The pointer is tested first, so a frame without an active perspective fails the entry
        // and does not crash it.
        return active && active->GetType() == PSP_ADMINISTRATION && active->GetWxWnd()->IsShown() &&
               tFrame.GetPerspectivesTB()->GetToolState(ID_PSP_ADMIN);
      }}},
    {ID_OPTIONS,
     {"opens the Options sheet",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver) {
        // The sheet is known by its class, so the check does not depend on its title.
        return OpensModal(tFrame, tItem, tDriver,
                          [](wxDialog& tDialog) { return dynamic_cast<COptionsPropSheet*>(&tDialog) != nullptr; });
      }}},
    {wxID_ABOUT,
     {"opens the About box",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver& tDriver) {
        return OpensModal(tFrame, tItem, tDriver,
                          [](wxDialog& tDialog) { return dynamic_cast<CAboutDlg*>(&tDialog) != nullptr; });
      }}},
    {ID_USER_GUIDE,
     {"shows the User Guide in the help window",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        // The help window is left open by both guide entries, so the later of the two passes only
        // if its command changes the title.
        return HelpTitle(tFrame).find("Kolvex User Guide") != std::string::npos;
      }}},
    {ID_ADMIN_GUIDE,
     {"shows the Administration Guide in the help window",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        return HelpTitle(tFrame).find("Kolvex Administration Guide") != std::string::npos;
      }}},
    {ID_KNOWLEDGE_BASE,
     {"hands the knowledge base's address to the web browser",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        s_aBrowsed.clear();
        // The recorder is in place for this one Send. The old launcher goes back before the result
        // is compared, so a failing entry does not leave the recorder behind for the rest of the
        // walk.
        const CFrame::TBrowserLauncher pfnOld = CFrame::SetBrowserLauncher(&RecordBrowser);
        Send(tFrame, tItem);
        CFrame::SetBrowserLauncher(pfnOld);
        // The whole list is compared, so a second launch fails as well as a wrong address.
        return s_aBrowsed == std::vector<std::string>{KOLVEX_TEST_KB_ADDRESS};
      }}},
    {ID_GS_MERGING,
     {"opens the merging getting-started page in a floating frame",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        const int nBefore = tFrame.GetFloatingFrames().GetCount();
        Send(tFrame, tItem);
        // The list holds window ids and a new one goes to its end, so the count from before is the
        // new frame's index: with no frame open before, it is entry 0.
        const bool bOpened = tFrame.GetFloatingFrames().GetCount() == nBefore + 1;
        wxWindow* pOpened = bOpened ? wxWindow::FindWindowById(tFrame.GetFloatingFrames()[nBefore]) : nullptr;
        // Closed by force so that the frame is not left over for the commands that follow. A null
        // pointer means there is no window to close.
        if (pOpened != nullptr)
          pOpened->Close(true);
        return bOpened;
      }}},
    {wxID_EXIT,
     {"closes the main frame",
      [](CFrame& tFrame, const TItem& tItem, CModalDriver&) {
        Send(tFrame, tItem);
        // wx destroys a top-level window late: until an idle pass it waits in wxPendingDelete, so
        // the frame can still be asked here. Either sign is enough.
        return tFrame.IsBeingDeleted() || wxPendingDelete.Member(&tFrame);
      }}},
  };
  return s_mapEffects;
}

// Names the test's help books to the client while the object lives. It has to be created before
// RunInFullClient, so that the variable is set when the client runs; the last argument of setenv
// replaces a value already there.
class CHelpDir
{
public:
  CHelpDir() { ::setenv("KOLVEX_HELP_DIR", KOLVEX_TEST_HELP_DIR, 1); }
  ~CHelpDir() { ::setenv("KOLVEX_HELP_DIR", "", 1); }
};

TEST(MenuWalkTest, EveryEnabledCommandDoesWhatTheTableNames)
{
  TEST::CGuiHome tHome;
  CHelpDir tHelp;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    // The row's buttons for a repository that is not the frame's context:
    // shown, and disabled with the frame's perspective commands.
    TEST::CReposChain tChain(TEST::NO_CONTEXT, 0);
    tFrame.GetPerspectivesTB()->SetRepos(tChain.Node());
    CModalDriver tDriver;
    std::vector<TItem> aItems = CollectItems(tFrame);
    ASSERT_FALSE(aItems.empty());
    // Exit last: it closes the frame the walk goes over.
    std::stable_partition(aItems.begin(), aItems.end(), [](const TItem& tItem) { return tItem.nId != wxID_EXIT; });
    std::set<int> setWalked;
    for (const TItem& tItem : aItems)
    {
      // The id is noted only for an enabled item, because the right side is not evaluated for a
      // disabled one. A command disabled in one place and enabled in another is therefore still
      // walked.
      if (!tItem.bEnabled || !setWalked.insert(tItem.nId).second)
        continue;
      const auto it = Effects().find(tItem.nId);
      if (it == Effects().end())
      {
        // Adds a failure and goes on, so one run names all the commands the table lacks.
        ADD_FAILURE() << tItem.strPath << " (" << tItem.nId << ") is enabled but the walk knows no effect of it";
        continue;
      }
      EXPECT_TRUE(it->second.fnSendAndSee(tFrame, tItem, tDriver))
        << tItem.strPath << " (" << tItem.nId << ") did not do what it should: " << it->second.pszWhat;
    }
    // The reverse check: an entry whose command is disabled or gone from the menus would otherwise
    // go untested without notice.
    for (const auto& tEffect : Effects())
      EXPECT_TRUE(setWalked.count(tEffect.first) != 0) << tEffect.second.pszWhat << ": not found enabled";
  });
}

// Disabled, with their help texts, until the work behind them is built.
TEST(MenuWalkTest, CommandsWithoutTheirWorkAreDisabledAndOpenNothing)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    TEST::CReposChain tChain(TEST::NO_CONTEXT, 0);
    tFrame.GetPerspectivesTB()->SetRepos(tChain.Node());
    std::map<std::string, TItem> mapItems;
    for (const TItem& tItem : CollectItems(tFrame))
      mapItems[tItem.strPath] = tItem;
    const struct
    {
      const char* pszPath;
      int nId;
    } aDisabled[] = {
      {"Help/Getting Started/Navigating the GUI", ID_GS_WS},
      {"Help/Getting Started/Streams", ID_GS_STREAM},
      {"Help/Getting Started/Projects", ID_GS_PROJECTS},
    };
    for (const auto& tCase : aDisabled)
    {
      // Has to come before the lookups below: operator[] would insert a blank item for an unknown
      // path, and a blank item reads as disabled.
      ASSERT_EQ(mapItems.count(tCase.pszPath), 1u) << tCase.pszPath;
      EXPECT_EQ(mapItems[tCase.pszPath].nId, tCase.nId) << tCase.pszPath;
      EXPECT_FALSE(mapItems[tCase.pszPath].bEnabled) << tCase.pszPath;
      // Counted again for each command, so a window opened by one is not charged to the next.
      const size_t nWindows = wxTopLevelWindows.GetCount();
      Send(tFrame, mapItems[tCase.pszPath]);
      EXPECT_EQ(wxTopLevelWindows.GetCount(), nWindows) << tCase.pszPath << " opened a window";
      EXPECT_EQ(tFrame.GetFloatingFrames().GetCount(), 0) << tCase.pszPath;
    }
  });
}

// The two image sizes of the row, as the tools' own bitmaps hold them: the
// sizes the image-size table gives for the display's resolution (16 and 24
// at the test display's 96 pixels per inch).
TEST(MenuWalkTest, ToolbarRowTakesTheImageSizeChosen)
{
  TEST::CGuiHome tHome;
  RunInFullClient([] {
    CFrame& tFrame = MainFrame();
    VWX::CImageFactory tTable(wxGetDisplayPPI().x);
    const int nSmall = tTable.GetTBSize().GetHeight();
    const int nLarge = tTable.GetLargeTBSize().GetHeight();
    // With equal sizes the checks below would pass without the pictures ever changing.
    ASSERT_LT(nSmall, nLarge);
    ASSERT_EQ(tFrame.GetToolbarBitmap(TBIMG_PSP_WORKSPACES).GetHeight(), nSmall);
    ASSERT_EQ(tFrame.GetBigToolbarBitmap(TBIMG_PSP_WORKSPACES).GetHeight(), nLarge);
    tFrame.GetPerspectivesTB()->SetRepos(CReposNodePtr());
    EXPECT_EQ(ToolBitmapHeight(tFrame), nSmall);
    // Large, small, large again: the row starts small, so each step asks for a real change, and
    // the last shows that large can be chosen a second time.
    for (const auto& tStep : {std::make_pair(ID_TB_BIG, nLarge), std::make_pair(ID_TB_SMALL, nSmall),
                              std::make_pair(ID_TB_BIG, nLarge)})
    {
      // A hand-made item, checkable and not checked, so that Send gives the event the value 1, as
      // choosing an unchecked item does.
      Send(tFrame, TItem{tStep.first, "", true, true, false});
      // Fetched after the command, so the tools are read from the row the frame has now.
      CPerspectivesTB* pTools = tFrame.GetPerspectivesTB();
      for (size_t i = 0; i < pTools->GetToolsCount(); ++i)
      {
        const wxToolBarToolBase* pTool = pTools->GetToolByPos(static_cast<int>(i));
        if (pTool->IsSeparator())
          continue;
        EXPECT_EQ(pTool->GetNormalBitmap().GetHeight(), tStep.second) << pTool->GetLabel().utf8_string();
        EXPECT_EQ(pTool->GetNormalBitmap().GetWidth(), tStep.second) << pTool->GetLabel().utf8_string();
      }
      // Both items are asked at each step: after ID_TB_BIG the large one must be checked and the
      // small one must not, and the other way round after ID_TB_SMALL.
      EXPECT_EQ(tFrame.GetMenuBar()->IsChecked(ID_TB_BIG), tStep.first == ID_TB_BIG);
      EXPECT_EQ(tFrame.GetMenuBar()->IsChecked(ID_TB_SMALL), tStep.first == ID_TB_SMALL);
    }
  });
}

} // namespace
} // namespace KOLVEX
