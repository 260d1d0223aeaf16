#pragma once
// A fault a fuzz target found that no sanitizer reports: a decoder that
// accepts what it cannot give back, a value outside its range. Aborting
// makes libFuzzer keep the input as a crash.

#include <cstdio>
#include <cstdlib>

namespace KOLVEX {
namespace FUZZ {

[[noreturn]] inline void Fault(const char* pszWhat)
{
  std::fprintf(stderr, "fault: %s\n", pszWhat);
  std::abort();
}

// The toolkit's assertions stop the target as a fault: a dialog or a
// message is what a user would meet instead.
void AbortOnToolkitAssert();

} // namespace FUZZ
} // namespace KOLVEX
