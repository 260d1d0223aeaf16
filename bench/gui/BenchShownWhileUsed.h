#pragma once

class wxWindow;

namespace KOLVEX {
namespace BENCH {

// A window that lives for the whole run is on the screen only while a
// benchmark uses it: its top-level window shown and settled for the
// benchmark's scope, hidden at its end.
class CShownWhileUsed
{
public:
  explicit CShownWhileUsed(wxWindow* pWindow);
  ~CShownWhileUsed();
  CShownWhileUsed(const CShownWhileUsed&) = delete;
  CShownWhileUsed& operator=(const CShownWhileUsed&) = delete;

private:
  wxWindow* m_pTop;
};

} // namespace BENCH
} // namespace KOLVEX
