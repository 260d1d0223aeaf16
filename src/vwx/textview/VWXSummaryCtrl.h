#pragma once
// The narrow overview strip beside an owner's text panes: the whole text
// mapped onto its height, one band per block in the colours of the block's
// last line; a click goes to the line at that height.

#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

class CTextCtrlParent;

class CSummaryCtrl : public wxWindow
{
public:
  CSummaryCtrl(wxWindow* pParent, CTextCtrlParent* pOwner);
  ~CSummaryCtrl() override;

  // Bound as a virtual member, so a derived strip's override gets the paint.
  virtual void OnPaint(wxPaintEvent& event);
  void DoPaint();

private:
  void OnSize(wxSizeEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnLeftDown(wxMouseEvent& event);

  CTextCtrlParent* m_pOwner;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
