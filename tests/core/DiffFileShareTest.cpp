// A text read like a base (the merge's versions): its lines are what a
// plain read gives, while the lines the base has are read from the base's
// text and a text with the base's bytes is only compared.

#include "DiffTextStream.h"
#include "VCMDiffFile.h"
#include "VCMDiffManager.h"
#include "VFHMemReadStream.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CDiffManager;
using KOLVEX::VFH::CMemReadStream;

namespace {

// UTF-8 bytes delivered as they are, as a file stream of a UTF-8 file does;
// the bytes stay the caller's.
class CUtf8Stream : public CMemReadStream
{
public:
  explicit CUtf8Stream(const std::string& strBytes) : CMemReadStream(strBytes.data(), strBytes.size(), false)
  {
    SetEncoding(KOLVEX::VFH::encUTF8, KOLVEX::VFH::encWide);
  }
};

std::string Lines(int nFrom, int nTo, const char* pszPrefix = "line ")
{
  std::string strText;
  for (int k = nFrom; k < nTo; ++k)
    strText += pszPrefix + std::to_string(k) + "\n";
  return strText;
}

// Many short lines that occur all over: the places a line is looked for.
std::string Repetitive(int nLines, int nDropFrom, int nDropTo)
{
  std::string strText;
  for (int k = 0; k < nLines; ++k)
  {
    if (k >= nDropFrom && k < nDropTo)
      continue;
    strText += k % 3 == 0 ? "\n" : k % 3 == 1 ? "}\n" : "x = " + std::to_string(k) + ";\n";
  }
  return strText;
}

std::vector<std::string> BytesOfLines(const CDiffFile& file)
{
  std::vector<std::string> aLines;
  for (int i = 0; i < file.GetLineCount(); ++i)
  {
    size_t nLength = 0;
    const char* p = file.GetLineData(i, nLength);
    aLines.emplace_back(p, nLength);
  }
  return aLines;
}

// The lines whose bytes lie in the base's text as read.
int LinesInBaseText(const CDiffFile& file, const CDiffFile& base)
{
  size_t nBytes = 0;
  const char* pBase = base.GetLinesBytes(nBytes);
  int nIn = 0;
  for (int i = 0; i < file.GetLineCount(); ++i)
  {
    size_t nLength = 0;
    const char* p = file.GetLineData(i, nLength);
    nIn += p >= pBase && p + nLength <= pBase + nBytes ? 1 : 0;
  }
  return nIn;
}

struct TLikeCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile;
  // Of the file's lines, at least this many are read from the base's text.
  int nLeastShared;
  // The file's lines lie in order in one text (the base's, when the same).
  bool bOwnText;
};

} // namespace

