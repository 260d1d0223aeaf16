#pragma once
// The Repository perspective of a repository: the repository's tree, its nodes
// opening in the notebook under the toolbar of Back, Forward, Up and the filter.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CStreamsPsp : public CTreeNotebookPsp
{
public:
  CStreamsPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
