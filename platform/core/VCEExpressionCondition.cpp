/*
 * Builds a condition, frees the tree below it and names its operator. Nodes waiting to be freed
 * sit in a vector, so a deep tree costs heap memory instead of call stack.
 */
#include "VCEExpressionCondition.h"

#include <utility>
#include <vector>

namespace KOLVEX {
namespace VCE {

CExpressionCondition::CExpressionCondition(IExpressionPropBag* pPropBag, CExpression* pLeft, int32_t nOperator,
                                           CExpression* pRight)
  : m_pPropBag(pPropBag), m_pLeft(pLeft), m_nOperator(nOperator), m_pRight(pRight)
{
}

// Operands that are conditions are emptied before they are deleted, so each
// delete only ever frees one node.
CExpressionCondition::~CExpressionCondition()
{
  std::vector<CExpression*> aPending{m_pLeft, m_pRight};
  m_pLeft = nullptr;
  m_pRight = nullptr;
  while (!aPending.empty())
  {
    CExpression* pNode = aPending.back();
    aPending.pop_back();
    if (pNode == nullptr)
      continue;
    if (CExpressionCondition* pCondition = const_cast<CExpressionCondition*>(pNode->AsCondition()))
    {
      // Taking the operands out first leaves the node's own destructor two nulls to skip, so no
      // operand is deleted twice.
      aPending.push_back(std::exchange(pCondition->m_pLeft, nullptr));
      aPending.push_back(std::exchange(pCondition->m_pRight, nullptr));
    }
    delete pNode;
  }
}

VCM::CString CExpressionCondition::OperatorText(int32_t nOperator)
{
  switch (nOperator)
  {
  case OPERATOR_EQUAL: return VCM::CString(L"=");
  case OPERATOR_OR: return VCM::CString(L"OR");
  default:
  {
    VCM::CString strText;
    // A code without a word of its own keeps its number in the text: 5 gives "#5".
    strText.DoFormatUnicode(L"#%d", static_cast<int>(nOperator));
    return strText;
  }
  }
}

} // namespace VCE
} // namespace KOLVEX
