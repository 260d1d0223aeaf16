/*
 * Puts an edit control on the canvas and hands its style bits to the shared property code of
 * CWindowCtrlBase. Whether it has one line or several is settled in the constructor; an update
 * puts that back into the "Multiline" value before the shared code reads it.
 */
#include "VWETextCtrl.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CTextCtrl::atTextCtrlPropertyTable[] = {
  {wxTE_PROCESS_ENTER, L"Options", L"Process Enter", L"Whether an enter press will cause a new line or leave the control", L"wxTE_PROCESS_ENTER"},
  {wxTE_PROCESS_TAB, L"Options", L"Process Tab", L"Whether a tab press will cause a tab or leave the control", L"wxTE_PROCESS_TAB"},
  {wxTE_MULTILINE, L"Options", L"Multiline", L"Whether the text control has multiple lines", L"wxTE_MULTILINE"},
  {wxTE_PASSWORD, L"Options", L"Password Field", L"Whether the text control contains a password", L"wxTE_PASSWORD"},
  {wxTE_READONLY, L"Options", L"Readonly", L"Whether the text control is readonly", L"wxTE_READONLY"},
  {wxHSCROLL, L"Options", L"Horizontal Scrollbar", L"Whether the text control wraps text or creates a scroll bar", L"wxHSCROLL"},
  {-1, L"end", L"end", L"", L""},
};

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CTextCtrl)

wxBEGIN_EVENT_TABLE(CTextCtrl, wxTextCtrl)
  EVT_LEFT_DOWN(CTextCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CTextCtrl::CTextCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, bool bMultiLine)
  : wxTextCtrl(pParent->GetWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
               bMultiLine ? wxTE_MULTILINE : 0, wxDefaultValidator, wxTextCtrlNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlTextCtrl, childrenNone)
{
}

// The shared "Vertical Scrollbar" is switched off for this kind; it has no choice property, hence
// the null.
void CTextCtrl::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, nullptr, atTextCtrlPropertyTable, L"Vertical Scrollbar");
}

// The toolkit makes one-line and multi-line controls of different widgets,
// and treats a control whose style bit changed as the other one: the bit
// stays as the control was made.
void CTextCtrl::UpdateFromProperties(CProperties& properties)
{
  CPropertyNode* pNode = nullptr;
  // This must come before the call below, which works out the style word from the nodes. A control
  // made multi-line whose "Multiline" was unticked gets true back here and so keeps
  // wxTE_MULTILINE.
  if (properties.GetPropertyByName(L"Multiline", pNode, false))
    pNode->m_bValue = IsMultiLine();
  UpdateOwnProperties(properties, nullptr, atTextCtrlPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
