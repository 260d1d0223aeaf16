/*
 * Fills the Merge Manager's tree, asks the repository's view to go online and expands the merge
 * rules node if the repository's flags allow it. Each missing link on the way ends Populate early
 * with the tree already filled.
 */
#include "VWXMergeManagerPspCtrler.h"

#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXMergeManagerPsp.h"
#include "VWXMergePathsNode.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

CMergeManagerPspCtrler::CMergeManagerPspCtrler(wxWindow* pParent, CMergeManagerPsp* pPerspective)
  : CTreeView(pParent, CPerspectivePtr(pPerspective), pPerspective->GetCtrlerRoot(),
              wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxBORDER_NONE),
    CPspCtrler(CPerspectivePtr(pPerspective)),
    m_pPsp(pPerspective)
{
}

void CMergeManagerPspCtrler::Populate()
{
  CTreeView::Populate();
  if (m_pPsp == nullptr)
    return;
  CReposNodePtr repository = m_pPsp->GetReposNode();
  CReposNode* pRepos = static_cast<CReposNode*>(repository);
  CReposNodeFactory* pFactory = pRepos != nullptr ? pRepos->GetFactory() : nullptr;
  VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  // A view is only found through a factory, so this one test also covers pFactory, which is used
  // unchecked below.
  if (pView == nullptr)
    return;
  // Only to connect: the reference goes at once.
  pView->GetReposViewOnline();
  // A single feature bit is tested, whatever other flags are set.
  if ((pView->GetReposFlags() & CReposNode::FEATURE_MERGE_RULES) == 0)
    return;
  CMergePathsNodePtr rules = pFactory->GetMergePathsNode();
  if (static_cast<CMergePathsNode*>(rules) != nullptr)
    ExpandNode(CNodePtr(rules));
}

} // namespace VWX
} // namespace KOLVEX
