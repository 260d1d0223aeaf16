// The diff file model: splitting a stream into lines, display texts (tabs,
// cuts, NUL), and the limits behind the two flags.

#include "DiffTextStream.h"
#include "KVXArrayIndexOutOfRange.h"
#include "VCMDiffFile.h"
#include "VCMLineSplitter.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

using KOLVEX::TEST::CChunkedReadStream;
using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;

namespace {

std::vector<std::wstring> DisplayLines(const CDiffFile& file)
{
  std::vector<std::wstring> lines;
  for (int i = 0; i < file.GetLineCount(); ++i)
    lines.push_back(file.GetLineText(i, true).GetString().ToStdWstring());
  return lines;
}

// The lines of a text as the plain rule has them: LF ends a line, a CR
// before it is dropped, a last line without an end counts.
std::vector<std::wstring> SplitPlainly(const std::wstring& text)
{
  std::vector<std::wstring> aLines;
  size_t nStart = 0;
  for (size_t k = 0; k <= text.size(); ++k)
  {
    if (k < text.size() && text[k] != L'\n')
      continue;
    if (k == text.size() && nStart == k)
      break;
    size_t nEnd = k > nStart && text[k - 1] == L'\r' && k < text.size() ? k - 1 : k;
    aLines.push_back(text.substr(nStart, nEnd - nStart));
    nStart = k + 1;
  }
  return aLines;
}

struct TReadCase
{
  std::wstring strText;
  std::vector<std::wstring> aLines;
};

} // namespace

TEST(DiffFileRead, LineEndsAtEveryChunking)
{
  const TReadCase cases[] = {
    {L"a\nb", {L"a", L"b"}},
    {L"a\n", {L"a"}},
    {L"a\r\nb\r\n", {L"a", L"b"}},
    {L"a\rb", {L"a\rb"}},
    {L"", {}},
    {L"\n\n", {L"", L""}},
    {L"x\r\r\n\r\n", {L"x\r", L""}},
  };
  for (const TReadCase& c : cases)
  {
    for (unsigned int nChunk : {0u, 1u, 2u, 3u})
    {
      CDiffFile file;
      if (nChunk == 0)
      {
        ReadText(file, c.strText);
      }
      else
      {
        CChunkedReadStream stream(c.strText, nChunk);
        file.ReadFileData(&stream, true);
      }
      SCOPED_TRACE(testing::Message() << "text #" << (&c - cases) << " chunk " << nChunk);
      EXPECT_EQ(file.GetLineCount(), static_cast<int>(c.aLines.size()));
      EXPECT_EQ(DisplayLines(file), c.aLines);
      for (int i = 0; i < file.GetLineCount(); ++i)
        EXPECT_EQ(file.GetLineString(i).ToStdWstring(), c.aLines[static_cast<size_t>(i)]);
      EXPECT_FALSE(file.HasLongLine());
      EXPECT_FALSE(file.HasTooManyLines());
    }
  }
}

// Texts of some megabytes are split by several threads into one table,
// also after the block grew and when the line limit stops the split inside
// a later share: the lines, their texts, hashes and flags are those of the
// plain split of the same text, and the kept lines end where the first one
// past the limit starts.
TEST(DiffFileRead, LargeTextsSplitAsSmallOnes)
{
  std::mt19937 random(5);
  const wchar_t PIECES[] = L"ab \t\r\n\nxyz\0";
  std::wstring text;
  while (text.size() < 5000000)
    text += PIECES[random() % (sizeof(PIECES) / sizeof(wchar_t) - 1)];
  text += L"tail without an end";
  std::vector<std::wstring> aExpected = SplitPlainly(text);
  ASSERT_GT(aExpected.size(), 500000u);

  for (int nWay = 0; nWay < 3; ++nWay)
  {
    SCOPED_TRACE(testing::Message() << "way " << nWay);
    // 0: all at once with a length hint; 1: odd pieces and no hint, so the
    // block grows while the second thread splits; 2: a line limit.
    const int nLimit = nWay == 2 ? 400000 : 2000000;
    CDiffFile file(nLimit);
    if (nWay == 1)
    {
      CChunkedReadStream stream(text, 4093);
      file.ReadFileData(&stream, true);
    }
    else
    {
      ReadText(file, text);
    }
    const size_t nLines = std::min(aExpected.size(), static_cast<size_t>(nLimit));
    ASSERT_EQ(file.GetLineCount(), static_cast<int>(nLines));
    EXPECT_EQ(file.HasTooManyLines(), nWay == 2);
    // Every character is one byte: line k + 1 starts after the k-th LF.
    size_t nKeptBytes = text.size();
    if (nWay == 2)
    {
      nKeptBytes = 0;
      for (int k = 0; k < nLimit; ++k)
        nKeptBytes = text.find(L'\n', nKeptBytes) + 1;
    }
    size_t nBytes = 0;
    file.GetLinesBytes(nBytes);
    EXPECT_EQ(nBytes, nKeptBytes);
    for (size_t i = 0; i < nLines; ++i)
    {
      const std::wstring& strLine = aExpected[i];
      ASSERT_EQ(file.GetLineString(static_cast<int>(i)).ToStdWstring(), strLine) << i;
      ASSERT_EQ(file.GetLineHash(static_cast<int>(i)), KOLVEX::TEST::HashOf(strLine)) << i;
    }
  }
}

