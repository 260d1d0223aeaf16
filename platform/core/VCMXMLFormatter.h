#pragma once
// Pretty-prints an XML document line by line for display: two spaces per
// nesting level, one element, comment, text run or processing instruction
// a line, attributes in document order. An element without children is one
// line ("<b x=\"1\"/>"), any other opens and closes on lines of its own; a
// text run is trimmed, a run of several lines gives a line each, and text
// of white space only gives none. Entity references are shown as written,
// never expanded.
//
// The document is parsed whole before the first line is delivered, so a
// document that does not parse delivers nothing. Nothing outside the text
// is ever read: no external entity, no DTD, no network.

#include "VCMString.h"

#include <string>

namespace KOLVEX {
namespace VFH {
class CReadStream;
}
namespace VCM {

class CXMLFormatter
{
public:
  CXMLFormatter();
  virtual ~CXMLFormatter();
  CXMLFormatter(const CXMLFormatter&) = delete;
  CXMLFormatter& operator=(const CXMLFormatter&) = delete;

  // Each calls ResetFormatter, parses, then delivers the lines through
  // AddFormattedLine while ProcessMoreLines answers true. False when the
  // document cannot be read or parsed; then no line was delivered.
  bool ParseFile(const CString& strPath);
  // The stream is read from where it stands in the form it delivers (wide
  // characters, UTF-8 or bytes whose declaration says their encoding).
  bool ParseStream(VFH::CReadStream* pStream);

  virtual void AddFormattedLine(const CString& strLine) = 0;
  // Before a document is parsed: a receiver drops what an earlier one gave.
  virtual void ResetFormatter();
  // Asked after each line; false stops the output there.
  virtual bool ProcessMoreLines() const;

private:
  bool ParseBytes(const std::string& strBytes, const char* pszEncoding);
};

} // namespace VCM
} // namespace KOLVEX
