#pragma once
// The row of a file the local changeset deletes.

#include "VWXCurrentChangesetItemNode.h"
#include "VWXTypedNodePtr.h"

namespace KOLVEX {
namespace VWX {

class CCurrentChangesetDelFileItemNode : public CCurrentChangesetItemNode
{
public:
  CCurrentChangesetDelFileItemNode(CMappingNodeFactory* pFactory, const VRO::TChangeItem& item);
  ~CCurrentChangesetDelFileItemNode() override;

  CNodePtr GetLinkNode() const override;
  // The factory met the item again: the fresher record; the link stays,
  // as a deleted file does not move.
  void UpdateChangeItem(const VRO::TChangeItem& item);

private:
  void LinkMappingFileNode() const;

  mutable CMappingDelFileNodePtr m_link;
};

} // namespace VWX
} // namespace KOLVEX
