#pragma once
// The core's arrays of paths and texts to and from what a test writes and
// compares.

#include "VCMArray.h"
#include "VCMFilePath.h"
#include "VCMString.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Each text parsed with either separator; one that is no path stays empty.
inline VCM::CArray<VCM::CFilePath> PathArray(std::initializer_list<const wchar_t*> aTexts)
{
  VCM::CArray<VCM::CFilePath> aPaths;
  for (const wchar_t* pszText : aTexts)
  {
    VCM::CFilePath path;
    path.Parse(pszText, -1, false);
    aPaths.Add(path);
  }
  return aPaths;
}

// Each path's text with "/" between its items.
inline std::vector<std::string> PathTexts(const VCM::CArray<VCM::CFilePath>& aPaths)
{
  std::vector<std::string> aTexts;
  for (int i = 0; i < aPaths.GetCount(); ++i)
    aTexts.push_back(aPaths[i].GeneratePath().utf8_string());
  return aTexts;
}

inline std::vector<std::string> StringTexts(const VCM::CArray<VCM::CString>& aStrings)
{
  std::vector<std::string> aTexts;
  for (int i = 0; i < aStrings.GetCount(); ++i)
    aTexts.push_back(aStrings[i].utf8_string());
  return aTexts;
}

} // namespace TEST
} // namespace KOLVEX
