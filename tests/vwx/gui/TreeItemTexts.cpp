/*
 * Collects the texts of an item's direct children as UTF-8, walking them with the cookie the tree
 * control keeps its place in.
 */
#include "TreeItemTexts.h"

namespace KOLVEX {
namespace TEST {

std::vector<std::string> ChildItemTexts(wxTreeCtrl& tree, wxTreeItemId item)
{
  std::vector<std::string> aTexts;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie))
    aTexts.push_back(tree.GetItemText(child).utf8_string());
  return aTexts;
}

} // namespace TEST
} // namespace KOLVEX
