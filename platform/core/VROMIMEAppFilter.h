#pragma once
// The key of the client's settings for one file type. The texts are released
// in reverse order, the extension first. Keys are never searched for in a
// list, so the record has no comparison.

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
};

} // namespace VRO
} // namespace KOLVEX
