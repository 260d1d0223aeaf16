#pragma once
// Owns a submit's record from its making to its end, on the GUI thread:
// while it lives the frame's idle node refresh is held off (the worker's
// calls go through the workspace's view, the submit's clone, which the GUI
// thread must not use meanwhile) and the changeset window counts as
// submitting. However it ends (the completion, an exception in Submit(),
// or the window gone before the completion, the worker then freeing it)
// the workspace takes its own view back, the clone goes offline, the idle
// refresh is as it was, the issue wizard goes and the window, when still
// there, is free again. The worker frees it on the GUI thread.

#include "VWXChangesetDlgSubmitParams.h"
#include "VWXIdleNodeRefreshOff.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

class CChangesetDlg;
class CChangesetDlgWorkspaceData;

class CChangesetDlgSubmitGuard
{
public:
  // The window is the one whose submit this is, the data its own; the data
  // is told when the submit ends, while the window is there.
  CChangesetDlgSubmitGuard(CChangesetDlg* pDlg, CChangesetDlgWorkspaceData* pData);
  ~CChangesetDlgSubmitGuard();
  CChangesetDlgSubmitGuard(const CChangesetDlgSubmitGuard&) = delete;
  CChangesetDlgSubmitGuard& operator=(const CChangesetDlgSubmitGuard&) = delete;

  TSubmitParams& Params() { return m_tParams; }
  // The submit's issue wizard, destroyed by Restore.
  void KeepWizard(wxWindow* pWizard) { m_tWizard = pWizard; }
  // Gives the workspace its own view back, takes the clone offline, lets
  // the idle refresh go, destroys the wizard and frees the window; once
  // only.
  void Restore();

private:
  TSubmitParams m_tParams;
  std::unique_ptr<CIdleNodeRefreshOff> m_pRefreshOff;
  wxWeakRef<CChangesetDlg> m_tDlg;
  wxWeakRef<wxWindow> m_tWizard;
  CChangesetDlgWorkspaceData* m_pData;
  bool m_bRestored;
};

} // namespace VWX
} // namespace KOLVEX
