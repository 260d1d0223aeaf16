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
};

} // namespace VRO
} // namespace KOLVEX
