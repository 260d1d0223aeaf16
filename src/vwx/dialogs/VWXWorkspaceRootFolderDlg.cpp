/*
 * Shows stream-to-local folder mappings as rows of a two-column list and lets the user add, edit
 * and delete them. The list control itself holds the mappings: the constructor fills it from two
 * parallel arrays, the handlers change its rows, and the getters read them back. Adding and
 * editing both go through the folder path dialog, then a check for an empty local path, then a
 * duplicate check, then a re-sort. The enabled state of the list doubles as the read-only flag,
 * and m_nCurrentRow carries the row to edit from the selection events to OnEdit.
 */
#include "VWXWorkspaceRootFolderDlg.h"

#include "VRMIConnectionProxyBase.h"
#include "VROReposViewProxy.h"
#include "VWXResourceFile.h"
#include "VWXWorkspaceFolderPathDlg.h"

#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/xrc/xmlres.h>

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace VWX {

namespace {

const wchar_t RESOURCE[] = L"WorkspaceRootFolderDlg";
const int COLUMN_WIDTH = 200;
const int WIDTH = 600;
const int HEIGHT = 500;
const wchar_t EMPTY_FOLDER[] = L"Failed to add mapping. Empty mapping folder specified";
const wchar_t DUPLICATE[] = L"Failed to add mapping. That mapping has already been specified";

// The empty path stands for the stream root and is shown as "/"; RootPath turns that text back.
VCM::CString StreamText(const VCM::CFilePath& root)
{
  return root.IsEmpty() ? VCM::CString(L"/") : root.GeneratePath(L'/', true);
}

// Inverse of StreamText: "/" gives the empty path, and otherwise one leading slash is dropped, so
// "/src/lib" becomes "src/lib" and "src/lib" stays as it is.
VCM::CFilePath RootPath(const wxString& strText)
{
  return strText == L"/" ? VCM::CFilePath() : VCM::CFilePath(strText.Mid(strText.StartsWith(L"/") ? 1 : 0));
}

} // namespace

// m_bLoaded turns true only once the resource and all six controls are found. An early return
// leaves it false, and ShowModal, OnAdd, OnEdit and OnDelete then do nothing. The tree label is
// kept as a reference, so the caller's string must outlive the dialog.
CWorkspaceRootFolderDlg::CWorkspaceRootFolderDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos,
                                                 unsigned int nStreamID, const VCM::CString& strTreeRootLabel,
                                                 const VCM::CArray<VCM::CFilePath>& aRootPaths,
                                                 const VCM::CArray<VCM::CFilePath>& aMappedPaths, bool bExisting,
                                                 bool bDatabaseInHome)
  : m_pRepos(pRepos), m_nStreamID(nStreamID), m_strTreeRootLabel(strTreeRootLabel)
{
  {
    // Mutes wxWidgets logging while the resource is loaded. The inner braces end the muting before
    // the wxLogError calls further down, which would otherwise be swallowed too.
    wxLogNull tQuiet;
    m_pResource = std::make_unique<CResourceFile>(RESOURCE);
  }
  if (!m_pResource->CreateDialog(this, pParent))
  {
    wxLogError(L"The dialog '%s' could not be loaded.", RESOURCE);
    return;
  }
  m_pList = wxDynamicCast(FindWindow(XRCID("lstFolders")), wxListCtrl);
  m_pAdd = FindWindow(XRCID("btnAdd"));
  m_pEdit = FindWindow(XRCID("btnEdit"));
  m_pDelete = FindWindow(XRCID("btnDelete"));
  m_pOK = FindWindow(XRCID("btnOK"));
  wxWindow* pCancel = FindWindow(XRCID("btnCancel"));
  if (m_pList == nullptr || m_pAdd == nullptr || m_pEdit == nullptr || m_pDelete == nullptr || m_pOK == nullptr ||
      pCancel == nullptr)
  {
    wxLogError(L"The dialog '%s' could not be loaded.", RESOURCE);
    return;
  }
  m_bLoaded = true;
  Bind(wxEVT_BUTTON, &CWorkspaceRootFolderDlg::OnOK, this, m_pOK->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceRootFolderDlg::OnCancel, this, pCancel->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceRootFolderDlg::OnAdd, this, m_pAdd->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceRootFolderDlg::OnDelete, this, m_pDelete->GetId());
  Bind(wxEVT_BUTTON, &CWorkspaceRootFolderDlg::OnEdit, this, m_pEdit->GetId());
  m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CWorkspaceRootFolderDlg::OnListItemSelected, this);
  m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &CWorkspaceRootFolderDlg::OnListItemDeselected, this);
  // OnEdit ignores its argument, so a blank command event is enough to edit the activated row.
  m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
    wxCommandEvent tEvent;
    OnEdit(tEvent);
  });
  m_pDelete->Disable();
  m_pEdit->Disable();
  m_pList->InsertColumn(0, L"Stream Path", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  m_pList->InsertColumn(1, L"Local Path", wxLIST_FORMAT_LEFT, COLUMN_WIDTH);
  m_pList->DeleteAllItems();
  // Arrays of unequal length are cut to the shorter: with 3 stream paths and 2 local ones, two
  // rows appear and neither index runs past its array.
  const int nCount = std::min(aRootPaths.GetCount(), aMappedPaths.GetCount());
  for (int i = 0; i < nCount; ++i)
    AddRow(StreamText(aRootPaths[i]), aMappedPaths[i].GeneratePath(L'/', aMappedPaths[i].IsAbsolute()));
  SetSize(wxSize(WIDTH, HEIGHT));
  if (bExisting || !bDatabaseInHome)
  {
    // UpdateSelectionButtons and OnEdit ask the list whether it is enabled, so a later selection
    // event cannot switch the buttons back on.
    m_pList->Disable();
    m_pAdd->Disable();
    m_pDelete->Disable();
    m_pEdit->Disable();
  }
  // OK needs at least one mapping, in the read-only case as well.
  m_pOK->Enable(m_pList->GetItemCount() > 0);
}

