// The model's attribution against the brute-force replay on seeded
// histories: few distinct line texts make many equally long alignments, so
// the runs the engine picks and arbitrary valid runs both reach the cases
// where following a line through shifted runs goes wrong.

#include "AnnotateHistory.h"
#include "AnnotateReplay.h"
#include "AnnotateTestModel.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace {

using TEST::TRunSource;

std::string Joined(const std::vector<int32_t>& aIndices)
{
  std::string strText;
  for (int32_t n : aIndices)
    strText += std::to_string(n) + " ";
  return strText;
}

class FileDataReplayTest : public ::testing::TestWithParam<TRunSource>
{};

TEST_P(FileDataReplayTest, TheModelGivesEveryLineTheReplaysRevision)
{
  // The short texts reach every alignment the few texts allow; the long
  // ones, with many revisions, leave the unclaimed lines scattered over
  // thousands of lines, where the model's shifts are carried far down.
  TEST::THistoryShape longShape;
  longShape.nMaxLines = 3000;
  longShape.nMinRevisions = 20;
  longShape.nMaxRevisions = 80;
  longShape.nTexts = 12;
  const struct
  {
    const char* pszName;
    TEST::THistoryShape shape;
    uint32_t nFirstSeed;
    uint32_t nHistories;
  } aShapes[] = {
    {"short texts", TEST::THistoryShape(), 1, 3000},
    {"long texts", longShape, 500001, 30},
  };
  for (const auto& entry : aShapes)
  {
    SCOPED_TRACE(entry.pszName);
    const uint32_t nFirstSeed = entry.nFirstSeed + (GetParam() == TRunSource::Engine ? 0 : 100000);
    int nDiffer = 0;
    for (uint32_t nSeed = nFirstSeed; nSeed < nFirstSeed + entry.nHistories; ++nSeed)
    {
      const TEST::TAnnotateHistory history = TEST::MakeHistory(nSeed, GetParam(), entry.shape);
      const std::vector<int32_t> aReplay =
        TEST::ReplayAttribution(static_cast<uint32_t>(history.aVersions.back().size()), history.aRuns);
      const std::vector<int32_t> aModel = TEST::ModelAttribution(history.NewestText(), history.aRuns);
      if (aModel == aReplay)
        continue;
      // One full account is enough to debug; the count says how widespread.
      if (nDiffer++ == 0)
        ADD_FAILURE() << history.Describe(nSeed) << "model:  " << Joined(aModel) << "\nreplay: " << Joined(aReplay);
    }
    EXPECT_EQ(nDiffer, 0) << "histories that differ of " << entry.nHistories;
  }
}

INSTANTIATE_TEST_SUITE_P(RunSources, FileDataReplayTest, ::testing::Values(TRunSource::Engine, TRunSource::Arbitrary),
                         [](const ::testing::TestParamInfo<TRunSource>& info) {
                           return info.param == TRunSource::Engine ? "EngineRuns" : "ArbitraryRuns";
                         });

} // namespace
} // namespace KOLVEX
