/*
 * Turns XML into indented lines and passes them to the derived class. ParseFile and ParseStream
 * collect the whole input as bytes, ParseBytes builds a libxml2 tree from it, and CLineWriter
 * walks that tree recursively. Output goes through Emit, which calls back into the formatter's
 * virtual methods and sets the stop flag that ends the walk.
 */
#include "VCMXMLFormatter.h"

#include "VCMXMLSafety.h"

#include "VFHReadStream.h"
#include "VFHTextCodec.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <memory>

namespace KOLVEX {
namespace VCM {

namespace {

// No entity substitution, no DTD loading or validation, no network, and
// the parser's own messages kept off the standard error.
const int PARSE_OPTIONS = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string Text(const xmlChar* pszText)
{
  return pszText != nullptr ? std::string(reinterpret_cast<const char*>(pszText)) : std::string();
}

// Quotes are escaped just in attributes and > just in text: a"b>c becomes a&quot;b>c as an
// attribute and a"b&gt;c as text.
std::string Escape(const std::string& strText, bool bAttribute)
{
  std::string strOut;
  strOut.reserve(strText.size());
  for (char c : strText)
  {
    switch (c)
    {
    case '&':
      strOut += "&amp;";
      break;
    case '<':
      strOut += "&lt;";
      break;
    case '>':
      strOut += bAttribute ? std::string(1, c) : std::string("&gt;");
      break;
    case '"':
      strOut += bAttribute ? std::string("&quot;") : std::string(1, c);
      break;
    default:
      strOut += c;
    }
  }
  return strOut;
}

std::string QualifiedName(const xmlChar* pszName, const xmlNs* pNs)
{
  if (pNs != nullptr && pNs->prefix != nullptr)
    return Text(pNs->prefix) + ":" + Text(pszName);
  return Text(pszName);
}

// Leaves the tag unfinished so that WriteElement can end it with "/>" or ">". libxml2 keeps
// namespace declarations apart from the attributes, so they need a loop of their own.
std::string OpenTag(const xmlNode* pNode)
{
  std::string strTag = "<" + QualifiedName(pNode->name, pNode->ns);
  for (const xmlNs* pDef = pNode->nsDef; pDef != nullptr; pDef = pDef->next)
  {
    strTag += pDef->prefix != nullptr ? " xmlns:" + Text(pDef->prefix) : std::string(" xmlns");
    strTag += "=\"" + Escape(Text(pDef->href), true) + "\"";
  }
  for (const xmlAttr* pAttr = pNode->properties; pAttr != nullptr; pAttr = pAttr->next)
  {
    // The returned string belongs to the caller and must go back through xmlFree; Text turns a
    // null one into an empty value.
    std::unique_ptr<xmlChar, void (*)(void*)> pValue(
      xmlNodeListGetString(pNode->doc, pAttr->children, 1), [](void* p) { xmlFree(p); });
    strTag += " " + QualifiedName(pAttr->name, pAttr->ns) + "=\"" + Escape(Text(pValue.get()), true) + "\"";
  }
  return strTag;
}

bool IsBlank(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks the tree and hands out the lines until the receiver wants no more.
class CLineWriter
{
public:
  explicit CLineWriter(CXMLFormatter& formatter) : m_formatter(formatter), m_bStopped(false) {}

  void WriteChildren(const xmlNode* pFirst, int nDepth)
  {
    for (const xmlNode* pNode = pFirst; pNode != nullptr && !m_bStopped; pNode = pNode->next)
      WriteNode(pNode, nDepth);
  }

private:
  void WriteNode(const xmlNode* pNode, int nDepth)
  {
    switch (pNode->type)
    {
    case XML_ELEMENT_NODE:
      WriteElement(pNode, nDepth);
      break;
    case XML_TEXT_NODE:
      WriteText(Escape(Text(pNode->content), false), nDepth);
      break;
    case XML_CDATA_SECTION_NODE:
      Emit("<![CDATA[" + Text(pNode->content) + "]]>", nDepth);
      break;
    case XML_COMMENT_NODE:
      Emit("<!--" + Text(pNode->content) + "-->", nDepth);
      break;
    case XML_PI_NODE:
      Emit("<?" + Text(pNode->name) + (pNode->content != nullptr ? " " + Text(pNode->content) : "") + "?>", nDepth);
      break;
    // Splits the surrounding text: "a&b;c" gives the lines "a", "&b;" and "c".
    case XML_ENTITY_REF_NODE:
      Emit("&" + Text(pNode->name) + ";", nDepth);
      break;
    default:
      // The document type and its declarations are not shown.
      break;
    }
  }

  void WriteElement(const xmlNode* pNode, int nDepth)
  {
    const std::string strOpen = OpenTag(pNode);
    // "<b></b>" has no child node either and comes out as "<b/>".
    if (pNode->children == nullptr)
    {
      Emit(strOpen + "/>", nDepth);
      return;
    }
    Emit(strOpen + ">", nDepth);
    WriteChildren(pNode->children, nDepth + 1);
    Emit("</" + QualifiedName(pNode->name, pNode->ns) + ">", nDepth);
  }

  void WriteText(const std::string& strText, int nDepth)
  {
    size_t nStart = 0;
    // With <=, empty text and the part after a final line feed still get a pass, which emits
    // nothing. Setting nStart to nEnd + 1 ends the loop: for "a\n" it goes 0, 2, 3 against a size
    // of 2.
    while (nStart <= strText.size())
    {
      size_t nEnd = strText.find('\n', nStart);
      if (nEnd == std::string::npos)
        nEnd = strText.size();
      size_t nFirst = nStart;
      size_t nLast = nEnd;
      while (nFirst < nLast && IsBlank(strText[nFirst]))
        ++nFirst;
      while (nLast > nFirst && IsBlank(strText[nLast - 1]))
        --nLast;
      if (nLast > nFirst)
        Emit(strText.substr(nFirst, nLast - nFirst), nDepth);
      nStart = nEnd + 1;
    }
  }

  void Emit(const std::string& strLine, int nDepth)
  {
    if (m_bStopped)
      return;
    // The tree holds UTF-8 whatever the input's encoding was. The line goes out before the
    // receiver is asked, so a stop takes effect from the next line on, closing tags included.
    m_formatter.AddFormattedLine(CString(wxString::FromUTF8(std::string(static_cast<size_t>(nDepth) * 2, ' ') + strLine)));
    m_bStopped = !m_formatter.ProcessMoreLines();
  }

  CXMLFormatter& m_formatter;
  bool m_bStopped;
};

} // namespace

CXMLFormatter::CXMLFormatter() {}

CXMLFormatter::~CXMLFormatter() {}

void CXMLFormatter::ResetFormatter() {}

bool CXMLFormatter::ProcessMoreLines() const
{
  return true;
}

bool CXMLFormatter::ParseFile(const CString& strPath)
{
  std::ifstream file(strPath.ToUTF8String(), std::ios::binary);
  if (!file)
  {
    ResetFormatter();
    return false;
  }
  const std::string strBytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return ParseBytes(strBytes, nullptr);
}

bool CXMLFormatter::ParseStream(VFH::CReadStream* pStream)
{
  if (pStream == nullptr)
  {
    ResetFormatter();
    return false;
  }
  const bool bUTF8 = pStream->DeliverUTF8();
  const bool bWide = !bUTF8 && pStream->DeliversWide();
  std::string strBytes;
  char aBlock[16384];
  unsigned int nRead = 0;
  while ((nRead = pStream->Read(aBlock, sizeof(aBlock), false)) > 0)
    strBytes.append(aBlock, nRead);
  // Naming UTF-8 overrides the encoding the document declares, which no longer fits converted
  // text; null leaves detection to the parser. Wide input is joined before conversion, so a
  // character split between two reads stays whole.
  if (!bWide)
    return ParseBytes(strBytes, bUTF8 ? "UTF-8" : nullptr);
  std::string strUTF8;
  VFH::CTextCodec::Encode(reinterpret_cast<const wchar_t*>(strBytes.data()), strBytes.size() / sizeof(wchar_t),
                          VFH::encUTF8, strUTF8);
  return ParseBytes(strUTF8, "UTF-8");
}

bool CXMLFormatter::ParseBytes(const std::string& strBytes, const char* pszEncoding)
{
  ResetFormatter();
  // xmlReadMemory takes its length as an int, so a larger size would not survive the cast.
  if (strBytes.size() > static_cast<size_t>(INT_MAX))
    return false;
  InstallRefusingLoader();
  std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> pDoc(
    xmlReadMemory(strBytes.data(), static_cast<int>(strBytes.size()), nullptr, pszEncoding, PARSE_OPTIONS), &xmlFreeDoc);
  // Without a recovery option, text that is not well-formed yields no tree, so this returns before
  // a line is delivered.
  if (pDoc == nullptr)
    return false;
  // Starting at the document's children, not its root element, also shows comments and processing
  // instructions around the root, at depth 0.
  CLineWriter(*this).WriteChildren(pDoc->children, 0);
  return true;
}

} // namespace VCM
} // namespace KOLVEX
