/*
 * Runs one modal edit of a control's properties. The constructor has the control fill the set and
 * the set build the grid; nothing goes back to the control until OK. OnOk reads the grid into the
 * set first, because CheckField judges the set and not the grid. It then either restores the
 * earlier set or applies the new one, records both for undo and closes.
 */
#include "VWEPropertiesDlg.h"

#include "VWECtrlBase.h"
#include "VWEDisplayPanel.h"
#include "VWEFrame.h"
#include "VWEHistoryNode.h"
#include "VWEPropertyNode.h"
#include "VWXApplication.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>

namespace KOLVEX {
namespace VWE {

namespace {

const int GRID_BORDER = 5;
const int OK_BORDER = 6;

// Goes through the application object when there is one and falls back to the toolkit's own
// message box when there is none.
int ShowMessage(const VCM::CString& strMessage, long nStyle)
{
  if (VWX::CApplication* pApp = VWX::CApplication::GetInstance())
    return pApp->DisplayMessage(strMessage, nStyle, nullptr, VCM::CString(), VCM::CString());
  return wxMessageBox(strMessage, wxEmptyString, nStyle);
}

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(CPropertiesDlg, VWX::CDialog)
  EVT_BUTTON(wxID_OK, CPropertiesDlg::OnOk)
wxEND_EVENT_TABLE()
// clang-format on

CPropertiesDlg::CPropertiesDlg(CFrame* pFrame, CCtrlBase* pCtrl)
  : VWX::CDialog(pFrame, wxID_ANY, L"Properties", wxDefaultPosition, wxDefaultSize,
                 wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, L"dialogBox"),
    m_pFrame(pFrame), m_pCtrl(pCtrl), m_pGrid(nullptr), m_tConfig(L"XRCCtrlProps", 0, 0)
{
  m_tConfig.Initialise(static_cast<wxTopLevelWindow*>(this), VWX::CDlgConfig::eSizeMedium);
  // The order matters: the grid is built from the nodes this call puts in the set, and
  // CreateLayout then places m_pGrid, which is still null before GetPropertyGrid.
  m_pCtrl->GetProperties(m_tProperties);
  m_pGrid = m_tProperties.GetPropertyGrid(this);
  CreateLayout();
}

CPropertiesDlg::~CPropertiesDlg() {}

void CPropertiesDlg::CreateLayout()
{
  wxBoxSizer* pButtons = new wxBoxSizer(wxHORIZONTAL);
  pButtons->Add(new wxButton(this, wxID_OK, L"&OK"), 0, wxRIGHT, OK_BORDER);
  pButtons->Add(new wxButton(this, wxID_CANCEL, L"&Cancel"), 0, 0, 0);
  wxBoxSizer* pMain = new wxBoxSizer(wxVERTICAL);
  // Centring means nothing to an expanded item, and the toolkit asserts on
  // the pair.
  pMain->Add(m_pGrid, 1, wxEXPAND | wxALL, GRID_BORDER);
  pMain->Add(pButtons, 0, wxALIGN_RIGHT, 0);
  // From here the dialog owns pMain, and pMain owns the button row, so neither sizer is deleted by
  // hand.
  SetSizer(pMain);
}

bool CPropertiesDlg::IsFieldBeingUsed(CCtrlBase* pCtrl, const VCM::CString& strField, int32_t nSkipId)
{
  if (pCtrl == nullptr)
    return false;
  const VCM::CString& strOwn = pCtrl->GetField();
  // The skipped control is passed over only itself; its children are still searched below. A
  // control without a field matches nothing, and "Summary" clashes with "SUMMARY".
  if (pCtrl->GetCtrlId() != nSkipId && !strOwn.empty() && strOwn.CmpNoCase(strField) == 0 &&
      !pCtrl->CanHaveDuplicateField())
    return true;
  int nPos = 0;
  for (CCtrlBase* pChild = pCtrl->GetFirstChild(nPos); pChild != nullptr; pChild = pCtrl->GetNextChild(nPos))
    if (IsFieldBeingUsed(pChild, strField, nSkipId))
      return true;
  return false;
}

bool CPropertiesDlg::CheckField()
{
  CPropertyNode* pField = nullptr;
  if (!m_tProperties.GetPropertyByName(L"Field", pField, false) || pField->m_strValue.empty() ||
      m_pCtrl->CanHaveDuplicateField())
    return true;
  CDisplayPanel* pCanvas = m_pFrame->m_pDisplayPanel;
  if (!IsFieldBeingUsed(pCanvas->m_pRootCtrl, pField->m_strValue, m_pCtrl->GetCtrlId()))
    return true;
  VCM::CString strMessage;
  strMessage.DoFormatUnicode(L"The field '%s' is being used by another control", pField->m_strValue.wc_str());
  ShowMessage(strMessage, wxOK | wxICON_EXCLAMATION);
  return false;
}

// A refused field puts the set back and keeps the dialog open, the grid
// still showing what was typed.
void CPropertiesDlg::OnOk(wxCommandEvent&)
{
  CProperties tBefore = m_tProperties.UpdateFromGrid(m_pGrid);
  if (!CheckField())
  {
    m_tProperties = tBefore;
    return;
  }
  m_pCtrl->UpdateFromProperties(m_tProperties);
  // Recorded after the control has taken the values, so the entry holds the set as
  // UpdateFromProperties left it. The entry names the control by id, not by pointer.
  m_pFrame->m_pDisplayPanel->m_tHistory.NewAction(CHistoryNode(m_pCtrl->GetCtrlId(), tBefore, m_tProperties));
  m_tConfig.Finalise(static_cast<wxTopLevelWindow*>(this));
  EndModal(wxID_OK);
}

} // namespace VWE
} // namespace KOLVEX
