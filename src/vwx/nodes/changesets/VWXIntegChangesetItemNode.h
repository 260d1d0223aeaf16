#pragma once
// An item of a changeset a workspace has taken in: its path, what it did,
// the revision it made and when, and the path a move took it to.

#include "VWXChangeItemNode.h"

namespace KOLVEX {
namespace VWX {

class CIntegChangesetItemNode : public CChangeItemNode
{
public:
  CIntegChangesetItemNode(CNodeFactory* pFactory, const VRO::TChangeItem& item);
  // The factory met the item again: the fresher record is kept.
  void UpdateCurrentChangeItem(const VRO::TChangeItem& item);
  // The record; false when it names no changeset.
  bool GetChangeItem(VRO::TChangeItem& item) const;
  using CChangeItemNode::GetChangeItem;

  VCM::CString GetListColTxt(int nColumn) override;
  EImageId GetTreeImage(bool bState) const override;
  int GetListColCount() const override;
};

} // namespace VWX
} // namespace KOLVEX
