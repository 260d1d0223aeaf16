// The file streams' modes and conversions, and the read-only switch.

#include "StreamBytes.h"
#include "TempDir.h"
#include "VFHFileReadStream.h"
#include "VFHFileWriteStream.h"
#include "VFHMakeFileReadOnly.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace KOLVEX;

namespace {

using TEST::AsWide;
using TEST::Drain;
using TEST::ReadBytes;
using TEST::WriteBytes;

// Returns 516 bytes: the values 0 to 255, CR LF CR LF, then 0 to 255 again. A stream that stops at
// a NUL, translates line ends or treats 0x1A as an end gives a different string, so one comparison
// finds it. The result holds NULs and must be handled with its length, not as a C string.
std::string AllByteValuesWithCRLF()
{
  std::string strBytes;
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int i = 0; i < 256; ++i)
    strBytes += static_cast<char>(i);
  return strBytes + "\r\n\r\n" + strBytes;
}

// SetEncoding comes after Open and before the first read, and the rows with a mark expect the same
// text as those without: the mark is taken as a sign of the encoding and not delivered as a
// character.
TEST(FileReadStream, TextIsDecodedFromTheRecordsEncoding)
{
  struct TCase
  {
    const char* pszName;
    std::string strBytes;
    VFH::TEncoding nFrom;
  };
  const std::wstring strExpected = L"caf\u00e9 \u20ac\n";
  // The UTF-16 row gives its length, 2 bytes of mark and 7 units of 2 bytes, since a plain literal
  // would end at the first NUL. The UTF-8 mark is a literal of its own because the "ca" after it
  // would be read as more hex digits of \xBF.
  const TCase aCases[] = {
    {"utf-8", "caf\xC3\xA9 \xE2\x82\xAC\n", VFH::encUTF8},
    {"utf-8 with mark", "\xEF\xBB\xBF" "caf\xC3\xA9 \xE2\x82\xAC\n", VFH::encUTF8},
    {"system", "caf\xC3\xA9 \xE2\x82\xAC\n", VFH::encSystem},
    {"utf-16 with mark", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0 \0\xAC\x20\n\0", 16), VFH::encUTF16},
    {"automatic, utf-8", "caf\xC3\xA9 \xE2\x82\xAC\n", VFH::encAutoDetect},
  };
  TEST::CTempDir dir;
  for (const TCase& c : aCases)
  {
    WriteBytes(dir.File("f"), c.strBytes);
    VFH::CFileReadStream stream;
    ASSERT_TRUE(stream.Open(dir.File("f"), VFH::CFileReadStream::OPEN_TEXT)) << c.pszName;
    stream.SetEncoding(c.nFrom, VFH::encWide);
    EXPECT_EQ(AsWide(Drain(stream)), strExpected) << c.pszName;
  }
  // 0xE9 followed by a line feed is not valid UTF-8, so automatic detection has to settle on a
  // single-byte encoding, in which 0xE9 is the same e with an acute accent.
  WriteBytes(dir.File("latin"), "caf\xE9\n");
  VFH::CFileReadStream latin;
  ASSERT_TRUE(latin.Open(dir.File("latin"), VFH::CFileReadStream::OPEN_TEXT));
  latin.SetEncoding(VFH::encAutoDetect, VFH::encWide);
  EXPECT_EQ(AsWide(Drain(latin)), L"caf\u00e9\n");
}

// What a reader may take instead of reading a stream again: only the same
// file, read the same way, and not yet read from.
TEST(FileReadStream, TellsTheSameSourceByTheOpenFile)
{
  TEST::CTempDir dir;
  WriteBytes(dir.File("f"), "a\nb\n");
  WriteBytes(dir.File("copy"), "a\nb\n");
  // A hard link gives the same file a second name, so its row passes only if the comparison looks
  // at the open file and not at the path.
  ASSERT_EQ(::link((dir.GetPath() + "/f").c_str(), (dir.GetPath() + "/link").c_str()), 0);
  struct TCase
  {
    const char* pszName;
    const char* pszOther;
    unsigned int nMode;
    VFH::TEncoding nFrom;
    bool bReadFirst;
    bool bSame;
  };
  // The first two rows are the same source; each later row changes one thing, so a wrong answer
  // points at the condition that was missed.
  const TCase aCases[] = {
    {"the same path", "f", VFH::CFileReadStream::OPEN_TEXT, VFH::encAutoDetect, false, true},
    {"a second link to the file", "link", VFH::CFileReadStream::OPEN_TEXT, VFH::encAutoDetect, false, true},
    {"another file with the same bytes", "copy", VFH::CFileReadStream::OPEN_TEXT, VFH::encAutoDetect, false, false},
    {"another mode", "f", VFH::CFileReadStream::OPEN_BINARY, VFH::encAutoDetect, false, false},
    {"another encoding", "f", VFH::CFileReadStream::OPEN_TEXT, VFH::encUTF8, false, false},
    {"read from already", "f", VFH::CFileReadStream::OPEN_TEXT, VFH::encAutoDetect, true, false},
  };
  for (const TCase& c : aCases)
  {
    VFH::CFileReadStream read;
    ASSERT_TRUE(read.Open(dir.File("f"), VFH::CFileReadStream::OPEN_TEXT)) << c.pszName;
    read.SetEncoding(VFH::encAutoDetect, VFH::encWide);
    // The stream passed as the argument has been read to its end; only the one that is asked must
    // still be at its start.
    Drain(read);
    VFH::CFileReadStream other;
    ASSERT_TRUE(other.Open(dir.File(c.pszOther), c.nMode)) << c.pszName;
    other.SetEncoding(c.nFrom, VFH::encWide);
    // One byte is enough to move the stream off its start and turn the answer to false.
    if (c.bReadFirst)
    {
      char aByte[1];
      other.Read(aByte, 1, true);
    }
    EXPECT_EQ(other.IsSameSourceAs(read), c.bSame) << c.pszName;
    // A stream is not its own source, even in the rows where it has not been read from.
    EXPECT_FALSE(other.IsSameSourceAs(other)) << c.pszName;
  }
  VFH::CFileReadStream stream;
  ASSERT_TRUE(stream.Open(dir.File("f"), VFH::CFileReadStream::OPEN_TEXT));
  VFH::CReadStream empty;
  // A plain CReadStream has no file behind it, and the answer is false whichever of the two is
  // asked.
  EXPECT_FALSE(stream.IsSameSourceAs(empty));
  EXPECT_FALSE(empty.IsSameSourceAs(stream));
}

TEST(FileReadStream, BinaryDeliversTheBytesAndFinishRewinds)
{
  TEST::CTempDir dir;
  const std::string strBytes = AllByteValuesWithCRLF();
  WriteBytes(dir.File("b"), strBytes);
  VFH::CFileReadStream stream;
  ASSERT_TRUE(stream.Open(dir.File("b"), VFH::CFileReadStream::OPEN_BINARY));
  // A text encoding on a binary stream changes nothing.
  stream.SetEncoding(VFH::encUTF8, VFH::encWide);
  EXPECT_EQ(Drain(stream), strBytes);
  // At the end of the file a read of no bytes into a null buffer returns 0.
  EXPECT_EQ(stream.Read(nullptr, 0, false), 0u);
  stream.Finish();
  EXPECT_EQ(Drain(stream), strBytes);
  VFH::CFileReadStream missing;
  // A missing file and a directory both fail to open, and a stream that never opened drains as
  // empty.
  EXPECT_FALSE(missing.Open(dir.File("none"), VFH::CFileReadStream::OPEN_TEXT));
  EXPECT_FALSE(missing.Open(wxString::FromUTF8(dir.GetPath()), VFH::CFileReadStream::OPEN_TEXT));
  EXPECT_EQ(Drain(missing), "");
}

TEST(FileWriteStream, WideBytesAreEncodedEvenWhenABlockSplitsACharacter)
{
  TEST::CTempDir dir;
  const std::wstring strText = L"\u00e9t\u00e9 \u20ac\n";
  const std::string strWide(reinterpret_cast<const char*>(strText.data()), strText.size() * sizeof(wchar_t));
  struct TCase
  {
    VFH::TEncoding nTo;
    std::string strExpected;
  };
  // The text has 6 characters. Latin-1 has no euro sign, so a question mark takes its place, and
  // the UTF-16 row expects 6 units in 12 bytes with no mark before them.
  const TCase aCases[] = {
    {VFH::encUTF8, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\n"},
    {VFH::encLatin1, "\xE9t\xE9 ?\n"},
    {VFH::encUTF16, std::string("\xE9\0t\0\xE9\0 \0\xAC\x20\n\0", 12)},
  };
  for (const TCase& c : aCases)
  {
    VFH::CFileWriteStream stream;
    ASSERT_TRUE(stream.Open(dir.File("w"), VFH::CFileWriteStream::OPEN_TEXT, 0));
    stream.SetEncoding(VFH::encWide, c.nTo);
    // Blocks of 3 bytes never match a wide character. With a four-byte wchar_t the first block
    // ends inside the first character, and the second brings its last byte and two of the next, so
    // the stream must keep the incomplete part between calls.
    for (size_t i = 0; i < strWide.size(); i += 3)
      stream.Write(strWide.data() + i, std::min<size_t>(3, strWide.size() - i));
    // The stream is closed before the file is read back, so the comparison does not depend on what
    // is still buffered.
    stream.Close();
    EXPECT_EQ(ReadBytes(dir.File("w")), c.strExpected) << c.nTo;
  }
  // Binary: byte for byte, whatever the pair says.
  const std::string strBytes = AllByteValuesWithCRLF();
  VFH::CFileWriteStream binary;
  ASSERT_TRUE(binary.Open(dir.File("bin"), 0, 0));
  binary.SetEncoding(VFH::encWide, VFH::encBinary);
  binary.Write(strBytes.data(), strBytes.size());
  binary.Close();
  EXPECT_EQ(ReadBytes(dir.File("bin")), strBytes);
}

TEST(MakeFileReadOnly, TakesEveryWriteBitAndKeepsTheRest)
{
  TEST::CTempDir dir;
  WriteBytes(dir.File("f"), "x");
  // The mode is set outright so that the umask has no say in it. Taking the write bits 0222 from
  // 0774 leaves 0554, with the execute bits as they were.
  ASSERT_EQ(::chmod(dir.File("f").utf8_str(), 0774), 0);
  EXPECT_TRUE(VFH::MakeFileReadOnly(dir.File("f")));
  struct stat tInfo;
  ASSERT_EQ(::stat(dir.File("f").utf8_str(), &tInfo), 0);
  EXPECT_EQ(tInfo.st_mode & 07777, 0554u);
  EXPECT_FALSE(VFH::MakeFileReadOnly(dir.File("missing")));
}

} // namespace
