/*
 * Converts between bytes and hex text; Parse takes digits of either case through Digit, while
 * Format writes lowercase without separators.
 */
#include "SRVHex.h"

#include "SRVStartupError.h"

namespace KOLVEX::SRV {

int CHex::Digit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

std::vector<std::uint8_t> CHex::Parse(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const int hi = Digit(text[i]);
    // A missing second digit counts as invalid, so "abc" throws, and so does "a b", because a
    // blank may not split a pair.
    const int lo = i + 1 < text.size() ? Digit(text[i + 1]) : -1;
    if (hi < 0 || lo < 0) {
      throw EStartupError("'" + std::string(text) + "' is not a sequence of hex byte pairs");
    }
    // The first digit is the high half: "4F" gives 4 << 4 | 15 = 79.
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    i += 2;
  }
  return out;
}

std::string CHex::Format(const std::uint8_t* data, std::size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    out.push_back(kDigits[data[i] >> 4]);
    out.push_back(kDigits[data[i] & 0x0F]);
  }
  return out;
}

}  // namespace KOLVEX::SRV
