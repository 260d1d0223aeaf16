#include "VWXPspTBWSComboParent.h"

#include "VWXFrame.h"
#include "VWXPspType.h"
#include "VWXWsPsp.h"

#include <wx/bmpcbox.h>
#include <wx/event.h>

namespace KOLVEX {
namespace VWX {

namespace {

CMappingFolderNode* WorkspaceOf(CPerspective* pPerspective)
{
  if (pPerspective == nullptr || pPerspective->GetType() != PSP_WORKSPACE)
    return nullptr;
  CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(pPerspective);
  return pWsPsp != nullptr ? pWsPsp->GetWorkspace().operator->() : nullptr;
}

} // namespace

CPspTBWSComboParent::~CPspTBWSComboParent() = default;

void CPspTBWSComboParent::RefreshWorkspaceNodes()
{
  m_aWorkspaces.RemoveAll(false);
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return;
  const VCM::CArray<CPerspective*>& aPerspectives = pFrame->GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    if (CMappingFolderNode* pWorkspace = WorkspaceOf(aPerspectives[i]))
      m_aWorkspaces.Add(CMappingFolderNodePtr(pWorkspace));
  }
}

void CPspTBWSComboParent::SetWorkspace(CMappingFolderNodePtr workspace)
{
  wxBitmapComboBox* pCombo = GetCombo();
  if (pCombo == nullptr)
    return;
  const int nEntries = static_cast<int>(pCombo->GetCount());
  for (int i = 0; i < m_aWorkspaces.GetCount() && i < nEntries; ++i)
  {
    if (m_aWorkspaces[i].operator->() == workspace.operator->())
    {
      pCombo->SetSelection(i);
      return;
    }
  }
}

CMappingFolderNodePtr CPspTBWSComboParent::GetWorkspace()
{
  wxBitmapComboBox* pCombo = GetCombo();
  if (pCombo == nullptr)
    return CMappingFolderNodePtr();
  const int nSelected = pCombo->GetSelection();
  if (nSelected < 0 || nSelected >= m_aWorkspaces.GetCount())
    return CMappingFolderNodePtr();
  return m_aWorkspaces[nSelected];
}

// Off while the selected workspace's perspective is already the one shown.
bool CPspTBWSComboParent::EnableNavigateBtn()
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr || pFrame->IsSessionEnding() || GetCombo() == nullptr)
    return false;
  CMappingFolderNode* pSelected = GetWorkspace().operator->();
  if (pSelected == nullptr)
    return false;
  CPerspective* pActive = pFrame->GetActivePerspective().operator->();
  if (pActive == nullptr || pActive->GetType() != PSP_WORKSPACE)
    return true;
  return WorkspaceOf(pActive) != pSelected;
}

void CPspTBWSComboParent::OnOpenUpdateUI(wxUpdateUIEvent& event)
{
  event.Enable(EnableNavigateBtn());
}

void CPspTBWSComboParent::OnOpen(wxCommandEvent&)
{
  CMappingFolderNodePtr workspace = GetWorkspace();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (workspace.operator->() != nullptr && pFrame != nullptr)
    pFrame->CreateWorkspacePerspective(workspace);
}

void CPspTBWSComboParent::OnWorkspaceSelected(int nIndex)
{
  CFrame* pFrame = CFrame::GetMainFrame();
  if (nIndex >= 0 && nIndex < m_aWorkspaces.GetCount() && pFrame != nullptr)
    pFrame->CreateWorkspacePerspective(m_aWorkspaces[nIndex]);
}

} // namespace VWX
} // namespace KOLVEX
