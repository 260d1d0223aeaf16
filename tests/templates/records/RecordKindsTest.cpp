// The search and comparison behaviour of every record array, by the kind of
// equality its record has: a real one (the record's own or member-wise),
// "never equal, never different" or "never equal, always different". Each
// record type brings two distinct sample values that own heap memory, so
// the release checks show leaks under the sanitizer.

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
#include "VCMStringPool.h"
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

#include <type_traits>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CFilePath;
using VCM::CString;

namespace {

enum EKind
{
  REAL_EQUALITY,
  NEVER_NEVER,
  NEVER_ALWAYS
};

template <class T>
struct TKind;

#define RECORD_KIND(TYPE, KIND)                                                                                        \
  template <>                                                                                                          \
  struct TKind<TYPE>                                                                                                   \
  {                                                                                                                    \
    static constexpr EKind value = KIND;                                                                               \
  };

RECORD_KIND(VRO::TChange, REAL_EQUALITY)
RECORD_KIND(VDB::TChangeInteg, REAL_EQUALITY)
RECORD_KIND(VRO::TTaskPluginXRef, REAL_EQUALITY)
RECORD_KIND(VRO::TStreamData, REAL_EQUALITY)
RECORD_KIND(VRO::TStreamDataHistory, REAL_EQUALITY)
RECORD_KIND(VRO::THistoryItem, REAL_EQUALITY)
RECORD_KIND(VRO::TComponent, REAL_EQUALITY)
RECORD_KIND(VDB::TChangeItemRecord, REAL_EQUALITY)
RECORD_KIND(VDB::TStreamComponentRecord, REAL_EQUALITY)
RECORD_KIND(VRO::TStream, NEVER_ALWAYS)
RECORD_KIND(VRO::TStreamDataStats, NEVER_ALWAYS)
RECORD_KIND(VRO::TMergePath, NEVER_NEVER)
RECORD_KIND(VRO::CSyncState::TAction, NEVER_NEVER)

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

RECORD_KIND(VRO::TIssue, REAL_EQUALITY)
RECORD_KIND(VRO::TUserIssue, REAL_EQUALITY)
RECORD_KIND(VDB::TIssueInteg, REAL_EQUALITY)
RECORD_KIND(VRO::TIssuePermission, NEVER_ALWAYS)
RECORD_KIND(VRO::TIssueFile, NEVER_NEVER)
RECORD_KIND(VRO::TIssueView, NEVER_NEVER)
RECORD_KIND(VRO::TUserIssueType, NEVER_NEVER)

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

RECORD_KIND(VCM::TMergeChunk, NEVER_NEVER)
RECORD_KIND(VCM::TLCSSequence, REAL_EQUALITY)
RECORD_KIND(VCM::TLCSBothSameSequence, REAL_EQUALITY)
RECORD_KIND(VCM::TLCSWithContext, NEVER_ALWAYS)
RECORD_KIND(VCM::TIntegration, REAL_EQUALITY)
RECORD_KIND(VCM::TDisplayIntegration, NEVER_NEVER)
RECORD_KIND(VWA::TRevLCS, REAL_EQUALITY)
RECORD_KIND(VWA::TLine, REAL_EQUALITY)
RECORD_KIND(VWA::TChange, REAL_EQUALITY)

#undef RECORD_KIND

// Long enough to live on the heap.
CString SampleText(int k)
{
  return CString(wxString::Format(L"sample text %d, long enough to be kept outside the string object", k));
}

CFilePath SamplePath(int k)
{
  return CFilePath(wxString::Format(L"/depot/folder %d/with a long enough name/file.txt", k));
}

VCM::CStringPool& Pool()
{
  static VCM::CStringPool pool;
  return pool;
}

template <class T, class = void>
struct THasID : std::false_type {};
template <class T>
struct THasID<T, std::void_t<decltype(std::declval<T&>().nID)>> : std::true_type {};
template <class T, class = void>
struct THasId : std::false_type {};
template <class T>
struct THasId<T, std::void_t<decltype(std::declval<T&>().nId)>> : std::true_type {};
template <class T, class = void>
struct THasName : std::false_type {};
template <class T>
struct THasName<T, std::void_t<decltype(std::declval<T&>().strName)>> : std::true_type {};

// Records known so far only by an identifier and a name.
template <class T>
T Sample(int k)
{
  T r;
  if constexpr (THasID<T>::value)
    r.nID = k;
  if constexpr (THasId<T>::value)
    r.nId = k;
  if constexpr (THasName<T>::value)
    r.strName = SampleText(k);
  return r;
}

template <>
VRO::TChange Sample<VRO::TChange>(int k)
{
  VRO::TChange r;
  r.nID = k;
  r.pszID = SampleText(k);
  r.oTimestamp = VCM::CTimestamp(1700000000 + k);
  r.aIntegs.Add(Sample<VDB::TChangeInteg>(k));
  return r;
}

template <>
VRO::TTaskPluginXRef Sample<VRO::TTaskPluginXRef>(int k)
{
  VRO::TTaskPluginXRef r;
  r.nTaskID = 10;
  r.nPluginID = 20;
  r.nItemID = k;
  return r;
}

template <>
VRO::TComponent Sample<VRO::TComponent>(int k)
{
  VRO::TComponent r;
  r.nID = 1;
  r.tPath = SamplePath(k);
  r.tSourcePath = SamplePath(k + 100);
  return r;
}

template <>
VDB::TStreamComponentRecord Sample<VDB::TStreamComponentRecord>(int k)
{
  VDB::TStreamComponentRecord r;
  r.StreamID = 3;
  r.Path = SamplePath(k);
  r.SourcePath = SamplePath(k + 100);
  r.Properties.SetString(1, SampleText(k));
  return r;
}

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

template <>
VCM::TMergeChunk Sample<VCM::TMergeChunk>(int k)
{
  VCM::TMergeChunk r;
  r.tStatus = VCM::eMergeConflict;
  r.nFile1Start = k;
  return r;
}

template <>
VCM::TLCSSequence Sample<VCM::TLCSSequence>(int k)
{
  return VCM::TLCSSequence(0, 0, k);
}

template <>
VCM::TLCSBothSameSequence Sample<VCM::TLCSBothSameSequence>(int k)
{
  VCM::TLCSBothSameSequence r;
  r.nFile2Start = k;
  return r;
}

template <>
VCM::TLCSWithContext Sample<VCM::TLCSWithContext>(int k)
{
  VCM::TLCSWithContext r;
  r.nContext = k;
  return r;
}

template <>
VCM::TIntegration Sample<VCM::TIntegration>(int k)
{
  VCM::TIntegration r;
  r.nStreamID = 2;
  for (unsigned int id = 0; id < 40; ++id)
    r.aChangeIDs.Add(id * k);
  return r;
}

template <>
VCM::TDisplayIntegration Sample<VCM::TDisplayIntegration>(int k)
{
  VCM::TDisplayIntegration r;
  r.nStreamID = k;
  r.tPath = SamplePath(k);
  r.strText = SampleText(k);
  return r;
}

template <>
VWA::TRevLCS Sample<VWA::TRevLCS>(int k)
{
  VWA::TRevLCS r;
  r.nChangeID = 8;
  for (int i = 0; i < 30; ++i)
    r.aRuns.Add(VCM::TLCSSequence(i, i * k, 1));
  return r;
}

template <>
VWA::TLine Sample<VWA::TLine>(int k)
{
  VWA::TLine r;
  r.oText = Pool().AddString(SampleText(k));
  r.nChangeIndex = 0;
  return r;
}

template <>
VWA::TChange Sample<VWA::TChange>(int k)
{
  VWA::TChange r;
  r.nChangeID = 4;
  r.oName = Pool().AddString(L"name");
  r.oTimestamp = VCM::CTimestamp(1000 + k);
  return r;
}

template <class T>
class RecordArrays : public ::testing::Test
{
protected:
  // first, second, first
  CArray<T> Mixed() const
  {
    CArray<T> a;
    a.Add(Sample<T>(1));
    a.Add(Sample<T>(2));
    a.Add(Sample<T>(1));
    return a;
  }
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
  if constexpr (TKind<TypeParam>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(Sample<TypeParam>(1) == Sample<TypeParam>(1));
    EXPECT_FALSE(Sample<TypeParam>(1) == Sample<TypeParam>(2));
  }
  else
  {
    EXPECT_FALSE(Sample<TypeParam>(1) == Sample<TypeParam>(1)) << "constant equality";
    EXPECT_EQ(Sample<TypeParam>(1) != Sample<TypeParam>(1), TKind<TypeParam>::value == NEVER_ALWAYS);
  }
}

TYPED_TEST(RecordArrays, SearchFollowsTheKind)
{
  CArray<TypeParam> a = this->Mixed();
  TypeParam first;
  first = Sample<TypeParam>(1);
  TypeParam second;
  second = Sample<TypeParam>(2);

  if constexpr (TKind<TypeParam>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(a.Find(second));
    EXPECT_EQ(a.FindIdx(second), 1);
    EXPECT_EQ(a.FindIdx(first), 0) << "the first of two equal elements";
    ASSERT_TRUE(a.RemoveValue(first));
    ASSERT_EQ(a.GetCount(), 2);
    EXPECT_TRUE(a[0] == second) << "only the first equal element goes";
    EXPECT_TRUE(a[1] == first);
    EXPECT_EQ(a.FindIdx(first), 1);
  }
  else
  {
    EXPECT_FALSE(a.Find(first));
    EXPECT_EQ(a.FindIdx(second), -1);
    EXPECT_FALSE(a.RemoveValue(a[0]));
    EXPECT_EQ(a.GetCount(), 3);
  }
}

TYPED_TEST(RecordArrays, ArrayComparisonFollowsTheKind)
{
  const CArray<TypeParam> a = this->Mixed();
  const CArray<TypeParam> copy(a);
  CArray<TypeParam> changed(a);
  changed.SetAt(1, Sample<TypeParam>(1));
  CArray<TypeParam> shorter(a);
  shorter.RemoveAt(2, 1);
  const CArray<TypeParam> empty1;
  CArray<TypeParam> empty2(a);
  empty2.RemoveAll(false);

  EXPECT_TRUE(empty1 == empty2) << "two empty arrays, whatever their storage";
  EXPECT_FALSE(a == shorter);
  EXPECT_TRUE(a != shorter);
  switch (TKind<TypeParam>::value)
  {
  case REAL_EQUALITY:
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a != copy);
    EXPECT_FALSE(a == changed);
    EXPECT_TRUE(a != changed);
    break;
  case NEVER_NEVER:
    EXPECT_TRUE(a == changed) << "equal counts are enough";
    EXPECT_FALSE(a != changed);
    break;
  case NEVER_ALWAYS:
    EXPECT_FALSE(a == a) << "a non-empty array is unequal even to itself";
    EXPECT_TRUE(a != copy);
    break;
  }
}

