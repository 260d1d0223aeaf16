#pragma once
// A condition: two operands joined by an operator code (0 equal, 8 or). It
// owns its operands and deletes them with itself, without recursion, so a
// chain of thousands of conditions goes as safely as a short one.

#include "VCEExpression.h"

#include <cstdint>

namespace KOLVEX {
namespace VCE {

class IExpressionPropBag;

class CExpressionCondition : public CExpression
{
public:
  enum : int32_t
  {
    OPERATOR_EQUAL = 0,
    OPERATOR_OR = 8
  };

  // Takes both operands; the property bag, which may be null, is not owned.
  CExpressionCondition(IExpressionPropBag* pPropBag, CExpression* pLeft, int32_t nOperator, CExpression* pRight);
  ~CExpressionCondition() override;

  const CExpression* GetLeft() const { return m_pLeft; }
  const CExpression* GetRight() const { return m_pRight; }
  int32_t GetOperator() const { return m_nOperator; }
  IExpressionPropBag* GetPropBag() const { return m_pPropBag; }
  const CExpressionCondition* AsCondition() const override { return this; }

  // The operator's word in the text form.
  static VCM::CString OperatorText(int32_t nOperator);

protected:
  VCM::CString GetLeafText() const override { return VCM::CString(); }

private:
  IExpressionPropBag* m_pPropBag;
  CExpression* m_pLeft;
  int32_t m_nOperator;
  CExpression* m_pRight;
};

} // namespace VCE
} // namespace KOLVEX
