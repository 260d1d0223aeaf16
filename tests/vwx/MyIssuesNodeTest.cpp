// My Issues without a server: the order of its rows by Reference, what the
// list shows with no issues, and what a row offers on its own.

#include "VROUserIssue.h"
#include "VWXCommandIDs.h"
#include "VWXIssueNode.h"
#include "VWXIssueViewNode.h"
#include "VWXMyIssueNode.h"
#include "VWXMyIssuesNode.h"

#include <gtest/gtest.h>

#include <string>

namespace KOLVEX {
namespace {

using namespace VWX;

VRO::TUserIssue Record(uint32_t nType, uint32_t nID, const wchar_t* pszRef, uint32_t nMapping = 0)
{
  VRO::TUserIssue record;
  record.nTypeId = nType;
  record.nId = nID;
  record.strRef = pszRef;
  record.nMappingId = nMapping;
  return record;
}

std::string Utf8(const VCM::CString& str)
{
  return wxString(str.wc_str()).utf8_string();
}

int Sign(int n)
{
  return (n > 0) - (n < 0);
}

// "Reference" orders by type, then by issue ID, whatever the texts say;
// IDs far apart still order by size. Other columns compare their texts.
TEST(MyIssuesNodeTest, ReferenceSortsByTypeThenNumber)
{
  const struct
  {
    const char* pszCase;
    VRO::TUserIssue a, b;
    int nColumn;
    int nExpected;
  } aCases[] = {
    {"type 1 before type 10", Record(1, 50, L"ZZZ-50"), Record(10, 3, L"AAA-3"), CIssueViewNode::N_COL_REF, -1},
    {"BUG-2 before BUG-10", Record(1, 2, L"BUG-2"), Record(1, 10, L"BUG-10"), CIssueViewNode::N_COL_REF, -1},
    {"the same issue", Record(4, 7, L"X-7"), Record(4, 7, L"X-7"), CIssueViewNode::N_COL_REF, 0},
    {"IDs more than 2^31 apart", Record(1, 5, L"B-5"), Record(1, 0x90000005u, L"B-big"), CIssueViewNode::N_COL_REF, -1},
    {"types more than 2^31 apart", Record(0xF0000000u, 1, L"A"), Record(2, 1, L"B"), CIssueViewNode::N_COL_REF, 1},
  };
  CMyIssuesNode list(nullptr);
  for (const auto& tCase : aCases)
  {
    CMyIssueNode first(nullptr, tCase.a), second(nullptr, tCase.b);
    EXPECT_EQ(Sign(list.Sort(CNodePtr(&first), CNodePtr(&second), static_cast<char>(tCase.nColumn))), tCase.nExpected)
      << tCase.pszCase;
    EXPECT_EQ(Sign(list.Sort(CNodePtr(&second), CNodePtr(&first), static_cast<char>(tCase.nColumn))), -tCase.nExpected)
      << tCase.pszCase << ", swapped";
    // The list sorts this column by keys: they must order as Sort does.
    uint64_t nFirst = 0, nSecond = 0;
    ASSERT_TRUE(list.GetSortKey(CNodePtr(&first), static_cast<char>(tCase.nColumn), nFirst)) << tCase.pszCase;
    ASSERT_TRUE(list.GetSortKey(CNodePtr(&second), static_cast<char>(tCase.nColumn), nSecond)) << tCase.pszCase;
    EXPECT_EQ(nFirst < nSecond ? -1 : (nSecond < nFirst ? 1 : 0), tCase.nExpected) << tCase.pszCase << ", keys";
  }
  uint64_t nKey = 0;
  CMyIssueNode row(nullptr, Record(1, 2, L"BUG-2"));
  EXPECT_FALSE(list.GetSortKey(CNodePtr(&row), static_cast<char>(CIssueViewNode::N_COL_REF + 1), nKey))
    << "other columns compare their texts";
}

TEST(MyIssuesNodeTest, NoIssuesReadsMyIssuesInNormalWeightAndZeroItems)
{
  CMyIssuesNode list(nullptr);
  VCM::CArray<CNodePtr> aRows(0);
  EXPECT_TRUE(list.DoRefreshEx(aRows));
  EXPECT_EQ(aRows.GetCount(), 0);
  EXPECT_EQ(Utf8(list.GetTreeTxt()), "My Issues");
  EXPECT_FALSE(list.IsBold());
  EXPECT_EQ(Utf8(list.GetStatusText()), "0 Items");
  EXPECT_EQ(list.GetListColCount(), 5);
  std::string strHeaders;
  for (int c = 0; c <= list.GetListColCount(); ++c)
    strHeaders += Utf8(list.GetListColHeader(c)) + "|";
  EXPECT_EQ(strHeaders, "Reference|Description|State|Owner|Active Workspace||");
  EXPECT_FALSE(list.OnTreeUpdateUI(CMyIssuesNode::N_CMD_FIND)) << "no repository to search";
  EXPECT_TRUE(list.OnTreeUpdateUI(CMyIssuesNode::N_CMD_SHOW_GROUP_ISSUES));
  EXPECT_FALSE(list.OnTreeUpdateUI(CMyIssuesNode::N_FIRST_NEW_CMD)) << "no type may be created offline";
}

// A row whose issue cannot be found offers Make Inactive alone, enabled
// only while the issue is active; the workspace cell says so.
TEST(MyIssuesNodeTest, ARowWithoutItsIssueOffersOnlyMakeInactive)
{
  const struct
  {
    uint32_t nMapping;
    bool bEnabled;
    const char* pszCell;
  } aCases[] = {{0, false, ""}, {12, true, "[Unknown]"}};
  for (const auto& tCase : aCases)
  {
    CMyIssueNode row(nullptr, Record(1, 1, L"BUG-1", tCase.nMapping));
    row.ReadWorkspaceText(nullptr);
    EXPECT_EQ(Utf8(row.GetListColTxt(CIssueViewNode::N_COL_MAPPING)), tCase.pszCell);
    EXPECT_EQ(Utf8(row.GetListColTxt(CIssueViewNode::N_COL_REF)), "BUG-1");
    EXPECT_EQ(Utf8(row.GetListColTxt(7)), "");
    EXPECT_EQ(row.OnTreeUpdateUI(CMyIssueNode::N_CMD_MAKE_INACTIVE), tCase.bEnabled) << tCase.nMapping;
    for (unsigned int nCommand : {static_cast<unsigned int>(CMD_EDIT_SERVER), static_cast<unsigned int>(CMD_CUT),
                                  static_cast<unsigned int>(CMD_PASTE)})
      EXPECT_FALSE(row.OnTreeUpdateUI(nCommand)) << nCommand;
    EXPECT_EQ(static_cast<CIssueNode*>(row.GetLinkedIssueNode()), nullptr);
  }
}

// Counts the redraws a record update asks for.
template <class TNode>
class TCounting : public TNode
{
public:
  using TNode::TNode;
  void SetDirty(bool bFlag) override
  {
    ++m_nRedraws;
    TNode::SetDirty(bFlag);
  }
  int m_nRedraws = 0;
};

// A row redraws when any of its ten members changes, and only then; an
// issue node ignores a change of field values alone, follows its child
// flag and redraws for the rest.
TEST(MyIssuesNodeTest, ARecordRedrawsOnlyWhenWhatItShowsChanged)
{
  const VRO::TUserIssue base = Record(1, 7, L"BUG-7", 0);
  const struct
  {
    const char* pszMember;
    void (*pfnChange)(VRO::TUserIssue&);
    int nRedraws;
  } aRowCases[] = {
    {"nothing", [](VRO::TUserIssue&) {}, 0},
    {"type", [](VRO::TUserIssue& r) { r.nTypeId = 2; }, 1},
    {"reference", [](VRO::TUserIssue& r) { r.strRef = L"BUG-8"; }, 1},
    {"description", [](VRO::TUserIssue& r) { r.strDescription = L"x"; }, 1},
    {"state text, case only", [](VRO::TUserIssue& r) { r.strState = L"OPEN"; }, 1},
    {"owner", [](VRO::TUserIssue& r) { r.nUserId = 3; }, 1},
    {"image", [](VRO::TUserIssue& r) { r.tImage = 2; }, 1},
    {"workspace", [](VRO::TUserIssue& r) { r.nMappingId = 4; }, 1},
  };
  for (const auto& tCase : aRowCases)
  {
    VRO::TUserIssue first = base;
    first.strState = L"Open";
    TCounting<CMyIssueNode> row(nullptr, first);
    VRO::TUserIssue changed = first;
    tCase.pfnChange(changed);
    row.UpdateIssue(changed);
    EXPECT_EQ(row.m_nRedraws, tCase.nRedraws) << tCase.pszMember;
    EXPECT_TRUE(row.GetUserIssue() == changed) << tCase.pszMember;
  }

  VRO::TIssue issue;
  issue.nId = 7;
  issue.nTypeId = 1;
  issue.strRef = L"BUG-7";
  issue.SetFieldValue(1, L"Summary");
  TCounting<CIssueNode> node(static_cast<CReposNodeFactory*>(nullptr), issue);
  EXPECT_TRUE(node.IsTreeLeaf());
  VRO::TIssue fieldsOnly = issue;
  fieldsOnly.SetFieldValue(1, L"Another summary");
  node.UpdateIssue(fieldsOnly);
  EXPECT_EQ(node.m_nRedraws, 0) << "field values alone";
  VRO::TIssue parent = issue;
  parent.bHasChildren = true;
  node.UpdateIssue(parent);
  EXPECT_EQ(node.m_nRedraws, 1);
  EXPECT_FALSE(node.IsTreeLeaf()) << "an expander once it has children";
}

} // namespace
} // namespace KOLVEX
