// The record kinds' checks for files, folders and file types.

#include "RecordKindsChecks.h"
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
namespace TEST {

template <>
VRO::TMIMEApp Sample<VRO::TMIMEApp>(int k)
{
  VRO::TMIMEApp r;
  r.strName = SampleText(k);
  r.strPath = SampleText(0);
  return r;
}

template <>
VDB::TMIMERecord Sample<VDB::TMIMERecord>(int k)
{
  VDB::TMIMERecord r;
  r.Type = L"text/plain";
  r.Description = SampleText(k);
  return r;
}

template <>
VDB::TMimeRecordHelper Sample<VDB::TMimeRecordHelper>(int k)
{
  VDB::TMimeRecordHelper r;
  static_cast<VDB::TMIMERecord&>(r) = Sample<VDB::TMIMERecord>(k);
  r.m_aExtensions.Add(SampleText(k));
  r.m_aPatterns.Add(SamplePath(k));
  r.m_bParsed = true;
  return r;
}

template <>
VCM::CDirectoryData::TItemData Sample<VCM::CDirectoryData::TItemData>(int k)
{
  VCM::CDirectoryData::TItemData r;
  r.oName = Pool().AddString(SampleText(k));
  r.nID = k;
  return r;
}

template <>
VCM::CDirectoryData2::TItemData Sample<VCM::CDirectoryData2::TItemData>(int k)
{
  VCM::CDirectoryData2::TItemData r;
  r.oName = Pool().AddString(L"same name");
  r.nFileID = 1;
  r.nModTime = -k;
  return r;
}

RECORD_KIND(VRO::TMIMEApp, REAL_EQUALITY)
RECORD_KIND(VRO::TFile, REAL_EQUALITY)
RECORD_KIND(VRO::TFolder, NEVER_NEVER)
RECORD_KIND(VRO::TFileRevn, NEVER_NEVER)
RECORD_KIND(VRO::TDeletedFolder, NEVER_NEVER)
RECORD_KIND(VRO::TDeletedFile, NEVER_NEVER)
RECORD_KIND(VDB::TFolderRecord, NEVER_NEVER)
RECORD_KIND(VRO::TFileHashInfo, NEVER_ALWAYS)
RECORD_KIND(VDB::TMIMERecord, REAL_EQUALITY)
RECORD_KIND(VDB::TMimeRecordHelper, REAL_EQUALITY)
RECORD_KIND(VCM::CDirectoryData::TItemData, REAL_EQUALITY)
RECORD_KIND(VCM::CDirectoryData2::TItemData, REAL_EQUALITY)

} // namespace TEST
} // namespace KOLVEX
