#pragma once
// Stands for the toolkit window that the fake dialog and frame hand out
// as a dialog's parent or the topmost modal dialog: it records being enabled
// and focused, and needs no display.

#include <string>
#include <vector>

namespace KOLVEX {
namespace TEST {

class CFakeWindow
{
public:
  bool Enable(bool bEnable = true)
  {
    m_aCalls.push_back(bEnable ? "Enable(1)" : "Enable(0)");
    return true;
  }
  void SetFocus() { m_aCalls.push_back("SetFocus"); }

  std::vector<std::string> m_aCalls;
};

} // namespace TEST
} // namespace KOLVEX
