#pragma once
// Keeps the toolkit's logging off while any task worker exists. The guards
// are counted rather than nested: the first switches logging off and the
// last restores what the first found, so that workers ending in any order
// leave logging as it was before the first began. GUI thread only.

namespace KOLVEX {
namespace VWX {

class CTaskLogGuard
{
public:
  CTaskLogGuard();
  ~CTaskLogGuard();
  CTaskLogGuard(const CTaskLogGuard&) = delete;
  CTaskLogGuard& operator=(const CTaskLogGuard&) = delete;

  static int GetCount() { return s_nCount; }

private:
  static int s_nCount;
  static bool s_bSavedState;
};

} // namespace VWX
} // namespace KOLVEX
