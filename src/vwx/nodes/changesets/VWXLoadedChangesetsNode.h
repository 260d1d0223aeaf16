#pragma once
// What the two lists of submitted changesets share: their children come
// from a load in slices (VWXChangesetListLoad.h), and while one is under
// way the status text counts the changesets in so far.

#include "VWXChangesetListLoad.h"
#include "VWXNode.h"

#include <memory>

namespace KOLVEX {
namespace VWX {

class CLoadedChangesetsNode : public CNode
{
public:
  using CNode::CNode;

  // "Loading changesets... (%d)" until the last record is in.
  VCM::CString GetStatusText() const override;
  // A node let go drops its load.
  void Empty() override;
  bool IsLoading() const { return m_pLoad != nullptr && !m_pLoad->IsDone(); }

protected:
  // True, the children those of the load under way, for the refresh that
  // takes a slice; false for any other refresh, which drops the load.
  bool TakeSlice(VCM::CArray<CNodePtr>& aChildren);
  void StartLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes, CChangesetListLoad::TMakeNode fnMake,
                 CChangesetListLoad::TSliceScope fnScope = CChangesetListLoad::TSliceScope());
  CChangesetListLoad* GetLoad() const { return m_pLoad.get(); }

private:
  void OnSliced();

  std::unique_ptr<CChangesetListLoad> m_pLoad;
  bool m_bTakingSlice = false;
};

} // namespace VWX
} // namespace KOLVEX
