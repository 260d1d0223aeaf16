// The open rows the three file nodes share, and what opening needs of the
// workspace: its connection, the file type's record and the toolbar size.

#include "VWXMappingFolderItemNode.h"

#include "TDBDatabaseError.h"
#include "VRMConnectionProxy.h"
#include "VROReposViewProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXKeyState.h"
#include "VWXMainFrame.h"
#include "VWXMappingNodeFactory.h"
#include "VWXReposNodeFactory.h"

namespace KOLVEX {
namespace VWX {

void CMappingFolderItemNode::SetKeyStateSource(TKeyState pfnKeyState)
{
  CKeyState::SetSource(pfnKeyState);
}

bool CMappingFolderItemNode::IsKeyHeld(int nKeyCode)
{
  return CKeyState::IsHeld(nKeyCode);
}

bool CMappingFolderItemNode::HandleOpenCommand(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case ID_OPEN:
    // Control is asked first: with both held the default application opens.
    if (IsKeyHeld(WXK_CONTROL))
      OpenWithDefaultApp(perspective);
    else if (IsKeyHeld(WXK_SHIFT))
      OnOpen(perspective, VRM::EDITOR_KOLVEX);
    else
      OnOpen(perspective, VRM::EDITOR_DEFAULT);
    return true;
  case ID_OPEN_USING:
    OnOpen(perspective, VRM::EDITOR_CHOOSE);
    return true;
  case ID_OPEN_DEFAULT_EDITOR:
    AskAlwaysOpenWith(perspective, false);
    OpenWithDefaultApp(perspective);
    return true;
  case ID_OPEN_OWN_EDITOR:
    AskAlwaysOpenWith(perspective, true);
    OnOpen(perspective, VRM::EDITOR_KOLVEX);
    return true;
  default:
    return false;
  }
}

void CMappingFolderItemNode::OnOpen(CPerspectivePtr, VRM::TEditorType) {}

void CMappingFolderItemNode::OpenWithDefaultApp(CPerspectivePtr)
{
  RunDefaultApp(GetLocalPathText());
}

void CMappingFolderItemNode::AskAlwaysOpenWith(CPerspectivePtr, bool) {}

void CMappingFolderItemNode::RunDefaultApp(const VCM::CString& strPath) const
{
  CConnectionNodeFactory* pConnection = m_pMappingFactory != nullptr ? m_pMappingFactory->GetConnectionFactory() : nullptr;
  VRM::CConnectionProxy* pProxy = pConnection != nullptr ? pConnection->GetConnection() : nullptr;
  if (pProxy != nullptr && !strPath.empty())
    pProxy->RunDefaultApp(strPath);
}

VRM::CConnectionProxyBase* CMappingFolderItemNode::GetLaunchProxy() const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  VRM::IConnectionProxyBase* pProxy = workspace.IsOk() ? workspace->GetConnection() : nullptr;
  if (pProxy == nullptr && m_pMappingFactory != nullptr && m_pMappingFactory->GetReposFactory() != nullptr)
  {
    VRO::CReposViewProxy* pView = m_pMappingFactory->GetReposFactory()->GetReposView();
    pProxy = pView != nullptr ? pView->GetProxy() : nullptr;
  }
  return dynamic_cast<VRM::CConnectionProxyBase*>(pProxy);
}

VCM::CString CMappingFolderItemNode::GetFileName() const
{
  return GetPath().GetSegmentCount() > 0 ? GetPath().GetLastItem() : VCM::CString();
}

VDB::TMIMERecord CMappingFolderItemNode::GetTypeRecord(const VCM::CString& strType) const
{
  const VRW::CWorkspacePtr workspace = GetWorkspace();
  try
  {
    if (workspace.IsOk())
      return workspace->GetDB()->GetMIMERecordFromType(strType);
  }
  catch (const TDB::EDatabaseError&)
  {
    // Without the database the type opens with the type's name alone.
  }
  VDB::TMIMERecord record;
  record.Type = strType;
  return record;
}

bool CMappingFolderItemNode::HasLargeToolbar()
{
  const CFrameBase* pFrame = GetMainFrameBase();
  return pFrame != nullptr && pFrame->GetToolbarStatus() == CFrameBase::TOOLBAR_LARGE;
}

} // namespace VWX
} // namespace KOLVEX
