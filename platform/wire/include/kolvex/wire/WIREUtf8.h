#pragma once

#include <cstddef>
#include <cstdint>

namespace KOLVEX::WIRE {

// Strict UTF-8 check: rejects overlong forms, surrogates, code points above
// U+10FFFF and truncated sequences, so that text decoded from a peer converts
// to wide text without loss or substitution.
class CUtf8 {
public:
  static bool IsValid(const std::uint8_t* data, std::size_t size);
  static bool IsValid(const char* data, std::size_t size);

private:
  static std::size_t SequenceLength(const std::uint8_t* data, std::size_t left);
};

}  // namespace KOLVEX::WIRE
