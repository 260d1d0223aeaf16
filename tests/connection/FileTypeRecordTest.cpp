// File-type records: flag letters, encodings, the type split, the filter
// walk, and the helper's match of paths against the filters.

#include "TempDir.h"
#include "VCMFilePath.h"
#include "VDBDatabase.h"
#include "VDBDuplicateKey.h"
#include "VDBIterator.h"
#include "VDBMIMERecord.h"
#include "VDBMIMETable.h"
#include "VDBMimeRecordHelper.h"
#include "TDBDatabaseError.h"

#include <gtest/gtest.h>

#include <vector>

using namespace KOLVEX;
using VCM::CString;
using VDB::TMIMERecord;
using VDB::TMimeRecordHelper;

namespace {

// Pins how file-type records read and write flag letters, types and filters, and how a helper
// matches paths against those filters. Small builders turn one string into a record or helper, and
// tables of cases compare the results with expected values. A match prepares the path first and
// then asks the helper, which parses its filters on first use and keeps the parsed lists until
// they are initialized again or the helper is assigned to. The last test stores a record in a real
// database and reads it back.
TMIMERecord WithFlags(const wchar_t* pszFlags)
{
  TMIMERecord record;
  record.Flags = pszFlags;
  return record;
}

TEST(FileTypeRecord, Encodings)
{
  // Precedence between letters does not depend on their position: u and U win over b, and A wins
  // over i. A b beside u or U still makes the storage binary, although IsBinary says false: "ub"
  // reads as UTF-8 but is stored as binary. With no encoding letter at all, as in "kx", the answer
  // is encSystem, stored as UTF-8.
  struct
  {
    const wchar_t* pszFlags;
    VFH::TEncoding eEncoding;
    VFH::TEncoding eStorage;
    bool bBinary;
  } aCases[] = {
    {L"A", VFH::encAutoDetect, VFH::encAutoDetect, false},
    {L"ub", VFH::encUTF8, VFH::encBinary, false},
    {L"bU", VFH::encUTF16, VFH::encBinary, false},
    {L"b", VFH::encBinary, VFH::encBinary, true},
    {L"iA", VFH::encAutoDetect, VFH::encAutoDetect, false},
    {L"i", VFH::encLatin1, VFH::encUTF8, false},
    {L"kx", VFH::encSystem, VFH::encUTF8, false},
  };
  for (const auto& c : aCases)
  {
    TMIMERecord record = WithFlags(c.pszFlags);
    EXPECT_EQ(record.GetEncodingType(), c.eEncoding) << wxString(c.pszFlags);
    EXPECT_EQ(record.GetStorageEncoding(), c.eStorage) << wxString(c.pszFlags);
    EXPECT_EQ(record.IsBinary(), c.bBinary) << wxString(c.pszFlags);
  }
  // A new record starts with auto-detection, not with empty flags.
  EXPECT_EQ(TMIMERecord().Flags, CString(L"A"));

  TMIMERecord record = WithFlags(L"kuxbA");
  // The setter first strips each encoding letter, then appends the new one: "kuxbA" becomes "kx"
  // and then "kxb". Letters for other flags keep their order.
  record.SetEncodingType(VFH::encBinary);
  EXPECT_EQ(record.Flags, CString(L"kxb")) << "only b of u U i b A stays";
  // The values 2 and 7 have no effect at all: even the old letter b stays, so the stripping must
  // not happen before the value is accepted.
  record.SetEncodingType(static_cast<VFH::TEncoding>(2));
  record.SetEncodingType(static_cast<VFH::TEncoding>(7));
  EXPECT_EQ(record.Flags, CString(L"kxb"));
  // The system encoding has no letter of its own, so setting it only removes b.
  record.SetEncodingType(VFH::encSystem);
  EXPECT_EQ(record.Flags, CString(L"kx"));
}

TEST(FileTypeRecord, FlagLetters)
{
  TMIMERecord record = WithFlags(L"");
  record.SetKeyword(true);
  record.SetKeyword(true);
  EXPECT_EQ(record.Flags, CString(L"k")) << "never a second copy";
  record.Flags = L"xkLx";
  record.SetOwnerExec(false);
  EXPECT_EQ(record.Flags, CString(L"kL")) << "every copy goes";
  EXPECT_TRUE(record.IsDisableLineEndings());
  EXPECT_FALSE(record.IsAutoLock()) << "letters are case-sensitive: L is not l";
  // New letters go to the end in the order of the calls, so "kL" grows to "kLlfH".
  record.SetAutoLock(true);
  record.SetForceType(true);
  record.SetStoreHeadRevOnly(true);
  EXPECT_EQ(record.Flags, CString(L"kLlfH"));
  EXPECT_TRUE(record.IsAutoLock() && record.IsForceType() && record.StoreHeadRevOnly());
}

TEST(FileTypeRecord, TypeSplitAndBasicTypes)
{
  // The split is made at the first slash and needs a non-empty main part; the sub part may be
  // empty or hold more slashes, as "a/b/c" gives "a" and "b/c". The "-" values show that a failed
  // split leaves both outputs untouched.
  struct
  {
    const wchar_t* pszType;
    bool bSplits;
    const wchar_t* pszMain;
    const wchar_t* pszSub;
  } aCases[] = {
    {L"text", false, L"-", L"-"},     {L"/x", false, L"-", L"-"},         {L"text/", true, L"text", L""},
    {L"text/plain", true, L"text", L"plain"}, {L"a/b/c", true, L"a", L"b/c"},
  };
  for (const auto& c : aCases)
  {
    TMIMERecord record;
    record.Type = c.pszType;
    CString strMain(L"-"), strSub(L"-");
    EXPECT_EQ(record.GetType(strMain, strSub), c.bSplits) << wxString(c.pszType);
    EXPECT_EQ(strMain, CString(c.pszMain)) << wxString(c.pszType);
    EXPECT_EQ(strSub, CString(c.pszSub)) << wxString(c.pszType);
  }
  TMIMERecord record;
  record.SetMIMEType(L"text", L"utf-16");
  EXPECT_EQ(record.Type, CString(L"text/utf-16"));
  EXPECT_TRUE(record.IsBasicType());
  record.Type = L"Text/plain";
  EXPECT_FALSE(record.IsBasicType());
  EXPECT_TRUE(TMIMERecord::IsValidSubType(L"x-c"));
  EXPECT_FALSE(TMIMERecord::IsValidSubType(L"a/b"));
}

// Collects what the record's own first/next walk yields. The position starts as null and is handed
// from call to call, and the walk is over at the first false result.
std::vector<CString> FiltersOf(const wchar_t* pszFilters)
{
  TMIMERecord record;
  record.Filters = pszFilters;
  std::vector<CString> aFilters;
  __POSITION* pPosition = nullptr;
  CString strFilter;
  for (bool b = record.GetFirstFilter(pPosition, strFilter); b; b = record.GetNextFilter(pPosition, strFilter))
    aFilters.push_back(strFilter);
  return aFilters;
}

TMimeRecordHelper Helper(const wchar_t* pszFilters)
{
  TMimeRecordHelper helper;
  helper.Filters = pszFilters;
  return helper;
}

// The path has to be prepared for wildcard matching before the helper sees it. The helper is taken
// by non-const reference because the first match parses and stores its filters.
bool Matches(TMimeRecordHelper& helper, const wchar_t* pszPath)
{
  VCM::CFilePath path{wxString(pszPath)};
  path.InitFileForMatchWild();
  return helper.IsValidFilter(path);
}

TEST(FileTypeFilters, WalkAndMatch)
{
  typedef std::vector<CString> TList;
  EXPECT_EQ(FiltersOf(L"*.c"), (TList{L"*.c"}));
  EXPECT_EQ(FiltersOf(L"*.c,*.h"), (TList{L"*.c", L"*.h"}));
  // An empty entry ends the walk, so "*.h" is not reached; a leading comma therefore yields no
  // filters at all.
  EXPECT_EQ(FiltersOf(L"*.c,,*.h"), (TList{L"*.c"}));
  EXPECT_EQ(FiltersOf(L",*.c"), TList{});
  EXPECT_EQ(FiltersOf(L"*.c,"), (TList{L"*.c"}));
  EXPECT_EQ(FiltersOf(L" *.c"), (TList{L" *.c"})) << "filters are not trimmed";

  struct
  {
    const wchar_t* pszFilters;
    const wchar_t* pszPath;
    bool bMatches;
  } aCases[] = {
    {L"*.c,*.h", L"src/a.h", true},
    {L"*.c,*.h", L"src/a.cc", false},
    {L",*.c", L"any/thing.txt", true},
    {L"", L"any/thing.txt", true},
    {L"*.", L"Makefile", true},
    {L"*.", L".bashrc", true},
    {L"*.", L"a.txt", false},
    {L"*.tar.gz", L"a/b/x.tar.gz", true},
    {L"*.tar.gz", L"a/b/x.gz", false},
    {L"src/*.c", L"x/src/a.c", true},
    {L"src/*.c", L"x/lib/a.c", false},
    {L"*.C", L"a.c", false},
    {L"*.h,../*.c", L"a.c", false},
  };
  for (const auto& c : aCases)
  {
    TMimeRecordHelper helper = Helper(c.pszFilters);
    EXPECT_EQ(Matches(helper, c.pszPath), c.bMatches) << wxString(c.pszFilters) << " " << wxString(c.pszPath);
  }

  CString strExtension(L"-");
  // "*." is still a simple filter, with an empty extension that replaces the "-". A second
  // wildcard or a missing dot makes a filter not simple.
  EXPECT_TRUE(TMimeRecordHelper::IsSimpleFilter(L"*.", strExtension));
  EXPECT_EQ(strExtension, CString());
  EXPECT_FALSE(TMimeRecordHelper::IsSimpleFilter(L"*.c*", strExtension));
  EXPECT_FALSE(TMimeRecordHelper::IsSimpleFilter(L"*", strExtension));
}

TEST(FileTypeFilters, PrecedenceAndParsedState)
{
  TMimeRecordHelper empty = Helper(L"");
  empty.InitializeFilters();
  EXPECT_EQ(empty.GetFilterPrecedence(), 0);
  // Plain extension filters score the same 0 as no filters; only the list with longer patterns
  // gets a higher value, and only after parsing.
  TMimeRecordHelper simple = Helper(L"*.c,*.h");
  simple.InitializeFilters();
  EXPECT_EQ(simple.GetFilterPrecedence(), 0);
  TMimeRecordHelper patterns = Helper(L"*.c,*.tar.gz,src/*.c");
  EXPECT_EQ(patterns.GetFilterPrecedence(), 0) << "nothing is parsed for the question";
  patterns.InitializeFilters();
  EXPECT_EQ(patterns.GetFilterPrecedence(), 7);

  TMIMERecord* pClone = patterns.Clone();
  EXPECT_EQ(dynamic_cast<TMimeRecordHelper*>(pClone), nullptr) << "a clone is a plain record";
  EXPECT_EQ(pClone->Filters, patterns.Filters);
  pClone->Delete();

  EXPECT_TRUE(patterns.m_bParsed);
  // The cast picks assignment from a plain record, which brings new filters but no parsed lists.
  // The old lists must be emptied, or the helper would go on matching by its former filters.
  patterns = static_cast<const TMIMERecord&>(Helper(L"*.x"));
  EXPECT_FALSE(patterns.m_bParsed);
  EXPECT_EQ(patterns.m_aPatterns.GetCount(), 0);
  EXPECT_EQ(patterns.m_aExtensions.GetCount(), 0);
  EXPECT_EQ(patterns.m_aPatterns.GetCapacity(), 16) << "the lists keep their storage";

  TMimeRecordHelper edited = Helper(L"*.c");
  EXPECT_TRUE(Matches(edited, L"a.c"));
  // Clearing and adding change only the Filters string, joined with commas. The lists parsed by
  // the match above stay in use, so "a.c" still matches until they are rebuilt.
  edited.ClearFilters();
  edited.AddFilter(L"*.h");
  edited.AddFilter(L"*.hpp");
  EXPECT_EQ(edited.Filters, CString(L"*.h,*.hpp"));
  EXPECT_TRUE(Matches(edited, L"a.c")) << "edits need another InitializeFilters";
  edited.InitializeFilters();
  EXPECT_FALSE(Matches(edited, L"a.c"));
  EXPECT_TRUE(Matches(edited, L"a.hpp"));
}

TEST(FileTypeTable, DuplicateTypeAndRoundTrip)
{
  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("ws.db"));
  VDB::CMIMETable table(&db);
  VDB::CIterator<TMIMERecord> it(&table, 0, nullptr);
  TMIMERecord record;
  record.Type = L"text/x-c";
  // A text of 1000 characters shows that a long description comes back whole.
  record.Description = wxString(L'd', 1000);
  record.Filters = L"*.c,*.h";
  record.Flags = L"Aku";
  record.Properties.SetInt(0, 12);
  ASSERT_TRUE(it.Add(&record, false));
  TMIMERecord same;
  same.Type = L"text/x-c";
  // FAIL is reached only if the second Add does not throw. Only the key is filled in, so nothing
  // but the equal type can cause the clash.
  try
  {
    it.Add(&same, false);
    FAIL() << "the type is the key";
  }
  catch (const TDB::EDatabaseError& error)
  {
    EXPECT_EQ(error.GetErrorMessage(),
              CString(L"Database error: Table:[MIME] Error: Constraint violation (duplicate key?)"));
  }
  TMimeRecordHelper read;
  ASSERT_TRUE(it.GetFirst(&read, false)) << "a helper reads as its record";
  EXPECT_TRUE(static_cast<const TMIMERecord&>(read) == record);
}

} // namespace
