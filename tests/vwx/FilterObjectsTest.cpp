// The list filters without windows: the common filter's pattern over one
// column or all, the extra searches of the changeset, issue and project-item
// filters, the archived-changesets filter that hands its text to its node,
// and when a filter is freed.

#include "TestNode.h"
#include "VCMProperties.h"
#include "VWXArchivedChangesetsAllNode.h"
#include "VWXChangesetNode.h"
#include "VWXFilterChangesetAllObject.h"
#include "VWXFilterChangesetObject.h"
#include "VWXFilterCommonObject.h"
#include "VWXFilterIssueViewObject.h"
#include "VWXFilterTaskObject.h"
#include "VWXIssueNode.h"
#include "VWXMyIssueNode.h"
#include "VWXStreamTypeNode.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace {

using namespace VWX;
using TEST::CTestNode;

// A list of three columns and a child whose cells a test sets.
class Filters : public ::testing::Test
{
protected:
  // Three columns are set before a filter is made; the column numbers in the tests below refer to
  // this order.
  Filters() { list.SetColumns({L"Name", L"Size", L"Kind"}); }
  template <class TFilter>
  std::unique_ptr<TFilter> Make()
  {
    // Construction and Initialise are two steps, and the tests expect the defaults (selection 20,
    // no text) only after the second. No bar is attached here, so the unique_ptr is what frees the
    // filter.
    std::unique_ptr<TFilter> pFilter(new TFilter(CPerspectivePtr(), CNodePtr(&list)));
    pFilter->Initialise();
    return pFilter;
  }
  // Fills the cells from column 0 upwards; a short list leaves the remaining columns unset. The
  // reference stays good while more children are added, because the vector holds pointers and the
  // nodes themselves do not move.
  CTestNode& Child(const std::vector<const wchar_t*>& aCells)
  {
    children.push_back(std::make_unique<CTestNode>(L"child"));
    for (size_t i = 0; i < aCells.size(); ++i)
      children.back()->SetCell(static_cast<int>(i), aCells[i]);
    return *children.back();
  }

  // The node the filters are made for. Its log shows what a filter told it, and as a fixture
  // member it outlives the filters local to a test.
  CTestNode list{L"list"};
  std::vector<std::unique_ptr<CTestNode>> children;
};

TEST_F(Filters, AnInitialisedFilterSearchesAllColumnsAndPassesEveryone)
{
  auto pFilter = Make<CFilterCommonObject>();
  EXPECT_EQ(pFilter->GetSelection(), 20);
  EXPECT_EQ(pFilter->GetDisplayString(), "Filter 'All'");
  EXPECT_FALSE(pFilter->HasFilter());
  // Without a text a child passes whatever it holds: empty cells here, no cells at all in the next
  // line.
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&Child({L"", L"", L""}))));
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&Child({}))));
  EXPECT_EQ(list.Log().Count("SetDirty"), 0) << "initialising tells nobody";
}

struct TPatternCase
{
  const wchar_t* pszFilter;
  // At least one cell is needed, since the failure message reads the first one.
  std::vector<const wchar_t*> aCells;
  bool bPasses;
};

TEST_F(Filters, PatternsOverAllColumns)
{
  // A text without * or ? is looked for anywhere in a cell, ignoring case: abc is found in
  // xxABCyy. With a wildcard the whole cell must match: a*c takes abc but neither xabc nor abcd,
  // and a?c needs exactly one character between, so ac fails. Cells are searched one by one, so ab
  // beside c does not give abc. Brackets, braces and backslashes stand for themselves, and * does
  // not match an empty cell.
  const TPatternCase cases[] = {
    {L"abc", {L"", L"xxABCyy", L""}, true},
    {L"abc", {L".abc"}, true},
    {L"abc", {L"", L"", L""}, false},
    {L"abc", {L"ab", L"c"}, false},
    {L"a*c", {L"abc"}, true},
    {L"a*c", {L"xabc"}, false},
    {L"a*c", {L"abcd"}, false},
    {L"A?C", {L"abc"}, true},
    {L"a?c", {L"ac"}, false},
    {L"[bug]", {L"fix [bug] 12"}, true},
    {L"[bug]", {L"fix b 12"}, false},
    {L"{x}", {L"a{x}b"}, true},
    {L"git", {L".gitignore"}, true},
    {L"a\\b", {L"xa\\by"}, true},
    {L"a\\b", {L"xab"}, false},
    {L"*", {L"anything"}, true},
    {L"*", {L""}, false},
  };
  auto pFilter = Make<CFilterCommonObject>();
  for (const TPatternCase& tCase : cases)
  {
    // One filter serves the whole table, so a text left over from the row before must not affect
    // the next one.
    pFilter->SetFilterString(tCase.pszFilter);
    EXPECT_EQ(pFilter->IncludeChild(CNodePtr(&Child(tCase.aCells))), tCase.bPasses)
      << VCM::CString(tCase.pszFilter).ToUTF8String() << " over " << VCM::CString(tCase.aCells[0]).ToUTF8String();
  }
  // Expects one entry per row, 17 in all. The text abc is set four times running and counts four
  // times, so setting an equal text again also marks the list dirty.
  EXPECT_EQ(list.Log().Count("SetDirty list 0"), static_cast<int>(sizeof(cases) / sizeof(cases[0])))
    << "each new text has the list shown again";
}

