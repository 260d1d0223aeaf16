// The My Workspaces node's tools, menus and commands over all of the
// repository's workspaces.

#include "VWXMyWorkspacesNode.h"

#include "KVXBaseException.h"
#include "VRMConnectionProxy.h"
#include "VRMProgressCancel.h"
#include "VWXApplication.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMyTasksPspOptionsPropSheet.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceCommands.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/toolbar.h>

namespace KOLVEX {
namespace VWX {

namespace {

// The update and refresh ids are the workspace folders' own command ids, so one number serves both
// this node and a folder. RefreshWorkspaces depends on it: it hands ID_REFRESH_WORKSPACES straight
// to each folder's OnTreeCmd.
enum : unsigned int
{
  ID_CREATE_WORKSPACE = 20123,
  ID_UPDATE_ALL = WORKSPACE::ID_UPDATE,
  ID_REFRESH_WORKSPACES = WORKSPACE::ID_REFRESH_STATUS,
  ID_OPTIONS = 20331
};

const ETBImageId TBIMG_CREATE_WORKSPACE = static_cast<ETBImageId>(52);
const ETBImageId TBIMG_UPDATE_ALL = static_cast<ETBImageId>(28);
const ETBImageId TBIMG_REFRESH = static_cast<ETBImageId>(40);

// Null without an application object. AddToolbarBtns then adds no tools, and UpdateAllWorkspaces
// runs on without showing messages.
CFrame* MainFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetFrame() : nullptr;
}

// A workspace root whose workspace's server is up, or comes up by itself.
bool CanUpdate(const CNodePtr& node)
{
  CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(node));
  if (pFolder == nullptr || !pFolder->IsTopLevelFolder() || pFolder->GetNodeFactory() == nullptr)
    return false;
  // A folder without a mapping factory has no connection to ask and counts as one that cannot be
  // updated.
  VRM::CConnectionProxy* pConnection =
    pFolder->GetMappingFactory() != nullptr ? pFolder->GetMappingFactory()->GetConnection() : nullptr;
  return pConnection != nullptr && (pConnection->IsConnected() || pConnection->ShouldAutoConnect());
}

// Looks only at what the nodes are, not at their servers. A root whose server is down still gets
// its menu entry from PopulateMultiListMenu; OnListMultiUpdateUI, through CanUpdate, then answers
// false for it.
bool AllWorkspaceRoots(const VCM::CArray<CNodePtr>& aNodes)
{
  // Without this test an empty selection would fall through the loop and count as all roots.
  if (aNodes.GetCount() == 0)
    return false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aNodes[i]));
    if (pFolder == nullptr || !pFolder->IsTopLevelFolder() || pFolder->GetNodeFactory() == nullptr)
      return false;
  }
  return true;
}

// Ends the busy state however the command ends.
struct TBusy
{
  TBusy()
  {
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->IncrementWaitCount();
  }
  ~TBusy()
  {
    if (CApplication* pApp = CApplication::GetInstance())
      pApp->DecrementWaitCount();
  }
  // A copy would lower the wait count a second time for a single increment.
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
};

} // namespace

void CMyWorkspacesNode::AddToolbarBtns(wxToolBarBase* pToolBar)
{
  CFrame* pFrame = MainFrame();
  if (pToolBar == nullptr || pFrame == nullptr)
    return;
  // Added only after both pointers are known to be good, so a call that adds no tools leaves no
  // stray separator either.
  pToolBar->AddSeparator();
  pFrame->AddTBTool(pToolBar, ID_CREATE_WORKSPACE, true, TBIMG_CREATE_WORKSPACE, L"Create Workspace",
                    L"Create a new workspace.");
  pFrame->AddTBTool(pToolBar, ID_UPDATE_ALL, true, TBIMG_UPDATE_ALL, L"Update All Workspaces",
                    L"Update all workspaces in this repository.");
  pFrame->AddTBTool(pToolBar, ID_REFRESH_WORKSPACES, true, TBIMG_REFRESH, L"Refresh Workspaces",
                    L"Refresh status of all workspaces.");
  // GetReposFlags gives 0 without a repository view, so the tool is left out then too. A word with
  // only FEATURE_PROJECT_MERGES set (bit 21) does not pass: the test is for bit 20 alone.
  if ((GetReposFlags() & FEATURE_PROJECTS) != 0)
    pFrame->AddTBTool(pToolBar, ID_OPTIONS, true, TBIMG_OPTIONS, L"Options", L"Configure My Workspaces");
}

void CMyWorkspacesNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_CREATE_WORKSPACE, L"Create &Workspace", L"Create a new workspace", TBIMG_CREATE_WORKSPACE);
  menu.AppendBitmap(ID_UPDATE_ALL, L"Update All Workspaces", L"Update all workspaces in this repository.",
                    TBIMG_UPDATE_ALL);
  menu.AppendBitmap(ID_REFRESH_WORKSPACES, L"Refresh Workspaces", L"Refresh status of all workspaces.",
                    TBIMG_REFRESH);
  // The entries common to nodes follow this node's own three.
  CNode::PopulateTreeMenu(menu);
}

void CMyWorkspacesNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& aNodes)
{
  // One node of another kind in the selection leaves the menu untouched, separator included.
  if (!AllWorkspaceRoots(aNodes))
    return;
  menu.AppendBitmap(ID_UPDATE_ALL, L"&Update to Latest", L"Update with Server changes", TBIMG_UPDATE_ALL);
  menu.AppendSeparator();
}

bool CMyWorkspacesNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  // The empty selection is turned down here because the loop below would let it through as true.
  if (nCommand != ID_UPDATE_ALL || aNodes.GetCount() == 0)
    return false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    // One workspace that cannot be updated turns the command off for the whole selection: with
    // three roots selected and one of them offline without auto-connect, the answer is false.
    if (!CanUpdate(aNodes[i]))
      return false;
  }
  return true;
}

// Each update shows its preview first; a preview cancelled stops the rest.
bool CMyWorkspacesNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                       CPerspectivePtr perspective)
{
  if (nCommand != ID_UPDATE_ALL)
    return false;
  for (int i = 0; i < aNodes.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aNodes[i]));
    // Nodes that are not workspace roots are passed over and do not end the loop, unlike an update
    // that returns false.
    if (pFolder == nullptr || !pFolder->IsTopLevelFolder())
      continue;
    if (!pFolder->DoAsyncUpdate(perspective, true, false, 0, false))
      break;
  }
  // Also true after a stopped loop: the command was this node's, however far it got.
  return true;
}

bool CMyWorkspacesNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_CREATE_WORKSPACE:
  case ID_UPDATE_ALL:
  case ID_REFRESH_WORKSPACES:
    return IsServerConnected();
  case ID_OPTIONS:
    // Options needs the projects feature as well as the connection, the same condition under which
    // AddToolbarBtns adds its tool.
    return IsServerConnected() && (GetReposFlags() & FEATURE_PROJECTS) != 0;
  default:
    return CNode::OnTreeUpdateUI(nCommand);
  }
}

bool CMyWorkspacesNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // Other commands go to the base class before the try block, so what they throw is not caught
  // here. A new command has to be added both to this test and to the switch below.
  if (nCommand != ID_CREATE_WORKSPACE && nCommand != ID_UPDATE_ALL && nCommand != ID_REFRESH_WORKSPACES &&
      nCommand != ID_OPTIONS)
    return CNode::OnTreeCmd(nCommand, perspective);
  try
  {
    switch (nCommand)
    {
    case ID_CREATE_WORKSPACE: CreateWorkspace(); break;
    case ID_UPDATE_ALL: UpdateAllWorkspaces(perspective); break;
    case ID_REFRESH_WORKSPACES: RefreshWorkspaces(perspective); break;
    // Stands for ID_OPTIONS, the one id the test above lets through that has no case of its own.
    default: EditOptions(); break;
    }
  }
  catch (const EBaseException& e)
  {
    wxLogError(L"%s", wxString(e.GetErrorMessage()));
  }
  return true;
}

