#pragma once
// The toolbar of a text editor control: the control's tools, whose clicks
// and update-UI questions go to the control (or to a handler given in its
// place) although the toolbar is no child of it.

#include "VWXViewToolbar.h"

namespace KOLVEX {
namespace VWX {

class CTextEditorCtrl;

class CTextEditorToolbar : public CViewToolbar
{
public:
  CTextEditorToolbar(wxWindow* pParent, CTextEditorCtrl* pEditor, bool bBig, wxEvtHandler* pHandler);
};

} // namespace VWX
} // namespace KOLVEX
