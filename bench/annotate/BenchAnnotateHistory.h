#pragma once
// The annotate benchmarks' history: one 10,000-line file over a number of
// revisions, seeded (each revision five edits: 60 % replace a line, 20 %
// delete 1-3 lines, 20 % insert 1-3), written out as version files with a
// list of them, and its revision list newest first from the engine's runs.
// Made once per number of revisions; the model's attribution on it is
// checked against the brute-force replay before any timing.

#include "BenchFolder.h"
#include "VCMArray.h"
#include "VCMDiffFile.h"
#include "VWAFileDataGeneratorHelper.h"
#include "VWARevLCS.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace KOLVEX {
namespace BENCH {

struct TAnnotateHistory
{
  std::unique_ptr<CBenchFolder> pFolder;
  // Oldest first.
  std::vector<std::string> aPaths;
  // One version file a line, oldest first (--load-history's list).
  std::string strList;
  std::string strNewest;
  VCM::CArray<VWA::TRevLCS> aList;
};

const uint32_t ANNOTATE_REVISIONS = 1000;
const uint32_t ANNOTATE_LONG_REVISIONS = 2000;

const TAnnotateHistory& AnnotateHistory(uint32_t nRevisions);

// A version file into the engine's file, as the client reads one.
void ReadVersion(VCM::CDiffFile& file, const std::string& strPath);

// Every change its changeset number only.
class CNoChangeDetails : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;
};

// False, after a line on standard error, when the model on the list and
// the text gives a line another entry than the replay.
bool AttributionMatchesReplay(const std::string& strNewest, const VCM::CArray<VWA::TRevLCS>& aList,
                              VWA::IFileDataGeneratorHelper& source);

} // namespace BENCH
} // namespace KOLVEX
