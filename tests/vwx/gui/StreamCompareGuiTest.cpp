// The stream compare window in the full client against the local server on
// 127.0.0.1, over the demo's compare_left and compare_right: opened from a
// stream's "Compare With", its toolbar, the sides picked and fetched, both
// trees' rows side by side in the comparer's colours, the diff pane, the
// view toggles that re-pair without a server call, the two trees kept in
// step, and what a side or a file that cannot be had does.

#include "DemoReposFixture.h"
#include "FileOpenFixture.h"
#include "GuiHarness.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "StreamSelectorPick.h"
#include "TempDir.h"
#include "VRMConnectionProxyBase.h"
#include "VROOptionsConfig.h"
#include "VROReposViewProxy.h"
#include "VWCComparePanel.h"
#include "VWCCompareTree.h"
#include "VWCCompareTreeHeader.h"
#include "VWCCompareWnd.h"
#include "VWCStreamSelector.h"
#include "VWCStreamSelectorMainPg.h"
#include "VWXDiff.h"
#include "VWXFloatingFrame.h"
#include "VWXNotebook.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamFolderNode.h"
#include "VWXStreamNode.h"
#include "VWXStreamSelectionPanel.h"
#include "VWXStreamsPsp.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"

#include <wx/button.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/xrc/xmlres.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CModalDriver;
using TEST::CProbe;
using TEST::TDemoRepos;
using VWC::CComparePanel;
using VWC::CCompareTree;
using VWC::CCompareTreeData;

// Each test starts the local server over demo repositories, opens the compare panel from a tree
// node, and feeds it made-up commands and mouse events. It then reads the outcome back from the
// widgets, the rows' item data, screen pixels, the server's log and the recorded message boxes.
// CompareWith gives a panel with its left side named, and BothSides also picks the right one. A
// dialog's script has to be in place before the event that opens the dialog, because the dialog
// runs inside that event. Rows are looked up again after a command that pairs the lists anew.
const unsigned int CMD_COMPARE_WITH = 20141;

// The condition is constantly false, so nothing can end the wait early and the given time is its
// only limit.
void Idle(int nMilliseconds = 150)
{
  TEST::IdleUntil([] { return false; }, nMilliseconds);
}

// "Compare With" of the demo's stream of that name; the panel the
// perspective shows then.
CComparePanel* CompareWith(TDemoRepos& t, TEST::CRepositoryPspDriver& tPsp, const wchar_t* pszStream)
{
  // The cast itself is unchecked: it relies on a stream's id giving a stream node. A null survives
  // the cast and is caught by the next test.
  CStreamNode* pStream = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(TEST::StreamNamed(t, pszStream).nID));
  // The node is asked whether the command is enabled before it is run, as a menu would do. The ||
  // stops at the first failure, so a node that disables the command never gets it.
  if (pStream == nullptr || !pStream->OnTreeUpdateUI(CMD_COMPARE_WITH) ||
      !pStream->OnTreeCmd(CMD_COMPARE_WITH, CPerspectivePtr(tPsp.GetPerspective())))
    return nullptr;
  Idle();
  // The cast yields null when the page in front is not a compare panel, so a command that opened
  // something else shows up in the caller's ASSERT_NE.
  return dynamic_cast<CComparePanel*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentPage());
}

// Reads the text control itself, so a name that was typed but not yet fetched counts too. An empty
// string means the side names nothing.
std::string Header(CComparePanel* pPanel, bool bLeft)
{
  return pPanel->GetHeader(bLeft)->m_headerText->GetValue().utf8_string();
}

// Every row below the root, in display order of the whole tree.
std::vector<wxTreeItemId> Rows(CCompareTree* pTree)
{
  std::vector<wxTreeItemId> aRows;
  // Starting at the root's successor keeps the root out, so an empty result means a tree without
  // rows. Blank placeholders are rows like the others and are counted.
  for (wxTreeItemId item = pTree->GetNext(pTree->GetRootItem(), true); item.IsOk(); item = pTree->GetNext(item, true))
    aRows.push_back(item);
  return aRows;
}

// The row of that path from the root ("docs/d00.txt"); in flat mode the
// whole path is one label.
wxTreeItemId Row(CCompareTree* pTree, const std::string& strPath)
{
  // Goes down one level for each part of the path. For "dir/sub/x.txt" the slashes at 3 and 7 give
  // "dir", "sub" and, with no slash left, "x.txt", which ends the walk. Because the path is split,
  // a flat row labelled "docs/d00.txt" is not reached here; HasLabel or a loop over Rows finds
  // those.
  wxTreeItemId item = pTree->GetRootItem();
  size_t nStart = 0;
  // The bound lets nStart equal the size, where substr is still valid and gives an empty name.
  // "src/" therefore goes on to look for a child of src with an empty label.
  while (item.IsOk() && nStart <= strPath.size())
  {
    const size_t nEnd = strPath.find('/', nStart);
    const std::string strName = strPath.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
    wxTreeItemId child = pTree->GetFirstChild(item);
    while (child.IsOk() && pTree->GetItemText(child).utf8_string() != strName)
      child = pTree->GetNextSibling(child);
    // When no sibling matched, child is invalid here. That ends the loop and becomes the result,
    // so a missing part anywhere in the path gives an invalid id.
    item = child;
    if (nEnd == std::string::npos)
      break;
    nStart = nEnd + 1;
  }
  return item;
}

// Null for an invalid id, so callers that dereference the result check the row first. The tree
// owns the data: the pointer is good only as long as its item exists.
CCompareTreeData* DataOf(CCompareTree* pTree, const wxTreeItemId& item)
{
  return item.IsOk() ? static_cast<CCompareTreeData*>(pTree->GetItemData(item)) : nullptr;
}

// One entry per row in the order of Rows, with an empty string for a placeholder.
std::vector<std::string> Labels(CCompareTree* pTree)
{
  std::vector<std::string> aLabels;
  for (const wxTreeItemId& item : Rows(pTree))
    aLabels.push_back(pTree->GetItemText(item).utf8_string());
  return aLabels;
}

// Compares the whole label at any depth: "m08.txt" matches a file inside src in folder mode, while
// flat mode needs "src/m08.txt".
bool HasLabel(CCompareTree* pTree, const std::string& strLabel)
{
  for (const std::string& strRow : Labels(pTree))
    if (strRow == strLabel)
      return true;
  return false;
}

// Clicks 3 pixels into the label and half a line down. With the label at x 40, the row at y 100, a
// height of 20 and the tree scrolled down by 60, the logical point (43, 110) becomes (43, 50) in
// the window. The row is scrolled into view first, so the point lies in the visible part.
void Click(CCompareTree* pTree, const wxTreeItemId& item)
{
  pTree->EnsureVisible(item);
  pTree->Update();
  // Rows are placed in the tree's logical space.
  const wxPoint tPoint = pTree->CalcScrolledPosition(
    wxPoint(pTree->GetItemTextX(item) + 3, pTree->GetItemY(item) + pTree->GetLineHeight(item) / 2));
  // A press and its release are sent as a pair, and m_leftDown is true only for the press, as with
  // a real button. The events go straight to the tree's handler, so the real pointer does not
  // move.
  for (wxEventType nType : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP})
  {
    wxMouseEvent event(nType);
    event.SetPosition(tPoint);
    event.m_leftDown = nType == wxEVT_LEFT_DOWN;
    event.SetEventObject(pTree);
    pTree->GetEventHandler()->ProcessEvent(event);
  }
  Idle(50);
}

