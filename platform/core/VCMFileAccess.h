#pragma once
// Whether a local file exists and may be written, and making it writable:
// what an editor asks before it lets the user type into a file.

#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

// True when the path (through links) names an existing file. pbReadOnly,
// when not null, is set to whether its owner's write bit (0200) is clear:
// the file's own mode, not whether this process may write it, so that a
// file read-only to its owner counts as read-only for root too. Empty and
// missing paths answer false with pbReadOnly false.
bool CheckFileExists(const wchar_t* pszPath, bool* pbReadOnly);

// Sets the owner's write bit of the file; true on success. pbWasReadOnly,
// when not null, receives whether the bit was clear before.
bool MakeFileWritable(const wchar_t* pszPath, bool* pbWasReadOnly);

// True when the path itself is a symbolic link, whether or not it leads
// anywhere.
bool IsSymbolicLink(const wchar_t* pszPath);

} // namespace VCM
} // namespace KOLVEX
