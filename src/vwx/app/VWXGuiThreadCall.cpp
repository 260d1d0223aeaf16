#include "VWXGuiThreadCall.h"

#include "VWXMainFrame.h"

#include <wx/thread.h>
#include <wx/window.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace KOLVEX {
namespace VWX {

namespace {

// Taken by a caller while it queues its work on the main frame, and by
// whoever closes the calls, so that no work is queued on a frame that is
// going.
std::mutex s_tQueueMutex;
int s_nClosed = 0;

const std::chrono::milliseconds POLL_INTERVAL(10);

bool AreCallsClosed()
{
  std::lock_guard<std::mutex> tLock(s_tQueueMutex);
  return s_nClosed > 0;
}

// One handed-over piece of work. The GUI thread runs it under the lock, so
// the caller never gives up half-way through it; an exception of the work
// goes back to the caller.
class CHandedWork
{
public:
  explicit CHandedWork(const std::function<void()>& fnWork) : m_fnWork(fnWork), m_nState(PENDING) {}
  CHandedWork(const CHandedWork&) = delete;
  CHandedWork& operator=(const CHandedWork&) = delete;

  void Run()
  {
    std::lock_guard<std::mutex> tLock(m_tMutex);
    if (m_nState != PENDING)
      return;
    try
    {
      m_fnWork();
    }
    catch (...)
    {
      m_pException = std::current_exception();
    }
    End(RAN);
  }

  // The queued work went without running.
  void Drop()
  {
    std::lock_guard<std::mutex> tLock(m_tMutex);
    if (m_nState == PENDING)
      End(DROPPED);
  }

  // True when the work ran.
  bool Wait()
  {
    std::unique_lock<std::mutex> tLock(m_tMutex);
    while (m_nState == PENDING)
    {
      if (m_tEnded.wait_for(tLock, POLL_INTERVAL) == std::cv_status::timeout && m_nState == PENDING &&
          AreCallsClosed())
        m_nState = GIVEN_UP;
    }
    if (m_pException)
      std::rethrow_exception(m_pException);
    return m_nState == RAN;
  }

private:
  enum TState
  {
    PENDING,
    RAN,
    DROPPED,
    GIVEN_UP
  };

  void End(TState nState)
  {
    m_nState = nState;
    m_tEnded.notify_all();
  }

  std::function<void()> m_fnWork;
  std::mutex m_tMutex;
  std::condition_variable m_tEnded;
  TState m_nState;
  std::exception_ptr m_pException;
};

// What the frame's queue holds: the last copy to go drops work that never
// ran, as when the frame is deleted with the work still queued.
class CQueuedWork
{
public:
  explicit CQueuedWork(std::shared_ptr<CHandedWork> pWork) : m_pWork(std::move(pWork)) {}
  ~CQueuedWork() { m_pWork->Drop(); }
  CQueuedWork(const CQueuedWork&) = delete;
  CQueuedWork& operator=(const CQueuedWork&) = delete;

  void Run() { m_pWork->Run(); }

private:
  std::shared_ptr<CHandedWork> m_pWork;
};

} // namespace

bool RunOnGuiThread(const std::function<void()>& fnWork)
{
  if (wxIsMainThread())
  {
    fnWork();
    return true;
  }
  auto pWork = std::make_shared<CHandedWork>(fnWork);
  {
    std::lock_guard<std::mutex> tLock(s_tQueueMutex);
    wxWindow* pFrame = s_nClosed == 0 ? GetMainFrameWindow() : nullptr;
    if (pFrame == nullptr)
      return false;
    auto pQueued = std::make_shared<CQueuedWork>(pWork);
    pFrame->CallAfter([pQueued] { pQueued->Run(); });
  }
  return pWork->Wait();
}

CGuiCallsClosed::CGuiCallsClosed()
{
  std::lock_guard<std::mutex> tLock(s_tQueueMutex);
  ++s_nClosed;
}

CGuiCallsClosed::~CGuiCallsClosed()
{
  std::lock_guard<std::mutex> tLock(s_tQueueMutex);
  --s_nClosed;
}

} // namespace VWX
} // namespace KOLVEX
