// The XML formatter through a formatter that records its lines.

#include "TempDir.h"
#include "VCMXMLFormatter.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// Stands in for whatever would show the lines. It keeps them as UTF-8 bytes, so a test can compare
// them with plain string literals once the parse is over.
class CRecordingFormatter : public VCM::CXMLFormatter
{
public:
  // A limit of 0 means no limit; any other number is the count of lines after which the formatter
  // should stop.
  explicit CRecordingFormatter(size_t nMostLines = 0) : m_nMostLines(nMostLines) {}

  void AddFormattedLine(const VCM::CString& strLine) override { m_aLines.push_back(strLine.ToUTF8String()); }
  // Lines are dropped but the reset count runs on, so a test that reuses one formatter can tell
  // how often a parse has started.
  void ResetFormatter() override
  {
    m_aLines.clear();
    ++m_nResets;
  }
  // With a limit of 2 this is true while 0 or 1 lines are stored and false from the second line
  // on.
  bool ProcessMoreLines() const override { return m_nMostLines == 0 || m_aLines.size() < m_nMostLines; }

  std::vector<std::string> m_aLines;
  int m_nResets = 0;

private:
  size_t m_nMostLines;
};

// Runs one text through a fresh formatter and returns a copy of its lines. The parse result goes
// to pParsed when the caller wants it; null means that only the lines matter.
std::vector<std::string> Format(const std::string& strXML, bool* pParsed = nullptr)
{
  VFH::CMemReadStream stream(strXML.data(), strXML.size(), false);
  // The source encoding is left to detection while the reader delivers wide text, so the lines
  // have been converted to wide characters and back before they are compared.
  stream.SetEncoding(VFH::encAutoDetect, VFH::encWide);
  CRecordingFormatter formatter;
  const bool bParsed = formatter.ParseStream(&stream);
  if (pParsed != nullptr)
    *pParsed = bParsed;
  return formatter.m_aLines;
}

typedef std::vector<std::string> TLines;

TEST(XMLFormatter, OneItemALineIndentedByItsDepth)
{
  struct TCase
  {
    const char* pszXML;
    TLines aExpected;
  };
  // Each level of depth adds two blanks: b inside a starts at column 2, and the text inside that b
  // at column 4. Text, comments, CDATA sections and processing instructions are indented as
  // children, just as elements are.
  const TCase aCases[] = {
    {"<a><b x=\"1\"/></a>", {"<a>", "  <b x=\"1\"/>", "</a>"}},
    {"<a><!--c-->t</a>", {"<a>", "  <!--c-->", "  t", "</a>"}},
    // Attributes in document order, escaped again as they must be.
    {"<r z=\"1\" a=\"&lt;&quot;&amp;\" m='q'/>", {"<r z=\"1\" a=\"&lt;&quot;&amp;\" m=\"q\"/>"}},
    // White space between elements is no text; a text run is trimmed and
    // gives a line per line.
    {"<?xml version=\"1.0\"?>\n<a>\n  <b>  one &amp; two </b>\n  <c>x\n   y</c>\n</a>\n",
     {"<a>", "  <b>", "    one &amp; two", "  </b>", "  <c>", "    x", "    y", "  </c>", "</a>"}},
    {"<n:a xmlns:n=\"urn:x\" xmlns=\"urn:d\"><n:b n:k=\"v\"/><![CDATA[<raw>]]><?pi data?></n:a>",
     {"<n:a xmlns:n=\"urn:x\" xmlns=\"urn:d\">", "  <n:b n:k=\"v\"/>", "  <![CDATA[<raw>]]>", "  <?pi data?>",
      "</n:a>"}},
    {"<a>caf\xC3\xA9</a>", {"<a>", "  caf\xC3\xA9", "</a>"}},
  };
  for (const TCase& c : aCases)
  {
    // Starts as the opposite of what is expected, so the value must come from the parser.
    bool bParsed = false;
    EXPECT_EQ(Format(c.pszXML, &bParsed), c.aExpected) << c.pszXML;
    EXPECT_TRUE(bParsed) << c.pszXML;
  }
}

TEST(XMLFormatter, MalformedXMLGivesFalseAndNoLine)
{
  // In order: a wrongly nested end tag, an element left open, an empty text, text without an
  // element, a second root, and an attribute value without quotes.
  const char* aCases[] = {"<a><b></a>", "<a>", "", "text only", "<a></a><b/>", "<a x=1/>"};
  for (const char* pszXML : aCases)
  {
    bool bParsed = true;
    // The first element of "<a><b></a>" is good by itself, yet no line of it may be left behind
    // when the document fails later.
    EXPECT_TRUE(Format(pszXML, &bParsed).empty()) << pszXML;
    EXPECT_FALSE(bParsed) << pszXML;
  }
}

