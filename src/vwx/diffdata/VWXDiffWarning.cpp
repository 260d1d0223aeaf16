/*
 * Collects the fixed texts that apply, with each failed side's title filled in by
 * PreprocessFailed, and joins them into one line behind a single prefix.
 */
#include "VWXDiffWarning.h"

namespace KOLVEX {
namespace VWX {

const wchar_t CDiffWarning::PREFIX[] = L"Warning: ";
const wchar_t CDiffWarning::LONG_LINES[] = L"The diff window has truncated lines because they are too long.";
const wchar_t CDiffWarning::TOO_MANY_LINES[] =
  L"The diff window will not show all lines because there are too many lines.";
const wchar_t CDiffWarning::SEPARATOR[] = L"; ";
const wchar_t CDiffWarning::PREPROCESS_FAILED[] = L"Failed to preprocess '%s'.";

VCM::CString CDiffWarning::PreprocessFailed(const VCM::CString& strTitle)
{
  // The title is outside text: it fills the placeholder, never forms it.
  wxString strText(PREPROCESS_FAILED);
  // False stops after the first match, the placeholder of the fixed text.
  strText.Replace(L"%s", strTitle, false);
  return VCM::CString(strText);
}

VCM::CString CDiffWarning::Compose(bool bLongLine, bool bTooManyLines, const std::vector<VCM::CString>& aFailedSides)
{
  std::vector<wxString> aParts;
  if (bLongLine)
    aParts.push_back(LONG_LINES);
  if (bTooManyLines)
    aParts.push_back(TOO_MANY_LINES);
  for (const VCM::CString& strTitle : aFailedSides)
    aParts.push_back(PreprocessFailed(strTitle));
  // Leaving before the prefix is added keeps a bare "Warning: " from being returned.
  if (aParts.empty())
    return VCM::CString();
  wxString strText(PREFIX);
  // Full stops stay before the separator: both flags set give "...too long.; The diff window will
  // not..."
  for (size_t i = 0; i < aParts.size(); ++i)
    strText << (i == 0 ? L"" : SEPARATOR) << aParts[i];
  return VCM::CString(strText);
}

} // namespace VWX
} // namespace KOLVEX
