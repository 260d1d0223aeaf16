#pragma once
// The annotate window's legend: one row per named chunk of the window's
// current colouring, a swatch in the chunk's colour and the chunk's name.
// Modeless; its title bar's close only hides it, and it is refilled on
// every change of the colouring.

#include "VCMArray.h"
#include "VWXDialog.h"

class wxStaticText;

namespace KOLVEX {
namespace VWA {

class CAnnotateWnd;

class CLegendDlg : public VWX::CDialog
{
public:
  explicit CLegendDlg(CAnnotateWnd* pWindow);
  ~CLegendDlg() override;

  void SetLabels();
  // The window is going: nothing is called back from here on.
  void Detach() { m_pWindow = nullptr; }

  const VCM::CArray<wxWindow*>& GetSwatches() const { return m_aSwatches; }
  const VCM::CArray<wxStaticText*>& GetLabels() const { return m_aLabels; }

private:
  CAnnotateWnd* m_pWindow;
  VCM::CArray<wxWindow*> m_aSwatches;
  VCM::CArray<wxStaticText*> m_aLabels;
};

} // namespace VWA
} // namespace KOLVEX
