#include "VFHWriteStream.h"

namespace KOLVEX {
namespace VFH {

CWriteStream::~CWriteStream() {}

} // namespace VFH
} // namespace KOLVEX
