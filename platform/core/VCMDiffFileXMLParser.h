#pragma once
// A file of the line diff whose lines can also be the pretty-printed lines
// of an XML document: the document is parsed whole, formatted (the core
// formatter: no external entity, no DTD, nothing read but the text) and its
// lines become the file's lines, under the file's display limits.

#include "VCMDiffFile.h"
#include "VCMXMLFormatter.h"

#include <string>

namespace KOLVEX {
namespace VCM {

class CDiffFileXMLParser : public CDiffFile, public CXMLFormatter
{
public:
  CDiffFileXMLParser();

  // Reads the stream as XML. A formatted line longer than nLineLimit
  // characters keeps that many and marks the file as holding a long line;
  // the formatting stops one line past the line limit, so a document of too
  // many lines reads as such. False when the document does not parse: the
  // file then holds no line and the caller may read the stream again as
  // plain text.
  bool ReadXMLData(VFH::CReadStream* pStream, int nLineLimit);

  void AddFormattedLine(const CString& strLine) override;
  void ResetFormatter() override;
  bool ProcessMoreLines() const override;

private:
  std::string m_strFormatted;
  int m_nFormattedLines;
  int m_nLineLimit;
  bool m_bCut;
};

} // namespace VCM
} // namespace KOLVEX
