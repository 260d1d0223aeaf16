#pragma once
// The modifier keys the file nodes see as held for the life of the object.
// The window tests share one display, so no test presses real modifiers a
// neighbour could see.

#include "VWXKeyState.h"

#include <algorithm>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CKeysHeld
{
public:
  explicit CKeysHeld(std::vector<int> aKeys)
  {
    Held() = std::move(aKeys);
    VWX::CKeyState::SetSource(&IsHeld);
  }
  ~CKeysHeld()
  {
    VWX::CKeyState::SetSource(nullptr);
    Held().clear();
  }
  CKeysHeld(const CKeysHeld&) = delete;
  CKeysHeld& operator=(const CKeysHeld&) = delete;

private:
  static std::vector<int>& Held()
  {
    static std::vector<int> s_aHeld;
    return s_aHeld;
  }
  static bool IsHeld(int nKeyCode) { return std::find(Held().begin(), Held().end(), nKeyCode) != Held().end(); }
};

} // namespace TEST
} // namespace KOLVEX
