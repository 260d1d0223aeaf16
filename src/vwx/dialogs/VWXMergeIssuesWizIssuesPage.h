#pragma once
// The merge issues wizard's "Issues" page: the issues offered for the
// workspace's stream (narrowed by the chosen view) in a check-box list of
// the repository's "Merge Issues" node, listed anew with no tick on every
// entry from the page before.

#include "VWXTypedNodePtr.h"
#include "VWXWizardPage.h"

#include <cstdint>

namespace KOLVEX {
namespace VWX {

class CListView;
class CMergeIssuesWizard;

class CMergeIssuesWizIssuesPage : public CWizardPage
{
public:
  static const wchar_t PSZ_NONE_CHECKED_MSG[];

  explicit CMergeIssuesWizIssuesPage(CMergeIssuesWizard* pWizard);
  ~CMergeIssuesWizIssuesPage() override;

  CWizardPage* GetPrev() override;
  bool OnEnter(CWizard::TDirection nDirection) override;
  bool OnExit(CWizard::TDirection nDirection) override;

  // The ticked issues' IDs in the order of the node's children. One walk
  // at a time: the position lives in the page.
  bool GetFirstSelectedIssueID(uint32_t& nIssueID);
  bool GetNextSelectedIssueID(uint32_t& nIssueID);

  CListView* GetListView() const { return m_pListView; }
  CMergeIssuesNodePtr GetMergeIssuesNode() const { return m_ptrMergeIssuesNode; }

private:
  CMergeIssuesWizard* m_pWizard;
  CListView* m_pListView;
  CMergeIssuesNodePtr m_ptrMergeIssuesNode;
  unsigned int m_nSelPos;
};

} // namespace VWX
} // namespace KOLVEX
