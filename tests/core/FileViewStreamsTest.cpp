// What the file view preparation asks of the core's streams: the open
// flags, the raw and text option bits, line reading, rewinding, the
// encoding detection and new temporary names.

#include "StreamBytes.h"
#include "TempDir.h"
#include "VCMFileEncoding.h"
#include "VCMTempFilePath.h"
#include "VFHFileReadStream.h"
#include "VFHFileWriteStream.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace KOLVEX;

namespace {

using TEST::AsWide;
using TEST::Drain;
using TEST::ReadBytes;
using TEST::WriteBytes;

// Gives the memory of the characters as bytes, without a terminator, so the size and byte order
// are those of the platform's wchar_t. Expected values built with it are right only for files
// written and read on the same platform.
std::string WideBytes(const std::wstring& strText)
{
  return std::string(reinterpret_cast<const char*>(strText.data()), strText.size() * sizeof(wchar_t));
}

// The mark and five units, "ab", a line feed and "cd", make 12 bytes. The length is given because
// the text holds NULs.
const std::string UTF16_TEXT("\xFF\xFE" "a\0b\0\n\0c\0d\0", 12);

// The third argument is the encoding to answer when the bytes are not valid UTF-8 or the file
// cannot be read; here it is Latin-1.
TEST(FileEncodingType, FirstBytesDecide)
{
  struct TCase
  {
    const char* pszName;
    std::string strBytes;
    VFH::TEncoding nExpected;
    bool bMark;
  };
  // The rows with a UTF-16 mark hold NULs as well, so the mark must be looked at before the test
  // for binary bytes. Tab, form feed and escape still count as text, while 0x01 and 0x08 make the
  // file binary. An empty file is UTF-8.
  const TCase aCases[] = {
    {"utf-16 little-endian mark", UTF16_TEXT, VFH::encUTF16, true},
    {"utf-16 big-endian mark", std::string("\xFE\xFF\0a", 4), VFH::encUTF16, true},
    {"utf-8 mark", "\xEF\xBB\xBF" "caf\xC3\xA9", VFH::encUTF8, true},
    {"ascii", "plain text\twith\r\nends\f\x1B[0m\n", VFH::encUTF8, false},
    {"valid utf-8", "caf\xC3\xA9 \xE2\x82\xAC", VFH::encUTF8, false},
    {"latin-1", "caf\xE9", VFH::encLatin1, false},
    {"a nul", std::string("ab\0cd", 5), VFH::encBinary, false},
    {"a control byte", "ab\x01" "cd", VFH::encBinary, false},
    {"a backspace", "ab\x08" "cd", VFH::encBinary, false},
    {"empty", "", VFH::encUTF8, false},
  };
  TEST::CTempDir dir;
  for (const TCase& c : aCases)
  {
    WriteBytes(dir.File("f"), c.strBytes);
    // The flag starts as the opposite of what is expected, so a call that leaves it alone fails in
    // each row.
    bool bMark = !c.bMark;
    EXPECT_EQ(VCM::GetFileEncodingType(dir.File("f"), false, VFH::encLatin1, VCM::CHECK_ALL, &bMark), c.nExpected)
      << c.pszName;
    EXPECT_EQ(bMark, c.bMark) << c.pszName;
  }
  // A file that does not exist gives the encoding passed in, and the pointer for the mark may be
  // null.
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("none"), false, VFH::encLatin1, VCM::CHECK_ALL, nullptr),
            VFH::encLatin1);
}

