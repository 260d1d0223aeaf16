#pragma once
// A node of an expression tree. A condition owns its operands; deleting the
// root deletes the tree. The text form is written down in
// docs/expression-text.md.

#include "VCMString.h"

namespace KOLVEX {
namespace VCE {

class CExpressionCondition;

class CExpression
{
public:
  CExpression() {}
  CExpression(const CExpression&) = delete;
  CExpression& operator=(const CExpression&) = delete;
  virtual ~CExpression() {}

  // The whole subtree's text. Trees nested thousands deep are written
  // without recursion.
  VCM::CString GetText() const;

  // The condition this node is, or null for a leaf.
  virtual const CExpressionCondition* AsCondition() const { return nullptr; }

protected:
  friend class CExpressionCondition;
  // A leaf's own text; conditions are written by GetText.
  virtual VCM::CString GetLeafText() const = 0;
};

} // namespace VCE
} // namespace KOLVEX
