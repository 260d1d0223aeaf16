#include "VWXIntraLineScript.h"

#include "VCMDiffFile.h"
#include "VWXNonSpaceCounts.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace KOLVEX {
namespace VWX {

using VCM::CDiffFile;

namespace {

int CountNonSpace(const wchar_t* pText, int nLength)
{
  int nCount = 0;
  for (int k = 0; k < nLength; ++k)
  {
    if (!CDiffFile::IsWhiteSpace(pText[k]))
      ++nCount;
  }
  return nCount;
}

// The matching run's rule: with bIgnoreCase only a to z fold onto A to Z.
bool SameChar(wchar_t a, wchar_t b, bool bIgnoreCase)
{
  if (a == b)
    return true;
  if (!bIgnoreCase)
    return false;
  if (a >= L'a' && a <= L'z')
    a = static_cast<wchar_t>(a - L'a' + L'A');
  if (b >= L'a' && b <= L'z')
    b = static_cast<wchar_t>(b - L'a' + L'A');
  return a == b;
}

// First position at or after nFrom where pB holds c, or -1. The search is
// repeated for nearly every character of a changed stretch, so it is the
// library's vectorised one.
int FindFrom(const wchar_t* pB, int nLenB, int nFrom, wchar_t c)
{
  if (nFrom >= nLenB)
    return -1;
  const wchar_t* pAt = std::wmemchr(pB + nFrom, c, static_cast<size_t>(nLenB - nFrom));
  return pAt != nullptr ? static_cast<int>(pAt - pB) : -1;
}

} // namespace

void CIntraLineScript::AppendRun(wchar_t cLetter, int nCount)
{
  wchar_t aDigits[16];
  int nDigits = 0;
  unsigned int nValue = static_cast<unsigned int>(nCount);
  do
  {
    aDigits[nDigits++] = static_cast<wchar_t>(L'0' + nValue % 10);
    nValue /= 10;
  } while (nValue > 0);
  m_strScript += cLetter;
  while (nDigits > 0)
    m_strScript += aDigits[--nDigits];
}

bool CIntraLineScript::Build(const wchar_t* pA, int nLenA, const wchar_t* pB, int nLenB, bool bIgnoreCase,
                             unsigned short nPercent)
{
  // Counted characters are matched non-space ones, and the walk never goes
  // back: from positions i and j on, at most the lesser of the non-space
  // characters left in either line can still be counted. Once that cannot
  // lift the count past the one needed below, the script would not be kept,
  // so the walk ends there.
  CNonSpaceCounts restA;
  CNonSpaceCounts restB;
  const bool bBounded = nLenA <= TEXT_LIMIT && nLenB <= TEXT_LIMIT;
  if (bBounded)
  {
    restA.Count(pA, nLenA);
    restB.Count(pB, nLenB);
  }
  const int nW1 = bBounded ? restA.From(0) : CountNonSpace(pA, nLenA);
  const int nW2 = bBounded ? restB.From(0) : CountNonSpace(pB, nLenB);
  // The script is kept only when more than this many characters are counted.
  const int nNeed = Needed(nW1, nW2, nPercent);
  m_strScript.clear();
  int m = 0;
  int i = 0;
  int j = 0;
  // The script only grows, and one longer than the limit is never stored:
  // the rest of the walk would change nothing.
  while ((i < nLenA || j < nLenB) && m_strScript.length() <= SCRIPT_LIMIT)
  {
    if (bBounded && m + std::min(restA.From(i), restB.From(j)) <= nNeed)
      return false;
    if (i < nLenA && j < nLenB)
    {
      int i0 = i;
      while (i < nLenA && j < nLenB && SameChar(pA[i], pB[j], bIgnoreCase))
      {
        if (!CDiffFile::IsWhiteSpace(pA[i]))
          ++m;
        ++i;
        ++j;
      }
      AppendRun(L'S', i - i0);
    }
    if (i >= nLenA && j < nLenB)
    {
      AppendRun(L'R', nLenB - j);
      j = nLenB;
    }
    else if (i < nLenA && j >= nLenB)
    {
      AppendRun(L'L', nLenA - i);
      i = nLenA;
    }
    else if (i < nLenA && j < nLenB)
    {
      if (!Resynchronise(pA, nLenA, pB, nLenB, i, j, bBounded ? &restA : nullptr, bBounded ? &restB : nullptr,
                         nNeed - m))
        return false;
    }
  }

  return nNeed < m && m_strScript.length() <= SCRIPT_LIMIT;
}

// Finds where the two lines agree again after a difference at i and j. The
// search, the placing of j and the trial run compare exactly: a folded search
// would jump to a case variant and skip the exact start behind it. Nothing
// before i in the left line or before the gap's start in the right one is
// ever counted again, so with the counts of non-space characters left
// (pRestA, pRestB) false tells that no more than nCeiling more can be.
bool CIntraLineScript::Resynchronise(const wchar_t* pA, int nLenA, const wchar_t* pB, int nLenB, int& i, int& j,
                                     const CNonSpaceCounts* pRestA, const CNonSpaceCounts* pRestB, int nCeiling)
{
  int g1 = i;
  int g2 = j;
  for (;;)
  {
    int nAt = -1;
    while (i < nLenA && (nAt = FindFrom(pB, nLenB, j, pA[i])) < 0)
      ++i;
    if (pRestA != nullptr && std::min(pRestA->From(i), pRestB->From(g2)) <= nCeiling)
      return false;
    if (i >= nLenA)
    {
      AppendRun(L'L', nLenA - g1);
      AppendRun(L'R', nLenB - g2);
      i = nLenA;
      j = nLenB;
      return true;
    }
    int jb = j;
    j = nAt;

    // Trial run: three characters that are not white space, or at least one
    // when the run reaches the end of either line.
    int r = 0;
    int s = 0;
    while (i < nLenA && j < nLenB && s < 3 && pA[i] == pB[j])
    {
      if (!CDiffFile::IsWhiteSpace(pA[i]))
        ++s;
      ++i;
      ++j;
      ++r;
    }
    if (s >= 3 || (s >= 1 && (i >= nLenA || j >= nLenB)))
    {
      i -= r;
      j -= r;
      if (i > g1)
        AppendRun(L'L', i - g1);
      if (j > g2)
        AppendRun(L'R', j - g2);
      return true;
    }
    if (r >= 8)
    {
      // A long run of mostly white space: kept as same, but not counted.
      if (i - r > g1)
        AppendRun(L'L', i - r - g1);
      if (j - r > g2)
        AppendRun(L'R', j - r - g2);
      AppendRun(L'S', r);
      g1 = i;
      g2 = j;
      if ((i >= nLenA && j >= nLenB) || m_strScript.length() > SCRIPT_LIMIT)
        return true;
      continue;
    }
    i = i - r + 1;
    j = jb;
  }
}

} // namespace VWX
} // namespace KOLVEX
