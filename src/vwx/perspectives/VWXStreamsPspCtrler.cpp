/*
 * Roots the tree at the node the perspective's GetCtrlerRoot returns, read once here, and gives
 * both bases the same perspective.
 */
#include "VWXStreamsPspCtrler.h"

#include "VWXStreamsPsp.h"

namespace KOLVEX {
namespace VWX {

CStreamsPspCtrler::CStreamsPspCtrler(wxWindow* pParent, CStreamsPsp* pPerspective)
  : CTreeView(pParent, CPerspectivePtr(pPerspective), pPerspective->GetCtrlerRoot(),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE),
    CPspCtrler(CPerspectivePtr(pPerspective))
{
}

} // namespace VWX
} // namespace KOLVEX
