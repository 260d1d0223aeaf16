// What the text editor asks of the streams: text mode turning CR LF into
// LF (also when a read ends between the two), the first line end and the
// byte-order mark of what was read, CR LF writing that never doubles a CR,
// UTF-16 written in the byte order of its mark, and strict writing that
// refuses a character the encoding cannot hold.

#include "StreamBytes.h"
#include "TempDir.h"
#include "VFHEncodingError.h"
#include "VFHFileReadStream.h"
#include "VFHFileWriteStream.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <string>

using namespace KOLVEX;

namespace {

// The wide text the stream delivers, read in requests of nRequest bytes.
std::wstring ReadWide(VFH::CReadStream& stream, unsigned int nRequest)
{
  // Reads until a request delivers 0 bytes, so a stream must not return 0 while text is still to
  // come, even if all it has at hand is a CR whose successor it does not know yet.
  std::wstring strText;
  std::string strBuffer(nRequest, '\0');
  for (unsigned int n = stream.Read(&strBuffer[0], nRequest, false); n != 0;
       n = stream.Read(&strBuffer[0], nRequest, false))
  {
    // Each read must end on a whole wide character; the division below would drop the bytes of a
    // partial one.
    EXPECT_EQ(n % sizeof(wchar_t), 0u);
    strText.append(reinterpret_cast<const wchar_t*>(strBuffer.data()), n / sizeof(wchar_t));
  }
  return strText;
}

// The caller supplies the stream, because the line end, mark and encoding found are asked of it
// after the text has been read.
std::wstring ReadFile(const wxString& strPath, VFH::TEncoding eEncoding, bool bTextMode, unsigned int nRequest,
                      VFH::CFileReadStream& stream)
{
  EXPECT_TRUE(stream.Open(strPath, VFH::CFileReadStream::OPEN_TEXT_ENCODED));
  // Encoding and text mode are set after opening and before the first read, so they hold for the
  // whole text.
  stream.SetEncoding(eEncoding, VFH::encWide);
  stream.SetTextMode(bTextMode);
  return ReadWide(stream, nRequest);
}

// Writes the text in one call and returns the file's raw bytes, so marks, byte order and line ends
// can be compared exactly. The directory lives only during the call; the bytes are returned by
// value.
std::string Write(const std::wstring& strText, unsigned int nFlags, VFH::TEncoding eTo, VFH::TByteOrderMark nMark)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("out.txt");
  VFH::CFileWriteStream stream;
  EXPECT_TRUE(stream.Open(strPath, nFlags, 0));
  stream.SetEncoding(VFH::encWide, eTo);
  stream.SetByteOrderMark(nMark);
  // The size is in bytes, not characters, as the stream takes raw memory and learns from
  // SetEncoding that it holds wide text.
  stream.Write(strText.data(), strText.size() * sizeof(wchar_t));
  // Closed before the file is read back, so that nothing written is still held by the stream.
  stream.Close();
  return TEST::ReadBytes(strPath);
}

} // namespace

TEST(EditorStreams, TextModeDeliversCrLfAsLfWhereverAReadEnds)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("crlf.txt");
  // Only a CR directly before an LF is dropped: "\r\r\n" becomes "\r\n", losing one CR, and the CR
  // inside "lone\rcr" stays.
  TEST::WriteBytes(strPath, "ab\r\ncd\r\r\nlone\rcr\r\n");
  // Requests of one, two and three characters end between CR and LF too.
  for (unsigned int nUnits : {1u, 2u, 3u, 1024u})
  {
    SCOPED_TRACE(nUnits);
    VFH::CFileReadStream stream;
    // With requests of one character, the CR after "ab" fills a whole request by itself, so the
    // stream has to look at the next character before it can deliver or drop it.
    EXPECT_EQ(ReadFile(strPath, VFH::encUTF8, true, nUnits * sizeof(wchar_t), stream), L"ab\ncd\r\nlone\rcr\n");
  }
  // With text mode off, the same file comes through with every CR in place.
  VFH::CFileReadStream tOff;
  EXPECT_EQ(ReadFile(strPath, VFH::encUTF8, false, 4096, tOff), L"ab\r\ncd\r\r\nlone\rcr\r\n");
}

