// The workspace root's commands on the workspace as a whole: fix (its
// database rebuilt on its own stream), delete (the workspace gone from the
// client, its local folders only as the user chooses and as far as they
// may go) and move (its files carried to an empty folder).

#include "VCMDirectories.h"
#include "VROChangeEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROWorkspaceEnum.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXDeleteWorkspaceDlg.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMsgBox.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceFolderEraser.h"

#include <wx/busyinfo.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Removes a whole workspace, or carries it to another folder, from its root node. Deleting runs in
// a fixed order: the user's answers are gathered, the workspace is deleted, the tree and the
// factories let go of it, and after that the local folders are erased. Moving loops over a folder
// prompt until a choice passes the checks, then hands the path to the workspace. The prompt is a
// replaceable function held once for all nodes, and messages and the frame are reached through
// helpers that cope with a missing application.
const long STYLE_OK_WARNING = wxOK | wxICON_EXCLAMATION;

// Without an application object nothing is shown and wxID_CANCEL comes back, so a caller that
// tests the answer sees a dismissed message.
int Tell(const wxString& strMessage, long nStyle = STYLE_OK_WARNING, const VCM::CString& strCaption = VCM::CString(),
         const VCM::CString& strName = VCM::CString())
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->DisplayMessage(VCM::CString(strMessage), nStyle, nullptr, strCaption, strName)
                         : wxID_CANCEL;
}

CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// Whether the folder is one of the folders or lies below one, item by item.
bool LiesInAny(const VCM::CFilePath& folder, const VCM::CArray<VCM::CFilePath>& aFolders)
{
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    const VCM::CFilePath& outer = aFolders[i];
    // An outer path with more segments than the folder cannot contain it. Equal counts go on to
    // the comparison, so a folder counts as lying inside itself.
    if (outer.GetSegmentCount() > folder.GetSegmentCount() || outer.IsAbsolute() != folder.IsAbsolute())
      continue;
    bool bInside = true;
    // Whole segments are compared, not text: /work/ab is not inside /work/a, because "ab" differs
    // from "a", though a plain prefix test would match. An outer path of no segments contains
    // every folder that agrees with it on being absolute.
    for (int n = 0; n < outer.GetSegmentCount() && bInside; ++n)
      bInside = outer.GetSegment(n) == folder.GetSegment(n);
    if (bInside)
      return true;
  }
  return false;
}

bool AskWithDirDialog(wxWindow* pParent, const wxString& strStart, wxString& strChosen)
{
  wxDirDialog dialog(pParent, L"Select an empty directory to move the workspace into.", strStart, wxDD_DEFAULT_STYLE);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  strChosen = dialog.GetPath();
  return true;
}

CMappingFolderNode::TAskFolder& FolderAsker()
{
  // The static is built on the first call and returned by reference, so SetFolderAsker can replace
  // it and each later prompt, from whichever node, uses the new function.
  static CMappingFolderNode::TAskFolder s_fnAsk = AskWithDirDialog;
  return s_fnAsk;
}

} // namespace

void CMappingFolderNode::SetFolderAsker(const TAskFolder& fnAsk)
{
  // An empty function restores the directory dialog, which keeps the stored asker callable at all
  // times.
  FolderAsker() = fnAsk ? fnAsk : TAskFolder(AskWithDirDialog);
}

// ---- Delete ----------------------------------------------------------------------------

