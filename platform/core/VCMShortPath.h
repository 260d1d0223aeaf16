#pragma once
// A path or name made short enough for a narrow label.

#include "VCMFilePath.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// The text itself when it has at most nMax characters. Otherwise its first
// part, "..." and as many of its last parts as fit, cut at the separator
// ("a/.../y/z"); when not even the first and the last part fit, "..."
// before the last part, or before the text's last characters. Never longer
// than nMax (nMax below 4 gives the text's last nMax characters).
CString GetShortPath(const CString& strText, size_t nMax, wchar_t cSeparator);
// A local path shortened the same way ("..." an item of its own), whose
// text (GeneratePath) has at most nMax characters.
CFilePath GetShortFilePath(const CFilePath& path, size_t nMax);

} // namespace VCM
} // namespace KOLVEX
