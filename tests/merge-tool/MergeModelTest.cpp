// The merge model's own answers: the result's encoding and line ends, the
// first merged text, the rows the diff data makes of it, and what a new merge
// forgets.

#include "MergeFixture.h"
#include "VFHMemReadStream.h"
#include "VWMMergeData.h"
#include "VWXDiffData.h"

#include <gtest/gtest.h>

#include <string>

using KOLVEX::TEST::CMergeFixture;
using KOLVEX::VCM::CString;
using KOLVEX::VWM::CMergeData;
using KOLVEX::VWX::CDiffData;

namespace {

// The length is passed because every character carries a NUL byte, and a constructor reading up to
// the first NUL would stop after the "a": 2 bytes of byte order mark and 6 characters of 2 bytes
// make 14. The literal is split after \xFE because a hex escape runs on through hex digits and
// would swallow the "a".
const std::string UTF16_CRLF("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14);
const char* const UTF8_LF = "a\nb\n";
// The byte E9 followed by a line feed is no valid UTF-8 sequence, so this text cannot pass for
// UTF-8.
const char* const LATIN1_LF = "caf\xE9\nb\n";

// One merge of three files given as raw bytes, and the encoding and line ends that the result
// should have.
struct TKindCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
  KOLVEX::VFH::TEncoding nEncoding;
  bool bLF;
};

// The encoding is merged much like a line: file 2's where it differs from the base's, otherwise
// file 1's. In the first row base and file 2 are both UTF-8, so file 1's UTF-16 wins. The euro row
// departs from this: ISO 8859-1 has no euro, so the result stays UTF-8 although the first merged
// text takes file 2's lines. Where only line ends differ, an LF file on either side turns the
// result of a CR LF base to LF.
const TKindCase KIND_CASES[] = {
  {"file 2 as the base: file 1's", UTF8_LF, UTF16_CRLF, UTF8_LF, KOLVEX::VFH::encUTF16, false},
  {"file 2 apart from the base: file 2's", UTF8_LF, UTF8_LF, UTF16_CRLF, KOLVEX::VFH::encUTF16, false},
  {"base and file 1 alike, file 2 apart", UTF16_CRLF, UTF16_CRLF, UTF8_LF, KOLVEX::VFH::encUTF8, true},
  {"base apart from both", UTF16_CRLF, UTF8_LF, UTF8_LF, KOLVEX::VFH::encUTF8, true},
  {"base and file 2 ISO 8859-1, file 1 UTF-8", LATIN1_LF, UTF8_LF, LATIN1_LF, KOLVEX::VFH::encUTF8, true},
  {"file 2 ISO 8859-1, the others plain", UTF8_LF, UTF8_LF, LATIN1_LF, KOLVEX::VFH::encLatin1, true},
  {"file 2 ISO 8859-1, the others hold a euro", "\xE2\x82\xAC\nb\n", "\xE2\x82\xAC\nb\n", LATIN1_LF,
   KOLVEX::VFH::encUTF8, true},
  {"all three ISO 8859-1", LATIN1_LF, LATIN1_LF, LATIN1_LF, KOLVEX::VFH::encLatin1, true},
  {"an emptied file 2 has no line ends of its own", UTF8_LF, UTF8_LF, "", KOLVEX::VFH::encUTF8, true},
  {"file 1 of one line without a break", UTF8_LF, "a", UTF8_LF, KOLVEX::VFH::encUTF8, true},
  {"CR LF base, LF file 2", "a\r\nb\r\n", "a\r\nb\r\n", UTF8_LF, KOLVEX::VFH::encUTF8, true},
  {"CR LF base, file 1 LF", "a\r\nb\r\n", UTF8_LF, "a\r\nb\r\n", KOLVEX::VFH::encUTF8, true},
  {"CR LF throughout", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", KOLVEX::VFH::encUTF8, false},
};

class MergeResultKind : public ::testing::TestWithParam<TKindCase>
{
};

// Load both reads the three files and makes the chunks, so the model can be asked about its result
// straight away. The case name goes into each message because the parameter's index alone says
// little.
TEST_P(MergeResultKind, FollowsTheFileThatChangedIt)
{
  const TKindCase& c = GetParam();
  CMergeFixture fixture(c.strBase, c.strFile1, c.strFile2);
  CMergeData model;
  fixture.Load(model);
  EXPECT_EQ(model.GetResultEncoding(), c.nEncoding) << c.pszName;
  EXPECT_EQ(model.IsResultLF(), c.bLF) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, MergeResultKind, ::testing::ValuesIn(KIND_CASES));

// The answers of a model that has had no Init, which callers may ask for before a merge is loaded.
TEST(MergeModel, StartsEmpty)
{
  CMergeData model;
  EXPECT_EQ(model.m_arrMergeChunks.GetCount(), 0);
  EXPECT_FALSE(model.IsPopulated());
  EXPECT_EQ(model.GetResultEncoding(), KOLVEX::VFH::encSystem);
  EXPECT_FALSE(model.IsResultLF());
  EXPECT_FALSE(model.HasResultText());
  EXPECT_FALSE(model.HasConflict());
  // The populated mark is set from outside and does not follow from the chunks: it turns true here
  // while the chunk array is still empty.
  model.SetPopulated(true);
  EXPECT_TRUE(model.IsPopulated());
}

// A version may be missing altogether. With three null streams the model answers as a fresh one
// does, and with one real stream the missing versions count as empty texts in the merge.
TEST(MergeModel, NullStreamsReadAsEmptyTexts)
{
  CMergeData model;
  model.Init(nullptr, nullptr, nullptr);
  EXPECT_EQ(model.m_oBase.GetLineCount(), 0);
  EXPECT_EQ(model.GetResultEncoding(), KOLVEX::VFH::encSystem);
  EXPECT_FALSE(model.IsResultLF());
  model.GenerateMergeChunks(false, false);
  EXPECT_EQ(model.m_arrMergeChunks.GetCount(), 0);
  // Old content is put in first, so the empty result shows that the build clears its target even
  // when there are no chunks to write.
  CString strText = L"old";
  model.BuildResultText(strText);
  EXPECT_TRUE(strText.empty());

  const std::wstring strWide = L"a\nb\n";
  // The size is in bytes, not characters: 4 characters take 16 bytes where wchar_t has 4, and 8
  // where it has 2.
  KOLVEX::VFH::CMemReadStream file1(strWide.data(), strWide.size() * sizeof(wchar_t), false);
  // Wide characters in memory no longer show which encoding their file had, so the stream is told;
  // the model's encUTF8 below comes from here.
  file1.SetTextKind(KOLVEX::VFH::encUTF8, true);
  // The same model is initialised a second time, now with file 1 alone.
  model.Init(nullptr, &file1, nullptr);
  model.GenerateMergeChunks(false, false);
  ASSERT_EQ(model.m_arrMergeChunks.GetCount(), 1);
  // The empty base and the empty file 2 are equal, so the two lines are a change made by file 1,
  // in a single chunk.
  EXPECT_EQ(model.m_arrMergeChunks[0].tStatus, KOLVEX::VCM::eMergeFile1);
  EXPECT_EQ(model.GetResultEncoding(), KOLVEX::VFH::encUTF8);
  model.BuildResultText(strText);
  EXPECT_EQ(strText, L"a\nb\n");
}

// Versions opened from one file are read once: they take the text of the
// version read from it first, and its stream answers for their kind. The
// files: "lf" UTF-8 with LF, "crlf" UTF-16 with CR LF, "edit" UTF-16 with CR LF
// and b changed.
struct TOneFileCase
{
  const char* pszName;
  // File names in the order base, file 1, file 2, which is also the order of Init's arguments.
  const char* apszFiles[3];
  // The chunks' status values written one after the other, one digit each: "04" is an unchanged
  // chunk followed by one that both files changed alike.
  const char* pszStatuses;
  KOLVEX::VFH::TEncoding nEncoding;
  bool bLF;
  // The result as UTF-8 bytes, even in rows whose encoding is UTF-16: the encoding is reported
  // beside the text and not applied to it.
  const char* pszText;
};

// Encoding and line ends alone do not make a changed chunk: "crlf" against "lf" has the single
// status 0. They still decide the result's kind, so with "crlf" as base and file 2 and "lf" as
// file 1, the result is UTF-8 with LF.
const TOneFileCase ONE_FILE_CASES[] = {
  {"one file three times", {"lf", "lf", "lf"}, "0", KOLVEX::VFH::encUTF8, true, "a\nb\n"},
  {"one UTF-16 file three times", {"crlf", "crlf", "crlf"}, "0", KOLVEX::VFH::encUTF16, false, "a\r\nb\r\n"},
  {"file 1 and file 2 one file", {"lf", "edit", "edit"}, "04", KOLVEX::VFH::encUTF16, false, "a\r\nB\r\n"},
  {"file 1 the base's file", {"lf", "lf", "edit"}, "03", KOLVEX::VFH::encUTF16, false, "a\r\nB\r\n"},
  {"file 2 the base's file", {"crlf", "lf", "crlf"}, "0", KOLVEX::VFH::encUTF8, true, "a\nb\n"},
  {"file 2 file 1's file", {"crlf", "lf", "lf"}, "0", KOLVEX::VFH::encUTF8, true, "a\nb\n"},
};

class MergeOneFile : public ::testing::TestWithParam<TOneFileCase>
{
};

TEST_P(MergeOneFile, IsReadOnceAndAnswersForAll)
{
  const TOneFileCase& c = GetParam();
  // The three texts stay empty because the fixture serves here for its directory and paths; the
  // files that matter are written next.
  CMergeFixture fixture("", "", "");
  fixture.Write("lf", UTF8_LF);
  fixture.Write("crlf", UTF16_CRLF);
  fixture.Write("edit", std::string("\xFF\xFE" "a\0\r\0\n\0B\0\r\0\n\0", 14));
  KOLVEX::VFH::CFileReadStream aStreams[3];
  // Each version gets a stream of its own even where the path repeats, so two versions of one file
  // are not recognisable by a shared stream object.
  for (int k = 0; k < 3; ++k)
  {
    ASSERT_TRUE(aStreams[k].Open(CString::FromUTF8Strict(fixture.Path(c.apszFiles[k])),
                                 KOLVEX::VFH::CFileReadStream::OPEN_TEXT));
    // The source encoding is left to detection, since "lf" is UTF-8 while "crlf" and "edit" start
    // with a UTF-16 byte order mark.
    aStreams[k].SetEncoding(KOLVEX::VFH::encAutoDetect, KOLVEX::VFH::encWide);
  }
  CMergeData model;
  model.Init(&aStreams[0], &aStreams[1], &aStreams[2]);
  model.GenerateMergeChunks(false, false);
  std::string strStatuses;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
    strStatuses += std::to_string(static_cast<int>(model.m_arrMergeChunks[i].tStatus));
  EXPECT_EQ(strStatuses, c.pszStatuses) << c.pszName;
  // A version that takes its text from another must still have its own two lines; without them the
  // merge could look right while the side is empty.
  EXPECT_EQ(model.m_oFile1.GetLineCount(), 2) << c.pszName;
  EXPECT_EQ(model.m_oFile2.GetLineCount(), 2) << c.pszName;
  EXPECT_EQ(model.GetResultEncoding(), c.nEncoding) << c.pszName;
  EXPECT_EQ(model.IsResultLF(), c.bLF) << c.pszName;
  std::string strText;
  model.BuildResultText(strText);
  EXPECT_EQ(strText, c.pszText) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, MergeOneFile, ::testing::ValuesIn(ONE_FILE_CASES));

struct TTextCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
  // A wide string with its own length, since one row expects a NUL within a line.
  std::wstring strText;
  const char* pszMerged;
};

const TTextCase TEXT_CASES[] = {
  {"CR LF joins and ends", "a\r\nb\r\nc\r\nd\r\n", "a\r\nB\r\nc\r\nd\r\n", "a\r\nb\r\nc\r\nD\r\n",
   L"a\r\nB\r\nc\r\nD\r\n", "0+1 1+1 2+1 3+1"},
  {"a conflict shows its longer side's count of empty lines", "a\nb\nc\n", "a\nX\nY\nZ\nc\n", "a\nW\nc\n",
   L"a\n\n\n\nc\n", "0+1 1+3 4+1"},
  {"a conflict at the end ends with a break when file 1's does", "a\nx\n", "a\ny\n", "a\nz", L"a\n\n",
   "0+1 1+1"},
  {"a conflict at the end without breaks", "a\nx", "a\ny", "a\nz", L"a\n", "0+1 1+1"},
  {"file 1 deletes the end", "a\nb\nc\n", "a\n", "a\nb\nc\n", L"a\n", "0+1 1+0"},
  {"file 1 empties the text", "a\nb\n", "", "a\nb\n", L"", "0+0"},
  {"file 2 adds a last line without a break", "a\n", "a\n", "a\nb", L"a\nb", "0+1 1+1"},
  {"LF kept from file 2, a line of file 1's CR LF text among its lines", "a\r\nb\r\nc\r\n", "a\r\nB\r\nc\r\n",
   "a\nb\nc\n", L"a\nB\nc\n", "0+1 1+1 2+1"},
  {"a taken line keeps its NUL and what follows it", "a\nb\n", std::string("a\np\0q\xC3\xA9\n", 8), "a\nb\n",
   std::wstring(L"a\np\0q\u00E9\n", 7), "0+1 1+1"},
};

class MergeFirstText : public ::testing::TestWithParam<TTextCase>
{
};

// The wide and the byte overload must give the same text, and the size must be known without
// building it.
TEST_P(MergeFirstText, IsWhatTheFillingShows)
{
  const TTextCase& c = GetParam();
  CMergeFixture fixture(c.strBase, c.strFile1, c.strFile2);
  CMergeData model;
  fixture.Load(model);
  CString strText;
  model.BuildResultText(strText);
  EXPECT_EQ(strText.ToStdWstring(), c.strText) << c.pszName;
  std::string strBytes;
  model.BuildResultText(strBytes);
  // The expected bytes are made from pointer and length so that a NUL does not cut them. The size
  // compared below counts UTF-8 bytes: 8 for the NUL row, though its text has 7 wide characters.
  const std::string strExpected = CString(c.strText.data(), c.strText.size()).ToUTF8String();
  EXPECT_EQ(strBytes, strExpected) << c.pszName;
  // The result pane makes exactly this much room before the text goes in.
  EXPECT_EQ(model.GetResultTextSize(), strExpected.size()) << c.pszName;
  std::string strMerged;
  // Read after the build, because BuildResultText also writes these starts and counts into the
  // chunks.
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    strMerged += (i > 0 ? " " : "") + std::to_string(model.m_arrMergeChunks[i].nMergeStart) + "+" +
                 std::to_string(model.m_arrMergeChunks[i].nMergeCount);
  }
  EXPECT_EQ(strMerged, c.pszMerged) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, MergeFirstText, ::testing::ValuesIn(TEXT_CASES));

