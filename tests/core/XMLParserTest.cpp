// The core's XML parser on text from outside: what it substitutes, what it
// never fetches, and what it refuses with a message and a line.

#include "TempDir.h"
#include "VCMXMLParser.h"

#include <gtest/gtest.h>

#include <libxml/tree.h>

#include <wx/mstream.h>

#include <fstream>
#include <string>
#include <vector>

using KOLVEX::TEST::CTempDir;
using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;
using KOLVEX::VCM::CXMLParser;

namespace {

// Every text node below, in document order; entity references as "&name;".
std::string Contents(xmlNode* pNode)
{
  std::string strText;
  // Only elements are entered. In libxml2 the children of a reference node lead to the entity's
  // declaration, so going down there would add text that the document itself does not hold.
  // Comments and CDATA sections add nothing.
  for (xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next)
  {
    if (pChild->type == XML_TEXT_NODE)
      strText += reinterpret_cast<const char*>(pChild->content);
    else if (pChild->type == XML_ENTITY_REF_NODE)
      strText += std::string("&") + reinterpret_cast<const char*>(pChild->name) + ";";
    else if (pChild->type == XML_ELEMENT_NODE)
      strText += Contents(pChild);
  }
  return strText;
}

// Counts direct children only, unlike Contents, which goes down the tree. It tells whether a run
// of text came out as one node or in pieces.
int TextNodes(xmlNode* pNode)
{
  int nCount = 0;
  for (xmlNode* pChild = pNode->children; pChild != nullptr; pChild = pChild->next)
    nCount += pChild->type == XML_TEXT_NODE ? 1 : 0;
  return nCount;
}

// Records the callbacks as one line each.
class CRecordingParser : public CXMLParser
{
public:
  CRecordingParser() : CXMLParser(0) {}
  // Names and values are parallel arrays, matched by index. An element without attributes is
  // recorded as its bare "<name".
  void StartElement(const CString& strName, const CArray<CString>& astrNames,
                    const CArray<CString>& astrValues) override
  {
    std::string strLine = "<" + strName.ToUTF8String();
    for (int i = 0; i < astrNames.GetCount(); ++i)
      strLine += " " + astrNames.GetAt(i).ToUTF8String() + "=" + astrValues.GetAt(i).ToUTF8String();
    m_astrEvents.push_back(strLine);
  }
  // The length decides where the text ends; the bytes are not taken to be zero-terminated.
  void Characters(const unsigned char* pText, int nLength) override
  {
    m_astrEvents.push_back("text " + std::string(reinterpret_cast<const char*>(pText), static_cast<size_t>(nLength)));
  }
  // The callback brings no name, so which element ends follows only from the order of the events.
  void EndElement() override { m_astrEvents.push_back(">"); }
  std::vector<std::string> m_astrEvents;
};

// Nested(2) gives "<a><a></a></a>", all on one line and well-formed at any depth above 0.
std::string Nested(int nDepth)
{
  std::string strText;
  for (int i = 0; i < nDepth; ++i)
    strText += "<a>";
  for (int i = 0; i < nDepth; ++i)
    strText += "</a>";
  return strText;
}

} // namespace

TEST(XMLParser, SubstitutesPredefinedEntitiesAndCharacterReferences)
{
  struct TRow
  {
    const char* pszText;
    const char* pszContents;
  };
  const std::vector<TRow> rows = {
    {"<r>A &amp; B</r>", "A & B"},
    {"<r>&#x41;&#66;</r>", "AB"},
    {"<r>&lt;&gt;&quot;&apos;</r>", "<>\"'"},
  };
  for (const TRow& row : rows)
  {
    CXMLParser parser(0);
    xmlNode* pRoot = nullptr;
    ASSERT_TRUE(parser.ParseStringToDoc(CString(wxString::FromUTF8(row.pszText)), pRoot)) << row.pszText;
    EXPECT_EQ(Contents(pRoot), row.pszContents);
    // The substituted characters must join the text around them: "A &amp; B" is one node "A & B",
    // not three.
    EXPECT_EQ(TextNodes(pRoot), 1) << row.pszText;
  }
}

