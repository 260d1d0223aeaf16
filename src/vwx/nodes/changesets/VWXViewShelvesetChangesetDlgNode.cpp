#include "VWXViewShelvesetChangesetDlgNode.h"

#include "VWXChangesetDlg.h"
#include "VWXChangesetDlgViewShelvesetData.h"
#include "VWXPerspective.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CViewShelvesetChangesetDlgNode::CViewShelvesetChangesetDlgNode(CStreamNodeFactory* pFactory,
                                                               const VRO::TChange& change)
  : CStreamChangesetDlgNode(pFactory, change, CHANGESET_DLG_VIEW_SHELVED, NODE_TYPE_VIEW_SHELVESET_CHANGESET_DLG)
{
}

IWndDetail* CViewShelvesetChangesetDlgNode::GetDisplayWnd(CPerspectivePtr perspective, IWndDetail* pPrevious,
                                                          unsigned int nFlags)
{
  if (!perspective)
    return CNode::GetDisplayWnd(perspective, pPrevious, nFlags);
  CStreamNodeFactory* pFactory = static_cast<CStreamNodeFactory*>(GetNodeFactory());
  return new CChangesetDlg(perspective.GetContainingWnd(), perspective,
                           new CChangesetDlgViewShelvesetData(GetChange(), pFactory));
}

} // namespace VWX
} // namespace KOLVEX
