/*
 * Turns the live controls of a changeset window into plain strings and vectors a test can compare,
 * and drives the same controls with synthetic events. When a control is missing, the single-text
 * readers return a marker such as "<no editor>", which keeps "absent" apart from "empty". Content
 * that arrives later is polled with WaitFor, whose result is ignored here, so callers judge by
 * what comes back. Select goes through Items and OpenFromHistoryRow ends in ShownChangesetDlg, so
 * both share those waits.
 */
#include "ChangesetDlgReadings.h"

#include "ChangesetDlgFixture.h"
#include "DemoReposFixture.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgGenPg.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXChangesetNode.h"
#include "VWXDiff.h"
#include "VWXDiffHeaderCtrl.h"
#include "VWXEditor.h"
#include "VWXListView.h"
#include "VWXNotebook.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsPsp.h"
#include "VWXTextDiffCtrl.h"
#include "VWXTextDiffWnd.h"
#include "VWXTextEditorCtrl.h"
#include "VWXTextEditorWnd.h"
#include "WaitFor.h"

#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

using namespace VWX;

namespace {

std::string Text(const VCM::CString& strText)
{
  return strText.utf8_string();
}

} // namespace

std::vector<int> ToolIds(wxToolBar& tBar)
{
  std::vector<int> aIds;
  for (size_t i = 0; i < tBar.GetToolsCount(); ++i)
  {
    const wxToolBarToolBase* pTool = tBar.GetToolByPos(static_cast<int>(i));
    // Separators and embedded controls are skipped, so an index in the result is not a toolbar
    // position.
    if (pTool->IsButton())
      aIds.push_back(pTool->GetId());
  }
  return aIds;
}

// The General page's rows: label then value.
std::vector<std::pair<std::string, std::string>> GeneralRows(CChangesetDlgGenPg& tPage)
{
  std::vector<std::pair<std::string, std::string>> aRows;
  // Carried from one child to the next: the pairing relies on each label coming before its value
  // among the page's children. Children "Date", [x], "User", [y] give (Date, x), (User, y).
  std::string strLabel;
  for (wxWindow* pChild : tPage.GetChildren())
  {
    if (wxTextCtrl* pValue = dynamic_cast<wxTextCtrl*>(pChild))
      aRows.emplace_back(strLabel, pValue->GetValue().utf8_string());
    else
      strLabel = pChild->GetLabel().utf8_string();
  }
  return aRows;
}

std::string ValueOf(CChangesetDlgGenPg& tPage, const std::string& strLabel)
{
  // With duplicate labels the first row wins.
  for (const auto& row : GeneralRows(tPage))
    if (row.first == strLabel)
      return row.second;
  return "<no row>";
}

// One side of a text diff, its lines joined with a line break after each.
std::string DiffSide(CDiff& tDiff, bool bRight)
{
  std::string strSide;
  CTextDiffCtrl* pCtrl = tDiff.GetTextDiffWnd() != nullptr ? tDiff.GetTextDiffWnd()->GetDiffCtrl() : nullptr;
  if (pCtrl == nullptr)
    return "<no text diff>";
  for (unsigned int nRow = 0; nRow < pCtrl->GetNumberOfLines(); ++nRow)
  {
    int nLine = 0;
    VCM::CString strText;
    if (bRight)
      pCtrl->GetDiffData().GetLineInfo2(nRow, nLine, strText);
    else
      pCtrl->GetDiffData().GetLineInfo1(nRow, nLine, strText);
    // Rows with no text on this side are dropped, whether fillers or blank lines: "a", "", "c"
    // reads as "a\nc\n".
    if (!strText.empty())
      strSide += Text(strText) + "\n";
  }
  return strSide;
}

// The title bar over the whole comparison; "<no title>" without one.
std::string DiffTitle(CDiff& tDiff)
{
  return tDiff.GetTitleCtrl() != nullptr ? tDiff.GetTitleCtrl()->GetLabelCtrl()->GetLabel().utf8_string()
                                         : "<no title>";
}

std::string DiffHeader(CDiff& tDiff, bool bRight)
{
  CTextDiffCtrl* pCtrl = tDiff.GetTextDiffWnd() != nullptr ? tDiff.GetTextDiffWnd()->GetDiffCtrl() : nullptr;
  if (pCtrl == nullptr || pCtrl->GetHeader(bRight) == nullptr)
    return "<no header>";
  return pCtrl->GetHeader(bRight)->GetLabelCtrl()->GetLabel().utf8_string();
}

// Null when the window is null, is no CEditor, or holds no text editor.
CTextEditorCtrl* EditorCtrl(wxWindow* pWnd)
{
  CEditor* pEditor = dynamic_cast<CEditor*>(pWnd);
  return pEditor != nullptr && pEditor->GetTextEditorWnd() != nullptr ? pEditor->GetTextEditorWnd()->GetEditor()
                                                                       : nullptr;
}

