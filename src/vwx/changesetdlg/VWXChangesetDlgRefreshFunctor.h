#pragma once
// The follow-up of a changeset window that refreshes one node at once once
// the window has saved, for openers whose lists hang under that node.

#include "VWXChangesetDlgFunctor.h"
#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgRefreshFunctor : public CChangesetDlgFunctor
{
public:
  explicit CChangesetDlgRefreshFunctor(CNodePtr node) : m_tNode(node) {}

  void Implement() override;

  CNodePtr GetNode() const { return m_tNode; }

private:
  CNodePtr m_tNode;
};

} // namespace VWX
} // namespace KOLVEX
