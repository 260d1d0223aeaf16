// The record kinds' checks for issues.

#include "RecordKindsChecks.h"
#include "VDBIssueInteg.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssuePermission.h"
#include "VROIssueView.h"
#include "VROUserIssue.h"
#include "VROUserIssueType.h"

namespace KOLVEX {
namespace TEST {

template <>
VRO::TIssue Sample<VRO::TIssue>(int k)
{
  VRO::TIssue r;
  r.nId = 5;
  r.strRef = SampleText(k);
  r.propFields.SetString(2, SampleText(k));
  return r;
}

template <>
VRO::TUserIssue Sample<VRO::TUserIssue>(int k)
{
  VRO::TUserIssue r;
  r.nId = 5;
  r.strRef = SampleText(0);
  r.nMappingId = k;
  return r;
}

RECORD_KIND(VRO::TIssue, REAL_EQUALITY)
RECORD_KIND(VRO::TUserIssue, REAL_EQUALITY)
RECORD_KIND(VDB::TIssueInteg, REAL_EQUALITY)
RECORD_KIND(VRO::TIssuePermission, NEVER_ALWAYS)
RECORD_KIND(VRO::TIssueFile, REAL_EQUALITY)
RECORD_KIND(VRO::TIssueView, NEVER_NEVER)
RECORD_KIND(VRO::TUserIssueType, NEVER_NEVER)

} // namespace TEST
} // namespace KOLVEX
