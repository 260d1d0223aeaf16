#include "VRWWorkspace.h"

namespace KOLVEX {
namespace VRW {

CWorkspace::~CWorkspace() {}

} // namespace VRW
} // namespace KOLVEX
