#pragma once
// The node of an item of a pending changeset.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CChangesetDlgResolveData;

class CPendingChangesetItemNode : public CChangeItemNode
{
public:
  CPendingChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item,
                            CChangesetDlgResolveData* pResolveData = nullptr);

  CChangesetDlgResolveData* GetResolveData() const { return m_pResolveData; }
  // The factory met the item again: the fresher record and resolve data
  // are kept.
  void UpdateCurrentChangeItem(const VRO::TChangeItem& item, CChangesetDlgResolveData* pResolveData);

private:
  CChangesetDlgResolveData* m_pResolveData;
};

} // namespace VWX
} // namespace KOLVEX
