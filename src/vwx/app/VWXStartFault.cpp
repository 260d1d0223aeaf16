#include "VWXStartFault.h"

namespace KOLVEX {
namespace VWX {

EStartFault::~EStartFault() {}

} // namespace VWX
} // namespace KOLVEX
