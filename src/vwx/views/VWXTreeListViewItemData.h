#pragma once
// What a row of the tree-list view carries: the node it shows. The control
// owns it and deletes it with the row; the node belongs to its factory.

#include "VWXNodePtr.h"

#include <wx/treebase.h>

namespace KOLVEX {
namespace VWX {

class CTreeListViewItemData : public wxTreeItemData
{
public:
  CTreeListViewItemData(const wxTreeItemId& item, CNodePtr node) : m_tNode(node) { SetId(item); }

  CNodePtr GetNode() const { return m_tNode; }

private:
  CNodePtr m_tNode;
};

} // namespace VWX
} // namespace KOLVEX
