/*
 * Puts a wxListCtrl on a form and offers its list styles as editable properties. The view mode is
 * a single choice, while the independent flags sit in a property table. Reading and updating hand
 * the same choice and the same table to the shared base, so a style added to either takes part in
 * both directions.
 */
#include "VWEListCtrl.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CListCtrl::atListCtrlPropertyTable[] = {
  {wxLC_SINGLE_SEL, L"Options", L"Single Selection", L"Only one item can be selected", L"wxLC_SINGLE_SEL"},
  {wxLC_NO_HEADER, L"Options", L"No Header", L"The header will not appear", L"wxLC_NO_HEADER"},
  {-1, L"end", L"end", L"", L""},
};

namespace {

// wxWidgets gives a list one view mode at a time, so these are alternatives and not table flags
// that could be set together.
const CCtrlBase::TStyleChoice atChoices[] = {
  {L"Single Column", wxLC_REPORT, L"wxLC_REPORT"},
  {L"Multi Column", wxLC_LIST, L"wxLC_LIST"},
};

const CWindowCtrlBase::TOwnChoice CHOICE = {L"Options", L"Columns", L"Single or multiple columns", atChoices,
                                             sizeof atChoices / sizeof atChoices[0]};

} // namespace

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CListCtrl)

wxBEGIN_EVENT_TABLE(CListCtrl, wxListCtrl)
  EVT_LEFT_DOWN(CListCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CListCtrl::CListCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxListCtrl(pParent->GetWindow(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_NO_HEADER,
               wxDefaultValidator, wxListCtrlNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlListCtrl, childrenNone)
{
}

void CListCtrl::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, &CHOICE, atListCtrlPropertyTable, nullptr);
}

void CListCtrl::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, &CHOICE, atListCtrlPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
