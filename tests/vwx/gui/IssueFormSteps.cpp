/*
 * Drives the client's issue windows from the GUI tests and builds altered copies of the demo
 * form's XRC text. Opening a node goes through the main frame's active perspective, and the new
 * window is recognised by comparing the issue windows before and after the call. The same window
 * search serves closing and the check that a window is still open. Presses and choices inside a
 * form are sent as wx events straight to the control's handler. Waiting steps give up after a
 * limit, so a returned pointer can be null and callers have to check it.
 */
#include "IssueFormSteps.h"

#include "GuiHarness.h"
#include "ToolbarClick.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXActiveIssuesNode.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXFrameDefs.h"
#include "VWXIssuesPsp.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssuesNode.h"
#include "VWXPerspective.h"
#include "VWXPerspectivesTB.h"
#include "VWXPspCtrler.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXTreeView.h"
#include "VWXUserIssueXRCPropSheet.h"
#include "WaitFor.h"

#include "../../../platform/server/src/SRVIssueDemoForm.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

using namespace VWX;

// Pressed on the main window's perspectives toolbar; the perspective once
// it is the active one and its tree is on the screen.
VWX::CIssuesPsp* PressIssuesTool(TDemoRepos& t)
{
  MainFrame().SetReposContext(VWX::CReposNodePtr(t.pRepos), false);
  MainFrame().Raise();
  if (!WaitFor([] { return MainFrame().IsShownOnScreen(); }) ||
      !ClickTool(MainFrame().GetPerspectivesTB(), VWX::FrameDefs::ID_PSP_ISSUES))
    return nullptr;
  VWX::CIssuesPsp* pPsp = nullptr;
  // The pointer is read afresh on each pass, because the active perspective may change while the
  // click is still being handled.
  WaitFor([&] {
    pPsp = dynamic_cast<VWX::CIssuesPsp*>(MainFrame().GetActivePerspective().GetPerspective());
    return pPsp != nullptr && pPsp->GetCtrler() != nullptr && pPsp->GetCtrler()->GetTreeView()->IsShownOnScreen();
  });
  return pPsp;
}

// Every row, its cells "|"-separated, one row a line.
std::string Rows(wxListCtrl* pList)
{
  std::string strRows;
  // A null list gives an empty string. Two rows of two cells come out as "a|b\nc|d\n", so the last
  // row ends with a line break too.
  for (long i = 0; pList != nullptr && i < pList->GetItemCount(); ++i)
  {
    for (int c = 0; c < pList->GetColumnCount(); ++c)
      strRows += pList->GetItemText(i, c).utf8_string() + (c + 1 < pList->GetColumnCount() ? "|" : "\n");
  }
  return strRows;
}

// Joins the column titles as Rows joins cells, but without a line break at the end: "Date|Action".
// The list must not be null.
std::string Headers(wxListCtrl* pList)
{
  std::string strHeaders;
  for (int c = 0; c < pList->GetColumnCount(); ++c)
  {
    wxListItem column;
    column.SetMask(wxLIST_MASK_TEXT);
    pList->GetColumn(c, column);
    strHeaders += column.GetText().utf8_string() + (c + 1 < pList->GetColumnCount() ? "|" : "");
  }
  return strHeaders;
}

CMappingNodeFactory* MappingFactoryOf(TDemoRepos& t, const VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  CMappingNodeFactory* pMapping = nullptr;
  // GetMappingNode has to run before the lookup, as asking for the node is what makes the
  // workspace's factory. The short circuit keeps that order.
  if (static_cast<CMappingFolderNode*>(t.pFactory->GetMappingNode(workspace)) == nullptr ||
      !t.pFactory->GetMappingFactories().Lookup(workspace.GetObject()->GetWorkspaceID(), pMapping))
    return nullptr;
  return pMapping;
}

CActiveIssuesNode* ActiveIssuesOf(TDemoRepos& t, const VRW::TObjectRef<VRW::CWorkspace>& workspace)
{
  CMappingNodeFactory* pMapping = MappingFactoryOf(t, workspace);
  return pMapping != nullptr ? static_cast<CActiveIssuesNode*>(pMapping->GetActiveIssuesNode()) : nullptr;
}