// Sends what a click on the tool would send. ToggleTool raises no event of its own, so the check
// is set on the bar and again in the event's int, and a handler finds the same value in either
// place. An id without a tool on the bar, or with a plain button, skips the toggling and just
// sends the command.
void Command(CComparePanel* pPanel, int nId, bool bChecked = false)
{
  wxToolBar* pBar = pPanel->GetToolBar();
  if (pBar->FindById(nId) != nullptr && pBar->FindById(nId)->CanBeToggled())
    pBar->ToggleTool(nId, bChecked);
  wxCommandEvent event(wxEVT_MENU, nId);
  event.SetInt(bChecked ? 1 : 0);
  event.SetEventObject(pBar);
  pPanel->GetEventHandler()->ProcessEvent(event);
  Idle(50);
}

// Tools are enabled and disabled by update handlers that normally run in idle time. Running them
// here first keeps the answer from being the state before the last change.
bool Enabled(CComparePanel* pPanel, int nId)
{
  pPanel->GetToolBar()->UpdateWindowUI(wxUPDATE_UI_FROMIDLE);
  return pPanel->GetToolBar()->GetToolEnabled(nId);
}

// The colour the screen shows near the right end of the row, scrolled
// into view through the window's bar.
wxColour RowPixel(CCompareTree* pTree, const wxTreeItemId& item)
{
  // The compare window is the tree's grandparent, with the splitter between them. Scrolling
  // through it rather than the tree moves both trees together.
  VWC::CCompareWnd* pWnd = dynamic_cast<VWC::CCompareWnd*>(pTree->GetParent()->GetParent());
  int nPpuX = 0, nPpuY = 0;
  pTree->GetScrollPixelsPerUnit(&nPpuX, &nPpuY);
  // The scroll position counts units, not pixels: a row at y 200 with 20 pixels per unit gives
  // position 10. The test for a positive unit also guards the division.
  if (pWnd != nullptr && nPpuY > 0)
    pWnd->ScrollBy(pTree->GetItemY(item) / nPpuY, VWC::CCompareWnd::scrollPosition);
  pTree->Refresh();
  pTree->Update();
  Idle(50);
  // Taken 8 pixels in from the right edge, away from the label, so the pixel is the row's
  // background and not a letter. It comes from the screen, so the row has to be painted by now,
  // which the Refresh, Update and Idle above see to.
  const wxPoint tPoint =
    pTree->ClientToScreen(pTree->CalcScrolledPosition(
      wxPoint(pTree->GetClientSize().x - 8, pTree->GetItemY(item) + pTree->GetLineHeight(item) / 2)));
  const wxImage tImage = TEST::ScreenPixels(wxRect(tPoint, wxSize(1, 1))).ConvertToImage();
  return wxColour(tImage.GetRed(0, 0), tImage.GetGreen(0, 0), tImage.GetBlue(0, 0));
}

