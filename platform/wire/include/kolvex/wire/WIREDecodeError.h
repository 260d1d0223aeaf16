#pragma once

#include <stdexcept>
#include <string>

namespace KOLVEX::WIRE {

// Bytes from a peer that do not decode: a read past the end, a count larger
// than what is left, invalid UTF-8, a malformed property set. Whoever catches
// it must treat the whole conversation as broken, not just the value.
class EDecodeError : public std::runtime_error {
public:
  explicit EDecodeError(const std::string& what);
};

}  // namespace KOLVEX::WIRE
