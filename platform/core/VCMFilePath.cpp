#include "VCMFilePath.h"

namespace KOLVEX {
namespace VCM {

CFilePath::CFilePath(CFilePathMemPool* /*pPool*/) : m_aSegments(0), m_bAbsolute(false) {}

CFilePath::CFilePath(const wxString& strPath) : m_aSegments(0), m_bAbsolute(false)
{
  Parse(strPath);
}

void CFilePath::Parse(const wxString& strPath)
{
  m_aSegments.RemoveAll(false);
  m_bAbsolute = !strPath.empty() && (strPath[0] == L'/' || strPath[0] == L'\\');
  CString strSegment;
  auto flush = [&]() {
    if (!strSegment.empty() && strSegment != L".")
      m_aSegments.Add(strSegment);
    strSegment.clear();
  };
  for (wxUniChar c : strPath)
  {
    if (c == L'/' || c == L'\\')
      flush();
    else
      strSegment += c;
  }
  flush();
}

CString CFilePath::GeneratePath(wchar_t cSeparator) const
{
  CString strPath;
  if (m_bAbsolute)
    strPath += cSeparator;
  for (int i = 0; i < m_aSegments.GetCount(); ++i)
  {
    if (i > 0)
      strPath += cSeparator;
    strPath += m_aSegments[i];
  }
  return strPath;
}

bool CFilePath::operator==(const CFilePath& other) const
{
  return m_bAbsolute == other.m_bAbsolute && m_aSegments == other.m_aSegments;
}

} // namespace VCM
} // namespace KOLVEX
