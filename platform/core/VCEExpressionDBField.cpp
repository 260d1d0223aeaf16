/*
 * Writes the property number in hexadecimal and the type in decimal: 31 and 3 give "field:0x1F:3".
 */
#include "VCEExpressionDBField.h"

namespace KOLVEX {
namespace VCE {

VCM::CString CExpressionDBField::GetLeafText() const
{
  VCM::CString strText;
  strText.DoFormatUnicode(L"field:0x%X:%d", static_cast<unsigned int>(m_nField), static_cast<int>(m_nType));
  return strText;
}

} // namespace VCE
} // namespace KOLVEX
