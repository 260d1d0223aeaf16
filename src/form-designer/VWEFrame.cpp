#include "VWEFrame.h"

#include "VWEDisplayPanel.h"
#include "VWEFieldTypes.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

// The canvas is built suspended; the designer records from here on.
CFrame::CFrame(wxWindow* pParent, IFieldSource* pFieldSource)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, wxPanelNameStr),
    m_pDisplayPanel(nullptr), m_pDisplayTree(nullptr), m_pFieldSource(pFieldSource)
{
  m_pDisplayPanel = new CDisplayPanel(this, this);
  SetMinSize(wxSize(200, 200));
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pDisplayPanel, 1, wxEXPAND, 0);
  SetSizer(pSizer);
  Layout();
  m_pDisplayPanel->m_tHistory.m_nActiveState = CHistory::stateRecording;
}

// The canvas asks the frame for the tree while it empties its clipboard, so
// it goes while the frame is still whole.
CFrame::~CFrame()
{
  m_pDisplayTree = nullptr;
  delete m_pDisplayPanel;
  m_pDisplayPanel = nullptr;
}

void CFrame::GetFields(CCtrlBase::TCtrlType eKind, const VCM::CString& strCurrentField,
                       VCM::CArray<VCM::CString>& astrNames, wxArrayInt& anIds, int& nSelected)
{
  if (m_pFieldSource != nullptr)
    m_pFieldSource->GetFields(eKind, strCurrentField, astrNames, anIds, nSelected);
}

bool CFrame::GetFieldTypeForCtrl(CCtrlBase::TCtrlType eKind, VDB::TIssueValueType eType)
{
  return VWE::GetFieldTypeForCtrl(eKind, eType);
}

bool CFrame::LoadFromXrc(const VCM::CString& strXrc, bool bKeepModified)
{
  const bool bLoaded = m_pDisplayPanel->LoadFromXrc(strXrc, bKeepModified);
  Layout();
  return bLoaded;
}

VCM::CString CFrame::GetXRCText()
{
  return m_pDisplayPanel->GenerateXRC();
}

} // namespace VWE
} // namespace KOLVEX
