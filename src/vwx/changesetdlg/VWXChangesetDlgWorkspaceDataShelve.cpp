// Shelving a workspace's local changeset from its changeset window, and
// the window's two other tools that regroup or check the workspace's
// local changes: adding items from other local changesets, and checking
// consistency. All on the GUI thread. A shelve records everything in one
// change proxy: the unchecked items move out into a new local changeset,
// the checked ones go to the server, and only then, at the commit, does
// the workspace change (the move, the revert, the deletion); a failure
// before the commit leaves the workspace as it was.

#include "VWXChangesetDlgWorkspaceData.h"

#include "VRMConnectionProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetAddItemsDlg.h"
#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgFunctor.h"
#include "VWXChangesetDlgTopPane.h"
#include "VWXConsistencyWizard.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t NO_CHANGE_PROXY[] = L"Failed to shelve changes. Cannot find change proxy.";
const wchar_t NOTHING_CHECKED[] = L"You need to select a change before you can shelve this changeset";
const wchar_t CREATE_FAILED[] = L"Failed to make new changeset while shelving changes.";
const wchar_t MOVE_FAILED[] = L"Failed to move unselected items to new changeset while shelving.";
const wchar_t SHELVE_FAILED[] = L"Failed to shelve changes.";
const wchar_t ADD_ITEMS_FAILED[] = L"Failed to move items";

} // namespace

bool CChangesetDlgWorkspaceData::CanShelve() const
{
  return !m_bSubmitting && IsRegroupAction() && IsConnectionUsable();
}

bool CChangesetDlgWorkspaceData::CanAddItems() const
{
  return !m_bSubmitting && IsRegroupAction();
}

bool CChangesetDlgWorkspaceData::IsRegroupAction() const
{
  return m_eAction == CHANGESET_DLG_AMEND || m_eAction == CHANGESET_DLG_SUBMIT || m_eAction == CHANGESET_DLG_SHELVE ||
         m_eAction == CHANGESET_DLG_SHELVE_AND_REVERT;
}

void CChangesetDlgWorkspaceData::ReportError(const wchar_t* pszText) const
{
  if (VRM::IConnectionProxyBase* pProxy = GetConnectionProxy())
    pProxy->DoDisplayErrorMsg(L"%s", pszText);
}

void CChangesetDlgWorkspaceData::Shelve(const VCM::CString& strDescription)
{
  if (m_pDlg == nullptr || m_pDlg->GetTopPane() == nullptr)
    return;
  VRW::CWorkspacePtr workspace = GetWorkspace();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
  {
    ReportError(NO_CHANGE_PROXY);
    return;
  }
  CChangesetDlgTopPane* pTop = m_pDlg->GetTopPane();
  VCM::CArray<unsigned int> aChecked;
  pTop->GetSelectedChangeItems(aChecked, true);
  if (aChecked.GetCount() == 0)
  {
    Tell(NOTHING_CHECKED);
    return;
  }
  VCM::CArray<unsigned int> aUnchecked;
  pTop->GetSelectedChangeItems(aUnchecked, false);
  if (aUnchecked.GetCount() > 0)
  {
    VCM::CString strNewID;
    if (proxy->CreateLocalChangeset(VCM::CString(), strNewID, VCM::CIdentity()) != 0)
    {
      ReportError(CREATE_FAILED);
      return;
    }
    if (proxy->MoveChangeItems(strNewID, m_tChange.pszID, aUnchecked) != 0)
    {
      ReportError(MOVE_FAILED);
      return;
    }
  }
  const bool bRevert = m_eAction == CHANGESET_DLG_SHELVE_AND_REVERT;
  unsigned int nNumber = 0;
  if (proxy->ShelveChangeset(m_tChange.pszID, strDescription, nNumber, bRevert) != 0)
  {
    ReportError(SHELVE_FAILED);
    return;
  }
  if (bRevert)
    proxy->DeleteLocalChangeset(m_tChange.pszID);
  // A failed commit keeps the edits on disk; the shelved changeset the
  // server holds already is a spare copy.
  if (proxy->Commit(false))
  {
    ReportError(SHELVE_FAILED);
    return;
  }
  if (CChangesetDlgFunctor* pFunctor = GetSaveFunctor())
    pFunctor->Implement();
  m_pDlg->PerspectiveClose();
  if (CFrame* pFrame = CFrame::GetMainFrame())
    wxGetApp().AddDeferredWindowRaise(pFrame);
}

void CChangesetDlgWorkspaceData::AddItems()
{
  if (m_pFactory == nullptr || m_pDlg == nullptr)
    return;
  CChangesetAddItemsDlg dialog(m_pDlg, m_pFactory, m_tChange.pszID);
  const int nResult = dialog.ShowModal();
  if (nResult == wxID_ABORT)
    ReportError(ADD_ITEMS_FAILED);
  // Nothing was committed after a failure, but the lists are shown as the
  // database holds them.
  if (nResult == wxID_OK || nResult == wxID_ABORT)
    m_pFactory->RefreshParentNodes(CNodePtr(m_pFactory->GetMyChangesetsNode()));
}

void CChangesetDlgWorkspaceData::CheckConsistency()
{
  if (m_pFactory == nullptr)
    return;
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(m_pFactory->GetMappingNode());
  if (pRoot == nullptr)
    return;
  CConsistencyWizard wizard(wxGetApp().GetVisibleFrame(), pRoot->GetConsistencyPaths(), m_pFactory, m_tChange.pszID,
                            0);
  if (wizard.Run())
    m_pFactory->Refresh(true);
}

} // namespace VWX
} // namespace KOLVEX
