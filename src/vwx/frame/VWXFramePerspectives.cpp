// The main frame's perspectives: finding or making the perspective of a
// kind for a repository, opening a workspace's, selecting one and laying
// the host panel out, and stepping to the next or the previous one.

#include "VWXFrame.h"

#include "VWXAdminPsp.h"
#include "VWXIssuesPsp.h"
#include "VWXMappingFolderNode.h"
#include "VWXMergeManagerPsp.h"
#include "VWXMyWorkPsp.h"
#include "VWXMyWorkspacesPsp.h"
#include "VWXPerspectivesTB.h"
#include "VWXProjectsPsp.h"
#include "VWXPspInitResizeEvent.h"
#include "VWXPspTBWorkspacesCtrl.h"
#include "VWXReportsPsp.h"
#include "VWXReposNode.h"
#include "VWXStreamsPsp.h"
#include "VWXWsPsp.h"

#include <wx/panel.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

template <class TPsp>
CPerspective* Make(wxWindow* pParent, CReposNodePtr repos)
{
  return new TPsp(pParent, repos);
}

CWsPsp* WsPspOf(CPerspective* pPerspective, CMappingFolderNode* pWorkspace)
{
  if (pPerspective->GetType() != PSP_WORKSPACE)
    return nullptr;
  CWsPsp* pWsPsp = dynamic_cast<CWsPsp*>(pPerspective);
  return pWsPsp != nullptr && pWsPsp->GetWorkspace().operator->() == pWorkspace ? pWsPsp : nullptr;
}

} // namespace

// ---- Creation -------------------------------------------------------------------------------

// Without a host panel (the hosted frame) there is nowhere to put one.
void CFrame::CreateReposPerspective(TPspType nType, CReposNodePtr repos,
                                    CPerspective* (*pfnMake)(wxWindow*, CReposNodePtr))
{
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    CPerspective* pPerspective = aPerspectives[i];
    if (pPerspective->GetType() != nType || pPerspective->GetReposNode().operator->() != repos.operator->())
      continue;
    if (nType == PSP_WORKSPACES || nType == PSP_MY_TASKS)
      pPerspective->RefreshRepos();
    SelectPerspective(CPerspectivePtr(pPerspective), true);
    return;
  }
  if (m_pHostPanel == nullptr)
    return;
  CPerspective* pPerspective = pfnMake(m_pHostPanel, repos);
  pPerspective->Populate();
  SelectPerspective(CPerspectivePtr(pPerspective), true);
}

void CFrame::CreateMyWorkspacesPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_WORKSPACES, repos, &Make<CMyWorkspacesPsp>);
}

void CFrame::CreateIssuesPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_ISSUES, repos, &Make<CIssuesPsp>);
}

void CFrame::CreateReportsPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_REPORTS, repos, &Make<CReportsPsp>);
}

void CFrame::CreateStreamsPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_REPOSITORY, repos, &Make<CStreamsPsp>);
}

void CFrame::CreateMergeManagerPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_MERGING, repos, &Make<CMergeManagerPsp>);
}

void CFrame::CreateProjectsPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_PROJECTS, repos, &Make<CProjectsPsp>);
}

void CFrame::CreateMyWorkPerspective(CReposNodePtr repos)
{
  CreateReposPerspective(PSP_MY_TASKS, repos, &Make<CMyWorkPsp>);
}

// One for the whole frame, whichever repository it was made with.
void CFrame::CreateAdminPerspective()
{
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    if (aPerspectives[i]->GetType() != PSP_ADMINISTRATION)
      continue;
    aPerspectives[i]->RefreshRepos();
    SelectPerspective(CPerspectivePtr(aPerspectives[i]), true);
    return;
  }
  if (m_pHostPanel == nullptr)
    return;
  CPerspective* pPerspective = new CAdminPsp(m_pHostPanel);
  pPerspective->Populate();
  SelectPerspective(CPerspectivePtr(pPerspective), true);
}

