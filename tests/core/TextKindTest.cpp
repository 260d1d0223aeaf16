// What a read stream tells of its text once read: the encoding found and
// whether its lines end with LF alone.

#include "TempDir.h"
#include "VCMDiffFile.h"
#include "VFHFileReadStream.h"
#include "VFHMemReadStream.h"
#include "VFHTextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using KOLVEX::TEST::CTempDir;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VFH::CFileReadStream;
using KOLVEX::VFH::CMemReadStream;
using KOLVEX::VFH::CTextCodec;
using KOLVEX::VFH::TEncoding;

namespace {

// The tests write known bytes, read them to the end through a stream and then ask it for its
// encoding and line ends. Each TKindCase row drives one run of FileStreamTellsWhatItRead, where
// CDiffFile does the reading and counts the lines. Other tests call CTextCodec::Resolve directly,
// read a file in small pieces, or use CMemReadStream, which reports the kind it was given. The
// order matters for file streams: open, set the encoding, read everything, then ask.
struct TKindCase
{
  const char* pszName;
  // Rows with zero bytes pass an explicit length, since a plain literal would end at the first
  // zero. The UTF-16 row with CR LF has 10 bytes: 2 for the mark and 2 for each of a, CR, LF and
  // b.
  std::string strBytes;
  // What the stream is told before reading; nEncoding is what it must report afterwards. The two
  // differ only where detection is asked for.
  TEncoding nMode;
  TEncoding nEncoding;
  // True needs at least one LF and no LF directly after a CR, so the empty file and "abc" both
  // give false.
  bool bLFOnly;
  // Text after the last LF counts as a line: "abc" gives 1 and "a\nb\n" gives 2.
  int nLines;
};

// The byte counts place characters exactly. With (1 << 20) - 1 letters in front, \xC3 is at index
// 1048575, the last byte of the first block, and \xA9 opens the second. The literals after a mark
// are split because a hex escape would otherwise take the following "a" as another digit.
const TKindCase KIND_CASES[] = {
  {"UTF-8 with LF", "a\nb\n", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, true, 2},
  {"UTF-8 with CR LF", "a\r\nb\r\n", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, false, 2},
  {"one CR LF among LFs", "a\nb\r\nc\n", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, false, 3},
  {"UTF-8 mark", "\xEF\xBB\xBF" "a\n", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, true, 1},
  {"UTF-16 mark with CR LF", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10), KOLVEX::VFH::encAutoDetect,
   KOLVEX::VFH::encUTF16, false, 2},
  {"UTF-16 mark with LF", std::string("\xFF\xFE" "a\0\n\0", 6), KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF16,
   true, 1},
  {"not UTF-8: ISO 8859-1", "caf\xE9\n", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encLatin1, true, 1},
  {"empty file", "", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, false, 0},
  {"no line break", "abc", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, false, 1},
  {"a lone CR is no line end", "a\rb", KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, false, 1},
  {"said to be UTF-8", "a\r\n", KOLVEX::VFH::encUTF8, KOLVEX::VFH::encUTF8, false, 1},
  {"said to be ISO 8859-1", "a\n", KOLVEX::VFH::encLatin1, KOLVEX::VFH::encLatin1, true, 1},
  {"the system's encoding", "a\n", KOLVEX::VFH::encSystem, KOLVEX::VFH::encSystem, true, 1},
  // Detection reads blocks of a megabyte: a character across the first
  // border, and a byte no UTF-8 has after it.
  {"UTF-8 across a block border", std::string((1 << 20) - 1, 'a') + "\xC3\xA9\n", KOLVEX::VFH::encAutoDetect,
   KOLVEX::VFH::encUTF8, true, 1},
  {"ISO 8859-1 past the first block", std::string((1 << 20) + 5, 'a') + "\xE9\r\n", KOLVEX::VFH::encAutoDetect,
   KOLVEX::VFH::encLatin1, false, 1},
  {"a cut sequence at the very end", std::string((1 << 20) + 1, 'a') + "\xC3", KOLVEX::VFH::encAutoDetect,
   KOLVEX::VFH::encLatin1, false, 1},
  {"a three-byte character across a block border", std::string((1 << 20) - 2, 'a') + "\xE2\x82\xAC\n",
   KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encUTF8, true, 1},
  {"ISO 8859-1 as the first block's last byte", std::string((1 << 20) - 1, 'a') + "\xE9" + std::string(40, 'a'),
   KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encLatin1, false, 1},
  // A mark's bytes where a later block starts are text like any other: the
  // bytes after them are still looked at.
  {"a UTF-8 mark starting a later block", std::string(1 << 20, 'a') + "\xEF\xBB\xBF\xE9\n",
   KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encLatin1, true, 1},
};

class TextKindCases : public ::testing::TestWithParam<TKindCase>
{
};

TEST_P(TextKindCases, FileStreamTellsWhatItRead)
{
  const TKindCase& c = GetParam();
  CTempDir dir;
  const std::string strPath = dir.GetPath() + "/text";
  {
    // The inner scope closes the file before the stream opens it, and binary mode keeps CR LF as
    // written.
    std::ofstream out(strPath, std::ios::binary);
    out.write(c.strBytes.data(), static_cast<std::streamsize>(c.strBytes.size()));
  }
  CFileReadStream stream;
  ASSERT_TRUE(stream.Open(dir.File("text"), CFileReadStream::OPEN_TEXT));
  stream.SetEncoding(c.nMode, KOLVEX::VFH::encWide);
  CDiffFile file;
  // Reading comes before the checks below, because the line ends are known only from bytes already
  // read.
  file.ReadFileData(&stream, false);
  EXPECT_EQ(file.GetLineCount(), c.nLines) << c.pszName;
  EXPECT_EQ(stream.GetEncoding(), c.nEncoding) << c.pszName;
  EXPECT_EQ(stream.IsLFOnly(), c.bLFOnly) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, TextKindCases, ::testing::ValuesIn(KIND_CASES));

