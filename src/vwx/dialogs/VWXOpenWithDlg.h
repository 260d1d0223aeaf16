#pragma once
// "Open With": the editor applications of a file's type, one of which the
// user picks to open the file; it becomes the first editor of the file's
// key in the file-type store. Two remembered switches let it answer OK
// without showing itself: always this way for files with this extension,
// or for all files.

#include "VCMArray.h"
#include "VCMString.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppFilter.h"
#include "VWXDialog.h"
#include "VWXDlgConfig.h"

#include <wx/filename.h>

#include <memory>

class wxListBox;

namespace KOLVEX {
namespace VWX {

class CResourceFile;

class COpenWithDlg : public CDialog
{
public:
  static const wchar_t PSZ_RES_ID[];

  COpenWithDlg(wxWindow* pParent, const VCM::CString& strMIMEType, const VCM::CString& strFileName);
  // Saves the geometry.
  ~COpenWithDlg() override;

  // wxID_OK when the file is to be opened: at once when a remembered
  // switch holds, else after the user's OK, the chosen editor stored
  // first; any other result stores nothing.
  int ShowModal() override;

  // The switch key of the file's extension, "|AlwaysOpen" without one.
  VCM::CString GetAlwaysOpenConfig() const;
  void PopulateListItems();

  void OnBrowse(wxCommandEvent& event);
  void OnOK(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);

  const VCM::CArray<VRO::TMIMEApp>& GetApps() const { return m_arrApps; }
  bool IsLoaded() const { return m_pEditorList != nullptr; }

private:
  // The key is extension-specific: neither empty nor "*".
  bool IsExtensionSpecific() const;
  void FillApps();
  void MoveSelectionFirst();
  void ChooseTarget();
  bool StoreApps();

  wxListBox* m_pEditorList;
  VCM::CString m_strMIMEType;
  wxFileName m_fileName;
  VRO::TMIMEAppFilter m_filter;
  CDlgConfig m_dlgConfig;
  bool m_bAlwaysOpenExtension;
  bool m_bAlwaysOpenAll;
  VCM::CArray<VRO::TMIMEApp> m_arrApps;
  std::unique_ptr<CResourceFile> m_pResource;
  // The key the lookup found before the store step changed m_filter.
  VRO::TMIMEAppFilter m_foundFilter;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
