#pragma once
// The row of perspective buttons of the main window: one toggle button per
// perspective kind, the active one shown pressed.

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
};

} // namespace VWX
} // namespace KOLVEX
