#pragma once
// One XRC file of the resource archive, loaded for the life of the window
// that is created from it and unloaded with it.

#include "VCMString.h"

class wxDialog;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CResourceFile
{
public:
  // The file of the resource name in the current archive.
  explicit CResourceFile(const wchar_t* pszName);
  ~CResourceFile();
  CResourceFile(const CResourceFile&) = delete;
  CResourceFile& operator=(const CResourceFile&) = delete;

  bool IsLoaded() const { return m_bLoaded; }
  // Creates the dialog from the object of the same name; false when the
  // file or the object could not be loaded, and the dialog has no window.
  bool CreateDialog(wxDialog* pDialog, wxWindow* pParent) const;

private:
  VCM::CString m_strName;
  VCM::CString m_strPath;
  bool m_bLoaded;
};

} // namespace VWX
} // namespace KOLVEX
