// Node handles never own, count or touch their nodes; generic handles
// compare by node id, typed handles not at all.

#include "VCMArray.h"
#include "VCMMap.h"
#include "VWXConsistencyRenamedResultsNodePtr.h"
#include "VWXConsistencyResultFileNodePtr.h"
#include "VWXConsistencyResultFolderNodePtr.h"
#include "VWXConsistencyResultRenamedFileNodePtr.h"
#include "VWXConsistencyResultsNodePtr.h"
#include "VWXFeatureNodePtr.h"
#include "VWXFrame.h"
#include "VWXImageFactory.h"
#include "VWXMappingFileNodePtr.h"
#include "VWXMappingFolderNodePtr.h"
#include "VWXMyGroupTaskNodePtr.h"
#include "VWXMyTaskNodePtr.h"
#include "VWXMyTaskPendingMergeNodePtr.h"
#include "VWXNode.h"
#include "VWXNodePtr.h"
#include "VWXNotebook.h"
#include "VWXPerspectivePtr.h"
#include "VWXStreamTypeNodePtr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>

using namespace KOLVEX::VWX;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CMap;

namespace {

// A node that notices being destroyed or written to.
class CWatchedNode : public CNode
{
public:
  // Keeps a reference to the caller's counter, so the counter must outlive the node, whose
  // destructor writes to it.
  explicit CWatchedNode(int& nDestroyed)
    : CNode(NODE_TYPE_STREAM_SEARCH_RESULT_FILE_LINE, nullptr, IMG_APPLICATION, IMG_APPLICATION, KOLVEX::VCM::CString(), 0),
      m_nDestroyed(nDestroyed),
      m_nCanary(CANARY)
  {
  }
  ~CWatchedNode() override { ++m_nDestroyed; }
  // A write that strays over the node's last member changes the value set in the constructor and
  // shows up here.
  bool IsIntact() const { return m_nCanary == CANARY; }

private:
  enum { CANARY = 0x5eed };
  int& m_nDestroyed;
  int m_nCanary;
};

class NodeHandles : public ::testing::Test
{
protected:
  NodeHandles() : m_nDestroyed(0), m_pA(new CWatchedNode(m_nDestroyed)), m_pB(new CWatchedNode(m_nDestroyed)) {}
  // The body runs before the members are destroyed, so the two nodes are still alive and the count
  // must be 0. Their owners free them afterwards.
  ~NodeHandles() override { EXPECT_EQ(m_nDestroyed, 0) << "no handle may delete its node"; }

  void ExpectNodesUntouched()
  {
    EXPECT_EQ(m_nDestroyed, 0);
    EXPECT_TRUE(m_pA->IsIntact());
    EXPECT_TRUE(m_pB->IsIntact());
  }

  // Must stay declared before the two owners: members are destroyed in reverse order, and the
  // nodes still add to this counter as they go.
  int m_nDestroyed;
  std::unique_ptr<CWatchedNode> m_pA;
  std::unique_ptr<CWatchedNode> m_pB;
};

// Goes through the handle's implicit conversion, so the tests compare node addresses instead of
// using the handles' own equality.
CNode* NodeOf(const CNodePtr& handle)
{
  return handle;
}

} // namespace

TEST_F(NodeHandles, EqualityIsByNodeIdAndNeverForAnEmptyHandle)
{
  CNodePtr empty;
  CNodePtr a1(m_pA.get());
  CNodePtr a2;
  a2 = m_pA.get();
  CNodePtr b(m_pB.get());
  // In the first row both sides are the same empty handle and still count as unequal. a1 and a2
  // were filled in different ways, by constructor and by assignment, and are equal because they
  // name one node.
  struct TRow
  {
    const CNodePtr* pLeft;
    const CNodePtr* pRight;
    bool bEqual;
  } rows[] = {
    {&empty, &empty, false}, {&empty, &a1, false}, {&a1, &empty, false},
    {&a1, &a2, true},        {&a1, &a1, true},     {&a1, &b, false},
  };
  for (const TRow& row : rows)
  {
    EXPECT_EQ(*row.pLeft == *row.pRight, row.bEqual) << "row " << (&row - rows);
    // Inequality is the exact opposite of equality, so an empty handle differs even from itself.
    EXPECT_EQ(*row.pLeft != *row.pRight, !row.bEqual) << "row " << (&row - rows);
  }

  // The arrays' own comparison follows the handles', empty ones included.
  CArray<CNodePtr> emptyHandles, otherEmptyHandles;
  // Both arrays hold one empty handle, yet they are unequal, because the elements are compared
  // with the handles' own operator.
  emptyHandles.Add(empty);
  otherEmptyHandles.Add(CNodePtr());
  EXPECT_FALSE(emptyHandles == otherEmptyHandles);
  CArray<CNodePtr> sameNodes, sameNodesAgain;
  sameNodes.Add(a1);
  sameNodesAgain.Add(a2);
  EXPECT_TRUE(sameNodes == sameNodesAgain);
}

