// The application's registered command workers: an intrusive list that
// links workers it does not own and must never loop.

#include "VCMLinkedList.h"
#include "VWXCommandWorker.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using KOLVEX::__POSITION;
using KOLVEX::VCM::CLinkedList;
using KOLVEX::VWX::ICommandWorker;

namespace {

// Checks the list through three workers with ids 1, 2 and 3 that the fixture links before each
// test. Forward and Backward turn a walk into a vector of ids, and ExpectOrder compares both walks
// and the count, so a link broken in one direction shows. The links sit in the workers themselves,
// so a worker must outlive its stay in a list and can be in one list at a time.
class CWorker : public ICommandWorker
{
public:
  explicit CWorker(int nId) : m_nId(nId) {}
  int m_nId;
};

// Walks are bounded, so a list that loops fails the test instead of hanging.
const size_t MAX_WALK = 64;

std::vector<int> Forward(const CLinkedList<ICommandWorker>& list)
{
  std::vector<int> ids;
  // GetNext returns the entry at pos and moves pos on, so the loop has no step of its own.
  for (__POSITION* pos = list.GetHeadPosition(); pos != nullptr && ids.size() < MAX_WALK;)
    ids.push_back(static_cast<CWorker*>(list.GetNext(pos))->m_nId);
  return ids;
}

std::vector<int> Backward(const CLinkedList<ICommandWorker>& list)
{
  std::vector<int> ids;
  for (__POSITION* pos = list.GetTailPosition(); pos != nullptr && ids.size() < MAX_WALK;)
    ids.push_back(static_cast<CWorker*>(list.GetPrev(pos))->m_nId);
  return ids;
}

// Null links alone don't prove that a worker is out of a list: the only entry of a list has none
// either, as lone shows further down.
bool IsUnlinked(const ICommandWorker& worker)
{
  return worker.m_pNext == nullptr && worker.m_pPrev == nullptr;
}

class CommandWorkers : public ::testing::Test
{
public:
  CommandWorkers() : m_a(1), m_b(2), m_c(3)
  {
    for (CWorker* pWorker : {&m_a, &m_b, &m_c})
      m_list.AddTail(pWorker);
  }

  void ExpectOrder(const std::vector<int>& ids)
  {
    EXPECT_EQ(Forward(m_list), ids);
    EXPECT_EQ(Backward(m_list), std::vector<int>(ids.rbegin(), ids.rend()));
    EXPECT_EQ(m_list.GetCount(), static_cast<int>(ids.size()));
  }

  CWorker m_a, m_b, m_c;
  // Declared after the workers, so it is destroyed before them.
  CLinkedList<ICommandWorker> m_list;
};

} // namespace

TEST_F(CommandWorkers, RegistrationOrderWalksBothWays)
{
  ExpectOrder({1, 2, 3});
  EXPECT_EQ(m_list.GetHead(), &m_a);
  EXPECT_EQ(m_list.GetTail(), &m_c);
  EXPECT_EQ(m_list.GetAt(m_list.Find(&m_b)), m_list.GetAt(m_list.FindIndex(1)));

  CWorker first(0), last(4), middle(5);
  m_list.AddHead(&first);
  EXPECT_EQ(m_list.InsertAfter(m_list.GetTailPosition(), &last), reinterpret_cast<__POSITION*>(&last));
  m_list.InsertBefore(m_list.Find(&m_b), &middle);
  // From 1, 2, 3: 0 went in front, 4 behind the tail and 5 before 2.
  ExpectOrder({0, 1, 5, 2, 3, 4});
  // The three local workers die with this test, before the fixture's list, so the list must forget
  // them first.
  m_list.RemoveAll();
}

