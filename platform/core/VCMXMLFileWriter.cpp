/*
 * Builds an XML document as UTF-8 in memory and writes it to disk only when it is ended.
 * CreateBuffer and CreateFile reset the shared state; StartElement and EndElement push and pop
 * m_atOpen, whose last entry tells whether its start tag still takes attributes and whether it has
 * had children. Text values pass through AppendEscaped, which copies plain ASCII and leaves the
 * rest to AppendCodePoint. Attributes must therefore come before an element's text or children.
 * EndFile closes what is still open and, with a path set, writes the file.
 */
#include "VCMXMLFileWriter.h"

#include "VFHTextCodec.h"

#include <wx/log.h>

#include <cstdint>
#include <fstream>

namespace KOLVEX {
namespace VCM {

namespace {

bool IsAllowed(unsigned int nCode)
{
  if (nCode < 0x20)
    return nCode == 0x9 || nCode == 0xA || nCode == 0xD;
  if (nCode >= 0xD800 && nCode <= 0xDFFF)
    return false;
  return nCode != 0xFFFE && nCode != 0xFFFF && nCode <= 0x10FFFF;
}

// A printable ASCII character that stands for itself in text and in
// attribute values alike: nearly every character a document holds.
bool IsPlain(uint32_t nCode)
{
  return nCode >= 0x20 && nCode < 0x7F && nCode != '&' && nCode != '<' && nCode != '>' && nCode != '"' &&
         nCode != '\'';
}

// The sequence at pAt, checked as the toolkit's strict converter checks it;
// false for what is not UTF-8 (the writer's own output always is).
bool DecodeSequence(const unsigned char*& pAt, const unsigned char* pEnd, uint32_t& nCode)
{
  const uint32_t nLead = *pAt;
  // The count of bytes after the lead; -1 for a stray continuation byte. 0xE2 gives 2, so E2 82 AC
  // decodes to U+20AC.
  const int nMore = nLead >= 0xF0 ? 3 : nLead >= 0xE0 ? 2 : nLead >= 0xC0 ? 1 : -1;
  if (nMore < 0 || nLead > 0xF4 || pEnd - pAt <= nMore)
    return false;
  nCode = nLead & (0x3F >> nMore);
  for (int i = 1; i <= nMore; ++i)
  {
    if ((pAt[i] & 0xC0) != 0x80)
      return false;
    nCode = (nCode << 6) | (pAt[i] & 0x3F);
  }
  static const uint32_t s_anLeast[] = {0, 0x80, 0x800, 0x10000};
  // The least value for each length turns away overlong forms: C0 80 decodes to 0, below 0x80.
  if (nCode < s_anLeast[nMore] || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
    return false;
  // Moved only on success; a failed sequence leaves the caller's position alone.
  pAt += nMore + 1;
  return true;
}

// Decodes in blocks into a string sized once for the whole text.
bool DecodeUTF8(const std::string& strBytes, wxString& strText)
{
  strText.clear();
  // A character takes at least one byte, so the byte count is enough room.
  strText.reserve(strBytes.size());
  const unsigned char* pAt = reinterpret_cast<const unsigned char*>(strBytes.data());
  const unsigned char* const pEnd = pAt + strBytes.size();
  wchar_t aBlock[4096];
  size_t nBlock = 0;
  while (pAt < pEnd)
  {
    uint32_t nCode = *pAt;
    if (nCode < 0x80)
      ++pAt;
    else if (!DecodeSequence(pAt, pEnd, nCode))
      return false;
    aBlock[nBlock++] = static_cast<wchar_t>(nCode);
    if (nBlock == sizeof(aBlock) / sizeof(aBlock[0]))
    {
      strText.append(aBlock, nBlock);
      nBlock = 0;
    }
  }
  strText.append(aBlock, nBlock);
  return true;
}

} // namespace

// Counts as ended until Begin runs, so a writer never used neither closes nor writes anything when
// destroyed.
CXMLFileWriter::CXMLFileWriter() : m_bEnded(true), m_nDropped(0), m_nFirstDropped(0) {}

CXMLFileWriter::~CXMLFileWriter()
{
  if (!m_bEnded)
    EndFile();
}

void CXMLFileWriter::Begin(bool bDeclaration, bool bStandalone)
{
  // Text of an earlier document is discarded here, so EndFile has to come first if that one is to
  // reach its file.
  m_strOut.clear();
  m_atOpen.clear();
  m_strPath.clear();
  m_bEnded = false;
  m_nDropped = 0;
  m_nFirstDropped = 0;
  if (bDeclaration)
    m_strOut = bStandalone ? "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
}

bool CXMLFileWriter::CreateBuffer(bool bDeclaration)
{
  Begin(bDeclaration, false);
  return true;
}

bool CXMLFileWriter::CreateFile(const wchar_t* pszPath, bool bDeclaration, bool bStandalone)
{
  Begin(bDeclaration, bStandalone);
  if (pszPath == nullptr || *pszPath == L'\0')
    return false;
  m_strPath = pszPath;
  return true;
}

void CXMLFileWriter::Indent()
{
  // Two spaces for each open element. StartElement indents before it pushes and EndElement after
  // it pops, which lines up the two tags.
  m_strOut.append(m_atOpen.size() * 2, ' ');
}

// A start tag stays open for attributes until content or a child comes.
void CXMLFileWriter::CloseStartTag(bool bForChild)
{
  if (m_atOpen.empty())
    return;
  TOpen& tOpen = m_atOpen.back();
  if (tOpen.bTagOpen)
  {
    m_strOut += bForChild ? ">\n" : ">";
    tOpen.bTagOpen = false;
  }
  if (bForChild)
    tOpen.bChildren = true;
}

void CXMLFileWriter::StartElement(const char* pszName)
{
  // The parent's start tag has to be closed before anything of the child is appended.
  CloseStartTag(true);
  Indent();
  m_strOut += '<';
  m_strOut += pszName;
  m_atOpen.push_back(TOpen{pszName, true, false});
}

void CXMLFileWriter::StartElement(const CString& strName)
{
  StartElement(strName.ToUTF8String().c_str());
}

void CXMLFileWriter::WriteAttribute(const char* pszName, const char* pszValue)
{
  // Once text or a child has closed the start tag, an attribute is silently ignored.
  if (m_atOpen.empty() || !m_atOpen.back().bTagOpen)
    return;
  m_strOut += ' ';
  m_strOut += pszName;
  m_strOut += "=\"";
  AppendEscaped(pszValue, true);
  m_strOut += '"';
}

void CXMLFileWriter::WriteAttribute(const char* pszName, const CString& strValue)
{
  if (m_atOpen.empty() || !m_atOpen.back().bTagOpen)
    return;
  m_strOut += ' ';
  m_strOut += pszName;
  m_strOut += "=\"";
  AppendEscaped(strValue, true);
  m_strOut += '"';
}

void CXMLFileWriter::WriteValue(const CString& strText)
{
  if (m_atOpen.empty())
    return;
  // Done for an empty text too, so such an element gets a separate end tag instead of the short
  // form.
  CloseStartTag(false);
  AppendEscaped(strText, false);
}

void CXMLFileWriter::WriteValue(unsigned int nNumber)
{
  if (m_atOpen.empty())
    return;
  CloseStartTag(false);
  m_strOut += std::to_string(nNumber);
}

void CXMLFileWriter::EndElement()
{
  if (m_atOpen.empty())
    return;
  const TOpen tOpen = m_atOpen.back();
  m_atOpen.pop_back();
  if (tOpen.bTagOpen)
  {
    m_strOut += "/>\n";
    return;
  }
  // Only after children: indenting the end tag of an element that holds just text would add spaces
  // to its value.
  if (tOpen.bChildren)
    Indent();
  m_strOut += "</";
  m_strOut += tOpen.strName;
  m_strOut += ">\n";
}

// Line ends and tabs are written as references where the parser would
// otherwise change them (in attribute values, and a carriage return in
// text), so what is read back is what was written.
void CXMLFileWriter::AppendCodePoint(unsigned int nCode, bool bAttribute)
{
  if (!IsAllowed(nCode))
  {
    // Every dropped character is counted but only the first is remembered; EndFile reports both in
    // one warning.
    if (m_nDropped++ == 0)
      m_nFirstDropped = nCode;
    return;
  }
  switch (nCode)
  {
  case '&':
    m_strOut += "&amp;";
    return;
  case '<':
    m_strOut += "&lt;";
    return;
  case '>':
    m_strOut += "&gt;";
    return;
  case '"':
    m_strOut += "&quot;";
    return;
  case '\'':
    m_strOut += "&apos;";
    return;
  case '\r':
    m_strOut += "&#13;";
    return;
  case '\n':
  case '\t':
    if (bAttribute)
    {
      m_strOut += nCode == '\n' ? "&#10;" : "&#9;";
      return;
    }
    break;
  default:
    break;
  }
  VFH::CTextCodec::AppendUTF8(m_strOut, nCode);
}

void CXMLFileWriter::AppendEscaped(const CString& strText, bool bAttribute)
{
  // One unit is then one whole character, so no surrogate pairs need joining; a lone surrogate is
  // dropped as not allowed.
  static_assert(sizeof(wxStringCharType) == sizeof(uint32_t), "the string holds UTF-32 code units");
  const wxStringCharType* pText = strText.wx_str();
  const size_t nLength = strText.length();
  for (size_t i = 0; i < nLength; ++i)
  {
    const uint32_t nCode = static_cast<uint32_t>(pText[i]);
    if (IsPlain(nCode))
      m_strOut += static_cast<char>(nCode);
    else
      AppendCodePoint(nCode, bAttribute);
  }
}

// Our own names and values in the program's text are plain ASCII or UTF-8;
// only one that is not plain goes through the wide form.
void CXMLFileWriter::AppendEscaped(const char* pszText, bool bAttribute)
{
  const char* pszAt = pszText != nullptr ? pszText : "";
  const size_t nStart = m_strOut.size();
  for (; *pszAt != '\0'; ++pszAt)
  {
    if (!IsPlain(static_cast<unsigned char>(*pszAt)))
    {
      // Takes back the plain characters already copied, since the whole text is now done again:
      // for "a&b" the "a" would otherwise appear twice.
      m_strOut.resize(nStart);
      AppendEscaped(CString(wxString::FromUTF8(pszText)), bAttribute);
      return;
    }
    m_strOut += *pszAt;
  }
}

void CXMLFileWriter::GetBufferContent(CString& strText) const
{
  if (!DecodeUTF8(m_strOut, strText))
    strText = CString(wxString::FromUTF8(m_strOut.data(), m_strOut.size()));
}

bool CXMLFileWriter::EndFile()
{
  if (m_bEnded)
    return true;
  while (!m_atOpen.empty())
    EndElement();
  // Set before the write, so the destructor does not try a failed write again.
  m_bEnded = true;
  if (m_nDropped > 0)
    wxLogWarning(L"%d characters that XML does not allow were left out of the document, the first U+%04X", m_nDropped,
                 m_nFirstDropped);
  // A document without a path ends here; its text stays in m_strOut for GetBufferContent.
  if (m_strPath.empty())
    return true;
  // Binary mode writes the bytes as they were built, line ends included, and an existing file is
  // replaced.
  std::ofstream file(CString(wxString(m_strPath)).ToUTF8String(), std::ios::binary | std::ios::trunc);
  file.write(m_strOut.data(), static_cast<std::streamsize>(m_strOut.size()));
  return static_cast<bool>(file);
}

} // namespace VCM
} // namespace KOLVEX
