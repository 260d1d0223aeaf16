// The XML writer's layout, its escaping and what it leaves out, read back
// through the core's own parser.

#include "TempDir.h"
#include "VCMXMLFileWriter.h"
#include "VCMXMLParser.h"
#include "WarningCollector.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <functional>
#include <string>
#include <vector>

using KOLVEX::TEST::CTempDir;
using KOLVEX::VCM::CString;
using KOLVEX::VCM::CXMLFileWriter;
using KOLVEX::VCM::CXMLParser;
using KOLVEX::TEST::CWarningCollector;

namespace {

// Checks the text CXMLFileWriter produces, both character for character and by reading it back
// through CXMLParser. Written runs a callback on a writer with a memory buffer and returns the
// text; TextOf and AttributeOf pull values out of the parsed tree for comparison with the input.
// Written takes the content before it calls EndFile, so its callbacks close their own elements.
std::string Written(const std::function<void(CXMLFileWriter&)>& fnWrite)
{
  CXMLFileWriter writer;
  writer.CreateBuffer(true);
  fnWrite(writer);
  CString strText;
  writer.GetBufferContent(strText);
  writer.EndFile();
  return strText.ToUTF8String();
}

// Joins the direct text children, as a parser may split one value over several nodes. Text inside
// child elements is not included.
std::string TextOf(xmlNode* pNode)
{
  std::string strText;
  for (xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next)
    if (pChild->type == XML_TEXT_NODE)
      strText += reinterpret_cast<const char*>(pChild->content);
  return strText;
}

std::string AttributeOf(xmlNode* pNode, const char* pszName)
{
  // xmlGetProp returns an allocated copy that the caller must free, hence the copy into a
  // std::string first. A missing attribute gives null and ends up as an empty string, the same as
  // an empty attribute.
  xmlChar* pszValue = xmlGetProp(pNode, reinterpret_cast<const xmlChar*>(pszName));
  std::string strValue = pszValue != nullptr ? reinterpret_cast<const char*>(pszValue) : "";
  xmlFree(pszValue);
  return strValue;
}

} // namespace

TEST(XMLFileWriter, LaysTheDocumentOutByNesting)
{
  const std::string strText = Written([](CXMLFileWriter& w) {
    w.StartElement("resource");
    w.WriteAttribute("version", "2.3.0.1");
    w.WriteAttribute("xmlns", CString(L"http://www.wxwidgets.org/wxxrc"));
    w.StartElement(CString(L"object"));
    w.WriteAttribute("class", "wxPanel");
    w.StartElement("style");
    w.WriteValue(CString(L"wxTAB_TRAVERSAL"));
    w.EndElement();
    w.StartElement("border");
    w.WriteValue(5u);
    // The value before it has already closed the start tag, so this attribute is left out: the
    // expected line is <border>5</border>.
    w.WriteAttribute("late", "ignored");
    w.EndElement();
    w.StartElement("empty");
    w.EndElement();
    w.EndElement();
    w.EndElement();
  });
  // An element with child elements breaks the line and indents them by two spaces a level, one
  // with a value stays on one line, and one with neither takes the short form.
  EXPECT_EQ(strText, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<resource version=\"2.3.0.1\" xmlns=\"http://www.wxwidgets.org/wxxrc\">\n"
                     "  <object class=\"wxPanel\">\n"
                     "    <style>wxTAB_TRAVERSAL</style>\n"
                     "    <border>5</border>\n"
                     "    <empty/>\n"
                     "  </object>\n"
                     "</resource>\n");
}

