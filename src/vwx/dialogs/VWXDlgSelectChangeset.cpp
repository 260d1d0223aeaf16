#include "VWXDlgSelectChangeset.h"

#include "VCMBriefDescription.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXImageFactory.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const EImageId IMG_CHANGESET = static_cast<EImageId>(28);
const EImageId IMG_STREAM_ENTRY = static_cast<EImageId>(31);
const long STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

wxBEGIN_EVENT_TABLE(CDlgSelectChangeset, CDialog)
  EVT_BUTTON(wxID_OK, CDlgSelectChangeset::OnOkButton)
  EVT_LIST_ITEM_ACTIVATED(wxID_ANY, CDlgSelectChangeset::OnListItemActivated)
wxEND_EVENT_TABLE()

CDlgSelectChangeset::CDlgSelectChangeset(wxWindow* pParent, VRO::CReposViewProxy* pRepos, unsigned int nStreamID,
                                         const VCM::CString& strInitialChange)
  : CDialog(pParent, wxID_ANY, L"Select Changeset", wxDefaultPosition, wxSize(500, 300), STYLE, L"dialogBox"),
    m_pChangesetList(nullptr), m_pReposProxy(pRepos), m_strInitialChange(strInitialChange), m_nInitialIndex(0),
    m_nStreamID(nStreamID)
{
  BuildChangesetList();
  CreateControls();
}

CDlgSelectChangeset::CDlgSelectChangeset(wxWindow* pParent, VRO::CReposViewProxy* pRepos,
                                         VRW::TObjectRef<VRW::CWorkspace> workspace,
                                         const VCM::CString& strInitialChange)
  : CDialog(pParent, wxID_ANY, L"Select Changeset", wxDefaultPosition, wxSize(500, 300), STYLE, L"dialogBox"),
    m_pChangesetList(nullptr), m_pReposProxy(pRepos), m_refWorkspace(workspace),
    m_strInitialChange(strInitialChange), m_nInitialIndex(0),
    m_nStreamID(workspace.IsOk() ? workspace.GetObject()->GetStreamID() : 0)
{
  BuildChangesetList();
  CreateControls();
}

void CDlgSelectChangeset::AddChanges(VRO::CChangeEnum& changes)
{
  VRO::TChange change;
  for (bool bMore = changes.GetFirst(change); bMore; bMore = changes.GetNext(change))
  {
    const int nIndex = m_arrChanges.Add(change);
    // The last of several records of that text wins.
    if (change.pszID == m_strInitialChange)
      m_nInitialIndex = nIndex;
  }
}

void CDlgSelectChangeset::BuildChangesetList()
{
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    m_pReposProxy != nullptr ? m_pReposProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  if (online.IsOk())
  {
    VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = online->EnumSubmittedChanges(m_nStreamID, 3, 0, false, L"");
    if (changes.IsOk())
      AddChanges(*changes.GetObject());
    return;
  }
  VRW::CWorkspacePtr workspace(m_refWorkspace);
  if (!workspace.IsOk())
    return;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = workspace->GetIntegChanges();
  if (changes.IsOk())
    AddChanges(*changes.GetObject());
}

void CDlgSelectChangeset::CreateControls()
{
  m_pChangesetList = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL);
  if (CFrameBase* pFrame = GetMainFrameBase())
    m_pChangesetList->SetImageList(pFrame->GetImageList(), wxIMAGE_LIST_SMALL);
  m_pChangesetList->InsertColumn(0, L"Ref No", wxLIST_FORMAT_LEFT, 100);
  m_pChangesetList->InsertColumn(1, L"Description", wxLIST_FORMAT_LEFT, 350);
  FillRows();

  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxRIGHT, 10);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0, 0, 0);
  wxBoxSizer* pColumn = new wxBoxSizer(wxVERTICAL);
  pColumn->Add(m_pChangesetList, 1, wxEXPAND, 0);
  pColumn->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
  wxBoxSizer* pTop = new wxBoxSizer(wxHORIZONTAL);
  pTop->Add(pColumn, 1, wxEXPAND | wxALL, 10);
  SetSizer(pTop);
  Layout();

  if (m_nInitialIndex < m_pChangesetList->GetItemCount())
  {
    m_pChangesetList->SetItemState(m_nInitialIndex, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                                   wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_pChangesetList->EnsureVisible(m_nInitialIndex);
  }
}

void CDlgSelectChangeset::FillRows()
{
  for (int i = 0; i < m_arrChanges.GetCount(); ++i)
  {
    const VRO::TChange& change = m_arrChanges[i];
    const long nRow = m_pChangesetList->InsertItem(i, change.pszID, change.nID != 0 ? IMG_CHANGESET : IMG_STREAM_ENTRY);
    m_pChangesetList->SetItem(nRow, 1, VCM::GetBriefDescription(change.pszDescription, false));
  }
}

bool CDlgSelectChangeset::OnOk()
{
  const long nRow = m_pChangesetList != nullptr
                      ? m_pChangesetList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)
                      : -1;
  if (nRow < 0 || nRow >= m_arrChanges.GetCount())
  {
    Warn(L"You must select a changeset");
    return false;
  }
  const VRO::TChange& change = m_arrChanges[static_cast<int>(nRow)];
  if (change.nID == 0)
  {
    Warn(L"You must select a changeset (not a stream)");
    return false;
  }
  m_strSelectedChange = change.pszID;
  return true;
}

void CDlgSelectChangeset::OnOkButton(wxCommandEvent& /*event*/)
{
  if (OnOk())
    EndModal(wxID_OK);
}

// A double click chooses as OK does.
void CDlgSelectChangeset::OnListItemActivated(wxListEvent& /*event*/)
{
  wxCommandEvent event;
  OnOkButton(event);
}

} // namespace VWX
} // namespace KOLVEX
