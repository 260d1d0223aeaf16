#pragma once
// The client's side of the designer: the main window's node images, the
// control tree's context menu as the client's common menu shown through the
// main window's pop-up service, and the properties dialog. One instance
// serves every designer of the process.

#include "VWEDesignerClient.h"

#include <functional>

namespace KOLVEX {
namespace VWX {
class CCommonMenu;
}
namespace VWE {

class CClientServices : public IDesignerClient
{
public:
  // Shows a built menu; tests put one that reads it instead.
  typedef std::function<void(VWX::CCommonMenu&)> TShowMenu;

  static CClientServices& Get();

  wxImageList* GetNodeImages() override;
  void ShowContextMenu(CDisplayTree& tree) override;
  bool EditProperties(CFrame& frame, CCtrlBase& ctrl) override;
  wxBitmap GetToolBitmap(int nImage, bool bBig) override;
  bool HasLargeToolbars() override;
  int ShowMessage(wxWindow* pParent, const VCM::CString& strMessage, const VCM::CString& strCaption,
                  const VCM::CString& strName, long nStyle) override;
  // The form through the safe loader of the issue forms, never the global
  // resources: a dialog holding only the loader's reason when the panel
  // cannot be made.
  void TestForm(CFrame& frame, const VCM::CString& strXrc, const VCM::CString& strPanelName) override;

  // The tree's entries between the common opening and closing ones.
  static void BuildContextMenu(CDisplayTree& tree, VWX::CCommonMenu& tMenu);
  // An empty one restores the main window's pop-up.
  void SetMenuPresenter(const TShowMenu& fnShowMenu) { m_fnShowMenu = fnShowMenu; }

private:
  TShowMenu m_fnShowMenu;
};

} // namespace VWE
} // namespace KOLVEX
