#pragma once
// Holds a flag set for a scope and clears it on every way out, an
// exception's too.

namespace KOLVEX {
namespace VWX {

class CFlagGuard
{
public:
  explicit CFlagGuard(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~CFlagGuard() { m_bFlag = false; }
  CFlagGuard(const CFlagGuard&) = delete;
  CFlagGuard& operator=(const CFlagGuard&) = delete;

private:
  bool& m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
