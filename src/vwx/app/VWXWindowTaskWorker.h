#pragma once
// Runs a long operation of a window or node on a thread of its own and calls
// the object's completion method on the GUI thread at the first idle turn
// after the thread has ended. The worker owns itself: made with new by the
// code that starts the task, it deletes itself after the completion. While
// it exists the busy cursor shows, the wait count holds one wait for it and
// the toolkit's logging is off. A completion belongs to its window: when the
// window the task was given, or the target when that is a window itself, is
// gone or going by that idle turn, the completion is skipped and only the
// worker's own clean-up runs; the task's record (the data handed to both
// methods, which the completion owns) then goes with the release given, as
// it does when the worker is deleted unfinished at shut-down.

#include "VCMString.h"
#include "VWXCommandWorker.h"

#include <wx/thread.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>
#include <memory>

class wxObject;

namespace KOLVEX {
namespace VWX {

class CTaskLogGuard;

// For new code: the work on a thread of its own, then the completion on the
// GUI thread unless a window was given and is gone by then. The window may
// be null, and so may either function.
void RunTask(wxWindow* pWindow, std::function<void()> fnWork, std::function<void()> fnDone);

// Whether the window, or one it lies in, is deleted or waits for deletion
// at the end of the idle pass; true for none.
bool IsGoneOrGoing(wxWindow* pWindow);

class CWindowTaskWorker : public ICommandWorker, public wxThread
{
public:
  typedef void (wxObject::*TMethod)(void*);

  // Frees a task's record that no completion took.
  typedef std::function<void(void*)> TRelease;

  // Starts the task at once. The completion may be null; the release is
  // what the completion would do to the record's memory.
  CWindowTaskWorker(wxWindow* pWindow, wxObject* pTarget, TMethod pfnStart, TMethod pfnCompletion, void* pData,
                    TRelease fnRelease = TRelease());
  ~CWindowTaskWorker() override;

  // The release of a record made with new.
  template <class TRecord>
  static TRelease Deleting()
  {
    return [](void* pData) { delete static_cast<TRecord*>(pData); };
  }

  bool OnAppIdle() override;
  // The task's thread may hold a connection's proxy (its progress, its
  // calls): it ends before the connections are deleted. No completion runs
  // after it, so the record, which may name such a proxy too, goes now, and
  // so do the functions of a task started through RunTask, with what they
  // captured.
  void FinishBeforeConnectionsClose() override;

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
  friend void RunTask(wxWindow* pWindow, std::function<void()> fnWork, std::function<void()> fnDone);

  // The worker owns the target.
  CWindowTaskWorker(wxWindow* pWindow, std::unique_ptr<wxObject> pTarget, TMethod pfnStart, TMethod pfnCompletion);
  void Start();
  // Waits for a thread still running at shut-down; the GUI thread runs
  // nothing handed to it meanwhile, so a task waiting for such work gives
  // it up.
  void JoinAtShutDown();
  void RunStart();
  void Fail(const VCM::CString& strLine);
  // Whether the windows the completion belongs to are still there.
  bool HasCompletionWindows() const;
  void Complete();
  // Frees the record unless a completion took it; no completion runs after.
  void ReleaseRecord();

  // Read and reset on the GUI thread only, as the toolkit's tracking asks.
  wxWeakRef<wxWindow> m_pWindow;
  wxWeakRef<wxWindow> m_pTargetWindow;
  bool m_bHadWindow;
  bool m_bTargetIsWindow;
  wxObject* m_pTarget;
  TMethod m_pfnStart;
  TMethod m_pfnCompletion;
  void* m_pData;
  TRelease m_fnRelease;
  // Set once the completion has taken the record.
  bool m_bRecordTaken = false;
  // Set once the application's exit finishes the task: from then on the
  // application, not an idle turn, deletes the worker.
  bool m_bFinishedAtExit = false;
  std::unique_ptr<CTaskLogGuard> m_pLogGuard;
  // Written by the thread, read on the GUI thread only after the join.
  bool m_bFailed;
  VCM::CString m_strFailure;
  bool m_bStarted;
  bool m_bJoined;
  // Only for tasks started through RunTask; goes after the thread.
  std::unique_ptr<wxObject> m_pOwnedTarget;

  static const CWindowTaskWorker* s_pCompleting;
};

} // namespace VWX
} // namespace KOLVEX
