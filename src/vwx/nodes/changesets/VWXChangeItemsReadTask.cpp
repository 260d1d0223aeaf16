#include "VWXChangeItemsReadTask.h"

#include "KVXBaseException.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"

#include <exception>

namespace KOLVEX {
namespace VWX {

CChangeItemsReadTask::CChangeItemsReadTask(const VRW::CWorkspacePtr& workspace, uint32_t nChangeID)
  : m_workspace(workspace), m_nChangeID(nChangeID)
{
  // Read on the GUI thread's own connection, as the check at the end is.
  if (m_workspace.IsOk())
    m_stamp = VRW::CDatabaseStamp::Read(*m_workspace.GetObject());
}

CChangeItemsReadTask::~CChangeItemsReadTask() = default;

void CChangeItemsReadTask::Run()
{
  if (!m_workspace.IsOk())
    return;
  VRW::CWorkspace& workspace = *m_workspace.GetObject();
  try
  {
    VRW::TObjectInvokeRef<VRW::CChangeEnum> local = workspace.GetLocalChange(m_nChangeID);
    if (local.IsOk())
      m_items = local->GetItems(nullptr);
  }
  catch (const EBaseException&)
  {
    // The node reads for itself and meets the failure there.
  }
  catch (const std::exception&)
  {
  }
  workspace.CloseThreadDB();
}

VRW::TObjectInvokeRef<VRW::CChangeItemEnum> CChangeItemsReadTask::TakeCurrentItems()
{
  VRW::TObjectInvokeRef<VRW::CChangeItemEnum> items = m_items;
  m_items = VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
  const bool bCurrent =
    m_stamp.IsKnown() && m_workspace.IsOk() && VRW::CDatabaseStamp::Read(*m_workspace.GetObject()) == m_stamp;
  return bCurrent ? items : VRW::TObjectInvokeRef<VRW::CChangeItemEnum>();
}

} // namespace VWX
} // namespace KOLVEX
