#pragma once
// The base of every dialog of the client. Every modal run goes through
// ShowModal, which registers the dialog on the main frame's modal-dialog
// stack for the run, gives it the product icon when it has none, ends the
// busy cursor, has the application raise it, and calls the two hooks.

#include "VCMString.h"

#include <wx/dialog.h>

namespace KOLVEX {
namespace VWX {

class CDialog : public wxDialog
{
public:
  // For two-step creation, usually from a dialog resource; the stay-on-top
  // rule of the workspace monitor is then the subclass's to apply.
  CDialog();
  // In the workspace monitor with the crash handler (mode 3) the dialog
  // stays on top of other windows.
  CDialog(wxWindow* pParent, int nId, const VCM::CString& strTitle, const wxPoint& tPos = wxDefaultPosition,
          const wxSize& tSize = wxDefaultSize, long nStyle = wxDEFAULT_DIALOG_STYLE,
          const VCM::CString& strName = VCM::CString(wxDialogNameStr));
  ~CDialog() override;

  // A dialog without a window (its resource failed to load) is never shown:
  // wxID_CANCEL at once, no hook called and nothing registered.
  int ShowModal() override;
  // The first show gives the controls and the window real sizes for GTK's
  // first layout (CToolkitSettings::PrepareFirstShow); a modal run shows
  // through here too.
  bool Show(bool bShow = true) override;

  // Called once the dialog is registered, before the modal loop.
  virtual void OnPreModal();
  // Called with the modal result, before the dialog leaves the stack.
  virtual void OnPostModal(int nResult);

protected:
  // Flips wxSTAY_ON_TOP in application mode 3.
  void ApplyStayOnTopRule();
};

} // namespace VWX
} // namespace KOLVEX
