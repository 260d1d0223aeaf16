#pragma once
// What an item that shows a node carries. The control deletes it with the
// item; the node belongs to its factory and only the handle goes.

#include "VWXNodePtr.h"

#include <wx/treectrl.h>

namespace KOLVEX {
namespace VWX {

class CTreeViewItemData : public wxTreeItemData
{
public:
  CTreeViewItemData(wxTreeItemId item, CNodePtr node) : m_tNode(node) { SetId(item); }

  CNodePtr GetNode() const { return m_tNode; }

private:
  CNodePtr m_tNode;
};

} // namespace VWX
} // namespace KOLVEX
