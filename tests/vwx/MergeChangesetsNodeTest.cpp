// The "Merge Changesets" list without a server: its headers, the texts of
// its Status column (and a state it has no text for, which shows the row's
// stream path), and the numeric order of "Ref No" beside the text order of
// the other columns.

#include "StreamNodeFactoryFixture.h"
#include "VWXChangesetNode.h"
#include "VWXMergeChangesetsNode.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNodeFactory.h"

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

} // namespace
} // namespace KOLVEX
