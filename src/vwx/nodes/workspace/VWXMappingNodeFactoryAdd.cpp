// Add: the selection's local-only files recorded as added in the
// workspace's default local changeset, in one change proxy committed once.
// Folders are searched for new files by the consistency check instead.

#include "VWXMappingNodeFactory.h"

#include "VCMFileAccess.h"
#include "VCMIntegrations.h"
#include "VRMConnectionProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWorkspace.h"
#include "VWXConsistencyWizard.h"
#include "VWXFileOpProgress.h"
#include "VWXMainFrame.h"
#include "VWXMappingClientFileNode.h"
#include "VWXMappingClientFolderNode.h"
#include "VWXMappingFolderNode.h"
#include "VWXWorkspaceFileOp.h"

#include <wx/filefn.h>

namespace KOLVEX {
namespace VWX {

namespace {

const int PROGRESS_ABOVE = 10;

const wchar_t* AddFileFailureReason(VRW::TFileResult nResult)
{
  switch (nResult)
  {
  case VRW::frAlreadyAdded:
    return L"the file has already been added";
  case VRW::frLocalFileMissing:
    return L"the local file does not exist";
  default:
    return L"an unexpected error occurred";
  }
}

const wchar_t* AddFolderFailureReason(VRW::TFileResult nResult)
{
  switch (nResult)
  {
  case VRW::frAlreadyAdded:
    return L"the folder has already been added";
  case VRW::frLocalFileMissing:
    return L"the folder file does not exist";
  default:
    return L"an unexpected error occurred";
  }
}

// The workspace path a node of the selection gives the add, and whether
// it is a folder's; false for a node the add passes over.
bool AddPathOf(const CNodePtr& node, VCM::CFilePath& path, bool& bFolder)
{
  CNode* pNode = static_cast<CNode*>(node);
  bFolder = false;
  switch (node.GetType())
  {
  case NODE_TYPE_MAPPING_CLIENT_FILE:
    if (auto* pFile = dynamic_cast<CMappingClientFileNode*>(pNode))
    {
      path = pFile->GetPath();
      return true;
    }
    return false;
  case NODE_TYPE_MAPPING_FOLDER:
  case NODE_TYPE_MAPPING_CLIENT_FOLDER:
    if (auto* pFolder = dynamic_cast<CMappingFolderItemNode*>(pNode))
    {
      path = pFolder->GetPath();
      bFolder = true;
      return true;
    }
    return false;
  default:
    return false;
  }
}

} // namespace

bool CMappingNodeFactory::FileAdd(const VCM::CArray<CNodePtr>& aNodes, bool bRefresh,
                                  VCM::CArray<VCM::TIntegrations>* pIntegrations)
{
  CheckActiveIssues();
  VCM::CArray<VCM::CFilePath> aPaths;
  VCM::CArray<VCM::TIntegrations> aEntries;
  bool bHasFolders = false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    VCM::CFilePath path;
    bool bFolder = false;
    if (!AddPathOf(aNodes[i], path, bFolder))
      continue;
    aPaths.Add(path);
    bHasFolders = bHasFolders || bFolder;
    if (pIntegrations != nullptr && i < pIntegrations->GetCount())
      aEntries.Add((*pIntegrations)[i]);
  }
  bool bDone = false;
  if (bHasFolders)
  {
    // A folder's new files are found and confirmed in the consistency
    // check, which adds them itself.
    CConsistencyWizard wizard(GetMainFrameWindow(), aPaths, this, VCM::CString(),
                              CConsistencyWizard::CHECKS_NEW_FILES_MODE);
    wizard.Run();
  }
  else
    bDone = AddLocalFiles(aPaths, aEntries);
  if (bRefresh)
    Refresh(true);
  return bDone;
}

bool CMappingNodeFactory::AddLocalFiles(const VCM::CArray<VCM::CFilePath>& aPaths,
                                        const VCM::CArray<VCM::TIntegrations>& aEntries)
{
  const int nCount = aPaths.GetCount();
  CFileOpProgress progress(GetConnection());
  if (nCount > PROGRESS_ABOVE)
    progress.Begin(wxString::Format(L"Adding %d files", nCount).wc_str(), 3, L"Creating change records", nCount);
  VRW::CWorkspacePtr workspace(m_tWorkspace);
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  if (!proxy.IsOk())
    return false;

  CWorkspaceFileOp op(*workspace.GetObject());
  bool bFailed = false;
  for (int i = 0; i < nCount && !bFailed; ++i)
  {
    VCM::CFilePath path(aPaths[i]);
    const VCM::TIntegrations* pEntry = i < aEntries.GetCount() ? &aEntries[i] : nullptr;
    VCM::CString strLocal;
    const bool bInside = op.CheckTarget(path, strLocal);
    if (bInside && (wxFileExists(strLocal) || VCM::IsSymbolicLink(strLocal.wc_str())))
    {
      const VRW::TFileResult nResult = proxy->AddFile(path, true, pEntry, true, VCM::CString(), VCM::CString());
      if (nResult != VRW::frSuccess)
      {
        WarnOfFileOp(wxString::Format(L"Failed to add file '%s' - %s", strLocal.wc_str(),
                                      AddFileFailureReason(nResult)));
        bFailed = true;
      }
    }
    else if (bInside && wxDirExists(strLocal))
    {
      const VRW::TFileResult nResult = proxy->AddFolder(path, VCM::CString(), false);
      if (nResult != VRW::frSuccess)
      {
        WarnOfFileOp(wxString::Format(L"Failed to add folder '%s' - %s", strLocal.wc_str(),
                                      AddFolderFailureReason(nResult)));
        bFailed = true;
      }
    }
    else if (bInside)
    {
      WarnOfFileOp(wxString::Format(L"Failed to add file '%s'. The file does not exist.", strLocal.wc_str()));
      bFailed = true;
    }
    else
    {
      // A path that leads out of the workspace is no file of it to add.
      WarnOfFileOp(wxString::Format(L"Failed to add file '%s' - %s", strLocal.wc_str(),
                                    AddFileFailureReason(VRW::frFailed)));
      bFailed = true;
    }
    if (!bFailed)
      progress.Update(i);
  }
  progress.EndStep();
  // After a failure the proxy goes uncommitted: none of this call's adds
  // take effect.
  return !bFailed && !proxy->Commit(progress.IsShown());
}

} // namespace VWX
} // namespace KOLVEX
