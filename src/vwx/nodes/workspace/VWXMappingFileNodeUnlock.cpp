// Removing another user's lock of a workspace file, for a user whose
// connection holds that right: asked once per stream node, then done on
// the server.

#include "VROFile.h"
#include "VROFileEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMappingFileNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamNode.h"
#include "VWXStreamNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CMappingFileNode::RemoveOthersLock()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CStreamNodeFactory* pStreams = pFactory != nullptr ? pFactory->GetStreamFactory() : nullptr;
  CStreamNodePtr streamNode = pStreams != nullptr ? pStreams->GetStreamNode() : CStreamNodePtr();
  CStreamNode* pStream = static_cast<CStreamNode*>(streamNode);
  CApplication* pApp = CApplication::GetInstance();
  if (pStream == nullptr || pApp == nullptr)
    return;
  if (!pStream->ConfirmLockRemoval())
    return;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (!view.IsOk() || !workspace.IsOk())
    return;
  // The file's ID as the workspace knows it now.
  unsigned int nParentID = 0;
  VRO::TFile file;
  if (!workspace->GetFileDetails(GetPath(), nParentID, file))
    return;
  // The server lists folders: the file's own folder holds it.
  const wxString strPath = GetPath().GeneratePath();
  const wxString strFolder = strPath.Contains(L"/") ? strPath.BeforeLast(L'/') : wxString();
  VRW::TObjectInvokeRef<VRO::CFileEnum> files =
    view->GetStreamFileEnum(GetStreamID(), VCM::CString(strFolder), false, false);
  if (!files.IsOk())
    return;
  if (files->UnlockFile(GetStreamID(), file.nID))
    pApp->DisplayMessage(L"Failed to unlock file.\nPlease consult the event log for further information.",
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
  else
  {
    workspace->RefreshServerStatus(false);
    SetDirty(false);
    RefreshParents(-1, true, true);
  }
  files->Release();
}

} // namespace VWX
} // namespace KOLVEX
