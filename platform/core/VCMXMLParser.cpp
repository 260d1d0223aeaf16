#include "VCMXMLParser.h"

#include "VCMXMLSafety.h"
#include "VFHReadStream.h"
#include "VFHTextCodec.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <wx/stream.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

namespace KOLVEX {
namespace VCM {

namespace {

// No entity substitution, no DTD loading, no network; the parser's own
// messages are kept, not printed.
const int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

CString Utf8(const xmlChar* pszText)
{
  return CString(wxString::FromUTF8(pszText != nullptr ? reinterpret_cast<const char*>(pszText) : ""));
}

CString ErrorText(const xmlError* pError, const char* pszFallback)
{
  CString strText;
  if (pError == nullptr || pError->message == nullptr)
  {
    strText.Printf(L"line 0: %s", wxString::FromUTF8(pszFallback));
    return strText;
  }
  wxString strMessage = wxString::FromUTF8(pError->message);
  strMessage.Trim();
  strText.Printf(L"line %d: %s", pError->line, strMessage);
  return strText;
}

bool ReadFile(const CString& strPath, std::string& strBytes)
{
  std::ifstream file(strPath.ToUTF8String(), std::ios::binary);
  if (!file)
    return false;
  strBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  return true;
}

// The stream delivers wide characters, UTF-8 or bytes whose declaration
// says their encoding; the parser gets UTF-8 or those bytes.
std::string ReadStream(VFH::CReadStream& stream)
{
  const bool bUTF8 = stream.DeliverUTF8();
  const bool bWide = !bUTF8 && stream.DeliversWide();
  std::string strBytes;
  char aBlock[16384];
  unsigned int nRead = 0;
  while ((nRead = stream.Read(aBlock, sizeof(aBlock), false)) > 0)
    strBytes.append(aBlock, nRead);
  if (!bWide)
    return strBytes;
  std::string strUTF8;
  VFH::CTextCodec::Encode(reinterpret_cast<const wchar_t*>(strBytes.data()), strBytes.size() / sizeof(wchar_t),
                          VFH::encUTF8, strUTF8);
  return strUTF8;
}

// Without entity substitution the parser keeps an ampersand of an attribute
// value as the reference "&#38;", for a tree that would write it out again;
// the callbacks get the value itself.
CString AttributeValue(const xmlChar* pszValue)
{
  CString strValue = Utf8(pszValue);
  strValue.Replace(L"&#38;", L"&");
  return strValue;
}

void OnStartElement(void* pContext, const xmlChar* pszName, const xmlChar** ppszAttributes)
{
  CArray<CString> astrNames;
  CArray<CString> astrValues;
  for (const xmlChar** pp = ppszAttributes; pp != nullptr && pp[0] != nullptr; pp += 2)
  {
    astrNames.Add(Utf8(pp[0]));
    astrValues.Add(AttributeValue(pp[1]));
  }
  static_cast<CXMLParser*>(pContext)->StartElement(Utf8(pszName), astrNames, astrValues);
}

void OnEndElement(void* pContext, const xmlChar*)
{
  static_cast<CXMLParser*>(pContext)->EndElement();
}

void OnCharacters(void* pContext, const xmlChar* pText, int nLength)
{
  static_cast<CXMLParser*>(pContext)->Characters(pText, nLength);
}

} // namespace

CXMLParser::CXMLParser(int nFlags) : m_nFlags(nFlags), m_pDoc(nullptr) {}

CXMLParser::~CXMLParser()
{
  FreeDoc();
}

void CXMLParser::FreeDoc()
{
  if (m_pDoc != nullptr)
    xmlFreeDoc(m_pDoc);
  m_pDoc = nullptr;
}

void CXMLParser::StartElement(const CString&, const CArray<CString>&, const CArray<CString>&) {}

void CXMLParser::Characters(const unsigned char*, int) {}

void CXMLParser::EndElement() {}

bool CXMLParser::ParseBytesToDoc(const std::string& strBytes, xmlNode*& pRoot)
{
  if (strBytes.size() > static_cast<size_t>(INT_MAX))
  {
    FreeDoc();
    pRoot = nullptr;
    m_strLastError = L"line 0: the text is too long";
    return false;
  }
  return ParseToDoc(pRoot, [&strBytes](xmlParserCtxt* pContext) {
    return xmlCtxtReadMemory(pContext, strBytes.data(), static_cast<int>(strBytes.size()), nullptr, nullptr,
                             PARSE_OPTIONS);
  });
}

bool CXMLParser::ParseToDoc(xmlNode*& pRoot, const std::function<xmlDoc*(xmlParserCtxt*)>& read)
{
  FreeDoc();
  pRoot = nullptr;
  m_strLastError.clear();
  InstallRefusingLoader();
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> pContext(xmlNewParserCtxt(), &xmlFreeParserCtxt);
  if (pContext == nullptr)
  {
    m_strLastError = L"line 0: out of memory";
    return false;
  }
  m_pDoc = read(pContext.get());
  if (m_pDoc == nullptr || !pContext->wellFormed)
  {
    m_strLastError = ErrorText(xmlCtxtGetLastError(pContext.get()), "the text is not well-formed");
    FreeDoc();
    return false;
  }
  pRoot = xmlDocGetRootElement(m_pDoc);
  if (pRoot == nullptr)
  {
    m_strLastError = L"line 0: the text has no root element";
    return false;
  }
  return true;
}

namespace {

// A code point UTF-8 cannot carry (a lone surrogate, one past U+10FFFF)
// becomes U+FFFD, which the parser reads as text.
uint32_t Encodable(uint32_t c)
{
  return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? 0xFFFD : c;
}

size_t UTF8Length(uint32_t c)
{
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

char* PutUTF8(char* pOut, uint32_t c)
{
  if (c < 0x80)
  {
    *pOut++ = static_cast<char>(c);
    return pOut;
  }
  if (c < 0x800)
    *pOut++ = static_cast<char>(0xC0 | (c >> 6));
  else
  {
    if (c < 0x10000)
      *pOut++ = static_cast<char>(0xE0 | (c >> 12));
    else
    {
      *pOut++ = static_cast<char>(0xF0 | (c >> 18));
      *pOut++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    *pOut++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *pOut++ = static_cast<char>(0x80 | (c & 0x3F));
  return pOut;
}

// Hands the parser the text as UTF-8 a block at a time, converted straight
// into the parser's own buffer: the whole text is never copied, neither into
// UTF-8 first nor again into the parser's input. A character that does not
// fit at the end of a block waits for the next one.
struct TWideReader
{
  const wxStringCharType* pText;
  size_t nLength;
  size_t nAt;
  char aPending[4];
  int nPending;
  int nPendingAt;
};

char* PutPending(TWideReader& reader, char* pOut, const char* pEnd)
{
  while (reader.nPendingAt < reader.nPending && pOut < pEnd)
    *pOut++ = reader.aPending[reader.nPendingAt++];
  return pOut;
}

// Form text is nearly all ASCII: eight characters at a time while they are.
char* PutASCIIRun(TWideReader& reader, char* pOut, const char* pEnd)
{
  const size_t nRoom = std::min(static_cast<size_t>(pEnd - pOut), reader.nLength - reader.nAt);
  const wxStringCharType* pText = reader.pText + reader.nAt;
  size_t i = 0;
#if defined(__SSE2__)
  // Two loads of four units, tested together, narrowed to eight bytes.
  const __m128i tHigh = _mm_set1_epi32(~0x7F);
  for (; i + 8 <= nRoom; i += 8)
  {
    const __m128i tFirst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pText + i));
    const __m128i tSecond = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pText + i + 4));
    const __m128i tBits = _mm_and_si128(_mm_or_si128(tFirst, tSecond), tHigh);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(tBits, _mm_setzero_si128())) != 0xFFFF)
      break;
    const __m128i tWords = _mm_packs_epi32(tFirst, tSecond);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pOut + i), _mm_packus_epi16(tWords, tWords));
  }
