// Undo entries and the property sets they carry: each copy owns nodes of
// its own, so an entry outlives the set it was copied from.

#include "VCMArray.h"
#include "VWEHistoryNode.h"
#include "VWEProperties.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VWE::CHistoryNode;
using KOLVEX::VWE::CProperties;
using KOLVEX::VWE::CPropertyNode;

namespace {

// A list of pairs and not a map, so a wrong order or a name held twice shows up in a comparison.
typedef std::vector<std::pair<std::wstring, std::wstring>> TNamedValues;

// The strings are copied out, so the result can still be compared after the set itself is gone.
TNamedValues Contents(const CProperties& properties)
{
  TNamedValues values;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    values.emplace_back(pNode->m_strName.ToStdWstring(), pNode->m_strValue.ToStdWstring());
  return values;
}

// Gives the addresses of the nodes, which the set goes on owning. They serve to tell whether two
// sets share a node, not to read from one later.
std::vector<const CPropertyNode*> Nodes(const CProperties& properties)
{
  std::vector<const CPropertyNode*> nodes;
  int nCursor = 0;
  for (CPropertyNode* pNode = properties.GetFirstProperty(nCursor); pNode != nullptr;
       pNode = properties.GetNextProperty(nCursor))
    nodes.push_back(pNode);
  return nodes;
}

// Values long enough to live on the heap, so a node shared between two
// sets or freed too early shows under the address sanitizer.
CHistoryNode PropertyChange(int nCtrlId)
{
  CHistoryNode entry;
  entry.m_nCtrlId = nCtrlId;
  entry.m_eActionType = CHistoryNode::actionProperties;
  // One property before and two after, with different texts, so swapping the two sets while
  // copying would be noticed.
  entry.m_tPropertiesBefore.AddStringProperty(L"Layout", L"label", L"", L"the label before the change, long text");
  entry.m_tPropertiesAfter.AddStringProperty(L"Layout", L"label", L"", L"the label after the change, long text");
  entry.m_tPropertiesAfter.AddStringProperty(L"Style", L"wxTE_MULTILINE", L"", L"multi-line text control");
  entry.m_strName = L"a control name that is long enough";
  return entry;
}

} // namespace

TEST(HistoryNode, DefaultEntry)
{
  alignas(CHistoryNode) unsigned char aBytes[sizeof(CHistoryNode)];
  // The storage is filled with a pattern first. A member that the constructor forgot would then
  // show A5 bytes and not a zero that happened to be there.
  std::memset(aBytes, 0xA5, sizeof aBytes);
  CHistoryNode* pEntry = new (aBytes) CHistoryNode;
  EXPECT_EQ(pEntry->m_nCtrlId, 0);
  EXPECT_EQ(pEntry->m_nParentId, 0);
  EXPECT_EQ(pEntry->m_nSiblingId, 0);
  EXPECT_EQ(pEntry->m_eActionType, CHistoryNode::actionInsert);
  EXPECT_EQ(pEntry->m_nActionId, 0);
  EXPECT_EQ(pEntry->m_eCtrlType, 6);
  EXPECT_TRUE(Contents(pEntry->m_tPropertiesBefore).empty());
  EXPECT_TRUE(Contents(pEntry->m_tPropertiesAfter).empty());
  EXPECT_TRUE(pEntry->m_strName.empty());
  // An object built by placement new is not destroyed on its own; without this call, whatever its
  // strings and sets hold would leak.
  pEntry->~CHistoryNode();
}

TEST(HistoryNode, CopiesOutliveTheirSourceWithNodesOfTheirOwn)
{
  // On the heap, so that the source can be destroyed in the middle of the test.
  auto pSource = std::make_unique<CHistoryNode>(PropertyChange(11));
  const TNamedValues before = Contents(pSource->m_tPropertiesBefore);
  const TNamedValues after = Contents(pSource->m_tPropertiesAfter);
  const std::vector<const CPropertyNode*> sourceNodes = Nodes(pSource->m_tPropertiesAfter);

  CHistoryNode constructed(*pSource);
  // The target already has an id and nodes of its own, so the assignment has to replace them and
  // not merely fill an empty entry.
  CHistoryNode assigned = PropertyChange(99);
  assigned = *pSource;
  for (const CHistoryNode* pCopy : {&constructed, &assigned})
  {
    // Addresses are compared while the source is still alive. Once it is freed, the allocator
    // could hand the same address out again and the check would mean nothing.
    for (const CPropertyNode* pNode : Nodes(pCopy->m_tPropertiesAfter))
      EXPECT_EQ(std::find(sourceNodes.begin(), sourceNodes.end(), pNode), sourceNodes.end());
  }
  // From here on a node shared with the source would be freed memory, and reading the copies below
  // would touch it.
  pSource.reset();

  for (const CHistoryNode* pCopy : {&constructed, &assigned})
  {
    EXPECT_EQ(pCopy->m_nCtrlId, 11);
    EXPECT_EQ(pCopy->m_eActionType, CHistoryNode::actionProperties);
    EXPECT_EQ(Contents(pCopy->m_tPropertiesBefore), before);
    EXPECT_EQ(Contents(pCopy->m_tPropertiesAfter), after);
    EXPECT_EQ(pCopy->m_strName, L"a control name that is long enough");
  }
}

