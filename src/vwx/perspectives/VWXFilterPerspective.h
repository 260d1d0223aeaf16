#pragma once
// A split perspective that is itself a panel: a strip of the splitter (the
// repository toolbar on the left, the filter toolbar on the right) above
// the window its node windows open in. The base of the Workspaces and My
// Work pages, which give the repository, the tools and the windows.

#include "VWXSplitPerspective.h"

#include <wx/panel.h>

namespace KOLVEX {
namespace VWX {

class CFilterPerspective : public wxPanel, public CSplitPerspective
{
public:
  CFilterPerspective(wxWindow* pParent, TPspType nType, const VCM::CString& strName, EImageId nImage,
                     unsigned int nOptionFlags);

  wxWindow* GetWxWnd() override { return this; }
  // Makes the windows the first time, reuses them every later time.
  void RefreshWnd() override;

private:
  wxWindow* GetLeftPanel();
  wxWindow* GetRightPanel(bool& bMadeToolbar);
  void OnCmd(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);
  void OnClose(wxCloseEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
