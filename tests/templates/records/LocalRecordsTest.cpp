// Local database records and the integration and file-type application
// records: defaults, exact comparison, independent copies, and release
// through the record base.

#include "VCMArray.h"
#include "VCMIntegration.h"
#include "VCMIntegrations.h"
#include "VDBMIMERecord.h"
#include "VDBMimeRecordHelper.h"
#include "VDBStreamComponentRecord.h"
#include "VDBUserReposRecord.h"
#include "VROMIMEApp.h"
#include "VROMIMEAppFilter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace KOLVEX;
using VCM::CArray;
using VCM::CFilePath;
using VCM::CString;

namespace {

// Long enough that every text lives on the heap, so a record that is not
// released through its own destructor shows as a leak.
const wchar_t* const LONG_TEXT = L"a text well beyond any small-string buffer 0123456789";

VDB::TMIMERecord SampleMIME()
{
  VDB::TMIMERecord r;
  r.Type = L"text/plain";
  r.Description = L"Plain text";
  r.Filters = L"*.txt,*.text";
  r.Flags = L"Au";
  r.Properties.SetInt(0, 3);
  return r;
}

VDB::TStreamComponentRecord SampleComponent()
{
  VDB::TStreamComponentRecord r;
  r.StreamID = 7;
  r.SourceStreamID = 9;
  r.Path = CFilePath(wxString(L"/shared/lib"));
  r.SourcePath = CFilePath(wxString(L"/lib"));
  r.Properties.SetString(1, CString(L"x"));
  return r;
}

template <class T>
struct TMutation
{
  const char* pszWhat;
  std::function<void(T&)> change;
};

// A copy equals its source; each mutation alone makes a record that is
// unequal in both directions, is not found, and makes its array differ.
template <class T>
void ExpectEachMutationDiffers(const T& base, const std::vector<TMutation<T>>& mutations)
{
  T copy;
  copy = base;
  EXPECT_TRUE(copy == base);
  CArray<T> a;
  a.Add(base);
  for (const auto& m : mutations)
  {
    T probe = base;
    m.change(probe);
    EXPECT_FALSE(probe == base) << m.pszWhat;
    EXPECT_FALSE(base == probe) << m.pszWhat;
    if constexpr (VCM::ArrayElement::THasInequality<T>::value)
    {
      EXPECT_TRUE(probe != base) << m.pszWhat;
    }
    EXPECT_FALSE(a.Find(probe)) << m.pszWhat;
    CArray<T> b;
    b.Add(probe);
    EXPECT_TRUE(a != b) << m.pszWhat;
  }
}

} // namespace

TEST(LocalRecords, DefaultValues)
{
  VDB::TUserReposRecord repos;
  EXPECT_EQ(repos.ConnectionID, 0u);
  EXPECT_EQ(repos.ReposID, 0u);
  EXPECT_EQ(repos.ReposName, CString());
  EXPECT_EQ(repos.ReposFlags, 0u);

  VDB::TMIMERecord mime;
  EXPECT_EQ(mime.Type, CString());
  EXPECT_EQ(mime.Description, CString());
  EXPECT_EQ(mime.Filters, CString());
  EXPECT_EQ(mime.Flags, CString(L"A"));
  EXPECT_EQ(mime.Properties.GetCount(), 0);

  VDB::TMimeRecordHelper helper;
  EXPECT_TRUE(helper == VDB::TMimeRecordHelper());
  EXPECT_EQ(helper.Flags, CString(L"A"));
  EXPECT_EQ(helper.m_aExtensions.GetCapacity(), 0);
  EXPECT_EQ(helper.m_aPatterns.GetCapacity(), 0);
  EXPECT_FALSE(helper.m_bParsed);

  VDB::TStreamComponentRecord component;
  EXPECT_EQ(component.StreamID, 0u);
  EXPECT_EQ(component.SourceStreamID, 0u);
  EXPECT_TRUE(component.Path.IsEmpty());
  EXPECT_TRUE(component.SourcePath.IsEmpty());
  EXPECT_EQ(component.Properties.GetCount(), 0);

  VCM::TIntegration integ;
  EXPECT_EQ(integ.nStreamID, 0u);
  EXPECT_EQ(integ.aChangeIDs.GetCapacity(), 0);
  EXPECT_EQ(VCM::TIntegrations().aIntegrations.GetCapacity(), 0);
}

