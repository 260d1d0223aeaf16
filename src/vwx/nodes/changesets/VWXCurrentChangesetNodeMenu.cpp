// The local changeset's menu, which of its commands are enabled and the
// ones it carries out: making it the default, checking the workspace's
// consistency into it, deleting it, opening its properties (the
// changeset window, to amend it), submitting it and reverting its
// unchanged files, shelving it (the changeset window, for the items to
// shelve) and moving items of other local changesets into it.

#include "VWXCurrentChangesetNode.h"

#include "VRMConnectionProxy.h"
#include "VRWChangeProxy.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXChangesetAddItemsDlg.h"
#include "VWXMainFrame.h"
#include "VWXCommonMenu.h"
#include "VWXConsistencyWizard.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMyChangesetsNode.h"
#include "VWXPerspective.h"
#include "VWXRememberNoBox.h"
#include "VWXReposNodeFactory.h"
#include "VWXWSChangesetDlgNode.h"
#include "VWXWorkspaceCommands.h"
#include "VWXPerspective.h"
#include "VWXWSChangesetDlgNode.h"

#include <wx/defs.h>
#include <wx/menu.h>

namespace KOLVEX {
namespace VWX {

using namespace WORKSPACE;

namespace {

// The changeset's own commands; the others share the workspace's numbers.
enum : unsigned int
{
  // A new number must differ from the workspace's, as both kinds meet in the same switches below.
  ID_SET_DEFAULT = 20116,
  ID_REVERT_UNCHANGED = 20138,
  ID_SHELVE = 20150,
  ID_SHELVE_REVERT = 20151,
  ID_ADD_ITEMS = 20158
};

// The entry for making the changeset the default shows the image the changeset has once it is the
// default.
const EImageId IMG_DEFAULT_CHANGESET = static_cast<EImageId>(144);
const EImageId IMG_DEFAULT_TASK_CHANGESET = static_cast<EImageId>(123);

} // namespace

// Only lays out the entries; whether each is enabled is answered by OnTreeUpdateUI. The properties
// have no entry here and are reached by activating the changeset's row.
void CCurrentChangesetNode::PopulateTreeMenu(CCommonMenu& menu)
{
  menu.AppendBitmap(ID_SUBMIT, L"&Submit", L"Submit the selected change", static_cast<ETBImageId>(27));
  menu.AppendBitmap(ID_SHELVE, L"Shel&ve", L"Shelve current changes on the server", static_cast<ETBImageId>(60));
  menu.AppendSeparator();
  // The image follows the task state of the last look; opening the menu does not ask the task list
  // again.
  menu.AppendTreeBitmap(ID_SET_DEFAULT, L"Set As &Default",
                        L"Make this the default local changeset. When a file is checked out it will be put in this "
                        L"local changeset.",
                        m_bIsTask ? IMG_DEFAULT_TASK_CHANGESET : IMG_DEFAULT_CHANGESET);
  menu.AppendBitmap(ID_ADD_ITEMS, L"&Add Change Items",
                    L"Add file or folder changes from another changeset into this changeset",
                    static_cast<ETBImageId>(53));
  menu.AppendSeparator();
  // Entries appended with pAdvanced go into this submenu, which is attached to the menu at the
  // end, once filled.
  wxMenu* pAdvanced = new wxMenu;
  menu.AppendBitmap(pAdvanced, ID_SHELVE_REVERT, L"Shelve & Revert Changes",
                    L"Shelve current changes on the server and revert them inside the workspace.",
                    static_cast<ETBImageId>(60));
  menu.AppendBitmap(pAdvanced, ID_CONSISTENCY, L"&Check Consistency", L"Check for various inconsistencies with files",
                    static_cast<ETBImageId>(48));
  menu.AppendBitmap(pAdvanced, ID_REVERT_UNCHANGED, L"&Revert Unchanged Files",
                    L"Revert any files that have not been changed", static_cast<ETBImageId>(18));
  pAdvanced->AppendSeparator();
  menu.Append(0, L"Advanced", pAdvanced, VCM::CString());
}

// Serves both to enable the entries and to guard OnTreeCmd, which asks it again before acting.
// Loosening a condition here therefore also lets the action run in that state.
bool CCurrentChangesetNode::OnTreeUpdateUI(unsigned int nCommand)
{
  switch (nCommand)
  {
  case ID_SUBMIT:
  case ID_SHELVE:
  case ID_SHELVE_REVERT:
    return HasUsableConnection();
  // These work on the workspace alone, so no server connection is asked for, unlike the submit and
  // the shelves.
  case ID_ADD_ITEMS:
  case ID_REVERT_UNCHANGED:
    return GetMappingFactory() != nullptr && GetMappingFactory()->GetWorkspace().IsOk();
  case ID_SET_DEFAULT:
    return !GetChange().bIsDefault;
  // The factory is enough to enable these. Both actions use it untested, so this check must stay,
  // and they look for the mapping root or the workspace themselves.
  case ID_CONSISTENCY:
  case ID_DELETE:
    return GetMappingFactory() != nullptr;
  case ID_PROPERTIES:
    // The window shows the workspace's own records.
    return GetMappingFactory() != nullptr && GetMappingFactory()->GetWorkspace().IsOk();
  default:
    return false;
  }
}

// True means the command belongs to this node, even when it is disabled and nothing was done;
// false is left for commands it does not know.
bool CCurrentChangesetNode::OnTreeCmd(unsigned int nCommand, CPerspectivePtr perspective)
{
  switch (nCommand)
  {
  // These three leave the switch for the shared check and dispatch below; the others check and act
  // in their own case.
  case ID_SET_DEFAULT:
  case ID_CONSISTENCY:
  case ID_DELETE:
    break;
  case ID_PROPERTIES:
    if (OnTreeUpdateUI(nCommand))
      OpenProperties(perspective);
    return true;
  case ID_SUBMIT:
    if (OnTreeUpdateUI(nCommand))
      SubmitChanges(perspective);
    return true;
  case ID_REVERT_UNCHANGED:
    if (OnTreeUpdateUI(nCommand))
      RevertUnchangedFiles(perspective);
    return true;
  case ID_SHELVE:
  case ID_SHELVE_REVERT:
    // One method serves both commands: the flag is true for ID_SHELVE_REVERT and false for the
    // plain shelve.
    if (OnTreeUpdateUI(nCommand))
      ShelveChanges(perspective, nCommand == ID_SHELVE_REVERT);
    return true;
  case ID_ADD_ITEMS:
    if (OnTreeUpdateUI(nCommand))
      AddChangeItems();
    return true;
  default:
    return false;
  }
  // A disabled command is swallowed: setting the default on a changeset that is already the
  // default returns true and changes nothing.
  if (!OnTreeUpdateUI(nCommand))
    return true;
  if (nCommand == ID_SET_DEFAULT)
    SetAsDefault();
  else if (nCommand == ID_CONSISTENCY)
    CheckConsistency();
  else
    DeleteChangeset();
  return true;
}

// A row's activation opens the changeset's properties.
bool CCurrentChangesetNode::OnListActivateItem(CPerspectivePtr perspective)
{
  // Without a workspace the properties cannot be shown, and the activation goes to the base class
  // instead.
  if (OnTreeUpdateUI(ID_PROPERTIES))
    return OnTreeCmd(ID_PROPERTIES, perspective);
  return CChangeRecordNode::OnListActivateItem(perspective);
}

bool CCurrentChangesetNode::OnListMultiUpdateUI(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes)
{
  // The selected nodes are item rows, so the factory decides for them, by the rules it has for
  // mapping items; without a factory nothing is enabled.
  CMappingNodeFactory* pFactory = GetMappingFactory();
  return pFactory != nullptr && pFactory->OnMappingItemMultiUpdateUI(nCommand, aNodes);
}

bool CCurrentChangesetNode::OnListMultiCmd(unsigned int nCommand, const VCM::CArray<CNodePtr>& aNodes,
                                           CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  return pFactory != nullptr && pFactory->OnMappingItemMultiCmd(nCommand, aNodes, perspective);
}

// A submit needs the server: connected, or connecting when asked.
bool CCurrentChangesetNode::HasUsableConnection() const
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRM::CConnectionProxy* pConnection = pFactory != nullptr ? pFactory->GetConnection() : nullptr;
  // The order matters: a connection that is not null proves that the factory is not null either,
  // so the factory can be used in the next term.
  return pConnection != nullptr && pFactory->GetWorkspace().IsOk() &&
         (pConnection->IsConnected() || pConnection->ShouldAutoConnect());
}

void CCurrentChangesetNode::SetAsDefault()
{
  VRW::CWorkspacePtr workspace = GetMappingFactory()->GetWorkspace();
  // Tested here because the enabling rule for this command looks only at the default mark, not at
  // the workspace.
  if (!workspace.IsOk())
    return;
  workspace->GetDB()->SetClientDefaultChangeID(GetChange().pszID, nullptr);
  // The parents are refreshed and not just this node, since the changeset that was the default
  // until now loses its mark and icon too.
  RefreshParents(0, true, true);
}

// The changeset's window, for amending it as a whole: no item chosen.
void CCurrentChangesetNode::OpenProperties(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !perspective)
    return;
  // The empty array is what stands for the whole changeset; item IDs would narrow the window to
  // those items.
  CWSChangesetDlgNodePtr dialog =
    pFactory->GetWSChangesetDlgNode(GetChange(), CHANGESET_DLG_AMEND, VCM::CArray<unsigned int>());
  if (static_cast<CWSChangesetDlgNode*>(dialog) != nullptr)
    perspective->OpenWindow(CNodePtr(dialog), WND_LAUNCH_DEFAULT, 0);
}

