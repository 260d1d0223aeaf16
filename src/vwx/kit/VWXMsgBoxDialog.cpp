#include "VWXMsgBoxDialog.h"

#include "VWXKitHost.h"
#include "VWXMsgBoxBase.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

const wchar_t PSZRESOURCEDLGNAME[] = L"MessageBox";

namespace {

const int MESSAGE_WRAP = 500;
const int EXTRA_WRAP = 550;
const int DIALOG_WIDTH = 620;
const int CHECKBOX_BORDER = 5;

struct TStyleButton
{
  const char* pszName;
  unsigned int nBit;
};

const TStyleButton STYLE_BUTTONS[] = {{"btnOK", wxOK}, {"btnCancel", wxCANCEL}, {"btnYes", wxYES}, {"btnNo", wxNO}};
// The most cautious answer first.
const TStyleButton FOCUS_ORDER[] = {{"btnNo", wxNO}, {"btnCancel", wxCANCEL}, {"btnYes", wxYES}, {"btnOK", wxOK}};

} // namespace

// The buttons are bound when the dialog is made, not in the static table:
// the resource's ids are numbered afresh each time the application starts.
wxBEGIN_EVENT_TABLE(CMessageBoxDialog, CDialog)
  EVT_CHECKBOX(wxID_ANY, CMessageBoxDialog::OnCheckbox)
wxEND_EVENT_TABLE()

CMessageBoxDialog::CMessageBoxDialog(wxWindow* pParent, CMessageBoxBase* pOwner, const VCM::CString& strCaption,
                                     const VCM::CString& strMessage, unsigned int nStyle,
                                     const VCM::CString& strConfirm, const VCM::CString& strExtra)
  : m_tResource(PSZRESOURCEDLGNAME), m_pOwner(pOwner), m_nStyle(nStyle), m_strConfirm(strConfirm),
    m_pCheckboxSizer(nullptr)
{
  Bind(wxEVT_BUTTON, &CMessageBoxDialog::OnYes, this, XRCID("btnYes"));
  Bind(wxEVT_BUTTON, &CMessageBoxDialog::OnNo, this, XRCID("btnNo"));
  Bind(wxEVT_BUTTON, &CMessageBoxDialog::OnOK, this, XRCID("btnOK"));
  Bind(wxEVT_BUTTON, &CMessageBoxDialog::OnCancel, this, XRCID("btnCancel"));
  Bind(wxEVT_UPDATE_UI, &CMessageBoxDialog::OnUpdateUI, this, XRCID("btnYes"));
  Bind(wxEVT_UPDATE_UI, &CMessageBoxDialog::OnUpdateUI, this, XRCID("btnOK"));
  if (!m_tResource.CreateDialog(this, pParent))
    return;
  if (!strCaption.empty())
    SetTitle(strCaption);
  ShowStyleImage();
  ShowStyleButtons();
  SetTexts(strMessage, strExtra);
  if (!m_strConfirm.empty())
    HighlightMsg();
  // Two-step creation skips the rule of the full constructor.
  ApplyStayOnTopRule();
  Fit();
}

CMessageBoxDialog::~CMessageBoxDialog() {}

void CMessageBoxDialog::ShowStyleImage()
{
  wxStaticBitmap* pImage = wxDynamicCast(FindWindow(XRCID("bmpImage")), wxStaticBitmap);
  if (pImage == nullptr)
    return;
  CImageFactory* pImages = CKitHost::GetImageFactory();
  const wxBitmap tBitmap = pImages != nullptr ? pImages->GetMessageBoxBitmap(m_nStyle) : wxNullBitmap;
  if (tBitmap.IsOk())
  {
    pImage->SetBitmap(tBitmap);
    pImage->Show();
  }
  else
    pImage->Hide();
}

void CMessageBoxDialog::ShowStyleButtons()
{
  for (const TStyleButton& tButton : STYLE_BUTTONS)
    if (wxWindow* pButton = FindWindow(XRCID(tButton.pszName)))
      pButton->Show((m_nStyle & tButton.nBit) != 0);
}

// Label texts, not mnemonics: a message naming "R&D" must show the "&".
void CMessageBoxDialog::SetTexts(const VCM::CString& strMessage, const VCM::CString& strExtra)
{
  if (wxStaticText* pMessage = wxDynamicCast(FindWindow(XRCID("stcMessage")), wxStaticText))
  {
    pMessage->SetLabelText(strMessage);
    pMessage->Wrap(MESSAGE_WRAP);
  }
  wxStaticText* pExtra = wxDynamicCast(FindWindow(XRCID("stcExtra")), wxStaticText);
  if (pExtra != nullptr && !strExtra.empty())
  {
    pExtra->SetLabelText(strExtra);
    pExtra->Wrap(EXTRA_WRAP);
    pExtra->Show();
  }
}

