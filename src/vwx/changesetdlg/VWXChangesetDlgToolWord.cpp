/*
 * Turns a left press and release on the text into a click on the toolbar's tool. The press
 * captures the mouse, so the release is heard even outside the word, and a release inside queues
 * RunTool.
 */
#include "VWXChangesetDlgToolWord.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

CChangesetDlgToolWord::CChangesetDlgToolWord(wxToolBar* pToolbar, int nCommand, const wxString& strLabel)
  : wxGenericStaticText(pToolbar, nCommand, strLabel), m_pToolbar(pToolbar), m_nCommand(nCommand)
{
  Bind(wxEVT_LEFT_DOWN, &CChangesetDlgToolWord::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &CChangesetDlgToolWord::OnLeftUp, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &CChangesetDlgToolWord::OnCaptureLost, this);
}

void CChangesetDlgToolWord::OnLeftDown(wxMouseEvent& event)
{
  event.Skip();
  if (!IsEnabled())
    return;
  m_bPressed = true;
  if (!HasCapture())
    CaptureMouse();
}

// A press that leaves the word before it is let go is no click, as on a
// button.
void CChangesetDlgToolWord::OnLeftUp(wxMouseEvent& event)
{
  event.Skip();
  // Read before the flag is cleared below: a release without a press here, or one outside the
  // word, runs nothing.
  const bool bClick = m_bPressed && GetClientRect().Contains(event.GetPosition());
  m_bPressed = false;
  if (HasCapture())
    ReleaseMouse();
  if (bClick && IsEnabled())
    CallAfter(&CChangesetDlgToolWord::RunTool);
}

void CChangesetDlgToolWord::OnCaptureLost(wxMouseCaptureLostEvent&)
{
  // The capture is already gone, so nothing is released here.
  m_bPressed = false;
}

void CChangesetDlgToolWord::RunTool()
{
  if (m_pToolbar->FindById(m_nCommand) != nullptr && m_pToolbar->GetToolEnabled(m_nCommand))
    m_pToolbar->OnLeftClick(m_nCommand, false);
}

} // namespace VWX
} // namespace KOLVEX
