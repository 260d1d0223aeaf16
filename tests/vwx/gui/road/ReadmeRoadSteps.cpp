/*
 * Drives the client's own windows with simulated input through one user's path: connect, create a
 * workspace, check out, edit, diff, submit, then read the history and annotation. Each step gets
 * the same TRoad, which carries the results forward: CreateTheWorkspace fills in the folder,
 * perspective, list and workspace, and the submit stores the new changeset's id for the history
 * step. The steps therefore depend on running in that order. Outcomes are checked on the screen,
 * in the files on disk and in the server's tables. Failures are collected as texts, and a failed
 * Need also marks the road as stopped.
 */
#include "ReadmeRoadSteps.h"

#include "ChangesetDlgFixture.h"
#include "ContextMenuChoice.h"
#include "GuiHarness.h"
#include "LocalServer.h"
#include "ModalDriver.h"
#include "RepositoryPspDriver.h"
#include "TempDir.h"
#include "ToolbarClick.h"
#include "VRWLocalChanges.h"
#include "VRWWorkspace.h"
#include "VWAAnnotateWnd.h"
#include "VWAChange.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgCommands.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXEditor.h"
#include "VWXFileHistoryDlg.h"
#include "VWXFrame.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXListView.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXNotebook.h"
#include "VWXPerspective.h"
#include "VWXPspReposTB.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamsPsp.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "VWXTreeView.h"
#include "VWXWizardPage.h"
#include "VWXWsPsp.h"
#include "VWXWsPspCtrler.h"
#include "WaitFor.h"
#include "WorkspaceSheetSteps.h"

#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <sys/stat.h>

#include <chrono>
#include <utility>

