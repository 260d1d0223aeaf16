#pragma once
// The local database's record of a stream component (a shared-folder link):
// the stream that shows the folder, the stream it comes from, where it
// appears, where it lives in its own stream, and further values. The paths
// are released in reverse order, the source path first.

#include "VCMFilePath.h"
#include "VCMProperties.h"
#include "VDBRecordBase.h"

#include <cstdint>

namespace KOLVEX {
namespace VDB {

class TStreamComponentRecord : public TRecordBase
{
public:
  TStreamComponentRecord() : StreamID(0), SourceStreamID(0) {}
  TStreamComponentRecord(const TStreamComponentRecord&) = default;
  TStreamComponentRecord& operator=(const TStreamComponentRecord&) = default;
  ~TStreamComponentRecord() override = default;

  // Tables copy rows through these; a record of another class carries
  // nothing this one can take, so copying from it changes nothing.
  TStreamComponentRecord* Clone() const override { return new TStreamComponentRecord(*this); }
  void Delete() override { delete this; }
  void CopyFrom(const TRecordBase* pOther) override
  {
    const TStreamComponentRecord* pRecord = dynamic_cast<const TStreamComponentRecord*>(pOther);
    if (pRecord != nullptr && pRecord != this)
      *this = *pRecord;
  }

  // All five fields in order, stopping at the first difference. Arrays
  // negate it for their comparison.
  bool operator==(const TStreamComponentRecord& other) const
  {
    return StreamID == other.StreamID && SourceStreamID == other.SourceStreamID && Path == other.Path &&
           SourcePath == other.SourcePath && Properties == other.Properties;
  }

  uint32_t StreamID;
  uint32_t SourceStreamID;
  VCM::CFilePath Path;
  VCM::CFilePath SourcePath;
  VCM::CProperties Properties;
};

} // namespace VDB
} // namespace KOLVEX
