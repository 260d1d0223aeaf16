#include "VWXPspTreeCtrler.h"

#include "VWXTreeView.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CPspTreeCtrler::CPspTreeCtrler(wxWindow* pParent, CPerspectivePtr perspective, CNodePtr root)
  : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE),
    CPspCtrler(perspective), m_pTree(new CTreeView(this, perspective, root, wxTR_HAS_BUTTONS | wxTR_SINGLE | wxBORDER_NONE))
{
  wxBoxSizer* pSizer = new wxBoxSizer(wxVERTICAL);
  pSizer->Add(m_pTree, 1, wxEXPAND, 0);
  SetSizer(pSizer);
}

} // namespace VWX
} // namespace KOLVEX
