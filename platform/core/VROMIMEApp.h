#pragma once
// An external editor, diff or merge application of a file type. The texts
// are released in reverse order, the parameter template first.

#include "VCMString.h"

namespace KOLVEX {
namespace VRO {

struct TMIMEApp
{
  VCM::CString strName;
  VCM::CString strPath;
  VCM::CString strParams;

  // Exact, case-sensitive comparison of the three texts in order; the
  // inequality is the exact negation.
  bool operator==(const TMIMEApp& other) const
  {
    return strName == other.strName && strPath == other.strPath && strParams == other.strParams;
  }
  bool operator!=(const TMIMEApp& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
