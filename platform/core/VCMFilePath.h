#pragma once
// A local or server path held as its segments, so that separators and
// redundant parts never affect comparison.

#include "VCMArray.h"
#include "VCMString.h"

namespace KOLVEX {
namespace VCM {

class CFilePathMemPool;

class CFilePath
{
public:
  explicit CFilePath(CFilePathMemPool* pPool = nullptr);
  explicit CFilePath(const wxString& strPath);

  // Accepts '/' and '\\' as separators; empty and "." segments are dropped.
  void Parse(const wxString& strPath);
  // The same with a chosen separator (-1 for both), answering whether the
  // text is a path at all: empty text, a NUL, a ".." item or, when an
  // absolute path is required, a relative one is refused and leaves the
  // path empty.
  bool Parse(const wxString& strPath, int nSeparator, bool bRequireAbsolute);
  // With bLeadingSeparator, a path with items starts with the separator
  // whether or not it is absolute: the form that follows a stream's path.
  CString GeneratePath(wchar_t cSeparator = L'/', bool bLeadingSeparator = false) const;

  bool IsEmpty() const { return !m_bAbsolute && m_aSegments.GetCount() == 0; }
  bool IsAbsolute() const { return m_bAbsolute; }
  int GetSegmentCount() const { return m_aSegments.GetCount(); }
  const CString& GetSegment(int nIndex) const { return m_aSegments[nIndex]; }
  // Empty for a path without items.
  CString GetLastItem() const;
  // Puts the items of another path in front; the result is absolute when
  // that path is.
  void Prepend(const CFilePath& head);
  // One more item at the end, as it stands: separators in it are not
  // parsed (ReplaceForbiddenChars makes such an item plain).
  void Add(const CString& strItem);
  // Every character that no path item may hold replaced by cReplacement
  // in every item (docs/core-stand-in.md lists them).
  void ReplaceForbiddenChars(wchar_t cReplacement);
  static bool IsForbiddenChar(wchar_t c);
  // Whether this path is the other one or lies below it, item by item.
  bool IsSupersetOf(const CFilePath& other) const;

  // Wildcard matching: a pattern item "**" stands for any number of items,
  // a "*" within an item for any run of characters of that item, a "?" for
  // exactly one character of it. Both sides
  // are prepared first; preparing folds letter case when it is to be
  // ignored and makes the path relative, so that patterns match from the
  // first item.
  void InitPatternForMatchWild(bool bIgnoreCase);
  void InitFileForMatchWild(bool bIgnoreCase = false);
  // How specific a pattern is: the characters it fixes, wildcards aside.
  // Of two patterns that match, the higher one wins.
  int GetPatternPrecedence() const;

  bool operator==(const CFilePath& other) const;
  bool operator!=(const CFilePath& other) const { return !(*this == other); }

private:
  CArray<CString> m_aSegments;
  bool m_bAbsolute;
};

} // namespace VCM
} // namespace KOLVEX
