#pragma once
// The Workspaces perspective of a repository: the repository's tree, its nodes opening in the notebook.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CMyWorkspacesPsp : public CTreeNotebookPsp
{
public:
  CMyWorkspacesPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
