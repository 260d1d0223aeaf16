// The record kinds' tests for issues, administration, reports, the database
// engine, diff, merge and annotate: the records after RecordKindsTest1.cpp's.

#include "MCEProviderInfo.h"
#include "TDBDatabaseChecker.h"
#include "TDBPage.h"
#include "VCMDisplayIntegration.h"
#include "VCMIntegration.h"
#include "VCMLCSBothSameSequence.h"
#include "VCMLCSSequence.h"
#include "VCMLCSWithContext.h"
#include "VCMMergeChunk.h"
#include "VDBFieldDetails.h"
#include "VDBIndexDetails.h"
#include "VDBIssueInteg.h"
#include "VROCustomAction.h"
#include "VROEvent.h"
#include "VROGroup.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssuePermission.h"
#include "VROIssueView.h"
#include "VROPluginDetails.h"
#include "VROReport.h"
#include "VROReportTemplate.h"
#include "VROUser.h"
#include "VROUserIssue.h"
#include "VROUserIssueType.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWARevLCS.h"

#include <gtest/gtest.h>

namespace {

using namespace KOLVEX;

using TRecordTypes = ::testing::Types<
  VRO::TIssue, VRO::TUserIssue, VDB::TIssueInteg, VRO::TIssuePermission, VRO::TIssueFile, VRO::TIssueView,
  VRO::TUserIssueType, VRO::TUser, MCE::TProviderInfo, VRO::TEvent, VRO::TGroup, VRO::TReport, VRO::TReportTemplate,
  TDB::CPage, VRO::TCustomAction, VRO::TPluginDetails, VDB::TFieldDetails, VDB::TIndexDetails,
  TDB::CDatabaseChecker::TRevision, VCM::TMergeChunk, VCM::TLCSSequence, VCM::TLCSBothSameSequence,
  VCM::TLCSWithContext, VCM::TIntegration, VCM::TDisplayIntegration, VWA::TRevLCS, VWA::TLine, VWA::TChange>;
constexpr int FIRST_RECORD = 25;

} // namespace

#include "RecordKindsRegistration.h"
