/*
 * Builds the tree menu of a stream node, answers which of its commands are enabled and carries the
 * chosen one out. The command ids join the three steps: PopulateTreeMenu puts them in the menu,
 * OnTreeUpdateUI asks IsCommandEnabled about them, and OnTreeCmd hands them to RunCommand. These
 * steps read the stream's record, which the stream factory holds. Locking and the property sheet
 * change the server first, then ReloadRecord copies the server's record back so that later answers
 * agree with it. Custom actions are cached in the node and fetched again once their loaded flag is
 * cleared.
 */
#include "VWXStreamNode.h"

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VRMIConnectionProxyBase.h"
#include "VROCustomActionEnum.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VWXApplication.h"
#include "VWXClobberChangesetDlgNode.h"
#include "VWXCommonMenu.h"
#include "VWXConnectionNodeFactory.h"
#include "VWXCustomActionLoad.h"
#include "VWXMainFrame.h"
#include "VWXMergeWizard.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXStreamCommandRules.h"
#include "VWXStreamCompareNode.h"
#include "VWXStreamNodeFactory.h"
#include "VWXStreamsNode.h"

namespace KOLVEX {
namespace VWX {

namespace {

enum : unsigned int
{
  CMD_SYNCHRONISE = 20101,
  CMD_NEW_STREAM = 20120,
  CMD_NEW_STREAM_FOLDER = 20121,
  CMD_CREATE_WORKSPACE = 20123,
  CMD_MANAGE_SHARED = 20137,
  CMD_MOVE_RENAME = 20139,
  CMD_CREATE_STREAM_FROM = 20140,
  CMD_COMPARE = 20141,
  CMD_IMPORT_FILES = 20142,
  CMD_CUSTOM_ACTIONS = 20154,
  CMD_PROPERTIES = 20164,
  // VWXStreamNodeDelete.cpp defines the same number for deleting a list's selection, so the two
  // constants must be changed together.
  CMD_DELETE = 20166,
  CMD_LOCK = 20189,
  CMD_UNLOCK = 20190,
  CMD_MERGE_INTO = 20193,
  // 20257 to 20260 must stay one unbroken block, since IsSharedFolderCommand tests the range from
  // CMD_REMOVE_SHARED to CMD_ADD_SHARED and not the single ids.
  CMD_REMOVE_SHARED = 20257,
  CMD_UPDATE_SHARED = 20258,
  CMD_SHOW_LINKS = 20259,
  CMD_ADD_SHARED = 20260,
  CMD_FIND_IN_FILES = 20303,
  CMD_MERGE_INTO_PARENT = 20348
};

// The availability bit of a custom action offered on streams.
const uint32_t CUSTOM_ACTION_STREAM = 0x04;

// One menu entry as plain data. The image is a bare number that AppendRows casts to ETBImageId, so
// the compiler does not check that it names a real image.
struct TMenuRow
{
  unsigned int nID;
  const wchar_t* pszLabel;
  const wchar_t* pszHelp;
  int nImage;
};

// In this table and those below, the order of the rows is the order in the menu. PopulateTreeMenu
// puts the separators between the tables.
const TMenuRow CREATE_ROWS[] = {
  {CMD_CREATE_WORKSPACE, L"Create &Workspace", L"Create a new workspace for this stream", 52},
  {CMD_CREATE_STREAM_FROM, L"Create &Stream From", L"Create a new stream using the selected stream as it's parent", 50},
};
const TMenuRow MERGE_ROWS[] = {
  {CMD_MERGE_INTO, L"&Merge Changes Into", L"Merge one or more changes into this stream", 38},
  {CMD_SYNCHRONISE, L"S&ynchonise With Stream", L"Synchronise the files and folders with another stream", 1},
  {CMD_MERGE_INTO_PARENT, L"Merge All Changes Into &Parent",
   L"Merge all changes of this stream into the stream it was made from", 27},
};
const TMenuRow NEW_ROWS[] = {
  {CMD_NEW_STREAM, L"Create &New Stream", L"Create a new stream ", 50},
  {CMD_NEW_STREAM_FOLDER, L"Create New Stream &Folder", L"Create a new stream folder", 51},
  {CMD_COMPARE, L"Compare With", L"Compare this stream to another", 72},
  {CMD_FIND_IN_FILES, L"Find In Files", L"Find text within containing files", 6},
};
const TMenuRow SHARED_ROWS[] = {
  {CMD_MANAGE_SHARED, L"Manage", L"View and modify shared folders", 56},
  {CMD_ADD_SHARED, L"Add Shared Folder To", L"Add a shared folder inside this folder.", 57},
  {CMD_SHOW_LINKS, L"Show Links", L"Show linked shared folders", 56},
  {CMD_UPDATE_SHARED, L"Update Shared Folder", L"Update the shared folder", 59},
  {CMD_REMOVE_SHARED, L"Remove Shared Folder", L"Remove the shared folder", 58},
};
const TMenuRow LOCK_ROWS[] = {
  {CMD_LOCK, L"&Lock", L"Lock the stream to prevent all other users from being able to submit changes", 54},
  {CMD_UNLOCK, L"&Unlock", L"Unlock the stream to allow other users to submit changes again", 55},
};

// Adds a table to the submenu, or to the menu itself when pSubMenu is null. The row count N is
// deduced from the array, so a table can grow without a count to maintain, but a plain pointer to
// rows will not compile.
template <std::size_t N>
void AppendRows(CCommonMenu& menu, wxMenu* pSubMenu, const TMenuRow (&aRows)[N])
{
  for (const TMenuRow& row : aRows)
    if (pSubMenu != nullptr)
      menu.AppendBitmap(pSubMenu, row.nID, row.pszLabel, row.pszHelp, static_cast<ETBImageId>(row.nImage));
    else
      menu.AppendBitmap(row.nID, row.pszLabel, row.pszHelp, static_cast<ETBImageId>(row.nImage));
}

// Relies on the numeric order of the ids: 20259 lies within 20257 to 20260 and gives true, 20303
// gives false.
bool IsSharedFolderCommand(unsigned int nCommand)
{
  return nCommand >= CMD_REMOVE_SHARED && nCommand <= CMD_ADD_SHARED;
}

// The repository's view, online; empty when it cannot go online.
VRW::TObjectInvokeRef<VRO::CReposView> OnlineView(CReposNodeFactory* pRepos)
{
  VRO::CReposViewProxy* pProxy = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // Without a factory or proxy the result is an empty reference, so callers test IsOk() before
  // they use it.
  return pProxy != nullptr ? pProxy->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
}

// The fallback parent for a dialog started without a perspective; null when there is no
// application object.
wxWindow* VisibleFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

} // namespace

// Adds the same rows for a stream and for a folder, whatever their state. Which of them can be
// used is decided later, command by command, in OnTreeUpdateUI.
void CStreamNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(CMD_IMPORT_FILES, L"&Import Files", L"Import files into the stream", static_cast<ETBImageId>(0));
  menu.AppendSeparator();
  AppendRows(menu, nullptr, CREATE_ROWS);
  menu.AppendSeparator();
  AppendRows(menu, nullptr, MERGE_ROWS);
  menu.AppendSeparator();
  AppendRows(menu, nullptr, NEW_ROWS);
  menu.AppendSeparator();
  wxMenu* pShared = new wxMenu;
  AppendRows(menu, pShared, SHARED_ROWS);
  menu.Append(0, L"Shared Folders", pShared, VCM::CString());
  menu.AppendSeparator();
  AppendRows(menu, nullptr, LOCK_ROWS);
  menu.AppendSeparator();
  menu.Append(CMD_MOVE_RENAME, L"&Move/Rename",
              L"Move the stream/folder to amother existing steam folder or Rename the stream/folder");
  menu.AppendSeparator();
  VRO::CReposViewProxy* pProxy = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  // The entry depends on a feature bit of the repository. Without a proxy the flags are unknown,
  // and the entry is left out together with its separator.
  if (pProxy != nullptr && (pProxy->GetReposFlags() & CStreamCommandRules::FEATURE_CUSTOM_ACTIONS) != 0)
  {
    menu.Append(CMD_CUSTOM_ACTIONS, L"Custom &Actions", L"Launch custom actions");
    menu.AppendSeparator();
  }
}

// Never the node base's answer: copy, cut and paste stay off for streams.
bool CStreamNode::OnTreeUpdateUI(unsigned int nCommand)
{
  return IsCommandEnabled(nCommand);
}

// Answered from what the node and its connection know already: the idle
// pass asks at every turn, and a selected stream must cost no request.
bool CStreamNode::IsCommandEnabled(unsigned int nCommand)
{
  // Off for streams and folders alike; RunCommand has no case for these ids either.
  if (IsSharedFolderCommand(nCommand))
    return false;
  // Decided by the record alone, ahead of the general rules: a root stream or a folder has the
  // parent id 0 and gets false. Whether the server can be reached is tested in MergeIntoParent.
  if (nCommand == CMD_MERGE_INTO_PARENT)
    return GetMergeParentID() != 0;
  CStreamCommandRules::TState state;
  state.bFolder = m_bFolder;
  state.nLockUserID = m_pStreamFactory->GetStream().nLockUserID;
  VRO::CReposViewProxy* pProxy = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRM::IConnectionProxyBase* pConnection = pProxy != nullptr ? pProxy->GetProxy() : nullptr;
  if (pProxy != nullptr)
    state.nFeatures = pProxy->GetReposFlags();
  unsigned short nYear = 0;
  unsigned char nRevision = 0, nPatch = 0;
  // When no version is known, the state keeps its own defaults for year and revision. The patch
  // number is taken only because the call delivers it; the rules are not given it.
  if (pConnection != nullptr && pConnection->GetServerVersion(nYear, nRevision, nPatch, false))
  {
    state.nYear = nYear;
    state.nRevision = nRevision;
  }
  state.bConnected = pConnection != nullptr && pConnection->IsConnected();
  return CStreamCommandRules::IsEnabled(nCommand, state);
}

bool CStreamNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  // This guard serves every command: RunCommand and helpers such as CreateWorkspace use both
  // factories without testing them again.
  if (m_pReposFactory == nullptr || m_pStreamFactory == nullptr)
    return false;
  return RunCommand(nCommand, perspective);
}

