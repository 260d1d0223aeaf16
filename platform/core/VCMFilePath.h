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
  CString GeneratePath(wchar_t cSeparator = L'/') const;

  bool IsEmpty() const { return !m_bAbsolute && m_aSegments.GetCount() == 0; }
  bool IsAbsolute() const { return m_bAbsolute; }
  int GetSegmentCount() const { return m_aSegments.GetCount(); }
  const CString& GetSegment(int nIndex) const { return m_aSegments[nIndex]; }

  bool operator==(const CFilePath& other) const;
  bool operator!=(const CFilePath& other) const { return !(*this == other); }

private:
  CArray<CString> m_aSegments;
  bool m_bAbsolute;
};

} // namespace VCM
} // namespace KOLVEX