// A large text is split in segments by several threads and the lines
// crossing their borders are joined afterwards: a CR and its LF parted by a
// border, a border right after an LF, a line over more than a whole segment
// with a tab and a NUL only in the segment it fills, empty lines at a border. The
// texts, hashes, display texts and both flags are those of the plain split.
TEST(DiffFileRead, LinesAcrossSegmentBordersSplitAsSmallOnes)
{
  const size_t SEGMENT = KOLVEX::VCM::CLineSplitter::SEGMENT_BYTES;
  std::wstring text;
  auto fillTo = [&text](size_t nEnd) {
    while (text.size() < nEnd)
      text += text.size() % 7 == 6 ? L'\n' : static_cast<wchar_t>(L'a' + text.size() % 26);
  };
  fillTo(SEGMENT - 1);
  text += L"\r\n";  // CR at the end of the first segment, LF opening the next
  fillTo(2 * SEGMENT - 1);
  text += L"\n";    // the second segment ends with a line end
  text += L"start of a long line";
  text += std::wstring(SEGMENT / 2, L'x') + L"\t" + std::wstring(SEGMENT / 4, L'y') + L'\0' + std::wstring(SEGMENT, L'z');
  text += L"\r\n\n\n";
  fillTo(6 * SEGMENT + 3);
  text += L"\n\nlast line, no end";
  const std::vector<std::wstring> aExpected = SplitPlainly(text);
  const size_t nLong = static_cast<size_t>(
    std::find_if(aExpected.begin(), aExpected.end(), [](const std::wstring& s) { return s.find(L'\t') != s.npos; }) -
    aExpected.begin());
  ASSERT_LT(nLong, aExpected.size());

  // Read for display the long line is cut, which alone makes it a copy; read
  // for the merge it is whole, and only its tab and NUL make it one.
  for (bool bDisplay : {true, false})
  {
    SCOPED_TRACE(bDisplay ? "display" : "merge");
    const size_t nCut = bDisplay ? static_cast<size_t>(CDiffFile::DEFAULT_MAX_LINE_LENGTH) : std::wstring::npos;
    CDiffFile file;
    ReadText(file, text, bDisplay);
    ASSERT_EQ(file.GetLineCount(), static_cast<int>(aExpected.size()));
    EXPECT_EQ(file.HasLongLine(), bDisplay);
    EXPECT_FALSE(file.HasTooManyLines());
    file.ExpandTabs(4);
    for (size_t i = 0; i < aExpected.size(); ++i)
    {
      const int nLine = static_cast<int>(i);
      const std::wstring& strLine = aExpected[i];
      ASSERT_EQ(file.GetLineString(nLine).ToStdWstring(), strLine) << i;
      ASSERT_EQ(file.GetLineHash(nLine), KOLVEX::TEST::HashOf(strLine)) << i;
      std::wstring strDisplay = strLine;
      size_t nTab = strDisplay.find(L'\t');
      if (nTab != std::wstring::npos)
        strDisplay.replace(nTab, 1, std::wstring(4 - nTab % 4, L' '));
      std::replace(strDisplay.begin(), strDisplay.end(), L'\0', static_cast<wchar_t>(0xFFFD));
      ASSERT_EQ(file.GetLineText(nLine, true).GetString().ToStdWstring(), strDisplay.substr(0, nCut)) << i;
    }
  }
}

TEST(DiffFileRead, NoStreamGivesNoLines)
{
  CDiffFile file;
  ReadText(file, L"a\nb\n");
  file.ReadFileData(nullptr, true);
  EXPECT_EQ(file.GetLineCount(), 0);
}