// True means that the command was dealt with here, not that it succeeded: a delete the user
// declines still returns true. False leaves the command to others.
bool CStreamNode::RunCommand(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  case CMD_MOVE_RENAME: MoveStream(); return true;
  case CMD_PROPERTIES: OnEditProperties(); return true;
  case CMD_DELETE:
    // A folder is confirmed inside DeleteFolder, because its question names the number of child
    // streams. A stream is confirmed here, and DoStreamDelete then asks only about shared-folder
    // links.
    if (m_bFolder)
      DeleteFolder();
    else if (m_pReposFactory->ConfirmStreamDelete(m_pStreamFactory->GetStream().strName))
      DoStreamDelete();
    return true;
  case CMD_CUSTOM_ACTIONS: LaunchCustomActions(); return true;
  case CMD_LOCK:
  // Both ids share one handler: CMD_LOCK passes true, CMD_UNLOCK false.
  case CMD_UNLOCK: LockStream(nCommand == CMD_LOCK); return true;
  case CMD_SYNCHRONISE:
    m_pReposFactory->SynchroniseStream(perspective, m_pStreamFactory->GetStream().nID, VCM::CFilePath());
    return true;
  case CMD_MERGE_INTO_PARENT:
    MergeIntoParent(perspective);
    return true;
  case CMD_CREATE_WORKSPACE: CreateWorkspace(perspective); return true;
  case CMD_COMPARE:
    CStreamCompareNode::OpenCompareWith(m_pReposFactory, perspective, m_pStreamFactory->GetStream().nID,
                                        VCM::CFilePath());
    return true;
  case CMD_MERGE_INTO:
  {
    // The source is left for the wizard to ask.
    CMergeWizard wizard(GetMainFrameWindow(), m_pReposFactory, m_pStreamFactory->GetStream().nID, 0);
    wizard.Run();
    return true;
  }
  // A stream is no place for a new stream or folder: New Stream answers
  // false, New Stream Folder true with nothing done. A folder's wizard
  // comes later; until then both are disabled and left to others.
  case CMD_NEW_STREAM: return false;
  case CMD_NEW_STREAM_FOLDER: return !m_bFolder;
  default: return false;
  }
}

