// The table engine on real SQLite files: walks in key order, lookups,
// changes during a walk, transactions seen from a second connection, and
// the database error family, and the fault switches every write honours.

#include "RecordLayoutCheck.h"
#include "TDBDatabaseError.h"
#include "TDBThrowExcept.h"
#include "TempDir.h"
#include "VDBConnectionTable.h"
#include "VDBDatabase.h"
#include "VDBDuplicateKey.h"
#include "VDBIterator.h"
#include "VDBStringFieldTooLong.h"
#include "VDBTimoutError.h"
#include "VDBTransaction.h"
#include "VDBUserReposTable.h"
#include "VDBUserTaskTable.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <utility>
#include <vector>

using namespace KOLVEX;
using VDB::CIterator;
using VDB::TUserReposRecord;

namespace {

// The two key fields of a row, connection first, which is also the order the walks yield them in.
typedef std::pair<uint32_t, uint32_t> TKey;
typedef std::vector<TKey> TKeys;

// Derives the flags from the key, so that a row read back can be told from any other: (2, 1) gives
// 2001 and (1, 20) gives 1020. The tests also use it to build search keys, and overwrite the flags
// where they must see whether a read filled them.
TUserReposRecord Repos(uint32_t nConnection, uint32_t nRepos)
{
  TUserReposRecord record;
  record.ConnectionID = nConnection;
  record.ReposID = nRepos;
  record.ReposName = L"repos";
  record.ReposFlags = nConnection * 1000 + nRepos;
  return record;
}

TKey KeyOf(const TUserReposRecord& record)
{
  return TKey(record.ConnectionID, record.ReposID);
}

// Repositories of connections 1 and 2, added out of key order so that the
// walks show the index order and not the insertion order.
class UserReposTable : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_db.Open(m_dir.File("local.db"));
    for (TKey key : {TKey(2, 5), TKey(1, 30), TKey(1, 10), TKey(2, 1), TKey(1, 20)})
      Add(key);
  }

  // Adds through a cursor of its own and outside any transaction; false makes a key that is
  // already there an error.
  void Add(TKey key)
  {
    CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
    TUserReposRecord record = Repos(key.first, key.second);
    it.Add(&record, false);
  }

  // Reads on from a first read while the reads answer true.
  template <class F>
  static TKeys Collect(TUserReposRecord& record, bool bRead, F next)
  {
    // The caller has done the first read, whose answer is bRead, so the record is used only after
    // a read that succeeded. Each step overwrites the same record, hence only its key is kept.
    TKeys aKeys;
    for (; bRead; bRead = next(record))
      aKeys.push_back(KeyOf(record));
    return aKeys;
  }

  TKeys AllKeys()
  {
    CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
    TUserReposRecord record;
    return Collect(record, it.GetFirst(&record, false), [&](TUserReposRecord& r) { return it.GetNext(&r, false); });
  }

  // Members are destroyed in reverse order: the table goes before the database it points to, and
  // the database before the folder that holds its file.
  TEST::CTempDir m_dir;
  VDB::CDatabase m_db;
  VDB::CUserReposTable m_table{&m_db};
};

TEST_F(UserReposTable, GreaterOrEqualWalksOneConnectionInReposOrder)
{
  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  // No row has ReposID 0, so the search lands on the first row of connection 1, which is (1, 10).
  TUserReposRecord record = Repos(1, 0);
  TKeys aKeys;
  // The caller stops at the first row of another connection.
  for (bool bRead = it.GetGTE(&record, false); bRead && record.ConnectionID == 1; bRead = it.GetNext(&record, false))
    aKeys.push_back(KeyOf(record));
  EXPECT_EQ(aKeys, (TKeys{{1, 10}, {1, 20}, {1, 30}}));
  // The loop ended on the connection test and not on a failed read, so the record already holds
  // the next row.
  EXPECT_EQ(KeyOf(record), TKey(2, 1)) << "the read after the last of connection 1";
  EXPECT_EQ(record.ReposFlags, 2001u);
}

