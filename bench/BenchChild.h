#pragma once
// Work a benchmark runs in a child process of its own, so that what the
// child measures of itself (its peak memory) holds that work alone: the
// program started as "PROGRAM --child NAME ARGS..." runs the function
// registered under NAME with ARGS and exits with its result, running no
// benchmark.

namespace KOLVEX {
namespace BENCH {

typedef int (*TChildMain)(int argc, char** argv);

class CChildRegistrar
{
public:
  CChildRegistrar(const char* pszName, TChildMain pfnMain);
};

// The registered function's result, or -1 when the arguments name none.
int RunChild(int argc, char** argv, bool& bChild);

} // namespace BENCH
} // namespace KOLVEX

#define KOLVEX_BENCH_CHILD(name, function) \
  static ::KOLVEX::BENCH::CChildRegistrar KOLVEX_BENCH_CHILD_CONCAT(s_child_, __LINE__)(name, function)
#define KOLVEX_BENCH_CHILD_CONCAT2(a, b) a##b
#define KOLVEX_BENCH_CHILD_CONCAT(a, b) KOLVEX_BENCH_CHILD_CONCAT2(a, b)
