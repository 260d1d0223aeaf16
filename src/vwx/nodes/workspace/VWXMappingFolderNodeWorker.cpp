// A folder's listing read on a worker: the database and the disk are read
// off the GUI thread, which then only makes the child nodes, a slice in
// each idle turn, and merges them.

#include "KVXBaseException.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXFolderListingTask.h"
#include "VWXIdleSlices.h"
#include "VWXListingWaiters.h"
#include "VWXMappingFolderNode.h"
#include "VWXWindowTaskWorker.h"

#include <utility>

namespace KOLVEX {
namespace VWX {

void CMappingFolderNode::AddListingWaiter(wxWindow* pWindow, std::function<void()> fnListed,
                                          std::function<bool()> fnWanted)
{
  if (!m_pWaiters)
    m_pWaiters = std::make_shared<CListingWaiters>();
  m_pWaiters->Add(pWindow, std::move(fnListed), std::move(fnWanted));
}

bool CMappingFolderNode::IsListingWanted()
{
  return m_pWaiters && m_pWaiters->AnyWaiting();
}

void CMappingFolderNode::StartListing(wxWindow* pWindow, std::function<void()> fnInstalled,
                                      std::function<bool()> fnWanted)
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
  m_pWaiters.reset();
  AddListingWaiter(pWindow, std::move(fnInstalled), std::move(fnWanted));
  // The handle keeps the node's memory while the worker reads; whether a
  // window still waits for the folder is asked at the end, since another
  // may have come to wait meanwhile. A dropped completion ends the pending
  // state with the task itself.
  const CNodePtr self(this);
  RunTask(
    nullptr, [pTask] { pTask->Run(); },
    [self, pTask] {
      if (CMappingFolderNode* pFolder = dynamic_cast<CMappingFolderNode*>(static_cast<CNode*>(self)))
        pFolder->InstallListing(pTask);
    });
}

// Without the application there is no worker to run the listing on.
bool CMappingFolderNode::ListChildrenOffThread(wxWindow* pWindow, std::function<void()> fnListed,
                                               std::function<bool()> fnWanted)
{
  if (IsInitialised() || CApplication::GetInstance() == nullptr)
    return false;
  if (IsListingPending())
    AddListingWaiter(pWindow, std::move(fnListed), std::move(fnWanted));
  else
    StartListing(pWindow, std::move(fnListed), std::move(fnWanted));
  return IsListingPending();
}

// The first slice is made at once: a folder that fits in it is merged
// before the completion returns.
void CMappingFolderNode::InstallListing(const std::shared_ptr<CFolderListingTask>& pTask)
{
  if (m_bDeleted || GetMappingFactory() == nullptr || !IsListingWanted())
  {
    DropListing();
    return;
  }
  try
  {
    m_pMaking = MakingFrom(pTask);
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace node (%s)", e);
    m_pMaking.reset();
  }
  if (!m_pMaking)
  {
    FinishListing();
    return;
  }
  if (!MakeNextSlice())
    return;
  const CNodePtr self(this);
  const auto fnFolder = [self] { return dynamic_cast<CMappingFolderNode*>(static_cast<CNode*>(self)); };
  CIdleSlices::Start([fnFolder] { return fnFolder()->IsListingWanted(); },
                     [fnFolder] { return fnFolder()->MakeNextSlice(); }, [fnFolder] { fnFolder()->DropListing(); });
}

// A slice that fails leaves the folder to list for itself, which reports
// the failure as a refresh does. A making of more than one slice gives its
// merge, and then the telling of its windows, a turn each: after a slice
// the merge of 100,000 children and the first step of a list view showing
// them would otherwise make one turn too long.
bool CMappingFolderNode::MakeNextSlice()
{
  if (!m_pMaking)
  {
    // A refresh meanwhile listed the folder itself: the windows learn that
    // it is listed as they would have from the making.
    const std::shared_ptr<CListingWaiters> pWaiters = m_pWaiters;
    DropListing();
    if (IsInitialised())
      TellListingWaiters(pWaiters);
    return false;
  }
  if (m_bDeleted || GetMappingFactory() == nullptr)
  {
    DropListing();
    return false;
  }
  if (IsMakingMerged())
  {
    EndListing();
    return false;
  }
  try
  {
    if (!MakeSlice())
      return true;
  }
  catch (const EBaseException&)
  {
    LetGoOfMaking();
  }
  FinishListing();
  return IsMakingMerged();
}

void CMappingFolderNode::FinishListing()
{
  try
  {
    Refresh(0, true, false);
  }
  catch (const EBaseException& e)
  {
    ReportFailure(L"Handled exception whilst refreshing workspace node (%s)", e);
  }
  if (!IsMakingMerged())
    EndListing();
}

void CMappingFolderNode::EndListing()
{
  m_pRunningListing.reset();
  const std::shared_ptr<CListingWaiters> pWaiters = std::move(m_pWaiters);
  m_pWaiters.reset();
  LetGoOfMaking();
  TellListingWaiters(pWaiters);
}

void CMappingFolderNode::TellListingWaiters(const std::shared_ptr<CListingWaiters>& pWaiters)
{
  if (pWaiters)
    pWaiters->Tell();
}

void CMappingFolderNode::DropListing()
{
  LetGoOfMaking();
  m_pWaiters.reset();
  m_pRunningListing.reset();
}

} // namespace VWX
} // namespace KOLVEX
