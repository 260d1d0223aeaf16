#pragma once
// The row of a folder the local changeset deletes.

#include "VWXCurrentChangesetItemNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetDelFolderItemNode : public CCurrentChangesetItemNode
{
public:
  CCurrentChangesetDelFolderItemNode(CMappingNodeFactory* pFactory, const VRO::TChangeItem& item);
  ~CCurrentChangesetDelFolderItemNode() override;

  CNodePtr GetLinkNode() const override;
  // The factory met the item again: the fresher record; the link stays.
  void UpdateChangeItem(const VRO::TChangeItem& item);

private:
  void LinkMappingFolderNode() const;

  mutable CMappingDelFolderNodePtr m_link;
};

} // namespace VWX
} // namespace KOLVEX