std::string EditorText(wxWindow* pWnd)
{
  CTextEditorCtrl* pCtrl = EditorCtrl(pWnd);
  return pCtrl != nullptr ? pCtrl->GetText().utf8_string() : "<no editor>";
}

CListView& Items(CChangesetDlg& tDlg)
{
  CListView& tItems = *tDlg.GetTopPane()->GetItemsView();
  // The count is tested too, since an idle but still empty list would otherwise pass. A list that
  // stays empty is returned after the wait runs out.
  WaitFor([&] { return !tItems.HasPendingWork() && tItems.GetItemCount() > 0; });
  return tItems;
}

void ClickTool(CChangesetDlg& tDlg, int nTool)
{
  // ProcessEvent runs the handlers before it returns, and the tool's enabled state is not
  // consulted.
  wxCommandEvent tClick(wxEVT_TOOL, nTool);
  tClick.SetEventObject(tDlg.GetToolbar());
  tDlg.GetToolbar()->GetEventHandler()->ProcessEvent(tClick);
}

std::vector<std::string> ListColumn(wxListCtrl& tList, int nColumn)
{
  std::vector<std::string> aTexts;
  for (long i = 0; i < tList.GetItemCount(); ++i)
    aTexts.push_back(tList.GetItemText(i, nColumn).utf8_string());
  return aTexts;
}

std::vector<std::string> ListHeaders(wxListCtrl& tList)
{
  std::vector<std::string> aHeaders;
  for (int i = 0; i < tList.GetColumnCount(); ++i)
  {
    wxListItem tColumn;
    // GetColumn fills only the fields the mask asks for.
    tColumn.SetMask(wxLIST_MASK_TEXT);
    tList.GetColumn(i, tColumn);
    aHeaders.push_back(tColumn.GetText().utf8_string());
  }
  return aHeaders;
}

void DoubleClickRow(wxListCtrl& tList, long nRow)
{
  wxListEvent tActivate(wxEVT_LIST_ITEM_ACTIVATED, tList.GetId());
  tActivate.SetEventObject(&tList);
  // Handlers take the row from the event; the list's selection is left as it was.
  tActivate.m_itemIndex = nRow;
  tList.GetEventHandler()->ProcessEvent(tActivate);
}

CChangesetDlg* ShownChangesetDlg(CNotebook& tNotebook)
{
  CChangesetDlg* pDlg = nullptr;
  WaitFor([&] {
    pDlg = dynamic_cast<CChangesetDlg*>(tNotebook.GetCurrentWndDetail());
    return pDlg != nullptr && pDlg->IsShownOnScreen();
  });
  // Checked again because a wait that ran out can leave pDlg set to a window not yet on the
  // screen.
  return pDlg != nullptr && pDlg->IsShownOnScreen() ? pDlg : nullptr;
}

CChangesetDlg* OpenFromHistoryRow(TDemoRepos& t, CStreamsPsp& tPsp, const VRO::TChange& change)
{
  CStreamNode* pStream = static_cast<CStreamNode*>(CStreamNodePtr(t.pFactory->GetStreamNode(change.nStreamID)));
  if (pStream == nullptr || change.pszID.IsEmpty())
    return nullptr;
  CChangesetNodePtr row = pStream->GetStreamFactory()->GetChangesetNode(change);
  if (static_cast<CChangesetNode*>(row) == nullptr || !row->OnListActivateItem(CPerspectivePtr(&tPsp)))
    return nullptr;
  return ShownChangesetDlg(*tPsp.GetNotebook());
}

// The row selected alone; the bottom window once it shows that row's item.
wxWindow* Select(CChangesetDlg& tDlg, const std::string& strRow)
{
  CListView& tItems = Items(tDlg);
  // Clearing a row's state does not renumber rows, so the search can go on from nRow.
  for (long nRow = tItems.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); nRow >= 0;
       nRow = tItems.GetNextItem(nRow, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    tItems.SetItemState(nRow, 0, wxLIST_STATE_SELECTED);
  // The old selection must be gone first, or the wait after SelectRow could be met by the previous
  // node and return too early.
  WaitFor([&] { return static_cast<CNode*>(tDlg.GetSelectedNode()) == nullptr; });
  EXPECT_TRUE(SelectRow(tItems, strRow)) << strRow;
  WaitFor([&] { return static_cast<CNode*>(tDlg.GetSelectedNode()) != nullptr; });
  return tDlg.GetBottomWnd();
}

} // namespace TEST
} // namespace KOLVEX
