// The workspace pauser holds the update queue for its workspace while it
// lives: 5 on construction and 6 when it ends, the workspace named by its
// ID in decimal, nothing at all without a queue or a workspace.

#include "VRMUpdateQueue.h"
#include "VRMUpdateQueueWSPauser.h"
#include "VRWWorkspace.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace KOLVEX {
namespace TEST {
namespace {

// Says when the last reference has let it go.
class CountedWorkspace : public VRW::CWorkspace
{
public:
  explicit CountedWorkspace(bool* pDestroyed, uint32_t nID) : m_pDestroyed(pDestroyed) { SetWorkspaceID(nID); }
  ~CountedWorkspace() override { *m_pDestroyed = true; }

private:
  // Not owned: it points at the fixture's flag, which has to outlive the workspace because the
  // destructor writes through it.
  bool* m_pDestroyed;
};

class UpdateQueuePauserTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each test starts without a queue, so one exists only in the tests that call Recording().
    VRM::CUpdateQueue::DeleteInstance();
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>(new CountedWorkspace(&m_bDestroyed, 1234));
  }
  void TearDown() override { VRM::CUpdateQueue::DeleteInstance(); }

  static VRM::CUpdateQueue& Recording()
  {
    VRM::CUpdateQueue& queue = *VRM::CUpdateQueue::GetInstance();
    queue.StartRecording();
    // Empties the record, so a test counts only the calls made after this point.
    queue.TakeRecorded();
    return queue;
  }

  // Declared before m_tWorkspace on purpose: members are destroyed in reverse order, so the flag
  // is still there if the workspace goes with the fixture and its destructor sets it.
  bool m_bDestroyed = false;
  VRW::TObjectRef<VRW::CWorkspace> m_tWorkspace;
};

TEST_F(UpdateQueuePauserTest, WithoutAQueueNothingIsSentAndTheCountIsKept)
{
  // The count is compared with its value beforehand, since the fixture's own reference is already
  // in it; the pauser must add exactly one and give it back.
  const int32_t nBefore = m_tWorkspace.GetObject()->m_nRefCount;
  {
    VRM::CUpdateQueueWSPauser pauser(m_tWorkspace);
    EXPECT_EQ(m_tWorkspace.GetObject()->m_nRefCount, nBefore + 1);
  }
  // Neither end of the pauser may create the queue just to send to it.
  EXPECT_FALSE(VRM::CUpdateQueue::HasInstance());
  EXPECT_EQ(m_tWorkspace.GetObject()->m_nRefCount, nBefore);
  EXPECT_FALSE(m_bDestroyed);
}

TEST_F(UpdateQueuePauserTest, AnEmptyReferenceSendsNothing)
{
  VRM::CUpdateQueue& queue = Recording();
  {
    // The braces matter: with parentheses this line would declare a function and no pauser would
    // be made.
    VRM::CUpdateQueueWSPauser pauser{VRW::TObjectRef<VRW::CWorkspace>()};
  }
  EXPECT_TRUE(queue.TakeRecorded().empty());
}

TEST_F(UpdateQueuePauserTest, TwoGuardedOperationsSendHoldAndReleaseTwiceWithTheDecimalID)
{
  VRM::CUpdateQueue& queue = Recording();
  for (int n = 0; n < 2; ++n)
  {
    VRM::CUpdateQueueWSPauser pauser(m_tWorkspace);
    EXPECT_TRUE(queue.IsHeld(L"1234"));
  }
  EXPECT_FALSE(queue.IsHeld(L"1234"));
  const std::vector<VRM::CUpdateQueue::TCall> aCalls = queue.TakeRecorded();
  ASSERT_EQ(aCalls.size(), 4u);
  // Hold and release alternate because each pass of the loop ends its pauser before the next
  // begins; overlapping pausers would give 5, 5, 6, 6.
  const int anTypes[] = {5, 6, 5, 6};
  for (size_t n = 0; n < aCalls.size(); ++n)
  {
    EXPECT_EQ(aCalls[n].nType, anTypes[n]) << n;
    EXPECT_EQ(aCalls[n].strText, L"1234") << n;
    EXPECT_TRUE(aCalls[n].bFlag) << n;
  }
}

TEST_F(UpdateQueuePauserTest, AnExceptionInsideSendsTheReleaseOnce)
{
  VRM::CUpdateQueue& queue = Recording();
  try
  {
    VRM::CUpdateQueueWSPauser pauser(m_tWorkspace);
    // Unwinding destroys the pauser before the handler is entered, so the release is already
    // recorded when the calls are taken below.
    throw std::runtime_error("operation failed");
  }
  catch (const std::runtime_error&)
  {
  }
  const std::vector<VRM::CUpdateQueue::TCall> aCalls = queue.TakeRecorded();
  ASSERT_EQ(aCalls.size(), 2u);
  EXPECT_EQ(aCalls[0].nType, 5);
  EXPECT_EQ(aCalls[1].nType, 6);
  EXPECT_FALSE(queue.IsHeld(L"1234"));
}

TEST_F(UpdateQueuePauserTest, TheLastReferenceDestroysTheWorkspaceWhenTheGuardEnds)
{
  VRM::CUpdateQueue& queue = Recording();
  {
    VRM::CUpdateQueueWSPauser pauser(m_tWorkspace);
    // Drops the fixture's reference, leaving the pauser's as the last one; the workspace must
    // survive until the scope closes.
    m_tWorkspace = VRW::TObjectRef<VRW::CWorkspace>();
    EXPECT_FALSE(m_bDestroyed);
  }
  EXPECT_TRUE(m_bDestroyed);
  const std::vector<VRM::CUpdateQueue::TCall> aCalls = queue.TakeRecorded();
  ASSERT_EQ(aCalls.size(), 2u);
  EXPECT_EQ(aCalls[1].nType, 6);
  // The release still carries the right ID although the workspace is destroyed as the same scope
  // ends.
  EXPECT_EQ(aCalls[1].strText, L"1234");
}

} // namespace
} // namespace TEST
} // namespace KOLVEX
