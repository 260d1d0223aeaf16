// The arrays of issues (RecordArrayInstantiation.h says why).

#include "RecordArrayInstantiation.h"
#include "VDBIssueInteg.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssuePermission.h"
#include "VROIssueView.h"
#include "VROUserIssue.h"
#include "VROUserIssueType.h"

namespace KOLVEX {
namespace VCM {

template class CArray<VRO::TIssue>;
template class CArray<VRO::TUserIssue>;
template class CArray<VRO::TIssueFile>;
template class CArray<VRO::TIssueView>;
template class CArray<VRO::TIssuePermission>;
template class CArray<VRO::TUserIssueType>;
template class CArray<VDB::TIssueInteg>;

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VDB::TIssueInteg, VRO::TIssuePermission, VRO::TIssueFile, VRO::TIssueView,
                                VRO::TUserIssueType>(),
              "issue records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VRO::TIssue, VRO::TUserIssue>(), "issue records");

} // namespace TEST
} // namespace KOLVEX
