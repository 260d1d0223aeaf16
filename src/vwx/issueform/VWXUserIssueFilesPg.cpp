/*
 * Creates the attachments control late: OnCreateControls only remembers the sizer, and the first
 * selection of the page builds the control and adds it there.
 */
#include "VWXUserIssueFilesPg.h"

#include "VWXUserIssueFilesCtrl.h"
#include "VWXUserIssuePropSheet.h"

#include <wx/sizer.h>

namespace KOLVEX {
namespace VWX {

CUserIssueFilesPg::CUserIssueFilesPg(CUserIssuePropSheet* pSheet)
  : CPropertySheetPageBase(pSheet), m_pSheet(pSheet), m_pSizer(nullptr), m_pFiles(nullptr)
{
}

CUserIssueFilesPg::~CUserIssueFilesPg() = default;

void CUserIssueFilesPg::OnCreateControls(wxSizer* pSizer)
{
  m_pSizer = pSizer;
}

void CUserIssueFilesPg::OnInitialPageSelection()
{
  // Later selections keep the control, and with it the changes that wait in it.
  if (m_pFiles != nullptr || m_pSizer == nullptr)
    return;
  const VRO::TIssue& issue = m_pSheet->GetIssue();
  m_pFiles = new CUserIssueFilesCtrl(this, m_pSheet->GetFactory(), issue.nId, m_pSheet->IsReadOnly(), issue.strRef);
  m_pSizer->Add(m_pFiles, 1, wxEXPAND, 0);
  Layout();
}

bool CUserIssueFilesPg::CommitPending(unsigned int nIssueID)
{
  // A page that was not shown has no control and nothing waiting, which counts as success.
  return m_pFiles == nullptr || m_pFiles->CommitPending(nIssueID);
}

} // namespace VWX
} // namespace KOLVEX