int CMessageBoxDialog::ShowModal()
{
  if (!IsCreated())
    return CDialog::ShowModal();
  if (!m_strConfirm.empty())
    AddCheckbox(CMessageBoxBase::ID_CONFIRM, m_strConfirm, false);
  Fit();
  FocusFirstAnswer();
  SetSize(-1, -1, DIALOG_WIDTH, -1, wxSIZE_USE_EXISTING);
  return CDialog::ShowModal();
}

// The most cautious answer the style offers takes the focus, so that a
// stray Enter does not confirm. A caller asking No as the default also
// has Enter answer No wherever the focus is (the check boxes included).
void CMessageBoxDialog::FocusFirstAnswer()
{
  if ((m_nStyle & wxNO_DEFAULT) != 0 && (m_nStyle & wxNO) != 0)
  {
    if (wxButton* pNo = wxDynamicCast(FindWindow(XRCID("btnNo")), wxButton))
    {
      pNo->SetDefault();
      pNo->SetFocus();
      return;
    }
  }
  for (const TStyleButton& tButton : FOCUS_ORDER)
  {
    if ((m_nStyle & tButton.nBit) == 0)
      continue;
    if (wxWindow* pButton = FindWindow(XRCID(tButton.pszName)))
      pButton->SetFocus();
    return;
  }
}

wxSizer* CMessageBoxDialog::GetCheckboxSizer()
{
  if (m_pCheckboxSizer == nullptr)
  {
    wxWindow* pExtra = FindWindow(XRCID("stcExtra"));
    m_pCheckboxSizer = pExtra != nullptr ? pExtra->GetContainingSizer() : nullptr;
    // A theme's layout without the extra text still takes the boxes.
    if (m_pCheckboxSizer == nullptr)
      m_pCheckboxSizer = GetSizer();
  }
  return m_pCheckboxSizer;
}

void CMessageBoxDialog::AddCheckbox(const int& nId, const VCM::CString& strLabel, bool bValue)
{
  if (!IsCreated())
    return;
  wxCheckBox* pBox = new wxCheckBox(this, nId, strLabel);
  pBox->SetValue(bValue);
  if (wxSizer* pSizer = GetCheckboxSizer())
    pSizer->Add(pBox, 0, wxTOP | wxBOTTOM, CHECKBOX_BORDER);
  m_mapCheckboxes.SetAt(nId, pBox);
}

wxCheckBox* CMessageBoxDialog::GetCheckbox(const int& nId) const
{
  wxCheckBox* pBox = nullptr;
  return m_mapCheckboxes.Lookup(nId, pBox) ? pBox : nullptr;
}

bool CMessageBoxDialog::GetCheckboxValue(const int& nId) const
{
  wxCheckBox* pBox = GetCheckbox(nId);
  return pBox != nullptr && pBox->GetValue();
}

void CMessageBoxDialog::SetCheckboxValue(const int& nId, bool bValue)
{
  if (wxCheckBox* pBox = GetCheckbox(nId))
    pBox->SetValue(bValue);
}

void CMessageBoxDialog::EnableCheckbox(const int& nId, bool bEnable)
{
  if (wxCheckBox* pBox = GetCheckbox(nId))
    pBox->Enable(bEnable);
}

void CMessageBoxDialog::HighlightMsg()
{
  if (wxWindow* pMessage = FindWindow(XRCID("stcMessage")))
    pMessage->SetForegroundColour(*wxRED);
}

void CMessageBoxDialog::UpdateCancelBtnText(const VCM::CString& strText)
{
  if (wxWindow* pCancel = FindWindow(XRCID("btnCancel")))
    pCancel->SetLabel(strText);
}

void CMessageBoxDialog::OnYes(wxCommandEvent& /*event*/)
{
  if (m_pOwner->ValidateOK())
    EndModal(wxID_YES);
}

void CMessageBoxDialog::OnNo(wxCommandEvent& /*event*/)
{
  EndModal(wxID_NO);
}

void CMessageBoxDialog::OnOK(wxCommandEvent& /*event*/)
{
  if (m_pOwner->ValidateOK())
    EndModal(wxID_OK);
}

void CMessageBoxDialog::OnCancel(wxCommandEvent& /*event*/)
{
  EndModal(wxID_CANCEL);
}

void CMessageBoxDialog::OnUpdateUI(wxUpdateUIEvent& event)
{
  wxCheckBox* pConfirm = GetCheckbox(CMessageBoxBase::ID_CONFIRM);
  event.Enable(pConfirm == nullptr || pConfirm->GetValue());
}

void CMessageBoxDialog::OnCheckbox(wxCommandEvent& event)
{
  if (GetCheckbox(event.GetId()) != nullptr)
    m_pOwner->CheckboxClicked(event.GetId(), event.IsChecked());
}

} // namespace VWX
} // namespace KOLVEX
