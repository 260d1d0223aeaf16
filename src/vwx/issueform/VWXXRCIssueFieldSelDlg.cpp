/*
 * Turns the value text of one issue field into ticked rows and the ticked rows back into such a
 * text. The constructor picks one of two controls, a values editor or a plain check list, and
 * GetList hides which one it was. OnPreModal then ticks the rows named in the initial text,
 * filling the plain list first. GetValues joins the ticked rows again and, with the editor in use,
 * also sends its changes to the server. The connection is looked up afresh through the node
 * factory each time, so it may be missing at any of these steps.
 */
#include "VWXXRCIssueFieldSelDlg.h"

#include "VCMBriefDescription.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROGroupEnum.h"
#include "VROIssueFieldEnum.h"
#include "VROUserEnum.h"
#include "VWXApplication.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXIssueFieldValuesSelCtrl.h"
#include "VWXReposNodeFactory.h"
#include "VWXUserIssueXRCPanel.h"

#include <wx/accel.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Null when the factory or its connection factory is missing, so callers test one pointer instead
// of the whole chain.
VRM::CConnectionProxy* ProxyOf(CReposNodeFactory* pFactory)
{
  CConnectionNodeFactory* pConnections = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  return pConnections != nullptr ? pConnections->GetConnection() : nullptr;
}

// Without a proxy this gives an empty reference, which callers detect with IsOk before they ask
// for an enumerator.
VRW::TObjectInvokeRef<VRM::CConnection> OnlineOf(CReposNodeFactory* pFactory)
{
  VRM::CConnectionProxy* pProxy = ProxyOf(pFactory);
  return pProxy != nullptr ? pProxy->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
}

// The "|"-separated parts of a value text.
wxArrayString Parts(const VCM::CString& strValues)
{
  // The null escape character switches off wxSplit's default backslash escaping, so a backslash in
  // a value stays an ordinary character.
  return wxSplit(strValues, L'|', L'\0');
}

} // namespace

// Exactly one of m_pList and m_pEditor is set here, and the other methods branch on m_pEditor. A
// users field gets the plain list whatever the access word says, and so does any field when there
// is no proxy to read that word from.
CXRCIssueFieldSelDlg::CXRCIssueFieldSelDlg(wxWindow* pParent, CReposNodeFactory* pFactory,
                                           const VRO::TIssueField& field, const VCM::CString& strValues)
  : CDialog(pParent, wxID_ANY, L"Select Values", wxDefaultPosition, wxDefaultSize,
            wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, L"dialogBox"),
    m_pFactory(pFactory), m_pList(nullptr), m_pEditor(nullptr), m_tField(field),
    m_strValues(strValues), m_tConfig(L"XRCIssueFieldSelDlg", 0, 0)
{
  m_tConfig.Initialise(static_cast<wxTopLevelWindow*>(this), CDlgConfig::eSizeSmall);
  // The accelerator makes Escape arrive as a menu event with the id wxID_CANCEL, which is why
  // OnCancel is bound to wxEVT_MENU as well as to the button.
  wxAcceleratorEntry aEntries[1];
  aEntries[0].Set(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CANCEL);
  SetAcceleratorTable(wxAcceleratorTable(1, aEntries));

  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  VRM::CConnectionProxy* pProxy = ProxyOf(pFactory);
  if (m_tField.eValueType != VDB::issueValueUsers && pProxy != nullptr &&
      (pProxy->GetConnectionAccess() & ACCESS_EDIT_VALUES) != 0)
  {
    m_pEditor = new CIssueFieldValuesSelCtrl(this, m_tField, true);
    pSizer->Add(m_pEditor, 1, wxEXPAND | wxALL, 5);
  }
  else
  {
    m_pList = new wxCheckListBox(this, wxID_ANY);
    m_pList->SetName(L"values");
    pSizer->Add(m_pList, 1, wxEXPAND);
  }
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxALL, 5);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0, wxALL, 5);
  pSizer->Add(pButtons, 0, wxEXPAND);
  SetSizer(pSizer);

  Bind(wxEVT_BUTTON, &CXRCIssueFieldSelDlg::OnOK, this, wxID_OK);
  Bind(wxEVT_BUTTON, &CXRCIssueFieldSelDlg::OnCancel, this, wxID_CANCEL);
  Bind(wxEVT_MENU, &CXRCIssueFieldSelDlg::OnCancel, this, wxID_CANCEL);
}

CXRCIssueFieldSelDlg::~CXRCIssueFieldSelDlg()
{
  m_tConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
}

wxCheckListBox* CXRCIssueFieldSelDlg::GetList() const
{
  return m_pEditor != nullptr ? m_pEditor->GetList() : m_pList;
}

