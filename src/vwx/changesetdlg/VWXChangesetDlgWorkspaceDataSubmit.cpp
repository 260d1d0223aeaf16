// The submit of a workspace's local changeset from its changeset window.
// Submit() takes on the GUI thread everything the worker needs (the
// description, the checked items, the finished issue wizard), switches the
// workspace to a clone of its connection and starts the worker; the worker
// asks no factory and touches no window, and every call it makes goes
// over the clone; the completion, while the window is there, refreshes,
// closes the window and offers the update. The record's guard gives the
// workspace its own connection back however the submit ends.

#include "VWXChangesetDlgWorkspaceData.h"

#include "KVXBaseException.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgSubmitGuard.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXGuiThreadCall.h"
#include "VWXIssueSubmitWizard.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyIssuesNode.h"
#include "VWXMyReviewsNode.h"
#include "VWXNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXWindowTaskWorker.h"
#include "VWXWorkspaceClone.h"

#include <wx/toplevel.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NO_DESCRIPTION[] = L"You must specify a description";
const wchar_t NOTHING_CHECKED[] = L"No Items were submitted";
const wchar_t SUBMIT_EXCEPTION[] = L"Handled exception during submit\n'%s'.";
const wchar_t NOT_CONNECTED[] = L"Failed to connect to server\n";
const wchar_t NO_ISSUE_DETAILS[] = L"Failed to get active issue details for submit.";

// The log pane's rows, posted from the worker (the toolkit's own logging is
// off while a task runs).
void Warn(const wxString& strText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayWarningMsg(strText);
}

void Fail(const wxString& strText)
{
  if (CFrame* pFrame = CFrame::GetMainFrame())
    pFrame->DisplayErrorMsg(strText, false);
}

// Refreshes a node of the user's reviews or issues the user has looked at.
void RefreshShown(CNodePtr node)
{
  CNode* pNode = static_cast<CNode*>(node);
  if (pNode != nullptr && pNode->IsInitialised())
    pNode->Refresh(0, true, true);
}

} // namespace