TEST_F(Filters, AnEntrySearchesItsColumnOnly)
{
  auto pFilter = Make<CFilterCommonObject>();
  // Entries for single columns count from 1 and cells from 0: entry 3 is Kind, which is cell 2 of
  // a child.
  pFilter->SetSelection(3, L"Kind");
  pFilter->SetFilterString(L"x");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&Child({L"", L"", L"x"}))));
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&Child({L"x", L"x", L""}))));
  EXPECT_EQ(pFilter->GetDisplayString(), "Filter 'Kind'");
}

TEST_F(Filters, ANodeWithoutColumnsPassesNothingWhileThereIsAText)
{
  // With no columns the search over all of them has nothing to look in, so a text refuses even a
  // child whose cell 0 equals it.
  list.SetColumns({});
  auto pFilter = Make<CFilterCommonObject>();
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&Child({L"x"}))));
  pFilter->SetFilterString(L"x");
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&Child({L"x"}))));
}

TEST_F(Filters, SetSelectionNamesTheEntry)
{
  auto pFilter = Make<CFilterCommonObject>();
  pFilter->SetSelection(5, L"L");
  EXPECT_EQ(pFilter->GetSelection(), 5);
  EXPECT_EQ(pFilter->GetDisplayString(), "Filter 'L'");
  // The label holds a percent sign followed by s. If it were used as a format string, the display
  // text would read an argument that was never passed.
  pFilter->SetSelection(2, L"100%s");
  EXPECT_EQ(pFilter->GetDisplayString(), "Filter '100%s'") << "a label is never a format";
}

TEST_F(Filters, TheFullDescriptionSearchesChangesetsOnly)
{
  auto pFilter = Make<CFilterChangesetObject>();
  VRO::TChange change;
  change.pszID = L"12";
  change.pszDescription = L"Fixes the login page";
  CChangesetNode changeset(nullptr, change);
  CTestNode plain(L"login");
  plain.SetCell(0, L"login");
  // Entry 21 switches from the columns to the extra search of the filter class. The changeset has
  // the word in its description, in other case; the plain node has it in cell 0, which no longer
  // counts.
  pFilter->SetSelection(21, L"Full Description");
  pFilter->SetFilterString(L"LOGIN");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&changeset)));
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&plain))) << "whatever its columns hold";
  // This node reports the changeset type but is not a CChangesetNode. The filter therefore has to
  // go by the class and not by the reported type before it reads a description.
  CTestNode posing(L"x", 0, NODE_TYPE_CHANGESET);
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&posing))) << "a node of another class holds no description";
  pFilter->SetSelection(20, L"All");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&plain))) << "the columns again";
}

TEST_F(Filters, AllFieldsOfAnIssueOrTheIssueAUserIssueStandsFor)
{
  auto pFilter = Make<CFilterIssueViewObject>();
  VCM::CProperties fields;
  // The bytes 41, 42 and 43 are the ASCII letters ABC. The last search below uses that text, to
  // show that a numeric field is not read as characters.
  fields.SetInt(1, 0x00414243);
  fields.SetString(2, L"Crash on Start");
  CIssueNode issue(nullptr, L"7", fields);
  CMyIssueNode linked(nullptr, L"mine"), unlinked(nullptr, L"none");
  // The linked user issue passes through the fields of the issue it points to; the unlinked one
  // has none to search and must be refused without a failure.
  linked.SetLinkedIssueNode(CIssueNodePtr(&issue));
  pFilter->SetSelection(21, L"All Fields");
  pFilter->SetFilterString(L"on st");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&issue)));
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&linked)));
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&unlinked)));
  // This child holds the exact text in a column, yet it is no issue, so entry 21 refuses it.
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&Child({L"on st"}))));
  pFilter->SetFilterString(L"c*s");
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&issue))) << "the text is no pattern here";
  pFilter->SetFilterString(L"ABC");
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&issue))) << "a number is no text";
}