TEST(EditorStreams, FirstLineEndAndMarkOfWhatWasRead)
{
  const struct
  {
    const char* pszName;
    std::string strBytes;
    VFH::TEncoding eAsked;
    // Decided by the first line end alone: "a\nb\r\n" gives true and "a\r\nb\n" false. A text
    // without any line end counts as LF.
    bool bLF;
    // The mark is reported here and is not part of the text. It also tells the two UTF-16 orders
    // apart, since both report encUTF16 as their encoding.
    VFH::TByteOrderMark nMark;
    // What detection settled on. Without a mark, valid UTF-8 is taken as such; the lone byte E9 in
    // "caf\xE9\n" is not valid UTF-8, and that text is found to be Latin-1.
    VFH::TEncoding eFound;
    std::wstring strText;
  } aCases[] = {
    {"LF", "a\nb\r\n", VFH::encAutoDetect, true, VFH::bomNone, VFH::encUTF8, L"a\nb\r\n"},
    {"CR LF first", "a\r\nb\n", VFH::encAutoDetect, false, VFH::bomNone, VFH::encUTF8, L"a\r\nb\n"},
    {"no line end", "abc", VFH::encAutoDetect, true, VFH::bomNone, VFH::encUTF8, L"abc"},
    {"UTF-8 mark", "\xEF\xBB\xBFx\r\n", VFH::encAutoDetect, false, VFH::bomUTF8, VFH::encUTF8, L"x\r\n"},
    {"UTF-16 LE", std::string("\xFF\xFEx\0\r\0\n\0", 8), VFH::encAutoDetect, false, VFH::bomUTF16LE, VFH::encUTF16,
     L"x\r\n"},
    {"UTF-16 BE", std::string("\xFE\xFF\0x\0\n", 6), VFH::encAutoDetect, true, VFH::bomUTF16BE, VFH::encUTF16, L"x\n"},
    {"Latin-1", "caf\xE9\n", VFH::encAutoDetect, true, VFH::bomNone, VFH::encLatin1, L"caf\xE9\n"},
    {"NUL is text", std::string("a\0b\n", 4), VFH::encAutoDetect, true, VFH::bomNone, VFH::encUTF8,
     std::wstring(L"a\0b\n", 4)},
  };
  TEST::CTempDir tDir;
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    const wxString strPath = tDir.File("kind.txt");
    TEST::WriteBytes(strPath, tCase.strBytes);
    VFH::CFileReadStream stream;
    // Text mode is off, so the expected texts keep their CR LF and the line end is reported
    // without being changed.
    EXPECT_EQ(ReadFile(strPath, tCase.eAsked, false, 4096, stream), tCase.strText);
    EXPECT_EQ(stream.HasLFEndings(), tCase.bLF);
    EXPECT_EQ(stream.GetByteOrderMark(), tCase.nMark);
    EXPECT_EQ(stream.GetEncoding(), tCase.eFound);

    // The same bytes read from memory must give the same text, line end and mark as the file did.
    VFH::CMemReadStream tMemory(tCase.strBytes.data(), tCase.strBytes.size(), false);
    tMemory.SetEncoding(tCase.eAsked, VFH::encWide);
    EXPECT_EQ(ReadWide(tMemory, 4096), tCase.strText);
    EXPECT_EQ(tMemory.HasLFEndings(), tCase.bLF);
    EXPECT_EQ(tMemory.GetByteOrderMark(), tCase.nMark);
  }
}

