#pragma once
// The annotate model of one file: its newest text, line by line, each line
// with the change that brought it in, and the changes of its revision list,
// newest first. Built once from a read stream on the newest text and the
// revision list, then only read.

#include "VCMArray.h"
#include "VCMStringPool.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWARevLCS.h"

#include <cstdint>
#include <memory>

namespace KOLVEX {
namespace VFH {
class CReadStream;
} // namespace VFH
namespace VWA {

class IFileDataGeneratorHelper;

class CFileData
{
public:
  CFileData();
  // Reads the stream to its end; the stream, the list and the source stay
  // the caller's. With a tab width above 0 every tab becomes that many
  // spaces.
  CFileData(VFH::CReadStream* pText, const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source,
            int nTabWidth);
  ~CFileData();
  CFileData(const CFileData&) = delete;
  CFileData& operator=(const CFileData&) = delete;

  VCM::CArray<TLine> aLines;
  VCM::CArray<TChange> aChanges;
  VCM::CStringPool oStringPool;
  // Tab-width spaces, or null.
  std::unique_ptr<wchar_t[]> pszTabText;

private:
  class CLineOffsetAdjuster;

  void ReadLines(VFH::CReadStream* pText);
  void Attribute(const VCM::CArray<TRevLCS>& aRevisions, IFileDataGeneratorHelper& source);
  void AttributeGaps(const TRevLCS& revision, int32_t nChange, CLineOffsetAdjuster& adjuster);
};

// Newest first: b's time minus a's, in UTC seconds.
int CompareChanges(const TChange* pFirst, const TChange* pSecond);

} // namespace VWA
} // namespace KOLVEX
