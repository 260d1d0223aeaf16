#pragma once
// The routing the notebook and controller perspectives share: the
// perspective's own handling, then a window of theirs, then the base's,
// under one flag per kind of perspective that refuses a nested request and
// is cleared on every way out, an exception's too.

class wxUpdateUIEvent;
class wxWindow;

namespace KOLVEX {
namespace VWX {

class CPerspective;

class CPspRouting
{
public:
  // False at once while the flag is set.
  static bool RouteCmd(bool& bRouting, CPerspective& tPerspective, int nCommand, wxWindow* pTarget);
  // Leaves the event untouched while the flag is set.
  static void RouteUpdateUI(bool& bRouting, CPerspective& tPerspective, wxUpdateUIEvent& event, wxWindow* pTarget);
};

} // namespace VWX
} // namespace KOLVEX