#else
  for (; i + 8 <= nRoom; i += 8)
  {
    uint32_t nBits = 0;
    for (size_t k = 0; k < 8; ++k)
      nBits |= static_cast<uint32_t>(pText[i + k]);
    if (nBits >= 0x80)
      break;
    for (size_t k = 0; k < 8; ++k)
      pOut[i + k] = static_cast<char>(pText[i + k]);
  }
#endif
  reader.nAt += i;
  return pOut + i;
}

int ReadWide(void* pContext, char* pBuffer, int nSize)
{
  TWideReader& reader = *static_cast<TWideReader*>(pContext);
  const char* pEnd = pBuffer + nSize;
  char* pOut = PutPending(reader, pBuffer, pEnd);
  while (pOut < pEnd && reader.nAt < reader.nLength)
  {
    pOut = PutASCIIRun(reader, pOut, pEnd);
    if (pOut == pEnd || reader.nAt == reader.nLength)
      break;
    const uint32_t c = Encodable(static_cast<uint32_t>(reader.pText[reader.nAt++]));
    if (c < 0x80)
      *pOut++ = static_cast<char>(c);
    else if (pEnd - pOut >= 4)
      pOut = PutUTF8(pOut, c);
    else
    {
      reader.nPending = static_cast<int>(PutUTF8(reader.aPending, c) - reader.aPending);
      reader.nPendingAt = 0;
      pOut = PutPending(reader, pOut, pEnd);
    }
  }
  return static_cast<int>(pOut - pBuffer);
}

} // namespace

