#pragma once
// The toolbar of a text editor control: the control's tools, whose clicks
// and update-UI questions go to the control (or to a handler given in its
// place) although the toolbar is no child of it.

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CTextEditorCtrl;

class CTextEditorToolbar : public wxToolBar
{
public:
  CTextEditorToolbar(wxWindow* pParent, CTextEditorCtrl* pEditor, bool bBig, wxEvtHandler* pHandler);

  bool ProcessEvent(wxEvent& event) override;

private:
  CTextEditorCtrl* m_pEditor;
  wxEvtHandler* m_pHandler;
};

} // namespace VWX
} // namespace KOLVEX
