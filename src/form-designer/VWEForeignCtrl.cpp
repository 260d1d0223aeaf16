/*
 * Stands in for a host's view as a plain blue child window and tells the kinds apart by the
 * control's name alone. Both property methods pass a table that holds just its end row, so the
 * class adds no properties of its own.
 */
#include "VWEForeignCtrl.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CForeignCtrl::atForeignCtrlPropertyTable[] = {
  {-1, L"end", L"end", L"", L""},
};

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CForeignCtrl)

wxBEGIN_EVENT_TABLE(CForeignCtrl, wxWindow)
  EVT_LEFT_DOWN(CForeignCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

// The two fixed names do not carry the title, so they leave the counter alone.
CForeignCtrl::CForeignCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent, const VCM::CString& strName)
  : wxWindow(pParent->GetWindow(), wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, wxPanelNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlForeign, childrenNone)
{
  SetBackgroundColour(*wxBLUE);
  // wxWindow has a SetName as well; the qualifier picks the form control's name, which is the one
  // GetTreeText reads for its label.
  if (!strName.empty())
    CCtrlBase::SetName(strName);
}

VCM::CString CForeignCtrl::GetTreeText()
{
  const VCM::CString strName = CCtrlBase::GetName();
  if (strName == L"ID_FOREIGN_HISTORY")
    return L"History";
  if (strName == L"ID_FOREIGN_FILES")
    return L"Files";
  return L"Foreign Control";
}

void CForeignCtrl::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, nullptr, atForeignCtrlPropertyTable, nullptr);
}

void CForeignCtrl::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, nullptr, atForeignCtrlPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
