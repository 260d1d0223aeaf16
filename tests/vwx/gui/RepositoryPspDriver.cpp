#include "RepositoryPspDriver.h"

#include "GuiHarness.h"
#include "NotebookTabClick.h"
#include "ToolbarClick.h"
#include "VWXCommandIDs.h"
#include "VWXDiffStatusbar.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXListView.h"
#include "VWXNode.h"
#include "VWXNotebook.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXSplitPspTB.h"
#include "VWXStreamsPsp.h"
#include "VWXTreeView.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <sstream>

namespace KOLVEX {
namespace TEST {

namespace {

using namespace VWX;

// Longer than the tree's rest before it opens a selection, so that an
// open that should not come would have come by then.
void Settle()
{
  WaitFor([] { return false; }, std::chrono::milliseconds(400));
}

std::string Text(CNodePtr node)
{
  return node ? wxString(node->GetTreeTxt().wc_str()).utf8_string() : std::string();
}

CListView* ShownList(CStreamsPsp* pPsp)
{
  return pPsp != nullptr ? dynamic_cast<CListView*>(pPsp->GetDisplayIWnd()) : nullptr;
}

// A point of the row in the list's own coordinates, which its item
// rectangles use (the header above the rows included); y is -1 when the
// row is not on the screen.
wxPoint RowPoint(CListView* pList, long nRow)
{
  wxRect tRect;
  if (nRow < 0 || !pList->GetItemRect(nRow, tRect))
    return wxPoint(30, -1);
  return wxPoint(30, tRect.y + tRect.height / 2);
}

} // namespace

CRepositoryPspDriver::CRepositoryPspDriver(TDemoRepos& tDemo) : m_pPsp(nullptr), m_pTree(nullptr), m_pTools(nullptr)
{
  MainFrame().SetReposContext(CReposNodePtr(tDemo.pRepos), false);
  MainFrame().Raise();
  if (!WaitFor([] { return MainFrame().IsShownOnScreen(); }) ||
      !ClickTool(MainFrame().GetPerspectivesTB(), FrameDefs::ID_PSP_STREAMS))
    return;
  WaitFor([&] {
    m_pPsp = dynamic_cast<CStreamsPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    return m_pPsp != nullptr;
  });
  if (m_pPsp == nullptr || m_pPsp->GetCtrler() == nullptr)
    return;
  m_pTree = m_pPsp->GetCtrler()->GetTreeView();
  m_pTools = m_pPsp->GetFilterTB();
  // The repository's streams are listed on a worker and merged after.
  if (m_pTree == nullptr || m_pTools == nullptr ||
      !WaitFor([&] { return m_pTree->IsShownOnScreen() && m_pTools->IsShownOnScreen(); }) ||
      !WaitFor([&] { return !m_pTree->HasPendingChildren(); }))
    m_pPsp = nullptr;
}

bool CRepositoryPspDriver::ClickItem(const std::string& strPath)
{
  wxTreeItemId item = m_pTree->GetRootItem();
  std::istringstream tPath(strPath);
  for (std::string strName; item.IsOk() && std::getline(tPath, strName, '/');)
  {
    // A hidden root shows its children without being expanded.
    if (item != m_pTree->GetRootItem() || !m_pTree->HasFlag(wxTR_HIDE_ROOT))
      m_pTree->Expand(item);
    WaitFor([&] { return !m_pTree->HasPendingChildren(); });
    wxTreeItemIdValue cookie;
    wxTreeItemId child = m_pTree->GetFirstChild(item, cookie);
    while (child.IsOk() && m_pTree->GetItemText(child).utf8_string() != strName)
      child = m_pTree->GetNextChild(item, cookie);
    item = child;
  }
  wxRect tRect;
  if (!item.IsOk() || !m_pTree->GetBoundingRect(item, tRect, true))
    return false;
  // A click goes where the X server has the pointer, once it is there.
  if (!MovePointerTo(m_pTree->ClientToScreen(wxPoint(tRect.x + 4, tRect.y + tRect.height / 2))))
    return false;
  SingleClick(wxMOUSE_BTN_LEFT);
  const std::string strName = m_pTree->GetItemText(item).utf8_string();
  return WaitFor([&] { return Shown() == strName; });
}

bool CRepositoryPspDriver::PointAtRow(const std::string& strRow)
{
  const wxString strText = wxString::FromUTF8(strRow);
  CListView* pList = ShownList(m_pPsp);
  if (pList == nullptr || !WaitFor([&] { return pList->FindItem(-1, strText) >= 0; }))
    return false;
  const wxPoint tAt = RowPoint(pList, pList->FindItem(-1, strText));
  if (tAt.y < 0)
    return false;
  return MovePointerTo(pList->ClientToScreen(tAt));
}

bool CRepositoryPspDriver::DoubleClickRow(const std::string& strRow)
{
  if (!PointAtRow(strRow))
    return false;
  Input().MouseDblClick();
  return WaitFor([&] { return Shown() == strRow; });
}

bool CRepositoryPspDriver::EnterOnRow(const std::string& strRow)
{
  if (!PointAtRow(strRow))
    return false;
  SingleClick(wxMOUSE_BTN_LEFT);
  Settle();
  Input().Char(WXK_RETURN);
  return WaitFor([&] { return Shown() == strRow; });
}

int CRepositoryPspDriver::ChooseFromRowMenuByKeys(const std::string& strRow, int nDowns)
{
  if (!PointAtRow(strRow))
    return 0;
  // A menu runs a loop of its own until it closes: the keys are typed
  // from a timer inside that loop, once the menu is up. A menu opening
  // after the first is counted and closed.
  int nOpened = 0;
  int nAnswered = 0;
  wxTimer tTyper;
  tTyper.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    if (nAnswered == nOpened)
      return;
    wxUIActionSimulator& tKeys = Input();
    if (nAnswered++ == 0)
    {
      for (int i = 0; i < nDowns; ++i)
        tKeys.Char(WXK_DOWN);
      tKeys.Char(WXK_RETURN);
    }
    else
      tKeys.Char(WXK_ESCAPE);
  });
  auto fnOpen = [&](wxMenuEvent& event) {
    event.Skip();
    if (event.GetMenu() != nullptr)
      ++nOpened;
  };
  MainFrame().Bind(wxEVT_MENU_OPEN, fnOpen);
  tTyper.Start(300);
  SingleClick(wxMOUSE_BTN_RIGHT);
  WaitFor([&] { return nAnswered > 0; });
  // Time for a menu the same press might open again.
  WaitFor([] { return false; }, std::chrono::milliseconds(1500));
  WaitFor([&] { return nAnswered == nOpened; });
  tTyper.Stop();
  MainFrame().Unbind(wxEVT_MENU_OPEN, fnOpen);
  Settle();
  return nOpened;
}