TEST_F(Filters, AllFieldsOfAProjectItemAreItsNameAndDescription)
{
  auto pFilter = Make<CFilterTaskObject>();
  VRO::TStreamData data;
  data.strName = L"Login";
  data.strDescription = L"rework the page";
  CStreamTypeNode item(nullptr, data);
  pFilter->SetSelection(21, L"All Fields");
  // The name ends in Login and the description starts with rework. The match shows that the two
  // are searched as one text with a space between, unlike list columns, where a match cannot run
  // across cells.
  pFilter->SetFilterString(L"login rework");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&item)));
  pFilter->SetFilterString(L"page");
  EXPECT_TRUE(pFilter->IncludeChild(CNodePtr(&item)));
  EXPECT_FALSE(pFilter->IncludeChild(CNodePtr(&Child({L"page"})))) << "no project item";
}

TEST(FilterChangesetAll, TheTextGoesToTheNodeWhichRefreshes)
{
  CArchivedChangesetsAllNode node(nullptr, L"all");
  CFilterObject* pFilter = node.GetFilterObject(CPerspectivePtr());
  node.SetFilterWhenEmpty(true);
  // The filter is fetched again after SetFilterWhenEmpty, and only this second result is checked
  // and used.
  pFilter = node.GetFilterObject(CPerspectivePtr());
  ASSERT_NE(dynamic_cast<CFilterChangesetAllObject*>(pFilter), nullptr);
  EXPECT_TRUE(node.IsInitialised());
  pFilter->SetFilterString(L"bug 12");
  // The text ends up in the node while the filter itself stays empty. HasFilter is then false, so
  // the filter does not also sift the children the node holds.
  EXPECT_EQ(node.GetFilterString(), "bug 12");
  EXPECT_FALSE(pFilter->HasFilter());
  EXPECT_EQ(pFilter->GetFilterString(), "");
}

// A filter whose going the test sees.
class CWatchedFilter : public CFilterCommonObject
{
public:
  // The flag is held by reference and written in the destructor, so it must outlive the filter,
  // which may itself outlive its node.
  CWatchedFilter(CNodePtr node, bool& bGone) : CFilterCommonObject(CPerspectivePtr(), node), m_bGone(bGone) {}
  ~CWatchedFilter() override { m_bGone = true; }

private:
  bool& m_bGone;
};

class CWatchedNode : public CTestNode
{
public:
  explicit CWatchedNode(bool& bGone) : CTestNode(L"watched"), m_bGone(bGone) { SetFilterWhenEmpty(true); }
  // The node is given the filter as a bare pointer. The two tests below show who frees it: the
  // last bar if one is attached when the node goes, otherwise the node.
  void ConstructFilterObject(CPerspectivePtr) override { SetFilterObject(new CWatchedFilter(CNodePtr(this), m_bGone)); }

private:
  bool& m_bGone;
};

TEST(FilterLifetime, ABarKeepsTheFilterOfAGoneNodeUntilItLetsGo)
{
  bool bGone = false;
  std::unique_ptr<CWatchedNode> pNode(new CWatchedNode(bGone));
  CFilterObject* pFilter = pNode->GetFilterObject(CPerspectivePtr());
  // Attached twice, so the filter has two holders: the first detach leaves one, the second leaves
  // none and frees it.
  pFilter->AttachFilterbar();
  pFilter->AttachFilterbar();
  // The node goes first. The filter must survive this and drop its link to the node, so that
  // GetNode gives null and not a dangling pointer.
  pNode.reset();
  EXPECT_FALSE(bGone);
  EXPECT_FALSE(pFilter->GetNode());
  // Setting a text normally tells the node to show its list again; with the node gone it must
  // still store the text.
  pFilter->SetFilterString(L"still here");
  EXPECT_TRUE(pFilter->HasFilter());
  pFilter->DetachFilterbar();
  EXPECT_FALSE(bGone) << "another bar holds it";
  // After this call pFilter points to freed memory, so only the flag is looked at.
  pFilter->DetachFilterbar();
  EXPECT_TRUE(bGone) << "the last bar freed it";
}

TEST(FilterLifetime, AFilterNoBarHoldsGoesWithItsNode)
{
  // Declared outside the block so that it is still there when the destructors of node and filter
  // run at the block's end.
  bool bGone = false;
  {
    CWatchedNode node(bGone);
    ASSERT_NE(node.GetFilterObject(CPerspectivePtr()), nullptr);
  }
  EXPECT_TRUE(bGone);
}

} // namespace
} // namespace KOLVEX
