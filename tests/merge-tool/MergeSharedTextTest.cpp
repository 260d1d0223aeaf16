// The first merged text in one buffer: where it is one version's text as
// read it shares that version's bytes, and either way it is byte for byte
// the text the filling makes.

#include "MergeFixture.h"
#include "VWMMergeData.h"

#include <gtest/gtest.h>

#include <string>

using KOLVEX::TEST::CMergeFixture;
using KOLVEX::VWM::CMergeData;
using KOLVEX::VWM::CResultBytes;

namespace {

struct TSharedCase
{
  const char* pszName;
  std::string strBase;
  std::string strFile1;
  std::string strFile2;
  // Whether the result can use a version's bytes as they are instead of a buffer of its own.
  bool bShared;
};

// Sharing needs one version whose bytes already are the whole result. It fails when a line end
// must be rewritten (the LF after "b" among CR LF), when lines come from two versions, or when a
// conflict adds empty lines that no version holds. Equal bytes are not enough: when file 1 drops
// the final break, the result equals file 1's text but is put together from two chunks, so it is
// not shared. An empty result is not shared either.
const TSharedCase SHARED_CASES[] = {
  {"three equal LF texts", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nc\n", true},
  {"three equal CR LF texts", "a\r\nb\r\n", "a\r\nb\r\n", "a\r\nb\r\n", true},
  {"three equal texts without a final break", "a\nb", "a\nb", "a\nb", true},
  {"a lone CR stays inside its line", "a\rb\nc\n", "a\rb\nc\n", "a\rb\nc\n", true},
  {"a NUL inside a line", std::string("a\0b\nc\n", 6), std::string("a\0b\nc\n", 6), std::string("a\0b\nc\n", 6),
   true},
  {"file 2 LF over CR LF base and file 1: its lines lie in the base's text", "a\r\nb\r\n", "a\r\nb\r\n", "a\nb\n",
   false},
  {"file 2's CR LF lines over LF base and file 1: the result is LF", "a\nb\n", "a\nb\n", "a\r\nb\r\n", false},
  {"one text with both line ends: the result's are CR LF", "a\r\nb\nc\r\n", "a\r\nb\nc\r\n", "a\r\nb\nc\r\n",
   false},
  {"lines from file 1 and file 2", "a\nb\nc\nd\n", "a\nB\nc\nd\n", "a\nb\nc\nD\n", false},
  {"file 1 drops the final break only", "a\nb\n", "a\nb", "a\nb\n", false},
  {"a conflict's empty lines", "x\n", "y\n", "z\n", false},
  {"three empty texts", "", "", "", false},
  {"file 1 empties the text", "a\nb\n", "", "a\nb\n", false},
};

class MergeSharedText : public ::testing::TestWithParam<TSharedCase>
{
};

// The text is built twice, first into a plain string as the reference and then into the buffer
// that may share, and both the text and the chunks' merged lines must agree.
TEST_P(MergeSharedText, IsTheTextTheFillingMakes)
{
  const TSharedCase& c = GetParam();
  CMergeFixture fixture(c.strBase, c.strFile1, c.strFile2);
  CMergeData model;
  fixture.Load(model);
  std::string strBuilt;
  model.BuildResultText(strBuilt);
  std::string strMerged;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    strMerged += std::to_string(model.m_arrMergeChunks[i].nMergeStart) + "+" +
                 std::to_string(model.m_arrMergeChunks[i].nMergeCount) + " ";
    // The first build has already filled these fields. Overwriting them with an impossible value
    // shows that the second build writes them too, even when it copies no text.
    model.m_arrMergeChunks[i].nMergeStart = -7;
    model.m_arrMergeChunks[i].nMergeCount = -7;
  }
  CResultBytes result;
  // Bytes of its own from an earlier use must give way to the new text, shared or not.
  result.Own() = "left over";
  model.BuildResultText(result);
  EXPECT_EQ(result.GetString(), strBuilt) << c.pszName;
  EXPECT_EQ(result.IsShared(), c.bShared) << c.pszName;
  std::string strShared;
  for (int i = 0; i < model.m_arrMergeChunks.GetCount(); ++i)
  {
    strShared += std::to_string(model.m_arrMergeChunks[i].nMergeStart) + "+" +
                 std::to_string(model.m_arrMergeChunks[i].nMergeCount) + " ";
  }
  EXPECT_EQ(strShared, strMerged) << c.pszName;
}

INSTANTIATE_TEST_SUITE_P(Files, MergeSharedText, ::testing::ValuesIn(SHARED_CASES));

// A shared text outlives the model's versions: a new merge, or the model's
// end, leaves its bytes as they were.
TEST(MergeSharedTextLife, OutlivesTheVersionsItCameFrom)
{
  // Declared outside the block so that it outlives the model and both fixtures.
  CResultBytes result;
  {
    CMergeFixture fixture("a\nb\n", "a\nb\n", "a\nb\n");
    CMergeData model;
    fixture.Load(model);
    model.BuildResultText(result);
    ASSERT_TRUE(result.IsShared());
    CMergeFixture other("p\nq\nr\n", "p\nq\nr\n", "p\nq\nr\n");
    // Loading another merge replaces the versions in the model, while the result still refers to
    // the text of the first.
    other.Load(model);
    EXPECT_EQ(result.GetString(), "a\nb\n");
  }
  EXPECT_EQ(result.GetString(), "a\nb\n");
  // Asking for its own bytes ends the sharing, so typing goes into the result's own buffer.
  result.Own() = "typed";
  EXPECT_FALSE(result.IsShared());
  EXPECT_EQ(result.GetString(), "typed");
}

} // namespace