TEST(LocalRecords, MIMERecordEqualityStopsAtAnyDifference)
{
  ExpectEachMutationDiffers<VDB::TMIMERecord>(SampleMIME(), {
    {"type letter case", [](VDB::TMIMERecord& r) { r.Type = L"Text/plain"; }},
    {"description", [](VDB::TMIMERecord& r) { r.Description = L"Plain text."; }},
    {"filters", [](VDB::TMIMERecord& r) { r.Filters = L"*.TXT,*.text"; }},
    {"flags", [](VDB::TMIMERecord& r) { r.Flags = L"A"; }},
    {"property value", [](VDB::TMIMERecord& r) { r.Properties.SetInt(0, 4); }},
    {"extra property", [](VDB::TMIMERecord& r) { r.Properties.SetBool(5, false); }},
  });
}

TEST(LocalRecords, MIMERecordSlotsResetToFlagA)
{
  CArray<VDB::TMIMERecord> a;
  a.SetAtGrow(2, SampleMIME());
  ASSERT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a[0].Flags, CString(L"A"));
  EXPECT_EQ(a[1].Flags, CString(L"A"));
  EXPECT_EQ(a[2].Flags, CString(L"Au"));

  a.RemoveAt(2, 1);
  a.RemoveAll(false);
  ASSERT_EQ(a.GetCapacity(), 16);
  for (int i = 0; i < 3; ++i)
  {
    a.SetAtGrow(i, VDB::TMIMERecord());
    EXPECT_EQ(a[i].Flags, CString(L"A")) << i;
    EXPECT_EQ(a[i].Type, CString()) << i;
  }
}

TEST(LocalRecords, HelperComparesTheRecordOnly)
{
  VDB::TMimeRecordHelper parsed;
  static_cast<VDB::TMIMERecord&>(parsed) = SampleMIME();
  parsed.m_aExtensions.Add(CString(L"txt"));
  parsed.m_aExtensions.Add(CString(L"text"));
  parsed.m_aPatterns.Add(CFilePath(wxString(L"docs/*")));
  parsed.m_bParsed = true;

  VDB::TMimeRecordHelper unparsed;
  static_cast<VDB::TMIMERecord&>(unparsed) = SampleMIME();
  EXPECT_TRUE(parsed == unparsed);

  CArray<VDB::TMimeRecordHelper> a;
  a.Add(VDB::TMimeRecordHelper());
  a.Add(parsed);
  EXPECT_EQ(a.FindIdx(unparsed), 1);
  CArray<VDB::TMimeRecordHelper> b;
  b.Add(VDB::TMimeRecordHelper());
  b.Add(unparsed);
  EXPECT_TRUE(a == b);

  unparsed.Flags = L"Ab";
  EXPECT_FALSE(parsed == unparsed);

  // Assignment carries the parsed state along with the record.
  VDB::TMimeRecordHelper copy;
  copy = parsed;
  EXPECT_TRUE(copy.m_bParsed);
  ASSERT_EQ(copy.m_aExtensions.GetCount(), 2);
  EXPECT_EQ(copy.m_aExtensions[1], CString(L"text"));
  ASSERT_EQ(copy.m_aPatterns.GetCount(), 1);
  parsed.m_aExtensions[0] = L"changed";
  EXPECT_EQ(copy.m_aExtensions[0], CString(L"txt"));
}

