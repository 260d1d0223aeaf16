// The annotate test files: fields by their place from the end, quotes,
// empty lines, decoding, and change indices that name no change.

#include "TempDir.h"
#include "VWAFileTestData.h"
#include "WarningCollector.h"

#include <gtest/gtest.h>

#include <fstream>

namespace KOLVEX {
namespace {

// Binary mode keeps CR LF and the UTF-16 bytes as given. The unnamed stream closes at the end of
// the statement, so the file is complete when the caller reads it.
void Write(const TEST::CTempDir& dir, const std::string& strName, const std::string& strBytes)
{
  std::ofstream(dir.GetPath() + "/" + strName, std::ios::binary) << strBytes;
}

std::string Text(const VCM::CStringRef& ref)
{
  return ref.GetString().ToUTF8String();
}

TEST(FileTestDataTest, LineRecordsTakeTheirLastTwoFields)
{
  TEST::CTempDir dir;
  Write(dir, "lines",
        "12$\"word\"$7\n" // quotes stripped, the number ignored
        "\n"              // skipped
        "$\"\"$1\r\n"     // an empty text, CR LF
        "a$b$c$2$\n"      // the trailing "$" shifts the fields
        "5\n"             // the index alone
        "x$ 3 apples\n"   // strtol: spaces, then the digits
        "y$none");        // no number is 0; no final line end
  // The eight non-empty lines give index 7, the largest used above, a change to name; otherwise it
  // would turn into -1 and log a warning.
  Write(dir, "changes", "\n1\n2\n3\n4\n5\n6\n7\n8\n");
  TEST::CWarningCollector warnings;
  VWA::CFileTestData data(dir.File("lines"), dir.File("changes"));
  ASSERT_EQ(data.aLines.GetCount(), 6);
  // The index is the last field and the text the one before it. A "$" at the very end adds no
  // empty field, so "a$b$c$2$" gives c and 2, while "5" has no field left for the text.
  const std::pair<std::string, int32_t> aExpected[] = {{"word", 7}, {"", 1}, {"c", 2}, {"", 5}, {"x", 3}, {"y", 0}};
  for (int n = 0; n < 6; ++n)
  {
    EXPECT_EQ(Text(data.aLines[n].oText), aExpected[n].first) << "line " << n;
    EXPECT_EQ(data.aLines[n].nChangeIndex, aExpected[n].second) << "line " << n;
  }
  EXPECT_TRUE(warnings.m_astrWarnings.empty());
}

// Counted from the end, the fields are stream, description, extra text, time, client and name.
// Whatever stands before the name is ignored, so the leading 9 of the second record does not
// become its changeset ID.
TEST(FileTestDataTest, ChangeRecordsFillNameToStreamFromTheEnd)
{
  TEST::CTempDir dir;
  Write(dir, "lines", "");
  Write(dir, "changes",
        "CS-1$admin@host$2016-01-04T12:34:56Z$$d1$Dev\n"
        "9$\"CS-2\"$lead@box$2024-03-01T10:00:00+01:00$x$d2$Main$\n"
        "only$stream\n");
  VWA::CFileTestData data(dir.File("lines"), dir.File("changes"));
  ASSERT_EQ(data.aChanges.GetCount(), 3);
  const VWA::TChange& first = data.aChanges[0];
  EXPECT_EQ(first.nChangeID, 0u);
  EXPECT_EQ(Text(first.oName), "CS-1");
  EXPECT_EQ(Text(first.oClient), "admin@host");
  EXPECT_EQ(first.oTimestamp, VCM::CTimestamp(1451910896));
  EXPECT_EQ(Text(first.oExtraText), "");
  EXPECT_EQ(Text(first.oDescription), "d1");
  EXPECT_EQ(Text(first.oStream), "Dev");
  // Fields are used as they are in this file, quotes and all.
  const VWA::TChange& second = data.aChanges[1];
  EXPECT_EQ(second.nChangeID, 0u);
  EXPECT_EQ(Text(second.oName), "\"CS-2\"");
  // 10:00 at an offset of +01:00 is 09:00 UTC, so the offset has to be subtracted.
  EXPECT_EQ(second.oTimestamp, VCM::CTimestamp(1709283600));
  EXPECT_EQ(Text(second.oExtraText), "x");
  EXPECT_EQ(Text(second.oStream), "Main");
  // Fewer fields fill only the meanings counted from the end.
  EXPECT_EQ(Text(data.aChanges[2].oDescription), "only");
  EXPECT_EQ(Text(data.aChanges[2].oStream), "stream");
  EXPECT_EQ(Text(data.aChanges[2].oName), "");
  EXPECT_FALSE(data.aChanges[2].oTimestamp.IsSet());
}

TEST(FileTestDataTest, AnIndexPastTheChangesBecomesNoneWithOneLogLine)
{
  TEST::CTempDir dir;
  // With three changes the valid indices are 0 to 2. Both 9 and -4 become -1 with a warning, while
  // -1 already means no change and passes silently, hence two warnings for three lines.
  Write(dir, "lines", "a$2\nb$9\nc$-1\nd$-4\n");
  Write(dir, "changes", "n$c$t$e$d$s\nn$c$t$e$d$s\nn$c$t$e$d$s\n");
  TEST::CWarningCollector warnings;
  VWA::CFileTestData data(dir.File("lines"), dir.File("changes"));
  ASSERT_EQ(data.aLines.GetCount(), 4);
  EXPECT_EQ(data.aLines[0].nChangeIndex, 2);
  EXPECT_EQ(data.aLines[1].nChangeIndex, -1);
  EXPECT_EQ(data.aLines[2].nChangeIndex, -1);
  EXPECT_EQ(data.aLines[3].nChangeIndex, -1);
  ASSERT_EQ(warnings.m_astrWarnings.size(), 2u);
  EXPECT_NE(warnings.m_astrWarnings[0].find("line 2"), std::string::npos) << warnings.m_astrWarnings[0];
  EXPECT_NE(warnings.m_astrWarnings[1].find("line 4"), std::string::npos) << warnings.m_astrWarnings[1];
}

TEST(FileTestDataTest, TextsDecodeByTheirMarkOrAsUTF8AndMissingFilesGiveNothing)
{
  TEST::CTempDir dir;
  Write(dir, "bom", "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9$0\n");
  // The length of 10 is passed because the text holds zero bytes, at which a plain literal would
  // end: two for the mark and two for each of four characters. The literal is split so that the a
  // after \xFE and the 0 after \0 are not read as part of the escapes.
  Write(dir, "utf16",
        std::string("\xFF\xFE"
                    "a\0$\0"
                    "0\0\n\0",
                    10));
  Write(dir, "changes", "n$c$t$e$d$s\n");
  VWA::CFileTestData marked(dir.File("bom"), dir.File("changes"));
  ASSERT_EQ(marked.aLines.GetCount(), 1);
  EXPECT_EQ(Text(marked.aLines[0].oText), "\xC3\xA9t\xC3\xA9");
  VWA::CFileTestData wide(dir.File("utf16"), dir.File("changes"));
  ASSERT_EQ(wide.aLines.GetCount(), 1);
  EXPECT_EQ(Text(wide.aLines[0].oText), "a");
  // Absent files raise no exception here; both arrays just stay empty.
  VWA::CFileTestData missing(dir.File("none"), dir.File("none either"));
  EXPECT_EQ(missing.aLines.GetCount(), 0);
  EXPECT_EQ(missing.aChanges.GetCount(), 0);
}

} // namespace
} // namespace KOLVEX
