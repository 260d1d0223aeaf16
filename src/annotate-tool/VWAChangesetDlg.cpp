/*
 * Shows one change's details in a modeless dialog whose controls come from a resource. The
 * constructor loads the resource, looks up the controls and hooks up closing; SetLabels then fills
 * the controls and ResetLabels blanks them. The description travels through m_strDescription and a
 * validator, while the other texts go straight into their labels.
 */
#include "VWAChangesetDlg.h"

#include "VWAAnnotateWnd.h"
#include "VWAChange.h"

#include <wx/valtext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWA {

const wchar_t CChangesetDlg::PSZ_RES_ID[] = L"AnnotationsChangesetDlg";
const wchar_t CChangesetDlg::CONFIG_GROUP[] = L"Annotate Wnd\\Changeset";

CChangesetDlg::CChangesetDlg(CAnnotateWnd* pWindow)
  : m_pWindow(pWindow), m_tSettings(CONFIG_GROUP, 0, 0), m_tResource(PSZ_RES_ID), m_bCreated(false),
    m_pChangeText(nullptr), m_pClientText(nullptr), m_pStreamText(nullptr), m_pDateText(nullptr),
    m_pDescription(nullptr)
{
  m_bCreated = m_tResource.CreateDialog(this, pWindow);
  // The control pointers stay null here; SetControlLabel and TransferDescription step over null
  // ones.
  if (!m_bCreated)
    return;
  m_pChangeText = FindWindow(XRCID("stcChangeText"));
  m_pClientText = FindWindow(XRCID("stcClientText"));
  m_pStreamText = FindWindow(XRCID("stcStream"));
  m_pDateText = FindWindow(XRCID("stcDateText"));
  m_pDescription = FindWindow(XRCID("edtAnnoDescription"));
  // The control is read-only: the validator only carries the text into it.
  if (m_pDescription != nullptr)
    m_pDescription->SetValidator(wxTextValidator(wxFILTER_NUMERIC, &m_strDescription));
  // The resource's ids are numbered afresh each run: bound here.
  Bind(wxEVT_CLOSE_WINDOW, &CChangesetDlg::OnEvtClose, this);
  Bind(wxEVT_BUTTON, &CChangesetDlg::OnClose, this, XRCID("btnClose"));
  m_tSettings.Initialise(static_cast<wxTopLevelWindow*>(this), VWX::CDlgConfig::eSizeMedium);
}

CChangesetDlg::~CChangesetDlg()
{
  // The window is still set when the dialog is deleted without a close, so it hears of that too.
  if (m_pWindow != nullptr)
    m_pWindow->OnChangesetDlgDeleted();
}

void CChangesetDlg::SetControlLabel(wxWindow* pControl, const wxString& strText)
{
  if (pControl != nullptr)
    pControl->SetLabel(strText);
}

void CChangesetDlg::TransferDescription()
{
  if (m_pDescription != nullptr && m_pDescription->GetValidator() != nullptr)
    m_pDescription->GetValidator()->TransferToWindow();
}

void CChangesetDlg::SetLabels(const TChange& change)
{
  SetControlLabel(m_pChangeText, change.oName.GetString());
  SetControlLabel(m_pClientText, change.oClient.GetString());
  SetControlLabel(m_pStreamText, change.oStream.GetString());
  SetControlLabel(m_pDateText, change.oTimestamp.Format(wxDateTime::Local));
  // The validator holds the address of this string, so the text must be in place before the
  // transfer.
  m_strDescription = change.oDescription.GetString();
  TransferDescription();
}

void CChangesetDlg::ResetLabels()
{
  SetControlLabel(m_pChangeText, wxEmptyString);
  SetControlLabel(m_pClientText, wxEmptyString);
  SetControlLabel(m_pStreamText, wxEmptyString);
  SetControlLabel(m_pDateText, wxEmptyString);
  m_strDescription.clear();
  TransferDescription();
}

void CChangesetDlg::OnEvtClose(wxCloseEvent& /*event*/)
{
  m_tSettings.Finalise(static_cast<wxTopLevelWindow*>(this));
  if (m_pWindow != nullptr)
    m_pWindow->OnChangesetDlgDeleted();
  // Cleared so that the destructor, which runs as a result of Destroy, does not tell the window a
  // second time.
  m_pWindow = nullptr;
  Destroy();
}

void CChangesetDlg::OnClose(wxCommandEvent& /*event*/)
{
  // Close sends the close event, so the button ends in OnEvtClose as well.
  Close(false);
}

} // namespace VWA
} // namespace KOLVEX
