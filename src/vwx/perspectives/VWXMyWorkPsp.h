#pragma once
// The My Tasks perspective of a repository: the repository's tree, its nodes opening in the notebook.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CMyWorkPsp : public CTreeNotebookPsp
{
public:
  CMyWorkPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