TEST(DiffFileRead, ASecondReadReplacesLinesAndFlags)
{
  CDiffFile file(10, 20);
  std::wstring text;
  for (int i = 0; i < 11; ++i)
    text += std::wstring(25, L'a' + i) + L"\n";
  ReadText(file, text);
  ASSERT_EQ(file.GetLineCount(), 10);
  ASSERT_TRUE(file.HasLongLine());
  ASSERT_TRUE(file.HasTooManyLines());

  ReadText(file, L"short");
  EXPECT_EQ(DisplayLines(file), std::vector<std::wstring>{L"short"});
  EXPECT_FALSE(file.HasLongLine());
  EXPECT_FALSE(file.HasTooManyLines());
  EXPECT_THROW(file.GetLineText(1, true), KOLVEX::EArrayIndexOutOfRange);
  EXPECT_THROW(file.GetLineText(-1, false), KOLVEX::EArrayIndexOutOfRange);
}

TEST(DiffFileCuts, DisplayCutKeepsTheWholeText)
{
  CDiffFile file(10, 20);
  const std::wstring strLong = L"abcdefghijklmnopqrstu";
  ReadText(file, L"ok\n" + strLong + L"\n");
  EXPECT_TRUE(file.HasLongLine());
  EXPECT_EQ(file.GetLineText(1, true).GetString().ToStdWstring(), strLong.substr(0, 20));
  EXPECT_EQ(file.GetLineText(1, false).GetString().ToStdWstring(), strLong);
  EXPECT_EQ(file.GetLineLength(1), 21);
  EXPECT_EQ(file.GetLineText(0, true).GetString(), "ok");
}

TEST(DiffFileCuts, ReadingForTheMergeCutsNothing)
{
  CDiffFile file(10, 20);
  std::wstring text;
  for (int i = 0; i < 30; ++i)
    text += std::wstring(40, L'x') + L"\t\n";
  ReadText(file, text, false);
  file.ExpandTabs(4);
  EXPECT_EQ(file.GetLineCount(), 30);
  EXPECT_FALSE(file.HasLongLine());
  EXPECT_FALSE(file.HasTooManyLines());
  EXPECT_EQ(file.GetLineText(29, true).GetString().length(), 44u);
}

TEST(DiffFileCuts, ExpandedTextIsCutToo)
{
  CDiffFile file(10, 20);
  ReadText(file, L"\t\t\t\tx");
  EXPECT_FALSE(file.HasLongLine());
  file.ExpandTabs(8);
  EXPECT_TRUE(file.HasLongLine());
  EXPECT_EQ(file.GetLineText(0, true).GetString(), wxString(20, L' '));
  file.ExpandTabs(1);
  EXPECT_FALSE(file.HasLongLine());
  EXPECT_EQ(file.GetLineText(0, true).GetString(), "    x");
}

TEST(DiffFileCuts, DefaultLineLimit)
{
  const int nLimit = CDiffFile::DEFAULT_MAX_LINES;
  std::wstring text(static_cast<size_t>(nLimit) + 1, L'\n');
  CDiffFile file;
  ReadText(file, text);
  EXPECT_EQ(file.GetLineCount(), nLimit);
  EXPECT_TRUE(file.HasTooManyLines());

  text.pop_back();
  ReadText(file, text);
  EXPECT_EQ(file.GetLineCount(), nLimit);
  EXPECT_FALSE(file.HasTooManyLines()) << "exactly the limit is complete";
}

struct TTabCase
{
  std::wstring strText;
  unsigned short nWidth;
  std::wstring strDisplay;
};

TEST(DiffFileTabs, ExpandToTheNextStop)
{
  const TTabCase cases[] = {
    {L"a\tb", 4, L"a   b"},
    {L"\tx", 4, L"    x"},
    {L"abcd\te", 4, L"abcd    e"},
    {L"a\tb", 8, L"a       b"},
    {L"a\tb", 0, L"a\tb"},
    {L"ab\t\tc", 3, L"ab    c"},
  };
  for (const TTabCase& c : cases)
  {
    CDiffFile file;
    ReadText(file, c.strText);
    file.ExpandTabs(c.nWidth);
    EXPECT_EQ(file.GetLineText(0, true).GetString().ToStdWstring(), c.strDisplay) << c.nWidth;
    EXPECT_EQ(file.GetLineText(0, false).GetString().ToStdWstring(), c.strText) << c.nWidth;
  }
}