// Colours are compared as text so that a failure prints both readably, as in "rgb(129, 180, 235)".
std::string Text(const wxColour& colour)
{
  return colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

// What the selector shows as it opens: its title, the flags it gave its
// picker and the picker's page titles.
struct TSelectorSeen
{
  std::string strTitle;
  uint32_t nFlags = 0;
  std::vector<std::string> aPages;
};

// The step keeps a reference to tSeen, which therefore has to outlive the dialog. It goes first in
// a script, before a later step picks something or closes the selector. A failed ASSERT leaves
// only this step, and the fields after it keep their defaults.
CModalDriver::TStep NoteSelector(TSelectorSeen& tSeen)
{
  return [&tSeen](wxDialog& tDialog) {
    tSeen.strTitle = tDialog.GetTitle().utf8_string();
    VWC::CStreamSelector* pSelector = dynamic_cast<VWC::CStreamSelector*>(&tDialog);
    ASSERT_NE(pSelector, nullptr);
    CStreamSelectionPanel* pPicker = pSelector->GetPage()->GetPanel();
    ASSERT_NE(pPicker, nullptr);
    tSeen.nFlags = pPicker->GetFlags();
    for (size_t i = 0; i < pPicker->GetPageCount(); ++i)
      tSeen.aPages.push_back(pPicker->GetPageText(i).utf8_string());
  };
}

// A click on the right side's "...", which runs the selector.
void PressRightPick(CComparePanel* pPanel)
{
  // The event starts at the button and travels up to the panel, but carries the id of the right
  // header. The selector is modal, so ProcessWindowEvent comes back only once it has closed, and
  // callers can read its results right after this function.
  wxButton* pPick = pPanel->GetHeader(false)->m_pickButton;
  wxCommandEvent event(wxEVT_BUTTON, CComparePanel::ID_RIGHT_HEADER);
  event.SetEventObject(pPick);
  pPick->ProcessWindowEvent(event);
  Idle();
}

// The panel over compare_left with compare_right picked on the right
// through its "..." and the selector.
CComparePanel* BothSides(TDemoRepos& t, TEST::CRepositoryPspDriver& tPsp)
{
  CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
  if (pPanel == nullptr)
    return nullptr;
  CModalDriver tDriver;
  // One script serves one dialog, its steps run in order: the stream is picked, then OK pressed.
  // Whether the pick worked is not checked here; RunOnBothSides does that by the header.
  tDriver.Script({TEST::PickStream(L"/demo/compare_right"), CModalDriver::PressId(wxID_OK)});
  PressRightPick(pPanel);
  return pPanel;
}

// The test over the panel of both sides, in the Repository perspective.
void RunOnBothSides(const std::vector<std::string>& aExtra,
                    const std::function<void(TDemoRepos&, CComparePanel*)>& fnTest)
{
  // A failed ASSERT leaves only this lambda, so fnTest does not run on a half-prepared panel. The
  // perspective driver lives on the lambda's stack and so lasts until fnTest has returned.
  TEST::RunOnDemoRepos(aExtra, [&](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CComparePanel* pPanel = BothSides(t, tPsp);
    ASSERT_NE(pPanel, nullptr);
    ASSERT_EQ(Header(pPanel, false), "/demo/compare_right");
    fnTest(t, pPanel);
  });
}

// The folder's row expanded (in both trees, through the window), then the
// row of the path; an invalid id when either is missing.
wxTreeItemId ExpandedRow(CCompareTree* pTree, const std::string& strFolder, const std::string& strPath)
{
  // The folder is looked up and expanded before the path, so that the row returned has a place on
  // the screen for Click and RowPixel.
  const wxTreeItemId folder = Row(pTree, strFolder);
  if (!folder.IsOk())
    return wxTreeItemId();
  pTree->Expand(folder);
  Idle();
  return Row(pTree, strPath);
}

// Follows one panel through two states: the left side alone, then both sides. Placeholders fill
// the gaps in each, so the row counts of the two trees have to agree even while nothing is named
// on the right.
TEST(StreamCompareGuiTest, CompareWithOpensTheLeftSideFilledAndTheRightPickedFillsBoth)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
    ASSERT_NE(pPanel, nullptr);
    EXPECT_EQ(pPanel->GetWndType(), IWndDetail::WND_TYPE_STREAM_COMPARE);
    EXPECT_EQ(Header(pPanel, true), "/demo/compare_left");
    EXPECT_EQ(Header(pPanel, false), "");
    VWC::CCompareWnd* pWnd = pPanel->GetCompareWnd();
    EXPECT_EQ(pWnd->GetName(), L"wxtreelistmainwindow");
    // Auto-load: the named side alone is fetched and shown, all of it
    // facing blanks.
    EXPECT_TRUE(HasLabel(pWnd->GetLeftTree(), "src"));
    EXPECT_TRUE(HasLabel(pWnd->GetLeftTree(), "Readme.txt"));
    const wxTreeItemId readme = Row(pWnd->GetLeftTree(), "Readme.txt");
    ASSERT_TRUE(readme.IsOk());
    // The type is kept per side: a row is added in the tree that has the file and missing in the
    // one that does not. With no right side the whole left stream therefore counts as added.
    EXPECT_EQ(DataOf(pWnd->GetLeftTree(), readme)->m_type, CCompareTreeData::typeAdded);
    EXPECT_EQ(Rows(pWnd->GetLeftTree()).size(), Rows(pWnd->GetRightTree()).size());
    // Refresh asks for text in both headers, though opening the panel has already fetched the left
    // side by itself.
    EXPECT_FALSE(Enabled(pPanel, CComparePanel::ID_REFRESH)) << "the right header is empty";

    // "..." on the right: the selector in its project-item mode.
    CModalDriver tDriver;
    TSelectorSeen tSeen;
    tDriver.Script({NoteSelector(tSeen), TEST::PickStream(L"/demo/compare_right"), CModalDriver::PressId(wxID_OK)});
    PressRightPick(pPanel);
    EXPECT_EQ(tSeen.strTitle, "Select a Project Item");
    // 12 is 8 + 4, two flags. The test with project items expects these two and three more.
    EXPECT_EQ(tSeen.nFlags, 12u) << "a repository without project items: streams and their folders";
    EXPECT_EQ(Header(pPanel, false), "/demo/compare_right");
    EXPECT_TRUE(Enabled(pPanel, CComparePanel::ID_REFRESH)) << "both headers name streams";
    // The two names differ only in the case of their first letter: Readme.txt on the left,
    // readme.txt on the right. The right one counting as added shows that the comparer takes them
    // for two files and does not pair them.
    const wxTreeItemId rightReadme = Row(pWnd->GetRightTree(), "readme.txt");
    ASSERT_TRUE(rightReadme.IsOk());
    EXPECT_EQ(DataOf(pWnd->GetRightTree(), rightReadme)->m_type, CCompareTreeData::typeAdded);
    const wxTreeItemId src = Row(pWnd->GetLeftTree(), "src");
    ASSERT_TRUE(src.IsOk());
    // A folder present on both sides takes its type from what is below it: src is changed because
    // files in it are.
    EXPECT_EQ(DataOf(pWnd->GetLeftTree(), src)->m_type, CCompareTreeData::typeChanged);
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

// With project items in the repository the "..." asks the picker for the
// projects' versions, features and releases as well as streams and their
// folders. The project pages come with the project items' pickers, so the
// picker still shows its Streams page alone and an item is chosen through
// its stream; the side named by that stream's path is found though it is
// first looked up as a project item. Besides the project items' bit
// (0x100000) the repository has the one (0x8000000) that keeps its
// Repository perspective shown.
TEST(StreamCompareGuiTest, WithProjectItemsTheSelectorAsksForThemAndAnItemsStreamNamesTheSide)
{
  TEST::RunOnDemoRepos(
    {"--repository", "demo:0x8100002", "--project-item", "demo:0:Compare Project", "--item-stream", "compare_right"},
    [](TDemoRepos& t) {
      // Checks that the repository argument took effect; without project items the selector would
      // ask for 12 as in the test before.
      ASSERT_TRUE(t.pView->HasProjectItems());
      TEST::CRepositoryPspDriver tPsp(t);
      ASSERT_TRUE(tPsp.IsReady());
      CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
      ASSERT_NE(pPanel, nullptr);
      CModalDriver tDriver;
      TSelectorSeen tSeen;
      tDriver.Script({NoteSelector(tSeen), TEST::PickStream(L"/demo/compare_right"), CModalDriver::PressId(wxID_OK)});
      PressRightPick(pPanel);
      // Without this a selector that never opened would go unnoticed here and show up only as an
      // empty title and zero flags.
      EXPECT_TRUE(tDriver.AllUsed());
      EXPECT_EQ(tSeen.strTitle, "Select a Project Item");
      // 364 is 12 + 352, and 352 is 256 + 64 + 32: the two flags of a plain repository and one
      // more for each of versions, features and releases.
      EXPECT_EQ(tSeen.nFlags, 364u) << "streams, their folders and the projects' versions, features and releases";
      EXPECT_EQ(tSeen.aPages, std::vector<std::string>{"Streams"});
      EXPECT_EQ(Header(pPanel, false), "/demo/compare_right");
      VWC::CCompareWnd* pWnd = pPanel->GetCompareWnd();
      const wxTreeItemId rightReadme = Row(pWnd->GetRightTree(), "readme.txt");
      ASSERT_TRUE(rightReadme.IsOk()) << "the item's stream is fetched";
      EXPECT_EQ(DataOf(pWnd->GetRightTree(), rightReadme)->m_type, CCompareTreeData::typeAdded);
      const wxTreeItemId src = Row(pWnd->GetLeftTree(), "src");
      ASSERT_TRUE(src.IsOk());
      EXPECT_EQ(DataOf(pWnd->GetLeftTree(), src)->m_type, CCompareTreeData::typeChanged);
      EXPECT_EQ(Rows(pWnd->GetLeftTree()).size(), Rows(pWnd->GetRightTree()).size());
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
    });
}

// The road through "...": a folder of the other stream at a changeset
// picked from the selector's changeset list names the side and fills it.
TEST(StreamCompareGuiTest, TheSelectorNamesAFolderAtAChangesetPickedFromItsList)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
    ASSERT_NE(pPanel, nullptr);
    std::string strPicked;
    CModalDriver tDriver;
    // Two dialogs are open at once here. The first script is the selector's, and its second step
    // opens the changeset list, which the second script answers. Only when that has closed does
    // the selector get its OK.
    tDriver.Script({TEST::Pick(TEST::TPick("/demo/compare_right", "src", "x")),
                    TEST::PressChangesetButton,
                    CModalDriver::PressId(wxID_OK)});
    tDriver.Script({[&](wxDialog& tDialog) { TEST::PickFirstChangeset(tDialog, strPicked); },
                    CModalDriver::PressId(wxID_OK)});
    PressRightPick(pPanel);
    EXPECT_TRUE(tDriver.AllUsed());
    // An empty pick would turn the expected header into one that ends in a bare caret, so the test
    // stops here instead.
    ASSERT_FALSE(strPicked.empty());
    // A side is written as stream, backtick, folder, caret, changeset. If the list gave 5, the
    // header reads "/demo/compare_right`src^5".
    EXPECT_EQ(Header(pPanel, false), "/demo/compare_right`src^" + strPicked);
    VWC::CCompareWnd* pWnd = pPanel->GetCompareWnd();
    // The named folder becomes the root of its side, so m01.txt is found without "src/" in front.
    EXPECT_TRUE(Row(pWnd->GetRightTree(), "m01.txt").IsOk()) << "the right side is the folder's files";
    EXPECT_EQ(Rows(pWnd->GetLeftTree()).size(), Rows(pWnd->GetRightTree()).size());
    EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty());
  });
}

