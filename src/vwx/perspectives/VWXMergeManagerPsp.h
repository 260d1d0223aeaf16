#pragma once
// The Merging perspective of a repository: the repository's tree, its nodes opening in the notebook.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CMergeManagerPsp : public CTreeNotebookPsp
{
public:
  CMergeManagerPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
