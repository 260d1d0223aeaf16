#pragma once
// The shared progress dialog: one overall progress made of steps of 100
// units each. Every operation takes the dialog's own lock, so a worker thread
// may ask it whether the user has asked to cancel.

#include <wx/defs.h>

class wxWindow;

namespace KOLVEX {
namespace VWX {

class CMultiProgressDlg
{
public:
  // Restarts the overall progress; disables Cancel and forgets a pending
  // cancel.
  void SetMaxProgress(int nSteps);
  void SetMessage(const wchar_t* pszMessage);
  // Both raise EProgressCancel when the user has asked to cancel.
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel);
  void Update(int nPosition, const wchar_t* pszText);
  void EndProgress();
  // The overall gauge is above three quarters of its range.
  bool IsNearlyComplete();
  // False while the lock is busy, as is GetDoCancel.
  bool IsPendingCancel();
  void SetAllowCancel(bool bAllow);
  // Whether a cancel takes effect at once; set while one is pending, it
  // cancels at once.
  void SetDoCancel(bool bDoCancel);
  bool GetDoCancel();
  // Do nothing while a host's progress callback is installed.
  void ShowIfApplicable();
  void HideIfApplicable();

  // The window's own, until the dialog is one.
  bool IsShown() const;
  void Centre(int nDirection = wxBOTH);
  wxWindow* GetParent() const;
};

} // namespace VWX
} // namespace KOLVEX
