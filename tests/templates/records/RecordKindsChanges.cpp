// The record kinds' checks for changesets and history.

#include "RecordKindsChecks.h"
#include "VDBChangeInteg.h"
#include "VDBChangeItemRecord.h"
#include "VROChange.h"
#include "VROHistoryItem.h"
#include "VROTaskPluginXRef.h"

namespace KOLVEX {
namespace TEST {

template <>
VRO::TChange Sample<VRO::TChange>(int k)
{
  VRO::TChange r;
  r.nID = k;
  r.pszID = SampleText(k);
  r.oTimestamp = VCM::CTimestamp(1700000000 + k);
  r.aIntegs.Add(Sample<VDB::TChangeInteg>(k));
  return r;
}

template <>
VRO::TTaskPluginXRef Sample<VRO::TTaskPluginXRef>(int k)
{
  VRO::TTaskPluginXRef r;
  r.nTaskID = 10;
  r.nPluginID = 20;
  r.nItemID = k;
  return r;
}

template <>
VRO::THistoryItem Sample<VRO::THistoryItem>(int k)
{
  VRO::THistoryItem r;
  r.nKind = 1;
  r.nRevision = k;
  r.pszChangeID = SampleText(k);
  return r;
}

RECORD_KIND(VRO::TChange, REAL_EQUALITY)
RECORD_KIND(VDB::TChangeInteg, REAL_EQUALITY)
RECORD_KIND(VRO::TTaskPluginXRef, REAL_EQUALITY)
RECORD_KIND(VRO::THistoryItem, REAL_EQUALITY)
RECORD_KIND(VDB::TChangeItemRecord, REAL_EQUALITY)

} // namespace TEST
} // namespace KOLVEX
