#pragma once
// The root of a workspace perspective's Issues page: the workspace's active
// issues, then the user's issues and reviews of its repository, which
// their factories own, as one parent for a tree with a hidden root.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWorkspaceIssuesNode : public CNode
{
public:
  explicit CWorkspaceIssuesNode(CMappingNodeFactory* pFactory);
  ~CWorkspaceIssuesNode() override;

  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
