#pragma once
// Runs a long operation of a window or node on a thread of its own and calls
// the object's completion method on the GUI thread at the first idle turn
// after the thread has ended. The worker owns itself: made with new by the
// code that starts the task, it deletes itself after the completion. While
// it exists the busy cursor shows, the wait count holds one wait for it and
// the toolkit's logging is off.

#include "VCMString.h"
#include "VWXCommandWorker.h"

#include <wx/thread.h>

#include <memory>

class wxObject;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CTaskLogGuard;

class CWindowTaskWorker : public ICommandWorker, public wxThread
{
public:
  typedef void (wxObject::*TMethod)(void*);

  // Starts the task at once. The completion may be null.
  CWindowTaskWorker(wxWindow* pWindow, wxObject* pTarget, TMethod pfnStart, TMethod pfnCompletion, void* pData);
  ~CWindowTaskWorker() override;

  bool OnAppIdle() override;

  // How the start method of the task whose completion is running ended:
  // valid only inside a completion method, false everywhere else.
  static bool HasCompletingTaskFailed();
  // The line logged for the failure; empty when it did not fail.
  static VCM::CString GetCompletingTaskFailure();

  bool HasFailed() const { return m_bFailed; }
  const VCM::CString& GetFailure() const { return m_strFailure; }

protected:
  ExitCode Entry() override;

private:
  void RunStart();
  void Fail(const VCM::CString& strLine);
  void Complete();

  wxWindow* m_pWindow;
  wxObject* m_pTarget;
  TMethod m_pfnStart;
  TMethod m_pfnCompletion;
  void* m_pData;
  std::unique_ptr<CTaskLogGuard> m_pLogGuard;
  // Written by the thread, read on the GUI thread only after the join.
  bool m_bFailed;
  VCM::CString m_strFailure;
  bool m_bStarted;
  bool m_bJoined;

  static const CWindowTaskWorker* s_pCompleting;
};

} // namespace VWX
} // namespace KOLVEX
