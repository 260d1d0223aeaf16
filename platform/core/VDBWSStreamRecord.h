#pragma once
// A stream a workspace database knows: key 1 is the workspace's own
// stream, with the changeset the workspace was last brought to and the
// newest one the server last told of.

#include "VCMString.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TWSStreamRecord : public TRecordBase
{
public:
  TWSStreamRecord() = default;
  TWSStreamRecord(const TWSStreamRecord&) = default;
  TWSStreamRecord& operator=(const TWSStreamRecord&) = default;
  ~TWSStreamRecord() override = default;

  TWSStreamRecord* Clone() const override { return new TWSStreamRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TWSStreamRecord* pRecord = dynamic_cast<const TWSStreamRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  uint32_t StreamKey = 0;
  uint32_t StreamID = 0;
  VCM::CString StreamPath;
  uint32_t SyncChangesetID = 0;
  uint32_t HeadChangesetID = 0;
  uint32_t RootFolderID = 0;
  // The workspace's settings (CWorkspace::FLAG_...) and its line ending,
  // kept only: contents are never changed on the way to the disk.
  uint32_t Flags = 0;
  uint32_t LineEnding = 0;
};

} // namespace VDB
} // namespace KOLVEX
