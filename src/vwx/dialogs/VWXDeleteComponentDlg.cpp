#include "VWXDeleteComponentDlg.h"

#include <wx/defs.h>

namespace KOLVEX {
namespace VWX {

CDeleteComponentDlg::CDeleteComponentDlg(wxWindow* pParent, const VCM::CString& strCheckboxLabel)
  : CMessageBoxBase(pParent, L"Remove Shared Folder", L"Are you sure you want to remove the shared folder?",
                    wxOK | wxCANCEL | wxICON_EXCLAMATION, L"MsgComponentDelete", VCM::CString(), VCM::CString()),
    m_strCheckboxLabel(strCheckboxLabel), m_bCheckboxValue(true)
{
}

bool CDeleteComponentDlg::Initialise(int& /*nResult*/)
{
  m_bCheckboxValue = LoadValue(ID_CHECKBOX, true);
  AddCheckbox(ID_CHECKBOX, m_strCheckboxLabel, m_bCheckboxValue);
  return false;
}

void CDeleteComponentDlg::Finalise(int /*nResult*/)
{
  m_bCheckboxValue = GetCheckboxValue(ID_CHECKBOX);
  SaveValue(ID_CHECKBOX, m_bCheckboxValue);
}

} // namespace VWX
} // namespace KOLVEX