TEST(FileEncodingType, OnlyTheChecksAskedForAndTheFirst64KBUnlessWhole)
{
  TEST::CTempDir dir;
  WriteBytes(dir.File("nul"), std::string("ab\0", 3));
  // A NUL is valid in UTF-8, so without the binary check this file passes as UTF-8.
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("nul"), false, VFH::encLatin1, VCM::CHECK_UTF8, nullptr), VFH::encUTF8);
  WriteBytes(dir.File("marked"), UTF16_TEXT);
  // With the binary check alone the UTF-16 mark is not considered, and the NULs in the text
  // decide.
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("marked"), false, VFH::encLatin1, VCM::CHECK_BINARY, nullptr),
            VFH::encBinary);
  // A NUL past the first 64 KB, and a character the limit cuts in two.
  std::string strLate(65535, 'a');
  // The first byte of the character lands at offset 65535, the last one within 64 KB; its second
  // byte is at 65536 and the NUL at 65537.
  strLate += "\xC3\xA9";
  strLate += std::string("\0", 1);
  WriteBytes(dir.File("late"), strLate);
  // The limited read ends on a lone 0xC3, which counts as a cut character and not as an error, so
  // the answer stays UTF-8. The whole read below gets to the NUL and answers binary.
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("late"), false, VFH::encLatin1, VCM::CHECK_ALL, nullptr), VFH::encUTF8);
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("late"), true, VFH::encLatin1, VCM::CHECK_ALL, nullptr), VFH::encBinary);
  // A broken sequence inside the first 64 KB is no cut character.
  WriteBytes(dir.File("broken"), std::string(100, 'a') + "\xC3" + std::string(100, 'a'));
  // Here 0xC3 is followed by an ordinary letter, which no further byte could make valid, so the
  // encoding passed in is the answer.
  EXPECT_EQ(VCM::GetFileEncodingType(dir.File("broken"), false, VFH::encLatin1, VCM::CHECK_ALL, nullptr),
            VFH::encLatin1);
}

TEST(FileReadStream, DisplayAndWrittenFlagsReadTextLikeTheTextMode)
{
  struct TCase
  {
    unsigned int nMode;
    std::string strBytes;
    VFH::TEncoding nFrom;
  };
  // The rows store the same five characters in different encodings, so one expected text serves
  // them all.
  const TCase aCases[] = {
    {VFH::CFileReadStream::OPEN_TEXT_ENCODED, "caf\xC3\xA9\n", VFH::encUTF8},
    {VFH::CFileReadStream::OPEN_TEXT_ENCODED, "caf\xE9\n", VFH::encLatin1},
    {VFH::CFileReadStream::OPEN_TEXT_WRITTEN, std::string("\xFF\xFE" "c\0a\0f\0\xE9\0\n\0", 12), VFH::encUTF16},
    {VFH::CFileReadStream::OPEN_TEXT_WRITTEN, WideBytes(L"caf\u00e9\n"), VFH::encWide},
    {VFH::CFileReadStream::OPEN_TEXT, "caf\xE9\n", VFH::encAutoDetect},
  };
  EXPECT_EQ(VFH::CFileReadStream::OPEN_TEXT_ENCODED, 4097u);
  // 4129 is 4097 with the bit 0x20 added. The values are pinned because a caller may pass the
  // flags as plain numbers.
  EXPECT_EQ(VFH::CFileReadStream::OPEN_TEXT_WRITTEN, 4129u);
  TEST::CTempDir dir;
  for (const TCase& c : aCases)
  {
    WriteBytes(dir.File("f"), c.strBytes);
    VFH::CFileReadStream stream;
    ASSERT_TRUE(stream.Open(dir.File("f"), c.nMode));
    stream.SetEncoding(c.nFrom, VFH::encWide);
    // The stream must know that it delivers wide characters before the first read, since a caller
    // has to choose how to take the bytes.
    EXPECT_TRUE(stream.DeliversWide()) << c.nMode << " " << c.nFrom;
    EXPECT_EQ(AsWide(Drain(stream)), L"caf\u00e9\n") << c.nMode << " " << c.nFrom;
  }
}

