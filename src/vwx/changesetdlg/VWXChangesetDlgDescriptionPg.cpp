#include "VWXChangesetDlgDescriptionPg.h"

#include "VWXChangesetDlgData.h"
#include "VWXChangesetDlgDescriptionCtrl.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wxSize START_SIZE(200, 100);

} // namespace

CChangesetDlgDescriptionPg::CChangesetDlgDescriptionPg(CChangesetDlgData* pData, wxWindow* pParent)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER),
    m_pDescriptionCtrl(nullptr)
{
  long nStyle = wxTE_MULTILINE | wxTE_PROCESS_TAB | wxTE_RICH;
  if (!pData->CanEditDescription())
    nStyle |= wxTE_READONLY;
  // Made at a size its scroll bars fit in: until the page's sizer places
  // it, GTK lays a text made at the stand-in size out with bars below their
  // least length, and warns.
  m_pDescriptionCtrl = new CChangesetDlgDescriptionCtrl(this, wxID_ANY, VCM::CString(), wxDefaultPosition,
                                                        START_SIZE, nStyle, wxDefaultValidator);
  wxBoxSizer* pInner = new wxBoxSizer(wxVERTICAL);
  pInner->Add(m_pDescriptionCtrl, 1, wxEXPAND | wxTOP | wxBOTTOM, 2);
  VCM::CString strDescription;
  if (pData->GetDescription(strDescription))
    m_pDescriptionCtrl->SetValue(strDescription);
  else
    m_pDescriptionCtrl->SetNeedDescription(true);
  // A page just built holds nothing to save.
  m_pDescriptionCtrl->m_bDirty = false;
  wxBoxSizer* pOuter = new wxBoxSizer(wxVERTICAL);
  pOuter->Add(pInner, 1, wxEXPAND | wxLEFT | wxRIGHT, 2);
  SetSizer(pOuter);
  TransferDataToWindow();
}

VCM::CString CChangesetDlgDescriptionPg::GetDescription() const
{
  return m_pDescriptionCtrl != nullptr ? VCM::CString(m_pDescriptionCtrl->GetValue()) : VCM::CString();
}

} // namespace VWX
} // namespace KOLVEX
