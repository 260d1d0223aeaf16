// The commands of a workspace folder that act on the workspace as the
// server sees it: submitting its default local changesets, comparing the
// folder with what others submitted since, the server's custom actions for
// workspaces, the workspace database's statistics and the merge and
// shelved changeset dialogs.

#include "VRMConnection.h"
#include "VRMConnectionProxy.h"
#include "VROChangeEnum.h"
#include "VROCustomActionEnum.h"
#include "VROOptionsConfig.h"
#include "VROReposView.h"
#include "VROReposViewProxy.h"
#include "VROStreamEnum.h"
#include "VRWConsistencyCheck.h"
#include "VRWWSDatabase.h"
#include "VRWWorkspace.h"
#include "VWXApplication.h"
#include "VWXCurrentChangesetNode.h"
#include "VWXCustomActionLoad.h"
#include "VWXMainFrame.h"
#include "VWXMappingFolderNode.h"
#include "VWXMappingNodeFactory.h"
#include "VWXMergeIssuesWizard.h"
#include "VWXMergeWizard.h"
#include "VWXMyChangesetsNode.h"
#include "VWXPerspective.h"
#include "VWXReposNodeFactory.h"
#include "VWXSavePathAsker.h"
#include "VWXSelectCustomActionDlg.h"
#include "VWXStreamCompareNode.h"
#include "VWXUnshelveDlg.h"
#include "VWXWorkspacePropSheet.h"

#include <wx/filedlg.h>

namespace KOLVEX {
namespace VWX {

namespace {

// Custom actions offered at the workspace level.
const uint32_t CUSTOM_ACTION_WORKSPACE = 0x08;

// Null when there is no application object; SaveDBStatistics passes the result on as the parent of
// its file dialog.
wxWindow* VisibleFrame()
{
  CApplication* pApp = CApplication::GetInstance();
  return pApp != nullptr ? pApp->GetVisibleFrame() : nullptr;
}

CFrameBase* MainFrame()
{
  return GetMainFrameBase();
}

// A null factory gives a null connection, so callers can ask before they have checked the factory,
// as GetCustomActions does.
VRM::CConnectionProxy* ServerConnection(CMappingNodeFactory* pFactory)
{
  return pFactory != nullptr ? pFactory->GetConnection() : nullptr;
}

} // namespace

// ---- Submit ---------------------------------------------------------------------------------

void CMappingFolderNode::DoSubmit(CPerspectivePtr perspective)
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  if (pFactory == nullptr || !pFactory->GetWorkspace().IsOk())
    return;
  CMyChangesetsNodePtr changesets = pFactory->GetMyChangesetsNode();
  // The handle is cast to its raw pointer to test it for null; without a changesets node there is
  // nothing to submit.
  if (!static_cast<CMyChangesetsNode*>(changesets))
    return;
  // Renews the list first, so that the count below and the loop work on current changesets rather
  // than on those last shown.
  changesets->Refresh(0, true, false);
  // The order of the conditions matters: CheckWholeWorkspace can change the workspace, so it runs
  // only when the list is empty and the option is on. The second refresh is made only when the
  // check reports that it did something, because the list just read is then out of date.
  if (changesets->GetChildren().GetCount() == 0 && VRO::COptionsConfig().GetAutoCheckConsistency() &&
      CheckWholeWorkspace())
    changesets->Refresh(0, true, false);
  // The handles are taken first: a submit's window may renew the list.
  const VCM::CArray<CNodePtr> aChildren = changesets->GetChildren();
  for (int i = 0; i < aChildren.GetCount(); ++i)
  {
    CCurrentChangesetNodePtr changeset(aChildren[i]);
    // The children may include nodes that are no changeset, which leave a null handle here. Of the
    // changesets, only those marked default are submitted; with one default and two others in the
    // list, SubmitChanges is called once.
    if (static_cast<CCurrentChangesetNode*>(changeset) != nullptr && changeset->GetChange().bIsDefault)
      changeset->SubmitChanges(perspective);
  }
}

// The check brings the workspace's records in line with its disk: what is
// new is added and what changed is checked out, into the default local
// changeset, which the submit then takes.
bool CMappingFolderNode::CheckWholeWorkspace()
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return false;
  VRW::CConsistencyCheck check(workspace);
  VCM::CArray<VCM::CFilePath> aPaths;
  // A single empty path names no folder, so the analysis is not confined to this node's own path
  // even when the command was given on a sub-folder.
  aPaths.Add(VCM::CFilePath());
  VRO::COptionsConfig options;
  VCM::CArray<VCM::CFilePath> aIncludes;
  VCM::CArray<VCM::CFilePath> aExcludes;
  // The same call reads both filter lists: true fills the includes, false the excludes.
  options.GetConsistencyFilters(workspace->GetWorkspaceID(), true, aIncludes);
  options.GetConsistencyFilters(workspace->GetWorkspaceID(), false, aExcludes);
  // Starts as failed, so that an Analyse that returns false skips PerformActions and still reaches
  // the error message below.
  int nResult = VRW::CConsistencyCheck::ACTIONS_FAILED;
  // The stored word passes as it stands: its bit 64 (not forced) is no kind.
  const unsigned int nFlags = options.GetConsistencyCheckFlags();
  // The unforced bit is handed over twice, inside nFlags and as a bool of its own. PerformActions
  // works on the arrays that Analyse filled in the same check object, so it must come second and
  // only after success.
  if (check.Analyse(aPaths, nFlags, (nFlags & VRW::CConsistencyCheck::CHECK_UNFORCED) != 0, aIncludes, aExcludes))
    nResult = check.PerformActions(check.m_aNewFiles, VCM::CArray<VCM::CString>(), check.m_aNewFolders,
                                   check.m_aEditedFiles, check.m_aMissingFiles, check.m_aMissingFolders, false,
                                   check.m_aRenamedTo, check.m_aRenamedFrom, check.m_aUnchangedFiles,
                                   check.m_aReadOnlyFiles, check.m_aWritableFiles, VCM::CString());
  // True tells DoSubmit to refresh its list again. ACTIONS_NONE returns false without a message,
  // and any other result returns false with one.
  if (nResult == VRW::CConsistencyCheck::ACTIONS_DONE)
    return true;
  // An analysis that could not run is a failure too, not a workspace
  // found consistent.
  if (nResult != VRW::CConsistencyCheck::ACTIONS_NONE)
  {
    if (CFrameBase* pFrame = MainFrame())
      pFrame->DisplayErrorMsg(L"Failed to check file consistency", false);
  }
  return false;
}