TEST(FileWriteStream, EachFlagWritesWhatItsEncodingsSay)
{
  struct TCase
  {
    unsigned int nFlags;
    VFH::TEncoding nFrom;
    VFH::TEncoding nTo;
    std::string strExpected;
  };
  const std::wstring strText = L"\u00e9t\u00e9\r\n";
  // Each expected value ends with one line feed more than the text. In the wide dump it is a whole
  // wide character; in the binary and copy rows it is a single byte, so those files are not a
  // whole number of characters long.
  const TCase aCases[] = {
    {VFH::CFileWriteStream::OPEN_DUMP, VFH::encWide, VFH::encWide, WideBytes(strText + L"\n")},
    {VFH::CFileWriteStream::OPEN_BINARY, VFH::encBinary, VFH::encBinary, WideBytes(strText) + "\n"},
    {VFH::CFileWriteStream::OPEN_TEXT_ENCODED, VFH::encWide, VFH::encLatin1, "\xE9t\xE9\r\n\n"},
    {VFH::CFileWriteStream::OPEN_COPY, VFH::encBinary, VFH::encBinary, WideBytes(strText) + "\n"},
  };
  TEST::CTempDir dir;
  for (const TCase& c : aCases)
  {
    // Each empties what an earlier case left.
    WriteBytes(dir.File("out"), std::string(200, 'x'));
    VFH::CFileWriteStream file;
    // The 200 bytes already there are more than a row writes, so an Open that did not empty the
    // file would leave some of them behind in the comparison.
    ASSERT_TRUE(file.Open(dir.File("out"), c.nFlags, 0)) << c.nFlags;
    file.SetEncoding(c.nFrom, c.nTo);
    // WriteLine takes a count of characters and converts them, and its last argument asks for a
    // line feed at the end. Write takes a count of bytes, hence the factor sizeof(wchar_t) below.
    if (c.nTo == VFH::encLatin1 || c.nTo == VFH::encWide)
      file.WriteLine(strText.data(), strText.size(), true);
    else
    {
      file.Write(strText.data(), strText.size() * sizeof(wchar_t));
      file.Write("\n", 1);
    }
    file.Close();
    EXPECT_EQ(ReadBytes(dir.File("out")), c.strExpected) << c.nFlags;
  }
  // The dump reads back as the wide text it was.
  VFH::CFileReadStream dump;
  VFH::CFileWriteStream file;
  ASSERT_TRUE(file.Open(dir.File("dump"), VFH::CFileWriteStream::OPEN_DUMP, 0));
  file.SetEncoding(VFH::encWide, VFH::encWide);
  file.WriteLine(strText.data(), strText.size(), false);
  file.Close();
  ASSERT_TRUE(dump.Open(dir.File("dump"), VFH::CFileReadStream::OPEN_TEXT_WRITTEN));
  dump.SetEncoding(VFH::encWide, VFH::encWide);
  EXPECT_EQ(AsWide(Drain(dump)), strText);
}

TEST(ReadStreamOptions, RawDeliversTheStoredBytesAndTextComesBackFromTheStart)
{
  TEST::CTempDir dir;
  WriteBytes(dir.File("u16"), UTF16_TEXT);
  VFH::CFileReadStream file;
  ASSERT_TRUE(file.Open(dir.File("u16"), VFH::CFileReadStream::OPEN_TEXT_ENCODED));
  file.SetEncoding(VFH::encUTF16, VFH::encWide);
  VFH::CMemReadStream memory(UTF16_TEXT.data(), UTF16_TEXT.size(), false);
  memory.SetEncoding(VFH::encUTF16, VFH::encWide);
  // The file and the memory stream hold the same bytes and encodings, and must answer alike
  // through the base class.
  VFH::CReadStream* aStreams[] = {&file, &memory};
  for (VFH::CReadStream* pStream : aStreams)
  {
    EXPECT_EQ(pStream->GetOptionBits(), 0x09u);
    char c[4];
    // Four bytes are taken first so that the stream stands inside its text when the options
    // change. The full text expected afterwards shows that the change went back to the start.
    ASSERT_EQ(pStream->Read(c, sizeof(c), true), 4u);
    // The first argument holds the bits to set and the second those to clear, which turns 0x09
    // into 0x40. With conversion off, the stream also declines to deliver UTF-8.
    pStream->SetOptionBits(VFH::CReadStream::OPT_RAW, VFH::CReadStream::OPT_TEXT | VFH::CReadStream::OPT_CONVERT);
    EXPECT_EQ(pStream->GetOptionBits(), 0x40u);
    EXPECT_FALSE(pStream->DeliversWide());
    EXPECT_FALSE(pStream->DeliverUTF8());
    EXPECT_EQ(Drain(*pStream), UTF16_TEXT) << "the mark is part of the stored bytes";
    pStream->SetOptionBits(VFH::CReadStream::OPT_TEXT | VFH::CReadStream::OPT_CONVERT, VFH::CReadStream::OPT_RAW);
    EXPECT_TRUE(pStream->DeliversWide());
    EXPECT_EQ(AsWide(Drain(*pStream)), L"ab\ncd");
    // Finish rewinds but keeps the option bits, so the second pass is converted like the first.
    EXPECT_TRUE(pStream->Finish());
    EXPECT_EQ(AsWide(Drain(*pStream)), L"ab\ncd");
  }
}

