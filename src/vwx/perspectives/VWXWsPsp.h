#pragma once
// The perspective of one workspace: the tree of the workspace's folder, its
// nodes opening in the notebook. It keeps its workspace node, which the
// main window's workspace selector lists.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CWsPsp : public CTreeNotebookPsp
{
public:
  CWsPsp(wxWindow* pParent, CMappingFolderNodePtr workspace);

  CMappingFolderNodePtr GetWorkspace() const { return GetWorkspaceNode(); }
  // The repository the workspace belongs to; empty when the workspace is
  // gone.
  CReposNodePtr GetReposNode() const override;
  CNodePtr GetCtrlerRoot() const override;

  // The repository of a workspace node; empty when a link is missing.
  static CReposNodePtr ReposOf(CMappingFolderNodePtr workspace);
};

} // namespace VWX
} // namespace KOLVEX
