#pragma once
// "Open With": the editor applications of a file's type, one of which the
// user picks to open the file; it becomes the type's preferred editor. Two
// remembered choices let it answer OK without showing itself: always this
// way for the type, or for all files.

#include "VCMString.h"
#include "VROMIMEApp.h"
#include "VWXDialog.h"

#include <vector>

class wxCheckBox;
class wxListBox;

namespace KOLVEX {
namespace VWX {

class COpenWithDlg : public CDialog
{
public:
  enum
  {
    ID_APPS = 5200,
    ID_ALWAYS_FOR_TYPE = 5201,
    ID_ALWAYS_FOR_ALL = 5202
  };

  COpenWithDlg(wxWindow* pParent, const VCM::CString& strFileType, const VCM::CString& strFileName);

  // OK at once when a remembered choice holds; else the dialog, and on OK
  // the choice is stored and the chosen editor put first.
  int ShowModal() override;

  const std::vector<VRO::TMIMEApp>& GetApps() const { return m_aApps; }
  // The settings key under which the type's always-open choice is kept.
  static VCM::CString TypeKey(const VCM::CString& strFileType);

private:
  bool IsRemembered() const;
  void StoreChoice();

  VCM::CString m_strFileType;
  VCM::CString m_strFileName;
  std::vector<VRO::TMIMEApp> m_aApps;
  wxListBox* m_pApps;
  wxCheckBox* m_pAlwaysForType;
  wxCheckBox* m_pAlwaysForAll;
};

} // namespace VWX
} // namespace KOLVEX
