#pragma once
// The merge issues wizard's "Issue View" page: the repository's issue view
// folders and views in a tree; only a view lets the wizard go on.

#include "VWXWizardPage.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CIssueViewTreeCtrl;
class CMergeIssuesWizard;

class CMergeIssuesWizViewPage : public CWizardPage
{
public:
  static const wchar_t PSZ_NO_VIEW_MSG[];

  explicit CMergeIssuesWizViewPage(CMergeIssuesWizard* pWizard);

  bool OnExit(CWizard::TDirection nDirection) override;
  // The selected view's (or folder's) ID; 0 for none.
  uint32_t GetIssueViewID() const;
  CIssueViewTreeCtrl* GetTree() const { return m_pViewTree; }

private:
  CIssueViewTreeCtrl* m_pViewTree;
};

} // namespace VWX
} // namespace KOLVEX
