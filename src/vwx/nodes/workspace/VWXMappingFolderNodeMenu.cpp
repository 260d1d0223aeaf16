// The context menu of the workspace root and of mapped folders, which
// commands it enables, and the commands of it that the node carries out.
// Other folders, and several selected items, get the workspace items' menu.

#include "VROReposViewProxy.h"
#include "VRMConnectionProxy.h"
#include "VRWWorkspace.h"
#include "VWXCommandIDs.h"
#include "VWXCommonMenu.h"
#include "VWXImageFactory.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXWorkspaceCommands.h"

#include <wx/menu.h>

namespace KOLVEX {
namespace VWX {

using namespace WORKSPACE;

namespace {

// Builds the context menu of a workspace root or mapped folder, decides which of its commands are
// enabled and carries them out. The Advanced submenu comes largely from a table, with some rows
// depending on the repository flags. A command passes three questions in turn: whether this class
// handles it, whether its action is built, and whether the node's current state allows it.
// Execution asks the same questions again before dispatching, so menu state and behaviour cannot
// drift apart. Commands not claimed here go to the base class, and those on several items go to
// the mapping factory.
const int SEPARATOR = -1;
const int ID_ADVANCED = 20210;

// Single bits tested against GetReposFlags. The first adds the Merge Issues row, the second is
// required for Lock and Unlock Stream, and the third adds the Custom Actions entry.
const unsigned int FLAG_ISSUES = 0x2;
const unsigned int FLAG_LOCKABLE = 0x8000;
const unsigned int FLAG_CUSTOM_ACTIONS = 0x20000;
// Work On Task is a project user's (bit 20), as in the workspace
// perspective; the task-user bit (26, the My Tasks perspective's) is the
// one that names a workspace's local changesets "Current Tasks".
const unsigned int FLAG_PROJECT_USER = 0x100000;

// An image of the toolbar strip (positive) or of the tree strip (as
// TREE + n); none for NO_IMAGE.
const int NO_IMAGE = -1;
// Offset that lets one number name an image in either strip: TREE + 116 is 1116, which AddRow
// turns back into tree image 116, while 72 is taken as toolbar image 72. Toolbar indexes must
// therefore stay below 1000.
const int TREE = 1000;

// One menu entry. The texts are plain pointers that the row does not own, so they must outlive it,
// as string literals do. With SEPARATOR as the id the other fields are ignored.
struct TRow
{
  int nID;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
  int nImage;
};

// Rows appear in the order given here. The closing separator divides the table from the rows that
// PopulateTreeMenu adds in code, so a new last row should go before it.
const TRow ADVANCED_ROWS[] = {
  {ID_SWITCH, L"S&witch Workspace", L"Switch the workspace to another stream", TREE + 116},
  {ID_MOVE, L"&Move Workspace", L"Move the workspace to a different folder on the client machine", NO_IMAGE},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {ID_UNSHELVE, L"&Get Shelved Changeset", L"Download a previously shelved changeset into the workspace", TREE + 115},
  {ID_OUTSTANDING, L"View &Outstanding Changes", L"Show none integrated changes", 72},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {ID_CHECK_OUT, L"Check&out", L"Checkout all files which are not alredy checked out", 5},
  {ID_REVERT, L"Re&vert", L"Revert all files which are being edited", 29},
  {ID_CHECK_IN, L"Create &Local Revision", L"Checkin all checked out files", 5},
  {ID_UNDO, L"&Undo Local Revision", L"Undo checkout for all checked out files", 29},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
  {ID_LOCK, L"&Lock Stream", L"Lock the stream to prevent other users submitting changes", 54},
  {ID_UNLOCK, L"&UnLock Stream", L"Unlock the stream to allow other users to submit changes", 55},
  {SEPARATOR, nullptr, nullptr, NO_IMAGE},
};

void AddRow(CCommonMenu& menu, wxMenu* pMenu, const TRow& row)
{
  // The TREE test has to come before the test for 0 or more, because tree values satisfy both and
  // would otherwise be used as toolbar indexes. A row with NO_IMAGE becomes a plain item, which
  // the wxMenu owns once it is appended.
  if (row.nID == SEPARATOR)
    pMenu->AppendSeparator();
  else if (row.nImage >= TREE)
    menu.AppendTreeBitmap(pMenu, row.nID, row.pszLabel, row.pszHelp, static_cast<EImageId>(row.nImage - TREE));
  else if (row.nImage >= 0)
    menu.AppendBitmap(pMenu, row.nID, row.pszLabel, row.pszHelp, static_cast<ETBImageId>(row.nImage));
  else
    pMenu->Append(new wxMenuItem(pMenu, row.nID, wxString(row.pszLabel), wxString(row.pszHelp)));
}

} // namespace

// ---- The menu -----------------------------------------------------------------------------

uint32_t CMappingFolderNode::GetReposFlags() const
{
  // If any link from the factory to the repository view is missing the result is 0. Every flag
  // test then fails, so optional entries are left out and commands that need a flag are disabled.
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  return pView != nullptr ? pView->GetReposFlags() : 0;
}

void CMappingFolderNode::PopulateTreeMenu(CCommonMenu& menu)
{
  int nIndex = 0;
  if (!IsTopLevelFolder() && !IsMappedFolder(nIndex))
  {
    CMappingFolderItemNode::PopulateTreeMenu(menu);
    return;
  }
  const uint32_t nFlags = GetReposFlags();
  menu.AppendBitmap(ID_UPDATE, L"&Update to Latest", L"Update with Server changes", static_cast<ETBImageId>(28));
  menu.AppendBitmap(ID_SUBMIT, L"&Submit Changes", L"Submit changes to Server", static_cast<ETBImageId>(27));
  menu.AppendBitmap(ID_CONSISTENCY, L"&Check Consistency", L"Check for file inconsistencies",
                    static_cast<ETBImageId>(48));
  menu.AppendSeparator();
  menu.AppendBitmap(ID_ADD, L"&Add Files", L"Add all files which have not already been added",
                    static_cast<ETBImageId>(0));
  menu.AppendSeparator();
  if ((nFlags & FLAG_PROJECT_USER) != 0)
  {
    menu.AppendBitmap(ID_WORK_ON_TASK, L"Work On Tas&k", L"Start working on a selected task",
                      static_cast<ETBImageId>(74));
    menu.AppendSeparator();
  }
  menu.AppendBitmap(ID_MERGE, L"&Merge Changes",
                    L"Merge one or more changes from a selected source stream into the workspace",
                    static_cast<ETBImageId>(38));
  menu.AppendTreeBitmap(ID_SYNC_DETAILED, L"&Synchronise",
                        L"Synchronise the workspace files to a specified changeset", static_cast<EImageId>(142));
  menu.AppendSeparator();
  wxMenu* pAdvanced = new wxMenu;
  for (const TRow& row : ADVANCED_ROWS)
    AddRow(menu, pAdvanced, row);
  // This separator is added only together with its row. The table already ends with one, so adding
  // it unconditionally would put two next to each other.
  if (GetMappingFactory() != nullptr && (nFlags & FLAG_ISSUES) != 0)
  {
    AddRow(menu, pAdvanced,
           {ID_MERGE_ISSUES, L"Merge &Issues", L"Merge one or more issues into the workspace", 42});
    pAdvanced->AppendSeparator();
  }
  AddRow(menu, pAdvanced, {ID_REFRESH_STATUS, L"Re&fresh Status", L"Download the latest file status information", 40});
  AddRow(menu, pAdvanced,
         {ID_FIX, L"Fi&x Workspace", L"Fix the workspace by recreating the workspace database", NO_IMAGE});
  pAdvanced->AppendSeparator();
  menu.Append(ID_ADVANCED, L"Advanced", pAdvanced, VCM::CString());
  menu.AppendSeparator();
  if ((nFlags & FLAG_CUSTOM_ACTIONS) != 0)
  {
    menu.Append(ID_CUSTOM_ACTIONS, L"Custom &Actions", L"Launch custom actions");
    menu.AppendSeparator();
  }
}

void CMappingFolderNode::PopulateMultiListMenu(CCommonMenu& menu, const VCM::CArray<CNodePtr>& /*aNodes*/)
{
  // The selected nodes play no part in building the menu; they count later, when the factory
  // decides the state of each command and runs it.
  CMappingFolderItemNode::PopulateTreeMenu(menu);
}

bool CMappingFolderNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Without a factory every command on a multiple selection is disabled.
  return pFactory != nullptr && pFactory->OnMappingItemMultiUpdateUI(nCommand, aNodes);
}

bool CMappingFolderNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                        CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // The factory gets the first chance; the base class sees the command only if there is no factory
  // or the factory declines it.
  if (pFactory != nullptr && pFactory->OnMappingItemMultiCmd(nCommand, aNodes, perspective))
    return true;
  return CMappingFolderItemNode::OnListMultiCmd(nCommand, aNodes, perspective);
}