// ---- Outstanding changes --------------------------------------------------------------------

bool CMappingFolderNode::GetOutstandingChangesTexts(VCM::CString& strFirst, VCM::CString& strSecond) const
{
  // Cleared before the first test, so each return of false leaves both texts empty, whatever the
  // caller passed in.
  strFirst.clear();
  strSecond.clear();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (pFactory == nullptr || !workspace.IsOk())
    return false;
  const unsigned int nStreamID = workspace->GetStreamID();
  VCM::CString strLast;
  VRW::TObjectInvokeRef<VRO::CChangeEnum> changes = workspace->GetIntegChanges();
  VRO::TChange change;
  // Walks the whole enumeration and keeps the ID met last: IDs 7, 9 and 12 in that order leave 12.
  // An enumeration that is not available or is empty leaves strLast empty, which ends the method
  // below, as does a stream ID of 0.
  for (bool bMore = changes.IsOk() && changes->GetFirst(change); bMore; bMore = changes->GetNext(change))
    strLast = change.pszID;
  if (strLast.empty() || nStreamID == 0)
    return false;
  CReposNodeFactory* pRepos = pFactory->GetReposFactory();
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  // The stream's path is looked up through the online view, so without one there are no texts,
  // even if the workspace has integrated changes.
  VRW::TObjectInvokeRef<VRO::CReposView> online =
    pView != nullptr ? pView->GetReposViewOnline() : VRW::TObjectInvokeRef<VRO::CReposView>();
  VRO::CStreamEnum* pStreams = online.IsOk() ? online->GetStreamEnum() : nullptr;
  if (pStreams == nullptr)
    return false;
  const wxString strStream = pStreams->GetPathFromID(nStreamID, false);
  const wxString strFolder = GetPath().GeneratePath(L'/', false);
  // The first text carries the last integrated change and the second does not, so the comparison
  // runs from that change to the stream as it stands. For stream S, folder a/b and change 12, the
  // first is S, character 96, a/b, character 94, 12; the second is S, character 96, a/b. With an
  // empty folder path, character 96 and the folder drop out of both.
  if (strFolder.empty())
  {
    strFirst = VCM::CString(wxString::Format(L"%s%c%s", strStream, wchar_t(94), static_cast<const wxString&>(strLast)));
    strSecond = VCM::CString(strStream);
  }
  else
  {
    strFirst = VCM::CString(wxString::Format(L"%s%c%s%c%s", strStream, wchar_t(96), strFolder, wchar_t(94),
                                             static_cast<const wxString&>(strLast)));
    strSecond = VCM::CString(wxString::Format(L"%s%c%s", strStream, wchar_t(96), strFolder));
  }
  return true;
}

void CMappingFolderNode::ViewOutstandingChanges(CPerspectivePtr perspective)
{
  VCM::CString strFirst;
  VCM::CString strSecond;
  CMappingNodeFactory* pFactory = GetMappingFactory();
  // Success from GetOutstandingChangesTexts also proves that the factory and its repository
  // factory exist, which is why the next statement uses both without a test. Keep those checks
  // there if that method changes.
  if (!perspective || !GetOutstandingChangesTexts(strFirst, strSecond))
    return;
  CStreamCompareNodePtr compare = pFactory->GetReposFactory()->GetStreamCompareNode(strFirst, strSecond);
  perspective->OpenWindow(CNodePtr(compare), WND_LAUNCH_DEFAULT, 0);
}

