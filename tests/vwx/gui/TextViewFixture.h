#pragma once
// The fixture of the text-view window tests: the test owner with its two
// panes and strip in a shown frame, input sent to a pane the way the
// toolkit delivers it, and the pixels of a window read back from the
// screen.

#include "ControlsFixture.h"
#include "TextViewOwner.h"

#include <wx/image.h>

namespace KOLVEX {
namespace TEST {

class CTextViewFixture : public CControlsFixture
{
protected:
  void SetUp() override;

  // A mouse event at the middle of a row counted from the pane's top, or
  // at a pixel row; for the wheel, Shift stands for rolling up.
  static void Mouse(wxWindow* pPane, wxEventType nType, int nRow, bool bShift = false, bool bCtrl = false);
  static void MouseAtY(wxWindow* pPane, wxEventType nType, int nY, bool bShift = false, bool bCtrl = false);
  // True when the pane passed the key on.
  static bool Key(wxWindow* pPane, int nKeyCode, bool bShift = false, bool bCtrl = false);
  // The client area as the screen shows it, once it is painted.
  static wxImage Grab(wxWindow* pWindow);
  static bool Is(const wxImage& tImage, int x, int y, const wxColour& colour);
  // The first and last x of a colour on a pixel row, -1 when it is not
  // there.
  static int FirstX(const wxImage& tImage, int y, const wxColour& colour, int nFrom = 0);
  static int LastX(const wxImage& tImage, int y, const wxColour& colour);

  // Sizes the frame and lets the panes take their sizes.
  void SizeHost(int nWidth, int nHeight);
  void SetRows(unsigned int nCount, unsigned int nBlock = 1);
  // Selects the rows as the owner's own call would.
  void Select(const std::vector<unsigned int>& aRows);

  CTextViewOwner* m_pOwner = nullptr;
};

} // namespace TEST
} // namespace KOLVEX
