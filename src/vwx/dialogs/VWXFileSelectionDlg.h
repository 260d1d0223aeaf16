#pragma once
// The files an operation is to act on, one check box each, ticked first
// by the consistency check's include and exclude patterns of no workspace;
// "Filter..." edits those patterns and ticks the boxes by them again. A
// folder may offer tens of thousands of files: the rows are a virtual list,
// so only those shown are ever made.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXDialog.h"


namespace KOLVEX {
namespace VWX {

class CCheckListCtrl;

class CFileSelectionDlg : public CDialog
{
public:
  static const int ID_FILTER = 5110;

  CFileSelectionDlg(wxWindow* pParent, const VCM::CArray<VCM::CFilePath>& aFiles, const VCM::CString& strTitle);
  // Takes the files over, leaving aFiles empty: a large folder's paths are
  // not copied.
  CFileSelectionDlg(wxWindow* pParent, VCM::CArray<VCM::CFilePath>&& aFiles, const VCM::CString& strTitle);

  // The files, one a row.
  const VCM::CArray<VCM::CFilePath>& GetFiles() const { return m_aFiles; }

  // Whether the row's box is ticked; rows are numbered as the files given.
  bool IncludeFile(int nRow) const;
  // Every box set from the stored patterns (VRW::CConsistencyFilters);
  // the user's ticks are lost.
  void ImplementFilters();

  CCheckListCtrl* GetList() const { return m_pList; }

private:
  void OnOK(wxCommandEvent& event);
  void OnFilter(wxCommandEvent& event);
  int RunFilterSheet();
  wxString LongestText() const;
  void LayOut();

  CCheckListCtrl* m_pList;
  VCM::CArray<VCM::CFilePath> m_aFiles;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
