// The record kinds' checks for streams, their components and merge paths.

#include "RecordKindsChecks.h"
#include "VDBStreamComponentRecord.h"
#include "VROComponent.h"
#include "VROMergePath.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROStreamDataStats.h"
#include "VROSyncState.h"

namespace KOLVEX {
namespace TEST {

template <>
VRO::TComponent Sample<VRO::TComponent>(int k)
{
  VRO::TComponent r;
  r.nID = 1;
  r.tPath = SamplePath(k);
  r.tSourcePath = SamplePath(k + 100);
  return r;
}

template <>
VDB::TStreamComponentRecord Sample<VDB::TStreamComponentRecord>(int k)
{
  VDB::TStreamComponentRecord r;
  r.StreamID = 3;
  r.Path = SamplePath(k);
  r.SourcePath = SamplePath(k + 100);
  r.Properties.SetString(1, SampleText(k));
  return r;
}

RECORD_KIND(VRO::TStreamData, REAL_EQUALITY)
RECORD_KIND(VRO::TStreamDataHistory, REAL_EQUALITY)
RECORD_KIND(VRO::TComponent, REAL_EQUALITY)
RECORD_KIND(VDB::TStreamComponentRecord, REAL_EQUALITY)
RECORD_KIND(VRO::TStream, NEVER_ALWAYS)
RECORD_KIND(VRO::TStreamDataStats, NEVER_ALWAYS)
RECORD_KIND(VRO::TMergePath, NEVER_NEVER)
RECORD_KIND(VRO::CSyncState::TAction, NEVER_NEVER)

} // namespace TEST
} // namespace KOLVEX
