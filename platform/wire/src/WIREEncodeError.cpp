/*
 * Builds the encoding error, whose text std::runtime_error keeps for what().
 */
#include "kolvex/wire/WIREEncodeError.h"

namespace KOLVEX::WIRE {

EEncodeError::EEncodeError(const std::string& what) : std::runtime_error(what) {}

}  // namespace KOLVEX::WIRE