// Walks the window tree from the top-level windows with an explicit stack. The order found is not
// the order of opening, so callers compare pointers, not positions.
std::vector<CUserIssueXRCPropSheet*> IssueWindows()
{
  std::vector<CUserIssueXRCPropSheet*> aFound;
  std::vector<wxWindow*> aStack(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  while (!aStack.empty())
  {
    wxWindow* pWindow = aStack.back();
    aStack.pop_back();
    // A window already marked for deletion is left out, so a sheet that was just closed does not
    // count as open.
    if (CUserIssueXRCPropSheet* pSheet = dynamic_cast<CUserIssueXRCPropSheet*>(pWindow))
      if (!pWindow->IsBeingDeleted())
        aFound.push_back(pSheet);
    aStack.insert(aStack.end(), pWindow->GetChildren().begin(), pWindow->GetChildren().end());
  }
  return aFound;
}

CUserIssueXRCPropSheet* OpenIssueWindow(TDemoRepos& t, CNodePtr node, TWndLaunchMode nMode)
{
  if (!MainFrame().GetActivePerspective())
  {
    MainFrame().CreateIssuesPerspective(CReposNodePtr(t.pRepos));
    // The new perspective opens My Issues once its tree's selection has
    // rested; an issue window opened before would give its tab up to it.
    CNodePtr mine(t.pFactory->GetMyIssuesNode());
    IdleUntil([&] {
      CPerspectivePtr perspective = MainFrame().GetActivePerspective();
      return perspective && perspective->GetDisplayNode() == mine;
    });
  }
  // Taken after the perspective has settled, so that a window counts as new only if the OpenWindow
  // call below brought it.
  const std::vector<CUserIssueXRCPropSheet*> aBefore = IssueWindows();
  MainFrame().GetActivePerspective()->OpenWindow(node, nMode, 0);
  CUserIssueXRCPropSheet* pOpened = nullptr;
  IdleUntil([&] {
    // A sheet counts once its panel exists, since callers go straight to the form's controls. If
    // none appears in time, the result stays null.
    for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
      if (std::find(aBefore.begin(), aBefore.end(), pSheet) == aBefore.end() && pSheet->GetPanel() != nullptr)
        pOpened = pSheet;
    return pOpened != nullptr;
  });
  return pOpened;
}

// Asks the server's view rather than a node of the client. With no connection the issue comes back
// default-constructed, without an error.
VRO::TIssue ReadIssue(TDemoRepos& t, uint32_t nID)
{
  VRO::TIssue issue;
  VRW::TObjectInvokeRef<VRO::CReposView> view = t.pView->GetReposViewOnline();
  VRW::TObjectInvokeRef<VRO::CIssueEnum> issues =
    view.IsOk() ? view->GetIssueEnum(nID) : VRW::TObjectInvokeRef<VRO::CIssueEnum>();
  if (issues.IsOk())
  {
    issues->GetByID(nID, issue);
    issues->Release();
  }
  return issue;
}

VRO::CIssueTypeEnum* IssueTypes(TDemoRepos& t)
{
  return t.pServer->GetConnection()->GetConnectionOnline()->GetIssueTypeEnum();
}

void CloseIssueWindows()
{
  // The loop runs over a copied list, so closing a window does not disturb the iteration.
  for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
    pSheet->GetOwnerPerspective()->CloseWindow(pSheet);
  wxTheApp->ProcessPendingEvents();
}

bool IsIssueWindowOpen(CUserIssueXRCPropSheet* pSheet)
{
  // The condition is never true, so this uses up its whole limit and gives a pending close time to
  // finish.
  IdleUntil([] { return false; }, 50);
  const std::vector<CUserIssueXRCPropSheet*> aOpen = IssueWindows();
  // Compares the pointer without following it, so pSheet may already be destroyed.
  return std::find(aOpen.begin(), aOpen.end(), pSheet) != aOpen.end();
}

void PressIssueOK(CUserIssueXRCPropSheet* pSheet)
{
  // Without a btnOK in the sheet nothing happens, and the caller notices only by the missing
  // effect.
  wxButton* pOK = dynamic_cast<wxButton*>(wxWindow::FindWindowByName(L"btnOK", pSheet));
  if (pOK == nullptr)
    return;
  wxCommandEvent ok(wxEVT_BUTTON, pOK->GetId());
  ok.SetEventObject(pOK);
  pOK->GetEventHandler()->ProcessEvent(ok);
  wxTheApp->ProcessPendingEvents();
}

bool ClickListRow(wxListCtrl* pList, const wchar_t* pszRow)
{
  const long nRow = pList->FindItem(-1, pszRow);
  if (nRow == -1)
    return false;
  pList->SetItemState(nRow, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxListEvent click(wxEVT_LIST_ITEM_SELECTED, pList->GetId());
  click.SetEventObject(pList);
  click.m_itemIndex = nRow;
  pList->GetEventHandler()->ProcessEvent(click);
  return true;
}

void ChooseInCombo(wxComboBox* pCombo, const wchar_t* pszValue)
{
  // SetStringSelection sends no event of its own, so the form learns of the choice from the event
  // built below.
  pCombo->SetStringSelection(pszValue);
  wxCommandEvent event(wxEVT_COMBOBOX, pCombo->GetId());
  event.SetEventObject(pCombo);
  event.SetString(pszValue);
  pCombo->GetEventHandler()->ProcessEvent(event);
}

VCM::CString DemoFormWithDetails(const std::string& strCtrl)
{
  std::string strForm = SRV::kIssueDemoForm;
  const size_t nAt = strForm.find("<object class=\"wxTextCtrl\" name=\"Details\">");
  // The 9 is the length of "</object>", so the cut includes the closing tag. The first closing tag
  // after the control is taken, which is right while Details has no nested object.
  const size_t nEnd = strForm.find("</object>", nAt) + 9;
  strForm.replace(nAt, nEnd - nAt, strCtrl);
  return VCM::CString(wxString::FromUTF8(strForm));
}

VCM::CString DemoFormWith(const std::string& strExtra)
{
  std::string strForm = SRV::kIssueDemoForm;
  // The last place where these two closing tags follow each other is used, so the extra controls
  // become the last children of the inner object.
  strForm.insert(strForm.rfind("    </object>\n  </object>"), strExtra);
  return VCM::CString(wxString::FromUTF8(strForm));
}

// Wraps a control so that it can stand directly in a sizer, as text passed to DemoFormWith may
// need.
std::string InItem(const std::string& strObject)
{
  return "<object class=\"sizeritem\"><flag>wxALL</flag><border>5</border>" + strObject + "</object>";
}

} // namespace TEST
} // namespace KOLVEX
