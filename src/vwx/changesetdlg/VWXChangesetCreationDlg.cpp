/*
 * Turns a description and a set of checked items into a new local changeset. The constructor loads
 * the layout and puts the description control in place, OnPreModal adds the list of items, and
 * OnOK checks the text and hands it to CreateChangeset. The work is done inside OnOK, before the
 * modal loop ends, so a failure can be reported while the dialog stays open with the user's input.
 */
#include "VWXChangesetCreationDlg.h"

#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetDlgDescriptionCtrl.h"
#include "VWXChangesetsItemsCheckCtrl.h"
#include "VWXChangesetDlg.h"
#include "VWXMappingNodeFactory.h"
#include "VWXResourceFile.h"
#include "VWXWindow.h"

#include <wx/log.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"ChangesetCreationDlg";
const wchar_t NEED_DESCRIPTION[] = L"You must enter a description to describe the changeset";
const wchar_t CREATE_FAILED[] = L"Failed to create new changeset";

void Tell(const wchar_t* pszText)
{
  // Without an application object the message is dropped.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

CChangesetCreationDlg::CChangesetCreationDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pFactory(pFactory), m_dlgConfig(L"ChangesetCreation", 0, 0)
{
  {
    wxLogNull tQuiet;
    m_bLoaded = CResourceFile(RESOURCE).CreateDialog(this, pParent);
  }
  // The controls stay null without a layout; later methods test m_bLoaded or the pointers.
  if (!m_bLoaded)
    return;
  Bind(wxEVT_BUTTON, &CChangesetCreationDlg::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CChangesetCreationDlg::OnCancel, this, XRCID("btnCancel"));
  m_pDescriptionCtrl = new CChangesetDlgDescriptionCtrl(this, XRCID("edtDescription"), VCM::CString(),
                                                        wxDefaultPosition, wxDefaultSize,
                                                        wxTE_MULTILINE | wxTE_PROCESS_TAB | wxTE_RICH |
                                                          wxTE_PROCESS_ENTER,
                                                        wxDefaultValidator);
  CWindow::AttachCtrl(L"edtDescription", m_pDescriptionCtrl);
  m_pDescriptionCtrl->SetNeedDescription(true);
  m_dlgConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeMedium);
}

CChangesetCreationDlg::~CChangesetCreationDlg()
{
  if (m_bLoaded)
    m_dlgConfig.Finalise(this);
}

void CChangesetCreationDlg::OnPreModal()
{
  CDialog::OnPreModal();
  if (!m_bLoaded || m_pItemsCtrl != nullptr)
    return;
  m_pItemsCtrl = new CChangesetsItemsCheckCtrl(this, m_pFactory, VCM::CString());
  CWindow::AttachCtrl(L"lstChangeItems", m_pItemsCtrl);
  Layout();
}

// A blank description counts as none, as in the changeset window.
void CChangesetCreationDlg::OnOK(wxCommandEvent&)
{
  const VCM::CString strDescription =
    m_pDescriptionCtrl != nullptr ? VCM::CString(m_pDescriptionCtrl->GetValue()) : VCM::CString();
  // Either test is enough to refuse: the control's own flag, or text made up of whitespace alone.
  if (m_pDescriptionCtrl == nullptr || m_pDescriptionCtrl->m_bNeedDescription ||
      CChangesetDlg::IsBlankDescription(strDescription))
  {
    Tell(NEED_DESCRIPTION);
    if (m_pDescriptionCtrl != nullptr)
      m_pDescriptionCtrl->SetFocus();
    return;
  }
  if (CreateChangeset(strDescription))
  {
    EndModal(wxID_OK);
    return;
  }
  Tell(CREATE_FAILED);
}

void CChangesetCreationDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

// The proxy goes with this call: a failure commits nothing, and the next
// OK starts with a fresh one.
bool CChangesetCreationDlg::CreateChangeset(const VCM::CString& strDescription)
{
  VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  VCM::CString strNewID;
  // The identifier returned here is the target of the moves below, so the changeset has to be
  // created first, on the same proxy.
  if (proxy->CreateLocalChangeset(strDescription, strNewID, VCM::CIdentity()) != 0)
    return false;
  VCM::CArray<VCM::CString> aIDs;
  // Without a list aIDs stays empty: the loop never touches the null pointer, and the changeset is
  // made with no items.
  if (m_pItemsCtrl != nullptr)
    m_pItemsCtrl->GetChangeIDs(aIDs);
  for (int i = 0; i < aIDs.GetCount(); ++i)
  {
    VCM::CArray<unsigned int> aItems;
    m_pItemsCtrl->GetSelectedChangeItems(aIDs[i], aItems);
    // Changesets with nothing checked are skipped; the first refused move leaves before Commit.
    if (aItems.GetCount() > 0 && proxy->MoveChangeItems(strNewID, aIDs[i], aItems) != 0)
      return false;
  }
  if (proxy->Commit(false))
    return false;
  // Set after the commit alone, so a failed try leaves GetNewChangeID as it was.
  m_strNewID = strNewID;
  return true;
}

} // namespace VWX
} // namespace KOLVEX
