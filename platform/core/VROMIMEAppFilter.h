#pragma once
// The key of the client's settings for one file type. The texts are released
// in reverse order, the extension first. The comparison is exact: the
// store's own duplicate test ignores case, so a change of case alone is a
// rename the store carries out.

#include "VCMString.h"

namespace KOLVEX {
namespace VRO {

struct TMIMEAppFilter
{
  VCM::CString strType;
  VCM::CString strSubType;
  VCM::CString strExtension;

  // "type/subtype", then the extension patterns after a blank when there
  // are any: how the options show the key.
  VCM::CString GetString() const
  {
    VCM::CString strText(strType + L"/" + strSubType);
    if (!strExtension.empty())
      strText += L" " + strExtension;
    return strText;
  }

  bool operator==(const TMIMEAppFilter& other) const
  {
    return strType == other.strType && strSubType == other.strSubType && strExtension == other.strExtension;
  }
  bool operator!=(const TMIMEAppFilter& other) const { return !(*this == other); }
};

} // namespace VRO
} // namespace KOLVEX
