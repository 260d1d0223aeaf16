/*
 * Shows the workspace as a tree of folders only, by giving the base tree view the workspace as its
 * root and answering for each child by node type.
 */
#include "VWXWsPspFoldersTree.h"

#include "VWXMappingFolderNode.h"

namespace KOLVEX {
namespace VWX {

CWsPspFoldersTree::CWsPspFoldersTree(wxWindow* pParent, CPerspectivePtr perspective,
                                     CMappingFolderNodePtr workspace)
  : CTreeView(pParent, perspective, CNodePtr(workspace.operator->()),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxBORDER_NONE)
{
}

bool CWsPspFoldersTree::IncludeChildNode(CNodePtr child)
{
  // Types not named here are refused.
  const TNodeType nType = child.GetType();
  return nType == NODE_TYPE_MAPPING_FOLDER || nType == NODE_TYPE_MAPPING_CLIENT_FOLDER ||
         nType == NODE_TYPE_MAPPING_DEL_FOLDER;
}

} // namespace VWX
} // namespace KOLVEX
