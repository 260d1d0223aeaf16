#pragma once

#include <cstdint>
#include <string>

#include "kolvex/wire/WIRERaw20.h"

namespace KOLVEX::SRV {

// The values of the details message (code 0) the server answers a hello
// with, and which of its optional tail values go out.
struct TServerDetails {
  std::uint32_t platform = 2;
  std::uint16_t year = 2016;
  std::uint8_t revision = 1;
  std::uint8_t patch = 0;  // 1 = "a", 2 = "b", ...
  std::string text = "kolvex local server";
  std::uint32_t number1 = 1;
  std::uint32_t number2 = 0;
  std::uint32_t capabilities = 0;  // bit 0 (TLS) stays clear: not built
  WIRE::TRaw20 identity{};
  std::uint32_t build = 1234;
  bool withIdentity = true;
  bool withBuild = true;
  std::size_t cutBytes = 0;  // dropped from the end of the encoded values

  // Whether a server of these details is at least this version.
  bool AtLeast(std::uint16_t y, std::uint8_t r, std::uint8_t p) const {
    if (year != y) {
      return year > y;
    }
    if (revision != r) {
      return revision > r;
    }
    return patch >= p;
  }
};

}  // namespace KOLVEX::SRV
