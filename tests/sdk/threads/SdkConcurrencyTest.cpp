// Eight threads share the handle table and four connections while a ninth
// switches the trace on and off: the thread sanitizer build runs this.

#include "SdkFixture.h"
#include "SdkTestExports.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace KOLVEX;

// Runs eight workers of 300 rounds each over the shared handle table and four connections while a
// ninth thread flips the trace mask. Workers count their failures in an atomic, which the test
// checks after all threads have joined. The flipper is told to stop only once the workers are
// done.
class SdkConcurrency : public TEST::CSdkFixture
{
};

namespace {

const int WORKERS = 8;
const int ROUNDS = 300;
const SDK::THandleKind KINDS[] = {SDK::HANDLE_REPOS,       SDK::HANDLE_WORKSPACE,  SDK::HANDLE_WS_TXN,
                                  SDK::HANDLE_ISSUE_QUERY, SDK::HANDLE_FILE,       SDK::HANDLE_FOLDER,
                                  SDK::HANDLE_FILE_STREAM, SDK::HANDLE_CHANGE_QUERY};

// One round of one worker; answers how many checks failed.
int OneRound(int nWorker, int nRound, int* pObject, KVX_ConnHandle hConnection)
{
  int nFailures = 0;
  // Worker 3 in round 6 takes (3 + 6) % 8 = 1, a workspace, and 2 as the other kind. The two
  // always differ, so the lookup under tOther must answer null.
  const SDK::THandleKind tKind = KINDS[(nWorker + nRound) % 8];
  const SDK::THandleKind tOther = KINDS[(nWorker + nRound + 1) % 8];
  void* pValue = SDK::SDKCreateOrLookupHandle(pObject, tKind);
  nFailures += SDK::SDKLookupHandle(pValue, tKind) == pObject ? 0 : 1;
  nFailures += SDK::SDKLookupHandle(pValue, tOther) == nullptr ? 0 : 1;
  SDK::SDKDeleteHandle(pValue);
  nFailures += TEST::KVX_TestExport(hConnection, "x", nRound) == kvxSuccess ? 0 : 1;
  nFailures += TEST::KVX_TestNested(hConnection) == kvxSuccess ? 0 : 1;
  KVXUInt32 nWritten = 0;
  nFailures += TEST::KVX_TestThrow(hConnection, TEST::THROW_DISCONNECTED, &nWritten) == kvxFailure ? 0 : 1;
  return nFailures;
}

} // namespace

TEST_F(SdkConcurrency, HandlesAndGuardedExportsFromEightThreadsWhileTheMaskFlips)
{
  TraceToFile();
  m_aConnections.push_back(TEST::MakeConnection());
  m_aConnections.push_back(TEST::MakeConnection());
  std::atomic<bool> bDone{false};
  std::atomic<int> nFailures{0};
  std::thread flipper([&] {
    for (KVXUInt32 n = 0; !bDone; ++n)
    {
      KVX_SetTraceMask((n & 1) != 0 ? 0xFFFFFFFFu : 0u);
      std::this_thread::yield();
    }
  });
  std::vector<std::thread> aWorkers;
  // One object per worker, so no worker deletes a handle that another is using.
  std::vector<int> aObjects(WORKERS);
  for (int w = 0; w < WORKERS; ++w)
    aWorkers.emplace_back([&, w] {
      for (int r = 0; r < ROUNDS; ++r)
        nFailures += OneRound(w, r, &aObjects[static_cast<size_t>(w)], Connection(static_cast<size_t>(w % 4)));
    });
  for (std::thread& worker : aWorkers)
    worker.join();
  bDone = true;
  flipper.join();
  EXPECT_EQ(nFailures.load(), 0);
  // Each round hands the core two texts, one directly and one through KVX_TestNested: 2 * 8 * 300
  // = 4800.
  EXPECT_EQ(TEST::CoreTexts().size(), static_cast<size_t>(2 * WORKERS * ROUNDS));
  // Every round ends in THROW_DISCONNECTED, so that is the last call on each connection, whichever
  // worker made it.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(Record(i)->tErrorType, kvxExceptDisconnected);
}