// Chunk 1 is the conflict between "y" and "z, z2" over "x". Resolving it means writing a side into
// its status; the text follows at the next build.
TEST(MergeModel, TakenSidesShowInTheNextText)
{
  CMergeFixture fixture("a\nx\nb\n", "a\ny\nb\n", "a\nz\nz2\nb\n");
  CMergeData model;
  fixture.Load(model);
  ASSERT_EQ(model.m_arrMergeChunks.GetCount(), 3);
  ASSERT_TRUE(model.HasConflict());
  CString strText;
  const struct
  {
    KOLVEX::VCM::TMergeStatus tStatus;
    const wchar_t* pszText;
  } sides[] = {{KOLVEX::VCM::eMergeBase, L"a\nx\nb\n"},
               {KOLVEX::VCM::eMergeFile1, L"a\ny\nb\n"},
               {KOLVEX::VCM::eMergeFile2, L"a\nz\nz2\nb\n"}};
  // The sides are tried one after another on the same chunk, so choosing one must leave the lines
  // of the others intact for the next round.
  for (const auto& side : sides)
  {
    model.m_arrMergeChunks[1].tStatus = side.tStatus;
    model.BuildResultText(strText);
    EXPECT_EQ(strText.ToStdWstring(), std::wstring(side.pszText)) << static_cast<int>(side.tStatus);
    // HasConflict goes by the present statuses, not by how the merge began: chunk 1 was the one
    // conflict, and it now names a side.
    EXPECT_FALSE(model.HasConflict());
  }
}

