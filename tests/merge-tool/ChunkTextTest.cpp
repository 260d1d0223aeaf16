// The text that replaces a chunk when a side is taken: which lines in what
// order, the line ends joining them (before each line but the very first
// of the result; after them too for a chunk empty at the top), and the
// chunk's status and count once they stand there.

#include "MergeFixture.h"
#include "VWMChunkText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using KOLVEX::TEST::CMergeFixture;
using KOLVEX::VWM::CChunkText;
namespace VCM = KOLVEX::VCM;

struct TChunkCase
{
  const char* pszName;
  const char* pszBase;
  const char* pszFile1;
  const char* pszFile2;
  int nChunk;
  CChunkText::TTake eTake;
  const char* pszLineEnd;
  const char* pszText;
  VCM::TMergeStatus tStatus;
  unsigned int nCount;
};

const TChunkCase CASES[] = {
  {"file 1 further down", "a\nX\nz\n", "a\n1\n2\nz\n", "a\np\nz\n", 1, CChunkText::eTakeFile1, "\n", "\n1\n2",
   VCM::eMergeFile1, 2},
  {"file 2 with CR LF", "a\nX\nz\n", "a\n1\n2\nz\n", "a\np\nz\n", 1, CChunkText::eTakeFile2, "\r\n", "\r\np",
   VCM::eMergeFile2, 1},
  {"the base", "a\nX\nz\n", "a\n1\nz\n", "a\np\nz\n", 1, CChunkText::eTakeBase, "\n", "\nX", VCM::eMergeBase, 1},
  {"file 1 then file 2", "a\nX\nz\n", "a\n1\nz\n", "a\np\nq\nz\n", 1, CChunkText::eTakeFile1Then2, "\n", "\n1\np\nq",
   VCM::eMergeFile1And2, 3},
  {"file 2 then file 1", "a\nX\nz\n", "a\n1\nz\n", "a\np\nq\nz\n", 1, CChunkText::eTakeFile2Then1, "\n", "\np\nq\n1",
   VCM::eMergeFile1And2, 3},
  {"at the top the first line has no line end before it", "X\nz\n", "1\n2\nz\n", "p\nz\n", 0, CChunkText::eTakeFile1,
   "\n", "1\n2", VCM::eMergeFile1, 2},
  {"a side without lines gives nothing", "a\nX\nz\n", "a\nz\n", "a\np\nz\n", 1, CChunkText::eTakeFile1, "\n", "",
   VCM::eMergeFile1, 0},
  {"file 1 then an empty file 2 adds no line end", "a\nX\nz\n", "a\n1\nz\n", "a\nz\n", 1, CChunkText::eTakeFile1Then2,
   "\n", "\n1", VCM::eMergeFile1And2, 1},
};

TEST(ChunkTextTest, JoinsTheTakenLinesAsTheResultPaneInsertsThem)
{
  for (const TChunkCase& tCase : CASES)
  {
    SCOPED_TRACE(tCase.pszName);
    CMergeFixture fixture(tCase.pszBase, tCase.pszFile1, tCase.pszFile2);
    KOLVEX::VWM::CMergeData model;
    fixture.Load(model);
    std::string strFirst;
    model.BuildResultText(strFirst);
    ASSERT_LT(tCase.nChunk, model.m_arrMergeChunks.GetCount());
    VCM::TMergeStatus tStatus = VCM::eMergeUnchanged;
    unsigned int nCount = 99;
    const std::string strText =
      CChunkText::Build(model, model.m_arrMergeChunks[tCase.nChunk], tCase.eTake, tCase.pszLineEnd, tStatus, nCount);
    EXPECT_EQ(strText, tCase.pszText);
    EXPECT_EQ(tStatus, tCase.tStatus);
    EXPECT_EQ(nCount, tCase.nCount);
  }
}

// A chunk empty at the very top is followed by a line end, so that the line
// that was first keeps a line of its own.
TEST(ChunkTextTest, AChunkEmptyAtTheTopEndsWithALineEnd)
{
  CMergeFixture fixture("h\na\nb\n", "h\na\nb\n", "a\nb\n");
  KOLVEX::VWM::CMergeData model;
  fixture.Load(model);
  std::string strFirst;
  model.BuildResultText(strFirst);
  ASSERT_EQ(strFirst, "a\nb\n");
  const VCM::TMergeChunk& chunk = model.m_arrMergeChunks[0];
  ASSERT_EQ(chunk.nMergeStart, 0);
  ASSERT_EQ(chunk.nMergeCount, 0);
  VCM::TMergeStatus tStatus = VCM::eMergeUnchanged;
  unsigned int nCount = 0;
  EXPECT_EQ(CChunkText::Build(model, chunk, CChunkText::eTakeBase, "\n", tStatus, nCount), "h\n");
  EXPECT_EQ(nCount, 1u);
}

} // namespace
