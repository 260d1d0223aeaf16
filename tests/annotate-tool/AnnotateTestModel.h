#pragma once
// The annotate model built from a text and run lists, and its dump read
// back, for the model's tests.

#include "VCMLCSSequence.h"
#include "VCMStringPool.h"
#include "VWAChange.h"
#include "VWAFileDataGeneratorHelper.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

// Names each change "c<changeset>/r<revision>".
class CNamingSource : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int nChangeID, unsigned int nRevision, VCM::CStringPool& pool) override;
};

// Per line the model's change index; entry i has changeset 100 + i.
std::vector<int32_t> ModelAttribution(const std::string& strNewest,
                                      const std::vector<std::vector<VCM::TLCSSequence>>& aRuns);

struct TDump
{
  std::vector<std::string> aLines;
  std::vector<std::string> aChanges;
};

// The model's two dump files, line by line, with a tab width.
TDump DumpModel(const std::string& strNewest, const std::vector<std::vector<VCM::TLCSSequence>>& aRuns, int nTabWidth,
                VWA::IFileDataGeneratorHelper& source);

} // namespace TEST
} // namespace KOLVEX