// Typed lines and the kept result text belong to one merge and must not survive into the next,
// while the populated mark does survive.
TEST(MergeModel, NewMergeForgetsTypingAndTheKeptText)
{
  CMergeFixture fixture("a\nb\nc\n", "a\nB\nc\n", "a\nb\nc\n");
  CMergeData model;
  fixture.Load(model);
  CString strText;
  model.BuildResultText(strText);
  model.SetModifiedLines(1, 1);
  // Kept as the bytes they are: a character beyond ASCII and a NUL too.
  const std::string strKept = std::string("a\ntyp\xC3\xA9") + '\0' + "d\nc\n";
  model.SetResultText(strKept);
  model.SetPopulated(true);
  KOLVEX::VCM::TMergeStatus tStatus = KOLVEX::VCM::eMergeUnchanged;
  bool bModified = false;
  ASSERT_TRUE(model.GetMergeLineStatus(1, tStatus, bModified));
  ASSERT_TRUE(bModified);
  EXPECT_EQ(model.GetResultText(), strKept);

  // No new Init is needed: making the chunks again over the same versions already counts as a new
  // merge.
  model.GenerateMergeChunks(false, false);
  model.BuildResultText(strText);
  // bModified is still true from the earlier call, so the false expected below must have been
  // written by this one.
  ASSERT_TRUE(model.GetMergeLineStatus(1, tStatus, bModified));
  EXPECT_EQ(tStatus, KOLVEX::VCM::eMergeFile1);
  EXPECT_FALSE(bModified);
  EXPECT_FALSE(model.HasResultText());
  EXPECT_TRUE(model.GetResultText().empty());
  EXPECT_TRUE(model.IsPopulated());
}

