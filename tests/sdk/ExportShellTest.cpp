// The shell around every export: refused connection handles, what each
// kind of thrown error turns into, and the two locks.

#include "SdkFixture.h"
#include "SdkTestExports.h"
#include "VRMConnectionProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace KOLVEX;
using TEST::TThrown;

namespace {

// True when another thread can take the SDK lock and the record's lock at
// once, that is, when no export left one of them held.
bool BothLocksFree(SDK::TSDKConnection* pRecord)
{
  bool bFree = false;
  std::thread other([&] {
    const bool bSDK = SDK::SDKMutex().TryLock();
    const bool bRecord = pRecord->oLock.TryLock();
    bFree = bSDK && bRecord;
    if (bRecord)
      pRecord->oLock.Unlock();
    if (bSDK)
      SDK::SDKMutex().Unlock();
  });
  other.join();
  return bFree;
}

} // namespace

class ConnectionHandles : public TEST::CSdkFixture
{
};

TEST_F(ConnectionHandles, NullDestroyedAndForeignHandlesAnswerFailureAndTheLiveOneStillWorks)
{
  KVX_ConnHandle hDestroyed = TEST::MakeConnection();
  TEST::KVX_TestDestroy(hDestroyed);
  SDK::TSDKConnection tOnTheStack(nullptr);
  struct TCase
  {
    const char* pszName;
    KVX_ConnHandle hConnection;
  } aCases[] = {{"null", nullptr}, {"destroyed", hDestroyed}, {"on the stack", &tOnTheStack}};
  for (const TCase& row : aCases)
  {
    KVXUInt32 nWritten = 0;
    EXPECT_EQ(TEST::KVX_TestExport(row.hConnection, "x", 1), kvxFailure) << row.pszName;
    EXPECT_EQ(TEST::KVX_TestThrow(row.hConnection, TEST::THROW_NOTHING, &nWritten), kvxFailure) << row.pszName;
    EXPECT_EQ(nWritten, 0u) << row.pszName;
    EXPECT_EQ(TEST::KVX_TestThrowHandle(row.hConnection, TEST::THROW_NOTHING), nullptr) << row.pszName;
    TEST::KVX_TestDestroy(row.hConnection);
  }
  EXPECT_TRUE(TEST::CoreTexts().empty());
  EXPECT_EQ(tOnTheStack.tErrorType, kvxExceptNone);
  EXPECT_EQ(TEST::KVX_TestExport(Connection(0), "x", 1), kvxSuccess);
  EXPECT_EQ(TEST::CoreTexts().size(), 1u);
}

struct TCaptureCase
{
  const char* pszName;
  TThrown tThrown;
  TKVXExceptionType tStored;
  const wchar_t* pszText;
};

class Capture : public TEST::CSdkFixture, public ::testing::WithParamInterface<TCaptureCase>
{
};

TEST_P(Capture, TheGuardedExportFailsStoresTheErrorAndReleasesBothLocks)
{
  const TCaptureCase& row = GetParam();
  KVXUInt32 nWritten = 0;
  EXPECT_EQ(TEST::KVX_TestThrow(Connection(0), row.tThrown, &nWritten), kvxFailure);
  EXPECT_EQ(nWritten, 7u) << "a field written before the throw keeps its value";
  EXPECT_EQ(Record(0)->tErrorType, row.tStored);
  EXPECT_EQ(Record(0)->strErrorText, VCM::CString(row.pszText));
  EXPECT_EQ(Record(1)->tErrorType, kvxExceptNone);
  EXPECT_TRUE(BothLocksFree(Record(0)));
}

TEST_P(Capture, TheHandleExportAnswersNull)
{
  EXPECT_EQ(TEST::KVX_TestThrowHandle(Connection(0), GetParam().tThrown), nullptr);
  EXPECT_EQ(Record(0)->tErrorType, GetParam().tStored);
  EXPECT_TRUE(BothLocksFree(Record(0)));
}

TEST_P(Capture, TheNoGuardExportFailsAndTouchesNoRecord)
{
  EXPECT_EQ(TEST::KVX_TestThrowUnguarded(GetParam().tThrown), kvxFailure);
  EXPECT_EQ(Record(0)->tErrorType, kvxExceptNone);
  EXPECT_EQ(Record(1)->tErrorType, kvxExceptNone);
  EXPECT_TRUE(BothLocksFree(Record(0)));
}

