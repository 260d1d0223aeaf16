#include "VWXChangesetMyTasksNode.h"

#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWMyTasksEnum.h"
#include "VRWWorkspace.h"
#include "VWXImageFactory.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyTaskNode.h"
#include "VWXNodeCallLog.h"
#include "VWXReposNodeFactory.h"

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
// leaves the box as it was.
void CChangesetMyTasksNode::OnChildChecked(CNodePtr child, bool bState)
{
  CMyTaskNode* pTask = dynamic_cast<CMyTaskNode*>(static_cast<CNode*>(child));
  std::unique_ptr<VRW::CMyTasksEnum> tasks = TasksOf(dynamic_cast<CMappingNodeFactory*>(GetNodeFactory()));
  if (pTask == nullptr || tasks == nullptr)
    return;
  VDB::TTaskRecord task = pTask->GetRecord();
  const uint32_t nWorkspace = bState ? GetWorkspaceID() : 0;
  if (tasks->UpdateTaskChangeID(task, nWorkspace, bState ? m_nChangesetID : 0))
    pTask->SetRecord(task);
  else
    child->SetChecked(!bState, false);
}

} // namespace VWX
} // namespace KOLVEX
