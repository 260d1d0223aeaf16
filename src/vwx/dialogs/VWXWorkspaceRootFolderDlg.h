#pragma once
// The maps of a multi-path workspace: one row per folder of the stream
// ("/" its root) and the local folder it is kept in, added and edited
// through the folder path dialog. For an existing workspace, or a
// database not kept in the home folder, the maps are only shown.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"
#include "VWXDialog.h"

#include <memory>

class wxListCtrl;
class wxListEvent;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CResourceFile;

class CWorkspaceRootFolderDlg : public CDialog
{
public:
  CWorkspaceRootFolderDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, unsigned int nStreamID,
                          const VCM::CString& strTreeRootLabel, const VCM::CArray<VCM::CFilePath>& aRootPaths,
                          const VCM::CArray<VCM::CFilePath>& aMappedPaths, bool bExisting, bool bDatabaseInHome);
  ~CWorkspaceRootFolderDlg() override;

  // A dialog whose resource did not load is never shown.
  int ShowModal() override;

  // The stream paths in row order ("/" the empty root path); notes whether
  // a row maps the stream root.
  VCM::CArray<VCM::CFilePath> GetRootPaths();
  VCM::CArray<VCM::CFilePath> GetMappedPaths() const;
  bool IsStreamRootMapped() const { return m_bRootMapped; }
  // A row of that stream path, case aside; nSkip: a row not to count.
  bool HasDuplicates(const VCM::CString& strStreamPath, long nSkip = -1) const;

  // The steps the buttons and the list take.
  void OnAdd(wxCommandEvent& event);
  void OnEdit(wxCommandEvent& event);
  void OnDelete(wxCommandEvent& event);
  void OnListItemSelected(wxListEvent& event);
  void OnListItemDeselected(wxListEvent& event);

  wxListCtrl* GetList() const { return m_pList; }
  bool IsLoaded() const { return m_bLoaded; }

private:
  void FindRootPath();
  void AddRow(const VCM::CString& strStream, const VCM::CString& strLocal);
  void SortRows();
  void ReportError(const wchar_t* pszText) const;
  void UpdateSelectionButtons(bool bSelected);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  std::unique_ptr<CResourceFile> m_pResource;
  bool m_bLoaded = false;
  wxListCtrl* m_pList = nullptr;
  wxWindow* m_pAdd = nullptr;
  wxWindow* m_pEdit = nullptr;
  wxWindow* m_pDelete = nullptr;
  wxWindow* m_pOK = nullptr;
  VRO::CReposViewProxy* m_pRepos;
  unsigned int m_nStreamID;
  const VCM::CString& m_strTreeRootLabel;
  bool m_bRootMapped = false;
  VCM::CString m_strRootDirectory;
  long m_nCurrentRow = -1;
};

} // namespace VWX
} // namespace KOLVEX