TEST_F(UserReposTable, LookupsAndDirections)
{
  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  TUserReposRecord record = Repos(1, 20);
  // Cleared first: 1020 can then only come from the stored row.
  record.ReposFlags = 0;
  ASSERT_TRUE(it.GetEqual(&record, false));
  EXPECT_EQ(record.ReposFlags, 1020u);
  EXPECT_EQ(record.ReposName, VCM::CString(L"repos"));
  ASSERT_TRUE(it.GetNext(&record, false));
  EXPECT_EQ(KeyOf(record), TKey(1, 30)) << "an exact lookup walks on in key order";

  TUserReposRecord miss = Repos(1, 15);
  miss.ReposFlags = 77;
  EXPECT_FALSE(it.GetEqual(&miss, false));
  EXPECT_EQ(miss.ReposFlags, 77u) << "a lookup that finds nothing leaves the record alone";
  // After the miss there is no current row to go on from, although (1, 20) follows the key that
  // was sought.
  EXPECT_FALSE(it.GetNext(&miss, false));

  // Between two rows: the search settles on the nearest lower key, (1, 20), and walks down from
  // there.
  TUserReposRecord at = Repos(1, 25);
  EXPECT_EQ(Collect(at, it.GetLTE(&at, false), [&](TUserReposRecord& r) { return it.GetPrevious(&r, false); }),
            (TKeys{{1, 20}, {1, 10}}));
  // Below the smallest key, (1, 10), so nothing qualifies.
  TUserReposRecord before = Repos(0, 99);
  EXPECT_FALSE(it.GetLTE(&before, false));

  TUserReposRecord last;
  EXPECT_EQ(Collect(last, it.GetLast(&last, false), [&](TUserReposRecord& r) { return it.GetPrevious(&r, false); }),
            (TKeys{{2, 5}, {2, 1}, {1, 30}, {1, 20}, {1, 10}}));
  TUserReposRecord first;
  ASSERT_TRUE(it.GetFirst(&first, false));
  ASSERT_TRUE(it.GetNext(&first, false));
  ASSERT_TRUE(it.GetPrevious(&first, false)) << "turning round walks back from the current row";
  // The steps were (1, 10), (1, 20) and back to (1, 10).
  EXPECT_EQ(KeyOf(first), TKey(1, 10));
}

TEST_F(UserReposTable, KeyFilterAndTopCount)
{
  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  TUserReposRecord record = Repos(2, 0);
  // The 1 limits the filter to the first key field; the record's ReposID of 0 plays no part, and
  // both rows of connection 2 come.
  ASSERT_TRUE(it.SetKeyFilter(&record, 1, VDB::kftEqual));
  auto next = [&](TUserReposRecord& r) { return it.GetNext(&r, false); };
  EXPECT_EQ(Collect(record, it.GetFirst(&record, false), next), (TKeys{{2, 1}, {2, 5}}));
  // The filter has to go first, or the top count below would apply to connection 2 alone.
  ASSERT_TRUE(it.ResetKeyFilter());
  ASSERT_TRUE(it.SetTopCount(2));
  EXPECT_EQ(Collect(record, it.GetFirst(&record, false), next), (TKeys{{1, 10}, {1, 20}}));
  // The key has two fields, so a filter over three is refused.
  EXPECT_THROW(it.SetKeyFilter(&record, 3, VDB::kftEqual), VDB::EDatabaseError);
}

TEST_F(UserReposTable, ChangesDuringAWalkNeitherSkipNorRepeat)
{
  // The walk reads for change, and such reads are refused without a transaction.
  VDB::CTransaction transaction(&m_db, 1000);
  CIterator<TUserReposRecord> it(&m_table, 0, &transaction);
  TUserReposRecord record = Repos(1, 0);
  TKeys aSeen;
  for (bool bRead = it.GetGTE(&record, true); bRead; bRead = it.GetNext(&record, true))
  {
    aSeen.push_back(KeyOf(record));
    // Deletes the row the cursor stands on; the next read must still find (1, 20), neither
    // starting over nor passing it by.
    if (record.ReposID == 10)
      it.Delete(&record);
    else if (record.ReposID == 20)
    {
      record.ReposFlags = 7;
      it.Update(&record, false);
      // Sorts behind the cursor, which stands on (1, 20), so the walk must not meet it.
      TUserReposRecord added = Repos(1, 15);
      it.Add(&added, false);
    }
  }
  EXPECT_EQ(aSeen, (TKeys{{1, 10}, {1, 20}, {1, 30}, {2, 1}, {2, 5}}));
  it.Close();
  transaction.Commit();
  // (1, 10) is gone, and (1, 15) is stored although the walk did not show it.
  EXPECT_EQ(AllKeys(), (TKeys{{1, 15}, {1, 20}, {1, 30}, {2, 1}, {2, 5}}));
}