// Empty handles sit at positions 0 and 2, but a search by value relies on equality and misses
// them. Code that wants to find or remove empty entries has to test the pointer instead.
TEST_F(NodeHandles, AnEmptyHandleIsNeverFound)
{
  CArray<CNodePtr> a;
  a.Add(CNodePtr());
  a.Add(CNodePtr(m_pA.get()));
  a.Add(CNodePtr());
  EXPECT_FALSE(a.Find(CNodePtr()));
  EXPECT_EQ(a.FindIdx(CNodePtr()), -1);
  EXPECT_FALSE(a.RemoveValue(CNodePtr()));
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.FindIdx(CNodePtr(m_pA.get())), 1) << "any handle of the node finds it";
  EXPECT_FALSE(a.Find(CNodePtr(m_pB.get())));
}

TEST_F(NodeHandles, NodeIdsRiseByOnePerNode)
{
  // Read after the fixture has made its two nodes, so this is the id that c will get.
  uint32_t nNext = s_tNextNodeID;
  EXPECT_GT(m_pA->GetNodeID(), 0u);
  EXPECT_EQ(m_pB->GetNodeID(), m_pA->GetNodeID() + 1);
  // These nodes really are destroyed during the test, so they count into a variable of their own:
  // the fixture's counter must still be 0 at the end.
  int nLocalDestroyed = 0;
  CWatchedNode c(nLocalDestroyed);
  EXPECT_EQ(c.GetNodeID(), nNext);
  EXPECT_EQ(s_tNextNodeID, nNext + 1);
  {
    // Lives only inside the block. Its id, nNext + 1, is not free again afterwards, and e gets
    // nNext + 2.
    CWatchedNode d(nLocalDestroyed);
    EXPECT_EQ(d.GetNodeID(), nNext + 1);
  }
  CWatchedNode e(nLocalDestroyed);
  EXPECT_EQ(e.GetNodeID(), nNext + 2) << "an id is never given again";
}

TEST_F(NodeHandles, HandleOperationsReachTheNodeAndLeaveIt)
{
  CNodePtr handle(m_pA.get());
  EXPECT_EQ(handle->GetNodeID(), m_pA->GetNodeID());
  EXPECT_EQ(NodeOf(handle), m_pA.get());
  CNodePtr copy(handle);
  CNodePtr& alias = copy;
  // A self-assignment made through a reference, after which the handle must still hold its node.
  copy = alias;
  EXPECT_EQ(NodeOf(copy), m_pA.get());
  copy = m_pB.get();
  EXPECT_EQ(NodeOf(copy), m_pB.get());
  // The arrow on an empty handle gives a null pointer, so callers must check before using it.
  EXPECT_EQ(CNodePtr().operator->(), nullptr);
  {
    CNodePtr temporary(m_pB.get());
  }
  ExpectNodesUntouched();
}

