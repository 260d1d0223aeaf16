/*
 * Builds the decoding error, whose text std::runtime_error keeps for what().
 */
#include "kolvex/wire/WIREDecodeError.h"

namespace KOLVEX::WIRE {

EDecodeError::EDecodeError(const std::string& what) : std::runtime_error(what) {}

}  // namespace KOLVEX::WIRE
