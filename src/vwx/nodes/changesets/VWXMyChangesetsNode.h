#pragma once
// A workspace's local changesets: one node per local changeset of the
// workspace, in the order the workspace keeps them. Their items and
// commands come with the changeset lists.

#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CMyChangesetsNode : public CNode
{
public:
  explicit CMyChangesetsNode(CMappingNodeFactory* pFactory);

  // The factory's node of each local changeset; none without a workspace.
  void DoRefresh(VCM::CArray<CNodePtr>& aChildren) override;

private:
  CMappingNodeFactory* m_pFactory;
};

} // namespace VWX
} // namespace KOLVEX
