#pragma once
// What the consistency wizard's way through its pages follows from, with
// no window: which of the seven result pages hold a checked row, asked of
// a function. From that, the page Back and Next lead to (every page
// without a checked row skipped, in both directions) and the farewell
// page's text. The wizard asks its pages; a test may give any answers.

#include "VCMString.h"

#include <functional>

namespace KOLVEX {
namespace VWX {

class CConsistencyWizRoute
{
public:
  // The places a page may lead to: the welcome page, the seven result
  // pages in chain order (0 to 6), the farewell page.
  static constexpr int WELCOME = -1;
  static constexpr int FAREWELL = 7;
  // What becomes of the missing files, as the missing page's radios say.
  enum TMissingAction
  {
    MISSING_UNCHOSEN,
    MISSING_DELETE,
    MISSING_GET
  };
  // Whether the result page at that place has a checked row.
  typedef std::function<bool(int)> THasItems;

  explicit CConsistencyWizRoute(THasItems fnHasItems);

  // The page after nPlace (the welcome page or a result page), and the one
  // before nPlace (a result page or the farewell page).
  int Next(int nPlace) const;
  int Prev(int nPlace) const;
  // The paragraph of each kind with a checked row, in the order new,
  // edited, renamed, missing, unchanged, read-only, writable; or the words
  // for nothing found.
  VCM::CString FarewellText(TMissingAction nMissing) const;

private:
  // The first place from nFrom on, walking by nStep, with a checked row;
  // nNone when no result page that way has one.
  int Find(int nFrom, int nStep, int nNone) const;

  THasItems m_fnHasItems;
};

} // namespace VWX
} // namespace KOLVEX