TEST(DiffFileLike, LinesAreThoseOfAPlainRead)
{
  const std::string strBase = Lines(0, 2000);
  const std::vector<TLikeCase> cases = {
    {"the base's bytes", strBase, strBase, 2000, true},
    {"a line changed", strBase, Lines(0, 1000) + "changed\n" + Lines(1001, 2000), 1999, false},
    {"lines inserted", strBase, Lines(0, 10) + "new 1\nnew 2\n" + Lines(10, 2000), 2000, false},
    {"a prefix of the base", strBase, Lines(0, 700), 700, false},
    {"the base and more", strBase, strBase + "more\nstill more", 2000, false},
    {"the final break dropped", "a\nb\n", "a\nb", 2, false},
    {"CR LF line ends", "a\nb\nc\n", "a\r\nb\r\nc\r\n", 3, false},
    {"deleted further than the near search",
     Repetitive(3000, 0, 0), Repetitive(3000, 1000, 1400), 2500, false},
    {"nothing in common", strBase, Lines(0, 500, "other "), 0, false},
    {"an empty file", strBase, "", 0, true},
    {"an empty base", "", "a\nb\n", 0, true},
  };
  for (const TLikeCase& c : cases)
  {
    SCOPED_TRACE(c.pszName);
    CDiffFile base;
    CUtf8Stream baseStream(c.strBase);
    base.SetSpareRoom(c.strFile.size());
    base.ReadFileData(&baseStream, false);
    CDiffFile plain;
    CUtf8Stream plainStream(c.strFile);
    plain.ReadFileData(&plainStream, false);
    CDiffFile like;
    CUtf8Stream likeStream(c.strFile);
    like.ReadFileDataLike(&likeStream, base);

    EXPECT_EQ(BytesOfLines(plain), BytesOfLines(like));
    EXPECT_EQ(plain.HasFinalLineBreak(), like.HasFinalLineBreak());
    EXPECT_GE(LinesInBaseText(like, base), c.nLeastShared);
    EXPECT_EQ(c.bOwnText, like.HasOwnText());
    // The base reads as it did.
    CDiffFile baseAgain;
    CUtf8Stream againStream(c.strBase);
    baseAgain.ReadFileData(&againStream, false);
    EXPECT_EQ(BytesOfLines(baseAgain), BytesOfLines(base));
    for (int i = 0; i < like.GetLineCount(); ++i)
      ASSERT_EQ(plain.GetLineString(i), like.GetLineString(i)) << i;
  }
}

// Lines read from elsewhere lie in no order: the file gives no bytes of its
// own, and the diff compares its lines one by one.
TEST(DiffFileLike, ALikeFileDiffsAsAPlainOne)
{
  const std::string strBase = Lines(0, 300);
  const std::string strFile = Lines(0, 100) + "new\n" + Lines(120, 300);
  CDiffFile base;
  CUtf8Stream baseStream(strBase);
  base.SetSpareRoom(strFile.size());
  base.ReadFileData(&baseStream, false);
  CDiffFile like;
  CUtf8Stream likeStream(strFile);
  like.ReadFileDataLike(&likeStream, base);
  ASSERT_FALSE(like.HasOwnText());
  size_t nBytes = 1;
  like.GetLinesBytes(nBytes);
  EXPECT_EQ(0u, nBytes);

  CDiffFile plainBase;
  CUtf8Stream plainBaseStream(strBase);
  plainBase.ReadFileData(&plainBaseStream, false);
  CDiffFile plain;
  CUtf8Stream plainStream(strFile);
  plain.ReadFileData(&plainStream, false);
  CDiffManager expected;
  expected.DoDiff(plainBase, plain);
  for (CDiffFile* pLeft : {&base, &plainBase})
  {
    CDiffManager got;
    got.DoDiff(*pLeft, like);
    ASSERT_EQ(expected.m_arrLCS.GetCount(), got.m_arrLCS.GetCount());
    for (int k = 0; k < got.m_arrLCS.GetCount(); ++k)
    {
      EXPECT_EQ(expected.m_arrLCS[k].nLeftStart, got.m_arrLCS[k].nLeftStart);
      EXPECT_EQ(expected.m_arrLCS[k].nRightStart, got.m_arrLCS[k].nRightStart);
      EXPECT_EQ(expected.m_arrLCS[k].nCount, got.m_arrLCS[k].nCount);
    }
  }
}

TEST(DiffFileLike, SameLinesShareOneTable)
{
  const std::string strBase = Lines(0, 50);
  const std::string strFile = Lines(0, 20) + Lines(30, 50);
  CDiffFile base;
  CUtf8Stream baseStream(strBase);
  base.SetSpareRoom(2 * strFile.size() + 20);
  base.ReadFileData(&baseStream, false);
  CDiffFile first;
  CDiffFile second;
  CDiffFile other;
  CUtf8Stream firstStream(strFile);
  CUtf8Stream secondStream(strFile);
  const std::string strOther = strFile + "x\n";
  CUtf8Stream otherStream(strOther);
  first.ReadFileDataLike(&firstStream, base);
  second.ReadFileDataLike(&secondStream, base);
  other.ReadFileDataLike(&otherStream, base);
  EXPECT_FALSE(first.HasSameLinesAs(base));
  EXPECT_FALSE(first.ShareTextOf(base));
  EXPECT_FALSE(other.ShareTextOf(first));
  EXPECT_TRUE(first.HasSameLinesAs(second));
  EXPECT_TRUE(second.ShareTextOf(first));
  EXPECT_EQ(BytesOfLines(first), BytesOfLines(second));
  size_t nLength1 = 0;
  size_t nLength2 = 0;
  EXPECT_EQ(first.GetLineData(25, nLength1), second.GetLineData(25, nLength2));
}

