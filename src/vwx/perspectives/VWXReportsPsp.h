#pragma once
// The Reports perspective of a repository: the repository's tree, its nodes opening in the notebook.

#include "VWXTreeNotebookPsp.h"

namespace KOLVEX {
namespace VWX {

class CReportsPsp : public CTreeNotebookPsp
{
public:
  CReportsPsp(wxWindow* pParent, CReposNodePtr repository);
};

} // namespace VWX
} // namespace KOLVEX
