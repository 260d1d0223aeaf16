#pragma once
// The Issues perspective of a repository: the repository's tree, its nodes opening in the notebook.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CIssuesPsp : public CTreeNotebookPsp
{
public:
  CIssuesPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
