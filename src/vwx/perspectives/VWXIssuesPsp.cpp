/*
 * Takes the menu, button, update, close and size events of the Issues perspective and finds its
 * nodes through the repository's factory. OnCmd and OnUpdateUI first ask LetRoutedEventGo whether
 * to leave the event alone, then hand it to the inherited handling. Commands and updates that the
 * base class does not answer in HandleBaseCmd and HandleBaseUpdateUI are offered to My Issues.
 */
#include "VWXIssuesPsp.h"

#include "VWXFrameDefs.h"
#include "VWXIssuesNode.h"
#include "VWXIssuesPspCtrler.h"
#include "VWXMyIssuesNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CIssuesPsp, CTreeNotebookPsp)
  EVT_MENU_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CIssuesPsp::OnCmd)
    EVT_BUTTON(wxID_ANY, CIssuesPsp::OnCmd)
      EVT_UPDATE_UI_RANGE(FrameDefs::ID_ROUTED_FIRST, FrameDefs::ID_ROUTED_LAST, CIssuesPsp::OnUpdateUI)
        EVT_CLOSE(CIssuesPsp::OnClose) EVT_SIZE(CIssuesPsp::OnSizeEvent) wxEND_EVENT_TABLE()

          CIssuesPsp::CIssuesPsp(wxWindow* pParent, CReposNodePtr repository)
  : CTreeNotebookPsp(pParent, PSP_ISSUES, VCM::CString(L"Issues"), repository, CMappingFolderNodePtr(), FILTER_TOOLBAR,
                     IMG_ISSUE_FIRST)
{
  // Inside the constructor this call reaches this class's own GetCtrlerRoot. A null root leaves
  // the perspective's node as the base class set it.
  const CNodePtr issues = GetCtrlerRoot();
  if (static_cast<CNode*>(issues) != nullptr)
    SetNode(issues);
}

CPspCtrler* CIssuesPsp::CreateCtrler(wxWindow* pParent)
{
  return new CIssuesPspCtrler(pParent, this);
}

CNodePtr CIssuesPsp::GetCtrlerRoot() const
{
  CReposNodePtr repository = GetRepository();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  // The root is looked up afresh on each call; without a repository or factory it is an empty
  // pointer, which callers must test.
  return pFactory != nullptr ? CNodePtr(pFactory->GetIssuesNode()) : CNodePtr();
}

CMyIssuesNode* CIssuesPsp::GetMyIssues() const
{
  CReposNodePtr repository = GetRepository();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  return pFactory != nullptr ? static_cast<CMyIssuesNode*>(pFactory->GetMyIssuesNode()) : nullptr;
}

void CIssuesPsp::PopulateToolbar(wxToolBarBase* pToolBar)
{
  CPerspective::PopulateToolbar(pToolBar);
  CIssuesNodePtr issues(GetNode());
  if (CIssuesNode* pIssues = static_cast<CIssuesNode*>(issues))
    pIssues->AddToolbarBtns(pToolBar);
}

// My Issues' toolbar commands reach it whatever window has the focus.
bool CIssuesPsp::HandleBaseCmd(int nCommand)
{
  // The base class goes first, so My Issues sees only what it left; the same order in
  // HandleBaseUpdateUI keeps a button's state matched to whoever runs its command.
  if (CTreeNotebookPsp::HandleBaseCmd(nCommand))
    return true;
  CMyIssuesNode* pMyIssues = GetMyIssues();
  return pMyIssues != nullptr && pMyIssues->OnTreeCmd(static_cast<unsigned int>(nCommand), CPerspectivePtr(this));
}

bool CIssuesPsp::HandleBaseUpdateUI(unsigned int nCommand)
{
  if (CTreeNotebookPsp::HandleBaseUpdateUI(nCommand))
    return true;
  CMyIssuesNode* pMyIssues = GetMyIssues();
  return pMyIssues != nullptr && pMyIssues->OnTreeUpdateUI(nCommand);
}

bool CIssuesPsp::LetRoutedEventGo(wxEvent& event)
{
  if (!IsProcessingEvents())
    return false;
  // Skip marks the event as not handled here, and StopPropagation keeps it from climbing to the
  // parent windows.
  event.StopPropagation();
  event.Skip();
  return true;
}

void CIssuesPsp::OnCmd(wxCommandEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  HandleCmd(event.GetId());
}

void CIssuesPsp::OnUpdateUI(wxUpdateUIEvent& event)
{
  if (LetRoutedEventGo(event))
    return;
  HandleUpdateUI(event);
  // GetSetEnabled is false while no handler has called Enable, so the general perspective is asked
  // only about commands still undecided.
  if (!event.GetSetEnabled())
    CPerspective::HandleUpdateUI(event);
}

void CIssuesPsp::OnClose(wxCloseEvent& event)
{
  HandleClose(event);
}

void CIssuesPsp::OnSizeEvent(wxSizeEvent& event)
{
  OnSize();
  // Skipped so that wxWidgets' own size handling still runs.
  event.Skip();
}

} // namespace VWX
} // namespace KOLVEX
