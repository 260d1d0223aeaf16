#pragma once
// A node image in a field of the status bar: the log counts' icons and the
// progress icon. A click on it shows the main frame's log.

#include "VWXImageFactory.h"

#include <wx/window.h>

namespace KOLVEX {
namespace VWX {

class CStatusBarLogIcon : public wxWindow
{
public:
  CStatusBarLogIcon(wxWindow* pParent, int nId, EImageId eImage);

  EImageId GetImage() const { return m_eImage; }

  void OnPaint(wxPaintEvent& event);
  // Shows the main frame's log pane and raises the main frame, from any
  // frame's bar.
  void OnLeftUp(wxMouseEvent& event);

private:
  EImageId m_eImage;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
