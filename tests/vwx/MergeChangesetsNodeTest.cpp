// The "Merge Changesets" list without a server: its headers, the texts of
// its Status column (and a state it has no text for, which shows the row's
// stream path), and the numeric order of "Ref No" beside the text order of
// the other columns; the ticked rows the wizard takes, walked one by one
// and collected at once.

#include "StreamNodeFactoryFixture.h"
#include "VWXChangesetNode.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamPlaceholderNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using namespace TEST;

class MergeChangesetsNode : public ::testing::Test
{
protected:
  MergeChangesetsNode() : m_tRepos(nullptr, nullptr), m_tDev(&m_tRepos, DevStream()), m_tList(&m_tRepos) {}

  static VRO::TStream DevStream()
  {
    VRO::TStream stream = Stream(2, L"demo_dev");
    stream.strPath = L"demo/demo_dev";
    return stream;
  }

  CNodePtr Row(uint32_t nRefNo, uint32_t nState, const wchar_t* pszDescription = L"")
  {
    VRO::TChange change = Change(100 + nRefNo, std::to_wstring(nRefNo).c_str(), pszDescription);
    change.nRefNo = nRefNo;
    change.nStreamID = 2;
    change.nIntegState = nState;
    return CNodePtr(m_tDev.GetChangesetNode(change));
  }

  CReposNodeFactory m_tRepos;
  CStreamNodeFactory m_tDev;
  CMergeChangesetsNode m_tList;
};

TEST_F(MergeChangesetsNode, HeadersAndStatusTexts)
{
  EXPECT_EQ(m_tList.GetTreeTxt(), VCM::CString(L"Merge Changesets"));
  EXPECT_EQ(static_cast<int>(m_tList.GetType()), 96);
  std::vector<std::string> aHeaders;
  for (int nColumn = -1; nColumn <= m_tList.GetListColCount(); ++nColumn)
    aHeaders.push_back(m_tList.GetListColHeader(nColumn).utf8_string());
  EXPECT_EQ(aHeaders, (std::vector<std::string>{"", "Ref No", "Description", "Client", "Date", "Status", ""}));

  struct TCase
  {
    uint32_t nState;
    std::string strStatus;
  };
  const TCase aCases[] = {
    {0, "Not Integrated"},
    {1, "Partially Integrated"},
    {2, "Fully Integrated"},
    // No text of its own: the row's column, its stream's path.
    {3, "/demo/demo_dev"},
    {7, "/demo/demo_dev"},
  };
  for (const TCase& c : aCases)
  {
    CNodePtr row = Row(c.nState + 1, c.nState, L"fix");
    EXPECT_EQ(m_tList.GetChildListColTxt(row, CMergeChangesetsNode::N_STATUS_COL).utf8_string(), c.strStatus)
      << c.nState;
    EXPECT_EQ(m_tList.GetChildListColTxt(row, CChangesetNode::N_DESC_COL), VCM::CString(L"fix"))
      << "the other columns are the row's own";
  }
}

TEST_F(MergeChangesetsNode, RefNoSortsByNumberAndTheOtherColumnsByText)
{
  CNodePtr nine = Row(9, 0, L"b");
  CNodePtr ten = Row(10, 0, L"a");
  EXPECT_LT(m_tList.Sort(nine, ten, CChangesetNode::N_REFNO_COL), 0);
  EXPECT_GT(m_tList.Sort(ten, nine, CChangesetNode::N_REFNO_COL), 0);
  EXPECT_EQ(m_tList.Sort(nine, nine, CChangesetNode::N_REFNO_COL), 0);
  EXPECT_GT(m_tList.Sort(nine, ten, CChangesetNode::N_DESC_COL), 0) << "descriptions compare as texts";
}

// The rows: changesets 1 and 2, a placeholder, changesets 3 and 4. Each
// case ticks some of them; the walk and the collection give the ticked
// changesets in the rows' order, never the placeholder, and the collection
// appends to what the array held.
TEST_F(MergeChangesetsNode, TheTickedChangesetsComeInTheRowsOrder)
{
  // Refreshed once without a server, the node keeps the rows linked below.
  m_tList.Refresh(0, true, false);
  VRO::TChange placeholder;
  placeholder.pszDescription = L"placeholder";
  std::vector<CNodePtr> aRows = {Row(1, 0), Row(2, 0), CNodePtr(m_tRepos.GetStreamPlaceholderNode(placeholder)),
                                 Row(3, 1), Row(4, 2)};
  for (CNodePtr& row : aRows)
    m_tList.AddChild(row);
  ASSERT_EQ(m_tList.GetChildren().GetCount(), 5);

  struct TCase
  {
    std::vector<int> aTicked;
    std::vector<uint32_t> aRefNos;
  };
  const TCase aCases[] = {
    {{}, {}},
    {{0, 1, 2, 3, 4}, {1, 2, 3, 4}},
    {{4}, {4}},
    {{0}, {1}},
    {{2}, {}},
    {{4, 2, 0}, {1, 4}},
    {{1, 3}, {2, 3}},
  };
  for (const TCase& c : aCases)
  {
    m_tList.SetChildrenChecked(false);
    for (int nRow : c.aTicked)
      aRows[static_cast<size_t>(nRow)]->SetChecked(true, false);
    std::vector<uint32_t> aWalked;
    VRO::TChange change;
    unsigned int nCursor = 0;
    while (m_tList.GetNextCheckedChange(change, nCursor))
      aWalked.push_back(change.nRefNo);
    EXPECT_EQ(aWalked, c.aRefNos) << "walk, " << c.aTicked.size() << " ticks";
    EXPECT_FALSE(m_tList.GetNextCheckedChange(change, nCursor)) << "the walk stays at its end";

    VCM::CArray<VRO::TChange> aChanges;
    aChanges.Add(Change(99, L"99"));
    m_tList.CollectCheckedChanges(aChanges);
    std::vector<uint32_t> aCollected;
    for (int i = 1; i < aChanges.GetCount(); ++i)
      aCollected.push_back(aChanges[i].nRefNo);
    EXPECT_EQ(aChanges[0].nID, 99u) << "the array's own element stays first";
    EXPECT_EQ(aCollected, c.aRefNos) << "collection, " << c.aTicked.size() << " ticks";
  }
}

} // namespace
} // namespace KOLVEX
