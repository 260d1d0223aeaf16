#pragma once
// Parses XML text from outside: into a tree that the parser owns (the DOM
// forms), or element by element through the three callbacks (the file and
// stream forms). Predefined entities and character references are
// substituted; a user-defined entity stays a reference and brings in
// nothing; no external entity or DTD is ever fetched, and the parser's own
// bounds on depth and text size hold.

#include "VCMString.h"
#include "VCMArray.h"

#include <functional>
#include <string>

typedef struct _xmlNode xmlNode;
typedef struct _xmlDoc xmlDoc;
typedef struct _xmlParserCtxt xmlParserCtxt;
class wxInputStream;

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VCM {

class CXMLParser
{
public:
  // The flags are kept for the derived parsers; none changes the parse.
  explicit CXMLParser(int nFlags);
  virtual ~CXMLParser();
  CXMLParser(const CXMLParser&) = delete;
  CXMLParser& operator=(const CXMLParser&) = delete;

  // Deliver the document through the callbacks; false, with GetLastError,
  // when it cannot be read or is not well-formed.
  virtual bool ParseFile(const CString& strPath);
  virtual bool ParseStream(VFH::CReadStream* pStream);
  virtual bool ParseStream(wxInputStream* pStream);
  // Parse into a tree and answer its root element; the tree lives until the
  // next parse or the parser's end.
  virtual bool ParseFileToDoc(const CString& strPath, xmlNode*& pRoot);
  virtual bool ParseStringToDoc(const CString& strText, xmlNode*& pRoot);

  virtual void StartElement(const CString& strName, const CArray<CString>& astrNames,
                            const CArray<CString>& astrValues);
  virtual void Characters(const unsigned char* pText, int nLength);
  virtual void EndElement();

  // "line %d: %s" with the parser's message for the last failed parse.
  const CString& GetLastError() const { return m_strLastError; }
  int GetFlags() const { return m_nFlags; }

  // The text as the parser reads it.
  static std::string ToUTF8(const CString& strText);

private:
  bool ParseBytesToDoc(const std::string& strBytes, xmlNode*& pRoot);
  // Reads a new tree through the given call, which parses on the context
  // it is handed, and keeps it or the parser's message.
  bool ParseToDoc(xmlNode*& pRoot, const std::function<xmlDoc*(xmlParserCtxt*)>& read);
  bool PushBytes(const std::string& strBytes);
  void FreeDoc();

  int m_nFlags;
  xmlDoc* m_pDoc;
  CString m_strLastError;
};

} // namespace VCM
} // namespace KOLVEX
