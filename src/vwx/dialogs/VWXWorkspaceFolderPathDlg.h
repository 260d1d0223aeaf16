#pragma once
// One map of a multi-path workspace: a folder of the stream picked in a
// tree and the local folder it is to be kept in. Adding proposes the
// local folder below the base from the picked folder's names; editing
// keeps the map's folder whatever is picked.

#include "VCMString.h"
#include "VWXDialog.h"

#include <memory>

class wxTextCtrl;
class wxTreeEvent;

namespace KOLVEX {
namespace VRO {
class CReposViewProxy;
}
namespace VWX {

class CResourceFile;
class CStreamFolderTreeCtrl;

class CWorkspaceFolderPathDlg : public CDialog
{
public:
  // An empty base proposes below the home folder.
  CWorkspaceFolderPathDlg(wxWindow* pParent, VRO::CReposViewProxy* pRepos, unsigned int nStreamID,
                          const VCM::CString& strTreeRootLabel, const VCM::CString& strBaseDirectory, bool bEditing);
  ~CWorkspaceFolderPathDlg() override;

  int ShowModal() override;

  // "/" and the picked folder's path; "/" for the root or nothing picked.
  VCM::CString GetRootPath() const;
  VCM::CString GetMappedPath() const;
  void SetDefaultPath();

  CStreamFolderTreeCtrl* GetTree() const { return m_pTree; }
  wxTextCtrl* GetDirectoryBox() const { return m_pDirectory; }
  bool IsLoaded() const { return m_bLoaded; }

private:
  void OnTreeSelChanged(wxTreeEvent& event);
  void OnSelectDir(wxCommandEvent& event);
  void OnEditPath(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  std::unique_ptr<CResourceFile> m_pResource;
  bool m_bLoaded = false;
  CStreamFolderTreeCtrl* m_pTree = nullptr;
  wxTextCtrl* m_pDirectory = nullptr;
  bool m_bTyped = false;
  bool m_bWriting = false;
  VCM::CString m_strBase;
  bool m_bEditing;
};

} // namespace VWX
} // namespace KOLVEX
