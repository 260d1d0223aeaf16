// The arrays of administration, reports and the database engine
// (RecordArrayInstantiation.h says why).

#include "MCEProviderInfo.h"
#include "RecordArrayInstantiation.h"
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

namespace KOLVEX {
namespace VCM {

template class CArray<VRO::TUser>;
template class CArray<VRO::TGroup>;
template class CArray<VRO::TEvent>;
template class CArray<VRO::TReport>;
template class CArray<VRO::TCustomAction>;
template class CArray<VRO::TReportTemplate>;
template class CArray<VRO::TPluginDetails>;
template class CArray<MCE::TProviderInfo>;
template class CArray<VDB::TFieldDetails>;
template class CArray<VDB::TIndexDetails>;
template class CArray<TDB::CPage>;
template class CArray<TDB::CDatabaseChecker::TRevision>;

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VRO::TUser, VRO::TGroup, VRO::TEvent, VRO::TReport, VRO::TReportTemplate, TDB::CPage,
                                VRO::TPluginDetails, MCE::TProviderInfo>(),
              "administration records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VRO::TCustomAction, VDB::TFieldDetails, VDB::TIndexDetails,
                                TDB::CDatabaseChecker::TRevision>(),
              "administration records");

} // namespace TEST
} // namespace KOLVEX
