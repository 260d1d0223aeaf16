// The repository node's menu, the state of its commands and the commands
// themselves.

#include "VWXReposNode.h"

#include "VCMFieldName.h"
#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMsgBox.h"
#include "VWXPerspective.h"
#include "VWXReposImportWizard.h"
#include "VWXReposNodeFactory.h"
#include "VWXReposPropSheet.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/textdlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

// These casts check nothing: a number that names no enumerator still compiles, so the image sets
// have to agree with the values here.
const ETBImageId TBIMG_CREATE_WORKSPACE = static_cast<ETBImageId>(52);
const ETBImageId TBIMG_UPDATE_ALL = static_cast<ETBImageId>(28);
const EImageId IMG_STREAM_HIERARCHY = static_cast<EImageId>(30);

// The parent for the dialogs opened below; null when there is no application object.
wxWindow* VisibleFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

// The frame that shows warnings and holds the repository context. Callers must test for null, as
// there may be no application.
CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// Without a main frame the text is dropped silently, so nothing may depend on the user having seen
// it.
void Warn(const wxString& strText)
{
  if (CFrame* pFrame = MainFrame())
    pFrame->DisplayWarningMsg(strText);
}

} // namespace

// ---- Menu and command states -----------------------------------------------------------------

void CReposNode::PopulateTreeMenu(CCommonMenu& menu)
{
  // Delete and Properties are not among the items added here, although OnTreeUpdateUI and
  // OnTreeCmd both answer for them.
  menu.AppendBitmap(CMD_CREATE_WORKSPACE, L"Create &Workspace", L"Create a new workspace", TBIMG_CREATE_WORKSPACE);
  menu.AppendBitmap(CMD_UPDATE_ALL_WORKSPACES, L"Update All Workspaces", L"Update all workspaces in this repos.",
                    TBIMG_UPDATE_ALL);
  menu.AppendSeparator();
  menu.AppendTreeBitmap(CMD_SHOW_STREAM_HIERARCHY, L"Show Stream &Hierarchy", L"Show the stream hierarchy",
                        IMG_STREAM_HIERARCHY);
  menu.AppendSeparator();
  menu.Append(CMD_RENAME_REPOSITORY, L"&Rename Repository", L"Rename the repository");
  menu.Append(CMD_IMPORT_REPOSITORY, L"&Import Repository", L"Import from an external repository");
  menu.AppendSeparator();
  const VRO::CReposViewProxy* pView = GetView();
  // Item and separator go in together, so a repository without the feature flag, or a node without
  // a view, does not end up with two separators in a row.
  if (pView != nullptr && (pView->GetReposFlags() & FEATURE_CUSTOM_ACTIONS) != 0)
  {
    // The literal 20154 also appears in OnTreeUpdateUI and OnTreeCmd; all three have to change
    // together or the item loses its state or its action.
    menu.Append(20154, L"Custom &Actions", L"Launch custom actions");
    menu.AppendSeparator();
  }
}

// True enables the command. Nothing is changed here, and a missing connection simply disables what
// depends on it.
bool CReposNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // Tested before any connection is looked up: once DeleteRepository has succeeded, the node may
  // still be displayed but offers no command at all.
  if (m_bReposDeleted)
    return false;
  // Handled ahead of the switch because it depends on the server's connection alone, so the
  // repository itself may be offline. It would also miss the default range below and come out
  // disabled.
  if (nCommand == 20154)
  {
    VRM::CConnectionProxy* pServer = GetServerConnection();
    return pServer != nullptr && pServer->IsConnected();
  }
  VRM::IConnectionProxyBase* pRepos = GetReposConnection();
  const bool bConnected = pRepos != nullptr && pRepos->IsConnected();
  switch (nCommand)
  {
  case CMD_CREATE_WORKSPACE:
  case CMD_UPDATE_ALL_WORKSPACES:
  case CMD_REPOSITORY_PROPERTIES:
  case CMD_SHOW_STREAM_HIERARCHY:
    return bConnected;
  case CMD_IMPORT_REPOSITORY:
    // The import wizard's pages are not built yet: the item keeps its place
    // in the menu but offers nothing it cannot do.
    return false;
  // Both need three things: a connected repository, a server connection and the
  // ACCESS_REPOSITORIES bit in its access word. A connected user without that bit sees them
  // disabled.
  case CMD_RENAME_REPOSITORY:
  case CMD_DELETE_REPOSITORY:
  {
    VRM::CConnectionProxy* pServer = GetServerConnection();
    return bConnected && pServer != nullptr && (pServer->GetConnectionAccess() & ACCESS_REPOSITORIES) != 0;
  }
  default:
    // Both ends are included: 20001 and 20099 are enabled even when the repository is offline,
    // 20100 is not.
    return nCommand >= 20001 && nCommand <= 20099;
  }
}

