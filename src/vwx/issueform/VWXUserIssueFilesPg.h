#pragma once
// The "Files" page of the issue property sheet: the issue's attachments,
// whose changes wait until the sheet's OK commits them under the issue's
// ID (that of an issue the OK created included).

#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class CUserIssueFilesCtrl;
class CUserIssuePropSheet;

class CUserIssueFilesPg : public CPropertySheetPageBase
{
public:
  explicit CUserIssueFilesPg(CUserIssuePropSheet* pSheet);
  ~CUserIssueFilesPg() override;

  void OnCreateControls(wxSizer* pSizer) override;
  // The attachments are asked of the server when the page is first shown.
  void OnInitialPageSelection() override;
  // True when nothing waits or all was committed.
  bool CommitPending(unsigned int nIssueID);

  CUserIssueFilesCtrl* GetFilesCtrl() const { return m_pFiles; }

private:
  CUserIssuePropSheet* m_pSheet;
  wxSizer* m_pSizer;
  CUserIssueFilesCtrl* m_pFiles;
};

} // namespace VWX
} // namespace KOLVEX