unsigned int CStreamNode::GetMergeParentID() const
{
  return m_pStreamFactory != nullptr && !m_bFolder ? m_pStreamFactory->GetStream().GetMadeFromID() : 0;
}

// The node comes filled from the factory, then Load, OpenWindow and TakeLoadedData follow in that
// order. The last step runs whatever became of the window, since the factory hands out no node
// while the previous one is still in use.
void CStreamNode::MergeIntoParent(CPerspectivePtr perspective)
{
  const unsigned int nParentID = GetMergeParentID();
  // Tested again because OnTreeCmd runs a command without asking IsCommandEnabled first.
  if (nParentID == 0 || !perspective)
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  // A reference into the factory's record and not a copy; it is used only for the call below,
  // before Load() runs.
  const VRO::TStream& stream = m_pStreamFactory->GetStream();
  // A merge of this stream whose window is still being made: nothing new.
  CClobberChangesetDlgNodePtr node = m_pStreamFactory->GetClobberChangesetDlgNode(
    nParentID, pStreams->GetPathFromID(stream.nID, false), pStreams->GetPathFromID(nParentID, false), stream.strName);
  CClobberChangesetDlgNode* pNode = static_cast<CClobberChangesetDlgNode*>(node);
  if (pNode == nullptr)
    return;
  pNode->Load();
  perspective->OpenWindow(CNodePtr(node), WND_LAUNCH_DEFAULT, 0);
  // A window that was not made leaves the node free for the next merge.
  pNode->TakeLoadedData();
}

void CStreamNode::MoveStream()
{
  if (m_pReposFactory == nullptr || m_pStreamFactory == nullptr)
    return;
  if (!m_pReposFactory->MoveStream(m_pStreamFactory->GetStream()))
    return;
  // The list is refreshed only if there is a Streams node, while this node is marked dirty in
  // either case, since a rename changes its own text.
  if (CStreamsNode* pStreams = static_cast<CStreamsNode*>(m_pReposFactory->GetStreamsNode()))
    pStreams->Refresh(-1, true, true);
  SetDirty(false);
}