// Straight from the string's own characters into a buffer of the exact
// size, measured first: no toolkit conversion, no copies, no growing.
std::string CXMLParser::ToUTF8(const CString& strText)
{
  static_assert(sizeof(wxStringCharType) == sizeof(uint32_t), "the string holds UTF-32 code units");
  const wxStringCharType* pText = strText.wx_str();
  const size_t nLength = strText.length();
  size_t nBytes = 0;
  for (size_t i = 0; i < nLength; ++i)
    nBytes += UTF8Length(Encodable(static_cast<uint32_t>(pText[i])));
  std::string strBytes(nBytes, '\0');
  char* pOut = strBytes.data();
  for (size_t i = 0; i < nLength; ++i)
    pOut = PutUTF8(pOut, Encodable(static_cast<uint32_t>(pText[i])));
  return strBytes;
}

bool CXMLParser::ParseStringToDoc(const CString& strText, xmlNode*& pRoot)
{
  static_assert(sizeof(wxStringCharType) == sizeof(uint32_t), "the string holds UTF-32 code units");
  TWideReader reader{strText.wx_str(), strText.length(), 0, {}, 0, 0};
  return ParseToDoc(pRoot, [&reader](xmlParserCtxt* pContext) {
    return xmlCtxtReadIO(pContext, &ReadWide, nullptr, &reader, nullptr, nullptr, PARSE_OPTIONS);
  });
}

bool CXMLParser::ParseFileToDoc(const CString& strPath, xmlNode*& pRoot)
{
  std::string strBytes;
  if (!ReadFile(strPath, strBytes))
  {
    FreeDoc();
    pRoot = nullptr;
    m_strLastError = L"line 0: the file cannot be read";
    return false;
  }
  return ParseBytesToDoc(strBytes, pRoot);
}

// Through a push parser whose only handlers are the three callbacks: it
// builds no tree, and user-defined entities find no definition to expand.
bool CXMLParser::PushBytes(const std::string& strBytes)
{
  m_strLastError.clear();
  InstallRefusingLoader();
  xmlSAXHandler tHandler;
  std::memset(&tHandler, 0, sizeof(tHandler));
  tHandler.startElement = &OnStartElement;
  tHandler.endElement = &OnEndElement;
  tHandler.characters = &OnCharacters;
  std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> pContext(
    xmlCreatePushParserCtxt(&tHandler, this, nullptr, 0, nullptr), &xmlFreeParserCtxt);
  if (pContext == nullptr)
  {
    m_strLastError = L"line 0: out of memory";
    return false;
  }
  xmlCtxtUseOptions(pContext.get(), PARSE_OPTIONS);
  const size_t nBlock = 16384;
  for (size_t nAt = 0; nAt < strBytes.size(); nAt += nBlock)
  {
    const size_t nSize = std::min(nBlock, strBytes.size() - nAt);
    if (xmlParseChunk(pContext.get(), strBytes.data() + nAt, static_cast<int>(nSize), 0) != 0)
      break;
  }
  xmlParseChunk(pContext.get(), nullptr, 0, 1);
  if (!pContext->wellFormed)
  {
    m_strLastError = ErrorText(xmlCtxtGetLastError(pContext.get()), "the text is not well-formed");
    return false;
  }
  return true;
}

bool CXMLParser::ParseFile(const CString& strPath)
{
  std::string strBytes;
  if (!ReadFile(strPath, strBytes))
  {
    m_strLastError = L"line 0: the file cannot be read";
    return false;
  }
  return PushBytes(strBytes);
}

bool CXMLParser::ParseStream(VFH::CReadStream* pStream)
{
  if (pStream == nullptr)
  {
    m_strLastError = L"line 0: no stream";
    return false;
  }
  return PushBytes(ReadStream(*pStream));
}

bool CXMLParser::ParseStream(wxInputStream* pStream)
{
  if (pStream == nullptr || !pStream->IsOk())
  {
    m_strLastError = L"line 0: no stream";
    return false;
  }
  std::string strBytes;
  char aBlock[16384];
  while (!pStream->Eof())
  {
    pStream->Read(aBlock, sizeof(aBlock));
    const size_t nRead = pStream->LastRead();
    if (nRead == 0)
      break;
    strBytes.append(aBlock, nRead);
  }
  return PushBytes(strBytes);
}

} // namespace VCM
} // namespace KOLVEX
