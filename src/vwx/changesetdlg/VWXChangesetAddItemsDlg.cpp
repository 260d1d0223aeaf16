/*
 * Runs in three stages: the constructor loads the layout and binds the buttons, OnPreModal adds
 * the list of checkable items, and ShowModal runs the modal loop and calls MoveItems if it ended
 * with wxID_OK. The buttons do no more than end that loop, so the moves start after it, while the
 * list still holds the user's checks. MoveItems makes them through one change proxy and commits
 * once at the end.
 */
#include "VWXChangesetAddItemsDlg.h"

#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXChangesetsItemsCheckCtrl.h"
#include "VWXDialogShowModalHelper.h"
#include "VWXMappingNodeFactory.h"
#include "VWXResourceFile.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"ChangesetAddItemsDlg";

} // namespace

CChangesetAddItemsDlg::CChangesetAddItemsDlg(wxWindow* pParent, CMappingNodeFactory* pFactory,
                                             VCM::CString strTargetChangeID)
  : m_strTargetChangeID(std::move(strTargetChangeID)), m_pFactory(pFactory), m_dlgConfig(L"ChangesetAddItems", 0, 0)
{
  {
    // Silences the toolkit's log in this block, so a layout that fails to load shows only in
    // m_bLoaded, which OnPreModal and the destructor test.
    wxLogNull tQuiet;
    m_bLoaded = CResourceFile(RESOURCE).CreateDialog(this, pParent);
  }
  if (!m_bLoaded)
    return;
  Bind(wxEVT_BUTTON, &CChangesetAddItemsDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CChangesetAddItemsDlg::OnCancel, this, XRCID("btnCancel"));
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
}

CChangesetAddItemsDlg::~CChangesetAddItemsDlg()
{
  if (m_bLoaded)
    m_dlgConfig.Finalise(this);
}

void CChangesetAddItemsDlg::OnPreModal()
{
  CDialog::OnPreModal();
  // A second modal run keeps the list it has instead of attaching another.
  if (!m_bLoaded || m_pItemsCtrl != nullptr)
    return;
  m_pItemsCtrl = new CChangesetsItemsCheckCtrl(this, m_pFactory, m_strTargetChangeID);
  CWindow::AttachCtrl(L"lstChangeItems", m_pItemsCtrl);
  Layout();
}

// The dialog stays registered while the items move, so that what the move
// shows finds it up.
int CChangesetAddItemsDlg::ShowModal()
{
  CDialogShowModalHelper tOnStack(this);
  const int nResult = CDialog::ShowModal();
  if (nResult != wxID_OK)
    return nResult;
  return MoveItems();
}

int CChangesetAddItemsDlg::MoveItems()
{
  VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return wxID_ABORT;
  VCM::CArray<VCM::CString> aIDs;
  GetChangeIDs(aIDs);
  for (int i = 0; i < aIDs.GetCount(); ++i)
  {
    VCM::CArray<unsigned int> aItems;
    GetSelectedChangeItems(aIDs[i], aItems);
    // With 2, 0 and 1 items checked in three changesets this makes two calls: an empty selection
    // is skipped. A non-zero result returns before Commit, so the moves already made stay
    // uncommitted.
    if (aItems.GetCount() > 0 && proxy->MoveChangeItems(m_strTargetChangeID, aIDs[i], aItems) != 0)
      return wxID_ABORT;
  }
  // True from Commit means failure here.
  return proxy->Commit(false) ? wxID_ABORT : wxID_OK;
}

bool CChangesetAddItemsDlg::GetChangeIDs(VCM::CArray<VCM::CString>& aIDs)
{
  if (m_pItemsCtrl == nullptr)
  {
    aIDs.RemoveAll(false);
    return true;
  }
  return m_pItemsCtrl->GetChangeIDs(aIDs);
}

bool CChangesetAddItemsDlg::GetSelectedChangeItems(VCM::CString strChangeID, VCM::CArray<unsigned int>& aItems)
{
  if (m_pItemsCtrl == nullptr)
  {
    aItems.RemoveAll(false);
    return false;
  }
  return m_pItemsCtrl->GetSelectedChangeItems(strChangeID, aItems);
}

void CChangesetAddItemsDlg::OnOK(wxCommandEvent&)
{
  EndModal(wxID_OK);
}

void CChangesetAddItemsDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