TEST(HistoryNode, SelfAssignmentKeepsTheNodes)
{
  CHistoryNode entry = PropertyChange(5);
  const TNamedValues after = Contents(entry.m_tPropertiesAfter);
  CHistoryNode& alias = entry;
  // An assignment that frees its own nodes before copying would find nothing left to copy when
  // source and target are the same.
  entry = alias;
  EXPECT_EQ(Contents(entry.m_tPropertiesAfter), after);
  CProperties& set = entry.m_tPropertiesAfter;
  // The same check on the set alone, without the entry around it.
  set = entry.m_tPropertiesAfter;
  EXPECT_EQ(Contents(entry.m_tPropertiesAfter), after);
}

TEST(HistoryNode, AddingAPresentNameReusesItsNode)
{
  CProperties properties;
  properties.AddStringProperty(L"Layout", L"border", L"", L"1");
  properties.AddStringProperty(L"Layout", L"label", L"", L"x");
  properties.AddStringProperty(L"Style", L"border", L"help", L"2");
  // The name alone is the key. The third call finds border, although under another category, and
  // overwrites its value and category in place, so it stays ahead of label.
  EXPECT_EQ(Contents(properties), (TNamedValues{{L"border", L"2"}, {L"label", L"x"}}));
  int nCursor = 0;
  EXPECT_EQ(properties.GetFirstProperty(nCursor)->m_strCategory, L"Style");
  EXPECT_EQ(nCursor, 0);
  // This step reaches label, the last one; the next step finds no more nodes.
  properties.GetNextProperty(nCursor);
  EXPECT_EQ(properties.GetNextProperty(nCursor), nullptr) << "null past the end";
}

TEST(HistoryNode, TheUndoListCopiesEntriesInAndOut)
{
  CArray<CHistoryNode> history;
  for (int i = 0; i < 22; ++i)
    history.Add(PropertyChange(i));
  // The ids run from 0 to 21. Dropping the first leaves 1 to 21, and cutting from index 15 removes
  // six more, so 1 to 15 remain and index 14 holds id 15.
  history.RemoveAt(0, 1);
  history.RemoveAt(15, history.GetCount() - 15);
  ASSERT_EQ(history.GetCount(), 15);
  CHistoryNode undone = history.GetAt(14);
  EXPECT_EQ(undone.m_nCtrlId, 15);
  EXPECT_EQ(Contents(undone.m_tPropertiesAfter), Contents(PropertyChange(0).m_tPropertiesAfter));
  // The list is emptied while undone is still in use, so that entry may not depend on nodes the
  // list owned.
  history.RemoveAll(false);
  EXPECT_EQ(history.GetCount(), 0);
  EXPECT_EQ(undone.m_nCtrlId, 15) << "the entry taken out is a copy";
}

// The history shifts its entries when it trims the oldest: the sets move
// with their entries instead of being duplicated.
TEST(HistoryNode, EntriesMoveWithoutCopyingTheirSets)
{
  // Checked when compiling: a member added without a non-throwing move would stop the build here.
  static_assert(std::is_nothrow_move_assignable_v<KOLVEX::VWE::CHistoryNode>, "entries move");
  KOLVEX::VWE::CHistoryNode tEntry;
  tEntry.m_tPropertiesAfter.AddStringProperty(L"Styles", L"Label", L"", L"moved");
  KOLVEX::VWE::CPropertyNode* pBefore = nullptr;
  tEntry.m_tPropertiesAfter.GetPropertyByName(L"Label", pBefore, false);
  KOLVEX::VWE::CHistoryNode tTarget;
  // tEntry has given its contents away and is not read again after this.
  tTarget = std::move(tEntry);
  KOLVEX::VWE::CPropertyNode* pAfter = nullptr;
  ASSERT_TRUE(tTarget.m_tPropertiesAfter.GetPropertyByName(L"Label", pAfter, false));
  // The same address means that the node itself changed hands. A copy would have an equal value at
  // another address.
  EXPECT_EQ(pAfter, pBefore);
  EXPECT_EQ(pAfter->m_strValue, L"moved");
}
