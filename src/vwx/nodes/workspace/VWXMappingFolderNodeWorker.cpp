// A folder's listing read on a worker: the database and the disk are read
// off the GUI thread, which then only makes and merges the child nodes.

#include "KVXBaseException.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFolderListingTask.h"
#include "VWXMappingFolderNode.h"
#include "VWXWindowTaskWorker.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

void CMappingFolderNode::StartListing(wxWindow* pWindow, std::function<void()> fnInstalled)
{
  if (IsListingPending() || m_bDeleted)
    return;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr)
    return;
  const VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  if (!workspace.IsOk())
    return;
  const VCM::CString strLocal = ExistsOnClient() ? GetLocalPathText() : VCM::CString();
  auto pTask = std::make_shared<CFolderListingTask>(workspace, GetPath().GeneratePath(), strLocal, LISTING_MODE);
  m_pRunningListing = pTask;
  // The handle keeps the node's memory while the worker reads; whether the
  // folder is still shown is asked at the end. A dropped completion ends
  // the pending state with the task itself.
  const CNodePtr self(this);
  RunTask(
    pWindow, [pTask] { pTask->Run(); },
    [self, pTask, fnInstalled] {
      if (CMappingFolderNode* pFolder = dynamic_cast<CMappingFolderNode*>(static_cast<CNode*>(self)))
        pFolder->InstallListing(pTask, fnInstalled);
    });
}

// Without the application there is no worker to run the listing on.
bool CMappingFolderNode::ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed)
{
  if (IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  if (!IsListingPending())
    StartListing(pWindow, std::move(fnListed));
  return IsListingPending();
}

void CMappingFolderNode::InstallListing(const std::shared_ptr<CFolderListingTask>& pTask,
                                        const std::function<void()>& fnInstalled)
{
  m_pRunningListing.reset();
  if (m_bDeleted || GetMappingFactory() == nullptr)
    return;
  m_pHeldListing = pTask;
  try
  {
    Refresh(0, true, false);
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace node (%s)", e);
  }
  m_pHeldListing.reset();
  if (fnInstalled)
    fnInstalled();
}

bool CMappingFolderNode::TakeHeldListing(VRW::TObjectInvokeRef<VRO::CFileEnum>& files, CLocalDirListing& listing,
                                         bool& bRead)
{
  const std::shared_ptr<CFolderListingTask> pTask = std::move(m_pHeldListing);
  m_pHeldListing.reset();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (!pTask || pFactory == nullptr)
    return false;
  const VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  if (!pTask->IsCurrentFor(workspace.GetObject(), GetPath().GeneratePath()))
    return false;
  files = pTask->TakeFiles();
  const VCM::CString strLocal = ExistsOnClient() ? GetLocalPathText() : VCM::CString();
  bRead = strLocal == pTask->GetLocalPath() && pTask->TakeDirListing(listing);
  return true;
}

} // namespace VWX
} // namespace KOLVEX
