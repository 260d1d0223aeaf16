#include "VWXIssueDlgFunctor.h"

namespace KOLVEX {
namespace VWX {

CIssueDlgFunctor::~CIssueDlgFunctor() = default;

} // namespace VWX
} // namespace KOLVEX