// A document may name a file of the machine it is shown on; its text must
// never come into the lines, nor an external DTD be read.
TEST(XMLFormatter, ExternalEntitiesAndDTDsAreNeverRead)
{
  // Both files really exist and are readable, so a missing text in the lines cannot be put down to
  // a failed open. Each temporary ofstream closes at the end of its statement, before anything is
  // parsed.
  TEST::CTempDir dir;
  const std::string strSecret = dir.GetPath() + "/secret.txt";
  std::ofstream(strSecret) << "TOPSECRET";
  std::ofstream(dir.GetPath() + "/ext.dtd") << "<!ENTITY d \"FROMDTD\">";
  // Four ways to name a file: an entity by file URL, an entity by bare path, an external DTD that
  // would define d, and a parameter entity inside the internal subset.
  const std::string aDocuments[] = {
    "<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + strSecret + "\">]><a>&e;</a>",
    "<!DOCTYPE a [<!ENTITY e SYSTEM \"" + strSecret + "\">]><a><b>&e;</b></a>",
    "<!DOCTYPE a SYSTEM \"file://" + dir.GetPath() + "/ext.dtd\"><a>&d;</a>",
    "<!DOCTYPE a [<!ENTITY % p SYSTEM \"file://" + strSecret + "\"> %p;]><a/>",
  };
  for (const std::string& strXML : aDocuments)
  {
    // A document that is refused gives no lines and passes here too; this loop asks only that
    // neither text appears.
    for (const std::string& strLine : Format(strXML))
    {
      EXPECT_EQ(strLine.find("TOPSECRET"), std::string::npos) << strXML;
      EXPECT_EQ(strLine.find("FROMDTD"), std::string::npos) << strXML;
    }
  }
  // The reference itself is shown as written.
  EXPECT_EQ(Format(aDocuments[0]), (TLines{"<a>", "  &e;", "</a>"}));
}

TEST(XMLFormatter, InternalEntitiesAreNotExpanded)
{
  EXPECT_EQ(Format("<!DOCTYPE a [<!ENTITY x \"inner\">]><a>&x;</a>"), (TLines{"<a>", "  &x;", "</a>"}));
  // A few lines of entities that would expand to gigabytes: refused, or
  // shown as written, never expanded.
  std::string strXML = "<!DOCTYPE a [<!ENTITY x0 \"xxxxxxxxxx\">";
  // Each entity names the one before it four times, so x1 is "&x0;&x0;&x0;&x0;" and every further
  // level multiplies the text by four.
  for (int i = 1; i < 9; ++i)
    strXML += "<!ENTITY x" + std::to_string(i) + " \"" + std::string() + "&x" + std::to_string(i - 1) + ";&x" +
              std::to_string(i - 1) + ";&x" + std::to_string(i - 1) + ";&x" + std::to_string(i - 1) + ";\">";
  strXML += "]><a>&x8;</a>";
  const TLines aLines = Format(strXML);
  EXPECT_TRUE(aLines.empty() || aLines == (TLines{"<a>", "  &x8;", "</a>"}));
}

TEST(XMLFormatter, ProcessMoreLinesStopsTheOutput)
{
  const std::string strXML = "<a><b/><c/></a>";
  // The document gives four lines, so each of these limits cuts the output short, the last one
  // just before the end tag.
  for (size_t nMost : {1u, 2u, 3u})
  {
    VFH::CMemReadStream stream(strXML.data(), strXML.size(), false);
    CRecordingFormatter formatter(nMost);
    // Being stopped by ProcessMoreLines is no failure: the parse still answers true.
    EXPECT_TRUE(formatter.ParseStream(&stream));
    const TLines aAll{"<a>", "  <b/>", "  <c/>", "</a>"};
    EXPECT_EQ(formatter.m_aLines, TLines(aAll.begin(), aAll.begin() + static_cast<long>(nMost)));
  }
}

TEST(XMLFormatter, FilesAndStreamsInTheirEncodings)
{
  TEST::CTempDir dir;
  // Binary mode keeps the bytes as written. The single byte E9 is an e with an acute accent in
  // ISO-8859-1 and must come out as the UTF-8 pair C3 A9.
  std::ofstream(dir.GetPath() + "/latin.xml", std::ios::binary)
    << "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>";
  CRecordingFormatter formatter;
  ASSERT_TRUE(formatter.ParseFile(dir.File("latin.xml")));
  EXPECT_EQ(formatter.m_aLines, (TLines{"<a>", "  caf\xC3\xA9", "</a>"}));
  // Read as wide text, the declaration's encoding no longer applies.
  VFH::CFileReadStream file;
  ASSERT_TRUE(file.Open(dir.File("latin.xml"), VFH::CFileReadStream::OPEN_TEXT_WRITTEN));
  file.SetEncoding(VFH::encLatin1, VFH::encWide);
  // The formatter still holds the three lines of ParseFile; without a reset at the start of this
  // parse there would be six.
  ASSERT_TRUE(formatter.ParseStream(&file));
  EXPECT_EQ(formatter.m_aLines, (TLines{"<a>", "  caf\xC3\xA9", "</a>"}));
  // Each parse starts afresh, also one that fails.
  const int nResets = formatter.m_nResets;
  // A file that cannot be opened must still reset the formatter once, or the lines of the previous
  // document would stay on show.
  EXPECT_FALSE(formatter.ParseFile(dir.File("missing.xml")));
  EXPECT_TRUE(formatter.m_aLines.empty());
  EXPECT_EQ(formatter.m_nResets, nResets + 1);
  EXPECT_FALSE(formatter.ParseStream(nullptr));
}

} // namespace
