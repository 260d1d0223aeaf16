#include "VWXChangesetMyTasksNode.h"

#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamDataEnum.h"
#include "VRWMyTasksEnum.h"
#include "VRWWorkspace.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXMyTaskNode.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"

#include <wx/app.h>

#include <memory>

namespace KOLVEX {
namespace VWX {

namespace {

// The user's task table of the workspace's repository; null without the
// repository's connection (there is no user then).
std::unique_ptr<VRW::CMyTasksEnum> TasksOf(CMappingNodeFactory* pFactory)
{
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pConnection == nullptr || pView == nullptr)
    return nullptr;
  return std::make_unique<VRW::CMyTasksEnum>(pConnection->GetConnectionID(), pView->GetReposID());
}

} // namespace

CChangesetMyTasksNode::CChangesetMyTasksNode(CMappingNodeFactory* pFactory, unsigned int nChangesetID)
  : CNode(NODE_TYPE_CHANGESET_MY_TASKS, pFactory, IMG_APPLICATION, IMG_APPLICATION, L"Tasks", CNode::STYLE_CAN_OPEN),
    m_nChangesetID(nChangesetID)
{
  CNodeCallLog::Record(this, "CChangesetMyTasksNode");
}

uint32_t CChangesetMyTasksNode::GetWorkspaceID() const
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  VRW::CWorkspacePtr workspace = pFactory != nullptr ? pFactory->GetWorkspace() : VRW::CWorkspacePtr();
  return workspace.IsOk() ? workspace->GetWorkspaceID() : 0;
}

bool CChangesetMyTasksNode::IsLinkedHere(const VDB::TTaskRecord& task) const
{
  return task.nChangeId == m_nChangesetID && task.nMappingId != 0 && task.nMappingId == GetWorkspaceID();
}

bool CChangesetMyTasksNode::DoRefreshEx(VCM::CArray<CNodePtr>& aChildren)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  std::unique_ptr<VRW::CMyTasksEnum> tasks = TasksOf(pFactory);
  if (tasks == nullptr)
    return true;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VCM::CArray<CNodePtr> aOthers(0);
  VDB::TTaskRecord task;
  for (bool b = tasks->GetFirst(task); b; b = tasks->GetNext(task))
  {
    CNodePtr node = static_cast<CNodePtr>(pRepos->GetMyTaskNode(task));
    if (!node)
      continue;
    const bool bHere = IsLinkedHere(task);
    node->SetChecked(bHere, false);
    (bHere ? aChildren : aOthers).Add(node);
  }
  for (int i = 0; i < aOthers.GetCount(); ++i)
    aChildren.Add(aOthers[i]);
  return true;
}

// The link is kept in the client's own task table; a write that fails
// leaves the box as it was. Online, the server then learns that the user
// works on the task, or no longer does, so that every task list and other
// users see it; offline only the link changes.
void CChangesetMyTasksNode::OnChildChecked(CNodePtr child, bool bState)
{
  CMyTaskNode* pTask = dynamic_cast<CMyTaskNode*>(static_cast<CNode*>(child));
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  std::unique_ptr<VRW::CMyTasksEnum> tasks = TasksOf(pFactory);
  if (pTask == nullptr || tasks == nullptr)
    return;
  VDB::TTaskRecord task = pTask->GetRecord();
  const uint32_t nWorkspace = bState ? GetWorkspaceID() : 0;
  if (!tasks->UpdateTaskChangeID(task, nWorkspace, bState ? m_nChangesetID : 0))
  {
    child->SetChecked(!bState, false);
    return;
  }
  pTask->SetRecord(task);
  // The server is asked once the click has been handled: its answer turns
  // the loop, which the list must not do inside its own mouse handler.
  CNodePtr self(this);
  const uint32_t nItemID = task.nStreamDataId;
  wxTheApp->CallAfter([self, nItemID, bState] {
    static_cast<CChangesetMyTasksNode*>(static_cast<CNode*>(self))->TellServer(nItemID, bState);
  });
}

void CChangesetMyTasksNode::TellServer(uint32_t nItemID, bool bWorking)
{
  CMappingNodeFactory* pFactory = dynamic_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr)
    return;
  if (SetWorkingOnServer(pFactory->GetReposFactory(), nItemID, bWorking))
    pFactory->GetReposFactory()->RefreshTasks();
  // The local changesets show whether each carries a task.
  CMyChangesetsNode* pChangesets = static_cast<CMyChangesetsNode*>(pFactory->GetMyChangesetsNode());
  if (pChangesets != nullptr && pChangesets->IsInitialised())
    pChangesets->Refresh(0, true, false);
}

bool CChangesetMyTasksNode::SetWorkingOnServer(CReposNodeFactory* pRepos, uint32_t nItemID, bool bWorking)
{
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::TObjectInvokeRef<VRO::CReposView> view =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRW::TObjectInvokeRef<VRO::CStreamDataEnum> items =
    view.IsOk() ? view->GetStreamDataEnumForID(nItemID, true) : VRW::TObjectInvokeRef<VRO::CStreamDataEnum>();
  VRO::TStreamData record;
  if (!items.IsOk() || !items->GetByID(nItemID, record) || record.IsWorking() == bWorking)
    return false;
  if (bWorking)
    record.StartWork();
  else
    record.StopWork();
  return items->Update(record) == 0;
}

} // namespace VWX
} // namespace KOLVEX
