#include "VROOptionsFile.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>

namespace KOLVEX {
namespace VRO {

namespace {

// The base parses from a stream it takes by reference; the temporary lives
// until the base is made.
wxInputStream& Lvalue(wxStringInputStream&& tStream)
{
  return tStream;
}

// The name as the parser keeps it: a backslash takes the next character
// as it stands.
wxString Unescaped(const wxString& strName)
{
  wxString strOut;
  for (size_t i = 0; i < strName.length(); ++i)
  {
    if (strName[i] == '\\' && ++i == strName.length())
      break;
    strOut += strName[i];
  }
  return strOut;
}

} // namespace

COptionsFile::COptionsFile(const wxString& strPath)
  : wxFileConfig(Lvalue(wxStringInputStream(Parsable(ReadText(strPath))))), m_strPath(strPath)
{
}

wxString COptionsFile::ReadText(const wxString& strPath)
{
  wxString strText;
  if (!wxFileExists(strPath))
    return strText;
  wxFFile file(strPath, "rb");
  if (!file.IsOpened() || !file.ReadAll(&strText, wxConvAuto()))
    strText.clear();
  return strText;
}

bool COptionsFile::Flush(bool)
{
  wxTempFileOutputStream tOut(m_strPath);
  return tOut.IsOk() && Save(tOut) && tOut.Commit();
}

// As the parser reads a key line: blanks first, then the name up to the
// first '=' that no backslash escapes, trimmed at its end.
bool COptionsFile::IsNamelessKey(const wxString& strLine)
{
  size_t i = 0;
  while (i < strLine.length() && wxIsspace(strLine[i]))
    ++i;
  if (i == strLine.length() || strLine[i] == ';' || strLine[i] == '#' || strLine[i] == '[')
    return false;
  size_t nEnd = i;
  while (nEnd < strLine.length() && strLine[nEnd] != '=')
    nEnd += strLine[nEnd] == '\\' ? 2 : 1;
  if (nEnd >= strLine.length())
    return false;
  wxString strName = strLine.Mid(i, nEnd - i);
  return Unescaped(strName.Trim()).empty();
}

wxString COptionsFile::Parsable(const wxString& strText)
{
  wxString strOut;
  size_t nStart = 0;
  while (nStart < strText.length())
  {
    size_t nEnd = nStart;
    while (nEnd < strText.length() && strText[nEnd] != '\n' && strText[nEnd] != '\r')
      ++nEnd;
    // The line break goes with its line: "\r\n", "\n" or "\r".
    size_t nNext = nEnd;
    if (nNext < strText.length())
      nNext += strText[nNext] == '\r' && nNext + 1 < strText.length() && strText[nNext + 1] == '\n' ? 2 : 1;
    if (!IsNamelessKey(strText.Mid(nStart, nEnd - nStart)))
      strOut += strText.Mid(nStart, nNext - nStart);
    nStart = nNext;
  }
  return strOut;
}

} // namespace VRO
} // namespace KOLVEX
