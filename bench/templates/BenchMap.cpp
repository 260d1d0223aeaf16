// Lookups in the sorted map against the standard library's tree map: the
// node caches look nodes up by id and by name on every refresh.

#include "BenchRatio.h"
#include "VCMMap.h"
#include "VCMString.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <vector>

namespace {

using KOLVEX::VCM::CMap;
using KOLVEX::VCM::CString;

// Times successful and failed lookups in both maps, by number and by text. Each pair fills its
// maps from seed 1 and probes them from seed 2, so both sides answer the same questions, and
// changing a seed or count on one side alone would void the ratio.
const int KEY_COUNT = 20000;
const int LOOKUP_COUNT = 200000;

std::vector<unsigned int> RandomIds(int nCount, unsigned int nSeed)
{
  std::mt19937 rng(nSeed);
  // Ids run from 0 to 80000 inclusive and may repeat: 20,000 draws leave about 17,700 distinct
  // keys, so only some 22 % of the probes hit.
  std::uniform_int_distribution<unsigned int> id(0, 4 * KEY_COUNT);
  std::vector<unsigned int> ids(nCount);
  for (unsigned int& n : ids)
    n = id(rng);
  return ids;
}

// Every name shares a 26-character prefix, so comparing two of them has to get past it before
// reaching the digits. Names sort as text: item-10 comes before item-9.
CString NameOf(unsigned int nId)
{
  CString name = L"/streams/main/folder/item-";
  name << nId;
  return name;
}

void MapLookupById(benchmark::State& state)
{
  CMap<unsigned int, int> m;
  for (unsigned int nId : RandomIds(KEY_COUNT, 1))
    m.SetAt(nId, 1);
  std::vector<unsigned int> probes = RandomIds(LOOKUP_COUNT, 2);
  for (auto _ : state)
  {
    int nFound = 0;
    int nValue = 0;
    for (unsigned int nId : probes)
      nFound += m.Lookup(nId, nValue) ? 1 : 0;
    // Using the count keeps the compiler from dropping the lookups.
    benchmark::DoNotOptimize(nFound);
  }
}
BENCHMARK(MapLookupById)->Unit(benchmark::kMillisecond);

void StdMapLookupById(benchmark::State& state)
{
  std::map<unsigned int, int> m;
  for (unsigned int nId : RandomIds(KEY_COUNT, 1))
    m[nId] = 1;
  std::vector<unsigned int> probes = RandomIds(LOOKUP_COUNT, 2);
  for (auto _ : state)
  {
    int nFound = 0;
    for (unsigned int nId : probes)
      nFound += m.find(nId) != m.end() ? 1 : 0;
    benchmark::DoNotOptimize(nFound);
  }
}
BENCHMARK(StdMapLookupById)->Unit(benchmark::kMillisecond);

void MapLookupByName(benchmark::State& state)
{
  CMap<CString, int> m;
  for (unsigned int nId : RandomIds(KEY_COUNT, 1))
    m.SetAt(NameOf(nId), 1);
  std::vector<CString> probes;
  // A tenth of the id probes, 20,000, turned into names before the timed loop so that building
  // strings is not measured.
  for (unsigned int nId : RandomIds(LOOKUP_COUNT / 10, 2))
    probes.push_back(NameOf(nId));
  for (auto _ : state)
  {
    int nFound = 0;
    int nValue = 0;
    for (const CString& name : probes)
      nFound += m.Lookup(name, nValue) ? 1 : 0;
    benchmark::DoNotOptimize(nFound);
  }
}
BENCHMARK(MapLookupByName)->Unit(benchmark::kMillisecond);

void StdMapLookupByName(benchmark::State& state)
{
  // Keyed by wxString, so the CString from NameOf is converted on insertion, outside the timed
  // loop.
  std::map<wxString, int> m;
  for (unsigned int nId : RandomIds(KEY_COUNT, 1))
    m[NameOf(nId)] = 1;
  std::vector<wxString> probes;
  for (unsigned int nId : RandomIds(LOOKUP_COUNT / 10, 2))
    probes.push_back(NameOf(nId));
  for (auto _ : state)
  {
    int nFound = 0;
    for (const wxString& name : probes)
      nFound += m.find(name) != m.end() ? 1 : 0;
    benchmark::DoNotOptimize(nFound);
  }
}
BENCHMARK(StdMapLookupByName)->Unit(benchmark::kMillisecond);

} // namespace

KOLVEX_BENCH_RATIO("MapLookupById", "StdMapLookupById", 1.5);
KOLVEX_BENCH_RATIO("MapLookupByName", "StdMapLookupByName", 2.5);
