/*
 * Puts a native wx date picker on the form and describes its styles as data: a table of on/off
 * flags and one choice between two looks. Reading and updating the properties both pass that data
 * to the shared window-control code. The wx window is created first, inside the parent's window,
 * so the parent may not be null.
 */
#include "VWEDatePickerCtrl.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CDatePickerCtrl::atDatePickerCtrlPropertyTable[] = {
  {wxDP_ALLOWNONE, L"Options", L"Allow None", L"Allow the user to not enter a valid date", L"wxDP_ALLOWNONE"},
  {wxDP_SHOWCENTURY, L"Options", L"Show Century", L"Force display of the century", L"wxDP_SHOWCENTURY"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

const CCtrlBase::TStyleChoice atChoices[] = {
  {L"Spin", wxDP_SPIN, L"wxDP_SPIN"},
  {L"Drop-Down", wxDP_DROPDOWN, L"wxDP_DROPDOWN"},
};

// The count is taken from the array itself, so a new choice needs only a new row above.
const CWindowCtrlBase::TOwnChoice CHOICE = {L"Options", L"Style", L"Style of date picker", atChoices,
                                             sizeof atChoices / sizeof atChoices[0]};

} // namespace

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CDatePickerCtrl)

wxBEGIN_EVENT_TABLE(CDatePickerCtrl, wxDatePickerCtrl)
  EVT_LEFT_DOWN(CDatePickerCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CDatePickerCtrl::CDatePickerCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxDatePickerCtrl(pParent->GetWindow(), wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize, 0,
                     wxDefaultValidator, L"datectrl"),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlDatePicker, childrenNone)
{
}

void CDatePickerCtrl::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, &CHOICE, atDatePickerCtrlPropertyTable, nullptr);
}

// Has to pass the same choice and table as GetProperties, since values are found again by their
// labels.
void CDatePickerCtrl::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, &CHOICE, atDatePickerCtrlPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