TEST(StreamCompareGuiTest, WithoutAutoLoadNothingIsFetchedUntilBothSidesAreNamedAndRefreshed)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    // Has to come before the panel is opened, as opening is what fetches the left side when
    // auto-load is on.
    ASSERT_TRUE(VRO::COptionsConfig().SetCompareAutoLoad(false));
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
    ASSERT_NE(pPanel, nullptr);
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    EXPECT_TRUE(Rows(pLeft).empty()) << "one side named is not enough";
    EXPECT_FALSE(Enabled(pPanel, CComparePanel::ID_REFRESH));
    // Typed, then Enter: the side only takes the text.
    wxTextCtrl* pText = pPanel->GetHeader(false)->m_headerText;
    // ChangeValue sets the text without raising a change event, so the Enter below is the only
    // thing the panel hears of.
    pText->ChangeValue(L"/demo/compare_right");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, CComparePanel::ID_RIGHT_HEADER);
    enter.SetEventObject(pText);
    pText->ProcessWindowEvent(enter);
    Idle();
    EXPECT_TRUE(Rows(pLeft).empty()) << "Enter fetches nothing";
    ASSERT_TRUE(Enabled(pPanel, CComparePanel::ID_REFRESH)) << "both sides named";
    // Up to here the left tree was empty, so the rows found below can only come from this command.
    Command(pPanel, CComparePanel::ID_REFRESH);
    EXPECT_TRUE(Row(pLeft, "src").IsOk());
    EXPECT_TRUE(Row(pPanel->GetCompareWnd()->GetRightTree(), "readme.txt").IsOk());
  });
}

TEST(StreamCompareGuiTest, TheToolbarHoldsItsToolsWithTheirHelpAndChecks)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
    ASSERT_NE(pPanel, nullptr);
    // One row for each tool, in the order expected from left to right. The ids are written as
    // numbers and not as the panel's constants, so a tool that was given another id fails here.
    struct TTool
    {
      int nId;
      const char* pszShort;
      const char* pszLong;
      bool bCheck;
    };
    const TTool aTools[] = {
      {20244, "Refresh Trees", "This activates the compares of the streams", false},
      {20330, "Show/Hide the Diff Window",
       "Toggles whether the diff window is shown when a file difference is selected", true},
      {20266, "Show/Hide the Folders", "Toggles whether to show the file folders", true},
      {20390, "Show/Hide Matching Items",
       "Toggles whether to display matching items (files & folders which are identical)", true},
      {20253, "Options", "This launches the options dialog", false},
    };
    wxToolBar* pBar = pPanel->GetToolBar();
    int nPosition = 0;
    for (const TTool& tTool : aTools)
    {
      const wxToolBarToolBase* pTool = pBar->FindById(tTool.nId);
      ASSERT_NE(pTool, nullptr) << tTool.nId;
      EXPECT_EQ(pTool->GetShortHelp().utf8_string(), tTool.pszShort) << tTool.nId;
      EXPECT_EQ(pTool->GetLongHelp().utf8_string(), tTool.pszLong) << tTool.nId;
      EXPECT_EQ(pTool->CanBeToggled(), tTool.bCheck) << tTool.nId;
      // Positions may jump where a separator stands between two tools, so only their order is
      // checked. Starting from 0 with GE lets the first tool stand at position 0.
      const int nAt = pBar->GetToolPos(tTool.nId);
      EXPECT_GE(nAt, nPosition) << "left to right";
      nPosition = nAt;
      if (tTool.bCheck)
      {
        EXPECT_TRUE(pBar->GetToolState(tTool.nId)) << "on at first: " << tTool.nId;
      }
    }
    EXPECT_EQ(pBar->GetToolBitmapSize(), wxSize(16, 16));
    // Options stays available while the right header is still empty, unlike Refresh.
    EXPECT_TRUE(Enabled(pPanel, 20253));
  });
}

TEST(StreamCompareGuiTest, BothTreesShowTheSameRowsInTheComparersColours)
{
  RunOnBothSides({}, [](TDemoRepos&, CComparePanel* pPanel) {
    ASSERT_EQ(Header(pPanel, false), "/demo/compare_right");
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    CCompareTree* pRight = pPanel->GetCompareWnd()->GetRightTree();
    // Has to be an ASSERT: the loop below indexes the right rows by the left count and would run
    // past the end if the right had fewer.
    ASSERT_EQ(Rows(pLeft).size(), Rows(pRight).size());
    // Every row faces its twin.
    const std::vector<wxTreeItemId> aLeft = Rows(pLeft), aRight = Rows(pRight);
    for (size_t n = 0; n < aLeft.size(); ++n)
      EXPECT_EQ(DataOf(pLeft, aLeft[n])->m_otherItem, aRight[n]) << n;

    // dir comes before dir/sub, as a row has to be shown before it can be expanded to any effect.
    // Only the left tree is expanded; the right one has to follow through the twin.
    for (const char* pszFolder : {"docs", "dir", "dir/sub"})
    {
      const wxTreeItemId folder = Row(pLeft, pszFolder);
      ASSERT_TRUE(folder.IsOk()) << pszFolder;
      pLeft->Expand(folder);
      Idle();
      EXPECT_TRUE(pRight->IsExpanded(DataOf(pLeft, folder)->m_otherItem)) << pszFolder << ": expanded in both";
    }
    struct TCase
    {
      const char* pszPath;
      bool bLeftTree;
      CCompareTreeData::TType eLeft;
      CCompareTreeData::TType eRight;
      wxColour leftBack;
      wxColour rightBack;
    };
    const wxColour WHITE(255, 255, 255), CHANGED(129, 180, 235), ADDED(176, 223, 186), MISSING(240, 240, 240);
    // A path is looked up in the tree that has a label for it: docs/d25.txt exists only on the
    // right, where the left has a nameless placeholder. A file on one side is green there and grey
    // across; a changed pair is blue on both sides.
    const TCase aCases[] = {
      {"docs/d00.txt", true, CCompareTreeData::typeAdded, CCompareTreeData::typeMissing, ADDED, MISSING},
      {"docs/d25.txt", false, CCompareTreeData::typeMissing, CCompareTreeData::typeAdded, MISSING, ADDED},
      {"docs/d10.txt", true, CCompareTreeData::typeMatching, CCompareTreeData::typeMatching, WHITE, WHITE},
      {"docs", true, CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, CHANGED, CHANGED},
      {"dir/sub/x.txt", false, CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, CHANGED, CHANGED},
      {"dir/sub", true, CCompareTreeData::typeChanged, CCompareTreeData::typeChanged, CHANGED, CHANGED},
    };
    for (const TCase& tCase : aCases)
    {
      CCompareTree* pNamed = tCase.bLeftTree ? pLeft : pRight;
      const wxTreeItemId named = Row(pNamed, tCase.pszPath);
      ASSERT_TRUE(named.IsOk()) << tCase.pszPath;
      // The twin is reached through the item data, the one way that also works for a placeholder,
      // whose empty label Row could not tell from another.
      const wxTreeItemId twin = DataOf(pNamed, named)->m_otherItem;
      const wxTreeItemId left = tCase.bLeftTree ? named : twin;
      const wxTreeItemId right = tCase.bLeftTree ? twin : named;
      EXPECT_EQ(DataOf(pLeft, left)->m_type, tCase.eLeft) << tCase.pszPath;
      EXPECT_EQ(DataOf(pRight, right)->m_type, tCase.eRight) << tCase.pszPath;
      // Compared in the trees' logical space, so it holds wherever the window is scrolled to.
      EXPECT_EQ(pLeft->GetItemY(left), pRight->GetItemY(right)) << tCase.pszPath << ": at the same height";
      EXPECT_EQ(Text(RowPixel(pLeft, left)), Text(tCase.leftBack)) << tCase.pszPath;
      EXPECT_EQ(Text(RowPixel(pRight, right)), Text(tCase.rightBack)) << tCase.pszPath;
      if (tCase.eLeft == CCompareTreeData::typeMissing)
      {
        EXPECT_EQ(pLeft->GetItemText(left), L"") << "a blank placeholder";
      }
      if (tCase.eRight == CCompareTreeData::typeMissing)
      {
        EXPECT_EQ(pRight->GetItemText(right), L"") << "a blank placeholder";
      }
    }
    // A selected placeholder keeps its background; its twin is selected
    // with it.
    const wxTreeItemId gone = DataOf(pLeft, Row(pLeft, "docs/d00.txt"))->m_otherItem;
    // The click goes to the right tree while the file is on the left, so this also shows that
    // selecting works from the blank side.
    Click(pRight, gone);
    EXPECT_TRUE(pRight->IsSelected(gone));
    EXPECT_TRUE(pLeft->IsSelected(Row(pLeft, "docs/d00.txt"))) << "selected in both";
    EXPECT_EQ(Text(RowPixel(pRight, gone)), Text(MISSING));
  });
}

