// The search and comparison behaviour of every record array, by the kind of
// equality its record has: a real one (the record's own or member-wise),
// "never equal, never different" or "never equal, always different". This
// source registers the tests for changesets, streams and files, the first
// records of the list; RecordKindsTest2.cpp the rest.

#include "VCMDirectoryData.h"
#include "VCMDirectoryData2.h"
#include "VDBChangeInteg.h"
#include "VDBChangeItemRecord.h"
#include "VDBFolderRecord.h"
#include "VDBMIMERecord.h"
#include "VDBMimeRecordHelper.h"
#include "VDBStreamComponentRecord.h"
#include "VROChange.h"
#include "VROComponent.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFileHashInfo.h"
#include "VROFileRevn.h"
#include "VROFolder.h"
#include "VROHistoryItem.h"
#include "VROMIMEApp.h"
#include "VROMergePath.h"
#include "VROStream.h"
#include "VROStreamData.h"
#include "VROStreamDataHistory.h"
#include "VROStreamDataStats.h"
#include "VROSyncState.h"
#include "VROTaskPluginXRef.h"

#include <gtest/gtest.h>

namespace {

using namespace KOLVEX;

using TRecordTypes = ::testing::Types<
  VRO::TChange, VDB::TChangeInteg, VRO::TTaskPluginXRef, VRO::TStreamData, VRO::TStreamDataHistory, VRO::THistoryItem,
  VRO::TComponent, VDB::TChangeItemRecord, VDB::TStreamComponentRecord, VRO::TStream, VRO::TStreamDataStats,
  VRO::TMergePath, VRO::CSyncState::TAction, VRO::TMIMEApp, VRO::TFile, VRO::TFolder, VRO::TFileRevn,
  VRO::TDeletedFolder, VRO::TDeletedFile, VDB::TFolderRecord, VRO::TFileHashInfo, VDB::TMIMERecord,
  VDB::TMimeRecordHelper, VCM::CDirectoryData::TItemData, VCM::CDirectoryData2::TItemData>;
constexpr int FIRST_RECORD = 0;

} // namespace

#include "RecordKindsRegistration.h"