// ---- Command states -----------------------------------------------------------------------

bool CMappingFolderNode::OnTreeUpdateUI(unsigned int nCommand)
{
  // Comes first so that nothing is enabled on a removed node. OnTreeCmd relies on this method too,
  // so folder commands are also kept from running there.
  if (IsRemoved())
    return false;
  // Only rules paste out; when it is offered, the command still goes through the checks below.
  if (nCommand == CMD_PASTE && !IsPasteOffered())
    return false;
  if (!IsFolderCommand(nCommand))
    return CMappingFolderItemNode::OnTreeUpdateUI(nCommand);
  // Both answers are needed. For example, 20132 is claimed as a folder command and
  // IsCommandAllowed returns true for it, but IsActionBuilt does not list it, so it stays
  // disabled.
  return IsActionBuilt(nCommand) && IsCommandAllowed(nCommand);
}

// Chooses the route of a command: true keeps it in this class, false sends it to the base class,
// both for its state and for its execution.
bool CMappingFolderNode::IsFolderCommand(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SYNC_LATEST: case ID_SYNC_DETAILED: case 20132: case 20133: case ID_CONSISTENCY: case ID_FIX:
  case ID_SAVE_STATISTICS: case ID_CLEAR_STATISTICS: case ID_UPDATE: case ID_SUBMIT: case ID_ADD: case ID_CHECK_OUT:
  case ID_CHECK_IN: case ID_UNDO:
  case ID_REVERT: case ID_OUTSTANDING: case ID_CUSTOM_ACTIONS: case ID_REFRESH_STATUS: case ID_SWITCH:
  case ID_PROPERTIES: case ID_RENAME: case ID_MOVE: case ID_DELETE: case ID_LOCK: case ID_UNLOCK: case ID_MERGE:
  case ID_UNSHELVE: case ID_EXCLUDE: case ID_MERGE_ISSUES: case ID_WORK_ON_TASK:
    return true;
  default:
    // An id in this range without a case above is still claimed. IsActionBuilt returns false for
    // it, so it is disabled here and does not reach the base class.
    return nCommand >= 20001 && nCommand <= 20099;
  }
}

