#pragma once
// A workspace's folders and files of every kind in one tree, without the
// changesets and issues nodes of its root: the tree of the workspace
// explorer tab that hosting programs attach.

#include "VWXTreeView.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CWsFoldersFilesTree : public CTreeView
{
public:
  CWsFoldersFilesTree(wxWindow* pParent, CPerspectivePtr perspective, CMappingFolderNodePtr workspace, long nStyle);

  bool IncludeChildNode(CNodePtr child) override;
};

} // namespace VWX
} // namespace KOLVEX
