#pragma once
// A changeset's or an issue's description in one short line, for a list
// column or after a name in a tree.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// The description's first line that is not blank, without its leading and
// trailing blanks. In column form (bTree false) that line whole; in tree
// form " [", the line cut after 60 characters with "..." when longer, and
// "]", to stand right after a name (the lists cut a row at its first " [").
// Empty either way for a description without such a line.
CString GetBriefDescription(const CString& strDescription, bool bTree);

} // namespace VCM
} // namespace KOLVEX