// A user-defined entity stays a reference; an external one is never read.
TEST(XMLParser, BringsInNothingAnEntityNames)
{
  CTempDir dir;
  const std::string strSecret = dir.GetPath() + "/secret.txt";
  std::ofstream(strSecret) << "the secret";
  // The internal entity and the file hold the same words, so a single search catches either of
  // them. The last row names the file as its DTD and has a plain label as the control case.
  const std::vector<std::string> texts = {
    "<!DOCTYPE r [<!ENTITY e \"the secret\">]><r><label>&e;</label></r>",
    "<!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + strSecret + "\">]><r><label>&e;</label></r>",
    "<!DOCTYPE r SYSTEM \"file://" + strSecret + "\"><r><label>x</label></r>",
  };
  for (const std::string& strText : texts)
  {
    CXMLParser parser(0);
    xmlNode* pRoot = nullptr;
    // Refusing the document is as good as leaving the reference in it; only a tree that was
    // accepted is looked at.
    if (!parser.ParseStringToDoc(CString(wxString::FromUTF8(strText)), pRoot))
      continue;
    const std::string strContents = Contents(pRoot);
    EXPECT_EQ(strContents.find("the secret"), std::string::npos) << strText;
    // Both sides must agree. For the entity rows the contents are "&e;", so the label may hold no
    // text node; for the DTD row they are "x", so the label must hold one.
    for (xmlNode* pLabel = pRoot->children; pLabel != nullptr; pLabel = pLabel->next)
      EXPECT_EQ(TextNodes(pLabel) == 0, strContents != "x") << strText;
  }
}

TEST(XMLParser, RefusesWhatIsNotWellFormedWithTheLine)
{
  struct TRow
  {
    std::string strText;
    const char* pszLine;
  };
  // The empty text has no line that could be relied on, so only the word is checked. Nested(300)
  // is well-formed and is refused for its depth alone.
  const std::vector<TRow> rows = {
    {"<r>\n<a>\n</r>", "line 3: "},
    {"", "line "},
    {"just text", "line 1: "},
    {Nested(300), "line 1: "},
  };
  for (const TRow& row : rows)
  {
    CXMLParser parser(0);
    // Any address that is not null will do, as it is never followed. It shows that a failing call
    // clears the pointer instead of leaving it untouched.
    xmlNode* pRoot = reinterpret_cast<xmlNode*>(&parser);
    EXPECT_FALSE(parser.ParseStringToDoc(CString(wxString::FromUTF8(row.strText)), pRoot)) << row.strText.substr(0, 20);
    EXPECT_EQ(pRoot, nullptr);
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    EXPECT_EQ(parser.GetLastError().ToUTF8String().rfind(row.pszLine, 0), 0u) << parser.GetLastError();
    // Something must follow the line number, or the user would get a place without a reason.
    EXPECT_GT(parser.GetLastError().length(), std::string(row.pszLine).size());
  }
  CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  // Together with the row of 300 above, this puts the depth limit somewhere between 200 and 300
  // levels.
  EXPECT_TRUE(parser.ParseStringToDoc(CString(wxString::FromUTF8(Nested(200))), pRoot)) << parser.GetLastError();
}

// The tree of one parse goes with the next one and with the parser.
TEST(XMLParser, OwnsTheTreeOfTheLastParse)
{
  CXMLParser parser(0);
  xmlNode* pFirst = nullptr;
  ASSERT_TRUE(parser.ParseStringToDoc(CString(L"<first/>"), pFirst));
  // The name is read now because pFirst points into a tree that the next parse frees. It must not
  // be used after that.
  EXPECT_STREQ(reinterpret_cast<const char*>(pFirst->name), "first");
  xmlNode* pSecond = nullptr;
  ASSERT_TRUE(parser.ParseStringToDoc(CString(L"<second><c/></second>"), pSecond));
  EXPECT_STREQ(reinterpret_cast<const char*>(pSecond->name), "second");
  CTempDir dir;
  std::ofstream(dir.GetPath() + "/doc.xml") << "<file a=\"1\"/>";
  // The file form replaces the same single tree, so the old value of pSecond is overwritten and
  // not kept.
  ASSERT_TRUE(parser.ParseFileToDoc(dir.File("doc.xml"), pSecond));
  EXPECT_STREQ(reinterpret_cast<const char*>(pSecond->name), "file");
  // A failed parse also nulls the caller's pointer, which would otherwise still point at the root
  // of the earlier tree.
  EXPECT_FALSE(parser.ParseFileToDoc(dir.File("none.xml"), pSecond));
  EXPECT_EQ(pSecond, nullptr);
}

