#pragma once
// The texts of a tree control's items, as the window shows them: what the
// picker and folder tree tests compare.

#include <wx/treectrl.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// The texts of the item's children, in order.
std::vector<std::string> ChildItemTexts(wxTreeCtrl& tree, wxTreeItemId item);

} // namespace TEST
} // namespace KOLVEX