// The commands whose action this node carries out so far; the others
// come with their dialogs and the factory's commands on a whole folder.
// The workspace's sheet only offers its stream: its row stays off.
bool CMappingFolderNode::IsActionBuilt(unsigned int nCommand) const
{
  // A new folder command needs an entry here, in IsFolderCommand, in IsCommandAllowed and in the
  // switch of OnTreeCmd. Left out here it stays disabled; left out of OnTreeCmd it would be
  // enabled and do nothing.
  switch (nCommand)
  {
  case ID_SYNC_LATEST:
  case ID_SYNC_DETAILED:
  case ID_UPDATE:
  case ID_SUBMIT:
  case ID_FIX:
  case ID_OUTSTANDING:
  case ID_CUSTOM_ACTIONS:
  case ID_SWITCH:
  case ID_PROPERTIES:
  case ID_SAVE_STATISTICS:
  case ID_CLEAR_STATISTICS:
  case ID_LOCK:
  case ID_UNLOCK:
  case ID_REFRESH_STATUS:
  case ID_RENAME:
  case ID_MOVE:
  case ID_WORK_ON_TASK:
  case ID_REVERT:
  case ID_CHECK_IN:
  case ID_UNDO:
  case ID_CONSISTENCY:
  case ID_CHECK_OUT:
  case ID_ADD:
  case ID_MERGE:
  case ID_MERGE_ISSUES:
  case ID_UNSHELVE:
  case ID_EXCLUDE:
  case ID_DELETE:
    return true;
  default:
    return false;
  }
}

