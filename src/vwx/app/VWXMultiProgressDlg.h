#pragma once
// The shared progress dialog: one overall progress made of steps of 100
// units each. Every operation takes the dialog's own lock, so a worker thread
// may ask it whether the user has asked to cancel.

#include "VCMMutex.h"
#include "VCMStopWatch.h"
#include "VWXDialog.h"

#include <cstdint>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxGauge;
class wxStaticText;

namespace KOLVEX {
namespace VWX {

class CMultiProgressDlg : public CDialog
{
public:
  // The host's progress callback: its data, the step text in the C
  // locale's encoding, the step position and the overall position.
  typedef void (*TProgressCallback)(void* pData, const char* pszText, int nStep, int nOverall);
  // Seconds of the local clock; tests install one of their own.
  typedef long (*TSecondsSource)();

  explicit CMultiProgressDlg(wxWindow* pParent);
  ~CMultiProgressDlg() override;

  // Starts an operation of the given number of steps: enables Cancel and
  // forgets a pending cancel. The gauges keep their positions.
  void SetMaxProgress(int nSteps);
  void SetMessage(const wchar_t* pszMessage);
  // Both raise EProgressCancel when the user has asked to cancel.
  void NextProgress(const wchar_t* pszText, int nRange, bool bAllowCancel);
  bool Update(int nPosition, const wchar_t* pszText);
  using CDialog::Update;
  void EndProgress();
  // The overall gauge is above three quarters of its range.
  bool IsNearlyComplete();
  // These three answer false while another thread holds the lock.
  bool IsPendingCancel();
  bool GetDoCancel();
  bool IsWaitRegistered();
  void SetAllowCancel(bool bAllow);
  // Whether a cancel takes effect at once; set while one is pending, it
  // cancels at once.
  void SetDoCancel(bool bDoCancel);
  void DoCancel();
  // Do nothing while a host's progress callback is installed.
  void ShowIfApplicable();
  void HideIfApplicable();
  void SetProgressCallback(TProgressCallback pfnCallback, void* pData);
  // The step gauge's range and position.
  void GetProgress(int& nRange, int& nValue);

  // Registers the application's progress wait the first time the dialog is
  // shown in an operation.
  void InitDialog() override;
  virtual void OnCloseWindow(wxCloseEvent& event);
  void OnCancel(wxCommandEvent& event);

  static void SetSecondsSource(TSecondsSource pfnSource);

  wxStaticText* GetMessageLabel() const { return m_pMessage; }
  wxStaticText* GetStepLabel() const { return m_pStepText; }
  wxStaticText* GetElapsedLabel() const { return m_pElapsed; }
  wxStaticText* GetRemainingLabel() const { return m_pRemaining; }
  wxGauge* GetOverallGauge() const { return m_pOverallGauge; }
  wxGauge* GetStepGauge() const { return m_pStepGauge; }
  wxButton* GetCancelButton() const { return m_pCancel; }

protected:
  VCM::CMutex& GetLock() { return m_tLock; }

private:
  void CreateControls();
  void NotifyProgress(int nValue, int nRange);
  void UpdateCallback();
  // Whether this call closes a refresh window of at least 100 ms.
  bool TakeRefreshTurn();
  void RefreshStep(int nValue, const wchar_t* pszText);
  void ShowStepEstimate(int64_t nValue, int64_t nRange, int64_t nNow);
  void PressCancel();
  bool TryRead(const bool& bFlag);
  void DestroyNow();

  static long Now();
  static void SetTimeLabel(unsigned long nSeconds, wxStaticText* pLabel);
  static void SetTimeLabel(unsigned long nStepSeconds, unsigned long nOverallSeconds, wxStaticText* pLabel);

  VCM::CMutex m_tLock;
  wxGauge* m_pOverallGauge;
  wxStaticText* m_pMessage;
  wxStaticText* m_pStepText;
  wxGauge* m_pStepGauge;
  wxStaticText* m_pElapsed;
  wxStaticText* m_pRemaining;
  wxButton* m_pCancel;
  int m_nStepCount;
  int m_nCurrentStep;
  VCM::CStopWatch m_tUpdateWatch;
  long m_nStepStart;
  long m_nOperationStart;
  TProgressCallback m_pfnCallback;
  void* m_pCallbackData;
  bool m_bPendingCancel;
  bool m_bDoCancel;
  bool m_bWaitRegistered;
  bool m_bUpdateWatchRunning;
  // Between SetMaxProgress and EndProgress.
  bool m_bInOperation;
  // A close that could not be vetoed came during an operation.
  bool m_bDestroyAtEnd;

  wxDECLARE_EVENT_TABLE();
};

} // namespace VWX
} // namespace KOLVEX
