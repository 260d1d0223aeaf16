#pragma once
// A row's context menu in a list view, opened as a right click does and
// answered by choosing one of its items, the way a user meets it.

#include <wx/string.h>

#include <functional>
#include <string>
#include <vector>

namespace KOLVEX {
namespace VWX {
class CListView;
} // namespace VWX
namespace TEST {

// Once the menu is up, chooses the item of that text; the menu is then
// closed. The item's ID, wxNOT_FOUND when the menu did not open or lacked
// it.
int ChooseFromContextMenu(VWX::CListView& list, long nRow, const wxString& strItem);
// The same for the menu the call opens, as a right click on a window does.
int ChooseFromMenuOpenedBy(const std::function<void()>& fnShowMenu, const wxString& strItem);
// The labels of the menu the call opens as it is shown ("-" for a
// separator), then the menu closed with nothing chosen, as Escape closes
// it; empty when no menu opened.
std::vector<std::string> MenuOpenedBy(const std::function<void()>& fnShowMenu);

} // namespace TEST
} // namespace KOLVEX