// True means the command belonged to this node, not that it succeeded: a cancelled dialog or a
// refusal by the server still returns true. False leaves the command to the caller.
bool CReposNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_CREATE_WORKSPACE:
    CreateWorkspace();
    return true;
  case CMD_UPDATE_ALL_WORKSPACES:
    UpdateAllWorkspaces(perspective);
    return true;
  case CMD_IMPORT_REPOSITORY:
    ImportRepository();
    return true;
  case 20154:
    LaunchCustomActions();
    return true;
  case CMD_REPOSITORY_PROPERTIES:
    EditProperties();
    return true;
  case CMD_RENAME_REPOSITORY:
    RenameRepository(perspective);
    return true;
  case CMD_DELETE_REPOSITORY:
    DeleteRepository();
    return true;
  case CMD_SHOW_STREAM_HIERARCHY:
    ShowStreamHierarchy(perspective);
    return true;
  default:
    return false;
  }
}

// ---- Workspaces, import, custom actions ------------------------------------------------------

void CReposNode::CreateWorkspace()
{
  // Leaving the sheet with anything but OK skips the refresh, so the children stay as they were
  // listed.
  CWorkspacePropSheet tSheet(VisibleFrame(), GetFactory(), 0u, VCM::CFilePath());
  // The sheet's first update opens the new workspace's perspective; the
  // repository lists it from now on.
  if (tSheet.RunPropertySheet() == wxID_OK)
    Refresh(0, true, false);
}

// Over the children as they were last listed: the command does not list
// them again first.
void CReposNode::UpdateAllWorkspaces(CPerspectivePtr perspective)
{
  // The workspaces are gathered before the first update starts, so the second loop walks its own
  // array and not the node's child list, which a refresh during an update could change.
  VCM::CArray<CNodePtr> aWorkspaces;
  const VCM::CArray<CNodePtr>& aChildren = GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    // The null test below skips children that are not mapping folders; folders further down in a
    // workspace are skipped by IsTopLevelFolder.
    CMappingFolderNodePtr folder(aChildren[i]);
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(folder);
    if (pFolder != nullptr && pFolder->IsTopLevelFolder())
      aWorkspaces.Add(aChildren[i]);
  }
  for (int i = 0; i < aWorkspaces.GetCount(); ++i)
  {
    // No null test is needed, as the loop above let in only children that passed this same
    // conversion.
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aWorkspaces[i]));
    // The first update that returns false ends the whole run. With three workspaces and a failure
    // in the second, the first stays updated and the third is not started.
    if (!pFolder->DoSynchronousUpdate(perspective, true, false, 0, false))
      return;
  }
}

void CReposNode::ImportRepository()
{
  CReposImportWizard tWizard(VisibleFrame(), GetFactory());
  tWizard.Run();
}

void CReposNode::LaunchCustomActions()
{
  // Called for its effect on the two members tested next; its result is not used.
  GetCustomActions();
  const VRO::CReposViewProxy* pView = GetView();
  // Actions that were not loaded, an empty list and a missing view all end without a dialog or a
  // message.
  if (!m_bCustomActionsLoaded || m_aCustomActions.GetCount() == 0 || pView == nullptr)
    return;
  CSelectCustomActionDlg tDialog(VisibleFrame(), GetServerConnection(), m_aCustomActions, pView->GetReposID(), 0, 0);
  tDialog.ShowModal();
}

void CReposNode::ShowStreamHierarchy(CPerspectivePtr perspective)
{
  if (CReposNodeFactory* pFactory = GetFactory())
    pFactory->ShowStreamHierarchy(perspective);
}

// ---- Properties and rename -------------------------------------------------------------------

void CReposNode::TakeNewName(const VCM::CString& strName)
{
  // Brings the client in line with a name the server already has; it sends nothing itself.
  // RenameRepository and EditProperties both finish a rename here.
  if (VRO::CReposViewProxy* pView = GetView())
    pView->SetReposName(strName);
  CFrame* pFrame = MainFrame();
  CNode* pContext = pFrame != nullptr ? static_cast<CNode*>(static_cast<CReposNode*>(pFrame->GetReposContext())) : nullptr;
  // Compared by node ID and not by address, so a context that is another node object for the same
  // repository is renewed too. Setting it again hands the frame the node with its new name.
  if (pContext != nullptr && pContext->GetNodeID() == GetNodeID())
    pFrame->SetReposContext(CReposNodePtr(this), true);
  SetDirty(false);
}

void CReposNode::EditProperties()
{
  CReposNodeFactory* pFactory = GetFactory();
  CReposPropSheet tSheet(VisibleFrame(), GetView());
  // After a cancel the cached actions, the name and the children are all left alone.
  if (tSheet.RunPropertySheet() != wxID_OK)
    return;
  // The factory and this node each have custom actions to reset, so resetting just one would leave
  // the other with the list from before the edit.
  if (pFactory != nullptr)
    pFactory->ResetCustomActions();
  ResetCustomActions();
  VCM::CString strNewName;
  // The name is read only when the sheet reports a rename; otherwise it stays empty and must not
  // reach TakeNewName.
  if (tSheet.HaveRenamedRepos(strNewName))
    TakeNewName(strNewName);
  Refresh(-1, true, true);
}

