// The search and comparison behaviour of every record array, by the kind of
// equality its record has: a real one (the record's own or member-wise),
// "never equal, never different" or "never equal, always different". This
// source registers the tests for every record type; the checks and the
// samples are compiled by record family (RecordKinds.h says why).

#include "MCEProviderInfo.h"
#include "RecordKinds.h"
#include "TDBDatabaseChecker.h"
#include "TDBPage.h"
#include "VCMDirectoryData.h"
#include "VCMDirectoryData2.h"
#include "VCMDisplayIntegration.h"
#include "VCMIntegration.h"
#include "VCMLCSBothSameSequence.h"
#include "VCMLCSSequence.h"
#include "VCMLCSWithContext.h"
#include "VCMMergeChunk.h"
#include "VDBChangeInteg.h"
#include "VDBChangeItemRecord.h"
#include "VDBFieldDetails.h"
#include "VDBFolderRecord.h"
#include "VDBIndexDetails.h"
#include "VDBIssueInteg.h"
#include "VDBMIMERecord.h"
#include "VDBMimeRecordHelper.h"
#include "VDBStreamComponentRecord.h"
#include "VROChange.h"
#include "VROComponent.h"
#include "VROCustomAction.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROEvent.h"
#include "VROFile.h"
#include "VROFileHashInfo.h"
#include "VROFileRevn.h"
#include "VROFolder.h"
#include "VROGroup.h"
#include "VROHistoryItem.h"
#include "VROIssue.h"
#include "VROIssueFile.h"
#include "VROIssuePermission.h"
#include "VROIssueView.h"
#include "VROMIMEApp.h"
#include "VROMergePath.h"
#include "VROPluginDetails.h"
#include "VROReport.h"
#include "VROReportTemplate.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROStreamDataStats.h"
#include "VROSyncState.h"
#include "VROTaskPluginXRef.h"
#include "VROUser.h"
#include "VROUserIssue.h"
#include "VROUserIssueType.h"
#include "VWAChange.h"
#include "VWALine.h"
#include "VWARevLCS.h"

#include <gtest/gtest.h>

namespace KOLVEX {
namespace TEST {

VCM::CString SampleText(int k)
{
  return VCM::CString(wxString::Format(L"sample text %d, long enough to be kept outside the string object", k));
}

VCM::CFilePath SamplePath(int k)
{
  return VCM::CFilePath(wxString::Format(L"/depot/folder %d/with a long enough name/file.txt", k));
}

VCM::CStringPool& Pool()
{
  static VCM::CStringPool pool;
  return pool;
}

} // namespace TEST
} // namespace KOLVEX

using namespace KOLVEX;

namespace {

template <class T>
class RecordArrays : public ::testing::Test
{
};

using TRecordTypes = ::testing::Types<
  VRO::TChange, VDB::TChangeInteg, VRO::TTaskPluginXRef, VRO::TStreamData, VRO::TStreamDataHistory, VRO::THistoryItem,
  VRO::TComponent, VDB::TChangeItemRecord, VDB::TStreamComponentRecord, VRO::TStream, VRO::TStreamDataStats,
  VRO::TMergePath, VRO::CSyncState::TAction, VRO::TMIMEApp, VRO::TFile, VRO::TFolder, VRO::TFileRevn,
  VRO::TDeletedFolder, VRO::TDeletedFile, VDB::TFolderRecord, VRO::TFileHashInfo, VDB::TMIMERecord,
  VDB::TMimeRecordHelper, VCM::CDirectoryData::TItemData, VCM::CDirectoryData2::TItemData, VRO::TIssue,
  VRO::TUserIssue, VDB::TIssueInteg, VRO::TIssuePermission, VRO::TIssueFile, VRO::TIssueView, VRO::TUserIssueType,
  VRO::TUser, MCE::TProviderInfo, VRO::TEvent, VRO::TGroup, VRO::TReport, VRO::TReportTemplate, TDB::CPage,
  VRO::TCustomAction, VRO::TPluginDetails, VDB::TFieldDetails, VDB::TIndexDetails, TDB::CDatabaseChecker::TRevision,
  VCM::TMergeChunk, VCM::TLCSSequence, VCM::TLCSBothSameSequence, VCM::TLCSWithContext, VCM::TIntegration,
  VCM::TDisplayIntegration, VWA::TRevLCS, VWA::TLine, VWA::TChange>;

} // namespace

TYPED_TEST_SUITE(RecordArrays, TRecordTypes);

TYPED_TEST(RecordArrays, SamplesAreDistinct)
{
  TEST::CheckSamplesAreDistinct<TypeParam>();
}

TYPED_TEST(RecordArrays, SearchFollowsTheKind)
{
  TEST::CheckSearchFollowsTheKind<TypeParam>();
}

TYPED_TEST(RecordArrays, ArrayComparisonFollowsTheKind)
{
  TEST::CheckArrayComparisonFollowsTheKind<TypeParam>();
}

TYPED_TEST(RecordArrays, CopiesAreIndependentAndReleased)
{
  TEST::CheckCopiesAreIndependentAndReleased<TypeParam>();
}
