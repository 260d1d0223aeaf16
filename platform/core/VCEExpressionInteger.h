#pragma once
// A leaf holding a whole number.

#include "VCEExpression.h"

#include <cstdint>

namespace KOLVEX {
namespace VCE {

class CExpressionInteger : public CExpression
{
public:
  explicit CExpressionInteger(int64_t nValue) : m_nValue(nValue) {}

  int64_t GetValue() const { return m_nValue; }

protected:
  VCM::CString GetLeafText() const override;

private:
  int64_t m_nValue;
};

} // namespace VCE
} // namespace KOLVEX
