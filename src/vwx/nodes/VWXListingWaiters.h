#pragma once
// The windows that wait for a node's children to be listed for them, each
// with what it does once they are in and what it still wants meanwhile. A
// waiter whose window is gone, or whose wish no longer holds, waits no
// more; the listing is worth going on with while any waits.

// The toolkit's weak reference header needs the window's (the standard type
// traits it brings) before it.
#include <wx/window.h>
#include <wx/weakref.h>

#include <functional>
#include <vector>

namespace KOLVEX {
namespace VWX {

class CListingWaiters
{
public:
  void Add(wxWindow* pWindow, std::function<void()> fnListed, std::function<bool()> fnWanted);
  // Drops those that wait no more; true while any is left.
  bool AnyWaiting();
  // Tells those still waiting, and forgets them all first, so that a
  // window told may ask again.
  void Tell();
  void Clear() { m_aWaiters.clear(); }

private:
  struct TWaiter
  {
    wxWeakRef<wxWindow> pWindow;
    // A waiter given no window waits as long as its wish holds.
    bool bHadWindow;
    std::function<void()> fnListed;
    std::function<bool()> fnWanted;

    bool IsWaiting() const;
  };
  std::vector<TWaiter> m_aWaiters;
};

} // namespace VWX
} // namespace KOLVEX