TEST(LocalRecords, StreamComponentEqualityCoversAllFields)
{
  ExpectEachMutationDiffers<VDB::TStreamComponentRecord>(SampleComponent(), {
    {"stream", [](VDB::TStreamComponentRecord& r) { r.StreamID = 8; }},
    {"source stream", [](VDB::TStreamComponentRecord& r) { r.SourceStreamID = 0; }},
    {"path", [](VDB::TStreamComponentRecord& r) { r.Path = CFilePath(wxString(L"/shared/Lib")); }},
    {"source path", [](VDB::TStreamComponentRecord& r) { r.SourcePath = CFilePath(wxString(L"lib")); }},
    {"properties", [](VDB::TStreamComponentRecord& r) { r.Properties.Clear(); }},
  });
}

TEST(LocalRecords, UserReposCopiesEveryField)
{
  VDB::TUserReposRecord source;
  source.ConnectionID = 3;
  source.ReposID = 0xFFFFFFFFu;
  source.ReposName = LONG_TEXT;
  source.ReposFlags = 0x80000001u;

  CArray<VDB::TUserReposRecord> a;
  a.Add(VDB::TUserReposRecord());
  a.Add(source);
  a.RemoveAt(0, 1);
  ASSERT_EQ(a.GetCount(), 1);
  EXPECT_EQ(a[0].ConnectionID, 3u);
  EXPECT_EQ(a[0].ReposID, 0xFFFFFFFFu);
  EXPECT_EQ(a[0].ReposName, CString(LONG_TEXT));
  EXPECT_EQ(a[0].ReposFlags, 0x80000001u);

  // The vacated slot is a fresh record again.
  VDB::TUserReposRecord& vacated = a.GetAt(0);
  a.RemoveAt(0, 1);
  EXPECT_EQ(vacated.ConnectionID, 0u);
  EXPECT_EQ(vacated.ReposName, CString());
  EXPECT_EQ(vacated.ReposFlags, 0u);
}

// Tables own their records through the base; under the sanitizer a record
// whose destructor is not reached leaks its texts, paths and lists.
TEST(LocalRecords, ReleasedThroughTheRecordBase)
{
  std::vector<std::unique_ptr<VDB::TRecordBase>> records;

  auto mime = std::make_unique<VDB::TMimeRecordHelper>();
  mime->Description = LONG_TEXT;
  mime->m_aExtensions.Add(CString(LONG_TEXT));
  mime->m_aPatterns.Add(CFilePath(wxString(LONG_TEXT)));
  records.push_back(std::move(mime));

  auto repos = std::make_unique<VDB::TUserReposRecord>();
  repos->ReposName = LONG_TEXT;
  records.push_back(std::move(repos));

  auto component = std::make_unique<VDB::TStreamComponentRecord>(SampleComponent());
  component->SourcePath = CFilePath(wxString(LONG_TEXT));
  records.push_back(std::move(component));

  EXPECT_NE(dynamic_cast<VDB::TMIMERecord*>(records[0].get()), nullptr);
  records.clear();
}

TEST(IntegrationRecords, EqualityAndIndependentCopies)
{
  VCM::TIntegration a;
  a.nStreamID = 4;
  for (unsigned int id : {10u, 11u, 12u})
    a.aChangeIDs.Add(id);

  VCM::TIntegration b;
  b = a;
  EXPECT_TRUE(b == a);
  EXPECT_FALSE(b != a);

  b.aChangeIDs[2] = 13;
  EXPECT_EQ(a.aChangeIDs[2], 12u) << "the copy shares no change list";
  EXPECT_FALSE(b == a);
  EXPECT_TRUE(b != a);

  VCM::TIntegration reordered;
  reordered.nStreamID = 4;
  for (unsigned int id : {12u, 11u, 10u})
    reordered.aChangeIDs.Add(id);
  EXPECT_TRUE(reordered != a) << "the change order takes part";

  VCM::TIntegration otherStream = a;
  otherStream.nStreamID = 5;
  EXPECT_TRUE(otherStream != a);

  VCM::TIntegrations list;
  list.aIntegrations.Add(a);
  VCM::TIntegrations listCopy;
  listCopy = list;
  listCopy.aIntegrations[0].aChangeIDs.Add(99);
  EXPECT_EQ(list.aIntegrations[0].aChangeIDs.GetCount(), 3);
  EXPECT_EQ(listCopy.aIntegrations[0].aChangeIDs.GetCount(), 4);
}

