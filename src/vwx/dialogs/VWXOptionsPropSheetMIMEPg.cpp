/*
 * Lists the stored file type filters and lets the user add, edit and delete them. PopulateMIMEList
 * fills the list and m_aFilters side by side, so a row number is also the index of its filter.
 * After an accepted edit or a successful delete both are read again from the configuration, with
 * the selection kept near its old place.
 */
#include "VWXOptionsPropSheetMIMEPg.h"

#include "VROMIMEAppConfig.h"
#include "VWXApplication.h"
#include "VWXHelpDefsHelper.h"
#include "VWXMIMEAppsPropSheet.h"

#include <wx/listctrl.h>
#include <wx/xrc/xmlres.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int TYPE_WIDTH = 100;
const int SUBTYPE_WIDTH = 200;
const int EXTENSION_WIDTH = 200;
const wchar_t DELETE_QUESTION[] = L"Are you sure you want to delete the file type filter '%s'?";
const wchar_t DELETE_TITLE[] = L"Delete Filter";
const wchar_t DELETE_NAME[] = L"MsgFileTypeFilterDelete";
const wchar_t DELETE_REFUSED[] = L"Failed to delete the file type filter.\n";
const int HELP_CHAPTER = 4;
const int HELP_SECTION = 5;
// Selection and focus are set together, so the keyboard continues from the selected row.
const long SELECTED = wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED;

} // namespace

COptionsPropSheetMIMEPg::COptionsPropSheetMIMEPg(CPropertySheetBase* pSheet)
  : CPropertySheetPageBase(pSheet, L"FileOptions")
{
}

wxListCtrl* COptionsPropSheetMIMEPg::GetListCtrl() const
{
  // Looked up on each call; null when the resource holds no such list, which the callers check.
  return wxDynamicCast(FindWindow(XRCID("lstFileTypes")), wxListCtrl);
}

void COptionsPropSheetMIMEPg::OnCreateControls()
{
  wxListCtrl* pList = GetListCtrl();
  if (pList == nullptr)
    return;
  // The column order is the one PopulateMIMEList relies on: type 0, subtype 1, extension 2.
  pList->AppendColumn(L"Type", wxLIST_FORMAT_LEFT, TYPE_WIDTH);
  pList->AppendColumn(L"Subtype", wxLIST_FORMAT_LEFT, SUBTYPE_WIDTH);
  pList->AppendColumn(L"Extension", wxLIST_FORMAT_LEFT, EXTENSION_WIDTH);
  // Bound here: resource ids are handed out again when the resources are
  // reloaded, so a table made at start-up could hold stale ones.
  Bind(wxEVT_BUTTON, &COptionsPropSheetMIMEPg::OnNew, this, XRCID("btnNew"));
  Bind(wxEVT_BUTTON, &COptionsPropSheetMIMEPg::OnProperties, this, XRCID("btnProperties"));
  Bind(wxEVT_BUTTON, &COptionsPropSheetMIMEPg::OnDelete, this, XRCID("btnDelete"));
  Bind(wxEVT_LIST_ITEM_ACTIVATED, &COptionsPropSheetMIMEPg::OnActivated, this, XRCID("lstFileTypes"));
  Bind(wxEVT_UPDATE_UI, &COptionsPropSheetMIMEPg::OnUpdateSelection, this, XRCID("btnProperties"));
  Bind(wxEVT_UPDATE_UI, &COptionsPropSheetMIMEPg::OnUpdateSelection, this, XRCID("btnDelete"));
  PopulateMIMEList();
}

bool COptionsPropSheetMIMEPg::OnOk()
{
  // The page has no pending values: a delete goes to the configuration at once.
  return true;
}

bool COptionsPropSheetMIMEPg::GetHelpLocation(VCM::CString& strLocation)
{
  strLocation = CHelpDefsHelper::GetRealHelpFilePath(CHelpDefsHelper::USER_GUIDE, HELP_CHAPTER, HELP_SECTION,
                                                     L"#file-types");
  return true;
}

