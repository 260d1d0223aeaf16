#include "VCEExpression.h"

#include "VCEExpressionCondition.h"

#include <vector>

namespace KOLVEX {
namespace VCE {

namespace {

// One step of the walk: a node still to be opened, or a piece of text
// ready to be appended.
struct TStep
{
  const CExpression* pNode;
  const wchar_t* pszText;
  VCM::CString strText;
};

} // namespace

VCM::CString CExpression::GetText() const
{
  VCM::CString strResult;
  std::vector<TStep> aSteps;
  aSteps.push_back({this, nullptr, VCM::CString()});
  while (!aSteps.empty())
  {
    TStep step = aSteps.back();
    aSteps.pop_back();
    if (step.pNode == nullptr)
    {
      strResult += step.pszText != nullptr ? VCM::CString(step.pszText) : step.strText;
      continue;
    }
    const CExpressionCondition* pCondition = step.pNode->AsCondition();
    if (pCondition == nullptr)
    {
      strResult += step.pNode->GetLeafText();
      continue;
    }
    // Pushed in reverse: "(" left " OP " right ")".
    aSteps.push_back({nullptr, L")", VCM::CString()});
    if (pCondition->GetRight() != nullptr)
      aSteps.push_back({pCondition->GetRight(), nullptr, VCM::CString()});
    aSteps.push_back({nullptr, nullptr, L" " + CExpressionCondition::OperatorText(pCondition->GetOperator()) + L" "});
    if (pCondition->GetLeft() != nullptr)
      aSteps.push_back({pCondition->GetLeft(), nullptr, VCM::CString()});
    aSteps.push_back({nullptr, L"(", VCM::CString()});
  }
  return strResult;
}

} // namespace VCE
} // namespace KOLVEX
