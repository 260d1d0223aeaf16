#pragma once
// "Select Issues": the issues a workspace may work on, offered before a
// change of the workspace. Its list and window come with the issue lists;
// until then it offers the issues its source names (none without one) and
// answers as it was told, Cancel by default.

#include "VCMArray.h"

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;

class CActiveIssueSelectionDlg
{
public:
  // The issue IDs of the repository that the workspace may activate.
  typedef void (*TIssueSource)(CReposNodeFactory* pRepos, unsigned int nWorkspaceID,
                               VCM::CArray<unsigned int>& aIssueIDs);

  CActiveIssueSelectionDlg(wxWindow* pParent, CReposNodeFactory* pRepos, unsigned int nWorkspaceID, bool bFlag);

  int GetIssueCount() const { return m_aIssueIDs.GetCount(); }
  // 5100 (OK) or 5101 (Cancel).
  int ShowModal();
  // False when there is none to give.
  bool GetSelectedIssueIDs(VCM::CArray<unsigned int>& aIDs) const;

  static void SetIssueSource(TIssueSource pfnSource);
  // What the next dialogs answer, and on OK which of the offered issues
  // they select.
  static void SetAnswer(int nAnswer, const VCM::CArray<unsigned int>& aSelected);

private:
  VCM::CArray<unsigned int> m_aIssueIDs;
  VCM::CArray<unsigned int> m_aSelected;
};

} // namespace VWX
} // namespace KOLVEX
