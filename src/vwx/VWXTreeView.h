#pragma once
// The tree of nodes a context menu may come from. The menu asks it whether
// a command is enabled for one of its nodes, so that the view's root can
// speak for what lies below it.

#include "VWXNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CTreeView
{
public:
  explicit CTreeView(CNodePtr root) : m_tRoot(root) {}
  virtual ~CTreeView() = default;
  CTreeView(const CTreeView&) = delete;
  CTreeView& operator=(const CTreeView&) = delete;

  CNodePtr GetRootNode() const { return m_tRoot; }
  // The root is asked first; the node only when the root did not enable
  // the command.
  virtual bool UpdateUI(CNodePtr node, unsigned int nCommand);

private:
  CNodePtr m_tRoot;
};

} // namespace VWX
} // namespace KOLVEX