void CCurrentChangesetNode::AddChangeItems()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CChangesetAddItemsDlg dialog(GetMainFrameWindow(), pFactory, GetChange().pszID);
  const int nResult = dialog.ShowModal();
  // The dialog answers with abort when the move failed. The message needs a connection object to
  // show it, and is left out when there is none.
  if (nResult == wxID_ABORT)
  {
    if (VRM::IConnectionProxyBase* pConnection = pFactory->GetConnection())
      pConnection->DoDisplayErrorMsg(L"%s", L"Failed to move items");
  }
  // Items leave other changesets to join this one, so the node above them all is refreshed, after
  // a failure as well; a cancelled dialog needs no refresh.
  if (nResult == wxID_OK || nResult == wxID_ABORT)
    pFactory->RefreshParentNodes(CNodePtr(pFactory->GetMyChangesetsNode()));
}

void CCurrentChangesetNode::CheckConsistency()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CMappingFolderNode* pRoot = static_cast<CMappingFolderNode*>(pFactory->GetMappingNode());
  // The paths to check come from the mapping root, so without it there is nothing to run the
  // wizard on.
  if (pRoot == nullptr)
    return;
  CConsistencyWizard wizard(wxGetApp().GetVisibleFrame(), pRoot->GetConsistencyPaths(), pFactory, GetChange().pszID,
                            0);
  // The whole factory is refreshed, not only this changeset, and only when the wizard reports
  // true.
  if (wizard.Run())
    pFactory->Refresh(true);
}

