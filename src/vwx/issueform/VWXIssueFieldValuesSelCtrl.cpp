/*
 * Edits the values directly in the check list, with no second copy of them: the buttons change its
 * rows and GetValuesString reads them back. The constructor copies the field's values and default
 * into the controls, and the field itself is not touched afterwards. New and Update take the
 * trimmed text of the text box and let IsUsable judge it, while Delete needs only a selected row.
 * After a change all three refill the default box's choices.
 */
#include "VWXIssueFieldValuesSelCtrl.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace KOLVEX {
namespace VWX {

CIssueFieldValuesSelCtrl::CIssueFieldValuesSelCtrl(wxWindow* pParent, const VRO::TIssueField& field, bool bCheckable)
  : wxPanel(pParent, wxID_ANY)
{
  wxArrayString astrValues;
  VCM::CString strValue;
  // The enumeration's place, carried from one call to the next.
  int nPosition = 0;
  for (bool bMore = field.GetFirstEnumValue(strValue, nPosition); bMore;
       bMore = field.GetNextEnumValue(strValue, nPosition))
    astrValues.Add(strValue);
  // Without check boxes the list still shows the values; a plain check
  // list is what both ways need of it.
  m_pList = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, astrValues, bCheckable ? 0 : wxLB_SINGLE);
  m_pList->SetName(L"values");
  m_pValue = new wxTextCtrl(this, wxID_ANY);
  m_pValue->SetName(L"value");
  wxButton* pNew = new wxButton(this, wxID_ANY, L"&New");
  wxButton* pUpdate = new wxButton(this, wxID_ANY, L"&Update");
  wxButton* pDelete = new wxButton(this, wxID_ANY, L"&Delete");
  pNew->SetName(L"btnNew");
  pUpdate->SetName(L"btnUpdate");
  pDelete->SetName(L"btnDelete");
  // Not read-only, so the default may be a text that the list does not hold.
  m_pDefault = new wxComboBox(this, wxID_ANY, field.strDefault, wxDefaultPosition, wxDefaultSize, astrValues);
  m_pDefault->SetName(L"default");
  m_pDefault->SetValue(field.strDefault);

  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  for (wxButton* pButton : {pNew, pUpdate, pDelete})
    pButtons->Add(pButton, 0, wxALL, 5);
  wxBoxSizer* pDefaultRow = new wxBoxSizer(wxHORIZONTAL);
  pDefaultRow->Add(new wxStaticText(this, wxID_ANY, L"Default:"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
  pDefaultRow->Add(m_pDefault, 1, wxALL, 5);
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pList, 1, wxEXPAND | wxALL, 5);
  pSizer->Add(m_pValue, 0, wxEXPAND | wxALL, 5);
  pSizer->Add(pButtons, 0);
  pSizer->Add(pDefaultRow, 0, wxEXPAND);
  SetSizer(pSizer);

  // Selecting a row raises this event; ticking its box raises another one, which is not handled
  // here.
  m_pList->Bind(wxEVT_LISTBOX, &CIssueFieldValuesSelCtrl::OnSelect, this);
  pNew->Bind(wxEVT_BUTTON, &CIssueFieldValuesSelCtrl::OnNew, this);
  pUpdate->Bind(wxEVT_BUTTON, &CIssueFieldValuesSelCtrl::OnUpdate, this);
  pDelete->Bind(wxEVT_BUTTON, &CIssueFieldValuesSelCtrl::OnDelete, this);
}

VCM::CString CIssueFieldValuesSelCtrl::GetValuesString() const
{
  wxString strValues;
  // The separator goes before every row but the first: rows A, B and C give "A;B;C", and an empty
  // list gives an empty text.
  for (unsigned int i = 0; i < m_pList->GetCount(); ++i)
    strValues += (i == 0 ? wxString() : wxString(L";")) + m_pList->GetString(i);
  return VCM::CString(strValues);
}

VCM::CString CIssueFieldValuesSelCtrl::GetDefault() const
{
  return VCM::CString(m_pDefault->GetValue());
}

bool CIssueFieldValuesSelCtrl::IsUsable(const wxString& strValue, int nExcept) const
{
  if (strValue.empty() || strValue.find_first_of(L";|") != wxString::npos)
    return false;
  // The comparison minds case, so "Open" and "open" are two values. The row nExcept may already
  // hold the text: updating row 2 to its own text finds 2 and passes, while finding it in row 0
  // refuses it. A new value passes wxNOT_FOUND and has no such row.
  const int nFound = m_pList->FindString(strValue, true);
  return nFound == wxNOT_FOUND || nFound == nExcept;
}

void CIssueFieldValuesSelCtrl::AddValue()
{
  const wxString strValue = m_pValue->GetValue().Strip(wxString::both);
  if (!IsUsable(strValue, wxNOT_FOUND))
    return;
  // Append returns the new row's index; selecting it makes Update and Delete act on the value just
  // added.
  m_pList->SetSelection(m_pList->Append(strValue));
  RefillDefaults();
}

void CIssueFieldValuesSelCtrl::UpdateValue()
{
  const int nAt = m_pList->GetSelection();
  const wxString strValue = m_pValue->GetValue().Strip(wxString::both);
  if (nAt == wxNOT_FOUND || !IsUsable(strValue, nAt))
    return;
  // Read before the text is replaced and set again after it, so that the row keeps its tick
  // whatever SetString does to it.
  const bool bTicked = m_pList->IsChecked(static_cast<unsigned int>(nAt));
  m_pList->SetString(static_cast<unsigned int>(nAt), strValue);
  m_pList->Check(static_cast<unsigned int>(nAt), bTicked);
  RefillDefaults();
}

void CIssueFieldValuesSelCtrl::DeleteValue()
{
  const int nAt = m_pList->GetSelection();
  if (nAt == wxNOT_FOUND)
    return;
  m_pList->Delete(static_cast<unsigned int>(nAt));
  RefillDefaults();
}

void CIssueFieldValuesSelCtrl::RefillDefaults()
{
  // Saved first, since replacing the choices may clear the text. It is put back even if its value
  // has just been deleted or renamed in the list.
  const wxString strDefault = m_pDefault->GetValue();
  m_pDefault->Set(m_pList->GetStrings());
  m_pDefault->SetValue(strDefault);
}

void CIssueFieldValuesSelCtrl::OnSelect(wxCommandEvent& event)
{
  // ChangeValue, unlike SetValue, sends no text event.
  m_pValue->ChangeValue(event.GetString());
}

void CIssueFieldValuesSelCtrl::OnNew(wxCommandEvent&)
{
  AddValue();
}

void CIssueFieldValuesSelCtrl::OnUpdate(wxCommandEvent&)
{
  UpdateValue();
}

void CIssueFieldValuesSelCtrl::OnDelete(wxCommandEvent&)
{
  DeleteValue();
}

} // namespace VWX
} // namespace KOLVEX