TEST(ReadStreamOptions, MemoryStreamsWithoutEncodingsStayAsTheyWere)
{
  const std::string strWide = WideBytes(L"x\u20ac");
  VFH::CMemReadStream plain(strWide.data(), strWide.size(), false);
  // Without encodings there is nothing to convert from: the request for UTF-8 is declined and the
  // bytes pass through unchanged.
  EXPECT_FALSE(plain.DeliverUTF8());
  EXPECT_EQ(Drain(plain), strWide);
  const std::string strUTF8 = "\xEF\xBB\xBF" "caf\xC3\xA9";
  VFH::CMemReadStream text(strUTF8.data(), strUTF8.size(), false);
  text.SetEncoding(VFH::encAutoDetect, VFH::encWide);
  // A true answer switches the delivery to UTF-8, with the mark left out. Finish ends that as well
  // as rewinding, so the next pass is wide again.
  EXPECT_TRUE(text.DeliverUTF8());
  EXPECT_EQ(Drain(text), "caf\xC3\xA9");
  EXPECT_TRUE(text.Finish());
  EXPECT_EQ(AsWide(Drain(text)), L"caf\u00e9");
}

// The input has a CR LF, a CR inside a line, an empty line and a last line without a line feed.
// Only the CR right before a line feed is dropped, and the last line is still delivered before
// ReadLine answers false.
TEST(ReadStreamLines, ALineEndsAtLFWithoutTheCRBeforeIt)
{
  const std::string strBytes = "a\r\nb\rc\n\nlast";
  const std::string strWide = WideBytes(L"a\r\nb\rc\n\nlast");
  TEST::CTempDir dir;
  WriteBytes(dir.File("t"), strBytes);
  VFH::CFileReadStream text;
  ASSERT_TRUE(text.Open(dir.File("t"), VFH::CFileReadStream::OPEN_TEXT_ENCODED));
  text.SetEncoding(VFH::encUTF8, VFH::encWide);
  VFH::CFileReadStream binary;
  ASSERT_TRUE(binary.Open(dir.File("t"), VFH::CFileReadStream::OPEN_BINARY));
  VFH::CMemReadStream bytes(strBytes.data(), strBytes.size(), false);
  VFH::CMemReadStream wide(strWide.data(), strWide.size(), false);
  wide.SetEncoding(VFH::encWide, VFH::encWide);
  // Decoded text, raw bytes from a file, raw bytes from memory and wide characters must split into
  // the same four lines.
  VFH::CReadStream* aStreams[] = {&text, &binary, &bytes, &wide};
  for (VFH::CReadStream* pStream : aStreams)
  {
    VCM::CString strLine;
    std::vector<std::wstring> aLines;
    while (pStream->ReadLine(strLine))
      aLines.push_back(strLine.ToStdWstring());
    EXPECT_EQ(aLines, (std::vector<std::wstring>{L"a", L"b\rc", L"", L"last"}));
  }
  // The line is what follows the stream's position, and the rest stays.
  VFH::CMemReadStream rest(strBytes.data(), strBytes.size(), false);
  VCM::CString strLine;
  // The line takes "a", CR and LF, three bytes in all. Whatever ReadLine fetched ahead to find the
  // line feed must still be there for the next Read.
  ASSERT_TRUE(rest.ReadLine(strLine));
  EXPECT_EQ(Drain(rest), "b\rc\n\nlast");
}

