// The record kinds' checks for administration, reports and the database
// engine.

#include "MCEProviderInfo.h"
#include "RecordKindsChecks.h"
#include "TDBDatabaseChecker.h"
#include "TDBPage.h"
#include "VDBFieldDetails.h"
#include "VDBIndexDetails.h"
#include "VROCustomAction.h"
#include "VROEvent.h"
#include "VROGroup.h"
#include "VROPluginDetails.h"
#include "VROReport.h"
#include "VROReportTemplate.h"
#include "VROUser.h"

#include <cstdint>

namespace KOLVEX {
namespace TEST {

template <>
MCE::TProviderInfo Sample<MCE::TProviderInfo>(int k)
{
  MCE::TProviderInfo r;
  r.nValue = k;
  r.strName = SampleText(k);
  return r;
}

template <>
VDB::TFieldDetails Sample<VDB::TFieldDetails>(int k)
{
  VDB::TFieldDetails r;
  r.strName = SampleText(0);
  r.nOptions = static_cast<uint16_t>(k);
  return r;
}

template <>
VDB::TIndexDetails Sample<VDB::TIndexDetails>(int k)
{
  VDB::TIndexDetails r;
  for (short c = 0; c < 20; ++c)
    r.aColumns.Add(static_cast<short>(c * k));
  return r;
}

template <>
TDB::CDatabaseChecker::TRevision Sample<TDB::CDatabaseChecker::TRevision>(int k)
{
  return TDB::CDatabaseChecker::TRevision{1, 2, static_cast<uint32_t>(k)};
}

RECORD_KIND(VRO::TUser, NEVER_ALWAYS)
RECORD_KIND(MCE::TProviderInfo, NEVER_ALWAYS)
RECORD_KIND(VRO::TEvent, NEVER_NEVER)
RECORD_KIND(VRO::TGroup, NEVER_NEVER)
RECORD_KIND(VRO::TReport, NEVER_NEVER)
RECORD_KIND(VRO::TReportTemplate, NEVER_NEVER)
RECORD_KIND(TDB::CPage, NEVER_NEVER)
RECORD_KIND(VRO::TCustomAction, REAL_EQUALITY)
RECORD_KIND(VRO::TPluginDetails, REAL_EQUALITY)
RECORD_KIND(VDB::TFieldDetails, REAL_EQUALITY)
RECORD_KIND(VDB::TIndexDetails, REAL_EQUALITY)
RECORD_KIND(TDB::CDatabaseChecker::TRevision, REAL_EQUALITY)

} // namespace TEST
} // namespace KOLVEX
