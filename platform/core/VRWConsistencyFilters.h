#pragma once
// Which new files a consistency check offers: an exclude pattern that
// matches a path keeps it out; with include patterns a path must match one
// of them too. Patterns match the whole path below the workspace, letter
// case ignored ("*.c" a file of the top folder, "**/*.c" one anywhere).

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VRW {

class CConsistencyFilters
{
public:
  CConsistencyFilters(const VCM::CArray<VCM::CString>& aIncludes, const VCM::CArray<VCM::CString>& aExcludes);

  bool Includes(const VCM::CFilePath& relative) const;

private:
  static VCM::CArray<VCM::CFilePath> Prepare(const VCM::CArray<VCM::CString>& aTexts);

  VCM::CArray<VCM::CFilePath> m_aIncludes;
  VCM::CArray<VCM::CFilePath> m_aExcludes;
};

} // namespace VRW
} // namespace KOLVEX
