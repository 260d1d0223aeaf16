/*
 * Ties the designer's push button to the property handling shared by window controls and sends
 * left clicks to the designer's handler.
 */
#include "VWEButton.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

// Holds just the end row, so the button adds no options of its own.
const CCtrlBase::TPropertyTable CButton::atButtonPropertyTable[] = {
  {-1, L"end", L"end", L"", L""},
};

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CButton)

wxBEGIN_EVENT_TABLE(CButton, wxButton)
  EVT_LEFT_DOWN(CButton::OnLeftDown)
wxEND_EVENT_TABLE()

CButton::CButton(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxButton(pParent->GetWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
             wxDefaultValidator, wxButtonNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlButton, childrenNone)
{
}

void CButton::GetProperties(CProperties& properties)
{
  // The first null stands where the combo box passes its style choice.
  GetOwnProperties(properties, nullptr, atButtonPropertyTable, nullptr);
}

void CButton::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, nullptr, atButtonPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
