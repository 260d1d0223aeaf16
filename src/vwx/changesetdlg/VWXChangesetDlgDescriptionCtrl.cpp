#include "VWXChangesetDlgDescriptionCtrl.h"

#include <wx/utils.h>

namespace KOLVEX {
namespace VWX {

const wchar_t CChangesetDlgDescriptionCtrl::PROMPT[] = L"<<Enter description here>>";

wxBEGIN_EVENT_TABLE(CChangesetDlgDescriptionCtrl, CText)
  EVT_TEXT(wxID_ANY, CChangesetDlgDescriptionCtrl::OnEditDescription)
  EVT_SET_FOCUS(CChangesetDlgDescriptionCtrl::OnSetFocus)
  EVT_LEFT_DOWN(CChangesetDlgDescriptionCtrl::OnLeftDown)
  EVT_IDLE(CChangesetDlgDescriptionCtrl::OnIdle)
wxEND_EVENT_TABLE()

CChangesetDlgDescriptionCtrl::CChangesetDlgDescriptionCtrl(wxWindow* pParent, int nId, const VCM::CString& strValue,
                                                           const wxPoint& tPosition, const wxSize& tSize, long nStyle,
                                                           const wxValidator& tValidator)
  : CText(pParent, nId, strValue, tPosition, tSize, nStyle, tValidator, wxTextCtrlNameStr), m_bDirty(false),
    m_bNeedDescription(false), m_bSelectAllPending(false)
{
}

void CChangesetDlgDescriptionCtrl::SetNeedDescription(bool bNeed)
{
  if (bNeed)
    ChangeValue(PROMPT);
  m_bNeedDescription = bNeed;
}

// Consumed here: the owner asks the mark, no parent needs the event.
void CChangesetDlgDescriptionCtrl::OnEditDescription(wxCommandEvent&)
{
  m_bDirty = true;
  m_bNeedDescription = false;
}

void CChangesetDlgDescriptionCtrl::OnSetFocus(wxFocusEvent& event)
{
  if (m_bNeedDescription)
    m_bSelectAllPending = true;
  event.Skip();
}

// On the prompt the press is the control's own: the toolkit would select on
// the press (a drag, a word, or the prompt kept selected to be dragged
// away) while the button is still held. The control takes the focus the
// press would have given, shows no selection and selects the prompt once
// the buttons are up.
void CChangesetDlgDescriptionCtrl::OnLeftDown(wxMouseEvent& event)
{
  if (!m_bNeedDescription)
  {
    event.Skip();
    return;
  }
  m_bSelectAllPending = true;
  SetFocus();
  SetInsertionPoint(GetLastPosition());
}

// A selection made while a button is held would be undone by the
// toolkit's own handling of the release.
void CChangesetDlgDescriptionCtrl::OnIdle(wxIdleEvent& event)
{
  event.Skip();
  if (!m_bSelectAllPending)
    return;
  const wxMouseState tMouse = wxGetMouseState();
  if (tMouse.LeftIsDown() || wxGetMouseState().RightIsDown())
    return;
  m_bSelectAllPending = false;
  SetSelection(-1, -1);
}

} // namespace VWX
} // namespace KOLVEX
