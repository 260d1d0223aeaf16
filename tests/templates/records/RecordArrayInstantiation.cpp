// Every member of the array is generated for the record types the core
// library shares with the client. A record without the equality its
// arrays search with fails this build, and so does a record whose own
// inequality is missing or present against its kind: without one the
// array would silently fall back to negating the equality, which turns
// "never different" into "always different".

#include "MCEProviderInfo.h"
#include "TDBDatabaseChecker.h"
#include "TDBPage.h"
#include "VCMArray.h"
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

namespace KOLVEX {
namespace VCM {

// Streams, changesets and history.
template class CArray<VRO::TChange>;
template class CArray<VDB::TChangeInteg>;
template class CArray<VRO::TTaskPluginXRef>;
template class CArray<VRO::TStreamData>;
template class CArray<VRO::TStreamDataHistory>;
template class CArray<VRO::THistoryItem>;
template class CArray<VRO::TComponent>;
template class CArray<VDB::TChangeItemRecord>;
template class CArray<VDB::TStreamComponentRecord>;
template class CArray<VRO::TStream>;
template class CArray<VRO::TStreamDataStats>;
template class CArray<VRO::TMergePath>;
template class CArray<VRO::CSyncState::TAction>;

// Files, folders and file types.
template class CArray<VRO::TMIMEApp>;
template class CArray<VRO::TFileHashInfo>;
template class CArray<VRO::TFile>;
template class CArray<VRO::TFolder>;
template class CArray<VRO::TFileRevn>;
template class CArray<VRO::TDeletedFolder>;
template class CArray<VRO::TDeletedFile>;
template class CArray<VDB::TFolderRecord>;
template class CArray<VDB::TMIMERecord>;
template class CArray<VDB::TMimeRecordHelper>;
template class CArray<CDirectoryData::TItemData>;
template class CArray<CDirectoryData2::TItemData>;

// Issues.
template class CArray<VRO::TIssue>;
template class CArray<VRO::TUserIssue>;
template class CArray<VRO::TIssueFile>;
template class CArray<VRO::TIssueView>;
template class CArray<VRO::TIssuePermission>;
template class CArray<VRO::TUserIssueType>;
template class CArray<VDB::TIssueInteg>;

// Administration, reports and the database engine.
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

// Diff, merge and annotate.
template class CArray<TMergeChunk>;
template class CArray<TLCSSequence>;
template class CArray<TLCSBothSameSequence>;
template class CArray<TLCSWithContext>;
template class CArray<TIntegration>;
template class CArray<TDisplayIntegration>;
template class CArray<VWA::TRevLCS>;
template class CArray<VWA::TLine>;
template class CArray<VWA::TChange>;

namespace {

template <class... T>
constexpr bool AllHaveInequality()
{
  return (ArrayElement::THasInequality<T>::value && ...);
}

template <class... T>
constexpr bool NoneHasInequality()
{
  return (!ArrayElement::THasInequality<T>::value && ...);
}

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VRO::TChange, VDB::TChangeInteg, VRO::TTaskPluginXRef, VRO::TStream,
                                VRO::TStreamDataStats, VRO::TMergePath, VRO::CSyncState::TAction>(),
              "stream and changeset records");
static_assert(AllHaveInequality<VRO::TMIMEApp, VRO::TFile, VRO::TFolder, VRO::TFileRevn, VRO::TDeletedFolder,
                                VRO::TDeletedFile, VDB::TFolderRecord, VRO::TFileHashInfo>(),
              "file and folder records");
static_assert(AllHaveInequality<VDB::TIssueInteg, VRO::TIssuePermission, VRO::TIssueFile, VRO::TIssueView,
                                VRO::TUserIssueType>(),
              "issue records");
static_assert(AllHaveInequality<VRO::TUser, VRO::TGroup, VRO::TEvent, VRO::TReport, VRO::TReportTemplate, TDB::CPage,
                                VRO::TPluginDetails, MCE::TProviderInfo>(),
              "administration records");
static_assert(AllHaveInequality<TMergeChunk, TLCSWithContext, TIntegration, TDisplayIntegration, VWA::TRevLCS>(),
              "diff and integration records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VRO::TStreamData, VRO::TStreamDataHistory, VRO::THistoryItem, VRO::TComponent,
                                VDB::TChangeItemRecord, VDB::TStreamComponentRecord, VDB::TMIMERecord,
                                VDB::TMimeRecordHelper, CDirectoryData::TItemData, CDirectoryData2::TItemData>(),
              "records compared through their equality");
static_assert(NoneHasInequality<VRO::TIssue, VRO::TUserIssue, VRO::TCustomAction, VDB::TFieldDetails,
                                VDB::TIndexDetails, TDB::CDatabaseChecker::TRevision, TLCSSequence,
                                TLCSBothSameSequence, VWA::TLine, VWA::TChange>(),
              "records compared through their equality");

} // namespace

} // namespace VCM
} // namespace KOLVEX
