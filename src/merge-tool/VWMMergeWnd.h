#pragma once
// The merge panel: the merge tool bar above the merge view. The merge
// dialog shows one with the Save tool; the changeset window's resolve step
// embeds one without it and answers the original-change tool itself. The
// panel handles no command: its host hands them to the focused window (the
// merge view's panes), as the merge dialog does.

#include <wx/panel.h>

class wxToolBar;

namespace KOLVEX {
namespace VWX {
class CDiffStatusbar;
}
namespace VWM {

class CMergeCtrl;

class CMergeWnd : public wxPanel
{
public:
  // Large images when the main frame's tool bar has them.
  CMergeWnd(wxWindow* pParent, bool bWithSave, VWX::CDiffStatusbar* pStatusBar);
  // Large images as the caller says (the merge dialog's own flag).
  CMergeWnd(wxWindow* pParent, bool bWithSave, VWX::CDiffStatusbar* pStatusBar, bool bLargeImages);
  ~CMergeWnd() override;

  // The merge tools in their order, 24 x 24 with large images, else
  // 16 x 16; the tool bar is realised at the end.
  static void AppendToolbarTools(wxToolBar* pToolBar, bool bLargeImages, bool bWithSave);
  // Whether the main frame's tool bar shows large images.
  static bool MainFrameHasLargeImages();

  CMergeCtrl* GetMergeCtrl() const { return m_pMergeCtrl; }
  wxToolBar* GetToolBar() const { return m_pToolBar; }

private:
  CMergeCtrl* m_pMergeCtrl;
  wxToolBar* m_pToolBar;
};

} // namespace VWM
} // namespace KOLVEX