TEST_F(NodeHandles, ArraysMapsAndRecordsOfHandlesLeaveTheNodesAlive)
{
  {
    CArray<CNodePtr> children;
    // Even positions hold the first node and odd positions the second.
    for (int i = 0; i < 20; ++i)
      children.Add(CNodePtr(i % 2 == 0 ? m_pA.get() : m_pB.get()));
    children.InsertAt(0, CNodePtr(m_pB.get()));
    // Takes out the handle just inserted, which puts the first node back at position 0.
    children.RemoveAt(0, 1);
    children.RemoveAt(3, 5);
    CArray<CNodePtr> copy(children);
    copy.RemoveAll(false);
    copy = children;
    children.RemoveAll(true);
    // The copy was emptied, filled again by assignment, and still has its handles after the source
    // was emptied, so the arrays do not share elements.
    EXPECT_EQ(NodeOf(copy[0]), m_pA.get());

    CMap<long, CNotebook::TPageInfo> pages;
    // Keys run from 100 to 119, even ones with the first node and odd ones with the second. Key
    // 101 must therefore give the second node, read from the copy after the original map was
    // emptied.
    for (long nWindow = 100; nWindow < 120; ++nWindow)
    {
      CNotebook::TPageInfo page;
      page.m_tNode = nWindow % 2 == 0 ? m_pA.get() : m_pB.get();
      pages.SetAt(nWindow, page);
    }
    pages.RemoveAt(104);
    CMap<long, CNotebook::TPageInfo> pagesCopy(pages);
    pages.RemoveAll(true);
    CNotebook::TPageInfo* pPage = nullptr;
    // An assertion rather than an expectation, since the pointer is used in the next line.
    ASSERT_TRUE(pagesCopy.GetPtrAt(101, pPage));
    EXPECT_TRUE(pPage->m_tNode == CNodePtr(m_pB.get()));

    // Here the handles sit in an array inside a record inside another array. The same record is
    // added twice and one copy removed, which copies and destroys the inner arrays as well.
    CArray<CFrame::TAsyncMethodItem> waiting;
    CFrame::TAsyncMethodItem item;
    item.m_aNodes.Add(CNodePtr(m_pA.get()));
    item.m_aNodes.Add(CNodePtr(m_pB.get()));
    waiting.Add(item);
    waiting.Add(item);
    waiting.RemoveAt(0, 1);
  }
  // The block has closed, so the destructors of the containers have run too and are covered by
  // this check.
  ExpectNodesUntouched();
  CNodePtr after(m_pA.get());
  EXPECT_EQ(after->GetNodeID(), m_pA->GetNodeID()) << "the node is still reachable through a new handle";
}

// --- typed handles ------------------------------------------------------------------

namespace {

// The general case says no. The specialisation below is chosen only if comparing two const handles
// compiles, so a missing operator gives false instead of a compile error.
template <class T, class = void>
struct THasEquality : std::false_type {};
template <class T>
struct THasEquality<T, std::void_t<decltype(std::declval<const T&>() == std::declval<const T&>())>>
  : std::true_type {};

// Takes the node class from the return type of the arrow operator. The expression is not
// evaluated, and the class need not be defined.
template <class THandle>
using TNodeOf = std::remove_pointer_t<decltype(std::declval<const THandle&>().operator->())>;

template <class THandle>
class TypedNodeHandles : public ::testing::Test
{
protected:
  // The node classes are only declared here; the handles are handed fake
  // addresses that nothing may dereference, free or write through.
  TNodeOf<THandle>* FakeNode(int i) { return reinterpret_cast<TNodeOf<THandle>*>(&m_aCells[i]); }

  // Fills the cells with a known pattern, so that a write of a different value through a handle
  // can be seen.
  TypedNodeHandles() { std::memset(m_aCells, 0x3c, sizeof m_aCells); }
  bool CellsUntouched() const
  {
    for (size_t i = 0; i < sizeof m_aCells; ++i)
    {
      if (reinterpret_cast<const unsigned char*>(m_aCells)[i] != 0x3c)
        return false;
    }
    return true;
  }

  // Twenty separate cells of 16 bytes, one fake node address for each index from 0 to 19.
  alignas(16) unsigned char m_aCells[20][16];
};

typedef ::testing::Types<CMappingFolderNodePtr, CMappingFileNodePtr, CMyTaskNodePtr, CMyTaskPendingMergeNodePtr,
                         CFeatureNodePtr, CMyGroupTaskNodePtr, CStreamTypeNodePtr, CConsistencyResultFileNodePtr,
                         CConsistencyResultFolderNodePtr, CConsistencyResultRenamedFileNodePtr,
                         CConsistencyResultsNodePtr, CConsistencyRenamedResultsNodePtr>
  TTypedHandles;
// Runs each typed test below once for every handle type in the list, so a type added there gets
// the same checks.
TYPED_TEST_SUITE(TypedNodeHandles, TTypedHandles);

} // namespace

