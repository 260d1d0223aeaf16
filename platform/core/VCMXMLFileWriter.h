#pragma once
// Writes an XML document element by element, in memory or to a file: UTF-8,
// two spaces per nesting level, LF line ends, attributes in call order. An
// element without content is one line ("<a x=\"1\"/>"), one with text only
// keeps it on its line ("<a>text</a>"), any other opens and closes on lines of
// its own. Text and attribute values are always escaped; characters XML 1.0
// does not allow (controls but tab, line feed and carriage return; lone
// surrogates; U+FFFE, U+FFFF) are left out, and a document that lost any
// says so in one log warning when it ends.

#include "VCMString.h"

#include <string>
#include <vector>

namespace KOLVEX {
namespace VCM {

class CXMLFileWriter
{
public:
  CXMLFileWriter();
  virtual ~CXMLFileWriter();
  CXMLFileWriter(const CXMLFileWriter&) = delete;
  CXMLFileWriter& operator=(const CXMLFileWriter&) = delete;

  // A new document in memory, with the XML declaration when asked.
  virtual bool CreateBuffer(bool bDeclaration);
  // A new document that EndFile writes to the file, replacing it; the
  // declaration says standalone="yes" when asked.
  virtual bool CreateFile(const wchar_t* pszPath, bool bDeclaration, bool bStandalone);

  // Opens an element inside the innermost open one.
  void StartElement(const char* pszName);
  void StartElement(const CString& strName);
  // On the element just opened; ignored once it has content.
  void WriteAttribute(const char* pszName, const char* pszValue);
  void WriteAttribute(const char* pszName, const CString& strValue);
  // The text content of the innermost open element.
  void WriteValue(const CString& strText);
  void WriteValue(unsigned int nNumber);
  void EndElement();

  // Room for a document of that many bytes, so that writing a long one
  // does not copy what it has each time it outgrows its buffer.
  void ReserveBuffer(size_t nBytes) { m_strOut.reserve(nBytes); }
  // The bytes of UTF-8 written so far.
  size_t GetBufferLength() const { return m_strOut.size(); }
  // The document written so far.
  void GetBufferContent(CString& strText) const;
  // Closes every open element, writes the file of CreateFile and reports
  // what was left out; false when the file could not be written.
  bool EndFile();

  // Characters left out of the current document, and the first of them.
  int GetDroppedCount() const { return m_nDropped; }
  unsigned int GetFirstDropped() const { return m_nFirstDropped; }

private:
  struct TOpen
  {
    std::string strName;
    bool bTagOpen;
    bool bChildren;
  };

  void Begin(bool bDeclaration, bool bStandalone);
  void CloseStartTag(bool bForChild);
  void AppendEscaped(const CString& strText, bool bAttribute);
  void AppendEscaped(const char* pszText, bool bAttribute);
  void AppendCodePoint(unsigned int nCode, bool bAttribute);
  void Indent();

  std::string m_strOut;
  std::vector<TOpen> m_atOpen;
  std::wstring m_strPath;
  bool m_bEnded;
  int m_nDropped;
  unsigned int m_nFirstDropped;
};

} // namespace VCM
} // namespace KOLVEX
