/*
 * Describes a combo box's options as data and hands them to the shared property code, for both
 * showing and storing them. Sorting can be combined with any style, so it sits in the property
 * table, while the styles form one choice.
 */
#include "VWEComboBox.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CComboBox::atComboBoxPropertyTable[] = {
  {wxCB_SORT, L"Options", L"Sorted", L"The List is always sorted", L"wxCB_SORT"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

// Editable has the value 0, so no bit test can detect it: it applies when none of the other three
// styles is set.
const CCtrlBase::TStyleChoice atChoices[] = {
  {L"Editable", 0, L""},
  {L"Simple", wxCB_SIMPLE, L"wxCB_SIMPLE"},
  {L"Drop Down", wxCB_DROPDOWN, L"wxCB_DROPDOWN"},
  {L"Readonly", wxCB_READONLY, L"wxCB_READONLY"},
};

// The count is computed from the array, 4 here, so this list needs no end row.
const CWindowCtrlBase::TOwnChoice CHOICE = {L"Options", L"Style", L"The Style of the combo box", atChoices,
                                             sizeof atChoices / sizeof atChoices[0]};

} // namespace

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CComboBox)

wxBEGIN_EVENT_TABLE(CComboBox, wxComboBox)
  EVT_LEFT_DOWN(CComboBox::OnLeftDown)
wxEND_EVENT_TABLE()

CComboBox::CComboBox(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxComboBox(pParent->GetWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
               wxCB_READONLY, wxDefaultValidator, wxComboBoxNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlComboBox, childrenNone)
{
}

void CComboBox::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, &CHOICE, atComboBoxPropertyTable, nullptr);
}

void CComboBox::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, &CHOICE, atComboBoxPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
