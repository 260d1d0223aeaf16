#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace KOLVEX::SRV {

// Bytes as hex digits: read from the command line (the identity) and from
// scripts (send-hex, raw values), written to the frame log.
class CHex {
public:
  // Pairs of hex digits; spaces between pairs are allowed. Throws
  // EStartupError on anything else.
  static std::vector<std::uint8_t> Parse(std::string_view text);
  static std::string Format(const std::uint8_t* data, std::size_t size);

private:
  static int Digit(char c);
};

}  // namespace KOLVEX::SRV