CWorkspaceRootFolderDlg::~CWorkspaceRootFolderDlg() {}

int CWorkspaceRootFolderDlg::ShowModal() { return m_bLoaded ? CDialog::ShowModal() : wxID_CANCEL; }

void CWorkspaceRootFolderDlg::AddRow(const VCM::CString& strStream, const VCM::CString& strLocal)
{
  // InsertItem returns the index the row really got, and the second column is written to that one.
  const long nRow = m_pList->InsertItem(m_pList->GetItemCount(), strStream);
  m_pList->SetItem(nRow, 1, strLocal);
}

// The rows in the order of their stream paths, case aside; a sort the
// list does itself would need data that outlives the rows.
void CWorkspaceRootFolderDlg::SortRows()
{
  // Both columns are copied out, sorted and written back as new rows, so row indexes taken before
  // the call are stale after it.
  std::vector<std::pair<wxString, wxString>> aRows;
  for (long i = 0; i < m_pList->GetItemCount(); ++i)
    aRows.emplace_back(m_pList->GetItemText(i, 0), m_pList->GetItemText(i, 1));
  std::stable_sort(aRows.begin(), aRows.end(),
                   [](const auto& a, const auto& b) { return a.first.CmpNoCase(b.first) < 0; });
  m_pList->DeleteAllItems();
  for (const auto& row : aRows)
    AddRow(row.first, row.second);
  // The rebuilt rows carry no selection, so the remembered index is dropped and Edit and Delete
  // are disabled.
  m_nCurrentRow = -1;
  UpdateSelectionButtons(false);
}

// IsStreamRootMapped answers false until this has run and met a "/" row. Without a list, after a
// failed load, the result is empty.
VCM::CArray<VCM::CFilePath> CWorkspaceRootFolderDlg::GetRootPaths()
{
  VCM::CArray<VCM::CFilePath> aPaths;
  for (long i = 0; m_pList != nullptr && i < m_pList->GetItemCount(); ++i)
  {
    const wxString strText = m_pList->GetItemText(i, 0);
    if (strText == L"/")
    {
      m_bRootMapped = true;
      m_strRootDirectory = m_pList->GetItemText(i, 1);
    }
    aPaths.Add(RootPath(strText));
  }
  return aPaths;
}

// Entry i belongs to entry i of GetRootPaths, since both walk the list from the top, provided no
// row changes between the two calls.
VCM::CArray<VCM::CFilePath> CWorkspaceRootFolderDlg::GetMappedPaths() const
{
  VCM::CArray<VCM::CFilePath> aPaths;
  for (long i = 0; m_pList != nullptr && i < m_pList->GetItemCount(); ++i)
    aPaths.Add(VCM::CFilePath(m_pList->GetItemText(i, 1)));
  return aPaths;
}

// CmpNoCase makes "/Src" and "/src" the same path. The default nSkip of -1 equals no row index, so
// every row counts.
bool CWorkspaceRootFolderDlg::HasDuplicates(const VCM::CString& strStreamPath, long nSkip) const
{
  for (long i = 0; m_pList != nullptr && i < m_pList->GetItemCount(); ++i)
    if (i != nSkip && m_pList->GetItemText(i, 0).CmpNoCase(strStreamPath) == 0)
      return true;
  return false;
}

void CWorkspaceRootFolderDlg::FindRootPath()
{
  for (long i = 0; i < m_pList->GetItemCount(); ++i)
    if (m_pList->GetItemText(i, 0) == L"/")
      m_strRootDirectory = m_pList->GetItemText(i, 1);
}

