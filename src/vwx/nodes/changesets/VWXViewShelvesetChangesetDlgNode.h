#pragma once
// A changeset window that shows a shelved changeset of a stream.

#include "VWXStreamChangesetDlgNode.h"

namespace KOLVEX {
namespace VWX {

class CViewShelvesetChangesetDlgNode : public CStreamChangesetDlgNode
{
public:
  CViewShelvesetChangesetDlgNode(CStreamNodeFactory* pFactory, const VRO::TChange& change);

  // A new changeset window over the shelved changeset in the
  // perspective's containing window.
  IWndDetail* GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious, unsigned int nFlags) override;
};

} // namespace VWX
} // namespace KOLVEX
