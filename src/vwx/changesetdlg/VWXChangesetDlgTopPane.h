#pragma once
// The upper half of a changeset window: the notebook of pages about the
// changeset on the left, the list of its items on the right. It ticks the
// items that start ticked, selects the first item and tells the window of
// selection changes once per idle turn, however many arrived between.

#include "VCMArray.h"
#include "VCMString.h"
#include "VWXNodePtr.h"

#include <wx/splitter.h>

class wxBookCtrlBase;
class wxListEvent;

namespace KOLVEX {
namespace VWX {

class CChangesetDlg;
class CChangesetDlgDescriptionCtrl;
class CChangesetDlgDescriptionPg;
class CChangesetDlgData;
class CChangesetDlgGenPg;
class CChangesetDlgIssuesPg;
class CChangesetDlgLinkedTasksPg;
class CChangesetDlgMyTasksPg;
class CListView;

class CChangesetDlgTopPane : public wxSplitterWindow
{
public:
  // The items list's control identifier.
  static const int ID_ITEMS = 20394;

  CChangesetDlgTopPane(CChangesetDlg* pDlg, wxWindow* pParent, bool bEnableChecks);
  ~CChangesetDlgTopPane() override;

  // Fills the list and selects the first item the data accepts, else the
  // first row; a list merged over idle turns gets it when the merge ends.
  void Initialise();
  // What the rows show and how they sort changed (a resolve's conflicts
  // became known): the rows are merged again, and the first item the data
  // accepts selected once they are.
  void Relist();
  void InitialiseFocus();
  // Lets the list go before the window's data does; a second call does
  // nothing.
  void PrepareForDestroy();
  wxWindow* GetRHS();
  wxWindow* GetLHS();
  void GetSelectedChangeItems(VCM::CArray<unsigned int>& aIDs, bool bChecked);
  void CheckAllItems();
  // False while the prompt is shown.
  bool GetDescription(VCM::CString& strOut);
  bool IsDescriptionDirty() const;
  void SetDescriptionDirty(bool bDirty);
  void SetDescriptionText(const wchar_t* pszText);

  CListView* GetItemsView() const { return m_pItemsView; }
  // The items are still being read: the list is empty until they are in.
  bool IsListingItems() const { return m_bListingItems; }
  // A seam of the tests: the step time of the item lists made from now on
  // (CListView::SetStepTime); negative leaves the list's own.
  static void SetItemsStepTime(int nMilliseconds);
  wxBookCtrlBase* GetNotebook() const { return m_pNotebook; }
  CChangesetDlgGenPg* GetGenPg() const { return m_pGenPg; }
  CChangesetDlgDescriptionPg* GetDescriptionPg() const { return m_pDescriptionPg; }
  // The "Issues" page; null when the changeset has none.
  CChangesetDlgIssuesPg* GetIssuesPg() const { return m_pIssuesPg; }
  // The two "Tasks" pages; each null when not made.
  CChangesetDlgMyTasksPg* GetMyTasksPg() const { return m_pMyTasksPg; }
  CChangesetDlgLinkedTasksPg* GetLinkedTasksPg() const { return m_pLinkedTasksPg; }
  CChangesetDlgDescriptionCtrl* GetDescriptionCtrl() const;
  bool AreChecksEnabled() const { return m_bChecksEnabled; }

  // The splitter gives the first pane what is left once the items list has
  // its minimum: in a narrow window less than the notebook's tab row needs,
  // and the toolkit then lays the notebook out at a negative size. The
  // notebook keeps the least width the toolkit can lay it out at (its
  // scroll arrows and widest tab); the list gets what is left.
  void SizeWindows() override;

private:
  void AddIssuesPage(CChangesetDlgData* pData);
  // In a repository of task users: the user's tasks where the data has
  // them, and the tasks linked to the changeset where it has any.
  void AddTasksPages(CChangesetDlgData* pData);
  // "Merged From" and "Merged To", each where the data has a tree for it.
  void AddIntegrationPages(CChangesetDlgData* pData);
  void SetInitialChecks(CNodePtr node);
  // The node in the list, its items ticked first.
  void ShowItems(CNodePtr node);
  // The node's items read later are in: shown, and the first selected.
  void OnItemsListed(CNodePtr node);
  void SelectFirstItem();
  void OnItemSelected(wxListEvent& event);
  void OnIdle(wxIdleEvent& event);
  void HandleSelectionChange();

  CChangesetDlg* m_pDlg;
  CListView* m_pItemsView;
  wxBookCtrlBase* m_pNotebook;
  CChangesetDlgGenPg* m_pGenPg;
  CChangesetDlgDescriptionPg* m_pDescriptionPg;
  CChangesetDlgIssuesPg* m_pIssuesPg;
  CChangesetDlgMyTasksPg* m_pMyTasksPg;
  CChangesetDlgLinkedTasksPg* m_pLinkedTasksPg;
  bool m_bChecksEnabled;
  bool m_bSelectionChanged;
  // The list was still merging when the first item was to be selected.
  bool m_bFirstSelectionPending;
  bool m_bListingItems;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
