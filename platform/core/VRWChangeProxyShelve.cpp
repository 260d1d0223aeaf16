// The change proxy's shelve: the changeset's items as the proxy sees them
// go to the server at once; their revert, when asked for, waits for
// Commit like every other change of the workspace.

#include "VRWChangeProxy.h"

#include "VRORemoteCall.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROSubmitState.h"
#include "VRWWorkspace.h"
#include "VRWWorkspaceShelver.h"

namespace KOLVEX {
namespace VRW {

int CChangeProxy::ShelveChangeset(const VCM::CString& strIDText, const VCM::CString& strDescription,
                                  unsigned int& nNumber, bool bRevert)
{
  nNumber = 0;
  int nForced = 0;
  if (TakeForcedChangeset(L"ShelveChangeset", nForced))
    return nForced;
  if (!m_tWorkspace.IsOk() || m_bCommitted)
    return 1;
  const std::vector<VDB::TChangeItemRecord> aItems = GetChangesetItems(strIDText);
  VRO::CReposViewProxy* pViewProxy = m_tWorkspace.GetObject()->GetReposViewProxy();
  if (aItems.empty() || pViewProxy == nullptr)
    return 1;
  TObjectInvokeRef<VRO::CReposView> view = pViewProxy->GetReposViewOnline();
  if (!view.IsOk())
    return 1;
  // A submit object of no workspace: the shelve names the workspace in its
  // own calls, and the local changeset stays out of the submit's checks.
  TObjectInvokeRef<VRO::CSubmitState> submit = view->BeginSubmit(CWorkspacePtr(), VCM::CString());
  if (!submit.IsOk())
    return 1;
  uint32_t nShelved = 0;
  uint8_t nStatus = VRO::CRemoteCall::STATUS_NO_REPLY;
  try
  {
    nStatus = CWorkspaceShelver(*m_tWorkspace.GetObject(), *submit.GetObject()).Shelve(strDescription, aItems, nShelved);
  }
  catch (...)
  {
    submit->Release();
    throw;
  }
  submit->Release();
  if (nStatus != VRO::CRemoteCall::STATUS_OK)
    return nStatus;
  nNumber = nShelved;
  if (!bRevert)
    return 0;
  for (const VDB::TChangeItemRecord& item : aItems)
  {
    const bool bFolder = item.nType == VDB::TChangeItemRecord::TYPE_ADD_FOLDER ||
                         item.nType == VDB::TChangeItemRecord::TYPE_DELETE_FOLDER;
    VCM::CFilePath path(wxString(item.strMovePath.empty() ? item.strName : item.strMovePath));
    TFileResult nResult = bFolder ? RevertFolder(path, true, false) : RevertFile(path, 0, false);
    if (nResult != frSuccess && !item.strMovePath.empty())
    {
      VCM::CFilePath original{wxString(item.strName)};
      nResult = bFolder ? RevertFolder(original, true, false) : RevertFile(original, 0, false);
    }
    m_setRevertedItems.insert(item.nID);
  }
  return 0;
}

} // namespace VRW
} // namespace KOLVEX
