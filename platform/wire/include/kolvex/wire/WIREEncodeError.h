#pragma once

#include <stdexcept>
#include <string>

namespace KOLVEX::WIRE {

// A value or frame our own side tried to send that the wire cannot carry:
// more than 65,535 bytes behind a 16-bit count, text that is not UTF-8.
// Raised before anything is queued, so no partial frame leaves.
class EEncodeError : public std::runtime_error {
public:
  explicit EEncodeError(const std::string& what);
};

}  // namespace KOLVEX::WIRE