// Asks until the name is valid or the user gives up; the client takes the
// name only once the server has.
void CReposNode::RenameRepository(CPerspectivePtr perspective)
{
  VRO::CReposViewProxy* pView = GetView();
  if (pView == nullptr)
    return;
  // Declared outside the loop so that a rejected entry is offered again for correction instead of
  // the current name.
  wxString strName = pView->GetReposName();
  for (;;)
  {
    wxTextEntryDialog tDialog(perspective.GetContainingWnd(), L"Please enter the new repository name",
                              L"Rename Repository", strName, wxTextEntryDialogStyle);
    if (tDialog.ShowModal() != wxID_OK)
      return;
    strName = tDialog.GetValue();
    if (VCM::IsValidFieldName(VCM::CString(strName), 7))
      break;
    Warn(wxString::Format(L"'%s' is not a valid repository name", strName));
  }
  // Looked up after the dialog, since the connection may have gone while it was open. Offline, the
  // entered name is dropped without a message.
  VRW::TObjectInvokeRef<VRO::CReposView> view = pView->GetReposViewOnline();
  if (!view.IsOk())
    return;
  // Zero is success. On anything else the view, the context and the node keep the old name.
  if (view->RenameRepository(VCM::CString(strName)) != 0)
  {
    Warn(L"Failed to rename repository. Please check the event log for more details");
    return;
  }
  TakeNewName(VCM::CString(strName));
}

// ---- Delete ----------------------------------------------------------------------------------

// The server is asked first: only a repository it deleted leaves the
// client, so a refusal leaves the node, its perspectives and the context as
// they were.
void CReposNode::DeleteRepository()
{
  CMessageBox tConfirm(VisibleFrame(), L"Delete Repository", L"Are you sure you want to delete the repository?",
                       wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), L"Delete the repository",
                       L"This will not delete the actual database files, so the repository could be recreated. "
                       L"All existing workspaces will need to be recreated though.");
  if (tConfirm.ShowModal() != wxID_OK)
    return;
  VRO::CReposViewProxy* pView = GetView();
  CApplication* pApp = CApplication::GetInstance();
  if (pView == nullptr || pApp == nullptr)
    return;
  // Name and ID are taken while the view is at hand; the notice, the server call and the frame's
  // notification all work from these copies.
  const VCM::CString strName = pView->GetReposName();
  const unsigned int nReposID = pView->GetReposID();
  const wxString strNotice =
    wxString::Format(L"The Repository '%s' has been removed.%s%s", static_cast<const wxString&>(strName), L"\n", L"\n") +
    L"If you need to recreate the repository do this by adding a repository with exactly the same name." +
    L"alternatively if the repository is no longer needed please manually delete the Server database files from "
    L"the Kolvex data directory.";
  // A second dialog that must also be left with OK; up to this point the server has not been
  // contacted.
  if (pApp->DisplayMessage(VCM::CString(strNotice), wxOK | wxICON_INFORMATION, nullptr, L"Delete Repository",
                           L"MsgDeleteRepositoryRecreate") != wxID_OK)
    return;
  VRM::CConnectionProxy* pServer = GetServerConnection();
  // A missing server yields an empty reference, so that case and an offline server both end at the
  // IsOk test.
  VRW::TObjectInvokeRef<VRM::CConnection> connection =
    pServer != nullptr ? pServer->GetConnectionOnline() : VRW::TObjectInvokeRef<VRM::CConnection>();
  if (!connection.IsOk())
    return;
  CReposNodeFactory* pFactory = GetFactory();
  CConnectionNodeFactory* pConnectionFactory = pFactory != nullptr ? pFactory->GetConnectionFactory() : nullptr;
  if (connection->DeleteRepository(nReposID, strName) != 0)
    return;
  CFrame* pFrame = pApp->GetFrame();
  if (pFrame != nullptr)
  {
    pFrame->NtfReposDelete(nReposID);
    // Only a context that is this very node is cleared; another repository the user is working in
    // stays selected.
    if (static_cast<CReposNode*>(pFrame->GetReposContext()) == this)
      pFrame->SetReposContext(CReposNodePtr(), false);
  }
  // Set before the parents are refreshed, so that any menu state asked for from here on finds
  // every command disabled.
  m_bReposDeleted = true;
  if (pFactory != nullptr && pConnectionFactory != nullptr)
    pConnectionFactory->RemoveReposFactory(pFactory);
  // The parents list their children again, now without this repository; the frame picks its
  // repository only after that.
  RefreshParents(0, true, true);
  if (pFrame != nullptr)
    pFrame->SelectRepository(false, nullptr);
}

} // namespace VWX
} // namespace KOLVEX
