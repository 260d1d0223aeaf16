// Appending to and sorting the core array against the standard library.

#include "BenchRatio.h"
#include "VCMArray.h"
#include "VCMString.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using KOLVEX::VCM::CArray;
using KOLVEX::VCM::CString;

// Times filling and sorting the core array, each beside a standard-library counterpart that does
// the same work on the same values. The pairs are joined only by the name strings in the ratio
// lines at the end, so renaming a benchmark means changing its string there too.
const int ADD_COUNT = 1000000;
const int SORT_COUNT = 100000;

void ArrayAdd(benchmark::State& state)
{
  for (auto _ : state)
  {
    // Built anew in each iteration, so growth from empty is part of the time, as it is for the
    // vector below, which gets no reserve().
    CArray<unsigned int> a(0);
    for (int i = 0; i < ADD_COUNT; ++i)
      a.Add(static_cast<unsigned int>(i));
    benchmark::DoNotOptimize(a.GetCount());
  }
}
BENCHMARK(ArrayAdd)->Unit(benchmark::kMillisecond);

void VectorPushBack(benchmark::State& state)
{
  for (auto _ : state)
  {
    std::vector<unsigned int> v;
    for (int i = 0; i < ADD_COUNT; ++i)
      v.push_back(static_cast<unsigned int>(i));
    benchmark::DoNotOptimize(v.size());
  }
}
BENCHMARK(VectorPushBack)->Unit(benchmark::kMillisecond);

// The fixed seed gives both sort benchmarks the same texts in the same order.
std::vector<wxString> RandomTexts()
{
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> letter('a', 'z');
  std::vector<wxString> texts;
  texts.reserve(SORT_COUNT);
  for (int i = 0; i < SORT_COUNT; ++i)
  {
    wxString text;
    for (int k = 0; k < 8; ++k)
      text += static_cast<wchar_t>(letter(rng));
    texts.push_back(text);
  }
  return texts;
}

// The sign orders the pair: negative puts a first, zero means equal.
int CompareTexts(const CString* a, const CString* b)
{
  return a->compare(*b);
}

void ArraySortStrings(benchmark::State& state)
{
  std::vector<wxString> texts = RandomTexts();
  for (auto _ : state)
  {
    // Refilling stays off the clock, and without it every iteration after the first would sort an
    // already sorted array.
    state.PauseTiming();
    CArray<CString> a(0);
    for (const wxString& text : texts)
      a.Add(CString(text));
    state.ResumeTiming();
    a.Sort(CompareTexts);
    benchmark::DoNotOptimize(a.GetCount());
  }
}
BENCHMARK(ArraySortStrings)->Unit(benchmark::kMillisecond);

void StdSortStrings(benchmark::State& state)
{
  std::vector<wxString> texts = RandomTexts();
  for (auto _ : state)
  {
    state.PauseTiming();
    std::vector<wxString> v = texts;
    state.ResumeTiming();
    std::sort(v.begin(), v.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    benchmark::DoNotOptimize(v.size());
  }
}
BENCHMARK(StdSortStrings)->Unit(benchmark::kMillisecond);

KOLVEX_BENCH_RATIO("ArrayAdd", "VectorPushBack", 2.0);
KOLVEX_BENCH_RATIO("ArraySortStrings", "StdSortStrings", 2.0);

} // namespace
