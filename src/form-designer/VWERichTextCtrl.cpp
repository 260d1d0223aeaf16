#include "VWERichTextCtrl.h"

#include "VWEDisplayPanel.h"
#include "VWEProperties.h"

namespace KOLVEX {
namespace VWE {

const CCtrlBase::TPropertyTable CRichTextCtrl::atRichTextCtrlPropertyTable[] = {
  {-1, L"end", L"end", L"", L""},
};

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CRichTextCtrl)

wxBEGIN_EVENT_TABLE(CRichTextCtrl, wxRichTextCtrl)
  EVT_LEFT_DOWN(CRichTextCtrl::OnLeftDown)
wxEND_EVENT_TABLE()

CRichTextCtrl::CRichTextCtrl(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxRichTextCtrl(pParent->GetWindow(), wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRE_MULTILINE,
                   wxDefaultValidator, wxTextCtrlNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlRichTextCtrl, childrenNone)
{
  SetLabel(wxEmptyString);
}

// The control's own best size is a token square, smaller than the toolkit
// lets its scrolled window and scroll bars be: laid out at that size, the
// scroll bars are given less room than they need.
wxSize CRichTextCtrl::DoGetBestSize() const
{
  return AtLeastToolkitMinimum(*this, wxRichTextCtrl::DoGetBestSize());
}

void CRichTextCtrl::GetProperties(CProperties& properties)
{
  GetOwnProperties(properties, nullptr, atRichTextCtrlPropertyTable, L"Vertical Scrollbar");
}

void CRichTextCtrl::UpdateFromProperties(CProperties& properties)
{
  UpdateOwnProperties(properties, nullptr, atRichTextCtrlPropertyTable);
}

} // namespace VWE
} // namespace KOLVEX
