#include "VWEHyperLink.h"

#include "VWEDisplayPanel.h"

namespace KOLVEX {
namespace VWE {

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CHyperLink)

wxBEGIN_EVENT_TABLE(CHyperLink, wxHyperlinkCtrl)
  EVT_LEFT_DOWN(CHyperLink::OnLeftDown)
wxEND_EVENT_TABLE()

CHyperLink::CHyperLink(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxHyperlinkCtrl(pParent->GetWindow(), wxID_ANY, wxEmptyString, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                    wxHL_DEFAULT_STYLE, wxHyperlinkCtrlNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlHyperLink, childrenNone)
{
}

} // namespace VWE
} // namespace KOLVEX
