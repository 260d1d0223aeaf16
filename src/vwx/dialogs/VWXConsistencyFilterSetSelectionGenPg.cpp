/*
 * Lists the saved filter sets of one kind and lets the user pick, delete, rename or edit them.
 * OnCreateControls loads the rows once; after that each handler changes the stored options through
 * COptionsConfig and then alters the same row, with no reload. The name in the first column is the
 * key for each store access, so rows and store have to be changed together. m_bInclude picks the
 * kind and is passed with each call.
 */
#include "VWXConsistencyFilterSetSelectionGenPg.h"

#include "VROOptionsConfig.h"
#include "VWXApplication.h"
#include "VWXConsistencyFilterSetSelectionDlg.h"

#include <wx/listctrl.h>
#include <wx/textdlg.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t CAPTION[] = L"Kolvex";
const int COLUMN_WIDTH = 200;
const int COL_NAME = 0;
const int COL_FILTERS = 1;

void Warn(const wchar_t* pszText)
{
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(pszText, wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace

const wchar_t CConsistencyFilterSetSelectionGenPg::PROMPT_FILTERS[] =
  L"Enter the filters of this set, separated by commas:";

CConsistencyFilterSetSelectionGenPg::CConsistencyFilterSetSelectionGenPg(CConsistencyFilterSetSelectionDlg* pSheet,
                                                                         bool bInclude)
  : CPropertySheetPageBase(pSheet, L"FilterSetSelectionDlg"), m_pSheet(pSheet), m_bInclude(bInclude)
{
  // Bound here rather than in a table made at start-up, as the filters
  // control does.
  Bind(wxEVT_BUTTON, &CConsistencyFilterSetSelectionGenPg::OnDelete, this, XRCID("btnDelete"));
  Bind(wxEVT_BUTTON, &CConsistencyFilterSetSelectionGenPg::OnRename, this, XRCID("btnRename"));
  Bind(wxEVT_BUTTON, &CConsistencyFilterSetSelectionGenPg::OnEditFilters, this, XRCID("btnFilters"));
  // Rename and Edit Filters work on a single row, so both share one handler that disables them for
  // any other number of selected rows. Delete has no such handler because it takes several.
  Bind(wxEVT_UPDATE_UI, &CConsistencyFilterSetSelectionGenPg::OnUpdateSingleSelection, this, XRCID("btnRename"));
  Bind(wxEVT_UPDATE_UI, &CConsistencyFilterSetSelectionGenPg::OnUpdateSingleSelection, this, XRCID("btnFilters"));
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &CConsistencyFilterSetSelectionGenPg::OnItemActivated, this,
       XRCID("lstFilterSets"));
}

wxListCtrl* CConsistencyFilterSetSelectionGenPg::GetList() const
{
  return wxDynamicCast(FindWindow(XRCID("lstFilterSets")), wxListCtrl);
}

long CConsistencyFilterSetSelectionGenPg::GetFirstSelected() const
{
  wxListCtrl* pList = GetList();
  // The result is -1 for no selection as well as for no list, so a row of 0 or more also proves
  // that GetList is not null; the callers rely on that.
  return pList != nullptr ? pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED) : -1;
}

