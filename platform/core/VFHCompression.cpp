#include "VFHCompression.h"

namespace KOLVEX {
namespace VFH {

void DeflateCleanup() {}

void InflateCleanup() {}

} // namespace VFH
} // namespace KOLVEX
