#pragma once
// Which new files a consistency check offers: an exclude pattern that
// matches a path keeps it out; with include patterns a path must match one
// of them too. Patterns match the whole path below the workspace, letter
// case ignored ("*.c" a file of the top folder, "**/*.c" one anywhere,
// "file?.c" one character in place of the "?").

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class CConsistencyFilters
{
public:
  CConsistencyFilters(const VCM::CArray<VCM::CFilePath>& aIncludes, const VCM::CArray<VCM::CFilePath>& aExcludes);

  bool Includes(const VCM::CFilePath& relative) const;
  // Whether an exclude pattern matches the path (a folder so matched is
  // not looked into).
  bool Excludes(const VCM::CFilePath& relative) const;

private:
  // The file prepared for matching.
  static bool AnyMatches(const VCM::CArray<VCM::CFilePath>& aPatterns, const VCM::CFilePath& file);
  static VCM::CArray<VCM::CFilePath> Prepare(const VCM::CArray<VCM::CFilePath>& aPatterns);

  VCM::CArray<VCM::CFilePath> m_aIncludes;
  VCM::CArray<VCM::CFilePath> m_aExcludes;
};

} // namespace VRW
} // namespace KOLVEX