TEST(StreamCompareGuiTest, AChangedFileShowsItsDifferencesBelowAndAnythingElseHidesThem)
{
  RunOnBothSides({}, [](TDemoRepos&, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    const wxTreeItemId changed = ExpandedRow(pLeft, "src", "src/m01.txt");
    // Expanding src for the changed file has brought this one into the open too, so a plain lookup
    // is enough.
    const wxTreeItemId same = Row(pLeft, "src/m08.txt");
    const wxTreeItemId src = Row(pLeft, "src");
    ASSERT_TRUE(changed.IsOk() && same.IsOk());
    ASSERT_EQ(DataOf(pLeft, changed)->m_type, CCompareTreeData::typeChanged);
    ASSERT_EQ(DataOf(pLeft, same)->m_type, CCompareTreeData::typeMatching);
    EXPECT_FALSE(pPanel->GetSplitter()->IsSplit()) << "no pane before a selection";

    Click(pLeft, changed);
    // Stops the test if no pane opened, because the lines below reach into the pane's window.
    ASSERT_TRUE(pPanel->GetSplitter()->IsSplit());
    EXPECT_EQ(pPanel->GetSplitter()->GetWindow2(), pPanel->GetDiffPane());
    ASSERT_NE(pPanel->GetDiffPane()->GetTextDiffWnd(), nullptr);
    // A reference into the diff control's own data, so it is read before the next click changes
    // what the pane shows.
    const CDiffData& tRows = pPanel->GetDiffPane()->GetTextDiffWnd()->GetDiffCtrl()->GetDiffData();
    EXPECT_GE(tRows.GetDiffTotal(), 1);
    bool bLeftText = false, bRightText = false;
    // The rows pair the left text (GetLineInfo1) with the right (GetLineInfo2). Each flag stays
    // set once its line has turned up, so the place of the line does not matter, only that both
    // revisions were loaded and put on their own sides.
    for (int n = 0; n < tRows.m_arrLinePairs.GetCount(); ++n)
    {
      int nLine = 0;
      VCM::CString strText;
      tRows.GetLineInfo1(static_cast<unsigned int>(n), nLine, strText);
      bLeftText = bLeftText || strText == VCM::CString(L"module 1, edited");
      tRows.GetLineInfo2(static_cast<unsigned int>(n), nLine, strText);
      bRightText = bRightText || strText == VCM::CString(L"module 1, the right's");
    }
    EXPECT_TRUE(bLeftText && bRightText) << "the file's two revisions";

    Click(pLeft, same);
    EXPECT_FALSE(pPanel->GetSplitter()->IsSplit()) << "a matching file";
    Click(pLeft, changed);
    ASSERT_TRUE(pPanel->GetSplitter()->IsSplit());
    // The selection is left alone while the pane is switched off, which is why switching it on
    // below brings the differences back without another click.
    Command(pPanel, CComparePanel::ID_SHOW_DIFF, false);
    EXPECT_FALSE(pPanel->GetSplitter()->IsSplit()) << "off hides it at once";
    Command(pPanel, CComparePanel::ID_SHOW_DIFF, true);
    EXPECT_TRUE(pPanel->GetSplitter()->IsSplit()) << "on shows it again";
    Click(pLeft, src);
    EXPECT_FALSE(pPanel->GetSplitter()->IsSplit()) << "a folder";
  });
}

TEST(StreamCompareGuiTest, TheTogglesRepairTheKeptListsWithoutAServerCall)
{
  RunOnBothSides({}, [](TDemoRepos& t, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    CCompareTree* pRight = pPanel->GetCompareWnd()->GetRightTree();
    ASSERT_TRUE(Row(pLeft, "same").IsOk()) << "a folder whose files are all the same";
    const size_t nAll = Rows(pLeft).size();
    // Taken after both sides were fetched and compared whole at the end, so a single request in
    // between would make the two texts differ. No file is clicked in the meantime, as showing its
    // differences would ask the server for revisions.
    const std::string strLog = t.tServer.Log();

    Command(pPanel, CComparePanel::ID_SHOW_MATCHING, false);
    // The options are a sum of bits with 15 as all of them. 14 is 15 - 1, so hiding the matching
    // items clears the bit of value 1 and leaves the others.
    EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 14);
    EXPECT_FALSE(Row(pLeft, "same").IsOk()) << "left empty, it is gone";
    EXPECT_FALSE(Row(pLeft, "src/m08.txt").IsOk());
    EXPECT_TRUE(Row(pLeft, "src/m01.txt").IsOk()) << "a changed file keeps its folder";
    EXPECT_LT(Rows(pLeft).size(), nAll);
    EXPECT_EQ(Rows(pLeft).size(), Rows(pRight).size());
    // Holds for folders as well as files: a folder that is still listed has something other than
    // matching items below it.
    for (const wxTreeItemId& item : Rows(pLeft))
      EXPECT_NE(DataOf(pLeft, item)->m_type, CCompareTreeData::typeMatching) << pLeft->GetItemText(item);

    Command(pPanel, CComparePanel::ID_SHOW_MATCHING, true);
    EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 15);
    // The full count is back, so hiding left the kept lists whole and only the pairing changed.
    EXPECT_EQ(Rows(pLeft).size(), nAll);

    Command(pPanel, CComparePanel::ID_SHOW_FOLDERS, false);
    EXPECT_TRUE(HasLabel(pLeft, "docs/d00.txt")) << "flat labels";
    EXPECT_TRUE(HasLabel(pLeft, "src/m01.txt"));
    // A file two folders down, changed: one label of its whole path on
    // each side, facing each other.
    wxTreeItemId deep;
    // Row would split the path at its slashes and look for a folder "dir", which flat mode does
    // not have, so the labels are compared whole.
    for (const wxTreeItemId& item : Rows(pLeft))
      if (pLeft->GetItemText(item) == L"dir/sub/x.txt")
        deep = item;
    ASSERT_TRUE(deep.IsOk()) << "the whole path is the label";
    // A flat row hangs directly below the root, however deep its file lies in the stream.
    EXPECT_EQ(pLeft->GetItemParent(deep), pLeft->GetRootItem());
    EXPECT_EQ(DataOf(pLeft, deep)->m_type, CCompareTreeData::typeChanged);
    EXPECT_EQ(pRight->GetItemText(DataOf(pLeft, deep)->m_otherItem), L"dir/sub/x.txt");
    EXPECT_FALSE(HasLabel(pLeft, "dir")) << "nor its folders";
    EXPECT_FALSE(HasLabel(pLeft, "src")) << "no folder rows";
    for (const wxTreeItemId& item : Rows(pLeft))
      EXPECT_FALSE(DataOf(pLeft, item)->m_folder) << pLeft->GetItemText(item);
    EXPECT_EQ(Rows(pLeft).size(), Rows(pRight).size());
    Command(pPanel, CComparePanel::ID_SHOW_FOLDERS, true);
    EXPECT_TRUE(Row(pLeft, "src/m01.txt").IsOk());
    EXPECT_EQ(t.tServer.Log(), strLog) << "no frame reached the server";
    // The folder option was switched off and on again, so the saved settings have to hold its last
    // value. A failure prints the whole settings text.
    EXPECT_NE(TEST::DialogSettingsText().find("ShowFolders=1"), std::string::npos) << TEST::DialogSettingsText();
  });
}

