#pragma once
// A result page of the consistency wizard: one kind of inconsistency, a
// list with a check box a row over the page's result node, and Check All
// and Uncheck All. The node is made on the first results and kept; later
// results replace its rows. The list catches up at the next idle turn.
// Back and Next skip every page of the wizard without a checked row.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXConsistencyResultsNode.h"
#include "VWXWizardPage.h"

class wxButton;
class wxIdleEvent;

namespace KOLVEX {
namespace VWX {

class CConsistencyWizard;
class CListView;
class CNode;

class CConsistencyWizPageBase : public CWizardPage
{
public:
  static const int ID_CHECK_ALL = 20302;
  static const int ID_UNCHECK_ALL = 20167;

  // nPosition is the page's place among the seven result pages (0 to 6);
  // its help opens at the location given. A null text counts as empty.
  CConsistencyWizPageBase(CConsistencyWizard* pWizard, int nPosition, const wchar_t* pszTitle,
                          const wchar_t* pszQuestion, const wchar_t* pszLabel, bool bShowHeader,
                          const VCM::CString& strHelpLocation);
  ~CConsistencyWizPageBase() override;

  CWizardPage* GetPrev() override;
  CWizardPage* GetNext() override;
  void GetHelp() override;
  void OnCreateControls() override;

  // New rows for the page (GUI thread): the node made on the first call,
  // whose columns that call decides. The types, one a file, are the ones
  // the rows are added with; the list shows the rows at the next idle turn.
  void SetFiles(const VCM::CArray<VCM::CFilePath>& aFiles, const VCM::CArray<VCM::CFilePath>& aFolders, int nItemType,
                bool bShowFileTypes, const VCM::CArray<VCM::CString>& aTypes = VCM::CArray<VCM::CString>());
  void SetFiles(const VCM::CArray<VCM::CFilePath>& aFiles, int nItemType, bool bShowFileTypes);
  // The same with rows made on a task (GUI thread): the record is left
  // empty.
  void SetRows(CConsistencyResultsNode::TRows& rows, bool bShowFileTypes);
  // The checked rows in the order given; unchanged before any results.
  void GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles) const;
  void GetSelectedFiles(VCM::CArray<VCM::CFilePath>& aFiles, VCM::CArray<VCM::CString>& aFileTypes) const;
  void GetSelectedFolders(VCM::CArray<VCM::CFilePath>& aFolders) const;
  // Whether a row of the page is checked.
  bool HasItems() const;

  CListView* GetList() const { return m_pList; }
  CNode* GetResultsNode() const { return m_pNode; }
  bool IsRefreshPending() const { return m_bRefreshPending; }
  const VCM::CString& GetHelpLocation() const { return m_strHelpLocation; }

protected:
  // The node made the first time, shown by the list, then refreshed.
  void InstallNode(CNode* pNode);
  // The node's children refreshed; the list follows at idle.
  void MarkRefresh();
  // The label line, the list and the two buttons into the sizer.
  void AddCommonControls(wxSizer* pSizer, int nButtonsFlags, int nButtonsBorder);
  CConsistencyWizard* GetConsistencyWizard() const { return m_pWizard; }

private:
  CConsistencyResultsNode* GetResults() const;
  // The node, made the first time with the columns asked for.
  CConsistencyResultsNode* ResultsShowing(bool bShowFileTypes);
  void OnCheckAll(wxCommandEvent& event);
  void OnUncheckAll(wxCommandEvent& event);
  void OnIdle(wxIdleEvent& event);

  CConsistencyWizard* m_pWizard;
  int m_nPosition;
  VCM::CString m_strLabel;
  VCM::CString m_strHelpLocation;
  CListView* m_pList;
  wxButton* m_pCheckAll;
  wxButton* m_pUncheckAll;
  CNode* m_pNode;
  bool m_bRefreshPending;
};

} // namespace VWX
} // namespace KOLVEX