TEST_F(UserReposTable, WritesByPrimaryKey)
{
  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  // The steps build on one another: (3, 1) is missing for the first two writes, and the third one
  // creates it.
  TUserReposRecord missing = Repos(3, 1);
  EXPECT_FALSE(it.Update(&missing, false));
  EXPECT_FALSE(it.Delete(&missing));
  EXPECT_TRUE(it.Update(&missing, true)) << "true adds a missing row";

  TUserReposRecord again = Repos(3, 1);
  // Differs from the 3001 that Repos would give, so the read below tells whether the change was
  // stored.
  again.ReposFlags = 5;
  EXPECT_THROW(it.Add(&again, false), VDB::EDuplicateKey);
  EXPECT_TRUE(it.Add(&again, true)) << "true changes the existing row";
  TUserReposRecord read = Repos(3, 1);
  ASSERT_TRUE(it.GetEqual(&read, false));
  EXPECT_EQ(read.ReposFlags, 5u);

  // Without this call the update below would answer false, as it did for the missing row above.
  ASSERT_TRUE(it.AddNew());
  TUserReposRecord fresh = Repos(3, 2);
  EXPECT_TRUE(it.Update(&fresh, false)) << "after AddNew the update adds";
  // The record read last still holds key (3, 1), so that row goes and (3, 2) stays.
  EXPECT_TRUE(it.Delete(&read));
  EXPECT_EQ(AllKeys(), (TKeys{{1, 10}, {1, 20}, {1, 30}, {2, 1}, {2, 5}, {3, 2}}));

  ASSERT_TRUE(it.ClearRecord(&fresh));
  EXPECT_EQ(KeyOf(fresh), TKey(0, 0));
  EXPECT_EQ(fresh.ReposName, VCM::CString());
  EXPECT_THROW(it.ExecSP(&fresh, 1), VDB::EDatabaseError);
}

// Each kind of write asks its own switch: with the count set, the n-th
// write whose switch is on throws to its caller and changes nothing; the
// writes of other kinds and the ones after it go through.
TEST_F(UserReposTable, TheNthWriteOfASwitchedKindThrowsAndTheTableKeepsItsRows)
{
  // The switches are set through free functions and would stay on for the tests that follow. A
  // destructor turns them off even when a failed ASSERT leaves the test early.
  struct TOff
  {
    ~TOff()
    {
      TDB::SetThrowExceptOnDBAdd(false);
      TDB::SetThrowExceptOnDBUpdate(false);
      TDB::SetThrowExceptOnDBDelete(false);
      TDB::SetThrowExceptOnCount(false);
      TDB::SetThrowExceptCount(0);
    }
  } off;
  // The kind is set by the call and not by its effect: an add that may change still counts as an
  // add, and an update that may add as an update.
  enum TWrite
  {
    kAdd,
    kAddOrChange,
    kAddNew,
    kUpdate,
    kUpdateOrAdd,
    kDelete
  };
  struct TCase
  {
    const char* pszName;
    void (*fnSwitch)(bool);
    TWrite eWrite;
  };
  const TCase aCases[] = {{"add", &TDB::SetThrowExceptOnDBAdd, kAdd},
                          {"add or change", &TDB::SetThrowExceptOnDBAdd, kAddOrChange},
                          {"add after AddNew", &TDB::SetThrowExceptOnDBAdd, kAddNew},
                          {"update", &TDB::SetThrowExceptOnDBUpdate, kUpdate},
                          {"update or add", &TDB::SetThrowExceptOnDBUpdate, kUpdateOrAdd},
                          {"delete", &TDB::SetThrowExceptOnDBDelete, kDelete}};
  // The fixture's keys, from which the table is rebuilt after each case.
  const TKeys aBefore = AllKeys();
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(c.pszName);
    // Writes 1 and 2 of the switched kind pass, the third throws.
    TDB::SetThrowExceptOnCount(true);
    TDB::SetThrowExceptCount(3);
    c.fnSwitch(true);
    auto write = [&](uint32_t nRepos) {
      CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
      // A plain update or a delete needs a row that exists, so those use connection 1, which has
      // 30, 20 and 10. The other kinds write to connection 9, which has no rows, and so insert.
      TUserReposRecord record = Repos(c.eWrite == kDelete || c.eWrite == kUpdate ? 1 : 9, nRepos);
      // Unlike any flags from Repos: had the failed update of (1, 10) been stored, the read below
      // would show 77 and not 1010.
      record.ReposFlags = 77;
      switch (c.eWrite)
      {
      case kAdd: it.Add(&record, false); break;
      case kAddOrChange: it.Add(&record, true); break;
      case kAddNew:
        it.AddNew();
        it.Update(&record, false);
        break;
      case kUpdate:
      case kUpdateOrAdd: it.Update(&record, c.eWrite == kUpdateOrAdd); break;
      case kDelete: it.Delete(&record); break;
      }
    };
    // Writes of another kind neither count nor fail.
    TUserReposRecord other = Repos(2, 5);
    CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
    // Changes an existing row while the add or delete switch is on. If it were counted, the second
    // write below would already be the third and would throw too early. For the update kinds it
    // would rightly count, so it is left out.
    if (c.eWrite != kUpdate && c.eWrite != kUpdateOrAdd)
    {
      EXPECT_TRUE(it.Update(&other, false));
    }
    // 10 comes last, so the write that fails is the one aimed at (1, 10), the row whose flags are
    // checked afterwards.
    const uint32_t aRepos[] = {30, 20, 10};
    write(aRepos[0]);
    write(aRepos[1]);
    // Taken after the two writes that pass, so the comparison covers the failed one alone.
    const TKeys aKept = AllKeys();
    EXPECT_THROW(write(aRepos[2]), TDB::EDatabaseError);
    EXPECT_EQ(AllKeys(), aKept) << "the failed write changed nothing";
    TUserReposRecord read = Repos(1, 10);
    ASSERT_TRUE(it.GetEqual(&read, false));
    EXPECT_EQ(read.ReposFlags, 1010u);
    // The switch is still on here; only the count has been used up.
    EXPECT_NO_THROW(write(aRepos[2])) << "once: the next write is normal";
    // Off before the cleanup, whose own deletes and adds are of the switched kinds.
    c.fnSwitch(false);
    // Back to the rows of the fixture for the next case.
    for (TKey key : AllKeys())
    {
      // AllKeys has returned a finished list, so deleting does not disturb the loop. All rows go,
      // even those whose key is unchanged, because an update may have left them with flags of 77.
      TUserReposRecord record = Repos(key.first, key.second);
      CIterator<TUserReposRecord> cleaner(&m_table, 0, nullptr);
      cleaner.Delete(&record);
    }
    for (TKey key : aBefore)
      Add(key);
  }
}