TEST(StreamCompareGuiTest, TheOptionsSheetsListOptionsTakeEffectAtItsOk)
{
  RunOnBothSides({}, [](TDemoRepos& t, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    ASSERT_TRUE(ExpandedRow(pLeft, "src", "src/m01.txt").IsOk()) << "a changed file";
    const std::string strLog = t.tServer.Log();
    std::string strTitle;
    CModalDriver tDriver;
    // The script stands ready before the command, which runs the modal sheet. The tick box is
    // found by its name in the dialog's resource, which GetXRCID turns into a window id.
    tDriver.Script({[&](wxDialog& tDialog) { strTitle = tDialog.GetTitle().utf8_string(); },
                    CModalDriver::Tick(wxXmlResource::GetXRCID("chkShowModified"), false),
                    CModalDriver::PressId(wxID_OK)});
    Command(pPanel, CComparePanel::ID_OPTIONS);
    EXPECT_EQ(strTitle, "Comparer Options");
    // 13 is 15 - 2: unticking the modified files clears the bit of value 2, while the matching
    // items' bit of value 1 stays set.
    EXPECT_EQ(VRO::COptionsConfig().GetCompareListOptions(), 13);
    // Folders are left out of the check, as it is the files that the option is about.
    for (const wxTreeItemId& item : Rows(pLeft))
      if (!DataOf(pLeft, item)->m_folder)
      {
        EXPECT_NE(DataOf(pLeft, item)->m_type, CCompareTreeData::typeChanged) << pLeft->GetItemText(item);
      }
    EXPECT_TRUE(HasLabel(pLeft, "m08.txt")) << "the matching files stay";
    EXPECT_EQ(t.tServer.Log(), strLog) << "the kept lists paired again";
  });
}

TEST(StreamCompareGuiTest, ScrollingAndTheWheelMoveBothTreesAlike)
{
  RunOnBothSides({}, [](TDemoRepos&, CComparePanel* pPanel) {
    VWC::CCompareWnd* pWnd = pPanel->GetCompareWnd();
    CCompareTree* pLeft = pWnd->GetLeftTree();
    CCompareTree* pRight = pWnd->GetRightTree();
    // Expanded from the right tree this time, so the left has to follow; the colour test goes the
    // other way round.
    for (const char* pszFolder : {"src", "docs", "same"})
    {
      const wxTreeItemId folder = Row(pRight, pszFolder);
      ASSERT_TRUE(folder.IsOk()) << pszFolder;
      pRight->Expand(folder);
      EXPECT_TRUE(pLeft->IsExpanded(DataOf(pRight, folder)->m_otherItem)) << pszFolder;
    }
    Idle();
    // The positions checked below go up to 5, which can be reached only if enough rows lie outside
    // the window.
    ASSERT_GT(pWnd->GetScrollRange(wxVERTICAL), 10) << "more rows than fit";
    // Puts the positions of the window's bar, the left tree and the right tree into one text, such
    // as "3 3 3", so a single comparison shows whether all three agree.
    auto Positions = [&] {
      int nX = 0, nLeftY = 0, nRightY = 0;
      pLeft->GetViewStart(&nX, &nLeftY);
      pRight->GetViewStart(&nX, &nRightY);
      return std::to_string(pWnd->GetScrollPos(wxVERTICAL)) + " " + std::to_string(nLeftY) + " " +
             std::to_string(nRightY);
    };
    EXPECT_EQ(Positions(), "0 0 0");
    // A rotation of -120 with a delta of 120 is one notch downwards, and at 3 lines per action
    // that makes 3 lines. The opposite rotation, sent to the other tree, has to take both back to
    // 0.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(pLeft);
    pLeft->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(Positions(), "3 3 3") << "three lines in both";
    wheel.m_wheelRotation = 120;
    pRight->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(Positions(), "0 0 0");
    pWnd->ScrollBy(-5, VWC::CCompareWnd::scrollLines);
    EXPECT_EQ(Positions(), "0 0 0") << "not above the top";

    // The window's own bar: to the bottom, a page up, a thumb position.
    struct TScroll
    {
      wxEventType nType;
      int nPosition;
    };
    // The order matters. Where the bottom and a page up lead depends on the window's height, so
    // those are only checked for being in step. The thumb then sets position 4 outright, and from
    // there one line down has to give 5.
    for (const TScroll& tScroll : {TScroll{wxEVT_SCROLLWIN_BOTTOM, 0}, TScroll{wxEVT_SCROLLWIN_PAGEUP, 0},
                                   TScroll{wxEVT_SCROLLWIN_THUMBTRACK, 4}, TScroll{wxEVT_SCROLLWIN_LINEDOWN, 0}})
    {
      wxScrollWinEvent event(tScroll.nType, tScroll.nPosition, wxVERTICAL);
      event.SetEventObject(pWnd);
      pWnd->GetEventHandler()->ProcessEvent(event);
      const std::string strAt = std::to_string(pWnd->GetScrollPos(wxVERTICAL));
      EXPECT_EQ(Positions(), strAt + " " + strAt + " " + strAt) << "in step";
      if (tScroll.nType == wxEVT_SCROLLWIN_THUMBTRACK)
      {
        EXPECT_EQ(strAt, "4");
      }
      if (tScroll.nType == wxEVT_SCROLLWIN_LINEDOWN)
      {
        EXPECT_EQ(strAt, "5");
      }
    }
    int nX = 0, nY = 0;
    pLeft->GetViewStart(&nX, &nY);
    EXPECT_EQ(nX, 0) << "never scrolled sideways";
    // A resize puts the sash between the trees back in the middle.
    pWnd->GetSplitter()->SetSashPosition(60);
    // The sash was just moved to 60, away from the middle, and the window becomes 40 pixels
    // narrower so that a size event follows. The tolerance of 2 leaves room for rounding: a client
    // width of 801 halves to 400.
    pWnd->SetSize(pWnd->GetSize() + wxSize(-40, 0));
    Idle();
    EXPECT_NEAR(pWnd->GetSplitter()->GetSashPosition(), pWnd->GetClientSize().x / 2, 2);
  });
}

