/*
 * Reads the Issues perspective's tree and list and opens a row with simulated mouse input. A test
 * takes the list from ShownList() and passes it to DoubleClickRow(), which waits for the row,
 * moves the pointer onto it and then clicks.
 */
#include "IssuesPspSteps.h"

#include "GuiHarness.h"
#include "ToolbarClick.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXIssuesPsp.h"
#include "VWXListView.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXTreeView.h"
#include "WaitFor.h"

#include <wx/uiaction.h>

#include <chrono>

namespace KOLVEX {
namespace TEST {

using namespace VWX;

// PressIssuesTool is the issue window steps' (IssueFormSteps.cpp).

std::vector<std::string> TopLevel(CTreeView* pTree)
{
  std::vector<std::string> aItems;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId item = pTree->GetFirstChild(pTree->GetRootItem(), cookie); item.IsOk();
       item = pTree->GetNextChild(pTree->GetRootItem(), cookie))
    aItems.push_back(pTree->GetItemText(item).utf8_string() + (pTree->IsBold(item) ? "*" : ""));
  return aItems;
}

CListView* ShownList(CIssuesPsp* pPsp)
{
  return dynamic_cast<CListView*>(pPsp->GetDisplayIWnd());
}

bool DoubleClickRow(CListView* pList, const wxString& strRow)
{
  long nRow = -1;
  // The lambda stores the index it finds in nRow, so nRow is a valid row once the wait succeeds.
  if (!WaitFor([&] { return (nRow = pList->FindItem(-1, strRow)) >= 0; }))
    return false;
  wxRect tRect;
  if (!pList->GetItemRect(nRow, tRect))
    return false;
  wxUIActionSimulator& tInput = Input();
  // GetItemRect() answers in client coordinates but the simulator takes screen ones. A row at y 40
  // and 20 high is hit at 50, its middle.
  tInput.MouseMove(pList->ClientToScreen(wxPoint(30, tRect.y + tRect.height / 2)));
  // The pointer settles before the click, or the toolkit takes the two
  // presses for a drag.
  WaitFor([] { return false; }, std::chrono::milliseconds(400));
  tInput.MouseDblClick();
  return true;
}

} // namespace TEST
} // namespace KOLVEX
