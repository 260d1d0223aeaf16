#include "VWXMergesNode.h"

#include "VROReposViewProxy.h"
#include "VWXAllPendingMergeChangesetsNode.h"
#include "VWXMainFrame.h"
#include "VWXMergePathsNode.h"
#include "VWXMergeWizard.h"
#include "VWXReposNode.h"
#include "VWXReposNodeFactory.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

CMergesNode::CMergesNode(CReposNodeFactory* pFactory)
  : CNode(NODE_TYPE_MERGES, pFactory, IMAGE, IMAGE, VCM::CString(L"Merging"), STYLE_CAN_OPEN), m_bRefreshing(false)
{
}

CReposNodeFactory* CMergesNode::GetReposNodeFactory() const
{
  return static_cast<CReposNodeFactory*>(GetNodeFactory());
}

// The lists come from the factory's cache; a refresh reached again while
// they are made adds nothing.
void CMergesNode::DoRefresh(VCM::CArray<CNodePtr>& aChildren)
{
  if (m_bRefreshing)
    return;
  m_bRefreshing = true;
  CReposNodeFactory* pFactory = GetReposNodeFactory();
  const VRO::CReposViewProxy* pView = pFactory != nullptr ? pFactory->GetReposView() : nullptr;
  if (pView != nullptr && (pView->GetReposFlags() & CReposNode::FEATURE_MERGE_RULES) != 0)
  {
    CAllPendingMergeChangesetsNodePtr pending = pFactory->GetAllPendingMergeChangesetsNode();
    if (static_cast<CAllPendingMergeChangesetsNode*>(pending) != nullptr)
      aChildren.Add(CNodePtr(pending));
    CMergePathsNodePtr rules = pFactory->GetMergePathsNode();
    if (static_cast<CMergePathsNode*>(rules) != nullptr)
      aChildren.Add(CNodePtr(rules));
  }
  m_bRefreshing = false;
}

bool CMergesNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return nCommand == ID_LAUNCH_MERGE_WIZARD;
}

bool CMergesNode::OnTreeCmd(unsigned int nCommand)
{
  if (nCommand != ID_LAUNCH_MERGE_WIZARD)
    return false;
  CMergeWizard wizard(GetMainFrameWindow(), GetReposNodeFactory(), 0, 0);
  wizard.Run();
  return true;
}

void CMergesNode::AddToolbarBtns(wxToolBarBase* pToolBar)
{
  CFrameBase* pFrame = GetMainFrameBase();
  if (pToolBar == nullptr || pFrame == nullptr)
    return;
  pToolBar->AddSeparator();
  pFrame->AddTBTool(pToolBar, static_cast<int>(ID_LAUNCH_MERGE_WIZARD), true,
                    static_cast<ETBImageId>(TB_IMAGE_MERGE_WIZARD), L"Launch Merge Wizard...",
                    L"Perform merge between two streams");
}

} // namespace VWX
} // namespace KOLVEX