// Copies own their contents, and every way of releasing storage frees what
// each slot holds, spare slots included (checked by the sanitizer).
TYPED_TEST(RecordArrays, CopiesAreIndependentAndReleased)
{
  CArray<TypeParam> a = this->Mixed();
  CArray<TypeParam> b;
  b = a;
  b.SetAt(0, Sample<TypeParam>(2));
  if constexpr (TKind<TypeParam>::value == REAL_EQUALITY)
  {
    EXPECT_TRUE(a[0] == Sample<TypeParam>(1)) << "the source keeps its element";
    EXPECT_TRUE(b[0] == Sample<TypeParam>(2));
  }

  for (int i = 0; i < 40; ++i)
    b.Add(Sample<TypeParam>(i % 2 + 1));
  b.SetAtGrow(100, Sample<TypeParam>(2));
  EXPECT_EQ(b.GetCount(), 101);
  b.RemoveAt(3, 10);
  b = a;
  EXPECT_EQ(b.GetCount(), 3);
  b.SetSize(20);
  EXPECT_EQ(b.GetCount(), 20);
  b.SetAt(19, Sample<TypeParam>(1));
  b.RemoveAll(true);
  EXPECT_EQ(b.GetCapacity(), 0);
  b.Add(Sample<TypeParam>(2));
  a.RemoveAll(false);
  a.InsertAt(0, Sample<TypeParam>(2));
  EXPECT_EQ(a.GetCount(), 1);
}