long COptionsPropSheetMIMEPg::GetSelectedRow() const
{
  wxListCtrl* pList = GetListCtrl();
  // Starting at -1 includes row 0 in the search; the answer is -1 when no row is selected.
  return pList == nullptr ? -1 : pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void COptionsPropSheetMIMEPg::PopulateMIMEList()
{
  wxListCtrl* pList = GetListCtrl();
  if (pList == nullptr)
    return;
  // The selection must be read before the rows are deleted, as it goes with them.
  long nSelected = GetSelectedRow();
  pList->DeleteAllItems();
  m_aFilters.clear();
  VRO::CMIMEAppConfig config;
  VRO::TMIMEAppFilter filter;
  for (bool bMore = config.GetFirstMIMEFilter(filter); bMore; bMore = config.GetNextMIMEFilter(filter))
  {
    const long nRow = pList->InsertItem(pList->GetItemCount(), wxString(filter.strType));
    pList->SetItem(nRow, 1, wxString(filter.strSubType));
    pList->SetItem(nRow, 2, wxString(filter.strExtension));
    // Added in step with the row, to keep row and index equal.
    m_aFilters.push_back(filter);
  }
  // Without a remembered row nothing is selected: the list holds one
  // selection at most.
  if (nSelected < 0 || pList->GetItemCount() == 0)
    return;
  // After the last of three rows, row 2, is deleted, two remain and the selection moves to row 1.
  if (nSelected >= pList->GetItemCount())
    nSelected = pList->GetItemCount() - 1;
  pList->SetItemState(nSelected, SELECTED, SELECTED);
  pList->EnsureVisible(nSelected);
}

void COptionsPropSheetMIMEPg::OnUpdateSelection(wxUpdateUIEvent& event)
{
  // Serves both Properties and Delete, which need exactly one selected row.
  wxListCtrl* pList = GetListCtrl();
  event.Enable(pList != nullptr && pList->GetSelectedItemCount() == 1);
}

void COptionsPropSheetMIMEPg::EditFilter(const VRO::TMIMEAppFilter& filter)
{
  CMIMEAppsPropSheet tSheet(this, filter);
  // A cancelled sheet leaves the list alone.
  if (tSheet.RunPropertySheet() == wxID_OK)
    PopulateMIMEList();
}

void COptionsPropSheetMIMEPg::OnNew(wxCommandEvent& /*event*/)
{
  // A new filter is the same edit, started from a default one.
  EditFilter(VRO::TMIMEAppFilter());
}

void COptionsPropSheetMIMEPg::OnProperties(wxCommandEvent& /*event*/)
{
  const long nRow = GetSelectedRow();
  // The bounds check covers both no selection, -1, and a row without a filter.
  if (nRow >= 0 && nRow < static_cast<long>(m_aFilters.size()))
    EditFilter(m_aFilters[static_cast<size_t>(nRow)]);
}

void COptionsPropSheetMIMEPg::OnActivated(wxListEvent& event)
{
  // A list event is also a command event, so a double click or Enter on a row can share the
  // button's handler.
  OnProperties(event);
}

void COptionsPropSheetMIMEPg::OnDelete(wxCommandEvent& /*event*/)
{
  const long nRow = GetSelectedRow();
  CApplication* pApp = CApplication::GetInstance();
  if (nRow < 0 || nRow >= static_cast<long>(m_aFilters.size()) || pApp == nullptr)
    return;
  // A reference into m_aFilters, valid only until PopulateMIMEList clears that vector, so the list
  // is filled again last.
  const VRO::TMIMEAppFilter& filter = m_aFilters[static_cast<size_t>(nRow)];
  const wxString strQuestion = wxString::Format(DELETE_QUESTION, wxString(filter.GetString()));
  if (pApp->DisplayMessage(strQuestion.wc_str(), wxOK | wxCANCEL | wxICON_QUESTION, this, DELETE_TITLE,
                           DELETE_NAME) != wxID_OK)
    return;
  // When the delete fails the user is told, and the row stays.
  if (!VRO::CMIMEAppConfig().DeleteMIMEFilter(filter))
  {
    pApp->DisplayMessage(DELETE_REFUSED, wxOK | wxICON_EXCLAMATION, this, VCM::CString(), VCM::CString());
    return;
  }
  PopulateMIMEList();
}

} // namespace VWX
} // namespace KOLVEX