void CMappingFolderNode::DoDeleteWorkspace(CPerspectivePtr /*perspective*/)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !IsTopLevelFolder() || m_bDeleted)
    return;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (!workspace.IsOk() || pView == nullptr)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> online = pView->GetReposViewOnline();
  // The enumeration is asked for only once the online view is held, and the reference stays in
  // scope until the method returns.
  VRO::CWorkspaceEnum* pWorkspaces = online.IsOk() ? pView->GetWorkspaceEnum() : nullptr;
  if (pWorkspaces == nullptr)
    return;

  // Stays empty for a multi-user workspace and when the user keeps the files; the erasing loop at
  // the end then has nothing to do.
  VCM::CArray<VCM::CFilePath> aFolders;
  bool bParents = false;
  const bool bOneFolder = workspace->GetPathMapCount() == 1;
  const wxString strOneFolder = bOneFolder ? wxString(workspace->GetPathMapDest(0).GeneratePath()) : wxString();
  if (workspace->IsMultiUser())
  {
    CApplication* pApp = CApplication::GetInstance();
    CMessageBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr, L"Kolvex",
                    L"The workspace files will not be deleted because this is a multi-user workspace. Other users "
                    L"will still be able to use this workspace.",
                    wxOK | wxCANCEL | wxICON_EXCLAMATION, VCM::CString(), VCM::CString(),
                    L"Ensure you have reverted any outstanding changes");
    if (box.ShowModal() != wxID_OK)
      return;
  }
  else
  {
    const wxString strQuestion =
      bOneFolder ? wxString::Format(L"Delete all files from the folder '%s'?", strOneFolder)
                 : wxString(L"Delete all files in the workspace folders?");
    CDeleteWorkspaceDlg dialog(MainFrame(), workspace->GetDisplayName(), VCM::CString(strQuestion));
    if (dialog.ShowModal() != wxID_OK)
      return;
    // The paths are collected here because the erasing loop runs after the workspace has been
    // deleted and released.
    if (dialog.m_bDeleteFiles)
    {
      for (int i = 0; i < workspace->GetPathMapCount(); ++i)
        aFolders.Add(workspace->GetPathMapDest(i));
    }
    bParents = dialog.m_bDeleteParentFolders;
  }

  // Created after the dialogs, so it does not show while a question is open. It stays up until the
  // method returns, through the erasing as well.
  wxBusyInfo busy(bOneFolder ? wxString::Format(L"Deleting Workspace '%s'", strOneFolder)
                             : wxString(L"Deleting workspace."));
  // Read ahead of the deletion, since the eraser below still needs the number afterwards.
  const uint32_t nWorkspaceID = workspace->GetWorkspaceID();
  // A workspace the server or the table kept is still there: nothing of it
  // may go, its files least of all.
  if (pWorkspaces->DeleteWorkspace(nWorkspaceID) != 0)
  {
    Tell(wxString::Format(L"Failed to delete workspace '%s'.\nPlease consult the event log for further information.",
                          wxString(workspace->GetDisplayName())));
    return;
  }
  // From here on the deletion has succeeded. The node is marked as removed before its parents are
  // refreshed, and the factory leaves the repository factory's care before it releases the
  // workspace, so the tree no longer offers a workspace that is being let go.
  SetRemoved(true);
  RefreshParents(-1, true, true);
  pRepos->RemoveMappingFactory(pFactory);
  pRepos->RefreshTasks();
  pFactory->ReleaseWorkspace();

  const CWorkspaceFolderEraser eraser(nWorkspaceID);
  CFrame* pFrame = MainFrame();
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    const VCM::CString strFolder = aFolders[i].GeneratePath();
    // A folder that cannot be erased gives a warning and the loop goes on with the next one; the
    // workspace itself is already deleted and is not restored.
    if (!eraser.Erase(strFolder, bParents) && pFrame != nullptr)
      pFrame->DisplayWarningMsg(wxString::Format(L"Failed to delete folder '%s'", wxString(strFolder)));
  }
  if (pFrame != nullptr)
    pFrame->NtfWorkspaceUpdate();
}

// ---- Move ------------------------------------------------------------------------------

void CMappingFolderNode::DoMoveWorkspace(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = static_cast<CMappingNodeFactory*>(GetNodeFactory());
  if (pFactory == nullptr || !IsTopLevelFolder())
    return;
  VRW::CWorkspacePtr workspace(pFactory->GetWorkspace());
  if (!workspace.IsOk())
  {
    Tell(L"The workspace is invalid.");
    return;
  }
  if (!workspace->IsSimpleWorkspace())
  {
    Tell(L"You can't move a multipath workspace.");
    return;
  }
  VCM::CFilePath target;
  if (!ChooseMoveTarget(perspective, wxString(workspace->MakeExternalPath(VCM::CString()).GeneratePath()), target))
    return;
  // A non-zero result means failure. The node and the perspective are refreshed in both cases, so
  // the tree is brought up to date after a failed move too.
  if (workspace->Move(target))
    Tell(L"Failed to move workspace");
  Refresh(-1, true, true);
  if (perspective)
    perspective->RefreshRepos();
}

// Returns true only with a folder that parsed, lies in none of the folders read, exists and is
// empty. The target is written just before that return, so a cancelled prompt leaves the caller's
// path untouched.
bool CMappingFolderNode::ChooseMoveTarget(CPerspectivePtr perspective, const wxString& strStart,
                                          VCM::CFilePath& target)
{
  wxString strFolder = strStart;
  for (;;)
  {
    wxString strChosen;
    if (!FolderAsker()(perspective ? perspective.GetContainingWnd() : nullptr, strFolder, strChosen))
      return false;
    // Kept before any check, so that after a rejected choice the next prompt opens at that folder
    // instead of at the first start path.
    strFolder = strChosen;
    VCM::CFilePath chosen;
    if (!chosen.Parse(strFolder, '/', true))
      continue;
    // Tested before the directory is created; otherwise a rejected choice could leave a new folder
    // inside another workspace.
    if (LiesInAny(chosen, CWorkspaceFolderEraser::ReadLocalFolders(0)))
    {
      Tell(wxString::Format(L"The folder '%s' is part of another workspace. You cannot move a workspace into "
                            L"another workspace.",
                            strFolder));
      continue;
    }
    // A typed path may not exist yet, and wxDir can open only an existing directory, so creation
    // has to come before the emptiness test.
    if (!VCM::EnsureDirectoryExists(VCM::CString(strFolder), true, 0777))
    {
      Tell(wxString::Format(L"Failed to create folder '%s'", strFolder));
      continue;
    }
    wxDir dir(strFolder);
    if (!dir.IsOpened())
      continue;
    if (dir.HasFiles() || dir.HasSubDirs())
    {
      Tell(wxString::Format(L"The folder '%s' contains files and/or folders. You must select an empty folder.",
                            strFolder));
      continue;
    }
    target = chosen;
    return true;
  }
}

} // namespace VWX
} // namespace KOLVEX