TEST(ReadStreamFinish, AnswersWhetherTheStreamIsBackAtItsStart)
{
  TEST::CTempDir dir;
  WriteBytes(dir.File("f"), "abc");
  VFH::CFileReadStream file;
  EXPECT_FALSE(file.Finish()) << "a closed file has no start";
  ASSERT_TRUE(file.Open(dir.File("f"), VFH::CFileReadStream::OPEN_BINARY));
  EXPECT_EQ(Drain(file), "abc");
  EXPECT_TRUE(file.Finish());
  EXPECT_EQ(Drain(file), "abc");
  // A stream with nothing in it is at its start already, so it answers true, unlike the closed
  // file above.
  VFH::CReadStream empty;
  EXPECT_TRUE(empty.Finish());
  VFH::CMemReadStream memory("xy", 2, false);
  EXPECT_EQ(Drain(memory), "xy");
  EXPECT_TRUE(memory.Finish());
  EXPECT_EQ(Drain(memory), "xy");
}

// The default directory is static and outlives a test. Setting it back to empty after each one
// keeps a later test from making names in a directory that belonged to an earlier one.
class DefaultTempFilePathTest : public ::testing::Test
{
protected:
  void TearDown() override { VCM::CTempFilePath::SetDefaultDirectory(VCM::CString()); }
};

TEST_F(DefaultTempFilePathTest, EachNameIsNewAndInTheDefaultDirectory)
{
  TEST::CTempDir dir;
  VCM::CTempFilePath::SetDefaultDirectory(wxString::FromUTF8(dir.GetPath()));
  std::set<std::string> aNames;
  for (int i = 0; i < 50; ++i)
  {
    const std::string strPath = VCM::CTempFilePath().GetPath().ToUTF8String();
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the path begins with the directory.
    EXPECT_EQ(strPath.rfind(dir.GetPath() + "/", 0), 0u) << strPath;
    EXPECT_TRUE(aNames.insert(strPath).second) << strPath;
    struct stat tInfo;
    // The name must not exist yet. lstat does not follow links, so a dangling link under that name
    // would count as taken too.
    EXPECT_NE(::lstat(strPath.c_str(), &tInfo), 0) << strPath;
    // Taken names are never handed out again, also by another program.
    WriteBytes(wxString::FromUTF8(strPath), "taken");
  }
}

TEST_F(DefaultTempFilePathTest, WithoutADirectoryAPrivateOneIsMade)
{
  TEST::CTempDir root;
  const char* pszOld = std::getenv("TMPDIR");
  // The value is copied because setenv may make the pointer from getenv invalid.
  const std::string strOld = pszOld != nullptr ? pszOld : "";
  ::setenv("TMPDIR", root.GetPath().c_str(), 1);
  const std::string strPath = VCM::CTempFilePath().GetPath().ToUTF8String();
  const std::string strDir = VCM::CTempFilePath::GetDefaultDirectory().ToUTF8String();
  // TMPDIR is put back before the checks, since a failed ASSERT returns at once and would leave
  // the changed value to later tests.
  if (pszOld != nullptr)
    ::setenv("TMPDIR", strOld.c_str(), 1);
  else
    ::unsetenv("TMPDIR");
  // The private directory is made once per process; an earlier test may
  // have made it under another TMPDIR.
  EXPECT_EQ(strPath.rfind(strDir + "/", 0), 0u);
  struct stat tInfo;
  ASSERT_EQ(::stat(strDir.c_str(), &tInfo), 0);
  EXPECT_TRUE(S_ISDIR(tInfo.st_mode));
  // Only the owner may list, enter or change the directory.
  EXPECT_EQ(tInfo.st_mode & 0777, 0700u);
}

} // namespace
