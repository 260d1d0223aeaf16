// The three-way merge of the core: the chunks it makes of a base and two
// files, as text, over small fixtures.

#include "DiffTextStream.h"
#include "VCMChangeSlide.h"
#include "VCMDiffFile.h"
#include "VCMMergeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using KOLVEX::TEST::ReadText;
using KOLVEX::VCM::CChangeSlide;
using KOLVEX::VCM::CDiffFile;
using KOLVEX::VCM::CMergeManager;
using KOLVEX::VCM::TEditHunk;
using KOLVEX::VCM::TMergeChunk;

namespace {

// Writes each chunk as its status followed by start+count for the base and both files, with " | "
// between chunks. A side without lines reads -1+0. In the fixtures, status 0 means all alike, 2 a
// change in file 1 only, 3 in file 2 only, 4 the same change in both and 5 changes that differ.
std::string Describe(const CMergeManager& manager)
{
  std::string strOut;
  for (int i = 0; i < manager.m_arrMergeChunks.GetCount(); ++i)
  {
    const TMergeChunk& c = manager.m_arrMergeChunks[i];
    if (!strOut.empty())
      strOut += " | ";
    strOut += std::to_string(static_cast<int>(c.tStatus)) + " b=" + std::to_string(c.nBaseStart) + "+" +
              std::to_string(c.nBaseCount) + " f1=" + std::to_string(c.nFile1Start) + "+" +
              std::to_string(c.nFile1Count) + " f2=" + std::to_string(c.nFile2Start) + "+" +
              std::to_string(c.nFile2Count);
    // Added only when a merge position is set. As no expected text contains it, each comparison
    // also checks that DoMerge() leaves both merge fields at zero.
    if (c.nMergeStart != 0 || c.nMergeCount != 0)
      strOut += " m!=0";
  }
  return strOut;
}

struct TMergeCase
{
  const char* pszName;
  const wchar_t* pszBase;
  const wchar_t* pszFile1;
  const wchar_t* pszFile2;
  // True lets lines that differ only in white space count as equal; bCase does the same for upper
  // and lower case.
  bool bWhitespace;
  bool bCase;
  const char* pszChunks;
};

std::string Merge(const std::wstring& strBase, const std::wstring& strFile1, const std::wstring& strFile2,
                  bool bWhitespace, bool bCase)
{
  CDiffFile base;
  CDiffFile file1;
  CDiffFile file2;
  ReadText(base, strBase, false);
  ReadText(file1, strFile1, false);
  ReadText(file2, strFile2, false);
  // The hashes have to be made before the merge, and with the same settings for all three files,
  // or lines meant to match under those settings could be told apart.
  base.GenerateHash(bWhitespace, bCase);
  file1.GenerateHash(bWhitespace, bCase);
  file2.GenerateHash(bWhitespace, bCase);
  CMergeManager manager;
  manager.DoMerge(base, file1, file2, false);
  return Describe(manager);
}

const TMergeCase MERGE_CASES[] = {
  {"apart", L"a\nb\nc\nd\ne\n", L"a\nB\nc\nd\ne\n", L"a\nb\nc\nD\ne\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 2 b=1+1 f1=1+1 f2=1+1 | 0 b=2+1 f1=2+1 f2=2+1 | 3 b=3+1 f1=3+1 f2=3+1 | "
   "0 b=4+1 f1=4+1 f2=4+1"},
  {"all differ", L"x\n", L"y\n", L"z\n", false, false, "5 b=0+1 f1=0+1 f2=0+1"},
  {"same change", L"x\n", L"y\n", L"y\n", false, false, "4 b=0+1 f1=0+1 f2=0+1"},
  {"all equal", L"x\n", L"x\n", L"x\n", false, false, "0 b=0+1 f1=0+1 f2=0+1"},
  {"both files alike, changed in two places", L"a\nb\nc\nd\ne\n", L"a\nB\nc\ne\n", L"a\nB\nc\ne\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 4 b=1+1 f1=1+1 f2=1+1 | 0 b=2+1 f1=2+1 f2=2+1 | 4 b=3+1 f1=-1+0 f2=-1+0 | "
   "0 b=4+1 f1=3+1 f2=3+1"},
  {"all equal under the settings only", L"a b\n", L"a  b\n", L"A b\n", true, true, "0 b=0+1 f1=0+1 f2=0+1"},
  {"neighbouring lines", L"a\nb\nc\nd\n", L"a\nB\nc\nd\n", L"a\nb\nC\nd\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 5 b=1+2 f1=1+2 f2=1+2 | 0 b=3+1 f1=3+1 f2=3+1"},
  {"insertions at one place", L"a\nb\nc\nd\n", L"a\nb\nX\nc\nd\n", L"a\nb\nY\nc\nd\n", false, false,
   "0 b=0+2 f1=0+2 f2=0+2 | 5 b=-1+0 f1=2+1 f2=2+1 | 0 b=2+2 f1=3+2 f2=3+2"},
  {"same insertion", L"a\nb\nc\nd\n", L"a\nb\nX\nc\nd\n", L"a\nb\nX\nc\nd\n", false, false,
   "0 b=0+2 f1=0+2 f2=0+2 | 4 b=-1+0 f1=2+1 f2=2+1 | 0 b=2+2 f1=3+2 f2=3+2"},
  {"both delete", L"a\nb\nc\nd\n", L"a\nc\nd\n", L"a\nc\nd\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 4 b=1+1 f1=-1+0 f2=-1+0 | 0 b=2+2 f1=1+2 f2=1+2"},
  {"insertion touches the line after it", L"a\nb\nc\n", L"a\nX\nb\nc\n", L"a\nB\nc\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 5 b=1+1 f1=1+2 f2=1+1 | 0 b=2+1 f1=3+1 f2=2+1"},
  {"insertion touches the line before it", L"a\nb\nc\n", L"a\nb\nX\nc\n", L"a\nB\nc\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 5 b=1+1 f1=1+2 f2=1+1 | 0 b=2+1 f1=3+1 f2=2+1"},
  {"one file deletes, the other edits inside", L"a\nb\nc\nd\n", L"a\nd\n", L"a\nb\nC\nd\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 5 b=1+2 f1=-1+0 f2=1+2 | 0 b=3+1 f1=1+1 f2=3+1"},
  {"a block joins changes of one file through the other's", L"a\nb\nc\nd\ne\n", L"a\nB\nc\nD\ne\n",
   L"a\nb\nC\nd\ne\n", false, false, "0 b=0+1 f1=0+1 f2=0+1 | 5 b=1+3 f1=1+3 f2=1+3 | 0 b=4+1 f1=4+1 f2=4+1"},
  {"empty base", L"", L"a\n", L"b\n", false, false, "5 b=-1+0 f1=0+1 f2=0+1"},
  {"all empty", L"", L"", L"", false, false, ""},
  {"file 1 emptied", L"a\nb\n", L"", L"a\nb\n", false, false, "2 b=0+2 f1=-1+0 f2=0+2"},
  {"file 2 emptied, file 1 the base", L"a\nb\n", L"a\nb\n", L"", false, false, "3 b=0+2 f1=0+2 f2=-1+0"},
  {"file 1 the base, file 2 edits", L"a\nb\nc\n", L"a\nb\nc\n", L"a\nB\nc\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 3 b=1+1 f1=1+1 f2=1+1 | 0 b=2+1 f1=2+1 f2=2+1"},
  {"file 1 emptied, file 2 edits", L"a\nb\n", L"", L"a\nB\n", false, false, "5 b=0+2 f1=-1+0 f2=0+2"},
  {"both emptied", L"a\nb\n", L"", L"", false, false, "4 b=0+2 f1=-1+0 f2=-1+0"},
  {"empty base, file 2 adds", L"", L"", L"a\n", false, false, "3 b=-1+0 f1=-1+0 f2=0+1"},
  {"empty base, both add the same", L"", L"a\nb\n", L"a\nb\n", false, false, "4 b=-1+0 f1=0+2 f2=0+2"},
  {"slide to a change of the same diff", L"a\n\n\nb\nc\n", L"a\n\nb\nc\n", L"a\n\n\nB\nc\n", false, false,
   "0 b=0+2 f1=0+2 f2=0+2 | 5 b=2+2 f1=2+1 f2=2+2 | 0 b=4+1 f1=3+1 f2=4+1"},
  {"slide down as far as it goes", L"a\n\n\nb\nc\n", L"a\n\nb\nc\n", L"A\n\n\nb\nc\n", false, false,
   "3 b=0+1 f1=0+1 f2=0+1 | 0 b=1+1 f1=1+1 f2=1+1 | 2 b=2+1 f1=-1+0 f2=2+1 | 0 b=3+2 f1=2+2 f2=3+2"},
  {"inserted line slides up to a change", L"a\nx\nb\n", L"A\nx\nx\nb\n", L"a\nx\nb\n", false, false,
   "2 b=0+1 f1=0+2 f2=0+1 | 0 b=1+2 f1=2+2 f2=1+2"},
  {"dropped final break", L"a\nb\n", L"a\nb", L"a\nb\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 2 b=1+1 f1=1+1 f2=1+1"},
  {"both drop the final break", L"a\nb\n", L"a\nb", L"a\nb", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 4 b=1+1 f1=1+1 f2=1+1"},
  {"none ends with a break", L"a\nb", L"a\nb", L"a\nb", false, false, "0 b=0+2 f1=0+2 f2=0+2"},
  {"white space ignored", L"a b\n", L"a  b\n", L"a b\n", true, false, "0 b=0+1 f1=0+1 f2=0+1"},
  {"case ignored", L"Ab\n", L"ab\n", L"AB\n", false, true, "0 b=0+1 f1=0+1 f2=0+1"},
  {"case kept", L"Ab\n", L"ab\n", L"AB\n", false, false, "5 b=0+1 f1=0+1 f2=0+1"},
  {"CR LF and LF lines match", L"a\r\nb\r\n", L"a\nb\n", L"a\r\nB\r\n", false, false,
   "0 b=0+1 f1=0+1 f2=0+1 | 3 b=1+1 f1=1+1 f2=1+1"},
};

class MergeManagerCases : public ::testing::TestWithParam<TMergeCase>
{
};

TEST_P(MergeManagerCases, MakesTheChunks)
{
  const TMergeCase& c = GetParam();
  // The parametrised tests are only numbered, so the case's name is printed to tell which fixture
  // failed.
  EXPECT_EQ(Merge(c.pszBase, c.pszFile1, c.pszFile2, c.bWhitespace, c.bCase), c.pszChunks) << c.pszName;
}

// Each row of the table becomes a test of its own, so a new fixture needs nothing but a row.
INSTANTIATE_TEST_SUITE_P(Fixtures, MergeManagerCases, ::testing::ValuesIn(MERGE_CASES));

TEST(MergeManager, ReplacesTheChunksOfAnEarlierMerge)
{
  CDiffFile base;
  CDiffFile file1;
  CDiffFile file2;
  ReadText(base, L"a\nb\nc\nd\n", false);
  ReadText(file1, L"a\nB\nc\nd\n", false);
  ReadText(file2, L"a\nb\nc\nD\n", false);
  CMergeManager manager;
  manager.DoMerge(base, file1, file2, false);
  ASSERT_EQ(manager.m_arrMergeChunks.GetCount(), 4);
  // Marks an old chunk: if it survived the second merge, Describe() would add "m!=0" to the text.
  manager.m_arrMergeChunks[1].nMergeCount = 7;
  ReadText(file1, L"a\nb\nc\nd\n", false);
  ReadText(file2, L"a\nb\nc\nd\n", false);
  // Both files now have the text of the base, so the four earlier chunks have to give way to a
  // single one of four equal lines.
  manager.DoMerge(base, file1, file2, true);
  EXPECT_EQ(Describe(manager), "0 b=0+4 f1=0+4 f2=0+4");
}

struct TSlideCase
{
  const char* pszName;
  std::vector<int32_t> aIds1;
  std::vector<int32_t> aIds2;
  std::vector<TEditHunk> aIn;
  std::vector<TEditHunk> aOut;
};

// Ids stand for lines: 0 is an empty line, 9 a brace.
const TSlideCase SLIDE_CASES[] = {
  {"a deletion goes down", {1, 0, 0, 2}, {1, 0, 2}, {{1, 2, 1, 1}}, {{2, 3, 2, 2}}},
  {"an insertion goes down", {1, 0, 2}, {1, 0, 0, 2}, {{1, 1, 1, 2}}, {{2, 2, 2, 3}}},
  {"a run of two goes down", {1, 0, 9, 0, 9, 2}, {1, 0, 9, 2}, {{1, 3, 1, 1}}, {{3, 5, 3, 3}}},
  {"nothing to slide over", {1, 2, 3}, {1, 3}, {{1, 2, 1, 1}}, {{1, 2, 1, 1}}},
  {"joins the change above", {5, 0, 0, 2}, {6, 0, 2}, {{0, 1, 0, 1}, {2, 3, 2, 2}},
   {{0, 2, 0, 1}}},
  {"joins the change below", {1, 0, 0, 7}, {1, 0, 8}, {{1, 2, 1, 1}, {3, 4, 2, 3}}, {{2, 4, 2, 3}}},
  {"two deletions join and go down", {1, 0, 0, 0, 2}, {1, 0, 2}, {{1, 2, 1, 1}, {3, 4, 2, 2}}, {{2, 4, 2, 2}}},
  {"a replacement stays", {1, 0, 0, 2}, {1, 0, 3, 2}, {{2, 3, 2, 3}}, {{2, 3, 2, 3}}},
  {"at the end of the file", {1, 0, 0}, {1, 0}, {{1, 2, 1, 1}}, {{2, 3, 2, 2}}},
  {"a deletion passes an insertion to join a change", {1, 0, 0, 0, 0, 2}, {3, 0, 4, 0, 2},
   {{0, 2, 0, 1}, {3, 3, 2, 3}, {4, 5, 4, 4}}, {{0, 3, 0, 1}, {4, 4, 2, 3}}},
  {"an insertion goes down to the change below", {1, 0, 2}, {1, 0, 0, 3}, {{1, 1, 1, 2}, {2, 3, 3, 4}},
   {{2, 3, 2, 4}}},
};

// Hunks are compared as text so that a failure shows the ranges: {1, 2, 1, 1} reads "[1,2)->[1,1)
// ".
std::string HunksText(const std::vector<TEditHunk>& aHunks)
{
  std::string strOut;
  for (const TEditHunk& h : aHunks)
    strOut += "[" + std::to_string(h.nFrom1) + "," + std::to_string(h.nTo1) + ")->[" + std::to_string(h.nFrom2) +
              "," + std::to_string(h.nTo2) + ") ";
  return strOut;
}

class ChangeSlideCases : public ::testing::TestWithParam<TSlideCase>
{
};

TEST_P(ChangeSlideCases, PlacesThePureChanges)
{
  const TSlideCase& c = GetParam();
  // Slide() works in place and can leave fewer hunks than it was given, so it gets a copy of the
  // constant parameter.
  std::vector<TEditHunk> aHunks = c.aIn;
  CChangeSlide::Slide(aHunks, c.aIds1.data(), static_cast<int32_t>(c.aIds1.size()), c.aIds2.data(),
                      static_cast<int32_t>(c.aIds2.size()));
  EXPECT_EQ(HunksText(aHunks), HunksText(c.aOut)) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ChangeSlideCases, ::testing::ValuesIn(SLIDE_CASES));

} // namespace