// Judges a command by the factory, connection, workspace, repository flags and place of the node.
// The lambdas run only when a case calls them, and the order within each condition matters: a
// pointer is tested to the left of the expression that uses it.
bool CMappingFolderNode::IsCommandAllowed(unsigned int nCommand) const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  // True only with a factory and with the workspace-changes flag set; the commands that alter
  // files or the stream depend on it.
  const bool bW = pFactory != nullptr && (GetReposFlags() & REPOS_FLAG_WORKSPACE_CHANGES) != 0;
  const bool bRoot = IsTopLevelFolder();
  // Weaker than being connected: a closed connection that may open by itself also counts. Custom
  // Actions and Refresh Status do not use it and need a connection that is already open.
  const auto reachable = [&] {
    return pConnection != nullptr && (pConnection->IsConnected() || pConnection->ShouldAutoConnect());
  };
  const auto workspace = [&] { return pFactory != nullptr && pFactory->GetWorkspace().IsOk(); };
  const auto simple = [&] { return workspace() && pFactory->GetWorkspace()->IsSimpleWorkspace(); };
  const auto mapped = [&] {
    int nIndex = 0;
    return IsMappedFolder(nIndex);
  };
  const auto view = [&] {
    CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
    return pRepos != nullptr && pRepos->GetReposView() != nullptr;
  };
  const bool bFactory = pFactory != nullptr;
  const bool bConnection = pConnection != nullptr;
  switch (nCommand)
  {
  case ID_SYNC_LATEST: case ID_SYNC_DETAILED: case 20132: case 20133: case ID_CONSISTENCY: case ID_FIX:
  case ID_SAVE_STATISTICS: case ID_CLEAR_STATISTICS:
    return true;
  case ID_UPDATE:
  case ID_SUBMIT:
    return bFactory && bConnection && reachable();
  case ID_ADD: case ID_CHECK_OUT: case ID_CHECK_IN: case ID_UNDO: case ID_REVERT:
    return bW;
  case ID_OUTSTANDING:
    // In a workspace that is not simple, the node must have a non-zero parent folder id. In a
    // simple one the parent does not matter.
    return bFactory && bConnection && workspace() && pConnection->IsServerVersionAtLeast(2007, 3, true) &&
           (simple() || GetParentFolderID() != 0);
  case ID_CUSTOM_ACTIONS:
  case ID_REFRESH_STATUS:
    return bFactory && bConnection && pConnection->IsConnected();
  case ID_SWITCH:
  case ID_PROPERTIES:
    return bRoot;
  case ID_RENAME:
  case ID_MOVE:
    if (!bFactory || !bConnection)
      return false;
    // The root needs no open connection and no change flag here. Any other folder needs the flag
    // and a reachable server, and must not be a mapped folder.
    return bRoot || (bW && !mapped() && reachable());
  case ID_DELETE:
    if (!bFactory || !bConnection || !bW)
      return false;
    // A plain subfolder passes without asking about the connection, while the root and mapped
    // folders need a reachable server.
    return (!bRoot && !mapped()) || reachable();
  case ID_LOCK:
  case ID_UNLOCK:
    // The last comparison makes the two commands exclude each other. With a locked stream, ID_LOCK
    // compares true with false and is disabled, and ID_UNLOCK compares true with true and is
    // enabled; with an unlocked stream it is the reverse.
    return bFactory && view() && workspace() && bRoot && bW && (GetReposFlags() & FLAG_LOCKABLE) != 0 &&
           pFactory->GetWorkspace()->IsStreamLocked() == (nCommand == ID_UNLOCK);
  case ID_MERGE:
  case ID_UNSHELVE:
    return bFactory && bConnection && workspace() && bW && bRoot && reachable() && simple();
  case ID_EXCLUDE:
  {
    CReposNodeFactory* pRepos = bFactory ? pFactory->GetReposFactory() : nullptr;
    VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
    // The server version is asked of the view's own proxy, while reachability is judged by the
    // factory's connection, so both must be present. The root itself can never be excluded.
    VRM::IConnectionProxyBase* pViewConnection = pView != nullptr ? pView->GetProxy() : nullptr;
    return pViewConnection != nullptr && pViewConnection->IsServerVersionAtLeast(2009, 2, 3, true) && !bRoot &&
           bConnection && reachable();
  }
  case ID_MERGE_ISSUES:
    return bFactory && bConnection && workspace() && bW && pConnection->IsServerVersionAtLeast(2005, 1, false) &&
           bRoot && reachable() && simple();
  case ID_WORK_ON_TASK:
    return bRoot && bFactory && view() && (GetReposFlags() & FLAG_PROJECT_USER) != 0;
  default:
    return nCommand >= 20001 && nCommand <= 20099;
  }
}

// ---- Commands -------------------------------------------------------------------------

