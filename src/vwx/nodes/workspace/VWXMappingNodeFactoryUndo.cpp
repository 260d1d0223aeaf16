// The workspace node factory's undo of check-outs: each checked-out file
// goes back to its last local revision (else to the downloaded one), all
// of them in one change proxy that is committed only when every file was
// undone.

#include "VRMIConnectionProxyBase.h"
#include "VRMUpdateQueueWSPauser.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMappingNodeFactory.h"

#include <wx/msgdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Changed by size and time, and then by content too.
bool HasChangedContents(VRW::CChangeProxy& proxy, VCM::CFilePath path)
{
  return proxy.IsFileChanged(path, 1, nullptr) == VRW::frContentsChanged &&
         proxy.IsFileChanged(path, 2, nullptr) == VRW::frContentsChanged;
}

// False when contents would be lost and the user does not go on.
bool ConfirmLostContents(VRW::CChangeProxy& proxy, const VCM::CArray<VCM::CFilePath>& aPaths, bool bSeveralNodes)
{
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    if (!HasChangedContents(proxy, aPaths[i]))
      continue;
    CApplication* pApp = CApplication::GetInstance();
    return pApp != nullptr &&
           pApp->DisplayMessage(bSeveralNodes ? L"One or more files contents have changed.  Proceed with Undo Checkout?"
                                              : L"The file contents have changed.  Proceed with Undo Checkout?",
                                wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, nullptr, L"Undo Checkout",
                                L"MsgUndoCheckoutWarning") == wxID_YES;
  }
  return true;
}

} // namespace

bool CMappingNodeFactory::FileUndo(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh)
{
  VCM::CArray<VCM::CFilePath> aPaths;
  bool bHasFolders = false;
  GetFilePaths(aNodes, CMappingFolderItemNode::GET_CHECKED_OUT, aPaths, bHasFolders, nullptr, nullptr);
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;
  if (!ConfirmLostContents(*proxy.GetObject(), aPaths, aNodes.GetCount() > 1))
    return false;

  VRM::CUpdateQueueWSPauser pause(workspace);
  bool bAllUndone = true;
  for (int i = 0; i < aPaths.GetCount(); ++i)
  {
    VCM::CFilePath path = aPaths[i];
    if (proxy->UndoFileCheckout(path, true) == VRW::frSuccess)
      continue;
    bAllUndone = false;
    if (VRM::IConnectionProxyBase* pConnection = workspace->GetConnection())
      pConnection->DoDisplayWarningMsg(L"Failed to undo checkout for '%s'",
                                       static_cast<const wchar_t*>(aPaths[i].GeneratePath().wc_str()));
  }
  // One file that stays checked out keeps them all: the proxy goes
  // uncommitted, so the others are not undone either.
  if (!bAllUndone)
    return false;
  return CommitAndRenew(*proxy.GetObject(), aNodes, bRefresh);
}

} // namespace VWX
} // namespace KOLVEX