void CChangesetDlgWorkspaceData::Tell(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(strText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// ---- on the GUI thread --------------------------------------------------------------------------

// Nothing checked while the list shows check boxes is answered here,
// before any record, wizard or clone: the window stays as it is.
void CChangesetDlgWorkspaceData::Submit()
{
  if (m_eAction != CHANGESET_DLG_SUBMIT || m_bSubmitting || m_pDlg == nullptr || !IsConnectionUsable())
    return;
  CChangesetDlgTopPane* pTop = m_pDlg->GetTopPane();
  VCM::CString strDescription;
  if (pTop == nullptr || !pTop->GetDescription(strDescription) || CChangesetDlg::IsBlankDescription(strDescription))
  {
    Tell(NO_DESCRIPTION);
    return;
  }
  if (pTop->AreChecksEnabled())
  {
    VCM::CArray<unsigned int> aChecked;
    pTop->GetSelectedChangeItems(aChecked, true);
    if (aChecked.GetCount() == 0)
    {
      if (CFrame* pFrame = CFrame::GetMainFrame())
        pFrame->DisplayInfoMsg(NOTHING_CHECKED);
      return;
    }
  }
  try
  {
    StartSubmit(strDescription);
  }
  catch (const EBaseException& e)
  {
    Tell(wxString::Format(SUBMIT_EXCEPTION, e.GetErrorMessage().wc_str()));
  }
}

// The guard made first gives the workspace its own connection back when an
// exception ends this before the worker took the record.
bool CChangesetDlgWorkspaceData::StartSubmit(const VCM::CString& strDescription)
{
  std::shared_ptr<CChangesetDlgSubmitGuard> guard = std::make_shared<CChangesetDlgSubmitGuard>(m_pDlg, this);
  m_bSubmitting = true;
  TSubmitParams& params = guard->Params();
  CChangesetDlgTopPane* pTop = m_pDlg->GetTopPane();
  params.strDescription = strDescription;
  params.pFactory = m_pFactory;
  params.workspace = m_pFactory->GetWorkspace();
  params.strChangeID = m_tChange.pszID;
  params.bIssueTracking = HasIssueTracking();
  params.pConnectionFactory = m_pFactory->GetConnectionFactory();
  params.bChecksShown = pTop->AreChecksEnabled();
  if (params.bChecksShown)
    pTop->GetSelectedChangeItems(params.aCheckedItems, true);
  if (params.bIssueTracking)
  {
    if (m_tWizard)
      m_tWizard->Destroy();
    // The guard destroys the wizard, cancelled or not, once the submit is
    // over: its details are read on the worker.
    params.pWizard = new CIssueSubmitWizard(nullptr, m_pFactory, strDescription, false);
    m_tWizard = params.pWizard;
    guard->KeepWizard(params.pWizard);
    if (!params.pWizard->Run())
      return false;
  }
  if (params.workspace.IsOk())
  {
    params.pPreviousView = params.workspace->GetReposViewProxy();
    params.pPreviousConnection = params.workspace->GetConnection();
    CWorkspaceClone::Use(*params.workspace.GetObject(), params.submitConnection);
  }
  RunTask(
    m_pDlg, [guard] { OnSubmitWorker(guard->Params()); },
    [this, guard] { OnSubmitWorkerCompleted(guard); });
  return true;
}

// ---- on the worker ------------------------------------------------------------------------------

// The view and connection are the workspace's, that is the submit's clone:
// the main connection is the GUI thread's.
void CChangesetDlgWorkspaceData::OnSubmitWorker(TSubmitParams& params)
{
  try
  {
    VRO::CReposViewProxy* pView = params.workspace.IsOk() ? params.workspace->GetReposViewProxy() : nullptr;
    VRM::IConnectionProxyBase* pProxy = params.workspace.IsOk() ? params.workspace->GetConnection() : nullptr;
    VRW::TObjectInvokeRef<VRO::CReposView> view =
      pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
    VRW::TObjectInvokeRef<VRM::CConnection> connection =
      pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
    if (!view.IsOk() || !connection.IsOk())
    {
      Warn(NOT_CONNECTED);
      return;
    }
    if (params.pWizard != nullptr)
      params.bDetails = params.pWizard->GetDetails(params.aIssues, params.aActions, params.aOwners, params.strIssueText,
                                                   params.strHours);
    const VRO::COptionsConfig options;
    if (options.GetPreSubmitUpdate() && !PreSubmitUpdate(params.pFactory))
      return;
    SubmitToServer(params, *view.GetObject());
    if (!params.bDone)
      return;
    params.bPostSubmitUpdate = options.GetPostSubmitUpdate();
    if (params.aIssues.GetCount() > 0)
      RefreshIssueTables(params, *view.GetObject(), *connection.GetObject());
  }
  catch (const EBaseException& e)
  {
    // A changeset the server made stays made: the window closes on it.
    Fail(wxString::Format(SUBMIT_EXCEPTION, e.GetErrorMessage().wc_str()));
  }
}

// The root folder node is had on the GUI thread; the update runs its call
// here and its completion there.
bool CChangesetDlgWorkspaceData::PreSubmitUpdate(CMappingNodeFactory* pFactory)
{
  CMappingFolderNodePtr root =
    CallOnGuiThread<CMappingFolderNodePtr>([pFactory] { return pFactory->GetMappingNode(); });
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root);
  return pRoot != nullptr && pRoot->DoSynchronousUpdate(CPerspectivePtr(), false, false, 0, false) &&
         pRoot->GetLastUpdateSucceeded();
}

void CChangesetDlgWorkspaceData::SubmitToServer(TSubmitParams& params, VRO::CReposView& view)
{
  VRW::TObjectInvokeRef<VRO::CSubmitState> submit = view.BeginSubmit(params.workspace, params.strChangeID);
  if (!submit.IsOk())
    return;
  const VCM::CArray<unsigned int>* pItems = params.bChecksShown ? &params.aCheckedItems : nullptr;
  if (params.bIssueTracking)
  {
    if (!params.bDetails)
    {
      Warn(NO_ISSUE_DETAILS);
      submit->Release();
      return;
    }
    params.bDone = !submit->SubmitToServer(params.strDescription, pItems, &params.aIssues, &params.aActions,
                                           &params.aOwners, params.strIssueText, params.strHours);
  }
  else
    params.bDone = !submit->SubmitToServer(params.strDescription, pItems, nullptr, nullptr, nullptr, VCM::CString(),
                                           VCM::CString());
  submit->Release();
}

void CChangesetDlgWorkspaceData::RefreshIssueTables(TSubmitParams& params, VRO::CReposView& view,
                                                    VRM::CConnection& connection)
{
  connection.UpdateUserIssueTypeTbl();
  CConnectionNodeFactory* pFactory = params.pConnectionFactory;
  const VCM::CString strFilter = pFactory != nullptr ? CallOnGuiThread<VCM::CString>([pFactory] {
    return pFactory->GetMyIssuesFilter(false);
  })
                                                     : VCM::CString();
  if (!strFilter.empty())
    view.UpdateUserIssueTbl(strFilter);
}

// ---- the completion, on the GUI thread ----------------------------------------------------------

// Closing the window deletes this object: what the steps after it need is
// taken first.
void CChangesetDlgWorkspaceData::OnSubmitWorkerCompleted(const std::shared_ptr<CChangesetDlgSubmitGuard>& guard)
{
  guard->Restore();
  const TSubmitParams& params = guard->Params();
  if (!params.bDone)
    return;
  CMappingNodeFactory* pFactory = m_pFactory;
  if (CReposNodeFactory* pRepos = GetReposFactory())
  {
    RefreshShown(CNodePtr(pRepos->GetMyReviewsNode()));
    RefreshShown(CNodePtr(pRepos->GetMyIssuesNode()));
  }
  if (CChangesetDlgTopPane* pTop = m_pDlg->GetTopPane())
    pTop->CheckAllItems();
  if (params.bIssueTracking)
    VRO::COptionsConfig().SetPromptActiveIssueCreate(true);
  if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
    pFunctor->Implement();
  else
    pFactory->Refresh(true);
  const bool bPostSubmitUpdate = params.bPostSubmitUpdate;
  m_pDlg->PerspectiveClose();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (bPostSubmitUpdate)
  {
    CMappingFolderNodePtr root = pFactory->GetMappingNode();
    if (CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(root))
      pRoot->DoAsyncUpdate(pFrame != nullptr ? pFrame->GetActivePerspective() : CPerspectivePtr(), true, false, 0,
                           false);
  }
  if (pFrame != nullptr)
    wxGetApp().AddDeferredWindowRaise(pFrame);
}

} // namespace VWX
} // namespace KOLVEX