// Without room after the base's text the file keeps a text of its own; a
// wide stream is turned into UTF-8 as a plain read does and still shares.
TEST(DiffFileLike, NoRoomOrWideText)
{
  const std::string strBase = Lines(0, 100);
  const std::string strFile = Lines(0, 40) + "changed\n" + Lines(41, 100);
  {
    CDiffFile base;
    CUtf8Stream baseStream(strBase);
    base.ReadFileData(&baseStream, false);
    CDiffFile like;
    CUtf8Stream likeStream(strFile);
    like.ReadFileDataLike(&likeStream, base);
    EXPECT_TRUE(like.HasOwnText());
    EXPECT_EQ(100, like.GetLineCount());
    EXPECT_EQ("changed", BytesOfLines(like)[40]);
  }
  {
    CDiffFile base;
    CUtf8Stream baseStream(strBase);
    base.SetSpareRoom(4 * strFile.size());
    base.ReadFileData(&baseStream, false);
    const std::wstring strWide(strFile.begin(), strFile.end());
    CMemReadStream wide(strWide.data(), strWide.size() * sizeof(wchar_t), false);
    CDiffFile like;
    like.ReadFileDataLike(&wide, base);
    CDiffFile plain;
    ReadText(plain, strWide, false);
    EXPECT_EQ(BytesOfLines(plain), BytesOfLines(like));
    EXPECT_FALSE(like.HasOwnText());
    EXPECT_EQ(99, LinesInBaseText(like, base));
  }
}

// The bytes handed out stay as they were read while the file reads another
// text; a file without its own text, or without lines, hands out none.
TEST(DiffFileLike, SharedBytesOutliveTheNextRead)
{
  const std::string strBase = Lines(0, 50);
  CDiffFile base;
  CUtf8Stream baseStream(strBase);
  base.SetSpareRoom(strBase.size());
  base.ReadFileData(&baseStream, false);
  size_t nBytes = 0;
  const std::shared_ptr<const char> pShared = base.ShareLinesBytes(nBytes);
  ASSERT_TRUE(pShared);
  EXPECT_EQ(pShared.get(), base.GetLinesBytes(nBytes));
  ASSERT_EQ(nBytes, strBase.size());

  CDiffFile like;
  const std::string strLike = Lines(0, 20) + "new\n" + Lines(20, 50);
  CUtf8Stream likeStream(strLike);
  like.ReadFileDataLike(&likeStream, base);
  ASSERT_FALSE(like.HasOwnText());
  size_t nLikeBytes = 1;
  EXPECT_FALSE(like.ShareLinesBytes(nLikeBytes));
  EXPECT_EQ(nLikeBytes, 0u);

  const std::string strOther = Lines(100, 160, "other ");
  CUtf8Stream otherStream(strOther);
  base.ReadFileData(&otherStream, false);
  EXPECT_EQ(std::string(pShared.get(), nBytes), strBase);

  const std::string strEmpty;
  CUtf8Stream emptyStream(strEmpty);
  base.ReadFileData(&emptyStream, false);
  size_t nEmptyBytes = 1;
  EXPECT_FALSE(base.ShareLinesBytes(nEmptyBytes));
  EXPECT_EQ(nEmptyBytes, 0u);
}