// A bulk add writes many rows to a statement: the table it leaves, and
// where a switched fault or a duplicate key stops it, are those of one add
// after the other, on both sides of a statement's rows.
TEST_F(UserReposTable, AddAllLeavesTheRowsOfOneAddAfterTheOther)
{
  struct TOff
  {
    ~TOff()
    {
      TDB::SetThrowExceptOnDBAdd(false);
      TDB::SetThrowExceptOnCount(false);
      TDB::SetThrowExceptCount(0);
    }
  } off;
  const int nBatch = VDB::CTableSchema::INSERT_BATCH_ROWS;
  // Reads flags and names besides the keys, so that a value bound to the wrong row of a statement
  // would show.
  auto rows = [](VDB::CUserReposTable& table) {
    std::vector<std::pair<TKey, std::pair<uint32_t, VCM::CString>>> aRows;
    CIterator<TUserReposRecord> it(&table, 0, nullptr);
    TUserReposRecord record;
    for (bool b = it.GetFirst(&record, false); b; b = it.GetNext(&record, false))
      aRows.push_back({KeyOf(record), {record.ReposFlags, record.ReposName}});
    return aRows;
  };
  enum TStop
  {
    kNone,
    kFault,
    kDuplicate
  };
  struct TCase
  {
    int nRecords;
    TStop eStop;
    // The record that fails, counted from 1.
    int nAt;
  };
  // The sizes lie on both sides of a full batch, and 2 * nBatch + 5 fills two and leaves five
  // records over. The faults strike the first record, the last of the first batch, the first of
  // the second and one of the five left over.
  const TCase aCases[] = {{0, kNone, 0},
                          {1, kNone, 0},
                          {nBatch - 1, kNone, 0},
                          {nBatch, kNone, 0},
                          {nBatch + 1, kNone, 0},
                          {2 * nBatch + 5, kNone, 0},
                          {2 * nBatch + 5, kFault, 1},
                          {2 * nBatch + 5, kFault, nBatch},
                          {2 * nBatch + 5, kFault, nBatch + 1},
                          {2 * nBatch + 5, kFault, 2 * nBatch + 3},
                          {2 * nBatch + 5, kDuplicate, 1},
                          {2 * nBatch + 5, kDuplicate, nBatch + 7},
                          {2 * nBatch + 5, kDuplicate, 2 * nBatch + 2}};
  int nRun = 0;
  for (const TCase& c : aCases)
  {
    SCOPED_TRACE(testing::Message() << c.nRecords << " records, stop " << c.eStop << " at " << c.nAt);
    // Two new files for each case, one filled in bulk and one row by row. The number goes up only
    // with the second name, so both files of a case share it.
    VDB::CDatabase bulkDB;
    bulkDB.Open(m_dir.File("bulk" + std::to_string(nRun) + ".db"));
    VDB::CDatabase oneDB;
    oneDB.Open(m_dir.File("one" + std::to_string(nRun++) + ".db"));
    VDB::CUserReposTable bulk(&bulkDB);
    VDB::CUserReposTable one(&oneDB);
    std::vector<TUserReposRecord> aRecords;
    // 1009 is prime, so the keys differ for up to 1009 records; beyond that a duplicate would
    // arise by itself. They come out of order: n = 27 gives 999 and n = 28 gives 27.
    for (int n = 1; n <= c.nRecords; ++n)
    {
      // Out of key order, with names of differing lengths.
      aRecords.push_back(Repos(3, static_cast<uint32_t>((n * 37) % 1009)));
      // Zero to six letters before the last one: n = 7 leaves just that one and n = 13 puts six in
      // front.
      aRecords.back().ReposName = VCM::CString(std::wstring(static_cast<size_t>(n % 7), L'r') + L"\u00e4");
    }
    if (c.eStop == kDuplicate)
    {
      // Puts the key of record nAt into both tables beforehand. The name differs, so the
      // comparison of rows would reveal a table that overwrote it.
      TUserReposRecord taken = aRecords[static_cast<size_t>(c.nAt - 1)];
      taken.ReposName = L"there before";
      CIterator<TUserReposRecord>(&bulk, 0, nullptr).Add(&taken, false);
      CIterator<TUserReposRecord>(&one, 0, nullptr).Add(&taken, false);
    }
    // Called before each of the two runs, because the fault fires once and the first run uses it
    // up.
    auto arm = [&]() {
      TDB::SetThrowExceptOnCount(true);
      TDB::SetThrowExceptCount(c.nAt);
      TDB::SetThrowExceptOnDBAdd(true);
    };
    bool bOneThrew = false;
    if (c.eStop == kFault)
      arm();
    try
    {
      // The single adds are the reference for the bulk run. Each record is copied, as Add takes a
      // pointer it could write through, and the bulk run must start from the same values.
      for (TUserReposRecord record : aRecords)
        CIterator<TUserReposRecord>(&one, 0, nullptr).Add(&record, false);
    }
    catch (const TDB::EDatabaseError&)
    {
      // A duplicate key arrives here too, since its error belongs to the same family.
      bOneThrew = true;
    }
    bool bBulkThrew = false;
    if (c.eStop == kFault)
      arm();
    try
    {
      CIterator<TUserReposRecord>(&bulk, 0, nullptr).AddAll(aRecords);
    }
    catch (const TDB::EDatabaseError&)
    {
      bBulkThrew = true;
    }
    // Off before the next case adds the rows it prepares.
    TDB::SetThrowExceptOnDBAdd(false);
    EXPECT_EQ(bOneThrew, c.eStop != kNone);
    EXPECT_EQ(bBulkThrew, bOneThrew);
    EXPECT_EQ(rows(bulk), rows(one));
    // A stop is no rollback: the records before it stay. A duplicate at record 1 writes none, so
    // the one row put there beforehand is all that remains.
    const size_t nWritten = c.eStop == kNone ? aRecords.size() : static_cast<size_t>(c.nAt - 1);
    EXPECT_EQ(rows(bulk).size(), nWritten + (c.eStop == kDuplicate ? 1 : 0));
  }
}

