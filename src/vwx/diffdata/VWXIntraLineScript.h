#pragma once
// The intra-line edit script of one row: runs of same (S), left-only (L) and
// right-only (R) characters, found by a greedy walk that resynchronises on
// short trial runs. Each script is built into a text of the caller's, so
// rows may be worked on by several threads, each with its own text.

#include "VCMString.h"

namespace KOLVEX {
namespace VWX {

class CNonSpaceCounts;

class CIntraLineScript
{
public:
  // Longest lines, in characters plus one, that get a script in the walk
  // over rows, and the longest script kept.
  enum
  {
    TEXT_LIMIT = 500,
    SCRIPT_LIMIT = 63
  };

  explicit CIntraLineScript(VCM::CString& strScript) : m_strScript(strScript) {}

  // Builds the script of pA[0, nLenA) against pB[0, nLenB) in the text;
  // true when it is to be kept: more of the characters that are not white
  // space matched than nPercent of the longer line's, and no more than
  // SCRIPT_LIMIT characters of script.
  bool Build(const wchar_t* pA, int nLenA, const wchar_t* pB, int nLenB, bool bIgnoreCase, unsigned short nPercent);

  // Whether lines of nNonSpace1 and nNonSpace2 characters that are not white
  // space can never get a script kept: even all of the shorter one matched
  // would not be enough. Build answers false for them at once.
  static bool IsOutOfReach(int nNonSpace1, int nNonSpace2, unsigned short nPercent)
  {
    return (nNonSpace1 < nNonSpace2 ? nNonSpace1 : nNonSpace2) <= Needed(nNonSpace1, nNonSpace2, nPercent);
  }

private:
  // The matched characters a script must pass to be kept.
  static int Needed(int nNonSpace1, int nNonSpace2, unsigned short nPercent)
  {
    return static_cast<int>(nPercent) * (nNonSpace1 > nNonSpace2 ? nNonSpace1 : nNonSpace2) / 100;
  }
  void AppendRun(wchar_t cLetter, int nCount);
  bool Resynchronise(const wchar_t* pA, int nLenA, const wchar_t* pB, int nLenB, int& i, int& j,
                     const CNonSpaceCounts* pRestA, const CNonSpaceCounts* pRestB, int nCeiling);

  VCM::CString& m_strScript;
};

} // namespace VWX
} // namespace KOLVEX
