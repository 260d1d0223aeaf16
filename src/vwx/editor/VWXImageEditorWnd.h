#pragma once
// An image file as the editor shows it: the zoomable picture under its
// zoom tool bar. Nothing in the picture can be changed.

#include <wx/panel.h>

class wxImage;

namespace KOLVEX {
namespace VWX {

class CImageEditorCtrl;
class CImageEditorToolbar;

class CImageEditorWnd : public wxPanel
{
public:
  // The picture is copied; an invalid one shows a white view.
  CImageEditorWnd(wxWindow* pParent, wxImage* pImage, bool bLargeToolbar);

  virtual wxWindow* GetWxWnd() { return this; }

  CImageEditorCtrl* GetImageCtrl() const { return m_pImageCtrl; }
  CImageEditorToolbar* GetToolbar() const { return m_pToolbar; }

  enum TCommand
  {
    ID_CLOSE = 20107
  };

private:
  void OnExit(wxCommandEvent& event);

  CImageEditorCtrl* m_pImageCtrl;
  CImageEditorToolbar* m_pToolbar;

  wxDECLARE_CLASS(CImageEditorWnd);
  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
