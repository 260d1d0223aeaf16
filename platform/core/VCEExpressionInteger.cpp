/*
 * Writes the number in signed decimal, cast to long long to match %lld.
 */
#include "VCEExpressionInteger.h"

namespace KOLVEX {
namespace VCE {

VCM::CString CExpressionInteger::GetLeafText() const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"%lld", static_cast<long long>(m_nValue));
  return strText;
}

} // namespace VCE
} // namespace KOLVEX
