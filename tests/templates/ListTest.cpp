// The owning list and the index and search walks both lists share.

#include "VCMLinkedList.h"
#include "VCMList.h"
#include "VCMString.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

using KOLVEX::__POSITION;
using KOLVEX::VCM::CLinkedList;
using KOLVEX::VCM::CList;
using KOLVEX::VCM::CString;

namespace {

// GetNext gives the value at the position and moves the position on, to null behind the tail,
// which ends the loop.
template <class T>
std::vector<T> Forward(const CList<T>& list)
{
  std::vector<T> values;
  for (__POSITION* pos = list.GetHeadPosition(); pos != nullptr;)
    values.push_back(list.GetNext(pos));
  return values;
}

// Follows the links towards the head. A wrong backward link does not show in Forward, so tests
// that change the links compare both walks.
template <class T>
std::vector<T> Backward(const CList<T>& list)
{
  std::vector<T> values;
  for (__POSITION* pos = list.GetTailPosition(); pos != nullptr;)
    values.push_back(list.GetPrev(pos));
  return values;
}

CList<int> Make(std::initializer_list<int> values)
{
  CList<int> list;
  for (int v : values)
    list.AddTail(v);
  return list;
}

// Both ends are checked besides the count, since an end still naming a removed node would go
// unnoticed by the count alone.
void ExpectEmpty(const CList<int>& list)
{
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

} // namespace

TEST(List, BothEndsWalkBothWays)
{
  CList<int> list;
  list.AddTail(1);
  list.AddTail(2);
  list.AddHead(0);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Backward(list), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(list.GetHead(), 0);
  EXPECT_EQ(list.GetTail(), 2);
}

TEST(List, InsertionsAtTheEndsMoveTheEnds)
{
  CList<int> list = Make({1, 2});
  // An insertion gives the position of the new node, which must have become the head here and the
  // tail in the next line.
  __POSITION* pHead = list.InsertBefore(list.GetHeadPosition(), 0);
  __POSITION* pTail = list.InsertAfter(list.GetTailPosition(), 3);
  EXPECT_EQ(pHead, list.GetHeadPosition());
  EXPECT_EQ(pTail, list.GetTailPosition());
  EXPECT_EQ(list.GetAt(pHead), 0);
  EXPECT_EQ(list.GetAt(pTail), 3);

  // The list is 0, 1, 2, 3 here. 15 goes behind the 1 at index 1, then 12 goes in front of 15,
  // giving 0, 1, 12, 15, 2, 3.
  __POSITION* pMiddle = list.InsertAfter(list.FindIndex(1), 15);
  list.InsertBefore(pMiddle, 12);
  EXPECT_EQ(list.GetCount(), 6);
  EXPECT_EQ(Forward(list), (std::vector<int>{0, 1, 12, 15, 2, 3}));
  EXPECT_EQ(Backward(list), (std::vector<int>{3, 2, 15, 12, 1, 0}));
}

TEST(List, RemovingFromAnEmptyListGivesTheDefault)
{
  CList<int> numbers;
  // An empty list answers with a default value and does not throw; the count must stay at zero and
  // not fall below it.
  EXPECT_EQ(numbers.RemoveHead(), 0);
  EXPECT_EQ(numbers.RemoveTail(), 0);
  ExpectEmpty(numbers);

  CList<CString> texts;
  EXPECT_EQ(texts.RemoveHead(), CString());
  EXPECT_EQ(texts.RemoveTail(), CString());
  EXPECT_EQ(texts.GetCount(), 0);

  // A null position is accepted and removes nothing.
  numbers.RemoveAt(nullptr);
  ExpectEmpty(numbers);
}

TEST(List, RemovingTheOnlyValueEmptiesTheList)
{
  // Three ways to remove the last node left; after any of them both the head and the tail must be
  // null.
  std::function<void(CList<int>&)> removals[] = {
    [](CList<int>& list) { EXPECT_EQ(list.RemoveHead(), 7); },
    [](CList<int>& list) { EXPECT_EQ(list.RemoveTail(), 7); },
    [](CList<int>& list) { list.RemoveAt(list.GetHeadPosition()); },
  };
  for (auto& remove : removals)
  {
    CList<int> list = Make({7});
    remove(list);
    ExpectEmpty(list);
    // An end that still named the freed node would be linked to here, so adding again proves both
    // were reset.
    list.AddTail(8);
    EXPECT_EQ(Forward(list), (std::vector<int>{8})) << "the list stays usable";
    EXPECT_EQ(Backward(list), (std::vector<int>{8}));
  }
}

TEST(List, RemovingEachValueAtItsTurnWhileWalking)
{
  CList<CString> list;
  for (int i = 0; i < 10; ++i)
  {
    CString text = L"a text long enough to need memory of its own: ";
    text << i;
    list.AddTail(text);
  }
  int nSeen = 0;
  for (__POSITION* pos = list.GetHeadPosition(); pos != nullptr;)
  {
    // The walk steps on before the node is removed. Removing first would leave pos naming a node
    // that is gone.
    __POSITION* pCurrent = pos;
    list.GetNext(pos);
    // nSeen is 0 for the first text, so the texts ending in 0, 2, 4, 6 and 8 go and the five odd
    // ones stay.
    if (nSeen++ % 2 == 0)
      list.RemoveAt(pCurrent);
  }
  EXPECT_EQ(nSeen, 10);
  ASSERT_EQ(list.GetCount(), 5);
  EXPECT_TRUE(list.GetHead().EndsWith(L"1"));
  EXPECT_TRUE(list.GetTail().EndsWith(L"9"));
  EXPECT_EQ(Backward(list).size(), 5u);
}

TEST(List, FindGivesTheValueNearestTheHead)
{
  // The value 4 stands at both ends, so a search from the tail would give the wrong node.
  CList<int> list = Make({4, 5, 4});
  EXPECT_EQ(list.Find(4), list.GetHeadPosition());
  EXPECT_EQ(list.Find(5), list.FindIndex(1));
  EXPECT_EQ(list.Find(6), nullptr);
}

TEST(List, AssignmentAndCopies)
{
  CList<int> list = Make({1, 2, 3});
  CList<int>& alias = list;
  // Assigning a list to itself must not empty it before its values are read.
  list = alias;
  EXPECT_EQ(Forward(list), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(list.GetCount(), 3);

  CList<int> copy(list);
  // Each list is changed after the copy, one at its tail and the other at its head, so shared
  // nodes would show in either.
  copy.AddTail(4);
  list.RemoveHead();
  EXPECT_EQ(Forward(copy), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Backward(copy), (std::vector<int>{4, 3, 2, 1}));
  EXPECT_EQ(Forward(list), (std::vector<int>{2, 3}));

  CList<int> assigned = Make({9});
  assigned = copy;
  // Emptying the source after the assignment shows that the assigned list has nodes of its own;
  // its former 9 is gone as well.
  copy.RemoveAll();
  EXPECT_EQ(Forward(assigned), (std::vector<int>{1, 2, 3, 4}));

  assigned = CList<int>();
  ExpectEmpty(assigned);
}

TEST(List, PointerListsFreeTheirNodesButNoPointee)
{
  // Declared outside the list's scope, so the texts outlive the list and can be read after its
  // destruction.
  std::vector<std::unique_ptr<CString>> owners;
  {
    CList<CString*> list;
    for (int i = 0; i < 3; ++i)
    {
      owners.push_back(std::make_unique<CString>(L"owned elsewhere"));
      list.AddTail(owners.back().get());
    }
    // The three texts are equal, so what tells the entries apart is their address.
    list.RemoveAt(list.Find(owners[1].get()));
    list.RemoveAll();
    // One entry is left in the list, so its destructor has a node to free too, besides those freed
    // by RemoveAt and RemoveAll.
    list.AddHead(owners[2].get());
  }
  for (auto& owner : owners)
    EXPECT_EQ(*owner, L"owned elsewhere");
}

namespace {

// Counts how values enter the list: the list assigns into default values
// and never copy-constructs. Assignment fails while s_bFailAssign is set.
struct TEntryProbe
{
  // Both statics are shared by all probes, so a test sets them to a known state before it relies
  // on them.
  static int s_nCopyConstructed;
  static bool s_bFailAssign;
  int nValue = 0;

  TEntryProbe() {}
  explicit TEntryProbe(int n) : nValue(n) {}
  TEntryProbe(const TEntryProbe& other) : nValue(other.nValue) { ++s_nCopyConstructed; }
  TEntryProbe& operator=(const TEntryProbe& other)
  {
    // Thrown before the value is touched, so the target of a failed assignment keeps what it held.
    if (s_bFailAssign)
      throw std::runtime_error("assignment failed");
    nValue = other.nValue;
    return *this;
  }
  bool operator==(const TEntryProbe& other) const { return nValue == other.nValue; }
};
int TEntryProbe::s_nCopyConstructed = 0;
bool TEntryProbe::s_bFailAssign = false;

} // namespace

TEST(List, ValuesAreAssignedIntoNodesAndAFailedAssignmentChangesNothing)
{
  // Reset first, so the zero expected below covers the four ways to insert, the copy constructor
  // and the assignment of a whole list.
  TEntryProbe::s_nCopyConstructed = 0;
  CList<TEntryProbe> list;
  list.AddTail(TEntryProbe(1));
  list.AddHead(TEntryProbe(0));
  list.InsertAfter(list.GetHeadPosition(), TEntryProbe(5));
  list.InsertBefore(list.GetTailPosition(), TEntryProbe(6));
  CList<TEntryProbe> copy(list);
  copy = list;
  EXPECT_EQ(TEntryProbe::s_nCopyConstructed, 0);

  TEntryProbe::s_bFailAssign = true;
  // The argument is built from an int, which assigns nothing; the exception therefore comes from
  // an assignment made inside the list.
  EXPECT_THROW(list.AddTail(TEntryProbe(9)), std::runtime_error);
  EXPECT_THROW(list.InsertBefore(list.GetHeadPosition(), TEntryProbe(9)), std::runtime_error);
  // The value is assigned out of the node to be returned. When that fails the node must still be
  // in the list, or its value would be lost.
  EXPECT_THROW(list.RemoveHead(), std::runtime_error);
  // The flag is static and would go on failing assignments in later code if it stayed set.
  TEntryProbe::s_bFailAssign = false;
  ASSERT_EQ(list.GetCount(), 4);
  std::vector<int> values;
  for (__POSITION* pos = list.GetHeadPosition(); pos != nullptr;)
    values.push_back(list.GetNext(pos).nValue);
  // 1, then 0 in front, 5 behind the head and 6 before the tail give 0, 5, 6, 1; no 9 got in.
  EXPECT_EQ(values, (std::vector<int>{0, 5, 6, 1}));
}

// --- index walk of both lists ----------------------------------------------------

namespace {

// The item brings its own links, so the linked list takes the item's address and holds no copy of
// it.
struct TLinkedItem
{
  int nValue = 0;
  TLinkedItem* m_pNext = nullptr;
  TLinkedItem* m_pPrev = nullptr;
};

} // namespace

TEST(ListIndex, IndexesNameNodesFromTheHead)
{
  CList<int> owning = Make({10, 11, 12});
  TLinkedItem items[3];
  CLinkedList<TLinkedItem> linked;
  for (TLinkedItem& item : items)
    linked.AddTail(&item);

  // Index 3 equals the count and is already outside; a negative index does not count from the tail
  // but gives no position.
  struct TRow
  {
    int nIndex;
    int nNode; // -1: no position
  } rows[] = {{0, 0}, {1, 1}, {2, 2}, {3, -1}, {4, -1}, {-1, -1}, {-3, -1}};
  for (const TRow& row : rows)
  {
    __POSITION* pOwning = owning.FindIndex(row.nIndex);
    __POSITION* pLinked = linked.FindIndex(row.nIndex);
    if (row.nNode < 0)
    {
      EXPECT_EQ(pOwning, nullptr) << row.nIndex;
      EXPECT_EQ(pLinked, nullptr) << row.nIndex;
    }
    else
    {
      // Stops the test before GetAt is called with a null position.
      ASSERT_NE(pOwning, nullptr) << row.nIndex;
      EXPECT_EQ(owning.GetAt(pOwning), 10 + row.nNode);
      EXPECT_EQ(linked.GetAt(pLinked), &items[row.nNode]);
    }
  }
  EXPECT_EQ(owning.FindIndex(owning.GetCount() - 1), owning.GetTailPosition());
  EXPECT_EQ(linked.FindIndex(linked.GetCount() - 1), linked.GetTailPosition());

  CList<int> emptyOwning;
  CLinkedList<TLinkedItem> emptyLinked;
  for (int nIndex : {0, 1, -1})
  {
    EXPECT_EQ(emptyOwning.FindIndex(nIndex), nullptr) << nIndex;
    EXPECT_EQ(emptyLinked.FindIndex(nIndex), nullptr) << nIndex;
  }
  // The items are local variables of this test, not heap objects; the list lets go of them while
  // they still exist.
  linked.RemoveAll();
}
