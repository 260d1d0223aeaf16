/*
 * Gathers the formatted XML lines as newline-ended UTF-8 text in memory, then passes that text
 * through the base file's ordinary reading.
 */
#include "VCMDiffFileXMLParser.h"

#include "VFHMemReadStream.h"

namespace KOLVEX {
namespace VCM {

CDiffFileXMLParser::CDiffFileXMLParser() : m_nFormattedLines(0), m_nLineLimit(0), m_bCut(false) {}

void CDiffFileXMLParser::ResetFormatter()
{
  m_strFormatted.clear();
  m_nFormattedLines = 0;
  m_bCut = false;
}

void CDiffFileXMLParser::AddFormattedLine(const CString& strLine)
{
  // A limit of zero or less cuts nothing; with 80, a line of 81 characters keeps 80 and sets the
  // flag.
  const bool bCut = m_nLineLimit > 0 && strLine.length() > static_cast<size_t>(m_nLineLimit);
  m_bCut = m_bCut || bCut;
  const wxString strKept = bCut ? strLine.Left(static_cast<size_t>(m_nLineLimit)) : wxString(strLine);
  m_strFormatted += strKept.utf8_string();
  m_strFormatted += '\n';
  ++m_nFormattedLines;
}

// One line past the limit is enough for the file to tell that lines were
// left out.
bool CDiffFileXMLParser::ProcessMoreLines() const
{
  return m_nFormattedLines <= DEFAULT_MAX_LINES;
}

bool CDiffFileXMLParser::ReadXMLData(VFH::CReadStream* pStream, int nLineLimit)
{
  m_nLineLimit = nLineLimit;
  const bool bParsed = ParseStream(pStream);
  // Drops lines gathered before the parse failed, so the read below gets empty text.
  if (!bParsed)
    ResetFormatter();
  VFH::CMemReadStream tLines(m_strFormatted.data(), m_strFormatted.size(), false);
  tLines.SetEncoding(VFH::encUTF8, VFH::encWide);
  ReadFileData(&tLines, true);
  // The kept text is already within the limit, so only m_bCut still tells of the cut.
  if (m_bCut)
    MarkLongLine();
  return bParsed;
}

} // namespace VCM
} // namespace KOLVEX
