#pragma once
// The short form of a changeset's description that a changeset list shows
// beside its number (docs/core-stand-in.md).

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// The first line of the text that holds more than blanks, without its
// leading and trailing blanks. For a list's column that line whole; for a
// tree " [line]", the line cut at 60 characters with "..." after the cut,
// so that it follows the number directly. Empty both ways for a text
// without such a line.
CString GetBriefDescription(const CString& strText, bool bTree);

} // namespace VCM
} // namespace KOLVEX
