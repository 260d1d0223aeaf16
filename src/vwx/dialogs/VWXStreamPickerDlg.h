#pragma once
// What the stream dialog and the stream folder dialog share: the one
// resource whose placeholder takes the picker, OK, Cancel and a double
// click meaning OK, and the window's place and size kept under the
// dialog's own name.

#include "VWXDialog.h"
#include "VWXDlgConfig.h"

#include <memory>

class wxTreeEvent;

namespace KOLVEX {
namespace VWX {

class CResourceFile;

class CStreamPickerDlg : public CDialog
{
public:
  ~CStreamPickerDlg() override;

  // False when the resource could not be loaded; the dialog is then never
  // shown.
  bool IsLoaded() const { return m_bLoaded; }

protected:
  // Creates the dialog from the resource; the subclass then calls Attach.
  CStreamPickerDlg(wxWindow* pParent, const VCM::CString& strSettings);
  // Puts the picker in the placeholder and restores the geometry.
  void Attach(wxWindow* pPicker);
  // True closes the dialog with OK; false keeps it open.
  virtual bool OnOk() = 0;

private:
  void OnOkCmd(wxCommandEvent& event);
  void OnCancel(wxCommandEvent& event);
  void OnDblClick(wxTreeEvent& event);

  std::unique_ptr<CResourceFile> m_pResource;
  CDlgConfig m_tConfig;
  bool m_bLoaded = false;
};

} // namespace VWX
} // namespace KOLVEX
