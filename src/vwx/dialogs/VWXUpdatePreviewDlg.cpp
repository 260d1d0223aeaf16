#include "VWXUpdatePreviewDlg.h"

#include "KVXBaseException.h"
#include "VROChangeEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXMappingNodeFactory.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CUpdatePreviewDlg, CDialog)
  EVT_BUTTON(wxID_OK, CUpdatePreviewDlg::OnOkButton)
  EVT_BUTTON(wxID_CANCEL, CUpdatePreviewDlg::OnCancel)
wxEND_EVENT_TABLE()

CUpdatePreviewDlg::CUpdatePreviewDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : CDialog(pParent, wxID_ANY, L"Update Preview", wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, L"UpdatePreviewDlg"),
    m_pFactory(pFactory), m_pList(nullptr), m_pDontShow(nullptr)
{
}

void CUpdatePreviewDlg::ReadChanges()
{
  m_aChanges.RemoveAll(false);
  VRW::CWorkspacePtr workspace = m_pFactory != nullptr ? m_pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  VRO::CReposViewProxy* pView = workspace.IsOk() ? workspace->GetReposViewProxy() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (!online.IsOk())
    return;
  const uint32_t nSynchronised = workspace->GetRootSyncChangesetRef();
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online->GetStreamChangeEnum(workspace->GetStreamID());
  VRO::TChange change;
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
  {
    if (change.nID > nSynchronised && change.nMappingID != workspace->GetWorkspaceID())
      m_aChanges.Add(change);
  }
}

void CUpdatePreviewDlg::Build()
{
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  wxStaticText* pTitle =
    new wxStaticText(this, wxID_ANY, L"The update brings these changesets submitted from other workspaces:");
  pTitle->SetFont(pTitle->GetFont().Bold());
  pTitle->SetInitialSize();
  pTop->Add(pTitle, 0, wxALL, 8);
  m_pList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(420, 160));
  for (int i = 0; i < m_aChanges.GetCount(); ++i)
  {
    const VRO::TChange& change = m_aChanges[i];
    m_pList->Append(wxString::Format(L"%u  %s  %s", change.nID, wxString(change.pszClientName),
                                     wxString(change.pszDescription)));
  }
  pTop->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  m_pDontShow = new wxCheckBox(this, wxID_ANY, L"&Don't show this preview again");
  pTop->Add(m_pDontShow, 0, wxALL, 8);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  wxButton* pOK = new wxButton(this, wxID_OK, L"&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                               L"btnOK");
  pButtons->Add(pOK, 0, wxRIGHT, 4);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             L"btnCancel"));
  pTop->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
  SetSizerAndFit(pTop);
  pOK->SetFocus();
}

bool CUpdatePreviewDlg::RunDialog()
{
  if (!VRO::COptionsConfig().GetUpdatePreviews())
    return true;
  try
  {
    ReadChanges();
  }
  catch (const EBaseException& e)
  {
    wxLogWarning(L"Handled Exception: %s", wxString(e.GetErrorMessage()));
    return false;
  }
  if (m_aChanges.GetCount() == 0)
    return true;
  Build();
  return ShowModal() == wxID_OK;
}

void CUpdatePreviewDlg::OnOkButton(wxCommandEvent& /*event*/)
{
  if (m_pDontShow != nullptr && m_pDontShow->GetValue())
    VRO::COptionsConfig().SetUpdatePreviews(false);
  EndModal(wxID_OK);
}

void CUpdatePreviewDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
