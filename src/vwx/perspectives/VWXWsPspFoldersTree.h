#pragma once
// The workspace perspective's folder tree: the workspace root and its
// folders of every kind (controlled, local only, deleted), never a file nor
// the changesets and issues nodes the root also holds; the files are the
// list's to show.

#include "VWXTreeView.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CWsPspFoldersTree : public CTreeView
{
public:
  CWsPspFoldersTree(wxWindow* pParent, CPerspectivePtr perspective, CMappingFolderNodePtr workspace);

  bool IncludeChildNode(CNodePtr child) override;
};

} // namespace VWX
} // namespace KOLVEX
