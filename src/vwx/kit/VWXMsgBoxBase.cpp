#include "VWXMsgBoxBase.h"

#include "VWXDlgConfig.h"
#include "VWXMsgBoxDialog.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

CMessageBoxBase::CMessageBoxBase(wxWindow* pParent, const VCM::CString& strCaption, const VCM::CString& strMessage,
                                 unsigned int nStyle, const VCM::CString& strName, const VCM::CString& strConfirm,
                                 const VCM::CString& strExtra)
  : m_strName(strName), m_nStyle(nStyle), m_strConfirm(strConfirm), m_pDialog(nullptr), m_pStockDialog(nullptr)
{
  if (!m_strName.empty() || !m_strConfirm.empty())
    m_pDialog = CreateDialog(pParent, strCaption, strMessage, strExtra);
  if (m_pDialog == nullptr)
    CreateStockDialog(pParent, strCaption, strMessage, strExtra);
}

CMessageBoxBase::~CMessageBoxBase()
{
  delete m_pDialog;
  delete m_pStockDialog;
}

void CMessageBoxBase::CreateStockDialog(wxWindow* pParent, const VCM::CString& strCaption,
                                        const VCM::CString& strMessage, const VCM::CString& strExtra)
{
  m_pStockDialog = new wxMessageDialog(pParent, strMessage, strCaption, m_nStyle | wxSTAY_ON_TOP);
  if (!strExtra.empty())
    m_pStockDialog->SetExtendedMessage(strExtra);
}

// A dialog whose resource could not be loaded has no window and must never
// be shown.
CMessageBoxDialog* CMessageBoxBase::CreateDialog(wxWindow* pParent, const VCM::CString& strCaption,
                                                 const VCM::CString& strMessage, const VCM::CString& strExtra)
{
  CMessageBoxDialog* pDialog =
    new CMessageBoxDialog(pParent, this, strCaption, strMessage, m_nStyle, m_strConfirm, strExtra);
  if (pDialog->IsCreated())
    return pDialog;
  delete pDialog;
  return nullptr;
}

int CMessageBoxBase::ShowModal()
{
  int nResult = 0;
  if (Initialise(nResult))
    return nResult;
  if (m_pStockDialog != nullptr)
    nResult = m_pStockDialog->ShowModal();
  else if (m_pDialog != nullptr)
    nResult = m_pDialog->ShowModal();
  Finalise(nResult);
  return nResult;
}

bool CMessageBoxBase::Initialise(int& /*nResult*/)
{
  return false;
}

void CMessageBoxBase::Finalise(int /*nResult*/) {}

void CMessageBoxBase::CheckboxClicked(const int& /*nId*/, bool /*bChecked*/) {}

bool CMessageBoxBase::ValidateOK()
{
  return true;
}

void CMessageBoxBase::AddCheckbox(const int& nId, const VCM::CString& strLabel, bool bValue)
{
  if (MoveToOwnDialog())
    m_pDialog->AddCheckbox(nId, strLabel, bValue);
}

bool CMessageBoxBase::MoveToOwnDialog()
{
  if (m_pDialog == nullptr && m_pStockDialog != nullptr)
  {
    m_pDialog = CreateDialog(m_pStockDialog->GetParent(), m_pStockDialog->GetCaption(), m_pStockDialog->GetMessage(),
                             m_pStockDialog->GetExtendedMessage());
    if (m_pDialog == nullptr)
      return false;
    delete m_pStockDialog;
    m_pStockDialog = nullptr;
  }
  return m_pDialog != nullptr;
}

bool CMessageBoxBase::GetCheckboxValue(const int& nId) const
{
  return m_pDialog != nullptr && m_pDialog->GetCheckboxValue(nId);
}

void CMessageBoxBase::SetCheckboxValue(const int& nId, bool bValue)
{
  if (m_pDialog != nullptr)
    m_pDialog->SetCheckboxValue(nId, bValue);
}

void CMessageBoxBase::EnableCheckbox(const int& nId, bool bEnable)
{
  if (m_pDialog != nullptr)
    m_pDialog->EnableCheckbox(nId, bEnable);
}

void CMessageBoxBase::HighlightMsg()
{
  if (m_pDialog != nullptr)
    m_pDialog->HighlightMsg();
}

void CMessageBoxBase::UpdateCancelBtnText(const VCM::CString& strText)
{
  if (m_pDialog != nullptr)
    m_pDialog->UpdateCancelBtnText(strText);
}

VCM::CString CMessageBoxBase::GetConfigLabel(const int& nId) const
{
  VCM::CString strLabel;
  strLabel.DoFormatUnicode(L"Checkbox%d", nId);
  return strLabel;
}

bool CMessageBoxBase::LoadValue(const int& nId, bool bDefault) const
{
  if (m_strName.empty())
    return bDefault;
  bool bValue = bDefault;
  CDlgConfig(m_strName, 0, 0).Read(GetConfigLabel(nId), &bValue, bDefault);
  return bValue;
}

void CMessageBoxBase::SaveValue(const int& nId, bool bValue) const
{
  if (!m_strName.empty())
    CDlgConfig(m_strName, 0, 0).Write(GetConfigLabel(nId), bValue);
}

} // namespace VWX
} // namespace KOLVEX
