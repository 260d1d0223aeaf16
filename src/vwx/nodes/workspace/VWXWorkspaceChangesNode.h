#pragma once
// The root of a workspace perspective's Changesets page: the workspace's
// local, pending and submitted changesets, which its factory owns, as one
// parent for a tree with a hidden root.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWorkspaceChangesNode : public CNode
{
public:
  explicit CWorkspaceChangesNode(CMappingNodeFactory* pFactory);
  ~CWorkspaceChangesNode() override;

  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
