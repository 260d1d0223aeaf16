#pragma once
// Two versions of a picture side by side, each in its own zoomable view
// under a header bar that names the version. The zoom commands act on both
// views together; nothing compares the pixels: the user compares by eye.

#include "VCMString.h"
#include "VWXToolbarClient.h"

#include <wx/panel.h>

class wxBoxSizer;
class wxImage;
class wxSplitterWindow;

namespace KOLVEX {
namespace VWX {

class CDiffHeaderCtrl;
class CDiffHeaders;
class CImageEditorCtrl;

class CImageDiffCtrl : public wxPanel, public IToolbarClient
{
public:
  // pOwner, the image diff window, is asked to close when this control
  // gets a close request.
  explicit CImageDiffCtrl(wxWindow* pOwner);

  // An invalid picture shows an empty pane under its header.
  void Populate(wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers);
  // The sash to the middle and the panes laid out again.
  void Initialize();
  void LayoutControls();
  bool Show(bool bShow = true) override;

  virtual wxWindow* GetWnd() { return this; }

  void AppendToolbarTools(wxToolBar* pToolbar, bool bLargeIcons) override;
  wxEvtHandler* GetToolbarEventHandler() override { return GetEventHandler(); }

  CImageEditorCtrl* GetImageCtrl1() const { return m_pImageCtrl1; }
  CImageEditorCtrl* GetImageCtrl2() const { return m_pImageCtrl2; }
  CDiffHeaderCtrl* GetHeaderCtrl1() const { return m_pHeaderCtrl1; }
  CDiffHeaderCtrl* GetHeaderCtrl2() const { return m_pHeaderCtrl2; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }

private:
  void CreateControls();
  void CreateHeaders();
  void CentreSash(bool bRedraw);
  void OnSize(wxSizeEvent& event);
  void OnCloseEvt(wxCloseEvent& event);
  void OnZoomIn(wxCommandEvent& event);
  void OnZoomOut(wxCommandEvent& event);
  void OnUpdateZoomIn(wxUpdateUIEvent& event);
  void OnUpdateZoomOut(wxUpdateUIEvent& event);

  wxWindow* m_pOwner;
  VCM::CString m_strHeader1;
  VCM::CString m_strHeader2;
  CImageEditorCtrl* m_pImageCtrl1;
  CImageEditorCtrl* m_pImageCtrl2;
  CDiffHeaderCtrl* m_pHeaderCtrl1;
  CDiffHeaderCtrl* m_pHeaderCtrl2;
  wxPanel* m_pPanel1;
  wxPanel* m_pPanel2;
  wxBoxSizer* m_pTopSizer;
  wxBoxSizer* m_pSizer1;
  wxBoxSizer* m_pSizer2;
  wxSplitterWindow* m_pSplitter;
  int m_nLastWidth;
  int m_nLastHeight;
  bool m_bInitialised;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
