#pragma once
// One named, typed setting of a designed control.

#include "VCMString.h"

namespace KOLVEX {
namespace VWE {

class CPropertyNode
{
public:
  enum TPropertyType
  {
    propString,
    propBool,
    propNumber,
    propStringArray,
    propColour,
    propFont
  };

  CPropertyNode() : m_eType(propString) {}

  // Also the property's label and its key everywhere.
  VCM::CString m_strName;
  VCM::CString m_strCategory;
  VCM::CString m_strHelp;
  TPropertyType m_eType;
  VCM::CString m_strValue;
};

} // namespace VWE
} // namespace KOLVEX
