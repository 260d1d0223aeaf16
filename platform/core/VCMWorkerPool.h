#pragma once
// A few threads kept for short pieces of work that their caller hands over
// and soon waits for: a folder's listing reads its directory and looks at
// its files on them while it reads on. A thread started for each piece
// costs more than a small folder's look itself, and under load its start
// keeps the caller waiting; kept threads are woken instead.
//
// A piece that no thread has taken yet when its caller wants it is done on
// the caller's own thread, so the caller never waits on a busy or slow
// pool: the pool only helps.

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CWorkerPool
{
public:
  // One piece of work handed to the pool, owned by the caller, who finishes
  // or drops it before what the work refers to goes.
  class CJob
  {
  public:
    explicit CJob(std::function<void()> work) : m_work(std::move(work)) {}
    CJob(const CJob&) = delete;
    CJob& operator=(const CJob&) = delete;

    // Does the work here when no thread has taken it, else waits for the
    // thread; what the work threw is thrown here.
    void Finish();
    // Makes sure the work does not run from now on: a piece not yet taken
    // is dropped, one under way waited for. Throws nothing.
    void Drop();
    // On a pool's thread: does the work unless its caller took it back.
    void RunTaken();

  private:
    enum EState
    {
      WAITING,
      RUNNING,
      DONE
    };

    // Takes the work when it still waits; false when it was taken.
    bool Take();
    void Run();
    void WaitDone();

    std::mutex m_mutex;
    std::condition_variable m_done;
    EState m_nState = WAITING;
    std::function<void()> m_work;
    std::exception_ptr m_failure;
  };
  using CJobPtr = std::shared_ptr<CJob>;

  // At most nThreads threads, and no more than the other cores; each is
  // started when work finds every thread busy.
  explicit CWorkerPool(int nThreads);
  // Waits for the work under way; work not taken stays its callers'.
  ~CWorkerPool();
  CWorkerPool(const CWorkerPool&) = delete;
  CWorkerPool& operator=(const CWorkerPool&) = delete;

  // Hands the work to the pool; the caller finishes or drops the job.
  CJobPtr Start(std::function<void()> work);
  // The threads started so far.
  int GetThreadCount() const;

private:
  void Serve();

  const int m_nMaxThreads;
  mutable std::mutex m_mutex;
  std::condition_variable m_handed;
  std::deque<CJobPtr> m_aQueue;
  std::vector<std::thread> m_aThreads;
  int m_nIdle = 0;
  bool m_bStopping = false;
};

} // namespace VCM
} // namespace KOLVEX
