#pragma once
// The changeset window of a workspace changeset for one action: every
// opening makes a new window over the workspace's data, titled as the
// node is.

#include "VCMArray.h"
#include "VROChange.h"
#include "VWXChangesetDlgAction.h"
#include "VWXNode.h"

namespace KOLVEX {
namespace VWX {

class CMappingNodeFactory;

class CWSChangesetDlgNode : public CNode
{
public:
  CWSChangesetDlgNode(CMappingNodeFactory* pFactory, const VRO::TChange& change, TChangesetDlgAction nAction,
                      const VCM::CArray<unsigned int>& aItemIDs);

  int32_t GetDisplayWndType() override;
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;

  const VRO::TChange& GetChange() const { return m_tChange; }
  TChangesetDlgAction GetAction() const { return m_nAction; }
  const VCM::CArray<unsigned int>& GetItemIDs() const { return m_aItemIDs; }

private:
  VRO::TChange m_tChange;
  TChangesetDlgAction m_nAction;
  VCM::CArray<unsigned int> m_aItemIDs;
};

} // namespace VWX
} // namespace KOLVEX
