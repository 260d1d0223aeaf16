#pragma once
// A leaf that reads one field of the object an expression is evaluated on:
// the property number and the expression type of its value.

#include "VCEExpression.h"

#include <cstdint>

namespace KOLVEX {
namespace VCE {

class CExpressionDBField : public CExpression
{
public:
  CExpressionDBField(uint32_t nField, int32_t nType) : m_nField(nField), m_nType(nType) {}

  uint32_t GetField() const { return m_nField; }
  int32_t GetType() const { return m_nType; }

protected:
  VCM::CString GetLeafText() const override;

private:
  uint32_t m_nField;
  int32_t m_nType;
};

} // namespace VCE
} // namespace KOLVEX
