// Texts as the core's file streams deliver them, compared end to end: the
// encodings, characters of several bytes, broken bytes, the display cut
// counted in characters and the ignore settings beyond ASCII. The expected
// values are those the engine gave when it still held its texts as wide
// characters; whatever it holds now, the rows and texts must not change.

#include "VCMDiffFile.h"
#include "VFHFileReadStream.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CString;
using KOLVEX::VFH::CFileReadStream;
using KOLVEX::VFH::TEncoding;
using KOLVEX::VWX::CDiffData;

namespace {

struct TSide
{
  std::string strBytes;
  TEncoding nEncoding;
};

struct TCase
{
  const char* pszName;
  TSide left;
  TSide right;
  bool bIgnoreWhiteSpace;
  bool bIgnoreCase;
  // Compared with the character classes of a UTF-8 locale, not the C one.
  bool bUtf8Locale;
  long nD;
  // One digit per row.
  const char* pszStatuses;
  bool bLongLine;
  std::vector<std::wstring> aLeftTexts;
  std::vector<std::wstring> aRightTexts;
};

// Both sides through files, as the text diff reads them.
class CFilePair
{
public:
  CFilePair()
  {
    char szDir[] = "/tmp/kvx-textmodel-XXXXXX";
    m_strDir = ::mkdtemp(szDir) != nullptr ? szDir : "";
  }
  ~CFilePair()
  {
    for (const std::string& strPath : m_aPaths)
      ::unlink(strPath.c_str());
    ::rmdir(m_strDir.c_str());
  }
  CFilePair(const CFilePair&) = delete;
  CFilePair& operator=(const CFilePair&) = delete;

