#pragma once

#include <stdexcept>
#include <string>

namespace KOLVEX::SRV {

// Anything that keeps the server from starting: a bad command line, a script
// that does not parse, a store or log that cannot be opened, a port in use.
class EStartupError : public std::runtime_error {
public:
  explicit EStartupError(const std::string& what);
};

}  // namespace KOLVEX::SRV
