#include "VWXUserIssueHistoryPg.h"

#include "VWXUserIssueHistoryCtrl.h"
#include "VWXUserIssuePropSheet.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CUserIssueHistoryPg::CUserIssueHistoryPg(CUserIssuePropSheet* pSheet, CPerspectivePtr perspective,
                                         CReposNodeFactory* pFactory, const VRO::TIssue& issue)
  : CPropertySheetPageBase(pSheet),
    m_tPerspective(perspective),
    m_pFactory(pFactory),
    m_tIssue(issue),
    m_pHistory(nullptr)
{
}

CUserIssueHistoryPg::~CUserIssueHistoryPg() = default;

// Without a perspective of its own the control opens a changeset in a
// floating frame.
void CUserIssueHistoryPg::OnCreateControls(wxSizer* pSizer)
{
  m_pHistory = new CUserIssueHistoryCtrl(this, m_tPerspective, m_pFactory, m_tIssue);
  pSizer->Add(m_pHistory, 1, wxEXPAND, 0);
}

} // namespace VWX
} // namespace KOLVEX
