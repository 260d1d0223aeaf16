#pragma once
// A perspective with a controller window on the left and one detail window
// at a time on the right: node windows replace one another in the detail
// panel instead of opening in tabs. A concrete perspective gives its
// window, its repository and its controller; without a controller the
// detail panel stands alone.

#include "VWXPerspective.h"

#include <wx/weakref.h>

class wxPanel;
class wxSplitterWindow;

namespace KOLVEX {
namespace VWX {

class CPspCtrler;

class CCtrlerPsp : public CPerspective
{
public:
  static const int FIRST_SASH = 300;

  CCtrlerPsp(TPspType nType, const VCM::CString& strName, EImageId nImage, unsigned int nOptionFlags);

  // --- the base's slots ---
  void Populate() override;
  void OpenWindow(CNodePtr node, TWndLaunchMode nMode, unsigned int nFlags) override;
  void RefreshWnd() override;
  wxWindow* GetContainingWnd() override;
  void NtfPspChange() override;
  // A window that is null leaves the shown one as it is.
  void OpenWndDetail(IWndDetail* pWindow) override;
  // Nothing floats here.
  void OpenWndDetail(VRO::COptionsConfig::TFloatingWnd nKind, IWndDetail* pWindow, const VCM::CString& strTitle,
                     const VCM::CString& strToolTip, EImageId nImage) override;
  void OpenRawWnd(VRO::COptionsConfig::TFloatingWnd nKind, wxWindow* pWindow, const VCM::CString& strTitle,
                  const VCM::CString& strToolTip, EImageId nImage) override;
  using CPerspective::OpenRawWnd;
  bool HandleCmd(int nCommand) override;
  void HandleUpdateUI(wxUpdateUIEvent& event) override;

  // --- appended slot ---
  virtual CPspCtrler* CreateCtrler(wxWindow* pParent);

  CPspCtrler* GetCtrler() const { return m_pCtrler; }
  wxPanel* GetDetailPanel() const { return m_pDetailPanel; }
  wxSplitterWindow* GetSplitter() const { return m_pSplitter; }
  // The node window in the panel; null once its window is gone.
  IWndDetail* GetCurrentDetail() const { return m_pCurrentWnd != nullptr ? m_pCurrentDetail : nullptr; }

private:
  void BuildDetailPanel();
  void SplitOnce();

  CPspCtrler* m_pCtrler;
  wxWeakRef<wxPanel> m_pDetailPanel;
  wxWeakRef<wxSplitterWindow> m_pSplitter;
  bool m_bSashPlaced;
  IWndDetail* m_pCurrentDetail;
  // The current detail's window, to tell when it went.
  wxWeakRef<wxWindow> m_pCurrentWnd;
};

} // namespace VWX
} // namespace KOLVEX
