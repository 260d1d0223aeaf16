#pragma once
// A file a client process wrote (its settings, its standard error), read
// whole; empty when it cannot be read.

#include <string>

namespace KOLVEX {
namespace TEST {

std::string ReadTextFile(const std::string& strPath);

} // namespace TEST
} // namespace KOLVEX
