// The workspace's stream locked or unlocked for other users' submits.

#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

// Asks the workspace to lock or unlock its stream and takes a return of 0 as success. After a
// success it clears the dirty marks of this node and of the stream node, then tells the frame. A
// missing factory or workspace ends the call silently, while a refused request ends in an error
// message.
void CMappingFolderNode::LockStream(bool bLock)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (workspace.IsOk() && workspace->LockStream(bLock) == 0)
  {
    SetDirty(false);
    if (CStreamNodeFactory* pStreams = pFactory->GetStreamFactory())
    {
      CStreamNodePtr stream = pStreams->GetStreamNode();
      if (CStreamNode* pStream = static_cast<CStreamNode*>(stream))
        pStream->SetDirty(false);
    }
    // Without an application object or a frame the lock still stands; just the notification is
    // skipped.
    if (CFrame* pFrame = CApplication::GetInstance() != nullptr ? CApplication::GetInstance()->GetFrame() : nullptr)
      pFrame->NtfWorkspaceUpdate();
    return;
  }
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(bLock ? L"Failed to lock stream.\nPlease consult the event log for further information."
                               : L"Failed to unlock stream.\nPlease consult the event log for further information.",
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

} // namespace VWX
} // namespace KOLVEX
