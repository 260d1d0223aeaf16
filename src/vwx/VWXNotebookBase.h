#pragma once
// The client's tabbed notebook for the themes that draw their own tabs. Its
// parent hears of every page change as of a plain notebook's.

#include <wx/aui/auibook.h>

namespace KOLVEX {
namespace VWX {

class CNotebookBase : public wxAuiNotebook
{
public:
  // The style is the toolkit's AUI notebook style.
  CNotebookBase(wxWindow* pParent, int nId, const wxPoint& tPosition, const wxSize& tSize, long nStyle);

private:
  void OnPageChanged(wxAuiNotebookEvent& event);
};

} // namespace VWX
} // namespace KOLVEX
