#include "VWEHyperLink.h"

#include "VWEDisplayPanel.h"

namespace KOLVEX {
namespace VWE {

KOLVEX_VWE_WINDOW_CTRL_DEFINE(CHyperLink)

wxBEGIN_EVENT_TABLE(CHyperLink, wxHyperlinkCtrl)
  EVT_LEFT_DOWN(CHyperLink::OnLeftDown)
wxEND_EVENT_TABLE()

// The toolkit refuses a link made with neither label nor address, so the
// link is made with its title and then emptied of both.
CHyperLink::CHyperLink(CDisplayPanel* pDisplayPanel, CCtrlBase* pParent)
  : wxHyperlinkCtrl(pParent->GetWindow(), wxID_ANY, L"Hyperlink", wxEmptyString, wxDefaultPosition, wxDefaultSize,
                    wxHL_DEFAULT_STYLE, wxHyperlinkCtrlNameStr),
    CWindowCtrlBase(pDisplayPanel, pParent, ctrlHyperLink, childrenNone)
{
  SetURL(wxEmptyString);
  SetLabel(wxEmptyString);
}

} // namespace VWE
} // namespace KOLVEX
