/*
 * Passes the reason to std::runtime_error, whose what() returns it.
 */
#include "SRVStartupError.h"

namespace KOLVEX::SRV {

EStartupError::EStartupError(const std::string& what) : std::runtime_error(what) {}

}  // namespace KOLVEX::SRV