TEST(MIMEAppRecords, ExactComparisonOfTheThreeTexts)
{
  VRO::TMIMEApp app;
  app.strName = L"Editor";
  app.strPath = L"/usr/bin/ed";
  app.strParams = L"\"%1\"";
  ExpectEachMutationDiffers<VRO::TMIMEApp>(app, {
    {"name case", [](VRO::TMIMEApp& r) { r.strName = L"editor"; }},
    {"path", [](VRO::TMIMEApp& r) { r.strPath = L"/usr/bin/ed "; }},
    {"parameters", [](VRO::TMIMEApp& r) { r.strParams = L"%1"; }},
  });
  VRO::TMIMEApp same = app;
  EXPECT_FALSE(same != app);

  VRO::TMIMEAppFilter filter;
  filter.strType = L"text";
  filter.strSubType = L"plain";
  filter.strExtension = LONG_TEXT;
  CArray<VRO::TMIMEAppFilter> filters;
  filters.Add(filter);
  filters.Add(filter);
  EXPECT_EQ(filters[1].strExtension, CString(LONG_TEXT));
  filters.RemoveAll(false);
  EXPECT_EQ(filters.GetCount(), 0);
  EXPECT_EQ(filters.GetCapacity(), 16);
}

// The table engine copies records through the record base: a clone is a
// record of the cloning class, and copying from another class changes nothing.
TEST(LocalRecords, CloneAndCopyFromKeepToTheirClass)
{
  VDB::TUserReposRecord repos;
  repos.ConnectionID = 2;
  repos.ReposID = 5;
  repos.ReposName = LONG_TEXT;
  repos.ReposFlags = 9;
  std::unique_ptr<VDB::TUserReposRecord> clone(repos.Clone());
  EXPECT_EQ(clone->ReposName, CString(LONG_TEXT));
  EXPECT_EQ(clone->ReposFlags, 9u);

  VDB::TUserReposRecord target;
  target.CopyFrom(&repos);
  EXPECT_EQ(target.ReposID, 5u);
  target.CopyFrom(&target);
  EXPECT_EQ(target.ReposID, 5u);

  // A record of another class is not read as this one.
  const VDB::TMIMERecord mime = SampleMIME();
  target.CopyFrom(&mime);
  EXPECT_EQ(target.ReposName, CString(LONG_TEXT));

  VDB::TStreamComponentRecord component;
  component.CopyFrom(&mime);
  EXPECT_TRUE(component == VDB::TStreamComponentRecord());
  component.CopyFrom(nullptr);
  EXPECT_TRUE(component == VDB::TStreamComponentRecord());
  const VDB::TStreamComponentRecord source = SampleComponent();
  component.CopyFrom(&source);
  EXPECT_TRUE(component == source);

  // Cloning a helper gives a plain file-type record with its fields only.
  VDB::TMimeRecordHelper helper;
  static_cast<VDB::TMIMERecord&>(helper) = SampleMIME();
  helper.m_bParsed = true;
  VDB::TRecordBase* pCopy = helper.Clone();
  EXPECT_EQ(dynamic_cast<VDB::TMimeRecordHelper*>(pCopy), nullptr);
  ASSERT_NE(dynamic_cast<VDB::TMIMERecord*>(pCopy), nullptr);
  EXPECT_TRUE(*dynamic_cast<VDB::TMIMERecord*>(pCopy) == SampleMIME());
  pCopy->Delete();
}