TEST_F(UserReposTable, ReadsWithoutRowsAnswerFalse)
{
  VDB::CDatabase other;
  other.Open(m_dir.File("empty.db"));
  VDB::CUserReposTable empty(&other);
  // Open but without a row to stand on: even the steps to next and previous answer false here,
  // whereas a closed cursor throws.
  CIterator<TUserReposRecord> it(&empty, 0, nullptr);
  TUserReposRecord record = Repos(1, 0);
  EXPECT_FALSE(it.GetFirst(&record, false));
  EXPECT_FALSE(it.GetLast(&record, false));
  EXPECT_FALSE(it.GetNext(&record, false));
  EXPECT_FALSE(it.GetPrevious(&record, false));
  EXPECT_FALSE(it.GetEqual(&record, false));
  EXPECT_FALSE(it.GetGTE(&record, false));
  EXPECT_FALSE(it.GetLTE(&record, false));
}

TEST_F(UserReposTable, IteratorStateAndCopies)
{
  // Made without a table, so it starts closed; its state can be asked for, but a read throws.
  CIterator<TUserReposRecord> none;
  EXPECT_FALSE(none.IsOpen());
  EXPECT_EQ(none.GetTable(), nullptr);
  EXPECT_EQ(none.GetIndex(), 0);
  EXPECT_EQ(none.GetTransaction(), nullptr);
  TUserReposRecord record;
  try
  {
    none.GetFirst(&record, false);
    FAIL() << "a closed cursor reads nothing";
  }
  catch (const TDB::EDatabaseError& error)
  {
    // With no table to name, the error carries this placeholder.
    EXPECT_EQ(error.GetTableName(), VCM::CString(L"<none>"));
  }

  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  ASSERT_TRUE(it.GetFirst(&record, false));
  EXPECT_EQ(&(none = it), &none) << "assignment answers the target";
  EXPECT_TRUE(none.IsOpen());
  // The original stood on (1, 10), and the copy took over that position, so its next row is (1,
  // 20).
  ASSERT_TRUE(none.GetNext(&record, false)) << "the copy goes on from the same row";
  EXPECT_EQ(KeyOf(record), TKey(1, 20));
  // Copied while on (1, 20); each cursor then moves by itself.
  CIterator<TUserReposRecord> copy(none);
  ASSERT_TRUE(copy.GetNext(&record, false));
  EXPECT_EQ(KeyOf(record), TKey(1, 30));

  it.Close();
  EXPECT_FALSE(it.IsOpen());
  EXPECT_THROW(it.GetNext(&record, false), TDB::EDatabaseError);
  // The constructor itself throws, before any read.
  EXPECT_THROW(CIterator<TUserReposRecord>(&m_table, 1, nullptr), TDB::EDatabaseError) << "there is one index";
  CIterator<TUserReposRecord> plain(&m_table, 0, nullptr);
  EXPECT_THROW(plain.GetFirst(&record, true), TDB::EDatabaseError) << "a read for change needs a transaction";
}