namespace KOLVEX {
namespace TEST {
namespace ROAD {

const char RUN_SCRIPT_FLAGS[] = "demo:0x102D8A2";
const char RUN_SCRIPT_ACCESS[] = "0x3100";
// Typed by EditInTheEditor and looked for again in the saved file, the diff and the annotation, so
// all of them must use this one constant.
const char ROAD_LINE[] = "edited in the road test";
const char ROAD_DESCRIPTION[] = "Road test change";

TRoad::TRoad(CLocalServer& tServerIn, std::string strHomeIn, CModalDriver& tDriverIn, std::string strFolderIn)
  : tServer(tServerIn), strHome(std::move(strHomeIn)), tDriver(tDriverIn), strFolder(std::move(strFolderIn))
{
}

// Records a failure and lets the step go on. The condition is handed back so that callers can
// branch on it.
bool TRoad::Check(bool bHolds, const std::string& strWhat)
{
  if (!bHolds)
    aFailures.push_back(strWhat);
  return bHolds;
}

// For conditions the following lines depend on, such as a pointer about to be used. It sets
// bStopped but cannot leave the step itself, so the caller has to return when it gives false.
bool TRoad::Need(bool bHolds, const std::string& strWhat)
{
  if (!Check(bHolds, strWhat))
    bStopped = true;
  return bHolds;
}

// A mismatch is recorded through Check, so it does not stop the road. A wrong revision would read:
// a.txt at its next revision: "5", not "6".
bool TRoad::Same(const std::string& strGot, const std::string& strWant, const std::string& strWhat)
{
  return Check(strGot == strWant, strWhat + ": \"" + strGot + "\", not \"" + strWant + "\"");
}

bool TRoad::Same(long long nGot, long long nWant, const std::string& strWhat)
{
  return Check(nGot == nWant, strWhat + ": " + std::to_string(nGot) + ", not " + std::to_string(nWant));
}

// The picture hook is optional; with none set the steps run the same without pictures.
void TRoad::Shot(const char* pszStep, wxWindow* pWindow)
{
  if (fnShot)
    fnShot(pszStep, pWindow);
}

bool Until(const std::function<bool()>& fnDone, int nMilliseconds)
{
  return WaitFor(fnDone, std::chrono::milliseconds(nMilliseconds));
}

// The predicate never holds, so Until waits out the whole time. The false it then returns is
// expected and dropped.
void Pause(int nMilliseconds)
{
  Until([] { return false; }, nMilliseconds);
}

// True if any of the owner, group or other write bits is set: mode 0644 & 0222 gives 0200, while
// 0444 gives 0. A path that cannot be examined also counts as not writable.
bool Writable(const std::string& strPath)
{
  struct stat info;
  return ::stat(strPath.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

// Null while a perspective of another kind is active, which lets callers poll it until the
// workspace's perspective has opened.
VWX::CWsPsp* ActiveWsPsp()
{
  return dynamic_cast<VWX::CWsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
}

// The display window is fetched anew on each poll, because the perspective may replace it while
// loading.
VWX::CListView* ListShowing(VWX::CWsPsp& tPsp, const wchar_t* pszFile)
{
  VWX::CListView* pList = nullptr;
  Until([&] {
    pList = dynamic_cast<VWX::CListView*>(tPsp.GetDisplayIWnd());
    return pList != nullptr && pList->FindItem(-1, pszFile) >= 0;
  });
  // After a timeout pList may still point to a list without the file, so the condition is tested
  // once more and null returned in that case.
  return pList != nullptr && pList->FindItem(-1, pszFile) >= 0 ? pList : nullptr;
}

// Looks in the filter toolbar first, then in the repository toolbar, and gives false if neither
// has the tool.
bool ClickPerspectiveTool(VWX::CSplitPerspective& tPsp, int nId)
{
  for (wxToolBar* pBar : {static_cast<wxToolBar*>(tPsp.GetFilterTB()), static_cast<wxToolBar*>(tPsp.GetReposTB())})
    if (pBar != nullptr && pBar->FindById(nId) != nullptr)
    {
      // Runs the update handlers now, so that the tool's enabled state fits the current selection
      // before the click.
      pBar->UpdateWindowUI(wxUPDATE_UI_RECURSE);
      return ClickTool(pBar, nId);
    }
  return false;
}

std::string ServerRows(CLocalServer& tServer, const std::string& strSql)
{
  return tServer.Rows(strSql.c_str());
}

// Walks just the items visible at the moment, so one inside a collapsed branch is not found until
// its parent is opened. The first match wins; without one the returned id is not IsOk().
wxTreeItemId TreeItemNamed(wxTreeCtrl& tTree, const wxString& strText)
{
  for (wxTreeItemId item = tTree.GetFirstVisibleItem(); item.IsOk(); item = tTree.GetNextVisible(item))
    if (tTree.GetItemText(item) == strText)
      return item;
  return wxTreeItemId();
}

std::vector<std::string> TabTexts(VWX::CNotebookPsp& tPsp)
{
  std::vector<std::string> aTabs;
  for (size_t n = 0; n < tPsp.GetNotebook()->GetPageCount(); ++n)
    aTabs.push_back(tPsp.GetNotebook()->GetPageText(n).utf8_string());
  return aTabs;
}

std::vector<std::string> ErrorRows()
{
  std::vector<std::string> aErrors;
  // "rror" matches both "Error" and "error"; "Failed" is matched with its capital only.
  for (const std::string& strRow : LogPaneRows())
    if (strRow.find("Failed") != std::string::npos || strRow.find("rror") != std::string::npos)
      aErrors.push_back(strRow);
  return aErrors;
}

// Quotes and joins the texts for messages and for comparing whole lists in one go: "a" and "b"
// give {"a", "b"}, an empty list gives {}. A size above 1 means something already follows the
// opening brace, so a comma is due.
std::string Joined(const std::vector<std::string>& aTexts)
{
  std::string strJoined = "{";
  for (const std::string& strText : aTexts)
    strJoined += (strJoined.size() > 1 ? ", \"" : "\"") + strText + "\"";
  return strJoined + "}";
}

// The cast is unchecked: the main frame's repository context must already be set and hold a
// CReposNode, so this belongs after the client has connected.
TDemoRepos DemoOf(TRoad& t)
{
  return TDemoRepos{t.tServer, nullptr, static_cast<VWX::CReposNode*>(MainFrame().GetReposContext().operator->()),
                    nullptr,   nullptr, t.strHome};
}

namespace {

// The Submit Issues Wizard the repository's issue tracking asks before a
// submit, answered as a user with no issue to name does: Next through its
// pages, Finish on the last. The titles of the pages it showed.
CModalDriver::TStep ThroughTheWizard(TRoad& t, std::vector<std::string>& aPages)
{
  // The step runs later, inside the wizard's modal loop, and holds both arguments by reference;
  // the caller has to keep them alive until the driver has used it.
  return [&t, &aPages](wxDialog& dialog) {
    auto& tWizard = dynamic_cast<VWX::CIssueSubmitWizard&>(dialog);
    t.Shot("6b-submit-issues-wizard", &dialog); // the same wizard for Bob
    // The bound ends the step even if Finish never becomes available.
    for (int i = 0; i < 8; ++i)
    {
      VWX::CWizardPage* pPage = tWizard.GetCurrentPage();
      // Read before any button is pressed, since pressing Next changes the current page. A missing
      // page leaves an empty title, which then shows in the compared list.
      aPages.push_back(pPage != nullptr ? pPage->GetPageTitle().utf8_string() : std::string());
      wxWindow* pFinish = dialog.FindWindow("btnFinish");
      // Finish may exist on earlier pages while hidden or disabled, so its mere presence does not
      // mark the last page.
      if (pFinish != nullptr && pFinish->IsShown() && pFinish->IsEnabled())
      {
        CModalDriver::Press("btnFinish")(dialog);
        return;
      }
      CModalDriver::Press("btnNext")(dialog);
      // Lets pending events run, so that the next pass sees the page that Next led to.
      wxYield();
    }
  };
}

// The pointer moved onto the item and clicked, as a user does.
bool ClickTreeItem(wxTreeCtrl& tTree, const wxString& strText)
{
  wxTreeItemId item;
  wxRect tRect;
  // Polls because the tree may still be filling. The rectangle is that of the text alone, and is
  // taken in the same poll as the item so that both belong together.
  if (!Until([&] {
        item = TreeItemNamed(tTree, strText);
        return item.IsOk() && tTree.GetBoundingRect(item, tRect, true) && tRect.height > 0;
      }))
    return false;
  wxUIActionSimulator& tInput = Input();
  // The simulator works in screen coordinates. A text at x 40, y 60, 100 wide and 20 high is
  // clicked at its middle, (90, 70) in the tree.
  tInput.MouseMove(tTree.ClientToScreen(wxPoint(tRect.x + tRect.width / 2, tRect.y + tRect.height / 2)));
  // Gives the pointer's move time to arrive before the button goes down.
  Pause(200);
  tInput.MouseClick();
  return true;
}

// A click on the item's expand button, found where the tree's own hit
// test puts it.
bool ClickTreeButton(wxTreeCtrl& tTree, const wxString& strText)
{
  // Looks once without waiting, so the item has to be visible already.
  wxTreeItemId item = TreeItemNamed(tTree, strText);
  wxRect tRect;
  if (!item.IsOk() || !tTree.GetBoundingRect(item, tRect, true))
    return false;
  const int nY = tRect.y + tRect.height / 2;
  // Tries each pixel left of the text, along the middle of the row, until the tree reports this
  // item's button. With the text at x 40 and the button starting at x 18, the scan stops at 18 and
  // the click lands at 20, just inside the button's edge.
  for (int nX = 0; nX < tRect.x; ++nX)
  {
    int nFlags = 0;
    if (tTree.HitTest(wxPoint(nX, nY), nFlags) == item && (nFlags & wxTREE_HITTEST_ONITEMBUTTON) != 0)
    {
      wxUIActionSimulator& tInput = Input();
      tInput.MouseMove(tTree.ClientToScreen(wxPoint(nX + 2, nY)));
      Pause(200);
      tInput.MouseClick();
      // A click on the button toggles the branch, so the item is expected to be collapsed
      // beforehand.
      return Until([&] { return tTree.IsExpanded(item); });
    }
  }
  // Reached when no pixel hit a button, as for an item without children.
  return false;
}

} // namespace

// Empties the recorded skips, so that those found later come from the steps run after this call.
void StartChoosing()
{
  CProbe::Record().setSkips.clear();
}

void TheClientOpensConnected(TRoad& t)
{
  // The title naming the repository is the sign that the connection stands; later steps need it,
  // hence Need.
  if (!t.Need(Until([] { return MainFrame().GetTitle() == "Repository 'demo' - Kolvex"; }),
              "the title: " + MainFrame().GetTitle().utf8_string()))
    return;
  if (!t.Need(Until([] {
                return MainFrame().GetActivePerspective() &&
                       MainFrame().GetActivePerspective()->GetType() == VWX::PSP_WORKSPACES;
              }),
              "the Workspaces perspective active"))
    return;
  t.Shot("1-connected");
}

// The perspective's own tool, the stream chosen in the sheet, OK.
void CreateTheWorkspace(TRoad& t)
{
  auto* pWorkspaces = dynamic_cast<VWX::CMyWorkspacesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
  if (!t.Need(pWorkspaces != nullptr, "the Workspaces perspective"))
    return;
  std::string strSheetTitle;
  // Set up before the tool is clicked, as the click opens the sheet and the driver answers it from
  // this script. The stream is chosen first, the page then gets time to propose its values, and OK
  // comes last. The title is written through a reference and is compared only after all the steps
  // were used.
  t.tDriver.Script({[&](wxDialog& dialog) {
                      strSheetTitle = dialog.GetTitle().utf8_string();
                      ChooseStream(L"/demo/demo_dev")(dialog);
                    },
                    [&](wxDialog& dialog) {
                      LetThePagePropose();
                      t.Shot("2a-new-workspace-sheet", &dialog);
                    },
                    CModalDriver::PressId(wxID_OK)});
  if (!t.Need(ClickTool(pWorkspaces->GetFilterTB(), 20123), "the Create Workspace tool") ||
      !t.Need(Until([&] { return t.tDriver.AllUsed(); }), "the new workspace's sheet answered"))
    return;
  t.Same(strSheetTitle, "New 'demo' Workspace", "the sheet's title");
  // The folder the workspace is expected in; from here on the steps build the paths of its files
  // from it.
  t.strFolder = t.strHome + "/kolvex-workspaces/demo/demo_dev";
  // The newest row by id is the workspace just made. The row's columns are compared joined by "|",
  // here its name and its stream's name.
  t.Same(ServerRows(t.tServer, "SELECT w.friendly_name, s.name FROM workspace w JOIN stream s ON "
                               "s.id = w.stream_id ORDER BY w.id DESC LIMIT 1"),
         "demo_dev|demo_dev", "the server lists the new workspace");
  if (!t.Need(Until([] { return ActiveWsPsp() != nullptr; }), "the workspace's perspective opens"))
    return;
  // The perspective, its list and the workspace object are stored in the road for the steps that
  // follow, which use them without testing for null.
  t.pPsp = ActiveWsPsp();
  VWX::CMappingFolderNode* pRoot = t.pPsp->GetWorkspace().operator->();
  if (!t.Need(pRoot != nullptr, "the workspace's root"))
    return;
  t.pList = ListShowing(*t.pPsp, L"a.txt");
  if (!t.Need(t.pList != nullptr, "the workspace's root lists a.txt as the perspective opens"))
    return;
  t.Check(t.pList->FindItem(-1, L"dir") >= 0, "the workspace's root lists dir");
  // Nothing is checked out yet, so the files must lack their write bits, also those in subfolders.
  for (const char* pszFile : {"/a.txt", "/dir/a.txt", "/dir/b.txt", "/dir/sub/c.txt"})
    t.Check(!Writable(t.strFolder + pszFile), std::string(pszFile) + " is read-only");
  t.pWs = pRoot->GetMappingFactory()->GetWorkspace().GetObject();
  t.Shot("2-workspace");
}

void CheckOut(TRoad& t)
{
  t.Check(ChooseFromContextMenu(*t.pList, t.pList->FindItem(-1, L"a.txt"), L"Checkout") != wxNOT_FOUND,
          "Checkout on a.txt's menu");
  // The checkout is seen on disk by the write bit, and waited for before the changeset is counted.
  t.Check(Until([&] { return Writable(t.strFolder + "/a.txt"); }), "a.txt turns writable");
  t.Same(static_cast<long long>(VRW::CLocalChanges(*t.pWs).Items(0).size()), 1,
         "the current changeset's items (a.txt)");
  t.Shot("3-checked-out");
}

// Opens a.txt in the editor tab, lets fnType send the keys, saves with Ctrl+S and waits until the
// file equals strText. That text is the whole expected content, not just the typed part.
void TypeInTheEditor(TRoad& t, const std::function<void(wxUIActionSimulator&)>& fnType, const std::string& strText)
{
  // Fetched again because the perspective may show another window than when the list was last
  // stored.
  t.pList = ListShowing(*t.pPsp, L"a.txt");
  if (!t.Need(t.pList != nullptr, "the workspace's list shows a.txt"))
    return;
  t.Check(ChooseFromContextMenu(*t.pList, t.pList->FindItem(-1, L"a.txt"),
                                L"Open With Kolvex Editor  Shift+Double Click") != wxNOT_FOUND,
          "Open With Kolvex Editor on a.txt's menu");
  VWX::CEditor* pEditor = nullptr;
  // The tab can exist before its text window does, so both are waited for before the window is
  // used.
  if (!t.Need(Until([&] {
                pEditor = dynamic_cast<VWX::CEditor*>(t.pPsp->GetNotebook()->GetCurrentWndDetail());
                return pEditor != nullptr && pEditor->GetTextEditorWnd() != nullptr;
              }),
              "the editor opens in a tab"))
    return;
  VWX::CTextEditorCtrl* pText = pEditor->GetTextEditorWnd()->GetEditor();
  if (!t.Need(pText != nullptr, "the editor's text"))
    return;
  wxUIActionSimulator& tInput = Input();
  // Simulated keys go to whichever window has the focus, so the frame must be active first.
  if (!t.Need(Until([] { return MainFrame().IsActive(); }), "the window manager focuses the frame"))
    return;
  // Aims at the middle of the width, 8 pixels below the top edge; the click is there to give the
  // text the focus.
  tInput.MouseMove(pText->ClientToScreen(wxPoint(pText->GetSize().GetWidth() / 2, 8)));
  Pause(100);
  tInput.MouseClick();
  if (!t.Need(Until([&] { return pText->HasFocus(); }), "the editor takes the keys"))
    return;
  t.Check(!pText->GetReadOnly(), "the editor is not read-only");
  fnType(tInput);
  // Lets the typed keys be handled before the save, which would otherwise miss the last of them.
  Pause(200);
  tInput.Char('S', wxMOD_CONTROL);
  t.Check(Until([&] { return CTempDir::ReadAll(t.strFolder + "/a.txt") == strText; }),
          "a.txt holds what was typed: " + CTempDir::ReadAll(t.strFolder + "/a.txt"));
  t.Shot("4-edited");
}

void EditInTheEditor(TRoad& t)
{
  // Ctrl+End goes behind the final newline of "a 5\n", so the typing starts on an empty line of
  // its own. With Return the file becomes "a 5\nedited in the road test\n", two lines in all,
  // which the annotation counts on later.
  TypeInTheEditor(
    t,
    [](wxUIActionSimulator& tInput) {
      tInput.Char(WXK_END, wxMOD_CONTROL);
      Pause(100);
      tInput.Text(ROAD_LINE);
      tInput.Char(WXK_RETURN);
    },
    std::string("a 5\n") + ROAD_LINE + "\n");
}

// Local Changesets on the Changes page, the default changeset opened, Show
// Differences on a.txt.
void DiffTheCurrentItem(TRoad& t)
{
  VWX::CTreeView* pChanges = t.pPsp->GetWsCtrler()->GetChangesPage();
  if (!t.Need(pChanges != nullptr, "the Changes page") ||
      !t.Need(ClickTreeItem(*pChanges, L"Local Changesets (1)"), "a click on Local Changesets (1)"))
    return;
  VWX::CListView* pChangesets = nullptr;
  // The window before this one may be a list too, so the displayed node's text has to confirm that
  // the view has switched; the one row is the default changeset.
  if (!t.Need(Until([&] {
                pChangesets = dynamic_cast<VWX::CListView*>(t.pPsp->GetDisplayIWnd());
                return pChangesets != nullptr && t.pPsp->GetDisplayNode() &&
                       t.pPsp->GetDisplayNode()->GetTreeTxt() == L"Local Changesets (1)" &&
                       pChangesets->GetItemCount() == 1;
              }),
              "the local changesets listed"))
    return;
  // The node's button opens it in the tree; its default changeset is
  // clicked there.
  if (!t.Need(ClickTreeButton(*pChanges, L"Local Changesets (1)"), "Local Changesets (1) opened in the tree") ||
      !t.Need(ClickTreeItem(*pChanges, L"[Default] (1)"), "the default changeset in the tree"))
    return;
  VWX::CListView* pItems = nullptr;
  // The root's file list also holds a.txt, so finding the file is not enough. The node type tells
  // that the current changeset is the one displayed.
  if (!t.Need(Until([&] {
                pItems = dynamic_cast<VWX::CListView*>(t.pPsp->GetDisplayIWnd());
                return pItems != nullptr && t.pPsp->GetDisplayNode() &&
                       t.pPsp->GetDisplayNode().GetType() == VWX::NODE_TYPE_CURRENT_CHANGESET &&
                       pItems->FindItem(-1, L"a.txt") >= 0;
              }),
              "the current changeset lists a.txt"))
    return;
  t.Shot("5a-current-changeset");
  t.Check(ChooseFromContextMenu(*pItems, pItems->FindItem(-1, L"a.txt"), L"Show Differences") != wxNOT_FOUND,
          "Show Differences on a.txt's menu");
  VWX::CTextDiffCtrl* pDiffCtrl = nullptr;
  // First the diff control has to appear in the current tab, then its comparison has to find
  // something; the two waits keep the failure texts apart. The open tabs and the log rows are
  // added to the first one to show what came up instead.
  if (!t.Need(Until([&] {
                pDiffCtrl = FindBelow<VWX::CTextDiffCtrl>(t.pPsp->GetNotebook()->GetCurrentPage());
                return pDiffCtrl != nullptr;
              }),
              "the text diff opens: " + Joined(TabTexts(*t.pPsp)) + " " + Joined(LogPaneRows())) ||
      !t.Need(Until([&] { return pDiffCtrl->GetDiffData().GetDiffTotal() > 0; }), "the diff finds the change"))
    return;
  // One appended line must count as exactly one change.
  t.Same(pDiffCtrl->GetDiffData().GetDiffTotal(), 1, "the diff's changes");
  int nLine = 0;
  VCM::CString strRight;
  pDiffCtrl->GetDiffData().GetLineInfo2(1, nLine, strRight);
  t.Same(strRight.ToUTF8String(), ROAD_LINE, "the inserted line in the right pane");
  t.Shot("5-diff");
}

// Submit (Ctrl+B) from the perspective's toolbar.
void SubmitTheCurrentChangeset(TRoad& t, const char* pszDescription)
{
  wxUIActionSimulator& tInput = Input();
  if (!t.Need(ClickPerspectiveTool(*t.pPsp, 20115), "the Submit tool"))
    return;
  VWX::CChangesetDlg* pDlg = nullptr;
  // Waits for the rows too, as the window may appear before its items are loaded.
  if (!t.Need(Until([&] {
                pDlg = ShownDlg(*t.pPsp);
                return pDlg != nullptr && pDlg->GetTopPane()->GetItemsView()->GetItemCount() > 0;
              }),
              "the changeset window opens listing a.txt"))
    return;
  t.Same(pDlg->GetTitle().utf8_string(), "Submit changeset", "the changeset window's title");
  wxTextCtrl* pDescription = pDlg->GetTopPane()->GetDescriptionCtrl();
  pDescription->SetFocus();
  if (!t.Need(Until([&] { return pDescription->HasFocus(); }), "the description takes the keys"))
    return;
  // Selecting everything makes the typed text replace whatever description is there.
  pDescription->SelectAll();
  tInput.Text(pszDescription);
  // Keys arrive one by one, so the whole text is awaited before submitting; otherwise a shortened
  // description could be sent.
  if (!t.Need(Until([&] { return pDescription->GetValue() == wxString::FromUTF8(pszDescription); }),
              "the description typed: " + pDescription->GetValue().utf8_string()))
    return;
  t.Shot("6a-changeset-window");
  // Counted before the submit, so that the check afterwards needs no fixed number of changesets.
  const std::string strBefore = ServerRows(t.tServer, "SELECT count(*) FROM changeset");
  std::vector<std::string> aWizardPages;
  // The wizard opens during the submit, so its answer is scripted before the tool is clicked.
  t.tDriver.Script({ThroughTheWizard(t, aWizardPages)});
  // Submitting may take longer than the other steps, hence the explicit 30 seconds. From here pDlg
  // is only compared as a pointer, because the window may be gone.
  if (!t.Need(ClickTool(pDlg->GetToolbar(), VWX::ChangesetDlgCommands::CMD_SUBMIT), "the window's Submit tool") ||
      !t.Need(WaitFor([&] { return ShownDlg(*t.pPsp) != pDlg; }, std::chrono::seconds(30)), "the window closes"))
    return;
  t.Check(t.tDriver.AllUsed(), "the issues wizard was answered");
  // Two titles mean that Next was pressed once, on "Active Issues", and Finish on the second page.
  t.Same(Joined(aWizardPages), Joined({"Active Issues", "Completing the Submit Issues Wizard"}),
         "the issues wizard's pages");
  t.Same(std::stoll(ServerRows(t.tServer, "SELECT count(*) FROM changeset")), std::stoll(strBefore) + 1,
         "the server's changesets");
  // The highest id is the changeset just submitted. It is kept as text, to be put into later
  // queries and compared with the annotation.
  t.strNew = ServerRows(t.tServer, "SELECT max(id) FROM changeset");
  t.Same(ServerRows(t.tServer, "SELECT s.name, c.description FROM changeset c JOIN stream s ON "
                               "s.id = c.stream_id WHERE c.id = " +
                                 t.strNew),
         std::string("demo_dev|") + pszDescription, "the new changeset's stream and description");
}

// a.txt at its next revision, read-only again, the current changeset empty.
void Submit(TRoad& t)
{
  SubmitTheCurrentChangeset(t, ROAD_DESCRIPTION);
  // The submit returns nothing, so bStopped is the only sign that it broke off. Without this test
  // strNew could be empty in the queries below.
  if (t.bStopped)
    return;
  // The whole result is compared, so a second item in the changeset would fail the check as well.
  t.Same(ServerRows(t.tServer, "SELECT path, action FROM change_item WHERE changeset_id = " + t.strNew), "a.txt|edit",
         "the submitted changeset's item");
  // The file stood at revision 5, so the edit makes 6.
  t.Same(ServerRows(t.tServer, "SELECT revision FROM tree_revision WHERE changeset_id = " + t.strNew), "6",
         "a.txt at its next revision");
  // The file on disk is polled, since it may lose its write bits only after the window has closed.
  t.Check(Until([&] { return !Writable(t.strFolder + "/a.txt"); }), "a.txt read-only again");
  t.Check(VRW::CLocalChanges(*t.pWs).Items(0).empty(), "the current changeset is empty");
  t.Shot("6-submitted");
}

void HistoryAndAnnotate(TRoad& t)
{
  TDemoRepos tDemo = DemoOf(t);
  CRepositoryPspDriver tStreams(tDemo);
  if (!t.Need(tStreams.IsReady(), "the Streams perspective") ||
      !t.Need(tStreams.ClickItem("demo_dev"), "a click on demo_dev"))
    return;
  VWX::CListView* pFiles = nullptr;
  if (!t.Need(Until([&] {
                pFiles = dynamic_cast<VWX::CListView*>(tStreams.GetPerspective()->GetDisplayIWnd());
                return pFiles != nullptr && pFiles->FindItem(-1, L"a.txt") >= 0;
              }),
              "demo_dev's files list a.txt: " + tStreams.Rows()))
    return;
  t.Check(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"a.txt"), L"Show History") != wxNOT_FOUND,
          "Show History on a.txt's menu");
  VWX::CFileHistoryDlg* pHistory = nullptr;
  // The history replaces the file list in the perspective's display and is not a modal dialog, so
  // it is polled for and needs no script.
  if (!t.Need(Until([&] {
                pHistory = dynamic_cast<VWX::CFileHistoryDlg*>(tStreams.GetPerspective()->GetDisplayIWnd());
                return pHistory != nullptr && pHistory->IsShownOnScreen();
              }),
              "the history window"))
    return;
  t.Check(pHistory->ShowDescription(), "the history shows the description");
  // No row is selected here, so the description shown belongs to the revision the window starts
  // on, which must be the new one.
  t.Same(pHistory->GetDescriptionCtrl()->GetValue().utf8_string(), ROAD_DESCRIPTION, "the newest revision first");
  t.Shot("7a-history");
  // The history took the list's place, so pFiles is fetched anew after going back; the earlier
  // pointer must not be used again.
  if (!t.Need(tStreams.Press("<"), "Back to demo_dev's files") ||
      !t.Need(Until([&] {
                pFiles = dynamic_cast<VWX::CListView*>(tStreams.GetPerspective()->GetDisplayIWnd());
                return pFiles != nullptr && pFiles->FindItem(-1, L"a.txt") >= 0;
              }),
              "demo_dev's files again"))
    return;
  t.Check(ChooseFromContextMenu(*pFiles, pFiles->FindItem(-1, L"a.txt"), L"Show Annotated History") != wxNOT_FOUND,
          "Show Annotated History on a.txt's menu");
  VWA::CAnnotateWnd* pAnnotate = nullptr;
  // Searched for below the whole main window, and accepted only with both lines loaded, so that
  // the loop further down reads a complete text.
  if (!t.Need(Until([&] {
                pAnnotate = FindBelow<VWA::CAnnotateWnd>(&MainWindow());
                return pAnnotate != nullptr && pAnnotate->GetNumberOfLines() == 2;
              }),
              "the annotated a.txt with its two lines"))
    return;
  // The changeset that made revision 5, which the untouched line "a 5" must still be credited to.
  const std::string strFirst =
    ServerRows(t.tServer, "SELECT changeset_id FROM tree_revision WHERE stream_id = 2 AND path = 'a.txt' AND "
                          "revision = 5");
  std::vector<std::string> aLines;
  for (unsigned int n = 0; n < pAnnotate->GetNumberOfLines(); ++n)
  {
    const VWA::TChange* pChange = pAnnotate->GetLineChange(n);
    // Text and changeset are joined into one string per line. A line without a change gets "?", so
    // it fails the comparison instead of dereferencing null.
    aLines.push_back(pAnnotate->GetLineText(n, L"").utf8_string() + " | " +
                     (pChange != nullptr ? wxString(pChange->oName.GetString()).utf8_string() : "?"));
  }
  // The old line has to keep its earlier changeset and the added one has to name the new submit.
  // Were those 12 and 40, the lines would be "a 5 | 12" and "edited in the road test | 40".
  t.Same(Joined(aLines), Joined({"a 5 | " + strFirst, std::string(ROAD_LINE) + " | " + t.strNew}),
         "the annotated lines and their changesets");
  t.Shot("7-annotated");
}

} // namespace ROAD
} // namespace TEST
} // namespace KOLVEX
