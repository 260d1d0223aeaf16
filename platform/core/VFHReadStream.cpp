#include "VFHReadStream.h"

namespace KOLVEX {
namespace VFH {

CReadStream::~CReadStream() {}

} // namespace VFH
} // namespace KOLVEX