TEST_F(CommandWorkers, RemovedWorkersAreUnlinkedAndCanComeBack)
{
  struct TRow
  {
    const char* pszHow;
    std::function<ICommandWorker*(CommandWorkers&)> remove;
    std::vector<int> left;
  } rows[] = {
    {"RemoveHead", [](CommandWorkers& f) { return f.m_list.RemoveHead(); }, {2, 3}},
    {"RemoveTail", [](CommandWorkers& f) { return f.m_list.RemoveTail(); }, {1, 2}},
    {"RemoveAt middle",
     [](CommandWorkers& f) {
       f.m_list.RemoveAt(f.m_list.Find(&f.m_b));
       return static_cast<ICommandWorker*>(&f.m_b);
     },
     {1, 3}},
  };
  for (const TRow& row : rows)
  {
    SCOPED_TRACE(row.pszHow);
    CommandWorkers* pFixture = this;
    ICommandWorker* pRemoved = row.remove(*pFixture);
    ASSERT_NE(pRemoved, nullptr);
    EXPECT_TRUE(IsUnlinked(*pRemoved));
    EXPECT_EQ(m_list.Find(pRemoved), nullptr);
    ExpectOrder(row.left);

    // After the first row this gives the order 2, 3, 1, hence the full reset below.
    m_list.AddTail(pRemoved);
    EXPECT_EQ(m_list.GetTail(), pRemoved);
    EXPECT_EQ(m_list.GetCount(), 3);
    // Back to 1, 2, 3 for the next row.
    m_list.RemoveAll();
    for (CWorker* pWorker : {&m_a, &m_b, &m_c})
    {
      // RemoveAll leaves the old links in the workers, and AddTail ignores a worker that still
      // looks linked, so they are cleared by hand.
      pWorker->m_pNext = nullptr;
      pWorker->m_pPrev = nullptr;
      m_list.AddTail(pWorker);
    }
  }
}

TEST_F(CommandWorkers, RemovingTheOnlyWorkerEmptiesTheList)
{
  CLinkedList<ICommandWorker> single;
  CWorker lone(9);
  single.AddTail(&lone);
  single.RemoveAt(single.GetHeadPosition());
  EXPECT_TRUE(single.IsEmpty());
  EXPECT_EQ(single.GetTail(), nullptr);
  EXPECT_EQ(single.GetCount(), 0);
  EXPECT_EQ(single.RemoveHead(), nullptr);
  EXPECT_EQ(single.RemoveTail(), nullptr);
  __POSITION* pNone = nullptr;
  EXPECT_EQ(single.GetNext(pNone), nullptr);
  EXPECT_EQ(single.GetPrev(pNone), nullptr);
  EXPECT_EQ(pNone, nullptr);
}

TEST_F(CommandWorkers, ForgettingAllLeavesTheLinksAsTheyWere)
{
  m_list.RemoveAll();
  EXPECT_TRUE(m_list.IsEmpty());
  EXPECT_EQ(m_list.GetCount(), 0);
  EXPECT_EQ(m_b.m_pPrev, &m_a);
  EXPECT_EQ(m_b.m_pNext, &m_c);
  EXPECT_EQ(m_a.m_pNext, &m_b);
  EXPECT_EQ(m_c.m_pPrev, &m_b);
}

TEST_F(CommandWorkers, UnlinkedWorkersAreNotFoundAndNotRemoved)
{
  CWorker stranger(7);
  EXPECT_EQ(m_list.Find(&stranger), nullptr);
  // The cast makes a position from a worker that was never added; the list must stay as it was.
  m_list.RemoveAt(reinterpret_cast<__POSITION*>(&stranger));
  ExpectOrder({1, 2, 3});
  EXPECT_EQ(m_list.GetHead(), &m_a);
}

// Linking a worker twice would close a loop; every such attempt is ignored.
TEST_F(CommandWorkers, RegisteringTwiceKeepsOneEntry)
{
  m_list.AddTail(&m_b);
  m_list.AddHead(&m_c);
  EXPECT_EQ(m_list.InsertBefore(m_list.GetHeadPosition(), &m_a), nullptr);
  EXPECT_EQ(m_list.InsertAfter(m_list.GetHeadPosition(), &m_c), nullptr);
  ExpectOrder({1, 2, 3});

  CLinkedList<ICommandWorker> single;
  CWorker lone(9);
  single.AddTail(&lone);
  // With both links null, lone looks unlinked, so the list has to recognise it as its own head.
  single.AddTail(&lone);
  single.AddHead(&lone);
  EXPECT_EQ(single.GetCount(), 1);
  EXPECT_EQ(Forward(single), (std::vector<int>{9}));
  EXPECT_TRUE(IsUnlinked(lone));

  // A worker still linked in another list stays there.
  single.AddTail(&m_b);
  EXPECT_EQ(Forward(single), (std::vector<int>{9}));
  ExpectOrder({1, 2, 3});
}