TEST(EditorStreams, CrLfFlagsWriteEachLineEndOnceAndTheMarkInItsByteOrder)
{
  const struct
  {
    const char* pszName;
    std::wstring strText;
    // OPEN_TEXT_CRLF adds a CR only to an LF that lacks one: "a\nb\r\nc" becomes "a\r\nb\r\nc".
    // OPEN_TEXT leaves line ends alone.
    unsigned int nFlags;
    VFH::TEncoding eTo;
    // For UTF-16 the mark also chooses the byte order: X is written as 58 00 after FF FE and as 00
    // 58 after FE FF. The added CR takes two bytes in the same order.
    VFH::TByteOrderMark nMark;
    std::string strBytes;
  } aCases[] = {
    {"LF kept", L"a\nb\n", VFH::CFileWriteStream::OPEN_TEXT, VFH::encUTF8, VFH::bomNone, "a\nb\n"},
    {"CR LF", L"a\nb\r\nc", VFH::CFileWriteStream::OPEN_TEXT_CRLF, VFH::encUTF8, VFH::bomNone, "a\r\nb\r\nc"},
    {"UTF-8 mark", L"x\n", VFH::CFileWriteStream::OPEN_TEXT, VFH::encUTF8, VFH::bomUTF8, "\xEF\xBB\xBFx\n"},
    {"UTF-16 LE", L"Xa\n", VFH::CFileWriteStream::OPEN_TEXT_CRLF, VFH::encUTF16, VFH::bomUTF16LE,
     std::string("\xFF\xFEX\0a\0\r\0\n\0", 10)},
    {"UTF-16 BE", L"Xa\n", VFH::CFileWriteStream::OPEN_TEXT_CRLF, VFH::encUTF16, VFH::bomUTF16BE,
     std::string("\xFE\xFF\0X\0a\0\r\0\n", 10)},
    {"Latin-1", L"caf\xE9\n", VFH::CFileWriteStream::OPEN_TEXT, VFH::encLatin1, VFH::bomNone, "caf\xE9\n"},
  };
  for (const auto& tCase : aCases)
  {
    SCOPED_TRACE(tCase.pszName);
    EXPECT_EQ(Write(tCase.strText, tCase.nFlags, tCase.eTo, tCase.nMark), tCase.strBytes);
  }
}

// A CR that ends one write and the LF that starts the next are one line end.
TEST(EditorStreams, CrLfWritingSeesACrAtTheEndOfTheWriteBefore)
{
  TEST::CTempDir tDir;
  VFH::CFileWriteStream stream;
  ASSERT_TRUE(stream.Open(tDir.File("split.txt"), VFH::CFileWriteStream::OPEN_TEXT_CRLF, 0));
  stream.SetEncoding(VFH::encWide, VFH::encUTF8);
  // The length counts characters here, and the last argument says whether a line end follows. This
  // call leaves the CR as the last character written.
  stream.WriteLine(L"a\r", 2, false);
  // The LF must be matched with the CR of the call before; looking at this text alone would give
  // "a\r\r\nb". The true adds the final CR LF.
  stream.WriteLine(L"\nb", 2, true);
  stream.Close();
  EXPECT_EQ(TEST::ReadBytes(tDir.File("split.txt")), "a\r\nb\r\n");
}

TEST(EditorStreams, StrictWritingRefusesWhatTheEncodingCannotHold)
{
  TEST::CTempDir tDir;
  VFH::CFileWriteStream stream;
  ASSERT_TRUE(stream.Open(tDir.File("latin.txt"), VFH::CFileWriteStream::OPEN_TEXT, 0));
  stream.SetEncoding(VFH::encWide, VFH::encLatin1);
  // Makes Write throw EEncodingError for a character the target encoding lacks, instead of putting
  // a question mark in its place.
  stream.SetStrict(true);
  const std::wstring strText = L"price \x20AC";
  try
  {
    stream.Write(strText.data(), strText.size() * sizeof(wchar_t));
    // Reached only when Write returns normally; without it the test would pass even if nothing was
    // thrown.
    ADD_FAILURE() << "no error";
  }
  catch (const VFH::EEncodingError& e)
  {
    EXPECT_EQ(e.GetErrorMessage(), L"the character U+20AC cannot be written in ISO 8859-1");
  }
  // After the refused write the stream is given up with Discard instead of being finished with
  // Close.
  stream.Discard();
  // Not strict, the same text gets its replacement, as before.
  EXPECT_EQ(Write(strText, VFH::CFileWriteStream::OPEN_TEXT, VFH::encLatin1, VFH::bomNone), "price ?");
}

TEST(EditorStreams, NewFilesAreMadeOnlyWhereNothingIs)
{
  TEST::CTempDir tDir;
  const wxString strPath = tDir.File("taken.txt");
  TEST::WriteBytes(strPath, "mine");
  VFH::CFileWriteStream stream;
  EXPECT_FALSE(stream.Open(strPath, VFH::CFileWriteStream::OPEN_TEXT | VFH::CFileWriteStream::OPEN_NEW, 0));
  // The refused open must not have emptied the file on its way to failing.
  EXPECT_EQ(TEST::ReadBytes(strPath), "mine");
  // The same stream object can be opened on another path after a failed open.
  EXPECT_TRUE(stream.Open(tDir.File("free.txt"), VFH::CFileWriteStream::OPEN_TEXT | VFH::CFileWriteStream::OPEN_NEW, 0));
  stream.Close();
}