TEST(XMLFileWriter, EscapesWhatTheParserWouldTakeOrChange)
{
  struct TRow
  {
    const wchar_t* pszIn;
    const char* pszText;
    const char* pszAttribute;
  };
  // Tab and newline stay raw in text but become references in an attribute, where a parser would
  // turn them into spaces. A carriage return is a reference in both, since a parser reads a raw
  // one as a line feed.
  const std::vector<TRow> rows = {
    {L"<a & \"b\">'", "&lt;a &amp; &quot;b&quot;&gt;&apos;", "&lt;a &amp; &quot;b&quot;&gt;&apos;"},
    {L"one\ttwo\nthree\rfour", "one\ttwo\nthree&#13;four", "one&#9;two&#10;three&#13;four"},
    {L"plain \u00e9 \U0001F600", "plain \xc3\xa9 \xf0\x9f\x98\x80", "plain \xc3\xa9 \xf0\x9f\x98\x80"},
  };
  for (const TRow& row : rows)
  {
    const std::string strText = Written([&](CXMLFileWriter& w) {
      w.StartElement("r");
      w.WriteAttribute("a", CString(row.pszIn));
      w.WriteValue(CString(row.pszIn));
      w.EndElement();
    });
    EXPECT_EQ(strText, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"") + row.pszAttribute + "\">" +
                         row.pszText + "</r>\n");
    // The narrow form of a value, as the program's own texts come, is
    // written the same.
    const std::string strNarrow = Written([&](CXMLFileWriter& w) {
      w.StartElement("r");
      w.WriteAttribute("a", CString(row.pszIn).ToUTF8String().c_str());
      w.WriteValue(CString(row.pszIn));
      w.EndElement();
    });
    EXPECT_EQ(strNarrow, strText);
    CXMLParser parser(0);
    xmlNode* pRoot = nullptr;
    ASSERT_TRUE(parser.ParseStringToDoc(CString(wxString::FromUTF8(strText)), pRoot)) << parser.GetLastError();
    EXPECT_EQ(CString(wxString::FromUTF8(TextOf(pRoot))), CString(row.pszIn));
    EXPECT_EQ(CString(wxString::FromUTF8(AttributeOf(pRoot, "a"))), CString(row.pszIn));
  }
}

// XML 1.0 has no way to write them, so they go, and the document says so once.
TEST(XMLFileWriter, LeavesOutWhatXmlDoesNotAllowAndSaysSoOnce)
{
  CWarningCollector log;
  wxString strIn = L"a";
  // Three of the characters are not allowed in XML: a control character, a noncharacter and a lone
  // surrogate. U+1F600 is allowed and must survive.
  strIn += wxUniChar(0x0001);
  strIn += L"b";
  strIn += wxUniChar(0xFFFE);
  strIn += wxUniChar(0xD800);
  strIn += wxUniChar(0x1F600);
  CXMLFileWriter writer;
  writer.CreateBuffer(true);
  writer.StartElement("r");
  writer.WriteAttribute("a", CString(strIn));
  writer.WriteValue(CString(strIn));
  writer.EndElement();
  CString strText;
  writer.GetBufferContent(strText);
  // The string is written twice, as attribute and as value, so its three forbidden characters
  // count 3 + 3 = 6.
  EXPECT_EQ(writer.GetDroppedCount(), 6);
  EXPECT_EQ(writer.GetFirstDropped(), 0x0001u);
  EXPECT_TRUE(writer.EndFile());
  ASSERT_EQ(log.m_astrWarnings.size(), 1u);
  EXPECT_NE(log.m_astrWarnings[0].find("U+0001"), std::string::npos) << log.m_astrWarnings[0];
  EXPECT_NE(log.m_astrWarnings[0].find("6 characters"), std::string::npos) << log.m_astrWarnings[0];
  CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  ASSERT_TRUE(parser.ParseStringToDoc(strText, pRoot)) << parser.GetLastError();
  EXPECT_EQ(TextOf(pRoot), "ab\xf0\x9f\x98\x80");
  // A new document counts afresh.
  writer.CreateBuffer(false);
  EXPECT_EQ(writer.GetDroppedCount(), 0);
  writer.StartElement("clean");
  writer.EndFile();
  // Still the one warning of the first document; the second dropped nothing and adds none.
  EXPECT_EQ(log.m_astrWarnings.size(), 1u);
}

TEST(XMLFileWriter, AFileIsWrittenWhenTheDocumentEnds)
{
  CTempDir dir;
  const wxString strPath = dir.File("out.xml");
  CXMLFileWriter writer;
  ASSERT_TRUE(writer.CreateFile(strPath.wc_str(), true, false));
  writer.StartElement("r");
  writer.StartElement("open");
  writer.WriteValue(CString(L"x"));
  CString strText;
  // Reading the buffer with two elements still open must neither write the file nor disturb the
  // text that EndFile later puts there.
  writer.GetBufferContent(strText);
  EXPECT_TRUE(CTempDir::ReadAll(strPath.utf8_string()).empty());
  // EndFile closes the elements left open, innermost first, before it writes: both end tags appear
  // below without an EndElement call.
  ASSERT_TRUE(writer.EndFile());
  EXPECT_EQ(CTempDir::ReadAll(strPath.utf8_string()),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n  <open>x</open>\n</r>\n");
  CXMLFileWriter unwritable;
  // A path in a folder that does not exist is still accepted here. The failure shows only in
  // EndFile's result, so a caller has to check that one too.
  ASSERT_TRUE(unwritable.CreateFile(dir.File("missing/out.xml").wc_str(), true, false));
  unwritable.StartElement("r");
  EXPECT_FALSE(unwritable.EndFile());
}
