#include "VCMMergeManager.h"

namespace KOLVEX {
namespace VCM {

CMergeManager::CMergeManager() {}

CMergeManager::~CMergeManager() {}

} // namespace VCM
} // namespace KOLVEX
