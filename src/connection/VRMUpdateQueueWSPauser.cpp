#include "VRMUpdateQueueWSPauser.h"

#include "VRMUpdateQueue.h"

namespace KOLVEX {
namespace VRM {

CUpdateQueueWSPauser::CUpdateQueueWSPauser(VRW::TObjectRef<VRW::CWorkspace> workspace) : m_workspace(workspace)
{
  Send(CUpdateQueue::UPDATE_HOLD);
}

CUpdateQueueWSPauser::~CUpdateQueueWSPauser()
{
  Send(CUpdateQueue::UPDATE_RELEASE);
  m_workspace = VRW::TObjectRef<VRW::CWorkspace>();
}

VCM::CString CUpdateQueueWSPauser::QueueName() const
{
  return VCM::CString(wxString::Format(L"%d", static_cast<int>(m_workspace.GetObject()->GetWorkspaceID())));
}

void CUpdateQueueWSPauser::Send(int nType) const
{
  // The queue is made on first use: asking for it here would make one.
  if (!CUpdateQueue::HasInstance() || !m_workspace.IsOk())
    return;
  CUpdateQueue::GetInstance()->QueueUpdate(nType, QueueName(), true);
}

} // namespace VRM
} // namespace KOLVEX