TEST_F(UserReposTable, TransactionsCommitAbortAndIsolate)
{
  VDB::CDatabase second;
  // Another connection to the fixture's file, which sees only what has been committed there.
  second.Open(m_dir.File("local.db"));
  VDB::CUserReposTable secondTable(&second);
  auto seenBySecond = [&](TKey key) {
    CIterator<TUserReposRecord> it(&secondTable, 0, nullptr);
    TUserReposRecord record = Repos(key.first, key.second);
    return it.GetEqual(&record, false);
  };
  // The cursor ends with this call, so none is left open in the transaction when it is committed,
  // aborted or destroyed.
  auto addIn = [&](VDB::CTransaction& transaction, TKey key) {
    CIterator<TUserReposRecord> it(&m_table, 0, &transaction);
    TUserReposRecord record = Repos(key.first, key.second);
    it.Add(&record, false);
  };

  {
    VDB::CTransaction transaction(&m_db, 60000);
    addIn(transaction, TKey(5, 1));
    EXPECT_FALSE(seenBySecond(TKey(5, 1))) << "not before the commit";
    transaction.Abort();
  }
  EXPECT_FALSE(seenBySecond(TKey(5, 1)));
  {
    // Every block adds a key of its own, so that a row wrongly kept by one cannot pass for the row
    // of another.
    VDB::CTransaction transaction(&m_db, 60000);
    addIn(transaction, TKey(5, 2));
  }
  EXPECT_FALSE(seenBySecond(TKey(5, 2))) << "destroyed without a commit";
  {
    VDB::CTransaction transaction(&m_db, 60000);
    addIn(transaction, TKey(5, 3));
    transaction.Commit();
    EXPECT_FALSE(transaction.IsActive());
  }
  EXPECT_TRUE(seenBySecond(TKey(5, 3)));
  // The five rows of the fixture and (5, 3), the one that was committed.
  EXPECT_EQ(AllKeys().size(), 6u);
}

TEST_F(UserReposTable, WriterBeyondTheTimeOutFails)
{
  VDB::CDatabase second;
  second.Open(m_dir.File("local.db"));
  // Has written nothing, yet it already keeps a second writer out: a transaction claims the file
  // when it is constructed. The second one waits for its time-out of 50 and throws.
  VDB::CTransaction holder(&m_db, 60000);
  EXPECT_THROW(VDB::CTransaction(&second, 50), VDB::ETimoutError);
  holder.Commit();
  // The same short wait is enough once the holder has committed.
  VDB::CTransaction after(&second, 50);
  EXPECT_TRUE(after.IsActive());
}

TEST_F(UserReposTable, EngineErrorsAreOneFamily)
{
  CIterator<TUserReposRecord> it(&m_table, 0, nullptr);
  TUserReposRecord record = Repos(1, 10);
  try
  {
    it.Add(&record, false);
    FAIL() << "the key is taken";
  }
  catch (const TDB::EDatabaseError& error)
  {
    // Caught by the base class, so a handler for the whole family also gets the special kinds, and
    // the cast shows that the exact type survives.
    EXPECT_NE(dynamic_cast<const VDB::EDuplicateKey*>(&error), nullptr);
    EXPECT_EQ(error.GetErrorMessage(),
              VCM::CString(L"Database error: Table:[user_repos] Error: Constraint violation (duplicate key?)"));
  }

  record = Repos(9, 9);
  // One character above the limit of 255.
  record.ReposName = wxString(L'x', 256);
  try
  {
    it.Add(&record, false);
    FAIL() << "a code-4 text holds at most 255 characters";
  }
  catch (const VDB::EStringFieldTooLong& error)
  {
    EXPECT_EQ(error.GetFieldName(), VCM::CString(L"ReposName"));
    EXPECT_EQ(error.GetActualLength(), 256);
  }
  // Exactly at the limit, though these 255 characters take 510 bytes in UTF-8.
  record.ReposName = wxString(L'\u00e9', 255);
  EXPECT_TRUE(it.Add(&record, false)) << "characters count, not bytes";
}

