// The arrays of files, folders and file types (RecordArrayInstantiation.h
// says why).

#include "RecordArrayInstantiation.h"
#include "VCMDirectoryData.h"
#include "VCMDirectoryData2.h"
#include "VDBFolderRecord.h"
#include "VDBMIMERecord.h"
#include "VDBMimeRecordHelper.h"
#include "VRODeletedFile.h"
#include "VRODeletedFolder.h"
#include "VROFile.h"
#include "VROFileHashInfo.h"
#include "VROFileRevn.h"
#include "VROFolder.h"
#include "VROMIMEApp.h"

namespace KOLVEX {
namespace VCM {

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

} // namespace VCM

namespace TEST {

// Records with an inequality of their own: the negation of the equality,
// or one of the two constant answers.
static_assert(AllHaveInequality<VRO::TMIMEApp, VRO::TFile, VRO::TFolder, VRO::TFileRevn, VRO::TDeletedFolder,
                                VRO::TDeletedFile, VDB::TFolderRecord, VRO::TFileHashInfo>(),
              "file and folder records");

// Records whose arrays negate the equality.
static_assert(NoneHasInequality<VDB::TMIMERecord, VDB::TMimeRecordHelper, VCM::CDirectoryData::TItemData,
                                VCM::CDirectoryData2::TItemData>(),
              "file and folder records");

} // namespace TEST
} // namespace KOLVEX
