/*
 * Has the view add its zoom tools to the bar and realizes it only afterwards, since Realize lays
 * out the tools added so far.
 */
#include "VWXImageEditorToolbar.h"

#include "VWXImageEditorCtrl.h"

namespace KOLVEX {
namespace VWX {

CImageEditorToolbar::CImageEditorToolbar(wxWindow* pParent, CImageEditorCtrl* pView, bool bLarge,
                                         wxEvtHandler* pReceiver)
  : CViewToolbar(pParent, pView, pReceiver)
{
  pView->AppendToolbarTools(this, bLarge);
  Realize();
}

} // namespace VWX
} // namespace KOLVEX
