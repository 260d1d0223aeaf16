/*
 * Splits path text into items, edits and compares those items, and joins them again. Both Parse
 * forms clear the old items, then collect characters until a separator, when flush stores the item
 * and starts the next; the last flush takes the item that no separator ends. GeneratePath is the
 * way back, with one separator between items. The two Init functions change the path in place, so
 * the original spelling can be lost.
 */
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
    // Leading, doubled and trailing separators give empty items, so /a//./b/ ends up as a and b.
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

bool CFilePath::Parse(const wxString& strPath, int nSeparator, bool bRequireAbsolute)
{
  m_aSegments.RemoveAll(false);
  m_bAbsolute = false;
  auto isSeparator = [nSeparator](wxUniChar c) {
    return nSeparator < 0 ? (c == L'/' || c == L'\\') : c == static_cast<wxUniChar>(nSeparator);
  };
  if (strPath.empty() || strPath.find(wxUniChar(0)) != wxString::npos)
    return false;
  bool bAbsolute = isSeparator(strPath[0]);
  if (bRequireAbsolute && !bAbsolute)
    return false;
  CString strSegment;
  // A refusal is only noted in flush; the items gathered by then are dropped after the loop.
  bool bValid = true;
  auto flush = [&]() {
    if (strSegment == L"..")
      bValid = false;
    else if (!strSegment.empty() && strSegment != L".")
      m_aSegments.Add(strSegment);
    strSegment.clear();
  };
  for (wxUniChar c : strPath)
  {
    if (isSeparator(c))
      flush();
    else
      strSegment += c;
  }
  flush();
  if (!bValid)
  {
    m_aSegments.RemoveAll(false);
    return false;
  }
  m_bAbsolute = bAbsolute;
  return true;
}

CString CFilePath::GetLastItem() const
{
  return m_aSegments.GetCount() > 0 ? m_aSegments[m_aSegments.GetCount() - 1] : CString();
}

void CFilePath::Prepend(const CFilePath& head)
{
  // Gathered in a separate array, so that a path can be put in front of itself.
  CArray<CString> aSegments(head.m_aSegments);
  for (int i = 0; i < m_aSegments.GetCount(); ++i)
    aSegments.Add(m_aSegments[i]);
  m_aSegments = aSegments;
  m_bAbsolute = head.m_bAbsolute;
}

void CFilePath::Add(const CString& strItem)
{
  m_aSegments.Add(strItem);
}

bool CFilePath::IsForbiddenChar(wchar_t c)
{
  if (c < 0x20 || c == 0x7F)
    return true;
  switch (c)
  {
  case L'/':
  case L'\\':
  case L':':
  case L'*':
  case L'?':
  case L'"':
  case L'<':
  case L'>':
  case L'|': return true;
  default: return false;
  }
}

void CFilePath::ReplaceForbiddenChars(wchar_t cReplacement)
{
  for (int i = 0; i < m_aSegments.GetCount(); ++i)
  {
    CString& strItem = m_aSegments[i];
    for (wxString::iterator it = strItem.begin(); it != strItem.end(); ++it)
      if (IsForbiddenChar(static_cast<wchar_t>(*it)))
        *it = cReplacement;
  }
}

bool CFilePath::IsSupersetOf(const CFilePath& other) const
{
  // a/b/c passes against a/b, and against a path without items, but a/bc does not pass against
  // a/b. m_bAbsolute plays no part.
  if (m_aSegments.GetCount() < other.m_aSegments.GetCount())
    return false;
  for (int i = 0; i < other.m_aSegments.GetCount(); ++i)
    if (m_aSegments[i] != other.m_aSegments[i])
      return false;
  return true;
}

void CFilePath::InitPatternForMatchWild(bool bIgnoreCase)
{
  InitFileForMatchWild(bIgnoreCase);
  // A run of "**" items means no more than one does, and matching one is
  // cheaper.
  for (int i = m_aSegments.GetCount() - 1; i > 0; --i)
    if (m_aSegments[i] == L"**" && m_aSegments[i - 1] == L"**")
      m_aSegments.RemoveAt(i, 1);
}

void CFilePath::InitFileForMatchWild(bool bIgnoreCase)
{
  m_bAbsolute = false;
  if (bIgnoreCase)
    for (int i = 0; i < m_aSegments.GetCount(); ++i)
      m_aSegments[i] = m_aSegments[i].Lower();
}

int CFilePath::GetPatternPrecedence() const
{
  int nFixed = 0;
  for (int i = 0; i < m_aSegments.GetCount(); ++i)
    for (wxUniChar c : m_aSegments[i])
      nFixed += c == L'*' ? 0 : 1;
  return nFixed;
}

CString CFilePath::GeneratePath(wchar_t cSeparator, bool bLeadingSeparator) const
{
  CString strPath;
  // An absolute path without items still gives a single separator.
  if (m_bAbsolute || (bLeadingSeparator && m_aSegments.GetCount() > 0))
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
  // /a and a differ here, though their items are the same.
  return m_bAbsolute == other.m_bAbsolute && m_aSegments == other.m_aSegments;
}

} // namespace VCM
} // namespace KOLVEX
