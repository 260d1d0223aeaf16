/*
 * Answers whether an update may start, asking the user only when it would bring in changesets from
 * other workspaces. RunDialog checks the option, reads the changesets node and looks for a foreign
 * changeset, and opens the dialog only if there is one. The list is built in OnPreModal, just
 * before the dialog shows. Errors that are caught or reported by the node are logged and stop the
 * update, while a missing dialog resource lets it proceed.
 */
#include "VWXUpdatePreviewDlg.h"

#include "KVXBaseException.h"
#include "VROOptionsConfig.h"
#include "VWXIntegChangesetsNode.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXUpdatePreviewListView.h"
#include "VWXWindow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CUpdatePreviewDlg::PSZ_RES_ID[] = L"UpdatePreviewDlg";

namespace {

const ETBImageId TBIMG_UPDATE = static_cast<ETBImageId>(28);

} // namespace

CUpdatePreviewDlg::CUpdatePreviewDlg(wxWindow* pParent, CMappingNodeFactory* pFactory)
  : m_pFactory(pFactory), m_pListView(nullptr), m_tSettings(PSZ_RES_ID, 0, 0)
{
  {
    // A missing resource is told once, when the preview would show.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(PSZ_RES_ID);
  }
  // On failure the dialog has no window handle and its settings are not initialised. DecideAndShow
  // and the destructor both test the handle for this reason.
  if (!m_pResource->CreateDialog(this, pParent))
    return;
  SetTitle(L"Update Preview");
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetIcons(pFrame->GetIconFromID(TBIMG_UPDATE));
  // Bound here: the resource's ids are numbered afresh at each start.
  Bind(wxEVT_BUTTON, &CUpdatePreviewDlg::OnOkButton, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CUpdatePreviewDlg::OnCancel, this, XRCID("btnCancel"));
  m_tSettings.Initialise(this, CDlgConfig::eSizeMedium);
}

CUpdatePreviewDlg::~CUpdatePreviewDlg()
{
  // The list still shows the changesets node, so it is told to leave before the handle to that
  // node is dropped below. The pointer is null when the dialog was never shown.
  if (m_pListView != nullptr)
    m_pListView->OnNavigateAway(true);
  if (GetHandle() != nullptr)
    m_tSettings.Finalise(this);
  m_tChangesetsNode = CNodePtr();
}

bool CUpdatePreviewDlg::RunDialog()
{
  try
  {
    // With previews off the answer is given before the changesets are read, so the update does not
    // wait for them.
    if (!VRO::COptionsConfig().GetUpdatePreviews())
      return true;
    return DecideAndShow();
  }
  catch (const EBaseException& e)
  {
    // A failure while deciding counts as a refusal: the caller gets false, as it does after
    // Cancel.
    ReportHandled(e.GetErrorMessage());
    return false;
  }
}

void CUpdatePreviewDlg::ReportHandled(const VCM::CString& strError)
{
  wxLogWarning(L"Handled Exception: %s", wxString(strError));
}

bool CUpdatePreviewDlg::DecideAndShow()
{
  if (m_pFactory != nullptr)
    m_tChangesetsNode = CNodePtr(m_pFactory->GetIntegChangesetsNode());
  if (m_tChangesetsNode)
  {
    m_tChangesetsNode->Refresh(0, true, false);
    // A list that could not be read says nothing of what the update would
    // bring: the update does not start on it.
    if (!m_tChangesetsNode->GetRefreshFailure().empty())
    {
      ReportHandled(m_tChangesetsNode->GetRefreshFailure());
      return false;
    }
    if (!HasForeignChangeset())
      return true;
  }
  // Without its resource the preview cannot be shown; the update then goes
  // ahead as it does with previews off.
  if (GetHandle() == nullptr)
  {
    wxLogWarning(L"The update preview could not be shown.");
    return true;
  }
  return ShowModal() == wxID_OK;
}

bool CUpdatePreviewDlg::HasForeignChangeset()
{
  CNodePtr child;
  unsigned int nCursor = 0;
  // The first match is enough. The test is the one the list filters its rows with, so what opens
  // the dialog is also what the list shows.
  for (bool bMore = m_tChangesetsNode->GetFirstListChildItem(child, nCursor); bMore;
       bMore = m_tChangesetsNode->GetNextListChildItem(child, nCursor))
  {
    if (CUpdatePreviewListView::IsForeignChangeset(child, m_pFactory))
      return true;
  }
  return false;
}

void CUpdatePreviewDlg::OnPreModal()
{
  // Created here rather than in the constructor, so that an update with nothing to preview builds
  // no list.
  m_pListView = new CUpdatePreviewListView(this, CPerspectivePtr(), IWndDetail::WND_TYPE_LIST_VIEW);
  if (wxStaticText* pTitle = wxDynamicCast(FindWindow(XRCID("staticTitle")), wxStaticText))
  {
    pTitle->SetFont(pTitle->GetFont().Bold());
    // Bold text is wider; without a new initial size the title could be cut off at its old width.
    pTitle->SetInitialSize();
  }
  m_pListView->m_bNodeSelectionMode = true;
  // The node is set before the list is filled, since DisplayNodeInList takes its factory from the
  // node shown and would reject each row without one.
  m_pListView->SetNode(m_tChangesetsNode);
  m_pListView->Initialise();
  m_pListView->PopulateIfNecessary(true);
  CWindow::AttachCtrl(L"lstChanges", m_pListView);
  // The list was attached after the dialog was laid out, so the sizes are worked out again.
  Layout();
  if (wxWindow* pOK = FindWindow(XRCID("btnOK")))
    pOK->SetFocus();
}

void CUpdatePreviewDlg::OnOkButton(wxCommandEvent& /*event*/)
{
  // The box is read on OK alone: ticking it and then pressing Cancel leaves previews on.
  wxCheckBox* pDontShow = wxDynamicCast(FindWindow(XRCID("chkDontShow")), wxCheckBox);
  if (pDontShow != nullptr && pDontShow->GetValue())
    VRO::COptionsConfig().SetUpdatePreviews(false);
  EndModal(wxID_OK);
}

void CUpdatePreviewDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