void CWorkspaceRootFolderDlg::ReportError(const wchar_t* pszText) const
{
  // The connection's own error display is preferred; the wx log is the fallback when there is no
  // repository view or no connection.
  VRM::IConnectionProxyBase* pConnection = m_pRepos != nullptr ? m_pRepos->GetProxy() : nullptr;
  if (pConnection != nullptr)
    pConnection->DisplayErrorMsg(pszText);
  else
    wxLogError(L"%s", pszText);
}

void CWorkspaceRootFolderDlg::OnAdd(wxCommandEvent& /*event*/)
{
  if (!m_bLoaded)
    return;
  FindRootPath();
  CWorkspaceFolderPathDlg tDialog(this, m_pRepos, m_nStreamID, m_strTreeRootLabel, m_strRootDirectory, false);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const VCM::CString strRoot = tDialog.GetRootPath();
  wxString strLocal = tDialog.GetMappedPath();
  // Trim(true) strips trailing white space from this copy, so a path made only of blanks counts as
  // empty.
  if (strLocal.Trim(true).empty())
    return ReportError(EMPTY_FOLDER);
  if (HasDuplicates(strRoot))
    return ReportError(DUPLICATE);
  AddRow(strRoot, tDialog.GetMappedPath());
  SortRows();
  m_pOK->Enable();
}

void CWorkspaceRootFolderDlg::OnEdit(wxCommandEvent& /*event*/)
{
  // Activating a row calls this without regard to the Edit button, so the row index and the
  // read-only state are checked again here.
  if (!m_bLoaded || m_nCurrentRow < 0 || m_nCurrentRow >= m_pList->GetItemCount() || !m_pList->IsEnabled())
    return;
  // Selection events rewrite m_nCurrentRow, while the checks and writes after the modal dialog
  // must hit the row that was opened.
  const long nRow = m_nCurrentRow;
  const VCM::CString strOldLocal(m_pList->GetItemText(nRow, 1));
  FindRootPath();
  CWorkspaceFolderPathDlg tDialog(this, m_pRepos, m_nStreamID, m_strTreeRootLabel, strOldLocal, true);
  if (tDialog.ShowModal() != wxID_OK)
    return;
  const VCM::CString strRoot = tDialog.GetRootPath();
  wxString strLocal = tDialog.GetMappedPath();
  if (strLocal.Trim(true).empty())
    return ReportError(EMPTY_FOLDER);
  // Another row's stream path would lose that row.
  if (HasDuplicates(strRoot, nRow))
    return ReportError(DUPLICATE);
  // Both cells are written only after both checks pass, so a refused edit leaves the row as it
  // was.
  m_pList->SetItem(nRow, 0, strRoot);
  m_pList->SetItem(nRow, 1, tDialog.GetMappedPath());
  SortRows();
}

void CWorkspaceRootFolderDlg::OnDelete(wxCommandEvent& /*event*/)
{
  if (!m_bLoaded)
    return;
  // Each search starts again from the top because a deletion shifts the rows below it. With rows 1
  // and 3 selected, row 1 goes first, the old row 3 becomes row 2, and the next search finds it
  // there.
  for (long nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); nRow != -1;
       nRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    m_pList->DeleteItem(nRow);
  m_nCurrentRow = -1;
  UpdateSelectionButtons(false);
  if (m_pList->GetItemCount() == 0)
    m_pOK->Disable();
}

void CWorkspaceRootFolderDlg::UpdateSelectionButtons(bool bSelected)
{
  // The count comes from the list rather than the event, so one selected row allows both Edit and
  // Delete, while two or more allow Delete only.
  const int nSelected = m_pList->GetSelectedItemCount();
  const bool bEditable = m_pList->IsEnabled();
  if (nSelected == 1)
  {
    m_nCurrentRow = m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    m_pEdit->Enable(bEditable);
    m_pDelete->Enable(bEditable);
  }
  else if (nSelected >= 2)
  {
    m_pEdit->Disable();
    m_pDelete->Enable(bEditable && bSelected ? true : bEditable);
  }
  else
  {
    m_pEdit->Disable();
    if (!bSelected)
      m_pDelete->Disable();
  }
}

void CWorkspaceRootFolderDlg::OnListItemSelected(wxListEvent& event)
{
  UpdateSelectionButtons(true);
  event.Skip();
}

void CWorkspaceRootFolderDlg::OnListItemDeselected(wxListEvent& event)
{
  UpdateSelectionButtons(false);
  event.Skip();
}

void CWorkspaceRootFolderDlg::OnOK(wxCommandEvent& /*event*/) { EndModal(wxID_OK); }

void CWorkspaceRootFolderDlg::OnCancel(wxCommandEvent& /*event*/) { EndModal(wxID_CANCEL); }

} // namespace VWX
} // namespace KOLVEX
