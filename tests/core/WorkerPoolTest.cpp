// The threads a listing hands its reads of the disk to: every piece of work
// is done exactly once, by a thread of the pool or by its caller when no
// thread took it; a dropped piece never runs, and one under way is waited
// for; what the work threw comes out where it is finished; the threads
// serve one piece after another instead of one thread each.

#include "VCMWorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace KOLVEX {
namespace {

using VCM::CWorkerPool;

// Holds a pool's thread until let go: the work the test hands after it
// waits in the queue.
class CBlocker
{
public:
  explicit CBlocker(CWorkerPool& pool)
  {
    std::shared_future<void> go = m_go.get_future().share();
    m_pJob = pool.Start([this, go] {
      m_started.set_value();
      go.wait();
    });
    m_started.get_future().wait();
  }
  ~CBlocker() { Release(); }

  void Release()
  {
    if (!m_pJob)
      return;
    m_go.set_value();
    m_pJob->Finish();
    m_pJob.reset();
  }

private:
  std::promise<void> m_started;
  std::promise<void> m_go;
  CWorkerPool::CJobPtr m_pJob;
};

TEST(WorkerPoolTest, EveryPieceIsDoneOnceByAThreadOrItsCaller)
{
  const size_t PIECES = 500;
  for (const int nThreads : {0, 1, 3})
  {
    SCOPED_TRACE("threads " + std::to_string(nThreads));
    CWorkerPool pool(nThreads);
    std::vector<std::atomic<int>> aRuns(PIECES);
    std::vector<std::thread::id> aRanOn(PIECES);
    std::vector<CWorkerPool::CJobPtr> aJobs;
    for (size_t i = 0; i < PIECES; ++i)
      aJobs.push_back(pool.Start([&aRuns, &aRanOn, i] {
        aRanOn[i] = std::this_thread::get_id();
        ++aRuns[i];
      }));
    // Every other one first, so that some are finished while others wait.
    for (size_t i = 0; i < PIECES; i += 2)
      aJobs[i]->Finish();
    for (size_t i = 1; i < PIECES; i += 2)
      aJobs[i]->Finish();
    for (size_t i = 0; i < PIECES; ++i)
    {
      ASSERT_EQ(aRuns[i].load(), 1) << "piece " << i;
      if (nThreads == 0)
      {
        EXPECT_EQ(aRanOn[i], std::this_thread::get_id()) << "without threads the caller does piece " << i;
      }
    }
    EXPECT_LE(pool.GetThreadCount(), nThreads);
  }
}

TEST(WorkerPoolTest, ADroppedPieceNeverRunsAndOneUnderWayIsWaitedFor)
{
  CWorkerPool pool(1);
  std::atomic<bool> bRan{false};
  {
    CBlocker blocker(pool);
    CWorkerPool::CJobPtr pJob = pool.Start([&bRan] { bRan = true; });
    pJob->Drop();
    blocker.Release();
    // Finishing after the drop does nothing more either.
    pJob->Finish();
  }
  // Another piece behind it shows the thread got past the dropped one.
  std::atomic<bool> bNext{false};
  pool.Start([&bNext] { bNext = true; })->Finish();
  EXPECT_TRUE(bNext);
  EXPECT_FALSE(bRan) << "the dropped piece ran";

  std::promise<void> started;
  std::promise<void> go;
  std::atomic<bool> bDone{false};
  CWorkerPool::CJobPtr pUnderWay = pool.Start([&] {
    started.set_value();
    go.get_future().wait();
    bDone = true;
  });
  started.get_future().wait();
  std::thread letGo([&go] { go.set_value(); });
  pUnderWay->Drop();
  EXPECT_TRUE(bDone) << "the drop came back before the work under way ended";
  letGo.join();
}

TEST(WorkerPoolTest, WhatTheWorkThrewComesOutWhereItIsFinished)
{
  for (const int nThreads : {0, 1})
  {
    SCOPED_TRACE("threads " + std::to_string(nThreads));
    CWorkerPool pool(nThreads);
    CWorkerPool::CJobPtr pJob = pool.Start([] { throw std::runtime_error("no disk"); });
    try
    {
      pJob->Finish();
      ADD_FAILURE() << "nothing was thrown";
    }
    catch (const std::runtime_error& e)
    {
      EXPECT_STREQ(e.what(), "no disk");
    }
    // The pool serves on after a failure.
    std::atomic<int> nRuns{0};
    pool.Start([&nRuns] { ++nRuns; })->Finish();
    EXPECT_EQ(nRuns.load(), 1);
  }
}

// Each piece waits until a thread of the pool has it, so none is taken
// back by its caller: a pool that started a thread per piece would have
// each of its threads serve one.
TEST(WorkerPoolTest, OneThreadServesPieceAfterPiece)
{
  const int PIECES = 200;
  CWorkerPool pool(1);
  if (std::thread::hardware_concurrency() < 2)
    GTEST_SKIP() << "one core: the pool keeps no thread";
  std::vector<int> aServedBefore;
  for (int i = 0; i < PIECES; ++i)
  {
    std::promise<int> served;
    CWorkerPool::CJobPtr pJob = pool.Start([&served] {
      thread_local int s_nServed = 0;
      served.set_value(s_nServed++);
    });
    aServedBefore.push_back(served.get_future().get());
    pJob->Finish();
  }
  EXPECT_EQ(pool.GetThreadCount(), 1);
  for (int i = 0; i < PIECES; ++i)
    ASSERT_EQ(aServedBefore[static_cast<size_t>(i)], i) << "piece " << i << " came to a thread of its own";
}

} // namespace
} // namespace KOLVEX