TEST(DiffFileTabs, ExpandingAgainStartsFromTheTextAsRead)
{
  CDiffFile file;
  ReadText(file, L"a\tb\nplain\n");
  file.ExpandTabs(8);
  file.ExpandTabs(4);
  EXPECT_EQ(file.GetLineText(0, true).GetString(), "a   b");
  file.ExpandTabs(4);
  EXPECT_EQ(file.GetLineText(0, true).GetString(), "a   b");
  file.ExpandTabs(0);
  EXPECT_EQ(file.GetLineText(0, true).GetString(), "a\tb");
  EXPECT_EQ(file.GetLineText(1, true).GetString(), "plain");
}

TEST(DiffFileNul, ShownButKeptWhole)
{
  CDiffFile file;
  ReadText(file, std::wstring(L"a\0b\n", 4));
  EXPECT_EQ(file.GetLineLength(0), 3);
  EXPECT_EQ(file.GetLineString(0).ToStdWstring(), std::wstring(L"a\0b", 3));
  EXPECT_EQ(file.GetLineText(0, true).GetString().ToStdWstring(), L"a\xFFFD" L"b");
}

TEST(DiffFileHash, NormalisedTextsFollowTheSettings)
{
  struct TCase
  {
    bool bWhitespace;
    bool bCase;
    std::wstring strExpected;
  };
  const TCase cases[] = {
    {false, false, L" aB\t\xE9 c"},
    {true, false, L"aB\xE9" L"c"},
    {false, true, L" AB\t\xE9 C"},
    {true, true, L"AB\xE9" L"C"},
  };
  for (const TCase& c : cases)
  {
    CDiffFile file;
    ReadText(file, L" aB\t\xE9 c\n");
    file.GenerateHash(c.bWhitespace, c.bCase);
    ASSERT_TRUE(file.HasHashes());
    size_t nLength = 0;
    const char* pText = file.GetMatchText(0, nLength);
    EXPECT_EQ(std::string(pText, nLength), KOLVEX::TEST::Utf8(c.strExpected));
    EXPECT_EQ(file.GetLineHash(0), KOLVEX::TEST::HashOf(c.strExpected));
  }
}

// A file of many lines is hashed in shares on several threads: every line's
// hash is still the hash of its own normalised text, the longest line's
// included, whichever share it falls in.
TEST(DiffFileHash, LargeFilesHashEveryLineOnItsOwnText)
{
  std::mt19937 random(11);
  const wchar_t PIECES[] = L"aBc \t\xE9Z";
  std::wstring text;
  std::vector<std::wstring> aLines;
  for (int i = 0; i < 300000; ++i)
  {
    std::wstring strLine;
    size_t nLength = i == 250000 ? 3000 : random() % 12;
    for (size_t k = 0; k < nLength; ++k)
      strLine += PIECES[random() % (sizeof(PIECES) / sizeof(wchar_t) - 1)];
    aLines.push_back(strLine);
    text += strLine + L"\n";
  }
  CDiffFile file;
  ReadText(file, text);
  file.GenerateHash(true, true);
  ASSERT_EQ(file.GetLineCount(), static_cast<int>(aLines.size()));
  for (size_t i = 0; i < aLines.size(); ++i)
  {
    std::wstring strNormal;
    for (wchar_t c : aLines[i])
    {
      if (c != L' ' && c != L'\t')
        strNormal += (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
    }
    ASSERT_EQ(file.GetLineHash(static_cast<int>(i)), KOLVEX::TEST::HashOf(strNormal)) << i;
  }
}

// Wide characters are held as UTF-8 and widened back when asked for: every
// value a wide stream can deliver comes back as it was, those without a
// UTF-8 form of their own (surrogates, values beyond Unicode, negative ones)
// included, and counts as one character.
TEST(DiffFileRead, EveryWideValueComesBackAsRead)
{
  const uint32_t VALUES[] = {0x7F,     0x80,       0x7FF,      0x800,      0xD800,     0xDFFF,    0xFFFD,
                             0xFFFF,   0x10000,    0x10FFFF,   0x110000,   0x1FFFFF,   0x200000,  0x3FFFFFF,
                             0x4000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE, 0xFFFFFFFF};
  std::wstring strLine;
  for (uint32_t nValue : VALUES)
    strLine += static_cast<wchar_t>(nValue);
  strLine += L"\tend";
  CDiffFile file;
  ReadText(file, strLine + L"\n" + strLine);
  ASSERT_EQ(file.GetLineCount(), 2);
  for (int nLine = 0; nLine < 2; ++nLine)
  {
    EXPECT_EQ(file.GetLineString(nLine).ToStdWstring(), strLine);
    EXPECT_EQ(file.GetLineLength(nLine), static_cast<int>(strLine.size()));
    EXPECT_EQ(file.GetLineText(nLine, false).GetString().ToStdWstring(), strLine);
  }
}
