#pragma once
// The shared progress dialog as the fake client side drives it, without a
// window: the state machine of its overall progress and steps, its lock,
// and a log of every action taken on it with the thread that took it. A
// test plays the user with PressCancel.

#include "FakeWindow.h"

#include <wx/defs.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CFakeProgressDlg
{
public:
  struct TCall
  {
    std::string strCall;
    std::thread::id nThread;
  };

  CFakeProgressDlg() {}
  CFakeProgressDlg(const CFakeProgressDlg&) = delete;
  CFakeProgressDlg& operator=(const CFakeProgressDlg&) = delete;

  // Restarts the overall progress with steps of 100 units each; disables
  // Cancel and forgets a pending cancel.
  void SetMaxProgress(int nSteps);
  void SetMessage(const wchar_t* pszMessage);
  // Both raise EProgressCancel when a cancel is pending. A step enables
  // Cancel and do-cancel as allowCancel says.
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel);
  void Update(int nPosition, const wchar_t* pszText);
  void EndProgress();
  // The overall gauge is above 75 percent of its range.
  bool IsNearlyComplete();
  // False while the lock is busy, as is GetDoCancel.
  bool IsPendingCancel();
  void SetAllowCancel(bool bAllow);
  // Set while a cancel is pending, it cancels at once.
  void SetDoCancel(bool bDoCancel);
  bool GetDoCancel();
  // Do nothing while a host's progress callback is installed.
  void ShowIfApplicable();
  void HideIfApplicable();
  bool IsShown() const;
  void Centre(int nDirection = wxBOTH);
  CFakeWindow* GetParent() const { return m_pParent; }

  // The user presses Cancel; nothing while Cancel is disabled.
  bool PressCancel();
  void InstallHostCallback() { m_bHostCallback = true; }
  // Holds the dialog's lock, as the GUI thread busy in the dialog would.
  std::unique_lock<std::mutex> HoldLock() { return std::unique_lock<std::mutex>(m_lock); }
  void SetParent(CFakeWindow* pParent) { m_pParent = pParent; }

  std::vector<std::string> GetCalls() const;
  std::vector<TCall> GetCallsWithThreads() const;
  void ClearCalls();
  bool IsCancelEnabled() const;
  bool WasCancelledAtOnce() const;

private:
  void Log(const std::string& strCall);
  void ThrowIfPendingCancel() const;
  int GetOverallPosition() const;

  mutable std::mutex m_lock;
  mutable std::mutex m_logLock;
  std::vector<TCall> m_aCalls;
  CFakeWindow* m_pParent = nullptr;
  bool m_bHostCallback = false;
  bool m_bShown = false;
  int m_nSteps = 0;
  int m_nStep = 0;
  int m_nRange = 0;
  int m_nPosition = 0;
  bool m_bCancelEnabled = false;
  bool m_bDoCancel = true;
  bool m_bPendingCancel = false;
  bool m_bCancelledAtOnce = false;
};

} // namespace TEST
} // namespace KOLVEX