// ASCII is passed over in words: a byte no UTF-8 has, and a character of
// two bytes, at every place around their borders.
TEST(TextKind, DetectionFindsABytePlacedAnywhere)
{
  // Offsets 0 to 79 put the byte at each position of ten eight-byte words, and the tails leave it
  // last, nearly last or well before the end.
  for (size_t nAt = 0; nAt < 80; ++nAt)
  {
    for (size_t nTail : {size_t(0), size_t(1), size_t(7), size_t(40)})
    {
      const std::string strBefore(nAt, 'a');
      const std::string strAfter(nTail, 'b');
      // \xE9 would open a three-byte sequence in UTF-8, but a "b" or the end of the text follows,
      // so the text falls back to ISO 8859-1.
      EXPECT_EQ(CTextCodec::Resolve(strBefore + "\xE9" + strAfter, KOLVEX::VFH::encAutoDetect),
                KOLVEX::VFH::encLatin1)
        << nAt << " " << nTail;
      EXPECT_EQ(CTextCodec::Resolve(strBefore + "\xC3\xA9" + strAfter, KOLVEX::VFH::encAutoDetect),
                KOLVEX::VFH::encUTF8)
        << nAt << " " << nTail;
      // A lead byte without its second byte is refused both before a "b" and, with a tail of 0, at
      // the very end.
      EXPECT_EQ(CTextCodec::Resolve(strBefore + "\xC3" + strAfter, KOLVEX::VFH::encAutoDetect),
                KOLVEX::VFH::encLatin1)
        << nAt << " " << nTail;
    }
  }
}

// The line ends are told from the bytes however the reader asks for them:
// a CR LF split between two reads is one.
TEST(TextKind, LineEndsAcrossReadsOfAnySize)
{
  // Only a CR directly before an LF counts against the text. "a\r\r\n" is false through its second
  // CR, while "a\n\r" and "\r\rb\n" stay true because no CR there touches a following LF.
  const struct
  {
    const char* pszText;
    bool bLFOnly;
  } aCases[] = {
    {"a\nb\n", true},      {"a\r\nb\n", false}, {"a\nb\r\n", false}, {"a\rb\n", true}, {"a\r", false},
    {"a\n\r", true},       {"\r\n", false},     {"a\r\r\n", false},  {"\r\rb\n", true}, {"abc", false},
    {"\n\n\n\r\n", false}, {"\n", true},
  };
  CTempDir dir;
  const std::string strPath = dir.GetPath() + "/text";
  for (const auto& c : aCases)
  {
    {
      std::ofstream out(strPath, std::ios::binary);
      out << c.pszText;
    }
    // Pieces of 1 split every CR LF. Pieces of 2 split "a\r\nb\n" after the CR, and 64 takes each
    // text whole. No size may exceed the length of aPiece.
    for (unsigned int nPiece : {1u, 2u, 3u, 64u})
    {
      CFileReadStream stream;
      ASSERT_TRUE(stream.Open(dir.File("text"), CFileReadStream::OPEN_TEXT));
      stream.SetEncoding(KOLVEX::VFH::encUTF8, KOLVEX::VFH::encWide);
      ASSERT_TRUE(stream.DeliverUTF8());
      char aPiece[64];
      std::string strRead;
      // A read of 0 bytes ends the loop, so IsLFOnly is asked only once the whole text has gone
      // by.
      for (unsigned int nGot = 0; (nGot = stream.Read(aPiece, nPiece, false)) > 0;)
        strRead.append(aPiece, nGot);
      EXPECT_EQ(strRead, c.pszText);
      EXPECT_EQ(stream.IsLFOnly(), c.bLFOnly) << c.pszText << " in pieces of " << nPiece;
    }
  }
}

TEST(TextKind, MemoryStreamTellsWhatItIsTold)
{
  const char szText[] = "a\n";
  // The length 2 leaves out the terminating zero. The text ends with LF, yet IsLFOnly is false
  // until SetTextKind, so this stream does not work it out from the bytes.
  CMemReadStream stream(szText, 2, false);
  EXPECT_EQ(stream.GetEncoding(), KOLVEX::VFH::encSystem);
  EXPECT_FALSE(stream.IsLFOnly());
  stream.SetTextKind(KOLVEX::VFH::encLatin1, true);
  EXPECT_EQ(stream.GetEncoding(), KOLVEX::VFH::encLatin1);
  EXPECT_TRUE(stream.IsLFOnly());
}

TEST(TextKind, FinalLineBreak)
{
  const struct
  {
    const wchar_t* pszText;
    bool bBreak;
  } cases[] = {{L"", false}, {L"a", false}, {L"a\n", true}, {L"a\r\n", true}, {L"\n", true}, {L"a\nb", false}};
  for (const auto& c : cases)
  {
    const std::wstring strText = c.pszText;
    // The length is in bytes, hence the factor: L"a\n" is 8 bytes where wchar_t has 4. L"" gives a
    // length of 0 and must report no final break.
    CMemReadStream stream(strText.data(), strText.size() * sizeof(wchar_t), false);
    CDiffFile file;
    file.ReadFileData(&stream, false);
    EXPECT_EQ(file.HasFinalLineBreak(), c.bBreak) << static_cast<int>(strText.size());
  }
}

} // namespace
