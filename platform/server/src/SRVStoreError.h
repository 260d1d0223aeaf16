#pragma once

#include <stdexcept>
#include <string>

namespace KOLVEX::SRV {

// A failure of the SQLite store while serving: the request that met it
// fails, the server goes on.
class EStoreError : public std::runtime_error {
public:
  explicit EStoreError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace KOLVEX::SRV
