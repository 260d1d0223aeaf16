#include "VWXMergeManagerPsp.h"

#include "KVXValueGuard.h"
#include "VWXApplication.h"
#include "VWXDlgConfig.h"
#include "VWXFrameDefs.h"
#include "VWXGettingStartedMergeNode.h"
#include "VWXMergeManagerPspCtrler.h"
#include "VWXMergesNode.h"
#include "VWXNotebook.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// clang-format off
wxBEGIN_EVENT_TABLE(CMergeManagerPsp, CTreeNotebookPsp)
  EVT_MENU_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CMergeManagerPsp::OnCmd)
  EVT_BUTTON(wxID_ANY, CMergeManagerPsp::OnCmd)
  EVT_UPDATE_UI_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CMergeManagerPsp::OnUpdateUI)
  EVT_CLOSE(CMergeManagerPsp::OnClose)
  EVT_SIZE(CMergeManagerPsp::OnSizeEvent)
wxEND_EVENT_TABLE()
// clang-format on

CMergeManagerPsp::CMergeManagerPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_MERGING, VCM::CString(L"Merge Manager"), repository, CMappingFolderNodePtr(),
                     FILTER_TOOLBAR, IMAGE)
{
  const CNodePtr merges = GetCtrlerRoot();
  if (static_cast<CNode*>(merges) != nullptr)
    SetNode(merges);
}

void CMergeManagerPsp::Populate()
{
  CTreeNotebookPsp::Populate();
  bool bShow = true;
  CDlgConfig(L"MergeGettingStarted", 0, 0).Read(L"show", &bShow, true);
  m_bWantedGettingStarted = bShow;
  CApplication* pApp = CApplication::GetInstance();
  if (bShow && pApp != nullptr)
    OpenWindow(CNodePtr(pApp->GetServerNodeFactory().GetGettingStartedMergeNode()), WND_LAUNCH_DEFAULT, 0);
}

CPspCtrler* CMergeManagerPsp::CreateCtrler(wxWindow* pParent)
{
  return new CMergeManagerPspCtrler(pParent, this);
}

CNodePtr CMergeManagerPsp::GetCtrlerRoot() const
{
  return CNodePtr(GetMerges());
}

// A repository whose factory has gone has no Merging node: the perspective
// then shows an empty tree and only the navigation buttons.
CMergesNode* CMergeManagerPsp::GetMerges() const
{
  CReposNodePtr repository = GetRepository();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  return pFactory != nullptr ? static_cast<CMergesNode*>(pFactory->GetMergesNode()) : nullptr;
}

void CMergeManagerPsp::PopulateToolbar(wxToolBarBase* pToolBar)
{
  CPerspective::PopulateToolbar(pToolBar);
  CMergesNodePtr merges(GetNode());
  if (CMergesNode* pMerges = static_cast<CMergesNode*>(merges))
    pMerges->AddToolbarBtns(pToolBar);
}

// The merge wizard is launched whatever window of the perspective has the
// focus.
bool CMergeManagerPsp::HandleBaseCmd(int nCommand)
{
  if (CTreeNotebookPsp::HandleBaseCmd(nCommand))
    return true;
  CMergesNode* pMerges = m_bFromNodeWindow ? nullptr : GetMerges();
  return pMerges != nullptr && pMerges->OnTreeCmd(static_cast<unsigned int>(nCommand));
}

bool CMergeManagerPsp::HandleBaseUpdateUI(unsigned int nCommand)
{
  if (CTreeNotebookPsp::HandleBaseUpdateUI(nCommand))
    return true;
  CMergesNode* pMerges = m_bFromNodeWindow ? nullptr : GetMerges();
  return pMerges != nullptr && pMerges->OnTreeUpdateUI(nCommand);
}

bool CMergeManagerPsp::LetRoutedEventGo(wxEvent& event)
{
  if (!IsProcessingEvents())
    return false;
  event.StopPropagation();
  event.Skip();
  return true;
}

// The Merging node's command shares its id with a pending row's Merge
// Change: a command or update that comes up from a window of the notebook,
// which has answered it already for its own rows, is not the wizard's.
bool CMergeManagerPsp::IsFromNodeWindow(const wxEvent& event) const
{
  wxWindow* pContainer = GetNotebook();
  for (wxWindow* pWindow = wxDynamicCast(event.GetEventObject(), wxWindow); pContainer != nullptr && pWindow != nullptr;
       pWindow = pWindow->GetParent())
    if (pWindow == pContainer)
      return true;
  return false;
}

void CMergeManagerPsp::OnCmd(wxCommandEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  TValueGuard tGuard(m_bFromNodeWindow, IsFromNodeWindow(event));
  HandleCmd(event.GetId());
}

void CMergeManagerPsp::OnUpdateUI(wxUpdateUIEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  HandleUpdateUI(event);
  if (!event.GetSetEnabled())
    CPerspective::HandleUpdateUI(event);
}

// The frame hands the updates of a list's menu to the perspective
// directly, past this panel's table.
void CMergeManagerPsp::HandleUpdateUI(wxUpdateUIEvent& event)
{
  TValueGuard tGuard(m_bFromNodeWindow, m_bFromNodeWindow || IsFromNodeWindow(event));
  CTreeNotebookPsp::HandleUpdateUI(event);
}

void CMergeManagerPsp::OnClose(wxCloseEvent& event)
{
  HandleClose(event);
}

void CMergeManagerPsp::OnSizeEvent(wxSizeEvent& event)
{
  OnSize();
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