VCM::CArray<CNodePtr> CMyWorkspacesNode::GetFilteredWorkspaces(CPerspectivePtr perspective)
{
  VCM::CArray<CNodePtr> aFolders;
  wxWindow* pWindow = perspective ? perspective->GetWxWnd() : nullptr;
  wxWindow* pTop = pWindow != nullptr ? wxGetTopLevelParent(pWindow) : nullptr;
  // The filter belongs to a top-level window, so the perspective's window is followed up to its
  // frame or dialog. Without a perspective or a window the id is wxID_ANY.
  const int nWindowID = pTop != nullptr ? pTop->GetId() : wxID_ANY;
  CNodePtr child;
  unsigned int nCursor = 0;
  // nCursor carries the position from one call to the next and must not be changed in between.
  for (bool b = GetFirstFilteredListChildItem(child, nCursor, nWindowID); b;
       b = GetNextFilteredListChildItem(child, nCursor, nWindowID))
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(child));
    // Merges, features and folders below a root drop out here. UpdateAllWorkspaces and
    // RefreshWorkspaces rely on this and use the folder pointer of each entry without a null test.
    if (pFolder != nullptr && pFolder->IsTopLevelFolder())
      aFolders.Add(child);
  }
  return aFolders;
}

void CMyWorkspacesNode::CreateWorkspace()
{
  CFrame* pFrame = MainFrame();
  CWorkspacePropSheet tSheet(pFrame, static_cast<CReposNodeFactory*>(GetNodeFactory()), 0u, VCM::CFilePath());
  tSheet.RunPropertySheet();
  // The sheet's result is not read, so the refresh follows however the sheet was closed.
  Refresh(-1, true, true);
}

// Each workspace is updated on its own: a failure is told and the next is
// updated all the same; a cancel stops the command.
void CMyWorkspacesNode::UpdateAllWorkspaces(CPerspectivePtr perspective)
{
  // Lives to the end of the method, so the early return on a cancel ends the busy state too.
  TBusy tBusy;
  CFrame* pFrame = MainFrame();
  VCM::CArray<CNodePtr> aFolders = GetFilteredWorkspaces(perspective);
  VCM::CArray<CNodePtr> aToUpdate;
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aFolders[i]));
    // The status is fetched anew for every workspace before the first update starts. Any status
    // other than up to date puts the workspace on the list: of five with three up to date, two are
    // updated.
    pFolder->RefreshServerStatus(true);
    if (pFolder->GetServerStatus() != CMappingFolderNode::SERVER_STATUS_UP_TO_DATE)
      aToUpdate.Add(aFolders[i]);
  }
  for (int i = 0; i < aToUpdate.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aToUpdate[i]));
    const wxString strName = pFolder->GetFriendlyName();
    wxString strError;
    try
    {
      if (!pFolder->DoSynchronousUpdate(perspective, true, false, 0, false))
        strError = L"the workspace could not be prepared for the update";
      else if (pFolder->WasLastUpdateCancelled())
        throw VRM::EProgressCancel();
      else if (!pFolder->GetLastUpdateSucceeded())
        strError = pFolder->GetLastUpdateError();
    }
    catch (const VRM::EProgressCancel&)
    {
      if (pFrame != nullptr)
        pFrame->DisplayInfoMsg(L"Update All Workspaces cancelled.");
      // Workspaces already updated stay so; the remaining ones are not started.
      return;
    }
    catch (const EBaseException& e)
    {
      strError = e.GetErrorMessage();
    }
    if (!strError.empty() && pFrame != nullptr)
      pFrame->DisplayErrorMsg(wxString::Format(L"Failed to update workspace '%s': %s", strName, strError), false);
    // Reached after a failure as well as after a success, since an update that failed may have
    // changed part of the workspace.
    pFolder->Refresh(-1, true, true);
  }
}

void CMyWorkspacesNode::RefreshWorkspaces(CPerspectivePtr perspective)
{
  TBusy tBusy;
  VCM::CArray<CNodePtr> aFolders = GetFilteredWorkspaces(perspective);
  for (int i = 0; i < aFolders.GetCount(); ++i)
  {
    CMappingFolderNode* pFolder = static_cast<CMappingFolderNode*>(CMappingFolderNodePtr(aFolders[i]));
    // The folder does the work through its own command handler, which gets an empty perspective
    // here.
    pFolder->OnTreeCmd(ID_REFRESH_WORKSPACES, CPerspectivePtr());
    // Runs after each folder, so results appear one by one. The loop walks the list taken at the
    // start, not the node's children.
    Refresh(0, false, true);
  }
}

void CMyWorkspacesNode::EditOptions()
{
  CMyTasksPspOptionsPropSheet tSheet(MainFrame(), true);
  // Closing the sheet any other way leaves the node as it was.
  if (tSheet.RunPropertySheet() == wxID_OK)
    SetDirty(false);
}

} // namespace VWX
} // namespace KOLVEX