// A workspace of another repository takes the frame to that repository
// first; without the toolbar row no perspective is made, but the context
// still follows.
void CFrame::CreateWorkspacePerspectiveNow(CMappingFolderNodePtr workspace)
{
  CMappingFolderNode* pWorkspace = workspace.operator->();
  if (pWorkspace == nullptr)
    return;
  CPerspective* pPerspective = nullptr;
  bool bRefresh = true;
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount() && pPerspective == nullptr; ++i)
    pPerspective = WsPspOf(aPerspectives[i], pWorkspace);
  if (pPerspective == nullptr && m_pPerspectivesTB != nullptr && m_pHostPanel != nullptr)
  {
    pPerspective = new CWsPsp(m_pHostPanel, workspace);
    pPerspective->Populate();
    m_pPerspectivesTB->AddWorkspace(workspace);
    if (m_pWorkspacesCtrl != nullptr)
      m_pWorkspacesCtrl->RefreshWorkspaces();
    bRefresh = false;
  }
  CReposNodePtr repos = CWsPsp::ReposOf(workspace);
  if (repos.operator->() != m_tReposContext.operator->())
    SetReposContext(repos, false);
  if (pPerspective != nullptr)
    SelectPerspective(CPerspectivePtr(pPerspective), bRefresh);
  if (m_pPerspectivesTB != nullptr)
    m_pPerspectivesTB->SetWorkspace(workspace);
  if (m_pWorkspacesCtrl != nullptr)
    m_pWorkspacesCtrl->SetWorkspace(workspace);
}

bool CFrame::CloseWorkspacePspTabs(CMappingFolderNodePtr workspace)
{
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    if (CWsPsp* pWsPsp = WsPspOf(aPerspectives[i], workspace.operator->()))
      return pWsPsp->CloseAllTabs();
  }
  return true;
}

// ---- Selection and layout -------------------------------------------------------------------

// Only the selected perspective is shown; a floating one is a window of
// its own and stays as it is.
void CFrame::SelectPerspective(CPerspectivePtr perspective, bool bFlag)
{
  UpdatePspPanel();
  if (bFlag && perspective)
    perspective->RefreshWnd();
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    wxWindow* pWindow = aPerspectives[i]->GetWxWnd();
    if (pWindow == nullptr)
      continue;
    if (aPerspectives[i] == perspective.GetPerspective())
      pWindow->Show(true);
    else if (!pWindow->IsTopLevel())
      pWindow->Show(false);
  }
  if (m_pHostPanel != nullptr)
    m_pHostPanel->Layout();
  CFrameBase::SelectPerspective(perspective, true);
  CPspInitResizeEvent tInit(perspective, false);
  GetEventHandler()->AddPendingEvent(tInit);
  UpdateWindowsMenu(perspective);
  UnTogglePspButtons(perspective ? perspective->GetToolBarBtnID() : 0);
}

// A sizer holds only windows of the panel it lays out, so a perspective
// made on another parent stays out.
void CFrame::UpdatePspPanel()
{
  if (m_pHostPanel == nullptr)
    return;
  wxSizer* pSizer = m_pHostPanel->GetSizer();
  if (pSizer != nullptr)
    pSizer->Clear(false);
  else
    pSizer = new wxBoxSizer(wxVERTICAL);
  const VCM::CArray<CPerspective*>& aPerspectives = GetPerspectives();
  for (int i = 0; i < aPerspectives.GetCount(); ++i)
  {
    wxWindow* pWindow = aPerspectives[i]->GetWxWnd();
    if (pWindow != nullptr && !pWindow->IsTopLevel() && pWindow->GetParent() == m_pHostPanel)
      pSizer->Add(pWindow, 1, wxEXPAND, 0);
  }
  m_pHostPanel->SetSizer(pSizer, true);
  Layout();
}

