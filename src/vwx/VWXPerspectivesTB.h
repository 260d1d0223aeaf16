#pragma once
// The row of perspective buttons of the main window: one toggle button per
// perspective kind, the active one shown pressed.

#include "VWXImageFactory.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

class CPerspectivesTB : public wxToolBar
{
public:
  // The commands of the buttons, 20287 to 20294.
  static const int FIRST_COMMAND = 20287;
  static const int LAST_COMMAND = 20294;

  explicit CPerspectivesTB(wxWindow* pParent);

  // Shows that command's button pressed and every other released.
  void ToggleTools(unsigned int nCommand);
  // Draws the buttons with the small (16 pixel) or the large (32 pixel)
  // pictures of the main frame's strips.
  void ShowImages(bool bSmall);

private:
  struct TImages
  {
    wxBitmap tNormal;
    wxBitmap tDisabled;
  };

  static TImages ImagesOf(ETBImageId nImage, bool bSmall);
};

} // namespace VWX
} // namespace KOLVEX
