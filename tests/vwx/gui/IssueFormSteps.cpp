#include "IssueFormSteps.h"

#include "GuiHarness.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROIssueEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXConnectionNode.h"
#include "VWXFrame.h"
#include "VWXPerspective.h"
#include "VWXReposNode.h"
#include "VWXUserIssueXRCPropSheet.h"

#include <wx/app.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace KOLVEX {
namespace TEST {

using namespace VWX;

std::vector<CUserIssueXRCPropSheet*> IssueWindows()
{
  std::vector<CUserIssueXRCPropSheet*> aFound;
  std::vector<wxWindow*> aStack(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
  while (!aStack.empty())
  {
    wxWindow* pWindow = aStack.back();
    aStack.pop_back();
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
    MainFrame().CreateIssuesPerspective(CReposNodePtr(t.pRepos));
  const std::vector<CUserIssueXRCPropSheet*> aBefore = IssueWindows();
  MainFrame().GetActivePerspective()->OpenWindow(node, nMode, 0);
  CUserIssueXRCPropSheet* pOpened = nullptr;
  IdleUntil([&] {
    for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
      if (std::find(aBefore.begin(), aBefore.end(), pSheet) == aBefore.end() && pSheet->GetPanel() != nullptr)
        pOpened = pSheet;
    return pOpened != nullptr;
  });
  return pOpened;
}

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
  for (CUserIssueXRCPropSheet* pSheet : IssueWindows())
    pSheet->GetOwnerPerspective()->CloseWindow(pSheet);
  wxTheApp->ProcessPendingEvents();
}

} // namespace TEST
} // namespace KOLVEX
