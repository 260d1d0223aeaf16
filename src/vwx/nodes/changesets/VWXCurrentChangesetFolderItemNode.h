#pragma once
// The row of a folder the local changeset adds.

#include "VWXCurrentChangesetItemNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetFolderItemNode : public CCurrentChangesetItemNode
{
public:
  CCurrentChangesetFolderItemNode(CMappingNodeFactory* pFactory, const VRO::TChangeItem& item);
  ~CCurrentChangesetFolderItemNode() override;

  CNodePtr GetLinkNode() const override;
  // The factory met the item again: the fresher record, and the link made
  // again at the next use.
  void UpdateFolderChangeItem(const VRO::TChangeItem& item);

private:
  void LinkMappingFolderNode() const;

  mutable CMappingFolderNodePtr m_link;
};

} // namespace VWX
} // namespace KOLVEX
