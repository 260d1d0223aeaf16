#pragma once
// Whether a modifier key is held, as the commands of a double-click read
// it: the toolkit's answer unless a test gives its own, since the window
// tests share one display and no test may press real modifiers a
// neighbour could see.

namespace KOLVEX {
namespace VWX {

class CKeyState
{
public:
  typedef bool (*TSource)(int nKeyCode);

  static bool IsHeld(int nKeyCode);
  // Null: the toolkit's again.
  static void SetSource(TSource pfnSource);
};

} // namespace VWX
} // namespace KOLVEX
