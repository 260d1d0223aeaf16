/*
 * Builds a check box with the caller's label and routes left mouse presses to the designer's
 * handler, which therefore sees a click before the toolkit's own processing.
 */
#include "VWECheckBox.h"

#include "VWEDisplayPanel.h"

namespace KOLVEX {
namespace VWE {

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CCheckBox)

wxBEGIN_EVENT_TABLE(CCheckBox, wxCheckBox)
  EVT_LEFT_DOWN(CCheckBox::OnLeftDown)
wxEND_EVENT_TABLE()

CCheckBox::CCheckBox(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strLabel)
  : wxCheckBox(pParent->GetWindow(), wxID_ANY, strLabel, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
               wxCheckBoxNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlCheckBox, childrenNone)
{
}

} // namespace VWE
} // namespace KOLVEX
