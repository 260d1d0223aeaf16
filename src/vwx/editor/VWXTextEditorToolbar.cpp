/*
 * Adds the control's tools first and calls Realize last, because wxWidgets lays out the tools
 * added before it.
 */
#include "VWXTextEditorToolbar.h"

#include "VWXTextEditorCtrl.h"

namespace KOLVEX {
namespace VWX {

CTextEditorToolbar::CTextEditorToolbar(wxWindow* pParent, CTextEditorCtrl* pEditor, bool bBig,
                                       wxEvtHandler* pHandler)
  : CViewToolbar(pParent, pEditor, pHandler)
{
  pEditor->AppendToolbarTools(this, bBig);
  Realize();
}

} // namespace VWX
} // namespace KOLVEX
