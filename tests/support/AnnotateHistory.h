#pragma once
// Seeded histories of one file for checking the annotate model: versions of
// a few distinct line texts (so that many alignments are equally long), each
// made from the one before by replacing, deleting and inserting lines, and
// the common runs of each pair, either the diff engine's or arbitrary valid
// ones (ascending, apart, within the two texts).

#include "VCMLCSSequence.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

enum class TRunSource
{
  Engine,
  Arbitrary
};

struct TAnnotateHistory
{
  // Oldest first; each line a text of aTexts.
  std::vector<std::vector<std::string>> aVersions;
  // Newest first, one list per entry, the oldest entry's empty.
  std::vector<std::vector<VCM::TLCSSequence>> aRuns;

  // The newest version as one text, every line ended by LF.
  std::string NewestText() const;
  // Seed, versions and runs, for a failure message.
  std::string Describe(uint32_t nSeed) const;
};

struct THistoryShape
{
  uint32_t nMaxLines = 50;
  uint32_t nMinRevisions = 1;
  uint32_t nMaxRevisions = 12;
  // Distinct line texts; the first is the empty text.
  uint32_t nTexts = 5;
};

TAnnotateHistory MakeHistory(uint32_t nSeed, TRunSource source, const THistoryShape& shape = THistoryShape());

// The engine's runs of two texts given as their lines, as the client diffs
// them (closing run included).
std::vector<VCM::TLCSSequence> EngineRuns(const std::vector<std::string>& aNewer,
                                          const std::vector<std::string>& aOlder);

// The same for two texts as their UTF-8 bytes, lines compared with white
// space dropped and case folded when asked.
std::vector<VCM::TLCSSequence> EngineTextRuns(const std::string& strNewer, const std::string& strOlder,
                                              bool bIgnoreWhitespace = false, bool bIgnoreCase = false);

// The lines of a text (UTF-8 bytes) as the annotate model reads them.
std::vector<std::string> TextLines(const std::string& strText);

// Arbitrary runs valid for texts of these lengths.
std::vector<VCM::TLCSSequence> ArbitraryRuns(std::mt19937& random, uint32_t nNewer, uint32_t nOlder);

// A server's annotation values for run lists, newest entry first: each
// entry's head (0, 0, its changeset counting down from 20, its run count),
// then its runs as (newer, older, length) triples.
std::vector<uint32_t> AnnotationValues(const std::vector<std::vector<uint32_t>>& aRunsPerEntry);

} // namespace TEST
} // namespace KOLVEX
