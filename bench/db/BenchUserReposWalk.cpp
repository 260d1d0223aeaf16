// Walking the user-repository table with the typed cursor against a raw
// prepared SELECT of the same rows into the same records.

#include "BenchRatio.h"
#include "VDBDatabase.h"
#include "VDBIterator.h"
#include "VDBTransaction.h"
#include "VDBUserReposTable.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace KOLVEX;

const int ROW_COUNT = 100000;

// One file of 100,000 rows for both benchmarks, removed at exit.
class CWalkFile
{
public:
  CWalkFile()
  {
    char szTemplate[] = "/tmp/kolvex-bench-XXXXXX";
    m_strDir = ::mkdtemp(szTemplate) != nullptr ? szTemplate : "/tmp";
    m_db.Open(wxString::FromUTF8(m_strDir + "/walk.db"));
    // One transaction around all the rows saves a commit for each of them.
    VDB::CTransaction transaction(&m_db, 60000);
    VDB::CIterator<VDB::TUserReposRecord> it(&m_table, 0, &transaction);
    VDB::TUserReposRecord record;
    for (int i = 0; i < ROW_COUNT; ++i)
    {
      // The connections take turns while ReposID counts up: rows 0, 1 and 4 get the keys (1,0),
      // (2,1) and (1,4). ReposID alone keeps the keys distinct, but the rows go in out of key
      // order.
      record.ConnectionID = 1 + i % 4;
      record.ReposID = static_cast<uint32_t>(i);
      record.ReposName = wxString::Format("repository-%d", i);
      record.ReposFlags = static_cast<uint32_t>(i * 7);
      it.Add(&record, false);
    }
    it.Close();
    transaction.Commit();
  }
  ~CWalkFile()
  {
    // The database is closed before its folder is deleted.
    m_db.Close();
    std::error_code error;
    std::filesystem::remove_all(m_strDir, error);
  }

  VDB::CDatabase& GetDatabase() { return m_db; }
  VDB::CUserReposTable& GetTable() { return m_table; }

private:
  std::string m_strDir;
  // Declared before the table, which is built with its address and so must also be destroyed
  // first.
  VDB::CDatabase m_db;
  VDB::CUserReposTable m_table{&m_db};
};

CWalkFile& WalkFile()
{
  // Built on the first call, which both benchmarks make ahead of their timed loop, and then kept
  // for every later run.
  static CWalkFile s_file;
  return s_file;
}

void UserReposCursorWalk(benchmark::State& state)
{
  CWalkFile& file = WalkFile();
  for (auto _ : state)
  {
    VDB::CIterator<VDB::TUserReposRecord> it(&file.GetTable(), 0, nullptr);
    VDB::TUserReposRecord record;
    int nRows = 0;
    // The walk starts from the record as constructed; the count below shows that no row lies
    // before that key.
    for (bool bRead = it.GetGTE(&record, false); bRead; bRead = it.GetNext(&record, false))
      ++nRows;
    if (nRows != ROW_COUNT)
      state.SkipWithError("the walk missed rows");
    benchmark::DoNotOptimize(record.ReposFlags);
  }
}
BENCHMARK(UserReposCursorWalk)->Unit(benchmark::kMillisecond);

void UserReposRawSelect(benchmark::State& state)
{
  CWalkFile& file = WalkFile();
  sqlite3_stmt* pStatement = nullptr;
  // Prepared once outside the loop, so the baseline times binding, stepping and copying only. The
  // bound (0,0) lies before every key, the lowest being (1,0).
  sqlite3_prepare_v2(file.GetDatabase().GetHandle(),
                     "SELECT \"ConnectionID\",\"ReposID\",\"ReposName\",\"ReposFlags\" FROM \"user_repos\" "
                     "WHERE (\"ConnectionID\",\"ReposID\")>=(?,?) ORDER BY \"ConnectionID\",\"ReposID\"",
                     -1, &pStatement, nullptr);
  for (auto _ : state)
  {
    VDB::TUserReposRecord record;
    sqlite3_bind_int64(pStatement, 1, 0);
    sqlite3_bind_int64(pStatement, 2, 0);
    int nRows = 0;
    while (sqlite3_step(pStatement) == SQLITE_ROW)
    {
      record.ConnectionID = static_cast<uint32_t>(sqlite3_column_int64(pStatement, 0));
      record.ReposID = static_cast<uint32_t>(sqlite3_column_int64(pStatement, 1));
      // The text is fetched before its byte count, since fetching may convert the value and change
      // its length. The pointer holds only until the next step, so the name is copied here.
      const char* pszName = reinterpret_cast<const char*>(sqlite3_column_text(pStatement, 2));
      record.ReposName = VCM::CString::FromUTF8Strict(pszName, static_cast<size_t>(sqlite3_column_bytes(pStatement, 2)));
      record.ReposFlags = static_cast<uint32_t>(sqlite3_column_int64(pStatement, 3));
      ++nRows;
    }
    // Without the reset the binds of the next iteration would be refused.
    sqlite3_reset(pStatement);
    if (nRows != ROW_COUNT)
      state.SkipWithError("the select missed rows");
    benchmark::DoNotOptimize(record.ReposFlags);
  }
  // An unfinalised statement would keep the database from closing at exit.
  sqlite3_finalize(pStatement);
}
BENCHMARK(UserReposRawSelect)->Unit(benchmark::kMillisecond);

} // namespace

// At least half as fast as the raw statement.
KOLVEX_BENCH_RATIO("UserReposCursorWalk", "UserReposRawSelect", 2.0);
