#pragma once
// What a changeset window runs after a save or a submit succeeded: its
// opener's follow-up (refreshing the lists that show the changeset).

namespace KOLVEX {
namespace VWX {

class CChangesetDlgFunctor
{
public:
  virtual ~CChangesetDlgFunctor() = default;
  virtual void Implement() = 0;
  // True for a follow-up that must wait until the saved window has gone
  // (one that starts the next merge of a chain, whose window would open
  // inside this one's save); false for one that needs that window still
  // there, as one that opens the next where the saved one was shown.
  virtual bool RunsOnceWindowGone() const { return false; }
};

} // namespace VWX
} // namespace KOLVEX
