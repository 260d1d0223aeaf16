#pragma once
// Real clicks on toolbar tools, and real pointer moves. The toolkit cannot
// tell where a tool is on this system; the toolbar widget can.

#include <wx/gdicmn.h>

class wxToolBar;

namespace KOLVEX {
namespace TEST {

// The middle of the tool in the toolbar's client coordinates;
// wxDefaultPosition when the toolbar widget does not show it.
wxPoint ToolCentre(wxToolBar* pToolbar, int nId);
// Moves the pointer onto the tool and clicks; false when it is not shown.
bool ClickTool(wxToolBar* pToolbar, int nId);
// Moves the pointer to the point of the screen and returns once the X
// server has it there and the widgets have handled what the move sent
// them; false when it did not get there within the limit.
bool MovePointerTo(const wxPoint& tAt);

} // namespace TEST
} // namespace KOLVEX
