#pragma once
// The client's tabbed notebook. It takes the GUI theme's tab art and
// background, and every window above hears of a page change as of a plain
// notebook's.

#include <wx/aui/auibook.h>

namespace KOLVEX {
namespace VWX {

class CNotebookBase : public wxAuiNotebook
{
public:
  // The style is the toolkit's AUI notebook style.
  CNotebookBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle);

private:
  void ApplyTheme();
  void OnNotebookPageChanged(wxAuiNotebookEvent& event);
};

} // namespace VWX
} // namespace KOLVEX