// Ticks are matched by exact, case-sensitive text, so "red" does not tick a row "Red". An initial
// value without a matching row is not shown anywhere and is therefore absent from what GetValues
// returns.
void CXRCIssueFieldSelDlg::OnPreModal()
{
  CDialog::OnPreModal();
  const wxArrayString astrInitial = Parts(m_strValues);
  if (m_pEditor != nullptr)
  {
    if (m_tField.eValueType != VDB::issueValueEnumeration)
      return;
    wxCheckListBox* pList = m_pEditor->GetList();
    for (const wxString& strPart : astrInitial)
    {
      // FindString answers wxNOT_FOUND, a negative number, for an unknown value; it must be sorted
      // out before the cast to unsigned would turn it into a huge row index.
      const int nAt = pList->FindString(strPart, true);
      if (nAt != wxNOT_FOUND)
        pList->Check(static_cast<unsigned int>(nAt));
    }
    return;
  }
  if (m_tField.eValueType == VDB::issueValueEnumeration)
  {
    // The enumeration's texts come from the dialog's own copy of the field, so this list fills
    // without a connection. nPosition carries the place from one call to the next.
    VCM::CString strValue;
    int nPosition = 0;
    for (bool bMore = m_tField.GetFirstEnumValue(strValue, nPosition); bMore;
         bMore = m_tField.GetNextEnumValue(strValue, nPosition))
    {
      const unsigned int nAt = static_cast<unsigned int>(m_pList->Append(strValue));
      m_pList->Check(nAt, astrInitial.Index(strValue, true) != wxNOT_FOUND);
    }
  }
  else if (m_tField.eValueType == VDB::issueValueUsers)
    FillUsers();
}

// Leaves the list empty unless both enumerators are there, so users are not shown without groups;
// GetValues then returns an empty text.
void CXRCIssueFieldSelDlg::FillUsers()
{
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineOf(m_pFactory);
  VRO::CUserEnum* pUsers = connection.IsOk() ? connection->GetUserEnum() : nullptr;
  VRO::CGroupEnum* pGroups = connection.IsOk() ? connection->GetGroupEnum() : nullptr;
  if (pUsers == nullptr || pGroups == nullptr)
    return;
  const wxArrayString astrInitial = Parts(m_strValues);
  VRO::TUser user;
  unsigned int nPosition = 0;
  for (bool bMore = pUsers->GetFirst(user, nPosition); bMore; bMore = pUsers->GetNext(user, nPosition))
  {
    // The row may show a description after the name, but the tick below is decided by the bare
    // name, because that is what the value text holds. GetValues has to undo this decoration
    // through GetRowValue.
    const wxString strRow =
      user.strDescription.empty()
        ? wxString(user.strName)
        : wxString::Format(L"%s%s", user.strName.wc_str(), VCM::GetBriefDescription(user.strDescription, true).wc_str());
    const unsigned int nAt = static_cast<unsigned int>(m_pList->Append(strRow));
    m_pList->Check(nAt, astrInitial.Index(user.strName, true) != wxNOT_FOUND);
  }
  VRO::TGroup group;
  for (bool bMore = pGroups->GetFirst(group, nPosition); bMore; bMore = pGroups->GetNext(group, nPosition))
  {
    const unsigned int nAt = static_cast<unsigned int>(m_pList->Append(wxString::Format(L"%s [Group]", group.strName.wc_str())));
    m_pList->Check(nAt, astrInitial.Index(group.strName, true) != wxNOT_FOUND);
  }
}

// Rows A, B and C with A and C ticked give "A|C"; no ticks give an empty text. The texts are
// collected before the editor's changes are sent, and a failed update does not alter the result.
VCM::CString CXRCIssueFieldSelDlg::GetValues()
{
  wxCheckListBox* pList = GetList();
  wxString strResult;
  for (unsigned int i = 0; i < pList->GetCount(); ++i)
  {
    if (!pList->IsChecked(i))
      continue;
    const wxString strRow = pList->GetString(i);
    const wxString strValue =
      m_tField.eValueType == VDB::issueValueUsers ? wxString(CUserIssueXRCPanel::GetRowValue(strRow)) : strRow;
    strResult += (strResult.empty() ? wxString() : wxString(L"|")) + strValue;
  }
  if (m_pEditor != nullptr)
    SendEditedValues();
  return VCM::CString(strResult);
}

// What the editor changed goes to the server once: the dialog's copy of the
// field takes the new texts as they are sent, refused or not, so only a
// missing connection makes a later read try again.
void CXRCIssueFieldSelDlg::SendEditedValues()
{
  // The editor's texts are compared with the dialog's copy of the field, so an untouched editor
  // causes no server call and no message.
  const VCM::CString strValues = m_pEditor->GetValuesString();
  const VCM::CString strDefault = m_pEditor->GetDefault();
  if (strValues == m_tField.strValues && strDefault == m_tField.strDefault)
    return;
  VRW::TObjectInvokeRef<VRM::CConnection> connection = OnlineOf(m_pFactory);
  VRO::CIssueFieldEnum* pFields = connection.IsOk() ? connection->GetIssueFieldEnum() : nullptr;
  if (pFields != nullptr)
  {
    // The copy is changed before the call because UpdateIssueField takes the whole field. It also
    // makes the comparison above find no difference the next time GetValues runs.
    m_tField.strValues = strValues;
    m_tField.strDefault = strDefault;
    if (pFields->UpdateIssueField(m_tField) == 0)
      return;
  }
  // Reached both without a field enumerator and after a nonzero answer from UpdateIssueField; zero
  // means success.
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(L"Failed to update issue field values. Please consult the event log for further details.",
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// Nothing is collected or sent here: the ticks stay in the control until GetValues reads them, so
// the dialog object must still exist then.
void CXRCIssueFieldSelDlg::OnOK(wxCommandEvent&)
{
  EndModal(wxID_OK);
}

void CXRCIssueFieldSelDlg::OnCancel(wxCommandEvent&)
{
  EndModal(wxID_CANCEL);
}

} // namespace VWX
} // namespace KOLVEX
