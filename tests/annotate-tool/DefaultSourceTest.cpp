// The change details of a local database's change and stream tables: a
// changeset of a known stream is described in full, one whose stream or
// whose own record is missing is the default change.

#include "TempDir.h"
#include "VCMStringPool.h"
#include "VDBChangeTable.h"
#include "VDBDatabase.h"
#include "VDBIterator.h"
#include "VDBStreamRecordTable.h"
#include "VWAFileDataGeneratorHelperDefault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KOLVEX {
namespace {

std::string Text(const VCM::CStringRef& ref)
{
  return ref.GetString().ToUTF8String();
}

// Changeset 5 has a change record and its stream, 6 has a change record whose stream 9 is not
// added, and 7 has no record.
TEST(DefaultSourceTest, AChangesetOfAKnownStreamIsDescribedAndAnyOtherIsTheDefaultChange)
{
  TEST::CTempDir dir;
  VDB::CDatabase db;
  db.Open(dir.File("local.db"));
  VDB::CChangeTable changes(&db);
  VDB::CStreamRecordTable streams(&db);
  VDB::CIterator<VDB::TChangeRecord> changeIt(&changes, 0, nullptr);
  VDB::CIterator<VDB::TStreamRecord> streamIt(&streams, 0, nullptr);
  // The time and the ID text derive from the ID, so changeset 5 is expected with 1700000005 and
  // "CS-5".
  const auto fnChange = [&](uint32_t nID, uint32_t nStream, const wchar_t* pszDescription) {
    VDB::TChangeRecord record;
    record.ChangeID = nID;
    record.IDText = wxString::Format(L"CS-%u", nID);
    record.User = L"ann";
    record.ClientName = L"ann@box";
    record.Time = 1700000000 + nID;
    record.Description = pszDescription;
    record.StreamID = nStream;
    changeIt.Add(&record, false);
  };
  fnChange(5, 2, L"Reword the workspace lines");
  fnChange(6, 9, L"On a stream the table lacks");
  VDB::TStreamRecord stream;
  stream.StreamID = 2;
  stream.Name = L"demo_test";
  streamIt.Add(&stream, false);

  // The source is given the same iterators that added the records, so both have to stay alive
  // while it is asked.
  VWA::CFileDataGeneratorHelperDefault source(&changeIt, &streamIt);
  struct TCase
  {
    unsigned int nAsked;
    // The ID expected in the answer, which is 0 for the default change although nAsked is not.
    unsigned int nID;
    std::string strName;
    std::string strClient;
    int64_t nTime;
    std::string strDescription;
    std::string strStream;
  };
  // Changeset 6 has a client and a description in its record, yet all its fields are expected
  // empty: a missing stream drops the whole description, not just the stream name.
  const std::vector<TCase> aCases = {
    {5, 5, "CS-5", "ann@box", 1700000005, "Reword the workspace lines", "demo_test"},
    {6, 0, "", "", 0, "", ""},
    {7, 0, "", "", 0, "", ""},
  };
  // Shared by all cases and declared outside the loop, so it outlives the changes whose texts are
  // read from it.
  VCM::CStringPool pool;
  for (const TCase& each : aCases)
  {
    SCOPED_TRACE(each.nAsked);
    const VWA::TChange change = source.GetChangeInfo(each.nAsked, 3, pool);
    EXPECT_EQ(change.nChangeID, each.nID);
    EXPECT_EQ(Text(change.oName), each.strName);
    EXPECT_EQ(Text(change.oClient), each.strClient);
    EXPECT_EQ(change.oTimestamp.GetUTC(), each.nTime);
    EXPECT_EQ(Text(change.oDescription), each.strDescription);
    EXPECT_EQ(Text(change.oStream), each.strStream);
    // Empty even for the changeset described in full.
    EXPECT_EQ(Text(change.oExtraText), "");
  }
}

} // namespace
} // namespace KOLVEX