TEST(StreamCompareGuiTest, ASideThatCannotBeLoadedSaysSoAndNothingIsPaired)
{
  RunOnBothSides({}, [](TDemoRepos&, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    // The trees have to be full at the start, as otherwise finding them empty after the failure
    // would prove nothing.
    ASSERT_FALSE(Rows(pLeft).empty());
    // One name fails at the stream, the other has a stream that exists but a folder, after the
    // backtick, that does not.
    const char* aHeaders[] = {"/demo/nonexistent", "/demo/compare_left`no/such/folder"};
    for (const char* pszHeader : aHeaders)
    {
      // Cleared for each name, so that exactly one box and the entry at index 0 belong to the
      // present case.
      CProbe::Record().aMessageBoxes.clear();
      CProbe::Record().aMessageStyles.clear();
      pPanel->GetHeader(true)->m_headerText->ChangeValue(wxString::FromUTF8(pszHeader));
      // Refresh looks only at whether both headers hold text; that a name leads nowhere comes out
      // when it is fetched.
      ASSERT_TRUE(Enabled(pPanel, CComparePanel::ID_REFRESH)) << pszHeader;
      Command(pPanel, CComparePanel::ID_REFRESH);
      ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u) << pszHeader;
      EXPECT_EQ(CProbe::Record().aMessageBoxes[0],
                std::string("Unable to load the stream snapshot '") + pszHeader + "'.");
      // The mask picks out the button and the icon, so other style bits in the box do not matter.
      EXPECT_EQ(CProbe::Record().aMessageStyles[0] & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
      EXPECT_TRUE(Rows(pLeft).empty()) << pszHeader;
      EXPECT_TRUE(Rows(pPanel->GetCompareWnd()->GetRightTree()).empty()) << pszHeader;
    }
  });
}

