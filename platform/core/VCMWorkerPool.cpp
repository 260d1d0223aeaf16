/*
 * Runs handed-over work on a few threads, with the caller as fallback. Start queues a job and
 * Serve pops it, but the job's own state decides who runs it: Take moves it from WAITING to
 * RUNNING under the job's mutex, and only one side can win. A job its caller took first stays
 * queued until a thread pops it and RunTaken finds nothing to do.
 */
#include "VCMWorkerPool.h"

#include <algorithm>
#include <system_error>

namespace KOLVEX {
namespace VCM {

void CWorkerPool::CJob::Finish()
{
  if (Take())
    Run();
  else
    WaitDone();
  if (m_failure)
    std::rethrow_exception(m_failure);
}

void CWorkerPool::CJob::Drop()
{
  if (Take())
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_work = nullptr;
    m_nState = DONE;
    return;
  }
  // What the work threw stays in m_failure and is not thrown here.
  WaitDone();
}

void CWorkerPool::CJob::RunTaken()
{
  if (Take())
    Run();
}

bool CWorkerPool::CJob::Take()
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  if (m_nState != WAITING)
    return false;
  m_nState = RUNNING;
  return true;
}

// The work's captures go with it, once done, wherever the job is kept.
void CWorkerPool::CJob::Run()
{
  std::exception_ptr failure;
  try
  {
    m_work();
  }
  catch (...)
  {
    failure = std::current_exception();
  }
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_work = nullptr;
    m_failure = failure;
    m_nState = DONE;
  }
  m_done.notify_all();
}

void CWorkerPool::CJob::WaitDone()
{
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [this] { return m_nState == DONE; });
}

// One core is left to the caller: asking for 16 on 8 cores allows 7. A single core, or an unknown
// count of 0, allows none, and Finish then does all the work.
CWorkerPool::CWorkerPool(int nThreads)
  : m_nMaxThreads(std::max(0, std::min(nThreads, static_cast<int>(std::thread::hardware_concurrency()) - 1)))
{
}

CWorkerPool::~CWorkerPool()
{
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bStopping = true;
  }
  m_handed.notify_all();
  for (std::thread& thread : m_aThreads)
    thread.join();
}

CWorkerPool::CJobPtr CWorkerPool::Start(std::function<void()> work)
{
  CJobPtr pJob = std::make_shared<CJob>(std::move(work));
  {
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_aQueue.push_back(pJob);
    // A thread more only when every idle one has work waiting already.
    if (m_aQueue.size() > static_cast<size_t>(m_nIdle) && static_cast<int>(m_aThreads.size()) < m_nMaxThreads)
    {
      try
      {
        m_aThreads.emplace_back([this] { Serve(); });
      }
      catch (const std::system_error&)
      {
        // No thread to be had: the work waits for its caller.
      }
    }
  }
  m_handed.notify_one();
  return pJob;
}

int CWorkerPool::GetThreadCount() const
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  return static_cast<int>(m_aThreads.size());
}

void CWorkerPool::Serve()
{
  for (;;)
  {
    CJobPtr pJob;
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      ++m_nIdle;
      m_handed.wait(lock, [this] { return m_bStopping || !m_aQueue.empty(); });
      --m_nIdle;
      // Tested before the queue is touched, so jobs still queued at shutdown are not started.
      if (m_bStopping)
        return;
      pJob = std::move(m_aQueue.front());
      m_aQueue.pop_front();
    }
    // Run outside the pool's lock, so that Start and the other threads go on during long work.
    pJob->RunTaken();
  }
}

} // namespace VCM
} // namespace KOLVEX
