/*
 * Builds the annotate model over the fixed text a, b, c with the caller's revision list and turns
 * the outcome into one string, so a test can check success and refusal with the same comparison.
 */
#include "AnnotateListModel.h"

#include "VFHMemReadStream.h"
#include "VWABadRevisionList.h"
#include "VWAFileData.h"
#include "VWAFileDataGeneratorHelper.h"

namespace KOLVEX {
namespace TEST {

namespace {

// Every entry the default change: only the lines' indices are looked at.
class CNoDetails : public VWA::IFileDataGeneratorHelper
{
public:
  VWA::TChange GetChangeInfo(unsigned int, unsigned int, VCM::CStringPool&) override { return VWA::TChange(); }
};

} // namespace

std::string ModelOfList(const VCM::CArray<VWA::TRevLCS>& aList)
{
  // Only the bad-list exception becomes a result; anything else thrown reaches the test.
  try
  {
    const std::string strText = "a\nb\nc\n";
    VFH::CMemReadStream stream(strText.data(), strText.size(), false);
    CNoDetails source;
    VWA::CFileData data(&stream, aList, source, 0);
    std::string strIndices;
    for (int n = 0; n < data.aLines.GetCount(); ++n)
      strIndices += std::to_string(data.aLines[n].nChangeIndex);
    return strIndices;
  }
  catch (const VWA::EBadRevisionList&)
  {
    return "refused";
  }
}

} // namespace TEST
} // namespace KOLVEX
