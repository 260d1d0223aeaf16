#pragma once
// The zoom tool bar of the image editor window, serving the image view
// beside it.

#include "VWXViewToolbar.h"

namespace KOLVEX {
namespace VWX {

class CImageEditorCtrl;

class CImageEditorToolbar : public CViewToolbar
{
public:
  // pReceiver may be null: the view then takes the commands.
  CImageEditorToolbar(wxWindow* pParent, CImageEditorCtrl* pView, bool bLarge, wxEvtHandler* pReceiver);
};

} // namespace VWX
} // namespace KOLVEX