void CStreamNode::OnEditProperties()
{
  if (m_pReposFactory == nullptr || !m_pReposFactory->EditStreamProperties(m_pStreamFactory->GetStream()))
    return;
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  // The sheet wrote; the list is read again for what the server keeps.
  if (VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr)
    ReloadRecord(*pStreams);
  // Done even when the view could not be reached and the record stayed as it was. It clears the
  // loaded flag, so that the actions are not taken from the old cache.
  m_pStreamFactory->ResetCustomActions();
  SetDirty(false);
}

// Reset comes first, so that GetByID does not answer from entries listed before the change. If the
// server no longer lists the stream, the old record stays in place.
void CStreamNode::ReloadRecord(VRO::CStreamEnum& streams)
{
  streams.Reset();
  VRO::TStream stream;
  if (streams.GetByID(m_pStreamFactory->GetStream().nID, stream))
    m_pStreamFactory->UpdateStream(stream);
}

void CStreamNode::CreateWorkspace(CPerspectivePtr perspective)
{
  wxWindow* pParent = perspective ? perspective->GetWxWnd() : VisibleFrame();
  m_pReposFactory->CreateWorkspaceForStream(pParent, m_pStreamFactory->GetStream().nID);
}

// The lock holder is in the stream's record: after a change the list is
// fetched again, so that the image and the menu follow.
void CStreamNode::LockStream(bool bLock)
{
  VRW::TObjectInvokeRef<VRO::CReposView> view = OnlineView(m_pReposFactory);
  VRO::CStreamEnum* pStreams = view.IsOk() ? view->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return;
  // Zero means success; any other status leaves the record alone and ends in the message below.
  if (pStreams->LockStream(m_pStreamFactory->GetStream().nID, bLock) == 0)
  {
    // The record must be current before the parents and this node are drawn again, or they would
    // still show the old lock holder.
    ReloadRecord(*pStreams);
    RefreshParents(0, true, false);
    // Needed here because UpdateStream marks the node dirty only for a changed name or
    // description, not for a changed lock.
    SetDirty(false);
    return;
  }
  if (CApplication* pApp = CApplication::GetInstance())
    pApp->DisplayMessage(bLock ? L"Failed to lock the stream. Please see the event lock for more details."
                               : L"Failed to unlock the stream. Please see the event lock for more details.",
                         wxOK | wxICON_EXCLAMATION, nullptr, VCM::CString(), VCM::CString());
}

// Refills the node's cache when the loader hands out an enumeration. A null one ends the call
// early and leaves the cached array untouched.
void CStreamNode::GetCustomActions()
{
  CConnectionNodeFactory* pServer = m_pReposFactory != nullptr ? m_pReposFactory->GetConnectionFactory() : nullptr;
  CCustomActionLoad load(pServer != nullptr ? pServer->GetConnection() : nullptr, m_bCustomActionsLoaded);
  VRO::CReposViewProxy* pView = m_pReposFactory != nullptr ? m_pReposFactory->GetReposView() : nullptr;
  VRO::CCustomActionEnum* pActions =
    pView != nullptr ? load.Actions(pView->GetReposID(), m_pStreamFactory->GetStream().nID) : nullptr;
  if (pActions == nullptr)
    return;
  // The connection keeps the enumeration; the node's cache is what went
  // stale, so the server is asked again. Those offered on streams, in the
  // server's order.
  pActions->Reset();
  // Emptied before the refill, otherwise a second load would add each action twice.
  m_aCustomActions.RemoveAll(true);
  VRO::TCustomAction action;
  unsigned int nPosition = 0;
  // nPosition is the cursor that GetFirst sets up and GetNext moves on. An availability of 0x06
  // contains 0x04 and is kept; 0x03 does not and is skipped.
  for (bool bMore = pActions->GetFirst(action, nPosition); bMore; bMore = pActions->GetNext(action, nPosition))
    if ((action.nAvailability & CUSTOM_ACTION_STREAM) != 0)
      m_aCustomActions.Add(action);
  // Set even when no action passed the filter, so an empty array can be a valid loaded result.
  m_bCustomActionsLoaded = true;
}

void CStreamNode::LaunchCustomActions()
{
  GetCustomActions();
  // The flag is tested because GetCustomActions can return without loading, and the count because
  // a loaded list may be empty. In both cases nothing is launched.
  if (m_bCustomActionsLoaded && m_aCustomActions.GetCount() > 0)
    m_pReposFactory->LaunchStreamCustomActions(m_aCustomActions, m_pStreamFactory->GetStream().nID);
}

} // namespace VWX
} // namespace KOLVEX
