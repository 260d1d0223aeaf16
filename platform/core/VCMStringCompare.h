#pragma once
// The order in which the client sorts texts.
//
// With bIgnoreCase the two texts compare character by character as their
// simple Unicode lower case; texts equal that way are ordered by their
// characters' code points, so "banana" sorts after "Banana" and a sort
// never depends on the order it met its items in. Without it they compare
// by code point alone. bLocaleAware asks for the user's locale's collation,
// which the stand-in does not have: it orders as without the flag. Only the
// sign of the result means anything.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

int StringCompare(const CString& strA, const CString& strB, bool bIgnoreCase, bool bLocaleAware);

} // namespace VCM
} // namespace KOLVEX
