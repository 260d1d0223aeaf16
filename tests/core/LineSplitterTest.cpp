// Where a line ends, for both ends of the annotation: the splitter the diff
// file reads with, the server's line keys built on it and the diff file
// itself must give the same lines for every kind of line end, a text with
// no lines, NUL bytes and lines longer than the splitter's shares.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VCMLineKeys.h"
#include "VCMLineSplitter.h"
#include "VFHTextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CLineKeys;
using KOLVEX::VCM::CLineSplitter;

namespace {

// A line's text and the end written after it ("" for none).
struct TPiece
{
  std::string strText;
  const char* pszEnd;
};

struct TSplitCase
{
  const char* pszName;
  std::vector<TPiece> aPieces;
};

std::string Bytes(const TSplitCase& row)
{
  std::string strBytes;
  for (const TPiece& piece : row.aPieces)
    strBytes += piece.strText + piece.pszEnd;
  return strBytes;
}

// Each byte as the character Latin-1 gives it, the way a wide stream hands
// the diff file a text.
std::wstring Widened(const std::string& strBytes)
{
  return KOLVEX::VFH::CTextCodec::Decode(strBytes, KOLVEX::VFH::encLatin1);
}

uint8_t FlagsOf(const std::string& strLine)
{
  uint8_t nFlags = 0;
  for (char c : strLine)
  {
    if (c == '\t')
      nFlags |= CLineSplitter::LINE_HAS_TAB;
    else if (c == '\0')
      nFlags |= CLineSplitter::LINE_HAS_NUL;
    else if (static_cast<unsigned char>(c) >= 0x80)
      nFlags |= CLineSplitter::LINE_NOT_ASCII;
  }
  return nFlags;
}

std::vector<std::string> KeysOf(const CLineKeys& keys)
{
  std::vector<std::string> aKeys;
  for (int32_t n = 0; n < keys.GetCount(); ++n)
    aKeys.emplace_back(keys.GetKey(n));
  return aKeys;
}

// Lines of one byte more than a segment each, the CR and LF of every one
// parted by a segment border: a text the splitter shares out across threads.
TSplitCase PartedAtEveryBorder()
{
  const size_t SEGMENT = CLineSplitter::SEGMENT_BYTES;
  TSplitCase row{"CR LF parted by every segment border, split in shares", {{std::string(SEGMENT - 1, 'x'), "\r\n"}}};
  for (int k = 0; k < 6; ++k)
    row.aPieces.push_back({std::string(SEGMENT - 2, static_cast<char>('a' + k)), "\r\n"});
  row.aPieces.push_back({"last, no end", ""});
  return row;
}

} // namespace

TEST(LineSplitterTest, BothEndsSplitEveryTextAlike)
{
  const size_t SEGMENT = CLineSplitter::SEGMENT_BYTES;
  const std::vector<TSplitCase> aCases = {
    {"empty text", {}},
    {"one LF", {{"", "\n"}}},
    {"one CR LF", {{"", "\r\n"}}},
    {"one lone CR", {{"\r", ""}}},
    {"LF ends", {{"a", "\n"}, {"b", "\n"}}},
    {"CR LF ends", {{"a", "\r\n"}, {"b", "\r\n"}}},
    {"lone CRs stay in their line", {{"a\rb", "\n"}, {"\rc\r", ""}}},
    {"only the CR next to the LF goes", {{"a\r", "\r\n"}, {"b", "\n"}}},
    {"mixed ends, a last line without one", {{"a", "\r\n"}, {"", "\n"}, {"b", "\r\n"}, {"c", ""}}},
    {"empty lines", {{"", "\n"}, {"", "\r\n"}, {"", "\n"}}},
    {"NUL bytes", {{std::string("a\0b", 3), "\n"}, {std::string("\0", 1), "\r\n"}, {std::string("c\0", 2), ""}}},
    {"tab and bytes beyond ASCII", {{"\tx", "\n"}, {"caf\xC3\xA9", "\r\n"}, {"\xE9t\xE9", ""}}},
    {"a long line in one share", {{std::string(3 * SEGMENT, 'x'), "\r\n"}, {"y", ""}}},
    {"long lines over several shares",
     {{"short", "\n"},
      {std::string(5 * SEGMENT / 2, 'z') + std::string("\t\0", 2) + std::string(SEGMENT, 'w'), "\r\n"},
      {"", "\n"},
      {std::string(2 * SEGMENT, 'v'), ""}}},
    PartedAtEveryBorder(),
  };
  for (const TSplitCase& row : aCases)
  {
    SCOPED_TRACE(row.pszName);
    const std::string strBytes = Bytes(row);
    std::vector<std::string> aExpected;
    for (const TPiece& piece : row.aPieces)
      aExpected.push_back(piece.strText);

    CLineSplitter::TLines lines;
    EXPECT_FALSE(CLineSplitter::Split(strBytes.data(), strBytes.size(), SIZE_MAX, lines));
    ASSERT_EQ(lines.aStart.size(), aExpected.size());
    size_t nLongest = 0;
    for (size_t n = 0; n < aExpected.size(); ++n)
    {
      const std::string strLine(strBytes, static_cast<size_t>(lines.aStart[n]), static_cast<size_t>(lines.aLength[n]));
      ASSERT_EQ(strLine, aExpected[n]) << "line " << n;
      EXPECT_EQ(lines.aFlags[n], FlagsOf(aExpected[n])) << "line " << n;
      nLongest = std::max(nLongest, aExpected[n].size());
    }
    EXPECT_EQ(lines.nLongest, nLongest);
    EXPECT_EQ(lines.nEnd, strBytes.size());

    // The server's keys, as stored, in either encoding: the same lines.
    for (bool bLatin1 : {false, true})
      EXPECT_EQ(KeysOf(CLineKeys(strBytes, bLatin1, false, false)), aExpected) << "Latin-1 " << bLatin1;

    // A byte-order mark in front changes no line under any setting.
    for (bool bWhitespace : {false, true})
      for (bool bCase : {false, true})
        EXPECT_EQ(KeysOf(CLineKeys("\xEF\xBB\xBF" + strBytes, false, bWhitespace, bCase)),
                  KeysOf(CLineKeys(strBytes, false, bWhitespace, bCase)))
          << "white space " << bWhitespace << ", case " << bCase;

    // The diff file, read from a wide stream as the client reads a file.
    CDiffFile file;
    KOLVEX::TEST::ReadText(file, Widened(strBytes), false);
    ASSERT_EQ(file.GetLineCount(), static_cast<int>(aExpected.size()));
    for (size_t n = 0; n < aExpected.size(); ++n)
      ASSERT_EQ(file.GetLineString(static_cast<int>(n)).ToStdWstring(), Widened(aExpected[n])) << "line " << n;
    EXPECT_EQ(file.LastLineEnded(), !row.aPieces.empty() && *row.aPieces.back().pszEnd != '\0');
  }
}
