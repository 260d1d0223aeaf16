// A diff file filled from an XML document: its pretty-printed lines, a
// document that does not parse, an external entity that is never read, and
// the line-length and line-count limits.

#include "TempHome.h"
#include "VCMDiffFileXMLParser.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace KOLVEX;

namespace {

// Passed to ReadXMLData as the longest line to keep; the long-line test builds its texts relative
// to it.
const int LINE_LIMIT = 10000;

// Each line is turned into UTF-8, so tests can compare with narrow literals. After a failed read
// the count is 0 and the list is empty.
std::vector<std::string> Lines(const VCM::CDiffFileXMLParser& file)
{
  std::vector<std::string> aLines;
  for (int i = 0; i < file.GetLineCount(); ++i)
    aLines.push_back(file.GetLineString(i).utf8_string());
  return aLines;
}

bool Read(VCM::CDiffFileXMLParser& file, const std::string& strText)
{
  // The stream is built on strText's own bytes, which outlive it because the caller holds the
  // string until the read returns.
  VFH::CMemReadStream stream(strText.data(), strText.size(), false);
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  return file.ReadXMLData(&stream, LINE_LIMIT);
}

TEST(DiffFileXMLParser, AOneLineDocumentBecomesItsFormattedLines)
{
  VCM::CDiffFileXMLParser file;
  ASSERT_TRUE(Read(file, "<a><b x=\"1\"/></a>"));
  EXPECT_EQ(Lines(file), (std::vector<std::string>{"<a>", "  <b x=\"1\"/>", "</a>"}));
  EXPECT_FALSE(file.HasLongLine());
  EXPECT_FALSE(file.HasTooManyLines());
}

TEST(DiffFileXMLParser, AMalformedDocumentLeavesNoLine)
{
  VCM::CDiffFileXMLParser file;
  // The good read comes first so that there are lines to lose; on a fresh object a count of 0
  // would prove nothing.
  ASSERT_TRUE(Read(file, "<a><b/></a>"));
  EXPECT_FALSE(Read(file, "<a><b></a>"));
  EXPECT_EQ(file.GetLineCount(), 0) << "the earlier document is gone";
}

// The entity names a file that exists: a reader that resolved it would
// show its text.
TEST(DiffFileXMLParser, AnExternalEntityIsNotRead)
{
  TEST::CTempHome tHome;
  const std::string strSecret = tHome.GetPath() + "/secret.txt";
  std::ofstream(strSecret) << "SECRET";
  VCM::CDiffFileXMLParser file;
  // The result is not asserted: refusing the document and keeping it without the entity's text
  // both pass, and only the file's content showing up fails.
  Read(file, "<?xml version=\"1.0\"?>\n<!DOCTYPE a [<!ENTITY e SYSTEM \"file://" + strSecret +
               "\">]>\n<a>&e;</a>");
  for (const std::string& strLine : Lines(file))
    EXPECT_EQ(strLine.find("SECRET"), std::string::npos) << strLine;
}

TEST(DiffFileXMLParser, ALongFormattedLineIsCutAtTheLimit)
{
  VCM::CDiffFileXMLParser file;
  // The text gets a line of its own, indented by two spaces: 12002 characters, cut to 10000. The
  // read still succeeds, and the flag tells of the cut.
  ASSERT_TRUE(Read(file, "<a>" + std::string(LINE_LIMIT + 2000, 'x') + "</a>"));
  ASSERT_EQ(file.GetLineCount(), 3);
  EXPECT_EQ(file.GetLineLength(1), LINE_LIMIT);
  EXPECT_TRUE(file.HasLongLine());
  // 9998 characters and the indent of 2 make exactly 10000, which is not too long. Reusing the
  // object also shows that a new read clears the flag.
  ASSERT_TRUE(Read(file, "<a>" + std::string(LINE_LIMIT - 2, 'x') + "</a>"));
  EXPECT_FALSE(file.HasLongLine()) << "a line within the limit, indented";
}

TEST(DiffFileXMLParser, TooManyFormattedLinesAreLeftOut)
{
  std::string strDocument = "<a>";
  // With the lines for the opening and closing tags, this formats to 12 lines more than the
  // maximum.
  for (int i = 0; i < VCM::CDiffFile::DEFAULT_MAX_LINES + 10; ++i)
    strDocument += "<b/>";
  strDocument += "</a>";
  VCM::CDiffFileXMLParser file;
  ASSERT_TRUE(Read(file, strDocument));
  EXPECT_EQ(file.GetLineCount(), VCM::CDiffFile::DEFAULT_MAX_LINES);
  EXPECT_TRUE(file.HasTooManyLines());
}

} // namespace
