// Fix Workspace: the workspace database rebuilt on the workspace's own
// stream, then the workspace updated and its nodes renewed.

#include "VRMIConnectionProxyBase.h"
#include "VRWChangeEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"

namespace KOLVEX {
namespace VWX {

namespace {

int Ask(const wchar_t* pszText, long nStyle, const wchar_t* pszCaption, const wchar_t* pszName)
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(pszText, nStyle, nullptr, pszCaption, pszName) : wxID_CANCEL;
}

// Whether the rebuild keeps the local changes: never asked of servers from
// 2010.1.4; below, only when a changeset needs it and the user agrees.
// False in bGoOn when the user stopped.
bool KeepChanges(VRW::CWorkspace& workspace, bool& bGoOn)
{
  bGoOn = true;
  VRM::IConnectionProxyBase* pConnection = workspace.GetConnection();
  if (pConnection != nullptr && pConnection->IsServerVersionAtLeast(2010, 1, 4, true))
    return false;
  VRW::TObjectInvokeRef<VRW::CChangeEnum> changes = workspace.GetLocalChanges();
  for (bool bMore = changes.IsOk() && changes->GetFirst(); bMore; bMore = changes->GetNext())
  {
    uint32_t nItems = 0;
    changes->GetProperties().GetProperty(VRW::CChangeEnum::PROPERTY_ITEM_COUNT, nItems);
    if (nItems == 0)
      continue;
    bGoOn = Ask(L"You will need to run 'Check Consistency' after fixing your workspace to apply or revert your "
                L"changes. You will need to manually remove any file locks from the server.",
                wxOK | wxCANCEL | wxICON_EXCLAMATION, L"", L"FixWorkspaceCheckConsistency") == wxID_OK;
    return bGoOn;
  }
  return false;
}

} // namespace

void CMappingFolderNode::DoFixWorkspace(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !IsTopLevelFolder())
    return;
  if (Ask(L"Are you sure you want to recreate your workspace database?", wxYES_NO | wxICON_EXCLAMATION,
          L"Fix Workspace", L"FixWorkspacePrompt") != wxID_YES)
    return;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (!workspace.IsOk())
    return;
  if (!workspace->IsSimpleWorkspace())
  {
    Ask(L"You can't fix a multipath workspace", wxOK | wxICON_EXCLAMATION, L"", L"");
    return;
  }
  bool bGoOn = true;
  const bool bKeep = KeepChanges(*workspace.GetObject(), bGoOn);
  if (!bGoOn)
    return;
  if (workspace->RebaseToStream(workspace->GetStreamID(), false, bKeep))
    Ask(L"Failed to fix workspace", wxOK | wxICON_EXCLAMATION, L"", L"");
  UpdateTreeText();
  DoAsyncUpdate(perspective, true, false, 0, false);
  Refresh(-1, true, true);
  if (perspective)
    perspective->RefreshRepos();
}

} // namespace VWX
} // namespace KOLVEX
