#pragma once
// Real clicks on the tabs of a tabbed notebook. The notebook keeps its tab
// rows in windows of their own, which only they can hit-test.

#include <wx/gdicmn.h>

class wxAuiNotebook;
class wxAuiTabCtrl;
class wxWindow;

namespace KOLVEX {
namespace TEST {

// The tab row that shows the page's tab and a point on that tab in the
// row's client coordinates; false while no row shows it.
bool FindTab(wxAuiNotebook& tBook, wxWindow* pPage, wxAuiTabCtrl*& pFound, wxPoint& tAt);
// Moves the pointer onto the page's tab and clicks it with the left button
// until the notebook selects the page; false when it never does.
bool ClickTab(wxAuiNotebook& tBook, wxWindow* pPage);

} // namespace TEST
} // namespace KOLVEX