bool CRepositoryPspDriver::MiddleClickSelectedTab()
{
  CNotebook* pBook = m_pPsp->GetNotebook();
  const size_t nTabs = pBook->GetPageCount();
  wxAuiTabCtrl* pTabs = nullptr;
  wxPoint tAt;
  // On a loaded display the tab row can be laid out a few turns after its
  // page was shown: until then no point of it hits the tab.
  if (!WaitFor([&] { return FindSelectedTab(pTabs, tAt); }, std::chrono::seconds(5)))
    return false;
  // The toolkit now and then loses a press that follows its pointer move at
  // once: press again while the tab stays.
  for (int nTry = 0; nTry < 3; ++nTry)
  {
    MovePointerTo(pTabs->ClientToScreen(tAt));
    SingleClick(wxMOUSE_BTN_MIDDLE);
    if (WaitFor([&] { return pBook->GetPageCount() < nTabs; }, std::chrono::seconds(5)))
      return true;
  }
  return false;
}

bool CRepositoryPspDriver::FindSelectedTab(wxAuiTabCtrl*& pFound, wxPoint& tAt) const
{
  CNotebook* pBook = m_pPsp->GetNotebook();
  return FindTab(*pBook, pBook->GetCurrentPage(), pFound, tAt);
}

bool CRepositoryPspDriver::Press(const std::string& strStep)
{
  const char cWhich = strStep.back();
  bool bDone = true;
  if (strStep.rfind("alt+", 0) == 0)
  {
    m_pTree->SetFocus();
    Settle();
    Input().Char(cWhich == '<' ? WXK_LEFT : cWhich == '>' ? WXK_RIGHT : WXK_UP, wxMOD_ALT);
  }
  else
    bDone = ClickTool(m_pTools, cWhich == '<' ? CMD_BACK : cWhich == '>' ? CMD_FORWARD : CMD_UP);
  Settle();
  return bDone;
}

std::string CRepositoryPspDriver::History() const
{
  std::string strNames;
  const VCM::CArray<CNodePtr>& aHistory = m_pPsp->GetHistory();
  for (int i = 0; i < aHistory.GetCount(); ++i)
    strNames += (i == 0 ? "" : " ") + Text(aHistory[i]);
  return strNames;
}

unsigned int CRepositoryPspDriver::Position() const
{
  return m_pPsp->GetHistoryPosition();
}

std::string CRepositoryPspDriver::Shown() const
{
  return Text(m_pPsp->GetDisplayNode());
}

std::string CRepositoryPspDriver::Selected() const
{
  return Text(m_pTree->GetSelectedNode());
}

std::string CRepositoryPspDriver::Rows() const
{
  std::string strRows;
  CListView* pList = ShownList(m_pPsp);
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
    strRows += pList->GetItemText(i).utf8_string() + "|";
  return strRows;
}

int CRepositoryPspDriver::TabCount() const
{
  return static_cast<int>(m_pPsp->GetNotebook()->GetPageCount());
}

std::string CRepositoryPspDriver::StatusText() const
{
  Settle();
  return MainFrame().GetDiffStatusBar()->GetStatusText(CDiffStatusbar::FIELD_TEXT).utf8_string();
}

bool CRepositoryPspDriver::IsToolEnabled(int nCommand) const
{
  m_pTools->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return m_pTools->GetToolEnabled(nCommand);
}

} // namespace TEST
} // namespace KOLVEX
