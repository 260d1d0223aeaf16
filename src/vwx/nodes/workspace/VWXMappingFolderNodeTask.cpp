// Work on a task: the workspace takes the task the user picks in the task
// selection sheet, and its local changesets are listed again.

#include "VWXApplication.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXMyTaskSelectionPropSheet.h"

namespace KOLVEX {
namespace VWX {

void CMappingFolderNode::DoAddTask()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  CApplication* pApp = CApplication::GetInstance();
  CMyTaskSelectionPropSheet sheet(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, pFactory);
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  CMyChangesetsNodePtr changesets = pFactory->GetMyChangesetsNode();
  if (CMyChangesetsNode* pChangesets = static_cast<CMyChangesetsNode*>(changesets))
    pChangesets->Refresh(0, true, true);
}

} // namespace VWX
} // namespace KOLVEX