TEST(StreamCompareGuiTest, ARefusedRevisionHidesTheDiffPaneWithAWarningAndShowDifferencesSaysSo)
{
  // Every revision request is refused.
  RunOnBothSides({"--force-answer", "1:67:1"}, [](TDemoRepos&, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    const wxTreeItemId changed = ExpandedRow(pLeft, "src", "src/m01.txt");
    ASSERT_TRUE(changed.IsOk());
    Click(pLeft, changed);
    EXPECT_FALSE(pPanel->GetSplitter()->IsSplit()) << "never the previous file's differences";
    bool bWarned = false;
    // The warning may name the file alone or with its folder; either text will do, in any row of
    // the log pane.
    for (const std::string& strRow : TEST::LogPaneRows())
      bWarned = bWarned || strRow.find("Cannot show the differences of 'm01.txt'.") != std::string::npos ||
                strRow.find("Cannot show the differences of 'src/m01.txt'.") != std::string::npos;
    EXPECT_TRUE(bWarned) << "a warning row names the file";

    CProbe::Record().aMessageBoxes.clear();
    // The refused file is still the selected row, and the command works on it. The same failure is
    // told in two ways: a click leaves a row in the log pane, while the explicit command answers
    // with a box.
    Command(pPanel, CCompareTree::ID_SHOW_DIFFERENCES);
    ASSERT_EQ(CProbe::Record().aMessageBoxes.size(), 1u);
    EXPECT_EQ(CProbe::Record().aMessageBoxes[0], "Cannot Find File Revision Data.");
    EXPECT_EQ(CProbe::Record().aMessageStyles[0] & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
  });
}

// What the host's editor was handed.
std::vector<std::string>& EditedPaths()
{
  static std::vector<std::string> s_aPaths;
  return s_aPaths;
}

// The path is copied into a string, so the list does not depend on the caller's pointer after the
// call. The first argument is the pointer given at registration, null here, and is not used.
void RecordEdit(void*, const char* pszPath)
{
  EditedPaths().push_back(pszPath);
}

// The diff window of a floating frame opened since, or null.
CDiff* FloatingDiff(const std::vector<wxWindow*>& aBefore)
{
  // Looks only at floating frames that are not in aBefore, then searches each one's child windows
  // with a stack instead of recursion and returns the first CDiff found. The client's own windows
  // are passed over as long as aBefore was taken while they were open.
  for (wxWindow* pTop : wxTopLevelWindows)
  {
    if (std::find(aBefore.begin(), aBefore.end(), pTop) != aBefore.end() ||
        dynamic_cast<CFloatingFrame*>(pTop) == nullptr)
      continue;
    std::vector<wxWindow*> aPending{pTop};
    while (!aPending.empty())
    {
      wxWindow* pWindow = aPending.back();
      aPending.pop_back();
      if (CDiff* pDiff = dynamic_cast<CDiff*>(pWindow))
        return pDiff;
      for (wxWindow* pChild : pWindow->GetChildren())
        aPending.push_back(pChild);
    }
  }
  return nullptr;
}

TEST(StreamCompareGuiTest, AViewedFileOutlivesTheCallAndAOneSidedFileIsComparedWithNothing)
{
  RunOnBothSides({}, [](TDemoRepos&, CComparePanel* pPanel) {
    CCompareTree* pLeft = pPanel->GetCompareWnd()->GetLeftTree();
    CCompareTree* pRight = pPanel->GetCompareWnd()->GetRightTree();
    const wxTreeItemId changed = ExpandedRow(pLeft, "src", "src/m01.txt");
    ASSERT_TRUE(changed.IsOk());
    Click(pLeft, changed);
    EditedPaths().clear();
    // Set for this one command only and taken back before the first ASSERT, which could otherwise
    // leave the test with the recorder still registered.
    VRM::CConnectionProxyBase::SetEditorCallback(&RecordEdit, nullptr);
    Command(pPanel, CCompareTree::ID_SHOW_LEFT_FILE);
    VRM::CConnectionProxyBase::SetEditorCallback(nullptr, nullptr);
    ASSERT_EQ(EditedPaths().size(), 1u);
    const wxString strViewed = wxString::FromUTF8(EditedPaths()[0]);
    ASSERT_TRUE(wxFileExists(strViewed)) << "still there after the call";
    struct stat tStat = {};
    ASSERT_EQ(::stat(strViewed.utf8_str(), &tStat), 0);
    // 0222 covers the write bits of owner, group and others, and all have to be clear. A mode of
    // 0444 gives 0, while 0644 would give 0200 and fail.
    EXPECT_EQ(tStat.st_mode & 0222, 0u) << "read-only";
    wxFile tFile(strViewed);
    wxString strText;
    ASSERT_TRUE(tFile.ReadAll(&strText));
    EXPECT_EQ(strText, L"module 1, edited\n") << "the left revision";

    const wxTreeItemId added = ExpandedRow(pRight, "docs", "docs/d25.txt");
    ASSERT_TRUE(added.IsOk());
    Click(pRight, added);
    // Taken after the click and before the command, so a frame missing from it was opened by the
    // command. The same list is the measure at the end of each pass for whether everything is
    // closed again.
    const std::vector<wxWindow*> aBefore(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
    // With no diff program set for the type yet the client's own diff
    // stands in, as it does once it is set: either way a diff window of
    // its own, and no frame left behind once it closes.
    for (const char* pszCase : {"no program set", "the built-in diff set"})
    {
      // The first pass has to come before the diff is set, or the case without a program would not
      // be met at all.
      if (std::string(pszCase) != "no program set")
        TEST::UseBuiltInDiff();
      Command(pPanel, CCompareTree::ID_SHOW_DIFFERENCES);
      Idle();
      CDiff* pDiff = FloatingDiff(aBefore);
      ASSERT_NE(pDiff, nullptr) << pszCase << ": a diff window of its own";
      ASSERT_NE(pDiff->GetTextDiffWnd(), nullptr) << pszCase;
      const CDiffData& tRows = pDiff->GetTextDiffWnd()->GetDiffCtrl()->GetDiffData();
      // bLeftEmpty starts true and falls at the first left line with text; bRightText starts false
      // and needs its line to appear. With no rows at all bRightText stays false, so an empty diff
      // does not pass.
      bool bRightText = false, bLeftEmpty = true;
      for (int n = 0; n < tRows.m_arrLinePairs.GetCount(); ++n)
      {
        int nLine = 0;
        VCM::CString strText;
        tRows.GetLineInfo1(static_cast<unsigned int>(n), nLine, strText);
        bLeftEmpty = bLeftEmpty && strText.empty();
        tRows.GetLineInfo2(static_cast<unsigned int>(n), nLine, strText);
        bRightText = bRightText || strText == VCM::CString(L"document 25");
      }
      EXPECT_TRUE(bRightText && bLeftEmpty) << pszCase << ": the right file against an empty one";
      EXPECT_TRUE(CProbe::Record().aMessageBoxes.empty()) << pszCase;
      // wx does not delete a closed frame at once but later in idle time, so the list of windows
      // is polled until it matches the one from before.
      wxGetTopLevelParent(pDiff)->Close(true);
      Idle();
      EXPECT_TRUE(TEST::WaitFor([&] {
        return std::vector<wxWindow*>(wxTopLevelWindows.begin(), wxTopLevelWindows.end()) == aBefore;
      })) << pszCase << ": no frame stays behind";
    }
  });
}

// compare_left's top-level folder node of that name; null when missing.
CStreamFolderNode* TopFolderNode(TDemoRepos& t, const wchar_t* pszName)
{
  CStreamNode* pLeft = static_cast<CStreamNode*>(t.pFactory->GetStreamNode(TEST::StreamNamed(t, L"compare_left").nID));
  if (pLeft == nullptr)
    return nullptr;
  // The children are refreshed before they are searched, as the tree may not have opened this node
  // yet.
  pLeft->Refresh(0, true, false);
  // The type is tested first, since the static_cast on the found child is correct only for a
  // stream folder. Only direct children are searched, so a nested folder of the same name is not
  // returned.
  for (int n = 0; n < pLeft->GetChildren().GetCount(); ++n)
    if (pLeft->GetChildren()[n].GetType() == NODE_TYPE_STREAM_FOLDER &&
        pLeft->GetChildren()[n]->GetTreeTxt() == VCM::CString(pszName))
      return static_cast<CStreamFolderNode*>(static_cast<CNode*>(pLeft->GetChildren()[n]));
  return nullptr;
}

TEST(StreamCompareGuiTest, AStreamFoldersCompareWithComparesThatFolder)
{
  TEST::RunOnDemoRepos({}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    CStreamFolderNode* pSrc = TopFolderNode(t, L"src");
    ASSERT_NE(pSrc, nullptr);
    ASSERT_TRUE(pSrc->OnTreeUpdateUI(CMD_COMPARE_WITH));
    ASSERT_TRUE(pSrc->OnTreeCmd(CMD_COMPARE_WITH, CPerspectivePtr(tPsp.GetPerspective())));
    Idle();
    CComparePanel* pPanel = dynamic_cast<CComparePanel*>(tPsp.GetPerspective()->GetNotebook()->GetCurrentPage());
    ASSERT_NE(pPanel, nullptr);
    // A folder's node names its side in the same form as the selector does: stream, backtick,
    // folder.
    EXPECT_EQ(Header(pPanel, true), "/demo/compare_left`src");
    CCompareTree* pTree = pPanel->GetCompareWnd()->GetLeftTree();
    // m01.txt at the top and no docs show that the folder is the root of the comparison, not
    // merely selected within the whole stream.
    EXPECT_TRUE(Row(pTree, "m01.txt").IsOk()) << "the folder's own files at the top";
    EXPECT_FALSE(Row(pTree, "docs").IsOk());
  });
}

// A folder whose name holds a caret cannot be named in a side's header,
// which would read the rest as a changeset: picked through "..." or
// compared from its own node, it is refused with a box, and no side names
// a part of it.
TEST(StreamCompareGuiTest, AFolderWhoseNameHoldsACaretIsRefusedWithABox)
{
  // Declared outside the run, so that the directory still exists while the server imports from it.
  TEST::CTempDir tImport;
  ASSERT_TRUE(wxFileName::Mkdir(wxString::FromUTF8(tImport.GetPath() + "/v1^2")));
  // The stream is a temporary that closes at the end of the statement, so the file is fully
  // written before the import begins.
  std::ofstream(tImport.GetPath() + "/v1^2/a.txt") << "a caret's folder\n";
  // compare_left is the demo's stream 8.
  TEST::RunOnDemoRepos({"--import", "8:" + tImport.GetPath()}, [](TDemoRepos& t) {
    TEST::CRepositoryPspDriver tPsp(t);
    ASSERT_TRUE(tPsp.IsReady());
    // Written into a header, "/demo/compare_left`v1^2" would read as the folder v1 at changeset 2,
    // which is why the name is refused and not passed on.
    const std::string strRefusal =
      "The folder 'v1^2' cannot be compared: a compare side reads the '^' in its name as the start of a changeset.";
    CComparePanel* pPanel = CompareWith(t, tPsp, L"compare_left");
    ASSERT_NE(pPanel, nullptr);
    // Makes sure that the folder was imported, so that the refusals below are about its name and
    // not about a folder that is not there.
    ASSERT_TRUE(Row(pPanel->GetCompareWnd()->GetLeftTree(), "v1^2").IsOk()) << "the imported folder";

    CProbe::Record().aMessageBoxes.clear();
    CProbe::Record().aMessageStyles.clear();
    CModalDriver tDriver;
    tDriver.Script({TEST::Pick(TEST::TPick("/demo/compare_left", "v1^2")), CModalDriver::PressId(wxID_OK)});
    PressRightPick(pPanel);
    EXPECT_TRUE(tDriver.AllUsed());
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strRefusal}) << "through \"...\"";
    // The whole style is compared here, without a mask: a warning icon, where a side that fails to
    // load has the error icon.
    EXPECT_EQ(CProbe::Record().aMessageStyles, std::vector<long>{wxOK | wxICON_EXCLAMATION | wxCENTRE});
    EXPECT_EQ(Header(pPanel, false), "") << "the side names nothing";

    CProbe::Record().aMessageBoxes.clear();
    CStreamFolderNode* pCaret = TopFolderNode(t, L"v1^2");
    ASSERT_NE(pCaret, nullptr);
    // Counted before the command, since a refusal is seen by the notebook not growing.
    const size_t nPages = tPsp.GetPerspective()->GetNotebook()->GetPageCount();
    // The node reports the command as handled even though it refuses it, so the return value does
    // not tell a refusal from an opened window; the box and the page count do.
    ASSERT_TRUE(pCaret->OnTreeCmd(CMD_COMPARE_WITH, CPerspectivePtr(tPsp.GetPerspective())));
    Idle();
    EXPECT_EQ(CProbe::Record().aMessageBoxes, std::vector<std::string>{strRefusal}) << "from the folder's node";
    EXPECT_EQ(tPsp.GetPerspective()->GetNotebook()->GetPageCount(), nPages) << "no compare window opened";
  });
}

} // namespace
} // namespace KOLVEX
