// Every test of this program runs with the toolkit's base started.

#include "WxBase.h"

namespace {
::testing::Environment* const s_pWxBase = ::testing::AddGlobalTestEnvironment(new KOLVEX::TEST::CWxBaseEnvironment);
}