void CConsistencyFilterSetSelectionGenPg::OnCreateControls()
{
  VCM::CArray<VCM::CString> aNames, aTexts;
  VRO::COptionsConfig().GetFilterSets(m_bInclude, aNames, aTexts);
  wxListCtrl* pList = GetList();
  if (pList == nullptr)
    return;
  pList->InsertColumn(COL_NAME, L"Filter Set Name", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  pList->InsertColumn(COL_FILTERS, L"Filters", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  // Both arrays are read with the same index: the name at i belongs to the filters at i.
  for (int i = 0; i < aNames.GetCount(); ++i)
  {
    // The second column is set on the row that InsertItem returned, not on i, so the pair stays
    // together wherever the control placed it.
    const long nRow = pList->InsertItem(i, wxString(aNames[i]));
    pList->SetItem(nRow, COL_FILTERS, wxString(aTexts[i]));
  }
  // Selecting the first row lets OK and the single-row buttons work at once; an empty list has no
  // row to select.
  if (pList->GetItemCount() > 0)
    pList->SetItemState(0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                        wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

bool CConsistencyFilterSetSelectionGenPg::OnOk()
{
  wxListCtrl* pList = GetList();
  // Refuses both an empty and a multiple selection, since GetSelectedFilterName returns one name
  // only.
  if (pList != nullptr && pList->GetSelectedItemCount() == 1)
    return true;
  Warn(L"You must select one saved filter set.");
  return false;
}

VCM::CString CConsistencyFilterSetSelectionGenPg::GetSelectedFilterName() const
{
  const long nRow = GetFirstSelected();
  return nRow < 0 ? VCM::CString() : VCM::CString(GetList()->GetItemText(nRow, COL_NAME));
}

void CConsistencyFilterSetSelectionGenPg::OnDelete(wxCommandEvent& /*event*/)
{
  wxListCtrl* pList = GetList();
  // The search starts again from the top after each deletion because the later rows move up. With
  // rows 1 and 3 selected, row 1 goes first and the former row 3 is then found as row 2.
  for (long nRow = GetFirstSelected(); nRow >= 0; nRow = GetFirstSelected())
  {
    VRO::COptionsConfig().DeleteFilterSet(m_bInclude, VCM::CString(pList->GetItemText(nRow, COL_NAME)));
    // A row that could not be removed would stay selected and be found again without end, so the
    // loop stops here.
    if (!pList->DeleteItem(nRow))
      break;
  }
}

void CConsistencyFilterSetSelectionGenPg::OnRename(wxCommandEvent& /*event*/)
{
  const long nRow = GetFirstSelected();
  if (nRow < 0)
    return;
  wxListCtrl* pList = GetList();
  const VCM::CString strOld(pList->GetItemText(nRow, COL_NAME));
  wxTextEntryDialog dialog(this, L"What is the new name for this set of filters?", CAPTION, strOld,
                           wxOK | wxCANCEL | wxCENTRE);
  if (dialog.ShowModal() != wxID_OK)
    return;
  const VCM::CString strNew(dialog.GetValue());
  // An unchanged name has to leave before the HasFilterSet test, which would find the set itself
  // and report the name as taken.
  if (strNew == strOld)
    return;
  VRO::COptionsConfig options;
  // Deleting first and adding under a name in use would lose that set.
  if (strNew.empty())
    return Warn(L"A filter set must have a name.");
  if (options.HasFilterSet(m_bInclude, strNew))
    return Warn(L"A filter set with this name already exists.");
  VCM::CArray<VCM::CFilePath> aFilters;
  // The filters are read under the old name, stored under the new one, and only then is the old
  // set deleted, so the copy is made while its source still exists.
  options.GetFilterSet(m_bInclude, strOld, aFilters);
  options.AddFilterSet(m_bInclude, strNew, aFilters);
  options.DeleteFilterSet(m_bInclude, strOld);
  // Only the name cell changes, as the filters were carried over as they were.
  pList->SetItem(nRow, COL_NAME, wxString(strNew));
}

void CConsistencyFilterSetSelectionGenPg::OnEditFilters(wxCommandEvent& /*event*/)
{
  const long nRow = GetFirstSelected();
  if (nRow < 0)
    return;
  wxListCtrl* pList = GetList();
  // The dialog starts with the text of the row, so confirming it untouched stores the same filters
  // again.
  wxTextEntryDialog dialog(this, PROMPT_FILTERS, CAPTION, pList->GetItemText(nRow, COL_FILTERS),
                           wxOK | wxCANCEL | wxCENTRE);
  if (dialog.ShowModal() != wxID_OK)
    return;
  // The text is stored as typed, with no check in this method, and the row then shows that same
  // text.
  VRO::COptionsConfig().UpdateFilterSet(m_bInclude, VCM::CString(pList->GetItemText(nRow, COL_NAME)),
                                        VCM::CString(dialog.GetValue()));
  pList->SetItem(nRow, COL_FILTERS, dialog.GetValue());
}

void CConsistencyFilterSetSelectionGenPg::OnUpdateSingleSelection(wxUpdateUIEvent& event)
{
  wxListCtrl* pList = GetList();
  event.Enable(pList != nullptr && pList->GetSelectedItemCount() == 1);
}

void CConsistencyFilterSetSelectionGenPg::OnItemActivated(wxListEvent& /*event*/)
{
  // Activating a row, by double click for instance, goes on through the sheet's DoOk instead of
  // closing the dialog from here.
  m_pSheet->DoOk();
}

} // namespace VWX
} // namespace KOLVEX