TYPED_TEST(TypedNodeHandles, HoldOnePointerAndNoEquality)
{
  EXPECT_FALSE(THasEquality<TypeParam>::value);
  // The inner parentheses keep the comma between the template arguments from splitting the macro's
  // argument.
  EXPECT_FALSE((std::is_convertible_v<TypeParam, CNodePtr>)) << "a typed handle is no generic handle";
  EXPECT_TRUE(std::has_virtual_destructor_v<TypeParam>);
  // On a platform with 8-byte pointers this is 16 bytes. An added member such as a reference count
  // would make the handle larger and fail here.
  EXPECT_EQ(sizeof(TypeParam), 2 * sizeof(void*)) << "the virtual table pointer and the node pointer";

  TypeParam empty;
  EXPECT_EQ(empty.operator->(), nullptr);
  // The fixture is a base class that depends on the type parameter, so its members have to be
  // reached through this.
  TypeParam handle(this->FakeNode(0));
  TypeParam copy(handle);
  EXPECT_EQ(copy.operator->(), this->FakeNode(0));
  TypeParam& alias = copy;
  copy = alias;
  EXPECT_EQ(copy.operator->(), this->FakeNode(0));
  // Assigning an empty handle clears the target; it does not leave the earlier pointer in place.
  copy = empty;
  EXPECT_EQ(copy.operator->(), nullptr);
}

TYPED_TEST(TypedNodeHandles, ArraysKeepAndDropHandlesOnly)
{
  {
    CArray<TypeParam> a;
    for (int i = 0; i < 20; ++i)
      a.Add(TypeParam(this->FakeNode(i)));
    ASSERT_EQ(a.GetCount(), 20);
    EXPECT_EQ(a[19].operator->(), this->FakeNode(19));
    EXPECT_EQ(a.GetAt(3).operator->(), this->FakeNode(3));
    a.RemoveAll(false);
    // After the removal the array starts again at position 0, with nothing left of the earlier
    // twenty entries.
    a.Add(TypeParam(this->FakeNode(7)));
    EXPECT_EQ(a[0].operator->(), this->FakeNode(7));
  }
  // Checked after the block, so the array's destructor is included.
  EXPECT_TRUE(this->CellsUntouched());
}

TEST(TypedNodeHandleSort, ASecondOrderNeedsTheSortFlag)
{
  alignas(16) unsigned char cells[3][16];
  auto node = [&](int i) { return reinterpret_cast<CMappingFolderNode*>(&cells[i]); };
  CArray<CMappingFolderNodePtr> folders;
  // Starts in the order 1, 0, 2, so that the first sort has something to do.
  for (int i : {1, 0, 2})
    folders.Add(CMappingFolderNodePtr(node(i)));
  auto ascending = [](const CMappingFolderNodePtr* a, const CMappingFolderNodePtr* b) {
    // The comparator gets pointers to handles, so the handle's arrow operator is called by name to
    // reach the node address. The addresses lie in one array, which gives them a defined order.
    return a->operator->() < b->operator->() ? -1 : (a->operator->() == b->operator->() ? 0 : 1);
  };
  auto descending = [](const CMappingFolderNodePtr* a, const CMappingFolderNodePtr* b) {
    return a->operator->() > b->operator->() ? -1 : (a->operator->() == b->operator->() ? 0 : 1);
  };
  folders.Sort(ascending);
  EXPECT_EQ(folders[0].operator->(), node(0));
  // The array already counts as sorted, so this call does nothing, even though the comparator is a
  // different one. Code that changes the order has to set the flag first, as below, and then gets
  // 2, 1, 0.
  folders.Sort(descending);
  EXPECT_EQ(folders[0].operator->(), node(0)) << "without the flag the first order stays";
  folders.FlagSortRequired(true);
  folders.Sort(descending);
  EXPECT_EQ(folders[0].operator->(), node(2));
  EXPECT_EQ(folders[2].operator->(), node(0));
}

TEST(PerspectiveHandle, APlainPointerWithoutDestructor)
{
  // Being trivially copyable also rules out a virtual destructor, in contrast to the typed node
  // handles above.
  EXPECT_TRUE(std::is_trivially_destructible_v<CPerspectivePtr>);
  EXPECT_TRUE(std::is_trivially_copyable_v<CPerspectivePtr>);
  unsigned char cell[8];
  // Serves as an address to hold and compare; no perspective object exists behind it.
  CPerspective* pPerspective = reinterpret_cast<CPerspective*>(cell);
  CArray<CPerspectivePtr> toHide;
  toHide.Add(CPerspectivePtr(pPerspective));
  toHide.Add(CPerspectivePtr());
  EXPECT_EQ(toHide[0].GetPerspective(), pPerspective);
  EXPECT_EQ(toHide.GetAt(1).GetPerspective(), nullptr);
  toHide.RemoveAll(false);
  EXPECT_EQ(toHide.GetCount(), 0);
}
