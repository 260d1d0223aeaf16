// Before the toolkit has started no thread is known as the main one; every
// thread may then touch windows, since none but the first can exist yet.

#include "VRMCanDoProgressUpdatesInThisThread.h"

#include <gtest/gtest.h>

#include <wx/thread.h>

#include <thread>

TEST(MainThreadUnknown, EveryThreadMayUpdateProgress)
{
  ASSERT_EQ(wxThread::GetMainId(), 0u) << "this program must never start the toolkit";
  EXPECT_TRUE(KOLVEX::VRM::CanDoProgressUpdatesInThisThread());
  bool bOnOtherThread = false;
  std::thread other([&bOnOtherThread]() { bOnOtherThread = KOLVEX::VRM::CanDoProgressUpdatesInThisThread(); });
  other.join();
  EXPECT_TRUE(bOnOtherThread);
}
