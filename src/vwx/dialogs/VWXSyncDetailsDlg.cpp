#include "VWXSyncDetailsDlg.h"

#include "VROChangeEnum.h"
#include "VRWWorkspacePtr.h"
#include "VWXApplication.h"
#include "VWXDlgSelectChangeset.h"
#include "VWXMainFrame.h"

#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valgen.h>
#include <wx/valtext.h>

namespace KOLVEX {
namespace VWX {

wxBEGIN_EVENT_TABLE(CSyncDetailsDlg, CDialog)
  EVT_BUTTON(wxID_OK, CSyncDetailsDlg::OnOkButton)
  EVT_BUTTON(wxID_CANCEL, CSyncDetailsDlg::OnCancel)
  EVT_RADIOBUTTON(CSyncDetailsDlg::ID_LATEST, CSyncDetailsDlg::OnLatest)
  EVT_RADIOBUTTON(CSyncDetailsDlg::ID_CHANGESET, CSyncDetailsDlg::OnChangeset)
  EVT_RADIOBUTTON(CSyncDetailsDlg::ID_DATE_TIME, CSyncDetailsDlg::OnDateTime)
  EVT_BUTTON(CSyncDetailsDlg::ID_CHANGESET_SELECT, CSyncDetailsDlg::OnChangesetSelect)
wxEND_EVENT_TABLE()

namespace {

void Warn(const wxString& strText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(VCM::CString(strText), wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

wxRadioButton* BoldRadio(wxWindow* pParent, int nId, const wxString& strLabel, long nStyle = 0)
{
  // The bold face is given before the control is made, so that its least
  // size is measured with it.
  wxRadioButton* pButton = new wxRadioButton;
  pButton->SetFont(pParent->GetFont().Bold());
  pButton->Create(pParent, nId, strLabel, wxDefaultPosition, wxDefaultSize, nStyle);
  return pButton;
}

} // namespace

CSyncDetailsDlg::CSyncDetailsDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos,
                                 VRW::TObjectRef<VRW::CWorkspace> workspace)
  : CDialog(pParent, wxID_ANY, L"Synchronise Details", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
            L"dialogBox"),
    m_pRepos(pRepos), m_tWorkspace(workspace), m_pChangesetText(nullptr), m_pChangesetButton(nullptr),
    m_pDatePicker(nullptr), m_pTimeText(nullptr), m_strTime(L"00:00:00"), m_bToLatest(true), m_bToChangeset(false),
    m_bToDateTime(false)
{
  Build();
  SetSynchroniseIcon();
  EnableInputs(false, false);
}

void CSyncDetailsDlg::SetSynchroniseIcon()
{
  const EImageId SYNCHRONISE = static_cast<EImageId>(142);
  if (CFrameBase* pFrame = GetMainFrameBase())
    SetIcons(pFrame->GetIconFromID(SYNCHRONISE));
}

void CSyncDetailsDlg::Build()
{
  wxBoxSizer* pTop = new wxBoxSizer(wxVERTICAL);
  pTop->Add(new wxStaticText(this, wxID_ANY,
                             L"Please select how the workspace files should be synchronised with the server."),
            0, wxALL, 8);
  wxRadioButton* pLatest = BoldRadio(this, ID_LATEST, L"To the &Latest revisions", wxRB_GROUP);
  pLatest->SetValidator(wxGenericValidator(&m_bToLatest));
  pTop->Add(pLatest, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  wxRadioButton* pChangeset = BoldRadio(this, ID_CHANGESET, L"To the revisions current when a Changeset was &submitted");
  pChangeset->SetValidator(wxGenericValidator(&m_bToChangeset));
  pTop->Add(pChangeset, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  wxBoxSizer* pChangesetRow = new wxBoxSizer(wxHORIZONTAL);
  pChangesetRow->Add(new wxStaticText(this, wxID_ANY, L"Changeset"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_pChangesetText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
  pChangesetRow->Add(m_pChangesetText, 0, wxALIGN_CENTER_VERTICAL);
  m_pChangesetButton = new wxButton(this, ID_CHANGESET_SELECT, L"...", wxDefaultPosition, wxSize(16, -1));
  pChangesetRow->Add(m_pChangesetButton, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
  pTop->Add(pChangesetRow, 0, wxLEFT | wxTOP, 30);
  wxRadioButton* pDateTime = BoldRadio(this, ID_DATE_TIME, L"To the revisions current at a specific &Date/Time");
  pDateTime->SetValidator(wxGenericValidator(&m_bToDateTime));
  pTop->Add(pDateTime, 0, wxLEFT | wxRIGHT | wxTOP, 8);
  wxBoxSizer* pTimeRow = new wxBoxSizer(wxHORIZONTAL);
  pTimeRow->Add(new wxStaticText(this, wxID_ANY, L"Date && Time"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
  m_pDatePicker = new wxDatePickerCtrl(this, wxID_ANY, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                       wxDP_DEFAULT, wxDefaultValidator, L"datectrl");
  pTimeRow->Add(m_pDatePicker, 0, wxALIGN_CENTER_VERTICAL);
  m_pTimeText = new wxTextCtrl(this, wxID_ANY, m_strTime, wxDefaultPosition, wxSize(80, -1), wxTE_CENTRE,
                               wxTextValidator(wxFILTER_NONE, &m_strTime));
  pTimeRow->Add(m_pTimeText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
  pTop->Add(pTimeRow, 0, wxLEFT | wxTOP, 30);
  pTop->Add(new wxStaticText(this, wxID_ANY,
                             L"This will overwrite any edits you have made to files which are not checked out. If "
                             L"this is undesirable\nplease run 'Check Consistency' first."),
            0, wxALL, 8);
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxRIGHT, 4);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"));
  pTop->Add(pButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
  SetSizerAndFit(pTop);
}

bool CSyncDetailsDlg::RunDialog()
{
  return ShowModal() == wxID_OK;
}

void CSyncDetailsDlg::EnableInputs(bool bChangeset, bool bDateTime)
{
  m_pChangesetText->Enable(bChangeset);
  m_pChangesetButton->Enable(bChangeset);
  m_pDatePicker->Enable(bDateTime);
  m_pTimeText->Enable(bDateTime);
}

bool CSyncDetailsDlg::KnowsChangeset(const VCM::CString& strText)
{
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  return workspace.IsOk() && workspace->GetChangeByID(strText).IsOk();
}

bool CSyncDetailsDlg::IsTimeFormat(const wxString& t)
{
  if (t.length() != 8 || t[2] != ':' || t[5] != ':')
    return false;
  for (size_t i : {0, 1, 3, 4, 6, 7})
    if (t[i] < '0' || t[i] > '9')
      return false;
  return true;
}

bool CSyncDetailsDlg::CheckTime()
{
  const wxString& t = m_strTime;
  // A letter read as a number would be 0, and the synchronisation would
  // run to a time nobody typed.
  if (!IsTimeFormat(t))
  {
    Warn(wxString::Format(L"'%s' is not a valid time format. The time must be in the format 00:00:00", t));
    return false;
  }
  const int nHour = wxAtoi(t.Mid(0, 2));
  const int nMinute = wxAtoi(t.Mid(3, 2));
  const int nSecond = wxAtoi(t.Mid(6, 2));
  if (nHour < 0 || nHour > 23)
    Warn(wxString::Format(L"'%s' is not a valid time format. The hour must be between 0 and 23", t));
  else if (nMinute < 0 || nMinute > 59)
    Warn(wxString::Format(L"'%s' is not a valid time format. The minutes must be between 0 and 59", t));
  else if (nSecond < 0 || nSecond > 59)
    Warn(wxString::Format(L"'%s' is not a valid time format. The seconds must be between 0 and 59", t));
  else
  {
    const wxDateTime date = m_pDatePicker->GetValue();
    m_tDateTime = VCM::CTimestamp(static_cast<uint16_t>(date.GetYear()), static_cast<uint16_t>(date.GetMonth() + 1),
                                  static_cast<uint16_t>(date.GetDay()), static_cast<uint16_t>(nHour),
                                  static_cast<uint16_t>(nMinute), static_cast<uint16_t>(nSecond), 0);
    if (m_tDateTime.IsSet())
      return true;
    Warn(L"Failed to set date/time for syncronize");
  }
  return false;
}

bool CSyncDetailsDlg::OnOk()
{
  if (!TransferDataFromWindow())
    return false;
  if (m_bToLatest)
    return true;
  if (m_bToChangeset)
  {
    const VCM::CString strText(m_pChangesetText->GetValue());
    if (KnowsChangeset(strText))
    {
      m_strChangeset = strText;
      return true;
    }
    Warn(wxString::Format(L"Couldn't find the submitted changeset '%s'", wxString(strText)));
    return false;
  }
  return m_bToDateTime && CheckTime();
}

void CSyncDetailsDlg::OnOkButton(wxCommandEvent& /*event*/)
{
  if (OnOk())
    EndModal(wxID_OK);
}

void CSyncDetailsDlg::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

void CSyncDetailsDlg::OnChangesetSelect(wxCommandEvent& /*event*/)
{
  CDlgSelectChangeset dialog(this, m_pRepos, m_tWorkspace, VCM::CString(m_pChangesetText->GetValue()));
  if (dialog.ShowModal() == wxID_OK)
    m_pChangesetText->ChangeValue(dialog.m_strSelectedChange);
}

void CSyncDetailsDlg::OnLatest(wxCommandEvent& /*event*/)
{
  EnableInputs(false, false);
}

void CSyncDetailsDlg::OnChangeset(wxCommandEvent& /*event*/)
{
  EnableInputs(true, false);
}

void CSyncDetailsDlg::OnDateTime(wxCommandEvent& /*event*/)
{
  EnableInputs(false, true);
}

} // namespace VWX
} // namespace KOLVEX
