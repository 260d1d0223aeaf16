#pragma once
// Where a node's window opens.

#include <cstdint>

namespace KOLVEX {
namespace VWX {

enum TWndLaunchMode : int32_t
{
  WND_LAUNCH_DEFAULT = 0,
  WND_LAUNCH_NEW_TAB = 1,
  WND_LAUNCH_NEW_SELECTED_TAB = 2,
  WND_LAUNCH_NEW_FRAME = 3,
  WND_LAUNCH_CURRENT_TAB = 4
};

} // namespace VWX
} // namespace KOLVEX
