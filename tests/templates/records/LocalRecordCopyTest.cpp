// The local table records copy themselves for the table engine: a clone
// is a record of the cloning class, and copying from a record of another
// class changes nothing.

#include "VDBMIMERecord.h"
#include "VDBMimeRecordHelper.h"
#include "VDBStreamComponentRecord.h"
#include "VDBUserReposRecord.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KOLVEX;
using VCM::CFilePath;
using VCM::CString;

namespace {

const wchar_t* const LONG_TEXT = L"a text well beyond any small-string buffer 0123456789";

VDB::TMIMERecord SampleMIME()
{
  VDB::TMIMERecord r;
  r.Type = L"text/plain";
  r.Description = L"Plain text";
  r.Flags = L"Au";
  r.Properties.SetInt(0, 3);
  return r;
}

VDB::TStreamComponentRecord SampleComponent()
{
  VDB::TStreamComponentRecord r;
  r.StreamID = 7;
  r.Path = CFilePath(wxString(L"/shared/lib"));
  r.SourcePath = CFilePath(wxString(L"/lib"));
  return r;
}

} // namespace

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
