// The feature-merge changeset node without a server: the source's and the
// destination's file-hash lists paired, a forced refresh lists exactly the
// files that differ, each with its kind, its path and its index in each
// list; without items it lists nothing.

#include "StreamNodeFactoryFixture.h"
#include "VWXClobberChangesetItemNode.h"
#include "VWXClobberChangesetNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

typedef CClobberChangesetNode::THashList THashList;

VRO::TFileHashInfo Entry(bool bFolder, uint32_t nID, uint32_t nParentID, const wchar_t* pszName, char cBytes = 0)
{
  VRO::TFileHashInfo info;
  info.bFolder = bFolder ? 1 : 0;
  info.nID = nID;
  info.nParentID = nParentID;
  info.nRevision = bFolder ? 0 : 1;
  info.strName = pszName;
  if (!bFolder)
    std::memset(info.aHash, cBytes, sizeof(info.aHash));
  return info;
}

THashList List(const std::vector<VRO::TFileHashInfo>& aEntries)
{
  THashList list;
  for (const VRO::TFileHashInfo& info : aEntries)
    list.Add(info);
  return list;
}

// Type, path, source index, destination index.
typedef std::tuple<int, std::string, uint32_t, uint32_t> TRow;

class ClobberChangesetNode : public ::testing::Test
{
protected:
  ClobberChangesetNode() : m_tRepos(nullptr, nullptr), m_tFactory(&m_tRepos, Stream(4, L"demo_release")) {}

  CClobberChangesetNode* Node()
  {
    return static_cast<CClobberChangesetNode*>(NodeOf(m_tFactory.GetClobberChangesetNode(0, L"Default")));
  }

  // The node given the pairing of the two lists, kept until the next one.
  void Pair(const THashList& source, const THashList& destination)
  {
    m_aItems = CClobberChangesetNode::PairLists(0, source, destination);
    Node()->Update(&m_aItems);
  }

  std::vector<TRow> Rows()
  {
    std::vector<TRow> aRows;
    CClobberChangesetNode* pNode = Node();
    pNode->Refresh(-1, true, false);
    const VCM::CArray<CNodePtr>& aChildren = pNode->GetChildren();
    for (int i = 0; i < aChildren.GetSize(); ++i)
    {
      auto* pItem = static_cast<CClobberChangesetItemNode*>(NodeOf(CClobberChangesetItemNodePtr(aChildren[i])));
      const VRO::TChangeItem& item = pItem->GetChangeItem();
      aRows.emplace_back(item.nType, item.pszPath.GeneratePath().ToUTF8String(), item.nLocalBaseRevision,
                         item.nServerBaseRevision);
    }
    return aRows;
  }

  CReposNodeFactory m_tRepos;
  CStreamNodeFactory m_tFactory;
  CClobberChangesetNode::TItems m_aItems;
};

// One walk that holds every kind: the same file (no row), other bytes, a
// file only in the source, one only in the destination, a folder only in
// the source (its file an add), and a file moved between the two (an add
// and a delete: moves are not looked for).
TEST_F(ClobberChangesetNode, EveryDifferingFileIsOneItemWithBothIndexes)
{
  const THashList source = List({Entry(true, 1, 0, L""),                       // 0
                                 Entry(false, 2, 1, L"a.txt", 'a'),            // 1 same
                                 Entry(true, 3, 1, L"dir"),                    // 2
                                 Entry(false, 4, 3, L"b.txt", 'b'),            // 3 edited
                                 Entry(false, 5, 3, L"new.txt", 'm'),          // 4 moved here
                                 Entry(true, 6, 1, L"feature"),                // 5 source only
                                 Entry(false, 7, 6, L"f.txt", 'f'),            // 6
                                 Entry(false, 8, 1, L"only.txt", 'o')});       // 7
  const THashList destination = List({Entry(true, 1, 0, L""),                  // 0
                                      Entry(false, 2, 1, L"a.txt", 'a'),       // 1
                                      Entry(true, 3, 1, L"dir"),               // 2
                                      Entry(false, 4, 3, L"b.txt", 'B'),       // 3
                                      Entry(false, 9, 3, L"old.txt", 'm'),     // 4
                                      Entry(false, 10, 1, L"gone.txt", 'g')}); // 5
  Pair(source, destination);
  const std::vector<TRow> aRows = Rows();
  const std::vector<TRow> aExpected = {
    TRow{VRO::TChangeItem::TYPE_EDIT, "dir/b.txt", 3, 3},     TRow{VRO::TChangeItem::TYPE_ADD, "dir/new.txt", 4, 0},
    TRow{VRO::TChangeItem::TYPE_DELETE, "dir/old.txt", 0, 4}, TRow{VRO::TChangeItem::TYPE_ADD, "feature/f.txt", 6, 0},
    TRow{VRO::TChangeItem::TYPE_ADD, "only.txt", 7, 0},       TRow{VRO::TChangeItem::TYPE_DELETE, "gone.txt", 0, 5}};
  // The walk's order among one folder's one-sided entries is its own; the
  // set of rows is what the window relies on.
  EXPECT_EQ(std::multiset<TRow>(aRows.begin(), aRows.end()), std::multiset<TRow>(aExpected.begin(), aExpected.end()));
}

