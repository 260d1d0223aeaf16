#pragma once
// The follow-up of a changeset window opened on a submitted changeset:
// every list that holds the changeset's node is read again at once.

#include "VWXChangesetDlgFunctor.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgRefreshParentsFunctor : public CChangesetDlgFunctor
{
public:
  explicit CChangesetDlgRefreshParentsFunctor(CNodePtr node) : m_node(node) {}
  void Implement() override;

private:
  CNodePtr m_node;
};

} // namespace VWX
} // namespace KOLVEX
