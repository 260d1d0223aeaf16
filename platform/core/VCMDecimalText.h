#pragma once
// Whether a text a user typed reads as a decimal number, the same in every
// locale (docs/core-stand-in.md).

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// True for an empty text, and for an optional sign, one or more digits and
// at most one "." that digits follow ("1", "-2", "+1.5"); false for
// anything else ("1.", ".5", "1.2.3", "1,5", blanks).
bool IsValidDecimal(const CString& strText);

} // namespace VCM
} // namespace KOLVEX
