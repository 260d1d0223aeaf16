// The update queue holds a workspace's updates while its files change:
// holds nest, a release without a hold is refused, and the recording seam
// keeps every call in order.

#include "VRMUpdateQueue.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {
namespace {

TEST(UpdateQueueHoldTest, HoldsNestAndEveryCallIsRecorded)
{
  VRM::CUpdateQueue& queue = *VRM::CUpdateQueue::GetInstance();
  queue.StartRecording();
  queue.TakeRecorded();
  EXPECT_FALSE(queue.QueueUpdate(VRM::CUpdateQueue::UPDATE_RELEASE, L"ws-1-1-7", true));
  EXPECT_TRUE(queue.QueueUpdate(VRM::CUpdateQueue::UPDATE_HOLD, L"ws-1-1-7", true));
  EXPECT_TRUE(queue.QueueUpdate(VRM::CUpdateQueue::UPDATE_HOLD, L"ws-1-1-7", true));
  EXPECT_TRUE(queue.IsHeld(L"ws-1-1-7"));
  EXPECT_FALSE(queue.IsHeld(L"ws-1-1-8"));
  EXPECT_TRUE(queue.QueueUpdate(VRM::CUpdateQueue::UPDATE_RELEASE, L"ws-1-1-7", true));
  EXPECT_TRUE(queue.IsHeld(L"ws-1-1-7"));
  EXPECT_TRUE(queue.QueueUpdate(VRM::CUpdateQueue::UPDATE_RELEASE, L"ws-1-1-7", false));
  EXPECT_FALSE(queue.IsHeld(L"ws-1-1-7"));
  EXPECT_FALSE(queue.QueueUpdate(3, L"ws-1-1-7", true));
  const std::vector<VRM::CUpdateQueue::TCall> aCalls = queue.TakeRecorded();
  ASSERT_EQ(aCalls.size(), 6u);
  const int anTypes[] = {6, 5, 5, 6, 6, 3};
  for (size_t n = 0; n < aCalls.size(); ++n)
  {
    EXPECT_EQ(aCalls[n].nType, anTypes[n]) << n;
    EXPECT_EQ(aCalls[n].strText, L"ws-1-1-7");
  }
  EXPECT_FALSE(aCalls[4].bFlag);
  EXPECT_TRUE(queue.TakeRecorded().empty());
  VRM::CUpdateQueue::DeleteInstance();
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
