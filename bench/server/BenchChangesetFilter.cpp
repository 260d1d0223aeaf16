// The server's answer to the changeset list of a repository filtered by a
// text (kind 0, "change") over 100,000 changesets, built as the
// enumeration hands it out (the statement, the summaries and their
// encoding), against one plain SQLite scan of the same rows with the same
// condition: at most twice as long.

#include "BenchRatio.h"
#include "BenchRun.h"
#include "SRVRecordList.h"
#include "SRVBulkSeed.h"
#include "SRVStatement.h"
#include "SRVStore.h"
#include "SRVStreamChangesetTable.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace KOLVEX {
namespace BENCH {
namespace {

const std::uint32_t CHANGESETS = IsSmokeRun() ? 1000 : 100000;

// A store of its own with the demo and the bulk changesets, gone with it.
class CFilterSetting : public CSharedSetting
{
public:
  CFilterSetting()
  {
    char aTemplate[] = "/tmp/kolvex-bench-filter-XXXXXX";
    if (::mkdtemp(aTemplate) == nullptr)
      return;
    m_strPath = aTemplate;
    m_pStore = std::make_unique<SRV::CStore>(m_strPath);
    m_pStore->SeedDemo();
    SRV::CBulkSeed::Run(m_pStore->Handle(), 2, CHANGESETS, 1);
  }
  ~CFilterSetting() override
  {
    m_pStore.reset();
    std::error_code error;
    std::filesystem::remove_all(m_strPath, error);
  }
  sqlite3* Handle() const { return m_pStore ? m_pStore->Handle() : nullptr; }

private:
  std::string m_strPath;
  std::unique_ptr<SRV::CStore> m_pStore;
};

void BM_ChangesetFilterAnswer(benchmark::State& state)
{
  sqlite3* db = Setting<CFilterSetting>().Handle();
  if (db == nullptr)
  {
    state.SkipWithError("no store");
    return;
  }
  size_t nRecords = 0;
  for (auto _ : state)
  {
    SRV::CStreamChangesetTable::TQuery query;
    query.kind = SRV::CStreamChangesetTable::kAll;
    query.text = "change";
    SRV::CRecordList records;
    SRV::CStreamChangesetTable(db, 1, query).ListInto(records);
    nRecords = records.Size();
    benchmark::DoNotOptimize(nRecords);
  }
  state.counters["records"] = static_cast<double>(nRecords);
  if (nRecords < CHANGESETS)
    state.SkipWithError("the filter missed bulk changesets");
}

// The same rows and condition (the description, the ID text or the
// client), newest first, each row's texts read out.
void BM_ChangesetFilterPlainScan(benchmark::State& state)
{
  sqlite3* db = Setting<CFilterSetting>().Handle();
  if (db == nullptr)
  {
    state.SkipWithError("no store");
    return;
  }
  size_t nRows = 0;
  for (auto _ : state)
  {
    SRV::CStatement rows(db,
                         "SELECT c.id, c.id_text, c.description FROM changeset c LEFT JOIN changeset_client k "
                         "ON k.changeset_id = c.id WHERE c.repository_id = ?1 AND (c.description LIKE ?2 ESCAPE '\\' "
                         "OR c.id_text LIKE ?2 ESCAPE '\\' OR IFNULL(k.client_name, '') LIKE ?2 ESCAPE '\\') "
                         "ORDER BY c.id DESC");
    rows.Bind(1, 1).Bind(2, SRV::CStreamChangesetTable::ContainsPattern("change"));
    nRows = 0;
    while (rows.Step())
    {
      const std::string strDescription = rows.Text(2);
      benchmark::DoNotOptimize(strDescription);
      ++nRows;
    }
  }
  state.counters["records"] = static_cast<double>(nRows);
}

BENCHMARK(BM_ChangesetFilterAnswer)->Unit(benchmark::kMillisecond)->Iterations(SmokeOr(5));
BENCHMARK(BM_ChangesetFilterPlainScan)->Unit(benchmark::kMillisecond)->Iterations(SmokeOr(5));

} // namespace

KOLVEX_BENCH_RATIO("BM_ChangesetFilterAnswer/iterations:5", "BM_ChangesetFilterPlainScan/iterations:5", 2.0);

} // namespace BENCH
} // namespace KOLVEX