INSTANTIATE_TEST_SUITE_P(
  Table, Capture,
  ::testing::Values(TCaptureCase{"Disconnected", TEST::THROW_DISCONNECTED, kvxExceptDisconnected,
                                 L"Connection to server lost"},
                    TCaptureCase{"ArrayIndex", TEST::THROW_ARRAY_INDEX, kvxExceptOther, L"Array index (9) out of range"},
                    TCaptureCase{"RuntimeError", TEST::THROW_RUNTIME_ERROR, kvxExceptOther, L"boom"},
                    TCaptureCase{"BadAlloc", TEST::THROW_BAD_ALLOC, kvxExceptOther, L"std::bad_alloc"},
                    TCaptureCase{"Int", TEST::THROW_INT, kvxExceptOther, L"Unknown exception"}),
  [](const ::testing::TestParamInfo<TCaptureCase>& info) { return info.param.pszName; });

TEST_F(ConnectionHandles, ALaterErrorOverwritesAnUnreadOne)
{
  KVXUInt32 nWritten = 0;
  TEST::KVX_TestThrow(Connection(0), TEST::THROW_DISCONNECTED, &nWritten);
  TEST::KVX_TestThrow(Connection(0), TEST::THROW_RUNTIME_ERROR, &nWritten);
  EXPECT_EQ(Record(0)->tErrorType, kvxExceptOther);
  EXPECT_EQ(Record(0)->strErrorText, VCM::CString(L"boom"));
  // Success leaves the stored error alone.
  EXPECT_EQ(TEST::KVX_TestThrow(Connection(0), TEST::THROW_NOTHING, &nWritten), kvxSuccess);
  EXPECT_EQ(Record(0)->strErrorText, VCM::CString(L"boom"));
}

class Locks : public TEST::CSdkFixture
{
};

TEST_F(Locks, AnExportCallingAnotherReentersBothLocks)
{
  EXPECT_EQ(TEST::KVX_TestNested(Connection(0)), kvxSuccess);
  ASSERT_EQ(TEST::CoreTexts().size(), 1u);
  EXPECT_EQ(TEST::CoreTexts()[0], L"inner");
  EXPECT_TRUE(BothLocksFree(Record(0)));
}

namespace {

struct TCallbackSeen
{
  SDK::TSDKConnection* pRecord = nullptr;
  bool bRelocked = false;
  VCM::CString strText;
};

void OnMessage(TMsgType, const VCM::CString& strText, void* pvData)
{
  TCallbackSeen& seen = *static_cast<TCallbackSeen*>(pvData);
  SDK::CConnectionHandle guard(seen.pRecord);
  seen.bRelocked = guard.IsLocked();
  seen.strText = strText;
}

} // namespace

TEST_F(Locks, AMessageRaisedInsideAGuardedCallRetakesTheRecordsLock)
{
  TCallbackSeen seen;
  seen.pRecord = Record(0);
  Record(0)->oProxy->SetMessageCallback(&OnMessage, &seen);
  EXPECT_EQ(TEST::KVX_TestRaiseMessage(Connection(0), L"disk full"), kvxSuccess);
  EXPECT_TRUE(seen.bRelocked);
  EXPECT_EQ(seen.strText, VCM::CString(L"disk full"));
  EXPECT_TRUE(BothLocksFree(Record(0)));
  Record(0)->oProxy->SetMessageCallback(nullptr, nullptr);
}

TEST_F(Locks, ASecondThreadsExportWaitsUntilTheFirstReturns)
{
  std::mutex oEvents;
  std::vector<std::string> aEvents;
  auto note = [&](const char* pszEvent) {
    std::lock_guard<std::mutex> lock(oEvents);
    aEvents.push_back(pszEvent);
  };
  std::atomic<bool> bSecondStarted{false};
  std::thread second;
  TEST::KVX_TestRun(Connection(0), [&] {
    note("first entered");
    second = std::thread([&] {
      bSecondStarted = true;
      // Another record: only the SDK lock keeps the two apart.
      TEST::KVX_TestRun(Connection(1), [&] { note("second entered"); });
    });
    while (!bSecondStarted)
      std::this_thread::yield();
    // Time for the second export to get in, were it let in.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    note("first leaving");
  });
  second.join();
  EXPECT_EQ(aEvents, (std::vector<std::string>{"first entered", "first leaving", "second entered"}));
}