  void Read(CDiffFile& file, const TSide& side, const char* pszName)
  {
    const std::string strPath = m_strDir + "/" + pszName;
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(side.strBytes.data(), 1, side.strBytes.size(), pFile);
    std::fclose(pFile);
    m_aPaths.push_back(strPath);
    CFileReadStream stream;
    ASSERT_TRUE(stream.Open(CString::FromUTF8(strPath.c_str()), CFileReadStream::OPEN_TEXT));
    stream.SetEncoding(side.nEncoding, KOLVEX::VFH::encWide);
    file.ReadFileData(&stream, true);
  }

private:
  std::string m_strDir;
  std::vector<std::string> m_aPaths;
};

std::string Utf16(const std::wstring& strText)
{
  std::string strBytes = "\xFF\xFE";
  auto unit = [&strBytes](unsigned long nUnit) {
    strBytes += static_cast<char>(nUnit & 0xFF);
    strBytes += static_cast<char>((nUnit >> 8) & 0xFF);
  };
  for (wchar_t c : strText)
  {
    const unsigned long nCode = static_cast<unsigned long>(c);
    if (nCode < 0x10000)
    {
      unit(nCode);
      continue;
    }
    unit(0xD800 + ((nCode - 0x10000) >> 10));
    unit(0xDC00 + ((nCode - 0x10000) & 0x3FF));
  }
  return strBytes;
}

// 65,537 characters, 30,000 of them of two bytes, the last one different on
// the right: only the part the display cuts away differs.
std::string LongLine(char cLast)
{
  std::string strLine;
  for (int k = 0; k < 65536; ++k)
    strLine += (k < 60000 && k % 2 == 0) ? "\xC3\xA9" : "x";
  return strLine + cLast + "\n";
}

std::wstring LongLineShown()
{
  std::wstring strLine;
  for (int k = 0; k < 65536; ++k)
    strLine += (k < 60000 && k % 2 == 0) ? L'\u00E9' : L'x';
  return strLine;
}

const TEncoding UTF8 = KOLVEX::VFH::encUTF8;
const TEncoding LATIN1 = KOLVEX::VFH::encLatin1;
const TEncoding UTF16 = KOLVEX::VFH::encUTF16;
const TEncoding AUTO = KOLVEX::VFH::encAutoDetect;

std::vector<TCase> Cases()
{
  return {
    {"characters of two, three and four bytes",
     {"na\xC3\xAFve caf\xC3\xA9\n\xC4\x8D\xC5\xA1 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\nplain\n", UTF8},
     {"na\xC3\xAFve cafe\n\xC4\x8D\xC5\xA1 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\nplain \xF0\x9F\x98\x80\n", UTF8},
     false, false, false, 4, "414", false,
     {L"na\u00EFve caf\u00E9", L"\u010D\u0161 \u4E2D\u6587 \U0001F600", L"plain"},
     {L"na\u00EFve cafe", L"\u010D\u0161 \u4E2D\u6587 \U0001F600", L"plain \U0001F600"}},
    {"a Latin-1 file against the same text in UTF-8",
     {"caf\xE9\n\xC0 la\tcarte\n\xFF\n", LATIN1},
     {"caf\xC3\xA9\n\xC3\x80 la\tcarte\n\xC3\xBF!\n", UTF8},
     false, false, false, 2, "114", false,
     {L"caf\u00E9", L"\u00C0 la    carte", L"\u00FF"},
     {L"caf\u00E9", L"\u00C0 la    carte", L"\u00FF!"}},
    {"detected encodings: UTF-8 with its mark against Latin-1",
     {"\xEF\xBB\xBF" "caf\xC3\xA9\n", AUTO},
     {"caf\xE9\n", AUTO},
     false, false, false, 0, "1", false,
     {L"caf\u00E9"},
     {L"caf\u00E9"}},
    {"a UTF-16 file against UTF-8",
     {Utf16(L"x\ty\n\u20AC\n\U0001F600\n"), UTF16},
     {"x\ty\n\xE2\x82\xAC \n\xF0\x9F\x98\x80\n", UTF8},
     false, false, false, 2, "141", false,
     {L"x   y", L"\u20AC", L"\U0001F600"},
     {L"x   y", L"\u20AC ", L"\U0001F600"}},
    {"broken UTF-8 bytes",
     {"a\xFF" "b\nok\n\xC3(\n\xE2\x82\n", UTF8},
     {"a\xFF" "b\nok!\n\xC3(\n\xE2\x82\n", UTF8},
     false, false, false, 2, "1411", false,
     {L"a\uFFFDb", L"ok", L"\uFFFD(", L"\uFFFD\uFFFD"},
     {L"a\uFFFDb", L"ok!", L"\uFFFD(", L"\uFFFD\uFFFD"}},
    // The one row that differs from what the wide-character engine gave: it
    // read both broken bytes as the same U+FFFD, and matched the lines.
    {"lines that differ only in broken bytes",
     {"x\xFE\nsame\n", UTF8},
     {"x\xFF\nsame\n", UTF8},
     false, false, false, 2, "41", false,
     {L"x\uFFFD", L"same"},
     {L"x\uFFFD", L"same"}},
    {"a line of 65,537 characters cut at 65,536",
     {"first\n" + LongLine('a') + "last\n", UTF8},
     {"first\n" + LongLine('b') + "last\n", UTF8},
     false, false, false, 2, "141", true,
     {L"first", LongLineShown(), L"last"},
     {L"first", LongLineShown(), L"last"}},
    {"NBSP and ideographic space when ignoring white space",
     {"a\xC2\xA0" "b\nx\xE3\x80\x80y\nend\n", UTF8},
     {"ab\nxy\nend\n", UTF8},
     true, false, false, 4, "441", false,
     {L"a\u00A0b", L"x\u3000y", L"end"},
     {L"ab", L"xy", L"end"}},
    {"NBSP and ideographic space when ignoring white space in a UTF-8 locale",
     {"a\xC2\xA0" "b\nx\xE3\x80\x80y\nend\n", UTF8},
     {"ab\nxy\nend\n", UTF8},
     true, false, true, 2, "411", false,
     {L"a\u00A0b", L"x\u3000y", L"end"},
     {L"ab", L"xy", L"end"}},
    {"accented capitals when ignoring case",
     {"\xC3\x89t\xC3\xA9\nAbc\n", UTF8},
     {"\xC3\xA9t\xC3\xA9\nabc\n", UTF8},
     false, true, false, 2, "41", false,
     {L"\u00C9t\u00E9", L"Abc"},
     {L"\u00E9t\u00E9", L"abc"}},
  };
}

// The character classes for the life of the object, the C locale's after.
class CCharacterClasses
{
public:
  explicit CCharacterClasses(bool bUtf8) : m_bSet(!bUtf8 || std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {}
  ~CCharacterClasses() { std::setlocale(LC_CTYPE, "C"); }
  CCharacterClasses(const CCharacterClasses&) = delete;
  CCharacterClasses& operator=(const CCharacterClasses&) = delete;
  bool IsSet() const { return m_bSet; }

private:
  bool m_bSet;
};

std::string Statuses(const CDiffData& data)
{
  std::string strStatuses;
  for (int r = 0; r < data.m_arrLinePairs.GetCount(); ++r)
    strStatuses += static_cast<char>('0' + static_cast<int>(data.m_arrLinePairs[r].m_eStatus));
  return strStatuses;
}

std::vector<std::wstring> Texts(const CDiffFile& file)
{
  std::vector<std::wstring> aTexts;
  for (int k = 0; k < file.GetLineCount(); ++k)
    aTexts.push_back(file.GetLineText(k, true).GetString().ToStdWstring());
  return aTexts;
}

} // namespace

TEST(DiffTextModel, RowsAndTextsOfEveryEncoding)
{
  for (const TCase& c : Cases())
  {
    SCOPED_TRACE(c.pszName);
    CCharacterClasses classes(c.bUtf8Locale);
    if (c.bUtf8Locale && !classes.IsSet())
      continue;
    CFilePair files;
    CDiffFile left;
    CDiffFile right;
    files.Read(left, c.left, "left");
    files.Read(right, c.right, "right");
    left.GenerateHash(c.bIgnoreWhiteSpace, c.bIgnoreCase);
    right.GenerateHash(c.bIgnoreWhiteSpace, c.bIgnoreCase);
    CDiffData data;
    data.GenerateLinePairs(left, right, c.bIgnoreCase, 50, 4);
    long nMatched = 0;
    for (int k = 0; k < data.m_arrLCS.GetCount(); ++k)
      nMatched += data.m_arrLCS[k].nCount;
    EXPECT_EQ(left.GetLineCount() + right.GetLineCount() - 2 * nMatched, c.nD);
    EXPECT_EQ(Statuses(data), c.pszStatuses);
    EXPECT_EQ(data.HasLongLine(), c.bLongLine);
    EXPECT_EQ(Texts(left), c.aLeftTexts);
    EXPECT_EQ(Texts(right), c.aRightTexts);
  }
}

namespace {

long ResidentKb()
{
  long nPages = 0;
  long nResident = 0;
  FILE* pFile = std::fopen("/proc/self/statm", "r");
  if (pFile == nullptr)
    return 0;
  if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
    nResident = 0;
  std::fclose(pFile);
  return nResident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Line k of the left file; every hundredth line differs on the right.
std::string Line(int k, bool bRight)
{
  std::string strLine = k % 7 == 0 ? "\t" : "";
  strLine += (bRight && k % 100 == 50 ? "changed " : "line ") + std::to_string(k);
  return strLine + (k % 3 == 0 ? " caf\xC3\xA9" : "");
}

std::wstring Shown(int k, bool bRight)
{
  std::wstring strLine = k % 7 == 0 ? L"    " : L"";
  strLine += (bRight && k % 100 == 50 ? L"changed " : L"line ") + std::to_wstring(k);
  return strLine + (k % 3 == 0 ? L" caf\u00E9" : L"");
}

} // namespace

// The rows' texts are widened when they are read, a line at a time, with
// only the lines read last kept: reading every row of a large diff in turn
// holds no more memory at its end than at its start, and each text is the
// one the line shows.
TEST(DiffTextModel, ReadingEveryRowWidensWithinTheCache)
{
  const int LINES = 1000000;
  std::string strLeft;
  std::string strRight;
  for (int k = 0; k < LINES; ++k)
  {
    strLeft += Line(k, false) + "\n";
    strRight += Line(k, true) + "\n";
  }
  CFilePair files;
  CDiffFile left;
  CDiffFile right;
  files.Read(left, {strLeft, UTF8}, "left");
  files.Read(right, {strRight, UTF8}, "right");
  std::string().swap(strLeft);
  std::string().swap(strRight);
  left.GenerateHash(false, false);
  right.GenerateHash(false, false);
  CDiffData data;
  data.GenerateLinePairs(left, right, false, 50, 4);
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), LINES);

  const long nBefore = ResidentKb();
  int nLine = 0;
  CString strText;
  for (int r = 0; r < data.m_arrLinePairs.GetCount(); ++r)
  {
    data.GetLineInfo1(static_cast<unsigned int>(r), nLine, strText);
    if (nLine >= 0)
    {
      ASSERT_EQ(strText.ToStdWstring(), Shown(nLine, false)) << r;
    }
    data.GetLineInfo2(static_cast<unsigned int>(r), nLine, strText);
    if (nLine >= 0)
    {
      ASSERT_EQ(strText.ToStdWstring(), Shown(nLine, true)) << r;
    }
  }
  const long nGrown = ResidentKb() - nBefore;
#if !defined(__SANITIZE_ADDRESS__)
  // The sanitizer keeps freed memory aside for a while, which is no growth
  // of the cache's.
  EXPECT_LT(nGrown, 32 * 1024);
#endif
  RecordProperty("grown_kb", static_cast<int>(nGrown));
}
