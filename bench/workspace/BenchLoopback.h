#pragma once
// What the transfer benchmarks compare against and start from: a file of
// random bytes, written in slices so that making it raises no peak of the
// process, and one file sent over a loopback TCP connection from one
// thread to another, which writes it to a file.

#include <cstddef>
#include <cstdint>
#include <string>

namespace KOLVEX {
namespace BENCH {

void WriteRandomFile(const std::string& strPath, size_t nSize, uint32_t nSeed);
void LoopbackCopy(const std::string& strSource, const std::string& strTarget);

} // namespace BENCH
} // namespace KOLVEX