// The rows of file 1 against file 2 of the first kinds fixture: the change
// file 1 made, then the one file 2 made.
TEST(MergeModel, DiffRowsOfTheMerge)
{
  CMergeFixture fixture("a\nb\nc\nd\ne\n", "a\nB\nc\nd\ne\n", "a\nb\nc\nD\ne\n");
  CMergeData model;
  fixture.Load(model);
  CDiffData data;
  data.GenerateLinePairs(&model, false, 0, 4);
  // The two changes are told apart by side: row 1 is file 1's and reads eLineModified, row 3 is
  // file 2's and reads eLineModifiedMerge.
  const KOLVEX::VWX::TLineStatus aStatus[] = {KOLVEX::VWX::eLineSame, KOLVEX::VWX::eLineModified,
                                             KOLVEX::VWX::eLineSame, KOLVEX::VWX::eLineModifiedMerge,
                                             KOLVEX::VWX::eLineSame};
  ASSERT_EQ(data.m_arrLinePairs.GetCount(), 5);
  for (int r = 0; r < 5; ++r)
  {
    EXPECT_EQ(data.m_arrLinePairs[r].m_eStatus, aStatus[r]) << r;
    // Both changes replace one line by one line, so no row lacks a side and both line numbers
    // equal the row.
    EXPECT_EQ(data.m_arrLinePairs[r].m_nLine1, r) << r;
    EXPECT_EQ(data.m_arrLinePairs[r].m_nLine2, r) << r;
  }
  // Changes of both sides count towards the total, and neither is a conflict because the unchanged
  // "c" lies between them.
  EXPECT_EQ(data.GetDiffTotal(), 2);
  EXPECT_EQ(data.GetConflictTotal(), 0);
}

} // namespace
