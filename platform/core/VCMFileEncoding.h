#pragma once
// What a file's first bytes say of its encoding (docs/diff-engine.md,
// "Streams").

#include "VCMString.h"
#include "VFHEncoding.h"

namespace KOLVEX {
namespace VCM {

// Which checks GetFileEncodingType makes; a check left out never decides.
enum TEncodingChecks : int
{
  CHECK_MARK = 0x01,   // a byte-order mark: FF FE or FE FF UTF-16, EF BB BF UTF-8
  CHECK_BINARY = 0x02, // a NUL or a control byte other than TAB, LF, CR, FF, ESC: binary
  CHECK_UTF8 = 0x04,   // valid UTF-8 throughout: UTF-8
  CHECK_ALL = CHECK_MARK | CHECK_BINARY | CHECK_UTF8
};

// The encoding of the file at strPath, by the checks of nChecks in the
// order above: a mark gives 1 (UTF-16) or 0 (UTF-8), binary content 4,
// valid UTF-8 (plain ASCII included) 0; nFallback when none decides or the
// file cannot be read. Only the first 64 KB are looked at unless
// bWholeFile; a character cut at that limit is no fault. pHasMark, when
// not null, is set to whether a byte-order mark was found.
VFH::TEncoding GetFileEncodingType(const CString& strPath, bool bWholeFile, VFH::TEncoding nFallback, int nChecks,
                                   bool* pHasMark);

} // namespace VCM
} // namespace KOLVEX