TEST(XMLParser, TheFileAndStreamFormsCallBack)
{
  // "&#38;#38;" must be substituted exactly once: "&#38;" becomes "&", which together with the
  // rest reads "&#38;". A second pass would turn that into a bare "&".
  const std::string strText = "<r a=\"1\" b=\"x &amp; y &#38;#38;\"><c>t&#x41;</c></r>";
  const std::vector<std::string> expected = {"<r a=1 b=x & y &#38;", "<c", "text t", "text A", ">", ">"};
  CRecordingParser fromStream;
  // The wx stream reads from strText's own buffer, so the string has to stay alive and unchanged
  // until the parse is done.
  wxMemoryInputStream stream(strText.data(), strText.size());
  ASSERT_TRUE(fromStream.ParseStream(&stream)) << fromStream.GetLastError();
  std::vector<std::string> events = fromStream.m_astrEvents;
  // The parser may hand a text run over in pieces.
  EXPECT_EQ(events.front(), expected.front());
  std::string strJoined;
  // Text pieces are joined without a mark and other events are set between bars, so "text t" and
  // "text A" read "tA" however the run was divided.
  for (const std::string& strEvent : events)
    strJoined += strEvent.rfind("text ", 0) == 0 ? strEvent.substr(5) : "|" + strEvent + "|";
  EXPECT_EQ(strJoined, "|<r a=1 b=x & y &#38;||<c|tA|>||>|");
  CTempDir dir;
  std::ofstream(dir.GetPath() + "/doc.xml") << strText;
  CRecordingParser fromFile;
  ASSERT_TRUE(fromFile.ParseFile(dir.File("doc.xml")));
  // Both forms see the same bytes and must report the same number of events.
  EXPECT_EQ(fromFile.m_astrEvents.size(), events.size());
  CRecordingParser broken;
  std::ofstream(dir.GetPath() + "/broken.xml") << "<r>\n<c>\n</r>";
  EXPECT_FALSE(broken.ParseFile(dir.File("broken.xml")));
  EXPECT_EQ(broken.GetLastError().ToUTF8String().rfind("line 3: ", 0), 0u) << broken.GetLastError();
  EXPECT_FALSE(broken.ParseFile(dir.File("none.xml")));
}

// The text reaches the parser in blocks: characters of every UTF-8 length
// at every place around a block's end, and a lone surrogate, read as they
// stand (the surrogate as the replacement mark).
TEST(XMLParser, ReadsLongTextWhateverFallsOnTheBlockEnds)
{
  // Two, three and four bytes in UTF-8, then an entity that is five characters in the source but
  // one in the result. The second array holds what each of them must become.
  const wchar_t* const apszWide[] = {L"\u00E9", L"\u20AC", L"\U0001F600", L"&amp;"};
  const char* const apszBytes[] = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "&"};
  wxString strText = L"<r>";
  std::string strExpected;
  // The runs of 0 to 12 letters shift each special character along. As 13 and 4 share no factor,
  // every run length meets every character within 52 rounds, which brings many different offsets
  // to the block ends.
  for (int i = 0; i < 20000; ++i)
  {
    strText.append(static_cast<size_t>(i % 13), L'a');
    strExpected.append(static_cast<size_t>(i % 13), 'a');
    strText += apszWide[i % 4];
    strExpected += apszBytes[i % 4];
  }
  // The last round, i = 19999, adds "&amp;", so this low surrogate follows a semicolon and has no
  // high half to pair with.
  strText.append(1, static_cast<wxUniChar>(0xDC00));
  strExpected += "\xEF\xBF\xBD";
  strText += L"</r>";
  CXMLParser parser(0);
  xmlNode* pRoot = nullptr;
  ASSERT_TRUE(parser.ParseStringToDoc(CString(strText), pRoot)) << parser.GetLastError();
  // Contents joins all text nodes, so it does not matter whether the parser kept this long run in
  // one piece.
  EXPECT_EQ(Contents(pRoot), strExpected);
}

TEST(XMLParser, HandsTheTextOverAsUtf8)
{
  // One row for each UTF-8 length from one to four bytes, and the empty text, which stays empty.
  const struct
  {
    const wchar_t* pszText;
    const char* pszBytes;
  } rows[] = {
    {L"<a/>", "<a/>"},
    {L"\u00E9", "\xC3\xA9"},
    {L"\u20AC", "\xE2\x82\xAC"},
    {L"\U0001F600", "\xF0\x9F\x98\x80"},
    {L"", ""},
  };
  for (const auto& row : rows)
    EXPECT_EQ(KOLVEX::VCM::CXMLParser::ToUTF8(KOLVEX::VCM::CString(row.pszText)), row.pszBytes) << row.pszBytes;
  // A lone surrogate has no UTF-8 form; it reads as the replacement mark.
  wxString strLone;
  // This is a high surrogate with nothing after it, the counterpart of the lone low one in the
  // long text above.
  strLone.append(1, static_cast<wxUniChar>(0xD800));
  EXPECT_EQ(KOLVEX::VCM::CXMLParser::ToUTF8(KOLVEX::VCM::CString(strLone)), "\xEF\xBF\xBD");
}
