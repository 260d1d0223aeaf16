#pragma once
// The image comparison as the diff panel hosts it: the two-pane image diff
// under its zoom tool bar. The panel fills it again for each new pair of
// pictures.

#include <wx/panel.h>

class wxImage;

namespace KOLVEX {
namespace VWX {

class CDiffHeaders;
class CImageDiffCtrl;
class CToolbar;

class CImageDiffWnd : public wxPanel
{
public:
  CImageDiffWnd(wxWindow* pParent, wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers,
                bool bLargeToolbar);

  void Populate(wxImage* pImage1, wxImage* pImage2, const CDiffHeaders& headers);
  // Showing lays the panes out again with the sash in the middle; the
  // window's own visibility follows the hosting panel, so it stays as it
  // is. Always true.
  bool Show(bool bShow = true) override;

  CImageDiffCtrl* GetDiffCtrl() const { return m_pDiffCtrl; }
  CToolbar* GetToolbar() const { return m_pToolbar; }

private:
  CImageDiffCtrl* m_pDiffCtrl;
  bool m_bLargeToolbar;
  CToolbar* m_pToolbar;

  wxDECLARE_CLASS(CImageDiffWnd);
};

} // namespace VWX
} // namespace KOLVEX