// The top folder deletes the workspace; a mapped folder of a workspace of
// several maps stays, as the workspace's definition holds it.
void CMappingFolderNode::DeleteFolderOrWorkspace(CPerspectivePtr perspective)
{
  if (IsTopLevelFolder())
  {
    DoDeleteWorkspace(perspective);
    return;
  }
  int nIndex = 0;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || IsMappedFolder(nIndex))
    return;
  // For a folder below the root the node is passed as a list of one, since the factory's file
  // commands work on node lists.
  VCM::CArray<CNodePtr> aNodes(1);
  aNodes.Add(CNodePtr(this));
  pFactory->FileDelete(aNodes, true);
}

// Runs a folder command, or passes one that this class does not claim to the base class. Most
// cases hand over to a method of this node or to the factory, which receives this node as a list
// of one.
bool CMappingFolderNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  if (!IsFolderCommand(nCommand))
    return CMappingFolderItemNode::OnTreeCmd(nCommand, perspective);
  // A disabled command is dropped but still reported as handled, so the caller does not look for
  // another handler. The check uses the state at this moment, which may differ from the one when
  // the menu was drawn.
  if (!OnTreeUpdateUI(nCommand))
    return true;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VCM::CArray<CNodePtr> aThis;
  aThis.Add(CNodePtr(this));
  switch (nCommand)
  {
  case ID_UPDATE:
    DoAsyncUpdate(perspective, true, false, 0, false);
    break;
  case ID_SYNC_LATEST:
    pFactory->FileSyncLatest(aThis, true);
    break;
  case ID_SYNC_DETAILED:
    pFactory->FileSyncDetailed(aThis, true, VCM::CString());
    break;
  case ID_CHECK_OUT:
    pFactory->FileEdit(aThis, true, nullptr);
    break;
  case ID_ADD:
    pFactory->FileAdd(aThis, true, nullptr);
    break;
  case ID_REVERT:
    pFactory->FileRevert(aThis, true, false);
    break;
  case ID_CHECK_IN:
    pFactory->FileCheckin(aThis, true);
    break;
  case ID_UNDO:
    pFactory->FileUndo(aThis, true);
    break;
  case ID_SWITCH:
    DoRebase(perspective);
    break;
  case ID_LOCK:
  case ID_UNLOCK:
    // One call serves both ids: ID_LOCK passes true and ID_UNLOCK passes false.
    LockStream(nCommand == ID_LOCK);
    break;
  case ID_WORK_ON_TASK:
    DoAddTask();
    break;
  case ID_REFRESH_STATUS:
    // The node is updated, redrawn and marked as not dirty only if the workspace reports a
    // successful refresh; after a failure its status and its dirty mark stay as they were.
    if (pFactory->GetWorkspace().IsOk() && pFactory->GetWorkspace()->RefreshServerStatus(true))
    {
      UpdateServerStatus();
      Refresh(-1, true, true);
      SetDirty(false);
    }
    break;
  case ID_SUBMIT:
    DoSubmit(perspective);
    break;
  case ID_FIX:
    if (IsTopLevelFolder())
      DoFixWorkspace(perspective);
    break;
  case ID_OUTSTANDING:
    ViewOutstandingChanges(perspective);
    break;
  case ID_CUSTOM_ACTIONS:
    LaunchCustomActions();
    break;
  case ID_SAVE_STATISTICS:
    SaveDBStatistics();
    break;
  case ID_PROPERTIES:
    if (IsTopLevelFolder())
      EditWorkspaceProperties();
    break;
  case ID_CLEAR_STATISTICS:
    ClearDBStatistics();
    break;
  case ID_DELETE:
    DeleteFolderOrWorkspace(perspective);
    break;
  case ID_MERGE:
    RunMergeWizard();
    break;
  case ID_MERGE_ISSUES:
    RunMergeIssuesWizard();
    break;
  case ID_UNSHELVE:
    RunUnshelveDialog();
    break;
  case ID_RENAME:
    OnRename();
    break;
  case ID_MOVE:
    // One id with two meanings: on the root the whole workspace goes to a new folder, while below
    // it the folder's files are moved through the factory.
    if (IsTopLevelFolder())
      DoMoveWorkspace(perspective);
    else
      pFactory->FileMove(aThis, true, CNodePtr());
    break;
  case ID_CONSISTENCY:
    DoConsistencyCheck();
    break;
  case ID_EXCLUDE:
    DoExclude(perspective);
    break;

  default:
    break;
  }
  // Reached by every enabled folder command, whatever its outcome. A false result from this method
  // can therefore come only from the base class.
  return true;
}

} // namespace VWX
} // namespace KOLVEX
