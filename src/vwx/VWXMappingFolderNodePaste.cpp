// A paste onto a workspace folder: the main window's clipboard is checked
// whole first, then a cut moves its items into this folder. A copy brings
// files under version control here through the check-out and add
// operations, and comes with them; until then Paste is offered only for a
// cut.

#include "VWXCommandIDs.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXWorkspaceMessages.h"


namespace KOLVEX {
namespace VWX {

namespace {

// Whether the clipboard holds only items a workspace folder takes; the
// first that it does not is reported and nothing is done.
bool IsPastable(const VRW::CWorkspacePtr& workspace, const VCM::CArray<CNodePtr>& aNodes)
{
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    if (!aNodes[i])
    {
      CWorkspaceMessages::Error(workspace, L"Failed to copy item. Cannot find item information.");
      return false;
    }
    if (aNodes[i].GetType() != NODE_TYPE_MAPPING_FILE && aNodes[i].GetType() != NODE_TYPE_MAPPING_FOLDER)
    {
      CWorkspaceMessages::Error(workspace, L"Failed to copy item. Cannot paste this type of item here.");
      return false;
    }
  }
  return true;
}

} // namespace

bool CMappingFolderNode::IsPasteOffered() const
{
  CFrame* pFrame = CFrame::GetMainFrame();
  VCM::CArray<CNodePtr> aNodes;
  bool bCut = false;
  if (pFrame != nullptr)
    pFrame->GetCopyNodes(aNodes, bCut);
  return bCut && aNodes.GetCount() > 0;
}

void CMappingFolderNode::DoEditPaste()
{
  CheckFolderID();
  CFrame* pFrame = CFrame::GetMainFrame();
  if (pFrame == nullptr)
    return;
  VCM::CArray<CNodePtr> aNodes;
  bool bCut = false;
  pFrame->GetCopyNodes(aNodes, bCut);
  if (aNodes.GetCount() == 0 || !IsPastable(GetWorkspace(), aNodes) || !bCut)
    return;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory != nullptr && pFactory->FileMove(aNodes, true, CNodePtr(this)))
    pFrame->EmptyCopyNodes();
}

} // namespace VWX
} // namespace KOLVEX
