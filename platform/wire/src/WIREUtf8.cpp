#include "kolvex/wire/WIREUtf8.h"

#include <cstring>

namespace KOLVEX::WIRE {

namespace {

bool IsContinuation(std::uint8_t b) { return (b & 0xC0) == 0x80; }

}  // namespace

bool CUtf8::IsValid(const char* data, std::size_t size) {
  return IsValid(reinterpret_cast<const std::uint8_t*>(data), size);
}

bool CUtf8::IsValid(const std::uint8_t* data, std::size_t size) {
  std::size_t i = 0;
  while (i < size) {
    // Plain ASCII, most of what is sent, needs no sequence to be read, and
    // eight bytes of it are told at once.
    if (size - i >= 8) {
      std::uint64_t word;
      std::memcpy(&word, data + i, sizeof word);
      if ((word & 0x8080808080808080ULL) == 0) {
        i += 8;
        continue;
      }
    }
    if (data[i] < 0x80) {
      ++i;
      continue;
    }
    const std::size_t n = SequenceLength(data + i, size - i);
    if (n == 0) {
      return false;
    }
    i += n;
  }
  return true;
}

// Length of the well-formed sequence at data, or 0 when it is ill-formed.
// The second-byte ranges follow the table of well-formed byte sequences of
// the Unicode standard, which is what excludes overlongs and surrogates.
std::size_t CUtf8::SequenceLength(const std::uint8_t* data, std::size_t left) {
  const std::uint8_t b0 = data[0];
  if (b0 < 0x80) {
    return 1;
  }
  std::size_t n = 0;
  std::uint8_t lo = 0x80;
  std::uint8_t hi = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    lo = b0 == 0xE0 ? 0xA0 : 0x80;
    hi = b0 == 0xED ? 0x9F : 0xBF;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    lo = b0 == 0xF0 ? 0x90 : 0x80;
    hi = b0 == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (left < n || data[1] < lo || data[1] > hi) {
    return 0;
  }
  for (std::size_t k = 2; k < n; ++k) {
    if (!IsContinuation(data[k])) {
      return 0;
    }
  }
  return n;
}

}  // namespace KOLVEX::WIRE
