#pragma once
// An issue shown as servers before 2006.2 describe its type: a modal sheet
// of one page per stored form of the type, each holding the form's controls
// where the form puts them, then "Files" and, for an existing issue,
// "History". OK checks every page's values, creates the issue through its
// type's creation action or changes its values, and commits the
// attachments under its ID.

#include "VCMProperties.h"
#include "VROIssue.h"
#include "VROIssueAction.h"
#include "VROIssueForm.h"
#include "VROIssueState.h"
#include "VWXTreeBookPropertySheet.h"

#include <vector>

namespace KOLVEX {
namespace VRO {
class CIssueFormEnum;
}
namespace VWX {

class CReposNodeFactory;
class CUserIssueFilesPg;
class CUserIssueHistoryPg;
class CUserIssuePropSheetPg;

class CUserIssuePropSheet : public CTreeBookPropertySheet
{
public:
  // What RunPropertySheet answers when the sheet cannot open.
  static constexpr int RESULT_REFUSED = 5115;
  static constexpr int RESULT_OK = 5100;

  // Issue ID 0 makes a new issue of the type.
  CUserIssuePropSheet(wxWindow* pParent, const wxString& strTitle, CReposNodeFactory* pFactory,
                      unsigned int nIssueTypeID, unsigned int nUserID, unsigned int nIssueID, bool bReadOnly);
  ~CUserIssuePropSheet() override;

  int RunPropertySheet() override;
  bool OnOk() override;

  // The forms to show for an issue (0: a new one), in the server's order:
  // by ascending order value, the server's order among equal ones; a new
  // issue shows its type's new-issue-only forms alone when there is one,
  // an existing issue never shows them.
  static std::vector<VRO::TIssueForm> CollectForms(VRO::CIssueFormEnum& forms, unsigned int nIssueTypeID,
                                                   unsigned int nIssueID);

  CReposNodeFactory* GetFactory() const { return m_pFactory; }
  const VRO::TIssue& GetIssue() const { return m_tIssue; }
  bool IsReadOnly() const { return m_bReadOnly; }
  const std::vector<CUserIssuePropSheetPg*>& GetFormPages() const { return m_aFormPages; }
  CUserIssueFilesPg* GetFilesPage() const { return m_pFilesPage; }
  CUserIssueHistoryPg* GetHistoryPage() const { return m_pHistoryPage; }

private:
  void BuildPages();
  void ReadCreationAction();
  // Every form page's values, a later page's over an earlier one's.
  VCM::CProperties CollectValues() const;
  bool SendValues(const VCM::CProperties& values);

  CReposNodeFactory* m_pFactory;
  CUserIssueFilesPg* m_pFilesPage;
  CUserIssueHistoryPg* m_pHistoryPage;
  std::vector<CUserIssuePropSheetPg*> m_aFormPages;
  unsigned int m_nIssueTypeID;
  unsigned int m_nUserID;
  VRO::TIssueAction m_tAction;
  VRO::TIssueState m_tState;
  VRO::TIssue m_tIssue;
  bool m_bReadOnly;
};

} // namespace VWX
} // namespace KOLVEX
