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
};

} // namespace VWX
} // namespace KOLVEX