// While the frame goes, nothing is selected in the place of a perspective
// that leaves.
void CFrame::UnregisterPerspective(CPerspectivePtr perspective, bool bHide)
{
  if (m_bSessionEnding && GetActivePerspective() == perspective)
    CFrameBase::SelectPerspective(CPerspectivePtr(), false);
  CFrameBase::UnregisterPerspective(perspective, bHide);
  if (bHide && perspective)
    m_aPspsToHide.Add(perspective);
  if (!GetActivePerspective())
  {
    UpdateWindowsMenu(CPerspectivePtr());
    UnTogglePspButtons(0);
  }
}

// The perspective lays itself out once the frame's queue reaches the event,
// when its derived class is whole.
void CFrame::OnPspRegistered(CPerspectivePtr& perspective)
{
  CFrameBase::OnPspRegistered(perspective);
  CPspInitResizeEvent tInit(perspective, false);
  GetEventHandler()->AddPendingEvent(tInit);
}

// The event may come after its perspective went: the handle is only
// compared until the perspective is found registered. A first event
// initialises, a later one resizes. Once the frame has closed, perspectives
// that go no longer unregister, so none is laid out.
void CFrame::OnPspInitResize(CPspInitResizeEvent& event)
{
  try
  {
    if (m_pPerspectivesTB != nullptr)
      m_pPerspectivesTB->OnSize();
  }
  catch (...)
  {
    return;
  }
  if (GetMainFrame() != this)
    return;
  try
  {
    CPerspectivePtr perspective = event.GetPerspective();
    if (!perspective || !GetPerspectives().Find(perspective.GetPerspective()))
      return;
    if (event.IsInitialised())
      perspective->OnSize();
    else
      perspective->InitializeIfNecessary();
  }
  catch (...)
  {
  }
}

// ---- Next and previous ----------------------------------------------------------------------

// Floating frames are never stepped onto. A lone perspective is its own
// neighbour; with none active, Next starts at the first and Previous at
// the last.
void CFrame::SelectNeighbourPsp(int nStep)
{
  VCM::CArray<CPerspective*> aPerspectives(0);
  GetFramePerspectives(aPerspectives);
  const int nCount = aPerspectives.GetCount();
  if (nCount == 0)
    return;
  const int nActive = aPerspectives.FindIdx(GetActivePerspective().GetPerspective());
  int nNext = 0;
  if (nActive < 0)
    nNext = nStep > 0 ? 0 : nCount - 1;
  else
    nNext = (nActive + nStep + nCount) % nCount;
  SelectPerspective(CPerspectivePtr(aPerspectives[nNext]), true);
}

void CFrame::OnPreviousPsp(wxCommandEvent&)
{
  SelectNeighbourPsp(-1);
}

void CFrame::OnNextPsp(wxCommandEvent&)
{
  SelectNeighbourPsp(1);
}

// ---- The perspective commands ---------------------------------------------------------------

void CFrame::OnPspWorkspaces(wxCommandEvent&)
{
  CreateMyWorkspacesPerspective(m_tReposContext);
}

void CFrame::OnPspMyWork(wxCommandEvent&)
{
  CreateMyWorkPerspective(m_tReposContext);
}

void CFrame::OnPspStreams(wxCommandEvent&)
{
  CreateStreamsPerspective(m_tReposContext);
}

void CFrame::OnPspProjects(wxCommandEvent&)
{
  CreateProjectsPerspective(m_tReposContext);
}

void CFrame::OnPspMerge(wxCommandEvent&)
{
  CreateMergeManagerPerspective(m_tReposContext);
}

void CFrame::OnPspIssues(wxCommandEvent&)
{
  CreateIssuesPerspective(m_tReposContext);
}

void CFrame::OnPspReports(wxCommandEvent&)
{
  CreateReportsPerspective(m_tReposContext);
}

void CFrame::OnPspAdmin(wxCommandEvent&)
{
  CreateAdminPerspective();
}

// The main window opens no editor of its own.
void CFrame::LaunchAssociatedEditor(const VCM::CString&) {}

} // namespace VWX
} // namespace KOLVEX
