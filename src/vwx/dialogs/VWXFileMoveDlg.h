#pragma once
// Where selected workspace files and folders go: the folders of the
// workspace's stream as a tree and the destination path below it. With one
// item the path ends with its name, so the dialog renames too; with several
// it is the folder they go into. A folder cannot be moved into itself: OK
// is disabled while it or a folder below it is selected.

#include "VCMString.h"
#include "VRWWorkspacePtr.h"
#include "VWXDialog.h"

#include <memory>

class wxTextCtrl;
class wxTreeEvent;

namespace KOLVEX {
namespace VWX {

class CResourceFile;
class CStreamFolderTreeCtrl;

class CFileMoveDlg : public CDialog
{
public:
  static const int WIDTH = 500;
  static const int HEIGHT = 500;

  CFileMoveDlg(wxWindow* pParent, const VRW::CWorkspacePtr& workspace, const VCM::CString& strInitialFolder,
               const VCM::CString& strItemName, bool bFoldersIncluded);
  ~CFileMoveDlg() override;

  // The destination field's text, as proposed or typed.
  wxString GetValue() const;
  // The destination from the initial folder (true) or the tree's
  // selection (false), with the item's name and forbidden characters as
  // "_".
  void SetPath(bool bInitial);

  CStreamFolderTreeCtrl* GetFolderTree() const { return m_pTree; }

private:
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnTreeSelChanged(wxTreeEvent& event);
  // Whether the selected folder is the moved folder or lies below it.
  bool IsIntoItself() const;
  VCM::CString SelectedFolder() const;

  std::unique_ptr<CResourceFile> m_pResource;
  CStreamFolderTreeCtrl* m_pTree;
  wxTextCtrl* m_pDirectory;
  wxWindow* m_pOK;
  VCM::CString m_strInitialFolder;
  VCM::CString m_strItemName;
  bool m_bFoldersIncluded;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