// Asked only when there is something to revert; a remembered answer can
// only be No, as a remembered Yes would revert every later changeset's
// files unasked. The items not reverted join the default changeset.
void CCurrentChangesetNode::DeleteChangeset()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Taken as a copy before the revert, so that the deletion further down does not depend on what
  // the node's record holds by then.
  const VCM::CString strID = GetChange().pszID;
  if (GetChildCount() > 0)
  {
    CApplication* pApp = CApplication::GetInstance();
    CRememberNoBox box(pApp != nullptr ? pApp->GetVisibleFrame() : nullptr,
                       VCM::CString(L"Delete '") + strID + VCM::CString(L"'"),
                       L"Do you want to revert all files belonging to this current changeset?",
                       wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION, L"MsgRevertChangesWhenDeletingChangeset");
    // The answer decides only about the revert. No, or closing the box, still goes on to delete
    // the changeset.
    if (box.ShowModal() == wxID_YES)
    {
      // The children are gathered in an array of their own, so that the set handed to the revert
      // stays fixed even if the node's child list changes meanwhile.
      VCM::CArray<CNodePtr> aChildren;
      for (int i = 0; i < GetChildren().GetCount(); ++i)
        aChildren.Add(GetChildren()[i]);
      // Must come before the deletion, while the items still belong to this changeset and are not
      // yet part of the default one.
      pFactory->FileRevert(aChildren, true, true);
    }
  }
  VRW::CWorkspacePtr workspace = pFactory->GetWorkspace();
  // Without a workspace the proxy stays empty, which the test below treats like a failed deletion.
  VRW::TObjectInvokeRef<VRW::CChangeProxy> proxy =
    workspace.IsOk() ? workspace->GetChangeProxy(nullptr, true) : VRW::TObjectInvokeRef<VRW::CChangeProxy>();
  // Any result but 0 is a failure and ends here, with nothing committed and no view refreshed. A
  // revert done above is not undone by it.
  if (!proxy.IsOk() || proxy->DeleteLocalChangeset(strID) != 0)
    return;
  // The commit comes before the refreshes, so that the views are filled again from the state
  // without the changeset.
  proxy->Commit(false);
  CNode* pChangesets = static_cast<CMyChangesetsNode*>(pFactory->GetMyChangesetsNode());
  if (pChangesets != nullptr)
    pChangesets->Refresh(0, true, true);
  // A task can be tied to a changeset, as LoadIsTask looks it up by the changeset's ID, so the
  // task list is renewed as well.
  if (pFactory->GetReposFactory() != nullptr)
    pFactory->GetReposFactory()->RefreshTasks();
}

} // namespace VWX
} // namespace KOLVEX
