#pragma once
// What the two lists of submitted changesets share: their children come
// from a load in slices (VWXChangesetListLoad.h), and while one is under
// way the status text counts the changesets in so far. The load belongs to
// the window that shows the list: once a window has shown it and none
// does any more (closed, or showing another node), the load is dropped.
// The rows it made so far stay, marked as cut short: opening the list
// reads it again as every opening does, and so does expanding it in the
// tree. A perspective's idle rules may refresh a node they show, so the
// node is never left unread, which would start another load at once.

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
  void DoTreeExpansion(CPerspectivePtr perspective) override;
  bool IsLoading() const { return m_pLoad != nullptr && !m_pLoad->IsDone(); }
  // Whether a detail window of the main frame shows this node now.
  bool IsShownInAWindow() const;
  // The last load was dropped before its last record.
  bool IsCutShort() const { return m_bCutShort; }

protected:
  // True, the children those of the load under way, for the refresh that
  // takes a slice; false for any other refresh, which drops the load.
  // While the load runs, the rows it has not made again yet stay after
  // those it has.
  bool TakeSlice(VCM::CArray<CNodePtr>& aChildren);
  // Fills aChildren with what the refresh shows until the first slice: the
  // rows held, when bKeepShown says the load reads the same list again.
  void StartLoad(VRW::TObjectInvokeRef<VRO::CChangeEnum> changes, CChangesetListLoad::TMakeNode fnMake,
                 VCM::CArray<CNodePtr>& aChildren, bool bKeepShown = true,
                 CChangesetListLoad::TSliceScope fnScope = CChangesetListLoad::TSliceScope());
  CChangesetListLoad* GetLoad() const { return m_pLoad.get(); }

private:
  void OnSliced();
  void AppendNotYetMade(VCM::CArray<CNodePtr>& aChildren) const;
  bool IsLoadWanted();

  std::unique_ptr<CChangesetListLoad> m_pLoad;
  bool m_bTakingSlice = false;
  // The rows held when the load began stay until it ends.
  bool m_bKeepShown = false;
  // A window has shown the list since the load began.
  bool m_bLoadShown = false;
  bool m_bCutShort = false;
};

} // namespace VWX
} // namespace KOLVEX
