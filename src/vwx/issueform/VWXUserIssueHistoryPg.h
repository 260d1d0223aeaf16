#pragma once
// The "History" page of the issue property sheet for an existing issue:
// the issue's history control filling the page.

#include "VROIssue.h"
#include "VWXPerspectivePtr.h"
#include "VWXPropertySheetPageBase.h"

namespace KOLVEX {
namespace VWX {

class CReposNodeFactory;
class CUserIssueHistoryCtrl;
class CUserIssuePropSheet;

class CUserIssueHistoryPg : public CPropertySheetPageBase
{
public:
  CUserIssueHistoryPg(CUserIssuePropSheet* pSheet, CPerspectivePtr perspective, CReposNodeFactory* pFactory,
                      const VRO::TIssue& issue);
  ~CUserIssueHistoryPg() override;

  void OnCreateControls(wxSizer* pSizer) override;

  CUserIssueHistoryCtrl* GetHistoryCtrl() const { return m_pHistory; }

private:
  CPerspectivePtr m_tPerspective;
  CReposNodeFactory* m_pFactory;
  VRO::TIssue m_tIssue;
  CUserIssueHistoryCtrl* m_pHistory;
};

} // namespace VWX
} // namespace KOLVEX
