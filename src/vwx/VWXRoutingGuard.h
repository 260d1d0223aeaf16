#pragma once
// Sets a routing flag for one scope and clears it on the way out, also
// when an exception passes, so routing is never blocked for good.

namespace KOLVEX {
namespace VWX {

class CRoutingGuard
{
public:
  explicit CRoutingGuard(bool& bFlag) : m_bFlag(bFlag) { m_bFlag = true; }
  ~CRoutingGuard() { m_bFlag = false; }
  CRoutingGuard(const CRoutingGuard&) = delete;
  CRoutingGuard& operator=(const CRoutingGuard&) = delete;

private:
  bool& m_bFlag;
};

} // namespace VWX
} // namespace KOLVEX
