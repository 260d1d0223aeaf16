#pragma once
// The text of the yellow bar over a text comparison: what the window left
// out or cut, and which side it could not prepare. Empty when there is
// nothing to warn about, and the bar is then hidden.

#include "VCMString.h"

#include <vector>

namespace KOLVEX {
namespace VWX {

class CDiffWarning
{
public:
  static const wchar_t PREFIX[];
  static const wchar_t LONG_LINES[];
  static const wchar_t TOO_MANY_LINES[];
  static const wchar_t SEPARATOR[];
  // With the side's title in place of %s.
  static const wchar_t PREPROCESS_FAILED[];

  // "Warning: " and the texts that apply, joined by "; ": the long-line
  // text, the too-many-lines text, then one per failed side.
  static VCM::CString Compose(bool bLongLine, bool bTooManyLines, const std::vector<VCM::CString>& aFailedSides);
  static VCM::CString PreprocessFailed(const VCM::CString& strTitle);
};

} // namespace VWX
} // namespace KOLVEX