TEST(DatabaseErrors, Messages)
{
  EXPECT_EQ(VDB::EDatabaseError(nullptr, VCM::CString(L"x")).GetErrorMessage(),
            VCM::CString(L"Database error: Table:[<none>] Error: x"));
  // The limit comes before the actual length in the arguments, and the other way round in the
  // message.
  EXPECT_EQ(VDB::EStringFieldTooLong(VCM::CString(L"issue_type"), VCM::CString(L"Name"), 64, 80).GetErrorMessage(),
            VCM::CString(L"String data for field 'Name' in table 'issue_type' was 80 characters when a maximum of 64 "
                         L"applies"));
  VDB::ETimoutError timeout(nullptr, VCM::CString(L"busy"));
  // Exceptions may be copied on their way to a handler, so a copy must keep its message.
  VDB::ETimoutError copy(timeout);
  EXPECT_EQ(copy.GetErrorMessage(), VCM::CString(L"Database error: Table:[<none>] Error: busy"));
}

TEST(DatabaseFiles, AStoredDefinitionThatDiffersIsRefused)
{
  TEST::CTempDir dir;
  {
    VDB::CDatabase db;
    db.Open(dir.File("x.db"));
    VDB::CUserReposTable table(&db);
    // Opening the cursor is enough to create the table and store its definition, which the
    // statement below then alters behind the engine's back.
    CIterator<TUserReposRecord> it(&table, 0, nullptr);
    ASSERT_EQ(sqlite3_exec(db.GetHandle(), "UPDATE kvx_fields SET type=5 WHERE name='ReposName'", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
  }
  VDB::CDatabase db;
  // A new connection, so the definition has to be read from the file again; the check falls due
  // when the cursor is opened.
  db.Open(dir.File("x.db"));
  VDB::CUserReposTable table(&db);
  EXPECT_THROW(CIterator<TUserReposRecord>(&table, 0, nullptr), TDB::EDatabaseError);
}

// A table whose first use falls inside a transaction is made in it, and a
// rollback takes it away again: the next use must make it anew instead of
// failing on a table that is not there. One made in a transaction that
// committed keeps its rows through a later, unrelated rollback.
TEST(DatabaseFiles, ATableFirstMadeInARolledBackTransactionIsMadeAgain)
{
  for (bool bCommitFirst : {false, true})
  {
    SCOPED_TRACE(bCommitFirst ? "made in a committed transaction" : "made in a rolled-back transaction");
    TEST::CTempDir dir;
    VDB::CDatabase db;
    db.Open(dir.File("x.db"));
    VDB::CUserReposTable table(&db);
    {
      // In the first run this block ends without a commit, and the destructor undoes the row
      // together with the table made for it.
      VDB::CTransaction transaction(&db, 60000);
      CIterator<TUserReposRecord> it(&table, 0, &transaction);
      TUserReposRecord record = Repos(1, 1);
      it.Add(&record, false);
      if (bCommitFirst)
        transaction.Commit();
    }
    {
      // A rollback that has nothing to do with the table.
      VDB::CTransaction transaction(&db, 60000);
      // In the second run this must not make the engine forget the table that is already
      // committed.
      transaction.Abort();
    }
    {
      CIterator<TUserReposRecord> it(&table, 0, nullptr);
      TUserReposRecord record = Repos(1, 2);
      ASSERT_NO_THROW(it.Add(&record, false));
    }
    TKeys aKeys;
    CIterator<TUserReposRecord> it(&table, 0, nullptr);
    TUserReposRecord record;
    for (bool bRead = it.GetFirst(&record, false); bRead; bRead = it.GetNext(&record, false))
      aKeys.push_back(KeyOf(record));
    // (1, 1) is there only if its transaction was committed, while (1, 2) is there either way.
    EXPECT_EQ(aKeys, bCommitFirst ? (TKeys{{1, 1}, {1, 2}}) : (TKeys{{1, 2}}));
  }
}

// A file made by a program whose table lacked the last field: opened by
// this one, its rows gain the field with a fresh record's value and its
// stored definition the field; the file opens again as it is then.
TEST(DatabaseFiles, AStoredDefinitionLackingTheLastFieldGainsIt)
{
  TEST::CTempDir dir;
  int nFields = 0;
  // The list of definitions ends with a marker entry, so the count follows the table when fields
  // are added to it.
  for (const VDB::TFieldDef* pDef = VDB::CUserReposTable::s_atFieldDefs; !pDef->IsEnd(); ++pDef)
    ++nFields;
  const std::string strLast = VCM::CString(VDB::CUserReposTable::s_atFieldDefs[nFields - 1].pszName).ToUTF8String();
  {
    VDB::CDatabase db;
    db.Open(dir.File("x.db"));
    VDB::CUserReposTable table(&db);
    CIterator<TUserReposRecord> it(&table, 0, nullptr);
    TUserReposRecord record = Repos(1, 2);
    it.Add(&record, false);
    // The column and its stored definition have to go together, or the file would contradict
    // itself instead of looking like one made without the field. It runs on the raw handle, past
    // the engine.
    const std::string strSQL = "ALTER TABLE user_repos DROP COLUMN \"" + strLast +
                               "\"; DELETE FROM kvx_fields WHERE table_name='user_repos' AND name='" + strLast + "'";
    ASSERT_EQ(sqlite3_exec(db.GetHandle(), strSQL.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db.GetHandle());
  }
  // The first opening adds the field and the second finds it there; neither may add it twice or
  // touch the row's other values.
  for (int nOpen = 0; nOpen < 2; ++nOpen)
  {
    SCOPED_TRACE(nOpen == 0 ? "opened the first time" : "opened again");
    VDB::CDatabase db;
    db.Open(dir.File("x.db"));
    VDB::CUserReposTable table(&db);
    CIterator<TUserReposRecord> it(&table, 0, nullptr);
    TUserReposRecord record;
    ASSERT_TRUE(it.GetFirst(&record, false));
    EXPECT_EQ(KeyOf(record), TKey(1, 2));
    EXPECT_EQ(record.ReposName, VCM::CString(L"repos"));
    // The row was written with 1 * 1000 + 2 = 1002; that value went with the dropped column and
    // does not come back.
    EXPECT_EQ(record.ReposFlags, 0u) << "the field added with a fresh record's value";
    EXPECT_FALSE(it.GetNext(&record, false));
    sqlite3_stmt* pCount = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.GetHandle(), "SELECT count(*) FROM kvx_fields WHERE table_name='user_repos'", -1,
                                 &pCount, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(pCount), SQLITE_ROW);
    // One stored definition for each field of the table, after either opening.
    EXPECT_EQ(sqlite3_column_int(pCount, 0), nFields);
    // Released before the connection closes, as SQLite will not fully close one that still has
    // statements.
    sqlite3_finalize(pCount);
  }
}

// Every line pairs a table class with the record its rows are read into; a further table is
// covered only once it gets a line here.
TEST(RecordLayouts, CoreTablesFollowTheirDefinitions)
{
  TEST::ExpectRecordLayout<VDB::CUserReposTable, TUserReposRecord>();
  TEST::ExpectRecordLayout<VDB::CConnectionTable, VDB::TConnectionRecord>();
  TEST::ExpectRecordLayout<VDB::CUserTaskTable, VDB::TUserTaskRecord>();
}

TEST(ConnectionRecord, CloneAndCopyFromCarryEveryField)
{
  // Each field is given a value of its own before the copying, so that one left out by Clone or
  // CopyFrom would differ. A field added to the record needs a line here too.
  VDB::TConnectionRecord source;
  source.ConnectionID = 4;
  source.Server = L"host";
  source.UserName = L"alice";
  source.ClientName = L"desk";
  source.DisplayName = L"Main";
  source.Domain = L"dom";
  source.Certificate = L"cert";
  source.Comment = L"note";
  source.Properties.SetInt(1, 3);
  source.ConnectionAccess = 0x2000;
  // 65534 lies above the largest signed 16-bit value, 32767, so a copy through a signed type would
  // show.
  source.Port = 0xFFFE;
  // The flags run from 1 to 5 instead of all being 1, so that two of them swapped in copying would
  // be noticed.
  source.UseSecure = 1;
  source.AutoConnect = 2;
  source.AutoConnectAfterFailure = 3;
  source.LocalServer = 4;
  source.DefaultServer = 5;
  source.ClientHostName = L"desk.example";

  // The clone comes back as a pointer to the base and belongs to the caller, who must end it with
  // Delete; the reference below is valid only until then.
  VDB::TRecordBase* pClone = source.Clone();
  const VDB::TConnectionRecord& clone = *static_cast<VDB::TConnectionRecord*>(pClone);
  EXPECT_TRUE(clone == source);
  EXPECT_EQ(clone.Port, 0xFFFE);
  EXPECT_EQ(clone.DefaultServer, 5);
  VDB::TConnectionRecord target;
  target.CopyFrom(pClone);
  EXPECT_TRUE(target == source);
  pClone->Delete();

  target.CopyFrom(&target);
  EXPECT_TRUE(target == source) << "copying onto itself changes nothing";
  target.AutoConnectAfterFailure = 0;
  EXPECT_FALSE(target == source) << "the flags take part";
  // Restores equality first, so that the host name is the only difference in the last comparison.
  target = source;
  target.ClientHostName = L"other.example";
  EXPECT_FALSE(target == source) << "the client host name takes part";
}

} // namespace