// ---- Custom actions -------------------------------------------------------------------------

void CMappingFolderNode::GetCustomActions()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  CCustomActionLoad load(ServerConnection(pFactory), m_bCustomActionsLoaded);
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  VRW::CWorkspacePtr workspace = GetWorkspace();
  // Null without a view or a workspace. The return below then leaves the arrays and the loaded
  // flag as they were, so a later call can try again.
  VRO::CCustomActionEnum* pActions =
    pView != nullptr && workspace.IsOk() ? load.Actions(pView->GetReposID(), workspace->GetStreamID()) : nullptr;
  if (pActions == nullptr)
    return;
  CSelectCustomActionDlg::CollectActions(*pActions, CUSTOM_ACTION_WORKSPACE, m_aCustomActions,
                                         m_aCustomActionCommands);
  // Set even when no action matched the workspace mask, so the flag alone does not mean there is
  // something to offer; LaunchCustomActions tests the count as well.
  m_bCustomActionsLoaded = true;
}

void CMappingFolderNode::LaunchCustomActions()
{
  // Must come before the tests below, since it fills the array and sets the flag they read.
  GetCustomActions();
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRM::CConnectionProxy* pConnection = ServerConnection(pFactory);
  CReposNodeFactory* pRepos = pFactory != nullptr ? pFactory->GetReposFactory() : nullptr;
  VRO::CReposViewProxy* pView = pRepos != nullptr ? pRepos->GetReposView() : nullptr;
  if (pConnection == nullptr || pView == nullptr || !m_bCustomActionsLoaded || m_aCustomActions.GetCount() == 0)
    return;
  CSelectCustomActionDlg dialog(GetMainFrameWindow(), pConnection, m_aCustomActions, pView->GetReposID(), GetStreamID(), 0);
  dialog.ShowModal();
}

// ---- Database statistics --------------------------------------------------------------------

void CMappingFolderNode::SaveDBStatistics()
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (!workspace.IsOk())
    return;
  CFileAsk dialog(VisibleFrame(), L"Select the file to save DB statistics into", wxEmptyString, wxEmptyString, L"*.txt",
                  wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  wxString strChosen;
  // A refused dialog and an empty path both end the command quietly, before the database is
  // touched.
  if (!CSavePathAsker::Ask(dialog, strChosen) || strChosen.empty())
    return;
  const VCM::CString strPath(strChosen);
  VCM::CFilePath path;
  path.Parse(strPath, L'/', false);
  // True means the file was written. The message below is shown only on failure, and only if there
  // is a main frame to show it.
  if (workspace->GetDB()->SaveStatistics(path))
    return;
  if (CFrameBase* pFrame = MainFrame())
    pFrame->DisplayErrorMsg(wxString::Format(L"Failed to save the database statistics to '%s'.",
                                             static_cast<const wxString&>(strPath)),
                            false);
}

// The setting is held by CSavePathAsker, not by this node, so it also applies when
// SaveDBStatistics is called on another folder.
void CMappingFolderNode::SetSavePathAsker(const TAskSavePath& fnAsk)
{
  CSavePathAsker::Set(fnAsk);
}

void CMappingFolderNode::ClearDBStatistics()
{
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (workspace.IsOk())
    workspace->GetDB()->ClearStatistics();
}

// ---- Properties -----------------------------------------------------------------------------

void CMappingFolderNode::EditWorkspaceProperties()
{
  CMappingNodeFactory* pFactory = GetMappingFactory();
  VRW::CWorkspacePtr workspace = GetWorkspace();
  if (pFactory == nullptr || !workspace.IsOk())
    return;
  CWorkspacePropSheet sheet(GetMainFrameWindow(), pFactory->GetReposFactory(), workspace);
  // Leaving the sheet with anything but OK skips the renewal of the tree text and the dirty mark.
  if (sheet.RunPropertySheet() != wxID_OK)
    return;
  UpdateTreeText();
  SetDirty(true);
}

// ---- Merges and shelved changesets ----------------------------------------------------------

void CMappingFolderNode::RunMergeWizard()
{
  // The result of Run is not used: this method renews no nodes itself, whether the wizard was
  // finished or cancelled. The two methods below follow the same pattern.
  CMergeWizard wizard(GetMainFrameWindow(), GetMappingFactory());
  wizard.Run();
}

void CMappingFolderNode::RunMergeIssuesWizard()
{
  CMergeIssuesWizard wizard(GetMainFrameWindow(), GetMappingFactory());
  wizard.Run();
}

void CMappingFolderNode::RunUnshelveDialog()
{
  CUnshelveDlg dialog(GetMainFrameWindow(), GetMappingFactory());
  dialog.RunDialog();
}

} // namespace VWX
} // namespace KOLVEX
