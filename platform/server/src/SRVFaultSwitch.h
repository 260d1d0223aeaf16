#pragma once

#include <cstdint>

namespace KOLVEX::SRV {

// For the tests of atomic writes only (--kill-after-statement): while the
// armed method runs, the process kills itself right after the method's Nth
// SQL statement, as a power cut or a kill -9 would stop it there.
class CFaultSwitch {
public:
  static void Arm(std::uint16_t method, unsigned statement);

  // The span of one method's work on the store.
  class CScope {
  public:
    explicit CScope(std::uint16_t method);
    ~CScope();
    CScope(const CScope&) = delete;
    CScope& operator=(const CScope&) = delete;
  };

  // Every finished statement reports here.
  static void AfterStatement();
};

}  // namespace KOLVEX::SRV
