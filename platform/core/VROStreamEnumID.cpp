// A stream found by its path.

#include "VROStreamEnum.h"

namespace KOLVEX {
namespace VRO {

namespace {

// Strips every leading '/', so "/demo/demo_dev" and "demo/demo_dev" come out equal; a path of
// separators alone becomes empty.
VCM::CString WithoutLeadingSeparators(const VCM::CString& strPath)
{
  size_t nAt = 0;
  while (nAt < strPath.length() && strPath[nAt] == L'/')
    ++nAt;
  return strPath.Mid(nAt);
}

} // namespace

unsigned int CStreamEnum::GetStreamID(const VCM::CString& strPath)
{
  const VCM::CString strWanted = WithoutLeadingSeparators(strPath);
  // The root itself ("" or "/") names no stream, so it answers 0 before the entries are walked.
  if (strWanted.empty())
    return 0;
  unsigned int nPosition = 0;
  TStream stream;
  for (bool bAt = GetFirst(nPosition, ALL_ENTRIES, stream); bAt; bAt = GetNext(nPosition, ALL_ENTRIES, stream))
    if (!stream.bFolder && WithoutLeadingSeparators(stream.strPath) == strWanted)
      return stream.nID;
  return 0;
}

} // namespace VRO
} // namespace KOLVEX
