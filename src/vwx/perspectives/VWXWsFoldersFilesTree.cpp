/*
 * Roots a tree at the workspace node and filters child nodes by type.
 */
#include "VWXWsFoldersFilesTree.h"

#include "VWXMappingFolderNode.h"

namespace KOLVEX {
namespace VWX {

CWsFoldersFilesTree::CWsFoldersFilesTree(wxWindow* pParent, CPerspectivePtr perspective,
                                         CMappingFolderNodePtr workspace, long nStyle)
  : CTreeView(pParent, perspective, CNodePtr(workspace.operator->()), nStyle)
{
}

bool CWsFoldersFilesTree::IncludeChildNode(CNodePtr child)
{
  const TNodeType nType = child.GetType();
  // Relies on the enum's order: a type inserted between these two bounds would be included too.
  return nType >= NODE_TYPE_MAPPING_FILE && nType <= NODE_TYPE_MAPPING_DEL_FOLDER;
}

} // namespace VWX
} // namespace KOLVEX