// Identical lists give no item; cleared, or never given items, a forced
// refresh lists nothing, also after it listed some.
TEST_F(ClobberChangesetNode, NoDifferenceOrNoItemsGiveNoItems)
{
  EXPECT_EQ(Rows(), std::vector<TRow>{}) << "never given";
  const THashList same = List({Entry(true, 1, 0, L""), Entry(false, 2, 1, L"a.txt", 'a')});
  const THashList other = List({Entry(true, 1, 0, L""), Entry(false, 2, 1, L"a.txt", 'z')});
  Pair(same, same);
  EXPECT_EQ(Rows(), std::vector<TRow>{}) << "identical";
  Pair(same, other);
  ASSERT_EQ(Rows().size(), 1u) << "one edit";
  Node()->Update(nullptr);
  EXPECT_EQ(Rows(), std::vector<TRow>{}) << "cleared";
}

// The item nodes of a refresh enter the factory's cache: each is found
// again by its record, and a second pairing of the same lists (items made
// anew, as each window's load makes them) hands out the very same nodes.
// Twelve items put "/10" and "/11" between "/1" and "/2" in the cache's key
// order, so the cache is not filled in its own order; adds and an edit
// both take part.
TEST_F(ClobberChangesetNode, TheItemsOfARefreshAreTheCachedNodes)
{
  std::vector<VRO::TFileHashInfo> aSource = {Entry(true, 1, 0, L"")};
  for (uint32_t n = 0; n < 12; ++n)
    aSource.push_back(Entry(false, 2 + n, 1, (L"f" + std::to_wstring(n) + L".txt").c_str(), n % 2 ? 'a' : 'b'));
  const THashList source = List(aSource);
  const THashList destination = List({Entry(true, 1, 0, L""), Entry(false, 3, 1, L"f1.txt", 'z')});
  Pair(source, destination);
  const std::vector<TRow> aFirstRows = Rows();
  ASSERT_EQ(aFirstRows.size(), 12u);
  EXPECT_EQ(std::count_if(aFirstRows.begin(), aFirstRows.end(),
                          [](const TRow& row) { return std::get<0>(row) == VRO::TChangeItem::TYPE_EDIT; }),
            1);
  std::vector<CNode*> aFirst;
  const VCM::CArray<CNodePtr>& aChildren = Node()->GetChildren();
  for (int i = 0; i < aChildren.GetSize(); ++i)
  {
    CNode* pChild = NodeOf(aChildren[i]);
    aFirst.push_back(pChild);
    const VRO::TChangeItem& item = static_cast<CClobberChangesetItemNode*>(pChild)->GetChangeItem();
    EXPECT_EQ(NodeOf(CNodePtr(m_tFactory.GetClobberChangesetItemNode(item))), pChild) << item.nItem;
  }
  Pair(source, destination);
  EXPECT_EQ(Rows(), aFirstRows);
  for (int i = 0; i < Node()->GetChildren().GetSize(); ++i)
    EXPECT_EQ(NodeOf(Node()->GetChildren()[i]), aFirst[static_cast<size_t>(i)]) << i;
}

} // namespace
} // namespace KOLVEX
