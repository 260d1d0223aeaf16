// Expression trees: their text form (docs/expression-text.md) and their
// deletion, also for chains deeper than any stack would take.

#include "VCEExpressionCondition.h"
#include "VCEExpressionDBField.h"
#include "VCEExpressionInteger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace KOLVEX;
using namespace KOLVEX::VCE;

namespace {

// Counts its own deletions.
class CCountedLeaf : public CExpressionInteger
{
public:
  // The counter is held by reference and written in the destructor, so the test's variable must
  // outlive each leaf bound to it.
  CCountedLeaf(int64_t nValue, int& nDeleted) : CExpressionInteger(nValue), m_nDeleted(nDeleted) {}
  ~CCountedLeaf() override { ++m_nDeleted; }

private:
  int& m_nDeleted;
};

TEST(Expression, LeavesAndConditionsAreWrittenAsDocumented)
{
  struct TRow
  {
    // A function that makes the tree, not the tree itself: the table owns no nodes, and each one
    // made is owned by the unique_ptr in the loop below.
    std::function<CExpression*()> fnMake;
    const wchar_t* pszText;
  };
  // The first number of a field is written in hexadecimal, integers in decimal. Operators 0 and 8
  // have a text of their own, while 3 is written as its number after a "#".
  const TRow aRows[] = {
    {[] { return new CExpressionDBField(0x40000, 1); }, L"field:0x40000:1"},
    {[] { return new CExpressionDBField(0x1A, 3); }, L"field:0x1A:3"},
    {[] { return new CExpressionInteger(-12); }, L"-12"},
    {[] { return new CExpressionInteger(4294967295LL); }, L"4294967295"},
    {[] {
       return new CExpressionCondition(nullptr, new CExpressionDBField(0x40000, 1), 0, new CExpressionInteger(9));
     },
     L"(field:0x40000:1 = 9)"},
    {[] { return new CExpressionCondition(nullptr, new CExpressionInteger(1), 8, new CExpressionInteger(2)); },
     L"(1 OR 2)"},
    {[] { return new CExpressionCondition(nullptr, new CExpressionInteger(1), 3, new CExpressionInteger(2)); },
     L"(1 #3 2)"},
  };
  for (const TRow& row : aRows)
  {
    std::unique_ptr<CExpression> pNode(row.fnMake());
    EXPECT_EQ(pNode->GetText(), VCM::CString(row.pszText));
  }
}

TEST(Expression, ARightNestedTreeIsWrittenInOrder)
{
  // The outer condition takes over pInner, so only the root gets an owner here; a second one would
  // delete the inner node twice.
  CExpression* pInner = new CExpressionCondition(nullptr, new CExpressionInteger(2), 0, new CExpressionInteger(3));
  std::unique_ptr<CExpression> pRoot(new CExpressionCondition(nullptr, new CExpressionInteger(1), 8, pInner));
  EXPECT_EQ(pRoot->GetText(), VCM::CString(L"(1 OR (2 = 3))"));
}

// A chain of 200,000 conditions: written and deleted without recursion,
// every node deleted once (ASan sees a leak or a second delete).
TEST(Expression, AVeryDeepChainIsWrittenAndDeletedWhole)
{
  const int nDepth = 200000;
  int nDeleted = 0;
  CExpression* pChain = new CCountedLeaf(0, nDeleted);
  // The chain so far becomes the left operand at each turn, so it nests to the left: after two
  // turns the text is "((0 OR 1) OR 1)".
  for (int i = 1; i <= nDepth; ++i)
    pChain = new CExpressionCondition(nullptr, pChain, CExpressionCondition::OPERATOR_OR, new CCountedLeaf(1, nDeleted));
  VCM::CString strText = pChain->GetText();
  // Each condition adds "(", " OR " and "1)", which is 7 characters, around the single "0" at the
  // bottom; a depth of 2 gives 15.
  EXPECT_EQ(strText.length(), size_t(nDepth) * 7 + 1);
  EXPECT_EQ(strText.substr(0, 3), VCM::CString(L"((("));
  EXPECT_EQ(strText.substr(strText.length() - 6), VCM::CString(L" OR 1)"));
  delete pChain;
  // One right leaf for each condition plus the leaf the chain began with; the conditions
  // themselves are not counted.
  EXPECT_EQ(nDeleted, nDepth + 1);
}

} // namespace
