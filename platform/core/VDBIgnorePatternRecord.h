#pragma once
// One pattern of the workspace's ignore list: local files or folders whose
// name (or, for a pattern holding '/', whose path below the workspace)
// matches it are not offered to be added.

#include "VCMString.h"
#include "VDBRecordBase.h"

namespace KOLVEX {
namespace VDB {

class TIgnorePatternRecord : public TRecordBase
{
public:
  TIgnorePatternRecord() = default;
  TIgnorePatternRecord(const TIgnorePatternRecord&) = default;
  TIgnorePatternRecord& operator=(const TIgnorePatternRecord&) = default;
  ~TIgnorePatternRecord() override = default;

  TIgnorePatternRecord* Clone() const override { return new TIgnorePatternRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TIgnorePatternRecord* pRecord = dynamic_cast<const TIgnorePatternRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  // Wildcards '*' and '?'; the same pattern may be kept once for files and
  // once for folders.
  VCM::CString Pattern;
  bool ForFolders = false;
};

} // namespace VDB
} // namespace KOLVEX
